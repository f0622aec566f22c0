// The one seam through which the program asks the user something or tells
// them something in a window of its own: message boxes, the password prompt,
// the wait dialog, toasts, file and folder pickers, opening a local path.
//
// The default implementation shows the program's dialogs (QMessageboxDlg,
// QPasswordDlg, QLoadingMsgDlg, the toast) and Qt's file dialogs. Tests
// install a fake that records every prompt and answers from a script, so no
// test blocks in a nested event loop. GUI thread only.
#pragma once

#include <QString>

class QLoadingMsgDlg;
class QWidget;

class UiPrompts {
public:
    // The answers to the question before unsaved work would be lost.
    enum class SaveChoice { Save, Discard, Cancel };

    virtual ~UiPrompts() = default;

    // The installed implementation, the default one when none is.
    static UiPrompts& instance();
    // Installs p (not owned; it must outlive its use); null restores the
    // default.
    static void install(UiPrompts* p);

    // The program's message box with OK only (icon and Cancel hidden).
    // Returns the dialog's result (QDialog::Accepted after OK).
    virtual int notice(QWidget* parent, const QString& text) = 0;
    // The same message box, shown without blocking: it returns at once and
    // the box stays until OK, while the window under it takes clicks. For
    // news of work that goes on (a recording in its next file), whose
    // controls must stay usable.
    virtual void tell(QWidget* parent, const QString& text) = 0;
    // The message box with its icon, OK and Cancel; true after OK.
    virtual bool question(QWidget* parent, const QString& title, const QString& text) = 0;
    // The message box with its icon and Save, Discard and Cancel; the close
    // button answers Cancel.
    virtual SaveChoice saveDiscardCancel(QWidget* parent, const QString& title, const QString& text) = 0;
    // Closes a notice, a told message or a question still open over parent;
    // a question then
    // answers as if cancelled. For a question whose matter settled itself
    // while it was open (the work it asks about ended or went on).
    virtual void withdraw(QWidget* parent) = 0;
    // The password prompt; true when the user typed the access password.
    virtual bool password(QWidget* parent, const QString& title, const QString& text) = 0;
    // Shows (true) or closes (false) a page's wait dialog; never blocks.
    // The dialog knows it is open (it ends with the camera, CameraLoss).
    void waitStatus(QLoadingMsgDlg* dialog, bool shown);
    // What waitStatus() shows of it.
    virtual void showWait(QLoadingMsgDlg* dialog, bool shown) = 0;
    // How long a message to read stays: one that the user must act on before
    // trying again (a destination folder that takes nothing), where the
    // outcome of one operation is a glance of a second.
    static constexpr int kToastToReadMs = 3000;

    // The program-wide toast: type 0 success, 1 failure, 3 information.
    virtual void toast(const QString& text, int type, int msec) = 0;
    // The toast for a message to read: it stays kToastToReadMs, and no
    // timer of an earlier toast hides it sooner.
    virtual void toastToRead(const QString& text, int type) = 0;
    // Pickers; an empty result when the user cancels. dir is the folder
    // they open in (for a save, it may end in the proposed file name).
    virtual QString pickExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    virtual QString pickOpenFile(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString pickSaveFile(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // Opens a local file or folder with the desktop's handler.
    virtual bool openLocalPath(const QString& path) = 0;

    // A value the program reads again and again on its own (a refresh
    // tick, a poll) that the camera did not give stands unavailable where
    // it is shown and says why right there: a message box at each tick
    // would bury the window. where is the widget that shows the value, or
    // an item view one of whose rows shows it (row >= 0; each cell of the
    // row says why); row -1 is where itself. An empty text takes the reason
    // away: the read answered again. The text is kept with the place, and
    // only a change goes on to showUnreadInPlace() or clearUnreadInPlace():
    // a failure that lasts tick after tick is told once.
    void unreadInPlace(QWidget* where, int row, const QString& text);
    // The reason unreadInPlace() left at where (and row); empty when none.
    static QString unreadInPlaceText(const QWidget* where, int row = -1);
    // What unreadInPlace() does with a change: by default the text becomes
    // the tooltip of where, or of each cell of the row, and goes with it.
    virtual void showUnreadInPlace(QWidget* where, int row, const QString& text);
    virtual void clearUnreadInPlace(QWidget* where, int row);

    // The folder a picker opens in for dir: a file dialog shown a folder
    // that does not exist (a data folder before its first snapshot) or a
    // relative or empty path starts in the working directory, which is
    // nobody's folder. So an empty or relative dir becomes dataFolder; a
    // missing one its nearest existing parent. A trailing file name (a save
    // dialog's proposal) is kept when keepFileName is set.
    static QString startFolder(const QString& dir, const QString& dataFolder, bool keepFileName = false);
};
