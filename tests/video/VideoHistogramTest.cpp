// The live grey-level histogram: the counting of the Y samples on the
// dialog's own thread, frames of any size, one pending frame at a time, and
// the chart, its axes, tooltip, window and dragging.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <QToolTip>
#include <QTranslator>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include <memory>

#include "core/MetaTypes.h"
#include "video/QHistogramCount.h"
#include "video/QVideoHistogram.h"
#include "video/QVideoPlay.h"
#include "FireTimer.h"

using namespace QtCharts;

namespace {

// A frame whose Y samples are ys (one per pixel) and whose U and V bytes are
// all chroma, so that counting them by mistake would show.
FramePtr frameOf(int w, int h, const std::vector<uint8_t>& ys, uint8_t chroma = 200)
{
    // The buffer holds two bytes per pixel, filled with the chroma value first. Then the i-th Y
    // sample goes to odd byte 2i+1, so a 2x1 frame with ys {10, 20} and chroma c becomes {c, 10,
    // c, 20}. Pixels beyond ys.size() keep chroma in both bytes.
    auto frame = std::make_shared<LiveFrame>();
    frame->width = w;
    frame->height = h;
    frame->yuv.assign(size_t(w) * h * 2, chroma);
    for (size_t i = 0; i < ys.size(); ++i) frame->yuv[2 * i + 1] = ys[i];
    return frame;
}

// The counts as (level, count) pairs that are not zero.
QMap<int, qreal> nonZero(const QList<qreal>& counts)
{
    // Zero counts are left out, so expectations list only the levels that occur.
    QMap<int, qreal> out;
    for (int i = 0; i < counts.size(); ++i)
        if (counts[i] != 0) out.insert(i, counts[i]);
    return out;
}

// Each test builds its own dialog, and the dialog's counting worker runs on another thread.
class Histogram : public ::testing::Test {
protected:
    // The program registers its queued types at start-up.
    static void SetUpTestSuite() { registerQueuedTypes(); }

    // Waits for the worker's next result (the wait bounds a broken test,
    // it is not a timing check).
    QList<QVariant> nextResult(QSignalSpy& spy)
    {
        // A result may already have been recorded before the wait starts, so the test waits only
        // when the spy is empty. On a timeout an empty list is returned, and the caller's size
        // assertion fails without calling takeFirst on an empty spy.
        if (spy.isEmpty()) {
            EXPECT_TRUE(spy.wait(30000));
        }
        return spy.isEmpty() ? QList<QVariant>() : spy.takeFirst();
    }

    // A frame as the frame worker sends it, with its size.
    void feed(const FramePtr& frame) { dlg.getYUVDataSlot(frame, frame ? frame->width : 0, frame ? frame->height : 0); }

    QVideoHistogram dlg;
};

}  // namespace

// Chroma is 100 here, so counting an even byte by mistake would add a bar at level 100. largest
// starts at 99 so the test sees it being written. For {9, 3, 9, 3} both levels count 2, and
// largest is 2.
TEST(HistogramCount, CountsTheOddBytesOnly)
{
    const struct {
        int w, h;
        std::vector<uint8_t> ys;
        QMap<int, qreal> counts;
        uint largest;
    } cases[] = {
        {2, 2, {0, 0, 0, 0}, {{0, 4}}, 4},
        {3, 1, {7, 255, 7}, {{7, 2}, {255, 1}}, 2},
        // Ties: the first largest count.
        {2, 2, {9, 3, 9, 3}, {{3, 2}, {9, 2}}, 2},
    };
    for (const auto& c : cases) {
        FramePtr f = frameOf(c.w, c.h, c.ys, 100);
        uint largest = 99;
        const QList<qreal> counts = QHistogramCount::countGreyLevels(f->yuv.data(), c.w, c.h, &largest);
        // One entry for each of the 256 grey levels, zeros included.
        ASSERT_EQ(counts.size(), 256);
        QMap<int, qreal> expected = c.counts;
        expected.insert(100, 0);  // chroma is not counted
        expected.remove(100);
        EXPECT_EQ(nonZero(counts), expected);
        EXPECT_EQ(largest, c.largest);
    }
    uint largest = 7;
    // Null data gives an empty list and still resets largest to 0. A zero width gives an empty
    // list too, and the out pointer for largest may be null.
    EXPECT_TRUE(QHistogramCount::countGreyLevels(nullptr, 2, 2, &largest).isEmpty());
    EXPECT_EQ(largest, 0u);
    const uint8_t byte = 0;
    EXPECT_TRUE(QHistogramCount::countGreyLevels(&byte, 0, 2, nullptr).isEmpty());
}

TEST(HistogramCount, TakesOnlyTheNewestPendingFrame)
{
    // The worker reads its frames from a mailbox that holds one pending frame. The first put, into
    // an empty mailbox, returns true. The second replaces the pending frame and returns false.
    auto mailbox = std::make_shared<FrameMailbox>();
    QHistogramCount worker(mailbox);
    QSignalSpy results(&worker, &QHistogramCount::sendCalculateYConutRetSignal);
    EXPECT_TRUE(mailbox->put(frameOf(1, 1, {10})));
    EXPECT_FALSE(mailbox->put(frameOf(1, 2, {20, 20})));
    worker.setCalculateYConutSlot();
    ASSERT_EQ(results.count(), 1);
    // Only the replacing 1x2 frame is counted: level 20 twice, with a largest count of 2. The
    // first frame is never seen.
    EXPECT_EQ(nonZero(results.at(0).at(0).value<QList<qreal>>()), (QMap<int, qreal>{{20, 2}}));
    EXPECT_EQ(results.at(0).at(1).toUInt(), 2u);
    // Nothing pending, nothing reported.
    worker.setCalculateYConutSlot();
    EXPECT_EQ(results.count(), 1);
}

TEST_F(Histogram, IsAFixedFramelessWindowWithItsTitle)
{
    // A minimum size equal to the maximum size keeps the 640x360 dialog from being resized.
    EXPECT_EQ(dlg.size(), QSize(640, 360));
    EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dlg.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_EQ(dlg.styleSheet(), "QWidget{background-color:#404138;};");
    EXPECT_EQ(dlg.titleLabel()->text(), "Y-Histogram count");
    EXPECT_EQ(dlg.windowTitle(), "Y-Histogram count");
    // Counting runs on a thread of the dialog's own that is already running when the constructor
    // returns.
    EXPECT_NE(dlg.worker()->thread(), dlg.thread());
    EXPECT_TRUE(dlg.worker()->thread()->isRunning());
}

TEST_F(Histogram, TitleFollowsTheLanguage)
{
    // Every text becomes "context|source", which shows both the context the dialog translates in
    // and the source text.
    struct Tagging : QTranslator {
        bool isEmpty() const override { return false; }
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            return QString("%1|%2").arg(context, source);
        }
    } translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(dlg.titleLabel()->text(), "QVideoHistogram|Y-Histogram count");
    EXPECT_EQ(dlg.windowTitle(), "QVideoHistogram|Y-Histogram count");
    // The translator lives on the stack, so it is removed and a LanguageChange is sent before the
    // test ends. This also brings the plain title back.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(dlg.titleLabel()->text(), "Y-Histogram count");
}

TEST_F(Histogram, ChartIsSetUpWithItsAxes)
{
    QChart* chart = dlg.chart();
    EXPECT_EQ(chart->margins(), QMargins(24, 12, 12, 12));
    EXPECT_FALSE(chart->isBackgroundVisible());
    EXPECT_EQ(dlg.chartView()->styleSheet(), "QGraphicsView{background-color:transparent;}");
    EXPECT_TRUE(dlg.chartView()->renderHints() & QPainter::Antialiasing);
    const struct {
        QValueAxis* axis;
        int ticks;
    } axes[] = {{dlg.axisX(), 15}, {dlg.axisY(), 5}};
    for (const auto& a : axes) {
        EXPECT_TRUE(chart->axes().contains(a.axis));
        EXPECT_EQ(a.axis->tickCount(), a.ticks);
        EXPECT_EQ(a.axis->labelFormat(), "%d");
        EXPECT_EQ(a.axis->labelsColor(), QColor(Qt::white));
        EXPECT_FALSE(a.axis->isGridLineVisible());
    }
    EXPECT_EQ(dlg.axisX()->min(), 0);
    EXPECT_EQ(dlg.axisX()->max(), 255);
    EXPECT_EQ(chart->axes(Qt::Horizontal).value(0), dlg.axisX());
    EXPECT_EQ(chart->axes(Qt::Vertical).value(0), dlg.axisY());
}

TEST_F(Histogram, ResultBecomesOneBarSeriesScaledToTheLargestCount)
{
    QList<qreal> counts;
    // Counts cycle through 0 to 6 so that every bar differs from its neighbours. Level 200 is
    // raised to 900 to be the largest.
    for (int i = 0; i < 256; ++i) counts << (i % 7);
    counts[17] = 5;
    counts[200] = 900;
    dlg.setCalculateYConutRetSlot(counts, 900);
    // A second identical result must still leave exactly one series with one set, so each result
    // replaces the previous chart data.
    dlg.setCalculateYConutRetSlot(counts, 900);  // replaces, never adds

    ASSERT_EQ(dlg.chart()->series().size(), 1);
    auto* series = qobject_cast<QBarSeries*>(dlg.chart()->series().at(0));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series, dlg.barSeries());
    ASSERT_EQ(series->count(), 1);
    QBarSet* set = series->barSets().at(0);
    EXPECT_EQ(set->label(), QString());
    EXPECT_EQ(set->color(), QColor("#C7DB55"));
    EXPECT_EQ(set->borderColor(), QColor("#C7DB55"));
    ASSERT_EQ(set->count(), 256);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(set->at(i), counts[i]) << i;
    EXPECT_EQ(series->attachedAxes().size(), 2);
    EXPECT_EQ(dlg.axisY()->min(), 0);
    // The Y range runs from 0 to the largest count passed in (900), and the X range stays 0 to
    // 255.
    EXPECT_EQ(dlg.axisY()->max(), 900);
    EXPECT_EQ(dlg.axisX()->min(), 0);
    EXPECT_EQ(dlg.axisX()->max(), 255);

    // The Y maximum follows the largest value passed, not the data: the same counts with 40 give a
    // maximum of 40.
    dlg.setCalculateYConutRetSlot(QList<qreal>(counts.begin(), counts.end()), 40);
    EXPECT_EQ(dlg.axisY()->max(), 40);
}

TEST_F(Histogram, HoverShowsTheBarsLevelAndCount)
{
    // Level and count are formatted as whole numbers on two lines, and large counts keep every
    // digit.
    EXPECT_EQ(QVideoHistogram::barToolTip(17, 5), "Y: 17\nCount: 5");
    EXPECT_EQ(QVideoHistogram::barToolTip(0, 327680), "Y: 0\nCount: 327680");

    QList<qreal> counts;
    for (int i = 0; i < 256; ++i) counts << 0;
    counts[17] = 5;
    // The tooltip needs a shown dialog. The hover signal is emitted by hand, as the series would
    // emit it when the mouse is over bar 17.
    dlg.show();
    dlg.setCalculateYConutRetSlot(counts, 5);
    QBarSet* set = dlg.barSeries()->barSets().at(0);
    emit dlg.barSeries()->hovered(true, 17, set);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Y: 17\nCount: 5");
    emit dlg.barSeries()->hovered(false, 17, set);
    // The tooltip fades out.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 30000));
}

TEST_F(Histogram, FramesOfTwoSizesBothCountWhole)
{
    dlg.show();
    QSignalSpy results(dlg.worker(), &QHistogramCount::sendCalculateYConutRetSignal);

    feed(frameOf(2, 1, {10, 20}));
    QList<QVariant> r = nextResult(results);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(nonZero(r.at(0).value<QList<qreal>>()), (QMap<int, qreal>{{10, 1}, {20, 1}}));

    // Larger than the first frame: every pixel counts.
    feed(frameOf(4, 3, {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 255, 255}));
    // The 4x3 frame follows a 2x1 one, and all 12 samples are counted: 1 + 2 + 3 + 4 + 2 = 12, the
    // largest being 4 at level 3.
    r = nextResult(results);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(nonZero(r.at(0).value<QList<qreal>>()), (QMap<int, qreal>{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {255, 2}}));
    EXPECT_EQ(r.at(1).toUInt(), 4u);

    // All Y = 0: one bar of width x height.
    feed(frameOf(8, 6, std::vector<uint8_t>(48, 0)));
    r = nextResult(results);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(nonZero(r.at(0).value<QList<qreal>>()), (QMap<int, qreal>{{0, 48}}));

    // The result reaches the chart.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.axisY()->max() == 48.0; }, 30000));
    EXPECT_EQ(dlg.barSeries()->barSets().at(0)->at(0), 48);
}

TEST_F(Histogram, HiddenDialogCountsNothing)
{
    // A wake-up is the dialog's request to the worker to count. Frames the dialog rejects never
    // cause one.
    QSignalSpy wakeUps(&dlg, &QVideoHistogram::sendCalculateYConutSignal);
    // A hidden dialog drops frames without counting them.
    feed(frameOf(2, 1, {10, 20}));
    EXPECT_EQ(wakeUps.count(), 0);
    dlg.show();
    feed(nullptr);
    auto shortFrame = std::make_shared<LiveFrame>();
    shortFrame->width = 4;
    shortFrame->height = 4;
    // 10 bytes are fewer than the 4 × 4 × 2 = 32 a 4x4 frame needs.
    shortFrame->yuv.assign(10, 0);
    feed(shortFrame);
    feed(frameOf(0, 0, {}));
    // A stated width of 4 needs 8 bytes, and the 2x1 frame has only 4.
    dlg.getYUVDataSlot(frameOf(2, 1, {10, 20}), 4, 1);  // not the size it says
    EXPECT_EQ(wakeUps.count(), 0);
}

TEST_F(Histogram, ABusyWorkerGetsOnlyTheNewestFrame)
{
    dlg.show();
    QSignalSpy wakeUps(&dlg, &QVideoHistogram::sendCalculateYConutSignal);
    QSignalSpy results(dlg.worker(), &QHistogramCount::sendCalculateYConutRetSignal);

    // Hold the worker's thread until three frames have arrived.
    QSemaphore started, release;
    // The worker lives on another thread, so the lambda is queued there and blocks its event loop
    // until released. Acquiring started guarantees the worker is held before the frames arrive.
    QMetaObject::invokeMethod(dlg.worker(), [&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    feed(frameOf(1, 1, {1}));
    feed(frameOf(1, 1, {2}));
    feed(frameOf(2, 1, {3, 3}));
    // The first frame wakes the worker. The next two only replace the pending frame, so one
    // wake-up serves all three.
    EXPECT_EQ(wakeUps.count(), 1);
    release.release();

    const QList<QVariant> r = nextResult(results);
    ASSERT_EQ(r.size(), 2);
    // The worker counts only the frame that was pending when it ran: the 2x1 frame of level 3.
    EXPECT_EQ(nonZero(r.at(0).value<QList<qreal>>()), (QMap<int, qreal>{{3, 2}}));
    // Let anything else queued run: nothing more is counted.
    QMetaObject::invokeMethod(dlg.worker(), [&] { started.release(); });
    started.acquire();
    QCoreApplication::processEvents();
    EXPECT_EQ(results.count(), 0);
}

// A manual clock installed through QVideoPlay::setTickSource, so the refresh period is checked
// without waiting real time.
qint64 gHistogramTick = 0;
qint64 histogramTick()
{
    return gHistogramTick;
}

// Counted and redrawn at most every kRefreshMs, from the newest frame: at the
// camera's rate the redraws kept the GUI thread half busy.
TEST_F(Histogram, CountsTheNewestFrameAtMostEveryRefreshPeriod)
{
    gHistogramTick = 1000;
    QVideoPlay::setTickSource(&histogramTick);
    dlg.show();
    QSignalSpy wakeUps(&dlg, &QVideoHistogram::sendCalculateYConutSignal);
    QSignalSpy results(dlg.worker(), &QHistogramCount::sendCalculateYConutRetSignal);
    QTimer* due = dlg.findChild<QTimer*>(QStringLiteral("histogramWakeTimer"));
    ASSERT_NE(due, nullptr);

    // Nothing was counted before, so the first frame wakes the worker at once, at tick 1000.
    feed(frameOf(1, 1, {1}));
    EXPECT_EQ(wakeUps.count(), 1) << "the first frame at once";
    ASSERT_EQ(nonZero(nextResult(results).at(0).value<QList<qreal>>()), (QMap<int, qreal>{{1, 1}}));

    gHistogramTick += 50;
    feed(frameOf(1, 1, {2}));
    gHistogramTick += 100;
    feed(frameOf(1, 1, {3}));
    // Frames at ticks 1050 and 1150 fall inside the period that started at 1000, so both are held
    // back.
    EXPECT_EQ(wakeUps.count(), 1) << "not before the period is over";
    ASSERT_TRUE(due->isActive());
    // The timer waits for what is left of the period as seen at tick 1050, when the first held
    // frame came: kRefreshMs − 50. The frame at 1150 does not change the interval.
    EXPECT_EQ(due->interval(), int(QVideoHistogram::kRefreshMs - 50));

    gHistogramTick += 50;
    // The timer is fired by hand at tick 1200, and the worker then counts the frame that arrived
    // last, level 3.
    fireTimer(due);
    EXPECT_EQ(wakeUps.count(), 2);
    EXPECT_EQ(nonZero(nextResult(results).at(0).value<QList<qreal>>()), (QMap<int, qreal>{{3, 1}}))
        << "the newest frame of the period";

    // A whole period has passed since the last count, so the next frame is counted at once and no
    // timer is left running.
    gHistogramTick += QVideoHistogram::kRefreshMs;
    feed(frameOf(1, 1, {4}));
    EXPECT_EQ(wakeUps.count(), 3) << "a frame after a quiet period at once";
    EXPECT_FALSE(due->isActive());
    nextResult(results);
    // The default clock is put back so later tests do not read gHistogramTick.
    QVideoPlay::setTickSource(nullptr);
}

TEST_F(Histogram, DragsByItsTitleOnly)
{
    dlg.move(100, 100);
    dlg.show();
    const QPoint start = dlg.pos();
    // A point in the title area, 100 px left of its centre, as the press that starts a drag.
    const QPoint inTitle = dlg.titleArea()->geometry().center() - QPoint(100, 0);
    QTest::mousePress(&dlg, Qt::LeftButton, {}, inTitle);
    EXPECT_TRUE(dlg.isDragging());
    EXPECT_EQ(dlg.cursor().shape(), Qt::SizeAllCursor);
    // A move with the left button held, sent straight to the dialog. The window moves by the same
    // (30, 20) as the mouse.
    QMouseEvent move(QEvent::MouseMove, inTitle + QPoint(30, 20), dlg.mapToGlobal(inTitle + QPoint(30, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dlg, &move);
    EXPECT_EQ(dlg.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(&dlg, Qt::LeftButton, {}, inTitle + QPoint(30, 20));
    EXPECT_FALSE(dlg.isDragging());
    EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);

    const QPoint moved = dlg.pos();
    // A press outside the title area starts no drag, so the same move event leaves the window
    // where it is.
    QTest::mousePress(&dlg, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_FALSE(dlg.isDragging());
    EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);
    QCoreApplication::sendEvent(&dlg, &move);
    EXPECT_EQ(dlg.pos(), moved);
}

TEST_F(Histogram, CloseButtonClosesIt)
{
    dlg.show();
    // The close button hides the dialog.
    QTest::mouseClick(dlg.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
}
