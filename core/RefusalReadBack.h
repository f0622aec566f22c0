// The read-back of a setting the camera refused, told with the refusal. The
// worker reads a refused setting back and answers that read before the
// refusal; a read of the setting that fails while a set of it is on its way
// is held here until the set's answer, and a refusal is told with it in one
// message (CameraRefusal::tellWithUnread). GUI thread only.
#pragma once

#include <QString>

class QWidget;

class RefusalReadBack {
public:
    // A read of the setting failed. While a set of it is on its way the
    // failure is held for the set's answer and true returned; false: the
    // caller tells it as any failed read. what: the setting, translated;
    // readCall: the camera call that read it.
    bool hold(bool setOnItsWay, const QString& what, const char* readCall);
    // The set was refused: told with the read-back failure held, if any.
    void tellRefused(QWidget* page, const QString& failure, const char* call, const QString& hint = QString());
    // The held failure is no refused set's read-back (the set took, or a
    // later set decides): it is dropped, or told alone as a failed read.
    void drop();
    void tellHeld(QWidget* page);

private:
    QString what_;  // empty: nothing held
    int code_ = 0;
};
