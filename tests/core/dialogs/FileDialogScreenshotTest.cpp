// Qt's file and folder dialogs as the program opens them (through the
// prompts seam, under the program's style sheet), over a folder of known
// names, on a real X server: every name in the list, every place in the side
// bar, every caption, choice and button text, the names offered while one is
// typed and the question before a file is replaced stand out from their
// background, in Chinese and in English. The pictures go to
// <build>/screenshots/.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "ScreenshotPixels.h"
#include "shell/StartUp.h"
#include "core/dialogs/UiPrompts.h"

namespace {

// Readable text: the least contrast of normal text for readers.
constexpr double kReadable = 4.5;

// The item view of the dialog that shows the folder (list or details).
QAbstractItemView* folderView(QFileDialog* dialog)
{
    for (const char* name : {"listView", "treeView"}) {
        auto* view = dialog->findChild<QAbstractItemView*>(name);
        if (view && view->isVisible()) return view;
    }
    return nullptr;
}

// The row of view's shown folder called name; invalid while the folder is
// still being read.
QModelIndex rowCalled(const QAbstractItemView* view, const QString& name)
{
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data().toString() == name) return index;
    }
    return QModelIndex();
}

// Where the text of an item lies in window: right of its icon (square, no
// taller than the row), to the end of the text.
QRect itemTextArea(const QAbstractItemView* view, const QModelIndex& index, const QWidget* window)
{
    QRect item = view->visualRect(index).intersected(view->viewport()->rect());
    item.moveTopLeft(view->viewport()->mapTo(window, item.topLeft()));
    const int icon = item.height() + 4;
    const int textWidth = view->fontMetrics().horizontalAdvance(index.data().toString());
    return QRect(item.left() + icon, item.top(), qMin(textWidth, item.width() - icon), item.height());
}

// Where a button's, combo box's or label's text lies in window: a button
// centres it after its icon, a combo box starts it in its field after the
// item's icon, a label at the left of its contents.
QRect widgetTextArea(const QWidget* w, const QString& text, const QWidget* window)
{
    const QFontMetrics metrics(w->font());
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    QRect area(QPoint(0, 0), size);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // Icon, a gap of 4 and the text, centred together.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        area.moveCenter(w->rect().center());
        area.translate(icon / 2 + icon % 2, 0);
    } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const int icon = combo->itemIcon(combo->currentIndex()).isNull() ? 0 : combo->iconSize().width() + 4;
        area = QRect(field.left() + icon, field.top(), qMin(size.width(), field.width() - icon), field.height());
    } else {
        area.moveTopLeft(w->contentsRect().topLeft() + QPoint(0, (w->contentsRect().height() - size.height()) / 2));
    }
    area.moveTopLeft(w->mapTo(window, area.topLeft()));
    return area;
}

// Checks that every caption, choice and button text of window stands out
// on shot, its picture; returns how many it checked.
int checkTexts(QWidget* window, const QImage& shot)
{
    int texts = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
        if (auto* combo = qobject_cast<QComboBox*>(w)) text = combo->currentText();
        if (text.isEmpty() || !w->isVisible() || w->window() != window) continue;
        ++texts;
        // A label's first line ("... already exists.").
        text = text.remove('&').section('\n', 0, 0);
        const double contrast = textContrast(shot, widgetTextArea(w, text, window));
        EXPECT_GE(contrast, kReadable) << w->metaObject()->className() << " " << text.toStdString();
    }
    return texts;
}

// What a dialog is checked for: the names it lists, the names it offers
// when typed is typed, the name it proposes, and the name then chosen.
struct Expected {
    QStringList names;
    QString typed;
    QString prefilled;
    QString answer;
    QString existing;  // a name chosen first, which the dialog asks about
    QString file;      // its picture; the offers go to file_typed
};

// Checks the dialog the next prompt opens, saves its pictures and chooses
// e.answer in it (after e.existing, when there is one).
void checkNextDialog(const Expected& e)
{
    QTimer::singleShot(0, [e] {
        QFileDialog* dialog = nullptr;
        for (int i = 0; i < 500 && !dialog; ++i) {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) QTest::qWait(10);
        }
        ASSERT_NE(dialog, nullptr) << "the prompt opens Qt's file dialog";
        auto closeAfter = qScopeGuard([dialog] { dialog->reject(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        QAbstractItemView* view = folderView(dialog);
        ASSERT_NE(view, nullptr);
        // The folder is read on a thread of its own.
        for (int i = 0; i < 500; ++i) {
            bool all = true;
            for (const QString& n : e.names) all = all && rowCalled(view, n).isValid();
            if (all) break;
            QTest::qWait(10);
        }
        QTest::qWait(100);
        const QImage shot = dialog->grab().toImage();
        EXPECT_TRUE(shot.save(e.file));

        for (const QString& n : e.names) {
            const QModelIndex index = rowCalled(view, n);
            ASSERT_TRUE(index.isValid()) << n.toStdString();
            EXPECT_GE(textContrast(shot, itemTextArea(view, index, dialog)), kReadable) << "name " << n.toStdString();
            // The details beside it (size, kind, date) in their cells; a
            // folder has no size.
            for (int column = 1; column < view->model()->columnCount(index.parent()); ++column) {
                const QModelIndex cell = index.siblingAtColumn(column);
                QRect area = view->visualRect(cell).intersected(view->viewport()->rect());
                if (area.isEmpty() || cell.data().toString().isEmpty()) continue;
                area.moveTopLeft(view->viewport()->mapTo(dialog, area.topLeft()));
                EXPECT_GE(textContrast(shot, area), kReadable)
                    << n.toStdString() << " " << cell.data().toString().toStdString();
            }
        }
        auto* sidebar = dialog->findChild<QAbstractItemView*>("sidebar");
        ASSERT_NE(sidebar, nullptr);
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            const QModelIndex index = sidebar->model()->index(row, 0);
            const QRect area = itemTextArea(sidebar, index, dialog);
            EXPECT_GE(textContrast(shot, area), kReadable) << "place " << index.data().toString().toStdString();
        }
        EXPECT_GE(checkTexts(dialog, shot), 7) << "captions, choices and buttons are checked";

        // The names offered while one is typed, in a window of their own.
        auto* nameEdit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(nameEdit, nullptr);
        ASSERT_NE(nameEdit->completer(), nullptr);
        QAbstractItemView* offers = nameEdit->completer()->popup();
        EXPECT_EQ(nameEdit->text(), e.prefilled) << "the name the program proposes";
        nameEdit->setFocus();
        nameEdit->clear();
        QTest::keyClicks(nameEdit, e.typed);
        for (int i = 0; i < 500 && !offers->isVisible(); ++i) QTest::qWait(10);
        ASSERT_TRUE(offers->isVisible()) << "names are offered for " << e.typed.toStdString();
        QTest::qWait(100);
        const QImage offered = offers->grab().toImage();
        EXPECT_TRUE(offered.save(QString(e.file).replace(".png", "_typed.png")));
        ASSERT_GT(offers->model()->rowCount(), 0);
        for (int row = 0; row < offers->model()->rowCount(); ++row) {
            const QModelIndex index = offers->model()->index(row, nameEdit->completer()->completionColumn());
            const QRect area = itemTextArea(offers, index, offers);
            EXPECT_GE(textContrast(offered, area), kReadable) << "offer " << index.data().toString().toStdString();
        }
        offers->hide();

        if (!e.existing.isEmpty()) {
            // Its question before a file is replaced: answered No, the
            // dialog stays.
            QTimer::singleShot(0, [e] {
                QWidget* box = nullptr;
                for (int i = 0; i < 500 && !box; ++i) {
                    box = QApplication::activeModalWidget();
                    if (box && !box->inherits("QMessageBox")) box = nullptr;
                    if (!box) QTest::qWait(10);
                }
                ASSERT_NE(box, nullptr) << "the dialog asks before replacing " << e.existing.toStdString();
                const auto answerNo = qScopeGuard([box] { QMetaObject::invokeMethod(box, "reject"); });
                ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
                const QImage asked = box->grab().toImage();
                EXPECT_TRUE(asked.save(QString(e.file).replace(".png", "_replace.png")));
                EXPECT_GE(checkTexts(box, asked), 3) << "the question and its buttons are checked";
            });
            nameEdit->setText(e.existing);
            QMetaObject::invokeMethod(dialog, "accept");
            ASSERT_TRUE(dialog->isVisible()) << "No keeps the dialog open";
        }
        // Typed as a user types it: the file asked about is no longer chosen.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        nameEdit->setFocus();
        nameEdit->clear();
        QTest::keyClicks(nameEdit, e.answer);
        offers->hide();
        closeAfter.dismiss();
        // A question where none is due fails the test, not waits for ever.
        QTimer::singleShot(0, [picker = QPointer<QFileDialog>(dialog)] {
            QWidget* box = QApplication::activeModalWidget();
            if (!picker || !box || !box->inherits("QMessageBox")) return;
            ADD_FAILURE() << "an unexpected question";
            QMetaObject::invokeMethod(box, "reject");
            QMetaObject::invokeMethod(picker, "reject", Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

TEST(FileDialogScreenshot, NamesCaptionsAndButtonsReadInBothLanguages)
{
    // The dialog keeps its last folder and view in the user's Qt settings:
    // here in a folder of this run, so it opens the same way on every machine.
    QTemporaryDir settings;
    ASSERT_TRUE(settings.isValid());
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    ASSERT_TRUE(prepareApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())));
    // The program's own picker, as on an X11 desktop without a picker of
    // its own (and here, whatever desktop the tests run on).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString folder = QString(CALIDRA_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QDir root(scratch.path());
    for (const char* sub : {"records", "snapshots"}) ASSERT_TRUE(root.mkdir(sub));
    for (const char* name : {"alpha.jpg", "heat_map.png", "snapshot_01.bmp", "collect_0412.xlsx"}) {
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    struct Language {
        const char* catalogue;
        const char* suffix;
    };
    const Language languages[] = {{":/Translation/Translation/vxt_zh.qm", "zh"},
                                  {":/Translation/Translation/vxt_en.qm", "en"}};
    enum class Kind { Open, Save, Folder };
    struct Picker {
        Kind kind;
        const char* file;
        const char* context;
        const char* caption;
        const char* filter;
        const char* proposed;  // the name the page passes for the folder, if any
        QStringList names;
        const char* typed;
        const char* answer;
        const char* existing;
    };
    // As the picture import, the data collection export (which proposes a
    // file name) and the frame export ask.
    const Picker pickers[] = {
        {Kind::Open,
         "open",
         "QHotImageCtrl",
         "",
         "File(*.jpg *.png *.bmp)",
         "",
         {"records", "snapshots", "alpha.jpg", "heat_map.png", "snapshot_01.bmp"},
         "sn",
         "heat_map.png",
         ""},
        {Kind::Save,
         "save",
         "QDataCollectWidget",
         "Export Data",
         "Excel Files (*.xlsx);;All Files (*)",
         "20261212_101010.xlsx",
         {"records", "snapshots", "collect_0412.xlsx"},
         "co",
         "collect_0413.xlsx",
         "collect_0412.xlsx"},
        {Kind::Folder,
         "folder",
         "QFrameExportWidget",
         "Choose Folder",
         "",
         "",
         {"records", "snapshots"},
         "re",
         "records",
         ""},
    };
    for (const Language& l : languages) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(l.catalogue));
        QCoreApplication::installTranslator(&catalogue);
        for (const Picker& p : pickers) {
            const QString file = QString("%1/filedialog_%2_%3.png").arg(folder, p.file, l.suffix);
            SCOPED_TRACE(file.toStdString());
            const QString caption = *p.caption ? QCoreApplication::translate(p.context, p.caption) : QString();
            const QString filter = *p.filter ? QCoreApplication::translate(p.context, p.filter) : QString();
            const QString dir = *p.proposed ? root.filePath(p.proposed) : root.path();
            checkNextDialog({p.names, p.typed, p.proposed, p.answer, p.existing, file});
            UiPrompts& prompts = UiPrompts::instance();
            QString chosen;
            if (p.kind == Kind::Open) chosen = prompts.pickOpenFile(nullptr, caption, dir, filter);
            if (p.kind == Kind::Save) chosen = prompts.pickSaveFile(nullptr, caption, dir, filter);
            if (p.kind == Kind::Folder) chosen = prompts.pickExistingDirectory(nullptr, caption, dir);
            EXPECT_EQ(chosen, root.filePath(p.answer));
        }
        QCoreApplication::removeTranslator(&catalogue);
    }
}

}  // namespace
