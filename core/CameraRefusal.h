// The door every camera request's answer passes on its way to the user: how
// the pages tell a camera call the camera refused, and a read it could not
// answer. One text for every page: what failed, ",Error Code:N" and the
// reason in words, so a refused write reads the same on the image, bad-pixel
// and calibration pages; a camera that was unplugged or never opened is told
// as a disconnect (what was being done, what the camera may hold now, what
// to do). The message stays until the user closes it, and the same text is
// shown once while it is open.
//
// The code comes from DeviceSdkWrapper, which keeps each call's latest
// failure on the thread that made it: a page's result slot runs after a
// queued signal, when the camera layer's one last error may already be
// another call's. GUI thread only.
//
// After a refusal the page reads the camera's value back (or puts back the
// one it last read); success is told only after the camera answered.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

class CameraRefusal {
    Q_DECLARE_TR_FUNCTIONS(CameraRefusal)
public:
    // The code of the latest failure of a camera call, by its name without
    // "USBSDK_" ("SetColor"), as the facade kept it.
    static int codeOf(const char* call);
    // The camera's last error, read now: for the thread that just made a
    // failing call outside the facade.
    static int lastCode();
    // The camera is gone or was never opened.
    static bool isDisconnect(int code);
    // The reason of a code in words.
    static QString reason(int code);
    // The reason of a code call answered, where the call gives the code a
    // meaning of its own (an open that found no camera).
    static QString reason(const char* call, int code);
    // failure + "," + "Error Code" + ":" + code and the reason in brackets;
    // without a code of the camera's (USBSDK_ERR_NONE) failure and that it
    // gave none, in words;
    // for a disconnect a second line says what the camera may hold and what
    // to do, and a camera that is gone counts as told (lossTold). failure
    // comes translated.
    static QString describe(const QString& failure, int code);
    // describe() with a hint of what to do on a line of its own (a step
    // out of order); an empty hint adds nothing.
    static QString describe(const QString& failure, int code, const QString& hint);
    // "<what> could not be read" with the code and reason: a query that
    // failed, which is never taken for an answer.
    static QString unread(const QString& what, int code);

    // What a read repeated on its own (a refresh tick, a poll) that failed
    // with code shows where its value stands unavailable: unread(what). A
    // camera that is gone gives none: its loss notice says it, and the
    // value only stands unavailable.
    static QString unreadInPlace(const QString& what, int code);
    // The same for a read of call, whose code may have a meaning of its own
    // (reason(call, code)).
    static QString unreadInPlace(const QString& what, const char* call, int code);
    // unreadInPlace() said at where, or at row of the item view where (-1:
    // where itself), through UiPrompts::unreadInPlace(): told once while
    // the same failure lasts, and a reason that a camera gone left behind
    // is taken away.
    static void markUnread(QWidget* where, int row, const QString& what, int code);
    // The same with the code the facade kept for call.
    static void markUnread(QWidget* where, int row, const QString& what, const char* call);
    // The same for a read of call made outside the facade, with its code.
    static void markUnread(QWidget* where, int row, const QString& what, const char* call, int code);
    // The read answered again: where says no reason any more.
    static void markRead(QWidget* where, int row = -1);

    // describe() in the OK-only message box over page.
    static void report(QWidget* page, const QString& failure, int code);
    // Several refusals of one operation in one message box, one a line.
    static void report(QWidget* page, const QStringList& described);
    // The refusal of the camera call named call, with the code the facade
    // kept for it.
    static void tell(QWidget* page, const QString& failure, const char* call, const QString& hint = QString());
    // A failed read of call, told as unread(what).
    static void tellUnread(QWidget* page, const QString& what, const char* call);
    // tell() of a refusal whose read-back failed too with readCode: both in
    // one message, unread(what) on the line after the refusal's. A camera
    // that is gone is told by the refusal alone: its read-back says nothing
    // new. An empty what tells the refusal alone.
    static void tellWithUnread(QWidget* page, const QString& failure, const char* call, const QString& what,
                               int readCode, const QString& hint = QString());

    // What a page tells when its action finds no camera, and marks: while a
    // session is open the camera went without the program noticing yet, and
    // this is the news of its loss, worded as the removal notice (lostText)
    // that then says nothing new; otherwise "Device is not connect.".
    static QString noCamera();
    // The loss of the camera: it was disconnected, and what to check.
    static QString lostText();

    // One loss of the camera is told once: a refusal that says the camera
    // is gone, told while it is, is the news of the loss, and the removal
    // notice that follows says nothing new. Since the last try to open a
    // camera.
    static bool lossTold();
    static void setLossTold();
    // A camera connected: its loss is news again.
    static void forgetLoss();
    // A refusal of code says only what was told already: the camera of the
    // session still open is gone and its loss was told. report(), tell(), tellUnread() and
    // tellWithUnread() say nothing of it; a page that words a refusal itself
    // asks first. A refusal of one of the connection's own calls (call: the
    // way to connect, the list, the open) answers what the user does next,
    // and is never the loss told.
    static bool toldLoss(int code, const char* call = nullptr);

private:
    // describe() with the reason in words given.
    static QString describeAs(const QString& failure, int code, const QString& because);
};
