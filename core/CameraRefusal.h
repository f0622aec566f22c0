// How the pages tell a camera request the camera refused: what failed, the
// camera's error code and, for the codes a user can act on (asleep, busy,
// unplugged, no answer, a step out of order), the reason in words. One text
// for every page, so a refused write reads the same on the image, bad-pixel
// and calibration pages. The code is read right after the failing call on
// the thread that made it (USBSDK_GetLastError is one process-wide value);
// the text is made on the GUI thread.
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
