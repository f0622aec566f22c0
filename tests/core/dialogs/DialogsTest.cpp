// The message box, the wait dialog and the password prompt. Nothing here
// calls exec(): dialogs are shown, driven through their buttons and keys, and
// the prompt's own error box is answered by the recording fake.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <memory>

#include "FakeUiPrompts.h"
#include "ScreenshotTexts.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/QMessageboxDlg.h"
#include "core/dialogs/QPasswordDlg.h"
#include "core/dialogs/UiPrompts.h"

namespace {

// The password the prompt accepts; the cases below build near misses from it by changing case,
// adding spaces or dropping the last character.
const char kAccessPassword[] = "qz_lumenor";

// Translates every text to "context|source" so a test sees which context
// and source text a widget asked for.
class TaggingTranslator : public QTranslator {
public:
    // A QTranslator with no catalogue loaded reports itself empty, so this one claims to have
    // content even though it loads nothing.
    bool isEmpty() const override { return false; }
    // Each lookup returns "context|source": for example, context "QMessageboxDlg" with "OK" gives
    // "QMessageboxDlg|OK", the form the retranslation checks compare against. The disambiguation
    // and plural count are ignored.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

// Installs a TaggingTranslator for its lifetime and delivers the language
// change to the widgets.
class ScopedTranslation {
public:
    // installTranslator posts a LanguageChange event. Sending posted events at once delivers it,
    // so widgets have updated their texts before the test reads them.
    ScopedTranslation()
    {
        QCoreApplication::installTranslator(&m_translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    // Removing the translator and flushing again returns the widgets to their source texts, which
    // RetranslatesWhileVisible checks once this scope ends.
    ~ScopedTranslation()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

private:
    // Held by value, so it stays installed no longer than this object lives.
    TaggingTranslator m_translator;
};

// If no button has this object name, a non-fatal failure naming it is recorded and null is
// returned. Callers that go on to use the button guard it with ASSERT_NE.
QPushButton* button(QWidget* dialog, const char* name)
{
    auto* b = dialog->findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Searches labels at any depth below w and compares whole texts exactly. It returns false when
// there are no labels.
bool hasLabelWithText(QWidget* w, const QString& text)
{
    const auto labels = w->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == text; });
}

}  // namespace

// --- QMessageboxDlg -------------------------------------------------------

TEST(MessageboxDlg, BuildsTheFramelessBoxWithItsTexts)
{
    // Only construction is checked here: the dialog is never shown, yet its size, window flags and
    // default texts must already be set.
    QMessageboxDlg dlg;
    EXPECT_EQ(dlg.size(), QSize(500, 252));
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(button(&dlg, "BtnStyle1")->text(), "OK");
    EXPECT_EQ(button(&dlg, "BtnStyle2")->text(), "Cancel");
    EXPECT_EQ(button(&dlg, "BtnStyle1")->size(), QSize(64, 32));
    // ASSERT stops the test here, because button() returns null for a missing name.
    ASSERT_NE(button(&dlg, "CloseBtn"), nullptr);
    EXPECT_TRUE(hasLabelWithText(&dlg, "Notice")) << "a notice names itself";

    // The setters must update the labels at once, without a show or event processing.
    dlg.setTitleText("Title");
    dlg.setMessageText("Something happened");
    EXPECT_TRUE(hasLabelWithText(&dlg, "Title"));
    EXPECT_TRUE(hasLabelWithText(&dlg, "Something happened"));
}

// A message of any length is read whole: the box grows with it up to the
// screen's height, and beyond that the message scrolls within it.
TEST(MessageboxDlg, ALongMessageGrowsTheBoxThenScrolls)
{
    // A line that wraps several times at the box's width; zhLine runs the same checks with Chinese
    // text.
    const QString line = QString::fromUtf8(
        "ReportPath=/srv/calidra/reports/not/there is a folder in which no file can be created: "
        "/tmp/calidra/ExportReport is used instead.");
    const QString zhLine =
        QString::fromUtf8("ReportPath=/srv/报告 是一个无法在其中创建文件的文件夹：改用 /tmp/calidra/ExportReport。");
    // Joins n copies with newlines. For example, lines(line, 3) gives three paragraphs separated
    // by two newline characters.
    const auto lines = [](const QString& one, int n) {
        QStringList all;
        for (int i = 0; i < n; ++i) all << one;
        return all.join(QLatin1Char('\n'));
    };
    // The cap on the box's height: it may grow up to, but not beyond, the screen's available
    // height.
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    struct Case {
        const char* name;
        QString text;
        bool hideIcon;
        bool taller;
        bool scrolls;  // false: only when the box fits the screen
    };
    const Case cases[] = {
        {"short", "Something happened", true, false, false},
        {"fewLines", lines(line, 3), true, true, false},
        {"withIcon", lines(line, 3), false, true, false},
        {"sevenKeys", lines(line, 9) + "\n\nThe file is left as it is.", true, true, false},
        {"sevenKeysZh", lines(zhLine, 9) + QString::fromUtf8("\n\n文件保持原样。"), true, true, false},
        {"beyondTheScreen", lines(line, 80) + "\nThe last line.", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageboxDlg dlg;
        dlg.setIconAndCancelHide(c.hideIcon);
        dlg.setMessageText(c.text);
        dlg.show();
        // Processing events lets the show and layout settle, so the sizes read below are final.
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg.width(), 500);
        // Only the "short" case keeps the base height of 252; every wrapped message must make the
        // box taller.
        EXPECT_EQ(dlg.height() > 252, c.taller) << dlg.height();
        // Taking the larger of 252 and the screen height keeps the bound usable on a screen
        // shorter than the box's base height.
        EXPECT_LE(dlg.height(), std::max(252, screenHeight));
        QLabel* label = nullptr;
        // The message label is found by its full text; if several labels match, the last one found
        // is used.
        for (QLabel* l : dlg.findChildren<QLabel*>())
            if (l->text() == c.text) label = l;
        ASSERT_NE(label, nullptr);
        // The label holds every line of the text at its width.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        // The label's grandparent is taken as the scroll area. The result is null if the label has
        // no parent or the grandparent is some other widget, and the branch that does not scroll
        // allows for that.
        auto* scroll =
            qobject_cast<QScrollArea*>(label->parentWidget() ? label->parentWidget()->parentWidget() : nullptr);
        // A 10-pixel inset on each side marks where content must stay. For example, a 500 by 252
        // box gives the rectangle from (10,10) to (489,241).
        const QRect frame = dlg.rect().adjusted(10, 10, -10, -10);
        // A box exactly as tall as the screen is treated as having hit the cap, so its message
        // must scroll even in cases not marked to scroll.
        if (c.scrolls || dlg.height() == screenHeight) {
            // What the box cannot show is reached by scrolling.
            ASSERT_NE(scroll, nullptr);
            EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
            // The scroll range must cover at least the part of the label that extends past the
            // viewport.
            EXPECT_GE(scroll->verticalScrollBar()->maximum(), label->height() - scroll->viewport()->height());
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
            EXPECT_TRUE(frame.contains(QRect(scroll->mapTo(&dlg, QPoint(0, 0)), scroll->size())));
        } else {
            // All of it on view, inside the frame and above the buttons.
            const QRect shown(label->mapTo(&dlg, QPoint(0, 0)), label->size());
            EXPECT_TRUE(frame.contains(shown));
            // The label's bottom edge must lie at or above the top edge of the OK button.
            EXPECT_LE(shown.bottom(), button(&dlg, "BtnStyle1")->mapTo(&dlg, QPoint(0, 0)).y());
            // If a scroll area exists but the text fits, its range must be zero, so nothing can be
            // scrolled.
            if (scroll) {
                EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
            }
        }
    }
}

// true hides both the icon and Cancel, and false shows both; OK stays visible either way.
// isVisibleTo measures visibility relative to the dialog, which is never shown.
TEST(MessageboxDlg, IconAndCancelHideShowsOkOnlyWhenTrue)
{
    struct Case {
        bool hide;
        bool iconShown;
        bool cancelShown;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, true}}) {
        SCOPED_TRACE(c.hide);
        QMessageboxDlg dlg;
        dlg.setIconAndCancelHide(c.hide);
        auto* icon = dlg.findChild<QLabel*>("InfoIconLabel");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->isVisibleTo(&dlg), c.iconShown);
        EXPECT_EQ(button(&dlg, "BtnStyle2")->isVisibleTo(&dlg), c.cancelShown);
        EXPECT_TRUE(button(&dlg, "BtnStyle1")->isVisibleTo(&dlg));
    }
}

// setIconShow(false) hides the icon but leaves Cancel visible, unlike setIconAndCancelHide.
TEST(MessageboxDlg, IconShowTogglesTheIconOnly)
{
    QMessageboxDlg dlg;
    auto* icon = dlg.findChild<QLabel*>("InfoIconLabel");
    ASSERT_NE(icon, nullptr);
    dlg.setIconShow(false);
    EXPECT_FALSE(icon->isVisibleTo(&dlg));
    EXPECT_TRUE(button(&dlg, "BtnStyle2")->isVisibleTo(&dlg));
    dlg.setIconShow(true);
    EXPECT_TRUE(icon->isVisibleTo(&dlg));
}

// All three buttons close the dialog, but only OK ends with Accepted.
TEST(MessageboxDlg, OkAcceptsCancelAndCloseReject)
{
    struct Case {
        const char* button;
        int result;
    };
    for (const Case& c : {Case{"BtnStyle1", QDialog::Accepted}, Case{"BtnStyle2", QDialog::Rejected},
                          Case{"CloseBtn", QDialog::Rejected}}) {
        SCOPED_TRACE(c.button);
        QMessageboxDlg dlg;
        dlg.show();
        // Setting the result to -1 first means the result read afterwards can only come from the
        // click.
        dlg.setResult(-1);
        button(&dlg, c.button)->click();
        EXPECT_EQ(dlg.result(), c.result);
        EXPECT_FALSE(dlg.isVisible());
    }
}

// The question before unsaved work is dropped: Save, Discard and Cancel
// from left to right, each with its own result.
TEST(MessageboxDlg, SaveDiscardCancelButtonsEndWithTheirOwnResults)
{
    struct Case {
        const char* text;  // the button, by its text; "" the close button
        int result;
    };
    // Discarded is a third result, separate from Accepted and Rejected. The empty text selects the
    // close button, because no visible row button has empty text.
    const Case cases[] = {
        {"Save", QDialog::Accepted},
        {"Discard", QMessageboxDlg::Discarded},
        {"Cancel", QDialog::Rejected},
        {"", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QMessageboxDlg dlg;
        dlg.setSaveDiscardButtons(true);
        dlg.show();
        // The buttons shown under the message, left to right.
        auto buttons = dlg.findChildren<QPushButton*>();
        // The title bar's close button and hidden buttons are dropped, then the rest are sorted by
        // x, so the list follows the on-screen order from left to right.
        buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                     [](QPushButton* b) { return b->objectName() == "CloseBtn" || !b->isVisible(); }),
                      buttons.end());
        std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        QStringList row;
        // The close button is the default; it is replaced only by a row button whose text matches
        // the case.
        QPushButton* pressed = button(&dlg, "CloseBtn");
        for (QPushButton* b : buttons) {
            row << b->text();
            if (b->text() == c.text) pressed = b;
        }
        // Exactly three visible buttons must remain, so a still-visible OK/Cancel pair would fail
        // this check.
        EXPECT_EQ(row, (QStringList{"Save", "Discard", "Cancel"}));
        dlg.setResult(-1);
        pressed->click();
        EXPECT_EQ(dlg.result(), c.result);
        EXPECT_FALSE(dlg.isVisible());
    }
    // Back to a plain question: OK and Cancel.
    QMessageboxDlg dlg;
    // Switching the mode on and then off must bring back the OK text and leave exactly one visible
    // button named BtnStyle2. findChildren counts every button with that name, not just the first.
    dlg.setSaveDiscardButtons(true);
    dlg.setSaveDiscardButtons(false);
    EXPECT_EQ(button(&dlg, "BtnStyle1")->text(), "OK");
    int shown = 0;
    for (QPushButton* b : dlg.findChildren<QPushButton*>("BtnStyle2")) shown += b->isVisibleTo(&dlg) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

// --- QLoadingMsgDlg -------------------------------------------------------

TEST(LoadingMsgDlg, ShowsWithoutBlockingTheCallerAndCloses)
{
    // The owner is shown so that the dialog has a visible parent window.
    QWidget owner;
    owner.show();
    // Parented to owner, which deletes it.
    auto* dlg = new QLoadingMsgDlg(&owner);
    EXPECT_EQ(dlg->size(), QSize(490, 230));
    EXPECT_TRUE(hasLabelWithText(dlg, "Please Wait"));

    // setShowStatus must return with the dialog already visible; a call that waited for the dialog
    // to close would hang the test here.
    dlg->setShowStatus(true);
    EXPECT_TRUE(dlg->isVisible());
    dlg->setShowStatus(false);
    EXPECT_FALSE(dlg->isVisible());
}

// A window with a title bar's close button and a button of its own, and the
// wait dialog of a running operation over it, shown as the program shows it.
class RunningWaitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The row holds a work button that counts its clicks and a close button that closes the
        // window; the close button's object name copies that of the dialogs' own close buttons.
        auto* row = new QHBoxLayout(&window_);
        work_ = new QPushButton("Blackbody 1", &window_);
        close_ = new QPushButton("x", &window_);
        close_->setObjectName("CloseBtn");
        row->addWidget(work_);
        row->addWidget(close_);
        QObject::connect(work_, &QPushButton::clicked, [this] { ++clicks_; });
        QObject::connect(close_, &QPushButton::clicked, &window_, &QWidget::close);
        window_.resize(600, 300);
        window_.show();
        // Waiting for exposure makes clicks sent through the QWindow land on a mapped window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        wait_ = new QLoadingMsgDlg(&window_);
        // This text is what each refused close reports through the notice prompt.
        wait_->setCloseRefusal("The work runs: close later.");
        wait_->setShowStatus(true);
    }
    // A click as the window system delivers it, to the window at the
    // button's place: what a covered window's own blocking would drop.
    void clickThroughTheWindow(QPushButton* b)
    {
        // The click goes to the QWindow at the button's centre in window coordinates, so it
        // follows the path of a real click, and the application's modal blocking applies to it.
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          b->mapTo(&window_, b->rect().center()));
    }
    // A window manager's close: spontaneous, as the window system sends it.
    static bool closeByTheWindowManager(QWidget* w)
    {
        // setSpontaneous, from Qt's private test header, marks the close as coming from the window
        // system. The event's accepted flag after notify tells whether the close was allowed.
        QCloseEvent event;
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(w, &event);
        return event.isAccepted();
    }

    // Members are built in the order declared, so the fake exists before the window and dialog and
    // outlives them both. Tests read its recorded notices.
    FakeUiPrompts prompts_;
    QWidget window_;
    QPushButton* work_ = nullptr;
    QPushButton* close_ = nullptr;
    QLoadingMsgDlg* wait_ = nullptr;  // child of window_
    int clicks_ = 0;
};

TEST_F(RunningWaitTest, EscapeLeavesTheDialogUpAndTheWindowBeneathTakesNoClick)
{
    // With nothing connected to sendCancelSignal, both Escape and a direct reject() leave the
    // dialog visible.
    QTest::keyClick(wait_, Qt::Key_Escape);
    EXPECT_TRUE(wait_->isVisible());
    wait_->reject();
    EXPECT_TRUE(wait_->isVisible());

    // Three routes to the covered button: a click through the window, a click on the widget, and
    // Space on the widget. None of them may count.
    clickThroughTheWindow(work_);
    QTest::mouseClick(work_, Qt::LeftButton);
    QTest::keyClick(work_, Qt::Key_Space);
    EXPECT_EQ(clicks_, 0);
    // Blocked input is dropped silently: no notice is shown.
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);

    // Once the dialog is hidden, the same click through the window reaches the button, showing
    // that the earlier zero came from the dialog.
    wait_->setShowStatus(false);
    EXPECT_FALSE(wait_->isVisible());
    clickThroughTheWindow(work_);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(RunningWaitTest, EscapeAsksAnOwnerThatCanStopAndTheDialogStaysForIt)
{
    int cancels = 0;
    // With a receiver connected, Escape emits sendCancelSignal exactly once, and the dialog still
    // stays visible.
    QObject::connect(wait_, &QLoadingMsgDlg::sendCancelSignal, [&] { ++cancels; });
    QTest::keyClick(wait_, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(wait_->isVisible());
}

TEST_F(RunningWaitTest, ClosingTheWindowBeneathIsRefusedWithTheReason)
{
    // The title bar's close button, the window manager's close of the window
    // and of the dialog on top of it (Alt+F4).
    clickThroughTheWindow(close_);
    // Each refused close returns false from the accepted flag and adds one notice, so the three
    // attempts record three identical texts.
    EXPECT_FALSE(closeByTheWindowManager(&window_));
    EXPECT_FALSE(closeByTheWindowManager(wait_));

    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(wait_->isVisible());
    const QStringList told = prompts_.texts(FakeUiPrompts::Kind::Notice);
    const QString why = "The work runs: close later.";
    EXPECT_EQ(told, QStringList({why, why, why}));
    // The most recent notice is parented to the covered window.
    EXPECT_EQ(prompts_.last(FakeUiPrompts::Kind::Notice).parent, &window_);

    // Hiding the wait dialog lifts the refusal, so the same click now closes the window.
    wait_->setShowStatus(false);
    clickThroughTheWindow(close_);
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(RunningWaitTest, ADialogOpenedOverItTakesInputAndItsOwnCloseIsNotRefused)
{
    // A modal dialog opened over the wait dialog must receive the click and close normally,
    // without a refusal notice.
    QDialog box(&window_);
    box.setModal(true);
    auto* ok = new QPushButton("OK", &box);
    int oks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++oks; });
    box.show();
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(oks, 1);
    box.close();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
}

TEST(LoadingMsgDlg, WithoutAReasonOfItsOwnTheRefusalSaysWorkIsRunning)
{
    QLoadingMsgDlg dlg;
    // This is the default refusal text when setCloseRefusal was never called.
    EXPECT_EQ(dlg.closeRefusalText(),
              "An operation is running. Close the window when it has finished: stopping it now could leave its work "
              "half done.");
}

TEST(LoadingMsgDlg, RetranslatesWhileVisible)
{
    QWidget owner;
    owner.show();
    auto* dlg = new QLoadingMsgDlg(&owner);
    dlg->setShowStatus(true);
    {
        // While the translator is installed, the visible dialog's title reads as the tagged
        // "context|source" pair. After the scope ends, the untranslated text returns.
        ScopedTranslation translation;
        EXPECT_TRUE(hasLabelWithText(dlg, "QLoadingMsgDlg|Please Wait"));
    }
    EXPECT_TRUE(hasLabelWithText(dlg, "Please Wait"));
    dlg->setShowStatus(false);
}

TEST(Dialogs, ButtonsRetranslateOnLanguageChange)
{
    // Both dialogs are built before the translator is installed, so these texts come from their
    // handling of the language change, not from construction.
    QMessageboxDlg box;
    QPasswordDlg prompt;
    ScopedTranslation translation;
    EXPECT_EQ(button(&box, "BtnStyle1")->text(), "QMessageboxDlg|OK");
    EXPECT_EQ(button(&box, "BtnStyle2")->text(), "QMessageboxDlg|Cancel");
    EXPECT_TRUE(hasLabelWithText(&box, "QMessageboxDlg|Notice"));
    // Built with the translator already active, so its Save, Discard and Cancel texts come from
    // the translator when it is created or when the mode is switched.
    QMessageboxDlg question;
    question.setSaveDiscardButtons(true);
    QStringList texts;
    for (QPushButton* b : question.findChildren<QPushButton*>()) texts << b->text();
    EXPECT_TRUE(texts.contains("QMessageboxDlg|Save"));
    EXPECT_TRUE(texts.contains("QMessageboxDlg|Discard"));
    EXPECT_TRUE(texts.contains("QMessageboxDlg|Cancel"));
    EXPECT_EQ(button(&prompt, "BtnStyle1")->text(), "QPasswordDlg|OK");
    EXPECT_EQ(button(&prompt, "BtnStyle2")->text(), "QPasswordDlg|Cancel");
}

// --- QPasswordDlg ---------------------------------------------------------

class PasswordDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with the dialog shown and its result at -1. findChild without a name
        // takes the first QLineEdit found.
        dlg = std::make_unique<QPasswordDlg>();
        dlg->show();
        dlg->setResult(-1);
        edit = dlg->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
    }

    // Declared before dlg, so the fake outlives the dialog during teardown.
    FakeUiPrompts prompts;
    std::unique_ptr<QPasswordDlg> dlg;
    QLineEdit* edit = nullptr;
};

TEST_F(PasswordDlgTest, FieldIsAFocusedPasswordEdit)
{
    EXPECT_EQ(dlg->size(), QSize(320, 190));
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(edit->size(), QSize(180, 32));
    // The field holds the focus straight after show.
    EXPECT_EQ(dlg->focusWidget(), edit);
}

TEST_F(PasswordDlgTest, OkAcceptsOnlyTheExactPassword)
{
    struct Case {
        QString typed;
        bool accepted;
    };
    const QString pw = kAccessPassword;
    // Only the exact text is accepted. Case changes, an empty field, a leading or trailing space
    // and a missing last character all fail, so the check neither trims spaces nor ignores case.
    const Case cases[] = {
        {pw, true},
        {pw.toUpper(), false},
        {QString(pw).replace(0, 1, pw.left(1).toUpper()), false},
        {QString(), false},
        {pw + " ", false},
        {" " + pw, false},
        {pw.chopped(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The prompts are cleared per case so each refusal is counted alone, and the dialog is
        // shown again because an accepted case hides it.
        prompts.clear();
        dlg->show();
        dlg->setResult(-1);
        edit->setText(c.typed);
        button(dlg.get(), "BtnStyle1")->click();
        if (c.accepted) {
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
            EXPECT_FALSE(dlg->isVisible());
            EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 0);
        } else {
            // A refusal leaves the result untouched, keeps the dialog open with the typed text,
            // and shows exactly one "Password error" notice parented to the dialog.
            EXPECT_EQ(dlg->result(), -1);
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(edit->text(), c.typed);
            EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{"Password error"});
            EXPECT_EQ(prompts.last(FakeUiPrompts::Kind::Notice).parent, dlg.get());
        }
    }
}

TEST_F(PasswordDlgTest, ReturnRunsTheCheckOtherKeysDoNothing)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        int result;
        int notices;
    };
    // Only Return runs the check. Keypad Enter with the right password neither accepts nor warns,
    // and Escape does not reject: the result stays -1 and the dialog stays open.
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, kAccessPassword, QDialog::Accepted, 0},
        {"Return, wrong password", Qt::Key_Return, Qt::NoModifier, "wrong", -1, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, kAccessPassword, -1, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, kAccessPassword, -1, 0},
        {"Escape, empty field", Qt::Key_Escape, Qt::NoModifier, QString(), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        dlg->show();
        dlg->setResult(-1);
        edit->setText(c.typed);
        QTest::keyClick(edit, c.key, c.modifiers);
        EXPECT_EQ(dlg->result(), c.result);
        // The dialog must be hidden exactly when it accepted.
        EXPECT_EQ(dlg->isVisible(), c.result != QDialog::Accepted);
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), c.notices);
    }
}

TEST_F(PasswordDlgTest, CancelAndCloseReject)
{
    // Cancel and the close button reject even with the right password typed, and neither shows a
    // notice.
    for (const char* name : {"BtnStyle2", "CloseBtn"}) {
        SCOPED_TRACE(name);
        dlg->show();
        dlg->setResult(-1);
        edit->setText(kAccessPassword);
        button(dlg.get(), name)->click();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_FALSE(dlg->isVisible());
    }
    EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 0);
}

// A refused password, however it was sent, leaves the focus in the field
// with the refused text selected: the next try is typed over it and Return
// sends it.
TEST_F(PasswordDlgTest, AfterARefusalTheNextTryIsTypedAndSentFromTheField)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*send)(QPasswordDlg* dlg, QLineEdit* edit);
    };
    const Case cases[] = {
        {"OK clicked", [](QPasswordDlg* d, QLineEdit*) { QTest::mouseClick(button(d, "BtnStyle1"), Qt::LeftButton); }},
        {"Return in the field", [](QPasswordDlg*, QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }},
        {"Return on Cancel",
         [](QPasswordDlg* d, QLineEdit*) {
             QPushButton* cancel = button(d, "BtnStyle2");
             cancel->setFocus();
             // Although Cancel has the focus, Return here must still run the password check, since
             // the notice is asserted below, rather than cancel.
             QTest::keyClick(cancel, Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        dlg->show();
        dlg->setResult(-1);
        edit->setText("wrong");
        edit->setFocus();
        c.send(dlg.get(), edit);
        ASSERT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{"Password error"});
        // After the notice, the focus is back in the field with the refused text fully selected.
        EXPECT_EQ(dlg->focusWidget(), edit);
        EXPECT_EQ(edit->selectedText(), "wrong");

        // Typing into whatever has the focus replaces the selection. The field then holds exactly
        // the password, Return accepts, and the notice count stays at one.
        QWidget* typedInto = dlg->focusWidget();
        QTest::keyClicks(typedInto, kAccessPassword);
        QTest::keyClick(typedInto, Qt::Key_Return);
        EXPECT_EQ(edit->text(), kAccessPassword);
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 1);
    }
}

// The program's prompt shows what the password opens, whole, above the
// field.
TEST(PasswordDlg, TheProgramsPromptShowsItsText)
{
    QWidget owner;
    owner.show();
    bool seen = false;
    // password() runs the dialog modally, so this zero timer fires inside its loop. Rejecting the
    // dialog there makes password() return false. showsWholeText comes from ScreenshotTexts.h.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPasswordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        QLabel* prompt = nullptr;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text() == "Advanced settings") prompt = l;
        EXPECT_NE(prompt, nullptr);
        if (prompt) {
            EXPECT_TRUE(prompt->isVisible());
            EXPECT_TRUE(showsWholeText(prompt));
            // The label's bottom edge must lie above the field's top edge; the +1 lets the two
            // touch.
            EXPECT_LT(prompt->mapTo(dialog, QPoint(0, prompt->height())).y(),
                      dialog->findChild<QLineEdit*>()->mapTo(dialog, QPoint(0, 0)).y() + 1)
                << "above the field";
        }
        dialog->reject();
    });
    EXPECT_FALSE(UiPrompts::instance().password(&owner, "Password", "Advanced settings"));
    EXPECT_TRUE(seen);
}

// A question over one widget is taken back by withdraw() over that widget,
// and answers as cancelled; one over another widget stays.
TEST(MessageboxDlg, AWithdrawnQuestionClosesAndAnswersNo)
{
    QWidget owner;
    QWidget other;
    owner.show();
    bool stayed = false;
    // Had it not closed, OK would answer yes; the timer goes with the test.
    QTimer accept;
    accept.setSingleShot(true);
    QObject::connect(&accept, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
    // Inside the question's modal loop, withdrawing over the other widget must leave it open, and
    // withdrawing over its owner must close it.
    QTimer::singleShot(0, [&] {
        QWidget* open = QApplication::activeModalWidget();
        ASSERT_NE(qobject_cast<QMessageboxDlg*>(open), nullptr);
        UiPrompts::instance().withdraw(&other);
        // Processing events lets a deferred close take effect before the visibility is read.
        QCoreApplication::processEvents();
        stayed = open->isVisible();
        UiPrompts::instance().withdraw(&owner);
        // Started only after the withdrawal, so the timer finds nothing to accept if the question
        // has already closed.
        accept.start(0);
    });
    EXPECT_FALSE(UiPrompts::instance().question(&owner, "Export", "No frame has come"));
    EXPECT_TRUE(stayed);
}

// A picker asked for without a parent opens over the active window, centred
// on it and kept above it, not over the middle of the screen.
TEST(FilePicker, WithoutAParentOpensOverTheActiveWindow)
{
    QWidget owner;
    owner.show();
    // The active window is set directly, so the picker's parent can be compared with a known
    // widget.
    QApplication::setActiveWindow(&owner);
    ASSERT_EQ(QApplication::activeWindow(), &owner);
    QWidget* over = nullptr;
    // The timer records the modal dialog's parent and rejects the dialog, so the picker returns an
    // empty string.
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            over = d->parentWidget();
            d->reject();
        }
    });
    EXPECT_EQ(UiPrompts::instance().pickExistingDirectory(nullptr, "Choose Folder", QDir::tempPath()), QString());
    EXPECT_EQ(over, &owner);
}

TEST(PasswordDlg, TitleSetterFillsTheTitle)
{
    QPasswordDlg dlg;
    dlg.setTitleText("Password");
    EXPECT_TRUE(hasLabelWithText(&dlg, "Password"));
}

// A picker starts where the user's files are: a folder that is not there
// yet (the data folder before its first snapshot), a relative or an empty
// path would open Qt's file dialog in the working directory.
TEST(PickerStartFolder, MissingRelativeAndEmptyFoldersStartWhereFilesAre)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // A real tree of folders: root holds a UserData folder and a plain file, so a path that runs
    // through a file can be tried.
    const QString root = tmp.path();
    const QString data = root + "/UserData";
    ASSERT_TRUE(QDir().mkpath(data));
    QFile file(root + "/plain.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        QString dir;
        bool keepFileName;
        QString expected;
    };
    // A missing, empty or relative path falls back to data, and a path under missing folders
    // climbs to the nearest existing folder. A path through a file stops at the folder holding
    // that file. With keepFileName, the name is kept on the resolved folder: "later/Export.xlsx"
    // under data gives data + "/Export.xlsx".
    const Case cases[] = {
        {data, false, data},
        {data + "/", false, data},
        {data + "/SIM1/Snapshot/20260101", false, data},  // not made yet
        {QString(), false, data},
        {"stray-records", false, data},
        {"./UserData", false, data},
        {root + "/plain.txt/below", false, root},  // a file in the way
        {data + "/Export.xlsx", true, data + "/Export.xlsx"},
        {data + "/later/Export.xlsx", true, data + "/Export.xlsx"},
        {data, true, data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir.toStdString());
        EXPECT_EQ(UiPrompts::startFolder(c.dir, data, c.keepFileName), c.expected);
    }
}

// The program's picker, asked for a folder that is not there, opens Qt's
// dialog in the data folder's nearest existing folder, not the working
// directory.
TEST(PickerStartFolder, TheProgramsPickerOpensInTheResolvedFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Neither level is created, so the picker must climb back to the temporary root.
    const QString missing = tmp.path() + "/not/yet";
    QString shown;
    // The timer fires inside pickOpenFile's modal loop and polls for up to 30 seconds for the file
    // dialog to appear.
    QTimer::singleShot(0, [&shown] {
        QFileDialog* dialog = nullptr;
        const bool opened = QTest::qWaitFor(
            [&dialog] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; },
            30000);
        // Whatever is modal goes, so that the picker returns either way.
        if (!opened) {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            ADD_FAILURE() << "no file dialog opened";
            return;
        }
        // cleanPath on both sides keeps separators and trailing slashes out of the comparison.
        shown = QDir::cleanPath(dialog->directory().absolutePath());
        dialog->reject();
    });
    // With no parent and an empty caption, the rejected dialog makes the result empty.
    EXPECT_TRUE(UiPrompts::instance().pickOpenFile(nullptr, QString(), missing, "File(*.png)").isEmpty());
    EXPECT_EQ(shown, QDir::cleanPath(tmp.path()));
}
