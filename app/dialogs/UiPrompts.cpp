/*
 * Supplies the UiPrompts in use: instance() returns the object handed to install(), or, while
 * there is none, a built-in DefaultPrompts. Its dialogs are made on the stack and run with exec(),
 * so each call blocks until the user answers.
 */
#include "UiPrompts.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QUrl>

#include "QLoadingMsgDlg.h"
#include "QMessageboxDlg.h"
#include "QPasswordDlg.h"
#include "QTimerMessageboxWidget.h"

namespace {

// The program's own dialogs and Qt's file dialogs.
class DefaultPrompts : public UiPrompts {
public:
    int notice(QWidget* parent, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setIconAndCancelHide(true);
        dialog.setMessageText(text);
        return dialog.exec();
    }

    bool question(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setTitleText(title);
        dialog.setMessageText(text);
        // Only Accepted counts as yes; closing the dialog any other way answers no.
        return dialog.exec() == QDialog::Accepted;
    }

    SaveChoice saveDiscardCancel(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setSaveDiscardButtons(true);
        dialog.setTitleText(title);
        dialog.setMessageText(text);
        const int result = dialog.exec();
        if (result == QDialog::Accepted) return SaveChoice::Save;
        // Any other result than Accepted or Discarded, such as closing the window, is taken as
        // Cancel.
        return result == QMessageboxDlg::Discarded ? SaveChoice::Discard : SaveChoice::Cancel;
    }

    bool password(QWidget* parent, const QString& title, const QString& text) override
    {
        QPasswordDlg dialog(parent);
        dialog.setTitleText(title);
        dialog.setPromptText(text);
        // The window title names it too, for task switchers and screen
        // readers.
        dialog.setWindowTitle(text);
        return dialog.exec() == QDialog::Accepted;
    }

    void waitStatus(QLoadingMsgDlg* dialog, bool shown) override
    {
        // A null dialog makes this call do nothing.
        if (dialog) dialog->setShowStatus(shown);
    }

    void toast(const QString& text, int type, int msec) override
    {
        // Goes to the shared QTimerMessageboxWidget instance, so no parent is needed.
        QTimerMessageboxWidget::getInstance()->showMessage(text, type, msec);
    }

    QString pickExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }

    QString pickOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QString pickSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    // False when the platform cannot open the path.
    bool openLocalPath(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

// Set by install() and never deleted here; the object must outlive its use, since instance() hands
// out a reference to it.
UiPrompts* g_installed = nullptr;

}  // namespace

UiPrompts& UiPrompts::instance()
{
    // Built on first use; as a function-local static, its construction is thread-safe.
    static DefaultPrompts fallback;
    return g_installed ? *g_installed : fallback;
}

void UiPrompts::install(UiPrompts* p)
{
    // Passing nullptr returns instance() to the built-in prompts.
    g_installed = p;
}
