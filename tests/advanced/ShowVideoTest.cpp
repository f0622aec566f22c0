// The video player window over the simulated camera's manual clock: play
// starts only with a camera, a hidden window gives its frame sink back and
// draws nothing more, showing it again starts it anew; dragging by the
// title bar only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "CorrectionTestSupport.h"
#include "SimCamera.h"
#include "VideoSurface.h"
#include "camsdk.h"
#include "advanced/QShowVideo.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "video/QVideoWndWidget.h"

using namespace correctiontest;

namespace {

class ShowVideoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        window_.move(100, 100);
        window_.show();
    }
    void TearDown() override
    {
        window_.hide();
        waitFor([] { return simValue("sinks") <= 0; });
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    quint64 shown() const { return window_.videoWindow()->getVideoWnd()->framesShown(); }
    // Frames keep arriving in the window.
    bool drawing()
    {
        const quint64 before = shown();
        return driveUntil([&] { return shown() > before + 2; }, 40, 200);
    }

    QShowVideo window_;
};

TEST_F(ShowVideoTest, AHiddenPlayerGivesItsFramesBackAndShowingStartsThemAgain)
{
    window_.startVideo();  // no camera: nothing asked
    QApplication::processEvents();
    EXPECT_EQ(simValue("sinks"), 0);

    ASSERT_TRUE(simcamera::openFirst());
    window_.startVideo();
    window_.startVideo();  // a repeated start keeps one sink
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));
    EXPECT_TRUE(drawing());

    window_.closeButton()->click();
    EXPECT_FALSE(window_.isVisible());
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 0; }));
    QApplication::processEvents();
    const quint64 stopped = shown();
    SIMCAM_StepFrames(10);
    QTest::qWait(20);
    EXPECT_EQ(shown(), stopped);

    window_.show();
    window_.startVideo();
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));
    EXPECT_TRUE(drawing());
}

// A mouse event while `held` is down (a move without a button held never
// reaches an untracking widget).
void mouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton held, QPoint global)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : held;
    QMouseEvent event(type, local, global, button, type == QEvent::MouseButtonRelease ? Qt::NoButton : held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

TEST_F(ShowVideoTest, OnlyALeftPressOnTheTitleBarDrags)
{
    struct Case {
        QPoint press;
        Qt::MouseButton button;
        bool drags;
    } const cases[] = {
        {{20, 10}, Qt::LeftButton, true},   {{600, 39}, Qt::LeftButton, true},
        {{20, 40}, Qt::LeftButton, false},  // just below the title bar
        {{20, 300}, Qt::LeftButton, false}, {{20, 10}, Qt::RightButton, false},
    };
    for (const Case& c : cases) {
        window_.move(100, 100);
        QApplication::processEvents();
        const QPoint start = window_.pos();
        const QPoint global = start + c.press;
        mouse(&window_, QEvent::MouseButtonPress, c.press, c.button, global);
        EXPECT_EQ(window_.isDragging(), c.drags) << c.press.x() << "," << c.press.y();
        // Far out of the title bar: a drag follows all the same.
        const QPoint delta(30, 200);
        mouse(&window_, QEvent::MouseMove, c.press + delta, c.button, global + delta);
        QApplication::processEvents();
        EXPECT_EQ(window_.pos(), c.drags ? start + delta : start) << c.press.x() << "," << c.press.y();
        mouse(&window_, QEvent::MouseButtonRelease, c.press + delta, c.button, global + delta);
        EXPECT_FALSE(window_.isDragging());
        EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor);
    }
}

}  // namespace
