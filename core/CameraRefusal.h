// How the pages tell a camera request the camera refused: what failed, the
// camera's error code and, for the codes a user can act on (asleep, busy,
// unplugged, no answer, a step out of order), the reason in words. One text
// for every page, so a refused write reads the same on the image, bad-pixel
// and calibration pages. USBSDK_GetLastError is one process-wide value: the
// code is read as soon after the failing call as the caller can, on the
// worker that made it where the worker reports it, else in the page's
// result slot before anything else runs; the text is made on the GUI thread.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

class CameraRefusal {
    Q_DECLARE_TR_FUNCTIONS(CameraRefusal)
public:
    // The camera's last error, read now: for the thread that just made the
    // failing call.
    static int lastCode();
    // The reason of a code in words; empty for a code without one.
    static QString reason(int code);
    // failure + "," + "Error Code" + ":" + code, and the reason in brackets
    // when the code has one. failure comes translated.
    static QString describe(const QString& failure, int code);
    // describe() in the OK-only message box over page.
    static void report(QWidget* page, const QString& failure, int code);
    // Several refusals of one operation in one message box, one a line.
    static void report(QWidget* page, const QStringList& described);
};
