#include "UiPrompts.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>
#include <QVector>

#include "QLoadingMsgDlg.h"
#include "QMessageboxDlg.h"
#include "QPasswordDlg.h"
#include "core/AppPaths.h"
#include "core/widgets/QTimerMessageboxWidget.h"

namespace {

// The window a picker opens over: its caller's, or else the active one, so
// that a picker asked for without a parent is still centred on the program
// and stays above it.
QWidget* pickerParent(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

// The data folder of the program's layout, where its files go.
QString dataFolder()
{
    return AppPaths::get().userDataDir();
}

// Runs one of Qt's file dialogs; the path chosen, empty after Cancel.
QString pick(QFileDialog& dialog)
{
    // The names offered while one is typed pop up in a window of their own,
    // outside the dialog, where the style sheet's rules for the dialog do not
    // reach: the name gives them their rule.
    if (QCompleter* completer = dialog.findChild<QCompleter*>())
        completer->popup()->setObjectName(QStringLiteral("FileDialogCompleter"));
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
}

// The program's own dialogs and Qt's file dialogs.
class DefaultPrompts : public UiPrompts {
public:
    int notice(QWidget* parent, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setIconAndCancelHide(true);
        dialog.setMessageText(text);
        return run(parent, dialog);
    }

    void tell(QWidget* parent, const QString& text) override
    {
        // No event loop of its own: the box belongs to parent and goes with
        // it, or with OK.
        QMessageboxDlg* dialog = new QMessageboxDlg(parent);
        dialog->setIconAndCancelHide(true);
        dialog->setMessageText(text);
        dialog->setWindowModality(Qt::NonModal);
        QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
        told_.append(Open{parent, dialog});
        dialog->show();
    }

    bool question(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setTitleText(title);
        dialog.setMessageText(text);
        return run(parent, dialog) == QDialog::Accepted;
    }

    SaveChoice saveDiscardCancel(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageboxDlg dialog(parent);
        dialog.setSaveDiscardButtons(true);
        dialog.setTitleText(title);
        dialog.setMessageText(text);
        const int result = run(parent, dialog);
        if (result == QDialog::Accepted) return SaveChoice::Save;
        return result == QMessageboxDlg::Discarded ? SaveChoice::Discard : SaveChoice::Cancel;
    }

    void withdraw(QWidget* parent) override
    {
        for (const Open& o : open_)
            if (o.parent == parent && o.dialog) o.dialog->reject();
        for (int i = told_.size() - 1; i >= 0; --i) {
            if (told_[i].dialog && told_[i].parent == parent) told_[i].dialog->reject();
            if (!told_[i].dialog || told_[i].parent == parent) told_.remove(i);
        }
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

    void showWait(QLoadingMsgDlg* dialog, bool shown) override
    {
        dialog->setShowStatus(shown);
    }

    void toast(const QString& text, int type, int msec) override
    {
        QTimerMessageboxWidget::getInstance()->showMessage(text, type, msec);
    }

    void toastToRead(const QString& text, int type) override
    {
        QTimerMessageboxWidget::getInstance()->showMessageToRead(text, type, kToastToReadMs);
    }

    QString pickExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        QFileDialog dialog(pickerParent(parent), caption, startFolder(dir, dataFolder()));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return pick(dialog);
    }

    QString pickOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        QFileDialog dialog(pickerParent(parent), caption, startFolder(dir, dataFolder()), filter);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return pick(dialog);
    }

    QString pickSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        QFileDialog dialog(pickerParent(parent), caption, startFolder(dir, dataFolder(), true), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        return pick(dialog);
    }

    bool openLocalPath(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

private:
    // A message box open in its own event loop, and whom it was asked over.
    struct Open {
        QWidget* parent;
        QPointer<QDialog> dialog;
    };

    // Runs a message box, known to withdraw() while it is open.
    int run(QWidget* parent, QDialog& dialog)
    {
        open_.append(Open{parent, &dialog});
        const int result = dialog.exec();
        for (int i = open_.size() - 1; i >= 0; --i)
            if (open_[i].dialog == &dialog) open_.remove(i);
        return result;
    }

    QVector<Open> open_;
    QVector<Open> told_;  // boxes of tell(), while they are there
};

UiPrompts* g_installed = nullptr;

}  // namespace

UiPrompts& UiPrompts::instance()
{
    static DefaultPrompts fallback;
    return g_installed ? *g_installed : fallback;
}

void UiPrompts::install(UiPrompts* p)
{
    g_installed = p;
}

namespace {

// Where unreadInPlace() keeps the reason it shows: a property of the
// widget, or a role of the row's first cell, which goes with the row.
const char kUnreadProperty[] = "calidraUnreadInPlace";
constexpr int kUnreadRole = Qt::UserRole + 64;

// The model of a view's row, null when where is no item view or has no
// such row.
QAbstractItemModel* rowModel(const QWidget* where, int row)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(where);
    QAbstractItemModel* model = view ? view->model() : nullptr;
    return model && row < model->rowCount() ? model : nullptr;
}

// The tooltip of each cell of a view's row.
void setRowToolTip(QWidget* where, int row, const QString& text)
{
    QAbstractItemModel* model = rowModel(where, row);
    if (!model) return;
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(row, column);
        // Taking a reason away makes no cell of its own.
        if (text.isEmpty() && !cell.data(Qt::ToolTipRole).isValid()) continue;
        model->setData(cell, text.isEmpty() ? QVariant() : QVariant(text), Qt::ToolTipRole);
    }
}

// The tooltip of where, or of each cell of its row.
void setToolTipAt(QWidget* where, int row, const QString& text)
{
    if (row >= 0)
        setRowToolTip(where, row, text);
    else
        where->setToolTip(text);
}

}  // namespace

void UiPrompts::unreadInPlace(QWidget* where, int row, const QString& text)
{
    if (!where || text == unreadInPlaceText(where, row)) return;
    if (row >= 0) {
        QAbstractItemModel* model = rowModel(where, row);
        if (!model) return;
        model->setData(model->index(row, 0), text.isEmpty() ? QVariant() : QVariant(text), kUnreadRole);
    } else {
        where->setProperty(kUnreadProperty, text.isEmpty() ? QVariant() : QVariant(text));
    }
    if (text.isEmpty())
        clearUnreadInPlace(where, row);
    else
        showUnreadInPlace(where, row, text);
}

QString UiPrompts::unreadInPlaceText(const QWidget* where, int row)
{
    if (!where) return QString();
    if (row < 0) return where->property(kUnreadProperty).toString();
    const QAbstractItemModel* model = rowModel(where, row);
    return model ? model->index(row, 0).data(kUnreadRole).toString() : QString();
}

void UiPrompts::showUnreadInPlace(QWidget* where, int row, const QString& text)
{
    setToolTipAt(where, row, text);
}

void UiPrompts::clearUnreadInPlace(QWidget* where, int row)
{
    setToolTipAt(where, row, QString());
}

void UiPrompts::waitStatus(QLoadingMsgDlg* dialog, bool shown)
{
    if (!dialog) return;
    dialog->setWaiting(shown);
    showWait(dialog, shown);
}

QString UiPrompts::startFolder(const QString& dir, const QString& dataFolder, bool keepFileName)
{
    QString folder = QDir::cleanPath(dir);
    QString fileName;
    if (dir.isEmpty() || QDir::isRelativePath(dir)) {
        folder = QDir::cleanPath(dataFolder);
    } else if (keepFileName && !QFileInfo(folder).isDir()) {
        const QFileInfo proposed(folder);
        fileName = proposed.fileName();
        folder = proposed.path();
    }
    // The nearest folder that is there; a file in the way counts as missing.
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        if (up == folder) break;
        folder = up;
    }
    return fileName.isEmpty() ? folder : folder + QLatin1Char('/') + fileName;
}
