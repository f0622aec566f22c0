// The program-wide toast and its plain variant: icon by type, growth,
// placement over the main window, and the order in which timers hide them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <memory>

#include "FireTimer.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/HideTimer.h"
#include "core/widgets/QTimerMessageboxExWidget.h"
#include "core/widgets/QTimerMessageboxWidget.h"

namespace {

// The three icon paths iconPath() is compared against. The widget starts with kSuccess, and
// showing types 1, 0 and 3 switches it to kFail, kSuccess and kInfo.
const QString kSuccess = ":/Resource/Skin/common_sucess.png";
const QString kFail = ":/Resource/Skin/common_fail.png";
const QString kInfo = ":/Resource/Skin/common_info.png";

// Measures text in the font of the toast's label, so expected sizes use the same metrics as the
// widget. EXPECT_NE does not stop the test, so a missing label is recorded as a failure and 0 is
// returned instead of dereferencing null.
int textWidth(QWidget* w, const QString& text)
{
    auto* label = w->findChild<QLabel*>("Label_FF_85");
    EXPECT_NE(label, nullptr);
    return label ? label->fontMetrics().horizontalAdvance(text) : 0;
}

// Each test owns the main window; the toast dies with it.
class ToastTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Frameless like the program's main window, so x() and y() are its
        // client origin.
        mainWindow = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        // 801 by 601 makes the centring round down: in integer division (801 - 450) / 2 = 175 and
        // (601 - 40) / 2 = 280, which the placement test expects.
        mainWindow->setGeometry(100, 200, 801, 601);
        // The main window is registered before getInstance so the instance is created as its
        // child, which SingleInstanceOwnedByTheMainWindow checks.
        QTimerMessageboxWidget::setMainWindow(mainWindow.get());
        toast = QTimerMessageboxWidget::getInstance();
    }
    void TearDown() override
    {
        // Destroying the window first also destroys the toast parented to it. The registration is
        // then cleared so no later test inherits this window.
        mainWindow.reset();
        QTimerMessageboxWidget::setMainWindow(nullptr);
    }

    std::unique_ptr<QWidget> mainWindow;
    // Not owned here: the main window deletes it.
    QTimerMessageboxWidget* toast = nullptr;
};

}  // namespace

TEST_F(ToastTest, SingleInstanceOwnedByTheMainWindow)
{
    // A second getInstance returns the same object. The defaults follow: 450 by 40, frameless,
    // hidden, with the success icon.
    EXPECT_EQ(QTimerMessageboxWidget::getInstance(), toast);
    EXPECT_EQ(toast->parentWidget(), mainWindow.get());
    EXPECT_EQ(toast->objectName(), "TimerMessageboxWidget");
    EXPECT_EQ(toast->size(), QSize(450, 40));
    EXPECT_TRUE(toast->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(toast->iconPath(), kSuccess);

    // QPointer turns null when its object is deleted, which proves the toast died with its parent.
    QPointer<QTimerMessageboxWidget> old(toast);
    mainWindow.reset();
    EXPECT_TRUE(old.isNull());
    // With the old instance gone, getInstance makes a new one. No main window is alive, so it has
    // no parent and the test must delete it itself.
    QTimerMessageboxWidget* fresh = QTimerMessageboxWidget::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parentWidget(), nullptr);
    delete fresh;
}

TEST_F(ToastTest, IconFollowsTypeAndOtherTypesKeepThePreviousOne)
{
    struct Step {
        int type;
        QString icon;
    };
    // Each step shows a message of that type and expects the icon after it. Types 1, 0 and 3 each
    // change the icon from a different one. Types 2, 4 and -1 follow a step that already shows the
    // icon they expect, so these rows pass whether such a type maps to that icon or keeps the
    // previous one.
    const Step steps[] = {{1, kFail}, {2, kFail}, {0, kSuccess}, {4, kSuccess}, {3, kInfo}, {-1, kInfo}, {1, kFail}};
    for (const Step& s : steps) {
        // Names the type in any failure message raised inside the loop.
        SCOPED_TRACE(s.type);
        toast->showMessage("Operate succeed", s.type, 1000);
        EXPECT_EQ(toast->iconPath(), s.icon);
    }
}

TEST_F(ToastTest, GrowsForLongTextsAndNeverShrinks)
{
    const QString shortText = "Save succeed";
    const QString longText = QString(80, QChar('W'));
    // Precondition: the long text must exceed the 450 default after the 1.2 factor, or the growth
    // checks below would pass without any growth.
    ASSERT_GT(1.2 * textWidth(toast, longText), 450);

    // A short text leaves the default 450 width.
    toast->showMessage(shortText, 0, 1000);
    EXPECT_EQ(toast->width(), 450);
    EXPECT_EQ(toast->findChild<QLabel*>("Label_FF_85")->text(), shortText);

    toast->showMessage(longText, 1, 1000);
    // The expected width is 1.2 times the text's advance, truncated by the cast: an advance of 501
    // px gives 601.2, so 601.
    const int grown = static_cast<int>(1.2 * textWidth(toast, longText));
    EXPECT_EQ(toast->width(), grown);

    // Going back to the short text keeps the grown width and the 40 height, because the toast only
    // grows.
    toast->showMessage(shortText, 0, 1000);
    EXPECT_EQ(toast->width(), grown);
    EXPECT_EQ(toast->height(), 40);
}

// A result and, on lines of its own, where its file went: the toast is as
// wide as the widest line, not as all lines end to end (which ran it past
// the window), and tall enough to show every line.
TEST_F(ToastTest, ATextOfSeveralLinesShowsEachLineWhole)
{
    const QString first = "Snapshot Succeed";
    const QString second = "The camera gives no serial number; its files are saved in:";
    const QString third = "/home/user/Documents/Calidra/UserData/20260101";
    // Three lines joined by newlines. Their summed width would far exceed the widest one, so the
    // two ways of sizing give clearly different results.
    const QString text = first + "\n" + second + "\n" + third;
    toast->showMessage(text, 0, 1000);
    // Lets queued events such as layout requests run before the label's geometry is read.
    QApplication::processEvents();
    const int widest = std::max({textWidth(toast, first), textWidth(toast, second), textWidth(toast, third)});
    // The width follows the widest line, not the whole string: max(450, 1.2 × widest).
    EXPECT_EQ(toast->width(), std::max(450, static_cast<int>(1.2 * widest)));
    auto* label = toast->findChild<QLabel*>("Label_FF_85");
    ASSERT_NE(label, nullptr);
    // QFontMetrics::size with no flags still breaks at newlines. Its height therefore covers all
    // three lines and its width covers the widest.
    const QSize needed = label->fontMetrics().size(0, text);
    EXPECT_GE(label->height(), needed.height()) << "every line shown";
    EXPECT_GE(label->width(), needed.width());
    // Back to one line: the height of one line again.
    toast->showMessage(first, 0, 1000);
    // A single line returns the height to 40.
    EXPECT_EQ(toast->height(), 40);
}

TEST_F(ToastTest, CentresOverTheMainWindowAsIfStill450By40)
{
    struct Case {
        QRect mainGeometry;
        QString text;
        QPoint expected;
    };
    // The expected origin is the main window's position plus ((width - 450) / 2, (height - 40) /
    // 2). For 1280 by 720 that is (415, 340); the first case gives (100 + 175, 200 + 280).
    const Case cases[] = {
        {QRect(100, 200, 801, 601), "Operate failed", QPoint(100 + 175, 200 + 280)},
        {QRect(0, 0, 1280, 720), "Operate failed", QPoint(415, 340)},
        // Grown wider: still placed by the 450 width.
        {QRect(0, 0, 1280, 720), QString(80, QChar('W')), QPoint(415, 340)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The geometry changes before each showing, so the position is taken when the message is
        // shown.
        mainWindow->setGeometry(c.mainGeometry);
        toast->showMessage(c.text, 0, 1000);
        EXPECT_EQ(toast->pos(), c.expected);
    }
}

TEST_F(ToastTest, WithoutMainWindowStaysWhereItWas)
{
    // The window is destroyed and unregistered, so getInstance returns a toast without a parent,
    // which the unique_ptr below must own.
    mainWindow.reset();
    QTimerMessageboxWidget::setMainWindow(nullptr);
    std::unique_ptr<QTimerMessageboxWidget> orphan(QTimerMessageboxWidget::getInstance());
    // A position set by hand. showMessage leaves it as is when no main window is registered.
    orphan->move(33, 44);
    orphan->showMessage("Operate succeed", 0, 1000);
    EXPECT_EQ(orphan->pos(), QPoint(33, 44));
    EXPECT_TRUE(orphan->isVisible());
}

TEST_F(ToastTest, EarliestTimerHidesARepeatedToast)
{
    toast->showMessage("Operate succeed", 0, 1000);
    // value(0) yields null when no hide timer runs, so the assertion fails cleanly instead of the
    // test dereferencing null.
    QTimer* first = runningTimers(toast, kHideTimerName).value(0);
    ASSERT_NE(first, nullptr);
    toast->showMessage("Save succeed", 0, 1500);
    // The list is in the order the showings started, as timers[0] == first shows.
    const QList<QTimer*> timers = runningTimers(toast, kHideTimerName);
    ASSERT_EQ(timers.size(), 2) << "the repeat keeps the first timer running";
    EXPECT_EQ(timers[0], first);
    EXPECT_EQ(timers[0]->interval(), 1000);
    EXPECT_EQ(timers[1]->interval(), 1500);
    EXPECT_TRUE(toast->isVisible());
    // The first timer runs out while the second toast still has time left.
    fireTimer(first);
    // The first showing's 1000 ms hide the toast even though the second's 1500 ms are still
    // running. Only that second timer stays active.
    EXPECT_FALSE(toast->isVisible());
    EXPECT_EQ(runningTimers(toast, kHideTimerName), QList<QTimer*>{timers[1]});
}

// A message to read drops the timers of the toasts before it: it stays its
// own time, and a toast after it hides it as any toast would.
TEST_F(ToastTest, MessageToReadStaysItsWholeTime)
{
    toast->showMessage("Save succeed", 0, 1000);
    toast->showMessage("Operate succeed", 0, 1000);
    // Type 1 gives the fail icon. The two earlier 1000 ms timers are dropped, so only the read
    // timer of kToastToReadMs remains.
    UiPrompts::instance().toastToRead("Snapshot folder cannot be written", 1);
    QList<QTimer*> timers = runningTimers(toast, kHideTimerName);
    ASSERT_EQ(timers.size(), 1);
    EXPECT_EQ(timers[0]->interval(), UiPrompts::kToastToReadMs);
    EXPECT_EQ(toast->iconPath(), kFail);
    EXPECT_EQ(toast->findChild<QLabel*>("Label_FF_85")->text(), "Snapshot folder cannot be written");
    EXPECT_TRUE(toast->isVisible());

    // A later ordinary showing adds its own 1000 ms timer behind the read timer.
    toast->showMessage("Operate succeed", 0, 1000);
    timers = runningTimers(toast, kHideTimerName);
    ASSERT_EQ(timers.size(), 2);
    EXPECT_EQ(timers[1]->interval(), 1000);
    // Firing the newer timer hides the toast while the read timer still runs.
    fireTimer(timers[1]);
    EXPECT_FALSE(toast->isVisible()) << "the newer toast's time is up first";
}

TEST(TimerMessageboxExWidget, ShowsAtThePointAndHidesAfterItsTime)
{
    QWidget owner;
    owner.resize(400, 300);
    // Heap-allocated with owner as its parent; owner, on the stack, deletes it when the test ends.
    auto* notice = new QTimerMessageboxExWidget(&owner);
    owner.show();
    EXPECT_EQ(notice->objectName(), "TimerMessageboxWidget");
    EXPECT_EQ(notice->height(), 30);
    // Hidden so the showings below start from a hidden widget.
    notice->hide();

    // The default width is read rather than fixed, and each expectation below uses max(before, 1.2
    // × text width).
    const int before = notice->width();
    const QString text = "Cannot be empty";
    notice->showMessage(text, QPoint(30, 40), 200);
    EXPECT_TRUE(notice->isVisible());
    // Placed exactly at the given point, with no centring.
    EXPECT_EQ(notice->pos(), QPoint(30, 40));
    EXPECT_EQ(notice->findChild<QLabel*>("Label_FF_85")->text(), text);
    EXPECT_EQ(notice->width(), std::max(before, static_cast<int>(1.2 * textWidth(notice, text))));

    const QString longText = QString(60, QChar('W'));
    notice->showMessage(longText, QPoint(5, 5), 200);
    const int grown = static_cast<int>(1.2 * textWidth(notice, longText));
    EXPECT_EQ(notice->width(), std::max(before, grown));
    // The short text after the long one keeps the grown width.
    notice->showMessage(text, QPoint(5, 5), 200);
    EXPECT_EQ(notice->width(), std::max(before, grown));

    // Three showings leave three running 200 ms timers, one each. Firing the earliest hides the
    // notice while the other two still run.
    const QList<QTimer*> timers = runningTimers(notice, kHideTimerName);
    ASSERT_EQ(timers.size(), 3) << "one per showing";
    for (QTimer* t : timers) EXPECT_EQ(t->interval(), 200);
    fireTimer(timers[0]);
    EXPECT_FALSE(notice->isVisible());
}
