// The "Please Wait" dialog with an animation, shown while a long operation
// runs. It is shown and closed, never exec()'d, so the caller keeps running.
//
// While it is shown, the work it stands for runs on, so only its owner takes
// it away (setShowStatus(false)): Escape, a window manager's close and
// Alt+F4 leave it up. It covers the windows beneath it (the one it was
// opened over and the other windows of the program, not a dialog opened over
// it): they take no mouse or keyboard input. A try to close the window it
// was opened over — its title bar's close button ("CloseBtn") or the window
// manager — is refused, and the user is told why in a message that stays
// until read, or until the work ends: closing the dialog withdraws it, so it
// never says that work runs which has ended.
//
// The work is the camera's unless its owner says otherwise: when the camera
// is lost (CameraLoss) an open dialog tells its owner
// (sendCameraLostSignal), who ends the work and closes it; a dialog whose
// owner does not listen is closed then, since the answer it waits for will
// not come.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QMovie;

class QLoadingMsgDlg : public QDialog {
    Q_OBJECT

public:
    explicit QLoadingMsgDlg(QWidget* parent = nullptr);

    // true starts the animation and shows the dialog; false closes it.
    void setShowStatus(bool shown);

    // Why the window beneath cannot be closed while this dialog is up, told
    // when the user tries. Empty: a general "wait until it has finished".
    void setCloseRefusal(const QString& text) { m_closeRefusal = text; }
    // The text told when a close is refused.
    QString closeRefusalText() const;

    // For UiPrompts::waitStatus: the owner opened (true) or closed the wait,
    // whether or not the dialog is on screen.
    void setWaiting(bool waiting) { m_waiting = waiting; }
    bool isWaiting() const { return m_waiting; }

signals:
    // The camera was lost while the dialog was open: the owner ends its
    // work (its later answers change nothing) and closes the dialog, or
    // keeps it up for work of its own that goes on (a file being written).
    void sendCameraLostSignal();

    // Escape was pressed. With a receiver the owner may end its work and
    // close the dialog; without one Escape does nothing.
    void sendCancelSignal();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Only the owner's setShowStatus(false) closes the dialog.
    void reject() override;

private:
    // A widget of a window this dialog covers.
    bool covers(const QWidget* widget) const;
    // A window in the chain this dialog was opened over.
    bool isBeneath(const QWidget* window) const;
    // Tells, over window, why it does not close now.
    void refuseClose(QWidget* window);
    // CameraLoss: an open wait ends with the camera.
    void endWithCamera();

    QMovie* m_movie = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_closeRefusal;
    bool m_ownerCloses = false;  // inside setShowStatus(false)
    bool m_waiting = false;      // opened by its owner and not closed
    bool m_telling = false;      // a refusal is on screen
    QPointer<QWidget> m_toldOver;  // the window the refusal on screen is over
};
