// The video window: its two display modes, the RGB picture with its fit and
// wheel zoom, bad-pixel and bad-column marking through the context menu and
// the table slots with the signals they emit, full screen, and its texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLayout>
#include <QPainter>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>

#include <cmath>

#include "FakeUiPrompts.h"
#include "MarkerWidthGuard.h"
#include "VideoSurface.h"
#include "core/ImageOrientation.h"
#include "video/BadPixelColItem.h"
#include "video/BadPixelItem.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"

namespace {

// A 4:3 picture, so fitted windows with other aspect ratios leave empty bands.
constexpr int kImageW = 160;
constexpr int kImageH = 120;

// Translates every text to "context|source".
class TaggingTranslator : public QTranslator {
public:
    // A translator reporting itself empty would not be asked, so isEmpty returns false.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        return QString("%1|%2").arg(QString::fromLatin1(context), QString::fromUtf8(sourceText));
    }
};

QImage picture(int w = kImageW, int h = kImageH)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(90, 90, 90));
    return image;
}

class VideoWnd : public ::testing::Test {
protected:
    // The global video height is set to the picture height for each test and reset to 0
    // afterwards.
    VideoWnd() { gVideoHeight = kImageH; }
    ~VideoWnd() override { gVideoHeight = 0; }

    // The window shown at a size, in picture mode with one picture fitted.
    void showPicture(QSize size)
    {
        show(size);
        wnd.setDisplayMode(false);
        // The layout is activated before the picture arrives, so the view already has its final
        // viewport size when the picture is fitted.
        wnd.layout()->activate();
        wnd.setShowImageSlot(picture(), kImageW, kImageH);
    }
    QWidget* viewport() const { return wnd.graphicsView()->viewport(); }
    QPoint viewPoint(QPointF scenePos) const { return wnd.graphicsView()->mapFromScene(scenePos); }
    // A right press on the view at a scene point; the menu opens there.
    void rightPressAt(QPointF scenePos) { QTest::mousePress(viewport(), Qt::RightButton, {}, viewPoint(scenePos)); }
    void leftClickAt(QPointF scenePos) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, viewPoint(scenePos)); }
    // Hiding the menu lets the test go on and trigger an action itself, the way a choice from the
    // open menu would.
    void closeMenu() { wnd.contextMenu()->hide(); }
    // Marks through the menu, as the user does.
    void addPixelAt(QPointF scenePos)
    {
        rightPressAt(scenePos);
        closeMenu();
        // The action acts on the place of the last right press.
        wnd.menuAction(QVideoWndWidget::kAddBP)->trigger();
    }
    void addColumnAt(QPointF scenePos)
    {
        rightPressAt(scenePos);
        closeMenu();
        wnd.menuAction(QVideoWndWidget::kAddBPCol)->trigger();
    }
    void wheel(int steps, QPoint at)
    {
        // Each step is its own 120-unit event (one wheel notch). Positive steps scroll up,
        // negative ones down.
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent event(at, viewport()->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? 120 : -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport(), &event);
        }
    }
    // Zooming about the viewport centre.
    void wheel(int steps) { wheel(steps, viewport()->rect().center()); }

    // The window inside its page, as the live page holds it.
    void show(QSize size = {320, 240})
    {
        // The window is a child of host, and both get the same size, so the window fills its page.
        host.resize(size);
        wnd.resize(size);
        host.show();
    }
    // Paints every item, seen or not.
    void paintScene()
    {
        // Rendering the whole scene makes every item paint, visible or not. Markers take a new
        // line width only when they paint.
        QImage image(wnd.graphicsScene()->sceneRect().size().toSize(), QImage::Format_RGB32);
        QPainter painter(&image);
        wnd.graphicsScene()->render(&painter);
    }

    // Resets the marker width on destruction, so zoom changes made by one test do not carry over.
    MarkerWidthGuard widths;
    // Records the notices and questions the window shows instead of opening dialogs. Questions
    // take their answers from answers, in order.
    FakeUiPrompts prompts;
    QWidget host;
    // Created with host as parent, so host deletes it. The fixture holds only a reference.
    QVideoWndWidget& wnd = *new QVideoWndWidget(&host);
};

}  // namespace

TEST_F(VideoWnd, StartsInRenderedVideoModeWithItsParts)
{
    EXPECT_EQ(wnd.getDisplayMode(), 0);
    EXPECT_EQ(wnd.getVideoWnd()->objectName(), "VideoWndLabel");
    EXPECT_EQ(wnd.getVideoWnd()->parentWidget(), &wnd);
    EXPECT_EQ(wnd.graphicsView()->objectName(), "GraphicsView");
    EXPECT_TRUE(wnd.graphicsView()->isHidden());
    EXPECT_FALSE(wnd.getVideoWnd()->isHidden());
    EXPECT_EQ(wnd.windowFlags() & Qt::WindowType_Mask, Qt::SubWindow);
    EXPECT_EQ(wnd.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(wnd.layout()->spacing(), 0);

    QGraphicsView* view = wnd.graphicsView();
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->dragMode(), QGraphicsView::ScrollHandDrag);
    EXPECT_EQ(view->backgroundBrush(), QBrush(Qt::black, Qt::SolidPattern));
    EXPECT_TRUE(view->renderHints() & QPainter::Antialiasing);

    // Seven actions in this order, each with its object name as its untranslated text.
    const QStringList names = {"AddBP",       "DeleteBP",       "DeleteAllBP", "AddBPCol",
                               "DeleteBPCol", "DeleteAllBPCol", "ImageSize"};
    const auto actions = wnd.contextMenu()->actions();
    ASSERT_EQ(actions.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(actions[i]->objectName(), names[i]);
        EXPECT_EQ(actions[i]->text(), names[i]);
    }
    // Without a translator the window title is the class name.
    EXPECT_EQ(wnd.windowTitle(), "QVideoWndWidget");
}

TEST_F(VideoWnd, TextsFollowTheLanguage)
{
    TaggingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(wnd.windowTitle(), "QVideoWndWidget|QVideoWndWidget");
    // Menu texts are translated in the QVideoWndWidget context.
    EXPECT_EQ(wnd.menuAction(QVideoWndWidget::kDeleteAllBPCol)->text(), "QVideoWndWidget|DeleteAllBPCol");
    EXPECT_EQ(wnd.menuAction(QVideoWndWidget::kImageSize)->text(), "QVideoWndWidget|ImageSize");
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(wnd.menuAction(QVideoWndWidget::kImageSize)->text(), "ImageSize");
}

TEST_F(VideoWnd, SleepingIsWrittenOverTheVideoInBothLanguages)
{
    show();
    VideoSurface* surface = wnd.getVideoWnd();
    // What a sleeping camera sends: a plain dark picture.
    QImage dark(surface->size(), QImage::Format_RGB888);
    dark.fill(QColor(20, 20, 20));
    surface->showFrame(dark);
    const auto lightPixels = [&] {
        const QImage shot = surface->grab().toImage();
        int light = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) light += qGray(shot.pixel(x, y)) > 200;
        return light;
    };
    EXPECT_EQ(lightPixels(), 0);

    struct Row {
        const char* catalogue;
        QString word;
    };
    // Each catalogue is loaded from the program's resources and installed in turn, then removed
    // again before the next one.
    const Row rows[] = {
        {":/Translation/Translation/vxt_zh.qm", QString::fromUtf8("休眠中")},
        {":/Translation/Translation/vxt_en.qm", "Sleeping"},
    };
    wnd.setSleeping(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.catalogue);
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(r.catalogue));
        QCoreApplication::installTranslator(&catalogue);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        // The notice text changes with the installed language.
        EXPECT_EQ(surface->notice(), r.word);
        // Written large over the frame, in the middle.
        EXPECT_GT(lightPixels(), 100);
        const QImage shot = surface->grab().toImage();
        // Pixel (0,0) keeps the dark frame (grey 20): the frame is still drawn, and the notice is
        // written over it in the middle.
        EXPECT_GT(qGray(shot.pixel(0, 0)), 0);
        EXPECT_LT(qGray(shot.pixel(0, 0)), 40) << "the frame stays around the word";
        QCoreApplication::removeTranslator(&catalogue);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    wnd.setSleeping(false);
    // Sleeping ends: the notice is cleared and the frame shows alone.
    EXPECT_TRUE(surface->notice().isEmpty());
    EXPECT_EQ(lightPixels(), 0);
}

// A notice is written whole inside the video, however long it is and in
// whichever language: longer ones break into lines.
TEST(VideoSurfaceNotice, EveryNoticeLiesWithinTheVideo)
{
    const QString notices[] = {
        QStringLiteral("Sleeping"),
        QStringLiteral("No video: every frame from the camera arrives damaged (225 dropped)"),
        QString::fromUtf8("无视频：相机发来的每一帧都已损坏（已丢弃 225 帧）"),
    };
    // From a small window to a large one, each notice must fit whole. noticeBounds is the box the
    // written text takes, lines included.
    for (const QSize size : {QSize(200, 150), QSize(634, 507), QSize(1600, 1000)}) {
        for (const QString& notice : notices) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(notice).toStdString());
            VideoSurface surface;
            surface.resize(size);
            surface.setNotice(notice);
            const QRectF bounds = surface.noticeBounds();
            EXPECT_FALSE(bounds.isEmpty());
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(size)).contains(bounds))
                << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
        }
    }
}

TEST_F(VideoWnd, DisplayModeSwitchesBetweenLabelAndView)
{
    show();
    wnd.setDisplayMode(false);
    // Mode 1 is the picture view and mode 0 the rendered video surface. Each mode shows one of the
    // two widgets.
    EXPECT_EQ(wnd.getDisplayMode(), 1);
    EXPECT_TRUE(wnd.graphicsView()->isVisible());
    EXPECT_FALSE(wnd.getVideoWnd()->isVisible());
    wnd.setDisplayMode(true);
    EXPECT_EQ(wnd.getDisplayMode(), 0);
    EXPECT_FALSE(wnd.graphicsView()->isVisible());
    EXPECT_TRUE(wnd.getVideoWnd()->isVisible());
}

TEST_F(VideoWnd, SwitchingToVideoDropsMarkersAndPictureWithoutSignals)
{
    showPicture({400, 300});
    // The third argument holds the rows and the fourth the columns, so {5, 6} and {10, 20} mark
    // (10, 5) and (20, 6).
    wnd.getAllBadPixelsRetSlot(true, 2, {5, 6}, {10, 20});
    wnd.getAllBadColsRetSlot(true, 1, {30});
    wheel(3);
    QSignalSpy deleted(&wnd, &QVideoWndWidget::sendDeleteBadPixelSignal);
    QSignalSpy cleared(&wnd, &QVideoWndWidget::sendClearBadPixelsSignal);
    QSignalSpy colDeleted(&wnd, &QVideoWndWidget::sendDeleteBadColSignal);
    QSignalSpy colCleared(&wnd, &QVideoWndWidget::sendClearBadColsSignal);

    // Leaving picture mode drops markers, picture and zoom, and puts the marker width back to 4.
    // None of the signals that report deletions to the camera is emitted.
    wnd.setDisplayMode(true);
    EXPECT_TRUE(wnd.badPixels().isEmpty());
    EXPECT_TRUE(wnd.badCols().isEmpty());
    EXPECT_EQ(wnd.pixmapItem(), nullptr);
    EXPECT_TRUE(wnd.graphicsScene()->items().isEmpty());
    EXPECT_DOUBLE_EQ(wnd.viewScale(), 1.0);
    EXPECT_EQ(BadPixelItem::lineWidth(), 4);
    EXPECT_EQ(deleted.count() + cleared.count() + colDeleted.count() + colCleared.count(), 0);
}

TEST_F(VideoWnd, PictureIsFittedKeepingItsAspectRatio)
{
    const QSize sizes[] = {{400, 300}, {640, 300}, {200, 400}};
    for (QSize size : sizes) {
        SCOPED_TRACE(size.width());
        QVideoWndWidget w;
        w.resize(size);
        w.show();
        w.setDisplayMode(false);
        w.layout()->activate();
        w.setShowImageSlot(picture(), kImageW, kImageH);
        const QRect vp = w.graphicsView()->viewport()->rect();
        // The fit leaves 2 px on every side. For a 400x300 viewport it would be min(396/160,
        // 296/120) = min(2.475, 2.467) = 2.467, and the smaller ratio keeps the whole picture in
        // view.
        const double fit = std::min((vp.width() - 4.0) / kImageW, (vp.height() - 4.0) / kImageH);
        EXPECT_NEAR(w.graphicsView()->transform().m11(), fit, 1e-9);
        EXPECT_NEAR(w.graphicsView()->transform().m22(), fit, 1e-9);
        EXPECT_EQ(w.graphicsScene()->sceneRect(), QRectF(0, 0, kImageW, kImageH));
        // viewScale counts zoom relative to the fit, so a fresh fit is 1.0.
        EXPECT_DOUBLE_EQ(w.viewScale(), 1.0);
    }
}

TEST_F(VideoWnd, SameSizeKeepsTheZoomAndANewSizeFitsAgain)
{
    showPicture({400, 300});
    wheel(2);
    const double zoomed = wnd.graphicsView()->transform().m11();
    // A picture of the same size replaces the pixmap and keeps the zoom. Two steps give 1.1² =
    // 1.21.
    wnd.setShowImageSlot(picture(), kImageW, kImageH);
    EXPECT_DOUBLE_EQ(wnd.graphicsView()->transform().m11(), zoomed);
    EXPECT_NEAR(wnd.viewScale(), 1.21, 1e-9);

    // A new size sets the scene to the new picture and fits it again, which puts viewScale back to
    // 1.0.
    wnd.setShowImageSlot(picture(80, 60), 80, 60);
    EXPECT_EQ(wnd.graphicsScene()->sceneRect(), QRectF(0, 0, 80, 60));
    EXPECT_DOUBLE_EQ(wnd.viewScale(), 1.0);
    EXPECT_EQ(wnd.pixmapItem()->pixmap().size(), QSize(80, 60));
}

TEST_F(VideoWnd, PictureIsTurnedBackToSensorOrientation)
{
    QImage image(2, 2, QImage::Format_RGB888);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::white);
    struct Case {
        int flip;
        QColor topLeft, topRight;
    };
    // From the 2x2 picture: flip 1 swaps the rows, 2 swaps the columns, and 3 does both. 7 is not
    // one of these and leaves the picture unchanged.
    const Case cases[] = {{0, Qt::red, Qt::green},
                          {1, Qt::blue, Qt::white},
                          {2, Qt::green, Qt::red},
                          {3, Qt::white, Qt::blue},
                          {7, Qt::red, Qt::green}};
    for (const Case& c : cases) {
        const QImage out = ImageOrientation::apply(image, c.flip);
        EXPECT_EQ(out.pixelColor(0, 0), c.topLeft) << c.flip;
        EXPECT_EQ(out.pixelColor(1, 0), c.topRight) << c.flip;
    }
}

TEST_F(VideoWnd, MarkerWidthFollowsTheScale)
{
    const struct {
        double scale;
        int w;
    } cases[] = {{0.3, 4}, {1.0, 4}, {6.0, 4}, {6.2, 3}, {24.0, 1}, {30.0, 0}, {35.9, 0}, {36.0, -1}};
    for (const auto& c : cases) EXPECT_EQ(QVideoWndWidget::markerWidthForScale(c.scale), c.w) << c.scale;
}

TEST_F(VideoWnd, WheelZoomsInStepsOfTenPercentUpToThirty)
{
    showPicture({400, 300});
    const double fit = wnd.graphicsView()->transform().m11();
    const struct {
        int steps;
        double scale;
        int w;
    } stages[] = {{1, 1.1, 4}, {18, std::pow(1.1, 19), 3}, {17, std::pow(1.1, 36), 0}, {5, std::pow(1.1, 36), 0}};
    for (const auto& s : stages) {
        wheel(s.steps);
        EXPECT_NEAR(wnd.viewScale(), s.scale, 1e-9);
        EXPECT_NEAR(wnd.graphicsView()->transform().m11(), fit * s.scale, 1e-9);
        EXPECT_EQ(BadPixelItem::lineWidth(), s.w);
        EXPECT_EQ(BadPixelColItem::lineWidth(), s.w);
    }
    EXPECT_NEAR(wnd.viewScale(), 30.9, 0.02);
}

TEST_F(VideoWnd, WheelZoomsOutInStepsOfTenPercentDownToPointThree)
{
    showPicture({400, 300});
    // 0.9^11 ≈ 0.314 is still above 0.3. Of the next 5 steps only one is taken, to 0.9^12 ≈ 0.282,
    // which ends zooming out.
    wheel(-11);
    EXPECT_NEAR(wnd.viewScale(), std::pow(0.9, 11), 1e-9);
    wheel(-5);
    EXPECT_NEAR(wnd.viewScale(), std::pow(0.9, 12), 1e-9);
}

TEST_F(VideoWnd, WheelZoomKeepsThePointUnderTheMouse)
{
    showPicture({400, 300});
    const QPoint at = viewPoint(QPointF(50.5, 40.5));
    wheel(3, at);
    const QPointF after = wnd.graphicsView()->mapToScene(at);
    // The zoom is anchored under the mouse, so the scene point there moves by less than half a
    // frame pixel.
    EXPECT_NEAR(after.x(), 50.5, 0.5);
    EXPECT_NEAR(after.y(), 40.5, 0.5);
}

TEST_F(VideoWnd, WheelMarksEveryMarkerForItsNewWidth)
{
    showPicture({400, 300});
    wnd.getAllBadPixelsRetSlot(true, 1, {5}, {10});
    wnd.getAllBadColsRetSlot(true, 1, {30});
    EXPECT_EQ(wnd.badPixelItem(0)->rect(), BadPixelItem::markerRect(4));
    // 19 steps give 1.1^19 ≈ 6.12, which means width 3. The item rectangles still show width 4
    // until the scene paints.
    wheel(19);
    // The new rectangle comes with the next paint.
    EXPECT_EQ(wnd.badPixelItem(0)->rect(), BadPixelItem::markerRect(4));
    paintScene();
    EXPECT_EQ(wnd.badPixelItem(0)->rect(), BadPixelItem::markerRect(3));
    // The column marker takes the same width and keeps the frame's height.
    EXPECT_EQ(wnd.badColItem(0)->rect(), BadPixelColItem::markerRect(3, kImageH));
}

TEST_F(VideoWnd, AddingAPixelEmitsItsFramePixelForEveryWindowSize)
{
    const QSize sizes[] = {{400, 300}, {640, 300}, {300, 460}};
    for (QSize size : sizes) {
        SCOPED_TRACE(size.width());
        QVideoWndWidget w;
        w.resize(size);
        w.show();
        w.setDisplayMode(false);
        w.layout()->activate();
        w.setShowImageSlot(picture(), kImageW, kImageH);
        QSignalSpy added(&w, &QVideoWndWidget::sendAddBadPixelSignal);

        // The fitted picture sits centred in the view: a point d view
        // pixels from the centre is d / fit frame pixels from the picture's.
        QWidget* vp = w.graphicsView()->viewport();
        const double fit = std::min((vp->width() - 4.0) / kImageW, (vp->height() - 4.0) / kImageH);
        const QPointF target(37.5, 101.5);
        // The fitted picture is centred in the viewport. (37.5, 101.5) lies (−42.5, +41.5) from
        // the picture centre (80, 60), and that offset times fit, rounded, is added to the
        // viewport centre.
        const QPoint press = vp->rect().center() + QPoint(qRound((target.x() - kImageW / 2.0) * fit),
                                                          qRound((target.y() - kImageH / 2.0) * fit));
        QTest::mousePress(vp, Qt::RightButton, {}, press);
        EXPECT_TRUE(w.contextMenu()->isVisible());
        w.contextMenu()->hide();
        w.menuAction(QVideoWndWidget::kAddBP)->trigger();

        ASSERT_EQ(added.count(), 1);
        // The scene point is truncated to the frame pixel, so 37.5 and 101.5 become 37 and 101.
        EXPECT_EQ(added.at(0).at(0).toInt(), 37);
        EXPECT_EQ(added.at(0).at(1).toInt(), 101);
        EXPECT_EQ(w.badPixels(), QVector<QPoint>{QPoint(37, 101)});
        BadPixelItem* item = w.badPixelItem(0);
        EXPECT_EQ(item->pos(), QPointF(37, 101));
        // At width 4 the marker is 9 px square (2 × 4 + 1), centred on its pixel at (37, 101).
        EXPECT_EQ(item->rect(), QRectF(-4, -4, 9, 9));
        EXPECT_EQ(item->ownerWidget(), &w);
        EXPECT_EQ(item->scene(), w.graphicsScene());
    }
}

TEST_F(VideoWnd, APixelIsMarkedOnlyOnce)
{
    showPicture({400, 300});
    QSignalSpy added(&wnd, &QVideoWndWidget::sendAddBadPixelSignal);
    addPixelAt({12.3, 7.3});
    // Both points truncate to pixel (12, 7), so the second request is refused with a notice and
    // nothing is emitted.
    addPixelAt({12.7, 7.6});
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(wnd.badPixels().size(), 1);
    EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{"The bad pixel is set"});
}

TEST_F(VideoWnd, AddingAColumnChecksSetAndAdjacentColumns)
{
    const struct {
        QVector<int> existing;
        int x;
        QString refusal;  // empty: accepted
    } cases[] = {
        {{50}, 50, "The bad column is set"},
        {{50}, 51, "There are adjacent bad columns"},
        {{50}, 49, "There are adjacent bad columns"},
        {{50}, 52, ""},
        {{50}, 48, ""},
        // The first entry that matches decides.
        {{51, 50}, 50, "There are adjacent bad columns"},
        {{50, 51}, 50, "The bad column is set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        QVideoWndWidget w;
        prompts.clear();
        w.resize(400, 300);
        w.show();
        w.setDisplayMode(false);
        w.layout()->activate();
        w.setShowImageSlot(picture(), kImageW, kImageH);
        // The camera list is loaded silently before the right press, so only the menu's add can
        // emit.
        w.getAllBadColsRetSlot(true, c.existing.size(), c.existing);
        QSignalSpy added(&w, &QVideoWndWidget::sendAddBadColSignal);
        // Half a pixel into the column, to hit it clearly.
        QTest::mousePress(w.graphicsView()->viewport(), Qt::RightButton, {},
                          w.graphicsView()->mapFromScene(QPointF(c.x + 0.5, 60.5)));
        w.contextMenu()->hide();
        w.menuAction(QVideoWndWidget::kAddBPCol)->trigger();
        // An empty refusal text means the column is accepted: one signal with its x, the list one
        // longer, and no notice.
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(added.count(), 1);
            EXPECT_EQ(added.at(0).at(0).toInt(), c.x);
            EXPECT_EQ(w.badCols().size(), c.existing.size() + 1);
            EXPECT_EQ(prompts.count(FakeUiPrompts::Kind::Notice), 0);
        } else {
            EXPECT_EQ(added.count(), 0);
            EXPECT_EQ(w.badCols(), c.existing);
            EXPECT_EQ(prompts.texts(FakeUiPrompts::Kind::Notice), QStringList{c.refusal});
        }
    }
}

TEST_F(VideoWnd, ColumnMarkerSpansTheFrameHeightAtItsColumn)
{
    showPicture({400, 300});
    // The scene x 70.6 truncates to column 70, and the scene y plays no part.
    addColumnAt({70.6, 33.0});
    ASSERT_EQ(wnd.badCols(), QVector<int>{70});
    BadPixelColItem* item = wnd.badColItem(0);
    EXPECT_EQ(item->pos(), QPointF(70, 0));
    // A column marker is 9 px wide at width 4, centred on its column, and runs from row 0 over the
    // whole 120-row picture height.
    EXPECT_EQ(item->rect(), QRectF(-4, 0, 9, kImageH));
    EXPECT_EQ(item->columnHeight(), kImageH);
    EXPECT_EQ(item->data(1).toInt(), 8);
}

TEST_F(VideoWnd, MenuOffersWhatTheClickedPlaceAllows)
{
    showPicture({400, 300});
    using A = QVideoWndWidget;
    auto enabled = [&](A::MenuAction a) { return wnd.menuAction(a)->isEnabled(); };

    // An empty place: only adding and the image fit are offered, since there is nothing to delete.
    rightPressAt({100.5, 100.5});
    closeMenu();
    EXPECT_FALSE(enabled(A::kDeleteBP));
    EXPECT_FALSE(enabled(A::kDeleteAllBP));
    EXPECT_FALSE(enabled(A::kDeleteBPCol));
    EXPECT_FALSE(enabled(A::kDeleteAllBPCol));
    EXPECT_TRUE(enabled(A::kAddBP));
    EXPECT_TRUE(enabled(A::kAddBPCol));
    EXPECT_TRUE(enabled(A::kImageSize));

    wnd.getAllBadPixelsRetSlot(true, 1, {20}, {20});
    wnd.getAllBadColsRetSlot(true, 1, {60});
    // Pressing on the bad pixel selects its marker and enables deleting it. Delete-all is offered
    // for both kinds once markers exist.
    rightPressAt({20.5, 20.5});
    closeMenu();
    EXPECT_TRUE(enabled(A::kDeleteBP));
    EXPECT_FALSE(enabled(A::kDeleteBPCol));
    EXPECT_TRUE(enabled(A::kDeleteAllBP));
    EXPECT_TRUE(enabled(A::kDeleteAllBPCol));
    EXPECT_TRUE(wnd.badPixelItem(0)->isSelected());

    // Pressing at column 60 selects the column marker instead, and the pixel marker loses its
    // selection.
    rightPressAt({60.5, 90.5});
    closeMenu();
    EXPECT_FALSE(enabled(A::kDeleteBP));
    EXPECT_TRUE(enabled(A::kDeleteBPCol));
    EXPECT_TRUE(wnd.badColItem(0)->isSelected());
    EXPECT_FALSE(wnd.badPixelItem(0)->isSelected());
}

TEST_F(VideoWnd, MenuOpensOnlyOverThePicture)
{
    // A tall window: the fitted picture leaves bands above and below.
    show({200, 400});
    wnd.setDisplayMode(false);
    wnd.layout()->activate();
    wnd.setShowImageSlot(picture(), kImageW, kImageH);
    // A 200x400 window fits the 4:3 picture to its width, which leaves bands above and below.
    // Viewport y = 10 lies in the upper band, so no menu opens there.
    QTest::mousePress(viewport(), Qt::RightButton, {}, QPoint(100, 10));
    EXPECT_FALSE(wnd.contextMenu()->isVisible());
    rightPressAt({159.5, 119.5});
    EXPECT_TRUE(wnd.contextMenu()->isVisible());
    closeMenu();
    // The last pixel (159, 119) still opens the menu, and its scene position is kept for the
    // actions.
    EXPECT_EQ(int(wnd.menuScenePos().x()), 159);
    EXPECT_EQ(int(wnd.menuScenePos().y()), 119);

    // Nor in video mode.
    wnd.setDisplayMode(true);
    QTest::mousePress(&wnd, Qt::RightButton, {}, QPoint(100, 200));
    EXPECT_FALSE(wnd.contextMenu()->isVisible());
}

TEST_F(VideoWnd, DeletingTheSelectedMarkersReportsThem)
{
    showPicture({400, 300});
    // The markers are (20, 20) and (80, 40).
    wnd.getAllBadPixelsRetSlot(true, 2, {20, 40}, {20, 80});
    wnd.getAllBadColsRetSlot(true, 2, {120, 140});
    QSignalSpy deleted(&wnd, &QVideoWndWidget::sendDeleteBadPixelSignal);
    QSignalSpy colDeleted(&wnd, &QVideoWndWidget::sendDeleteBadColSignal);

    rightPressAt({80.5, 40.5});
    closeMenu();
    wnd.menuAction(QVideoWndWidget::kDeleteBP)->trigger();
    ASSERT_EQ(deleted.count(), 1);
    // The pixel signal carries x first, then y.
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 80);
    EXPECT_EQ(deleted.at(0).at(1).toInt(), 40);
    EXPECT_EQ(wnd.badPixels(), QVector<QPoint>{QPoint(20, 20)});

    rightPressAt({120.5, 5.5});
    closeMenu();
    wnd.menuAction(QVideoWndWidget::kDeleteBPCol)->trigger();
    ASSERT_EQ(colDeleted.count(), 1);
    EXPECT_EQ(colDeleted.at(0).at(0).toInt(), 120);
    EXPECT_EQ(wnd.badCols(), QVector<int>{140});
    // Removed markers leave the scene: the picture and the two left.
    EXPECT_EQ(wnd.graphicsScene()->items().size(), 3);
}

TEST_F(VideoWnd, DeletingAllAsksFirst)
{
    showPicture({400, 300});
    wnd.getAllBadPixelsRetSlot(true, 2, {20, 40}, {20, 80});
    wnd.getAllBadColsRetSlot(true, 1, {120});
    QSignalSpy cleared(&wnd, &QVideoWndWidget::sendClearBadPixelsSignal);
    QSignalSpy colCleared(&wnd, &QVideoWndWidget::sendClearBadColsSignal);

    // Answers are used in order: the first question is refused and changes nothing, and the next
    // two are accepted.
    prompts.answers << false << true << true;
    wnd.DelAllBPActSlot();
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(wnd.badPixels().size(), 2);
    wnd.DelAllBPActSlot();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(wnd.badPixels().isEmpty());
    wnd.DelAllBPColActSlot();
    EXPECT_EQ(colCleared.count(), 1);
    EXPECT_TRUE(wnd.badCols().isEmpty());

    const auto asked = prompts.calls;
    ASSERT_EQ(prompts.count(FakeUiPrompts::Kind::Question), 3);
    EXPECT_EQ(asked[0].title, "Tip");
    EXPECT_EQ(asked[0].text, "Are you sure you want to delete all bad point markers?");
    EXPECT_EQ(asked[2].text, "Are you sure you want to delete all bad column markers?");
}

TEST_F(VideoWnd, CameraListsBecomeMarkersSilently)
{
    QSignalSpy added(&wnd, &QVideoWndWidget::sendAddBadPixelSignal);
    QSignalSpy colAdded(&wnd, &QVideoWndWidget::sendAddBadColSignal);
    wnd.getAllBadPixelsRetSlot(true, 3, {5, 6, 5}, {10, 20, 10});
    // Lists from the camera are taken as they come. The repeated (10, 5) stays, and adjacent
    // columns 30 and 31 both stay.
    EXPECT_EQ(wnd.badPixels(), (QVector<QPoint>{{10, 5}, {20, 6}, {10, 5}}));  // no duplicate check
    wnd.getAllBadColsRetSlot(true, 2, {30, 31});
    EXPECT_EQ(wnd.badCols(), (QVector<int>{30, 31}));  // no adjacency check
    EXPECT_EQ(added.count() + colAdded.count(), 0);

    // Failures, empty counts and missing arrays add nothing.
    wnd.getAllBadPixelsRetSlot(false, 1, {1}, {1});
    wnd.getAllBadPixelsRetSlot(true, 0, {1}, {1});
    wnd.getAllBadPixelsRetSlot(true, 1, {}, {1});
    wnd.getAllBadColsRetSlot(false, 1, {1});
    wnd.getAllBadColsRetSlot(true, 1, {});
    EXPECT_EQ(wnd.badPixels().size(), 3);
    EXPECT_EQ(wnd.badCols().size(), 2);
}

TEST_F(VideoWnd, LeftClicksHighlightTheMarkerRowOrNone)
{
    showPicture({400, 300});
    wnd.getAllBadPixelsRetSlot(true, 2, {20, 40}, {20, 80});
    wnd.getAllBadColsRetSlot(true, 1, {120});
    QSignalSpy rows(&wnd, &QVideoWndWidget::sendHighlightBadPixelSignal);
    QSignalSpy colRows(&wnd, &QVideoWndWidget::sendHighlightBadColSignal);

    // A click on pixel (80, 40) highlights its table row 1 and reports −1 for the column table, so
    // no column row is highlighted.
    leftClickAt({80.5, 40.5});
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0).at(0).toInt(), 1);
    ASSERT_EQ(colRows.count(), 1);
    EXPECT_EQ(colRows.at(0).at(0).toInt(), -1);

    // A click on an empty place reports −1 to both tables.
    leftClickAt({100.5, 100.5});
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(1).at(0).toInt(), -1);
    EXPECT_EQ(colRows.at(1).at(0).toInt(), -1);
}

TEST_F(VideoWnd, TableSlotsSelectAndDeleteWithoutSignals)
{
    wnd.getAllBadPixelsRetSlot(true, 3, {1, 2, 3}, {10, 20, 30});
    wnd.getAllBadColsRetSlot(true, 3, {40, 50, 60});
    QSignalSpy rows(&wnd, &QVideoWndWidget::sendHighlightBadPixelSignal);
    QSignalSpy colRows(&wnd, &QVideoWndWidget::sendHighlightBadColSignal);
    QSignalSpy deleted(&wnd, &QVideoWndWidget::sendDeleteBadPixelSignal);
    QSignalSpy cleared(&wnd, &QVideoWndWidget::sendClearBadColsSignal);

    wnd.badPixelItem(0)->setSelected(true);
    rows.clear();
    // Selecting by table row clears the earlier selection and selects the marker at that index.
    wnd.setHighlightTableBadPixelSlot(2);
    EXPECT_FALSE(wnd.badPixelItem(0)->isSelected());
    EXPECT_TRUE(wnd.badPixelItem(2)->isSelected());
    wnd.setHighlightTableBadColSlot(1);
    EXPECT_TRUE(wnd.badColItem(1)->isSelected());

    // Index 1 removes (20, 2), leaving (10, 1) and (30, 3). Index 5 is out of range and ignored.
    wnd.setTableDeleteBadPixelSlot(1);
    EXPECT_EQ(wnd.badPixels(), (QVector<QPoint>{{10, 1}, {30, 3}}));
    wnd.setTableDeleteBadPixelSlot(5);
    EXPECT_EQ(wnd.badPixels().size(), 2);
    wnd.setTableDeleteBadColSlot(0);
    EXPECT_EQ(wnd.badCols(), (QVector<int>{50, 60}));
    wnd.setTableDeleteAllBadColsSlot();
    EXPECT_TRUE(wnd.badCols().isEmpty());
    wnd.setTableDeleteAllBadPixelsSlot();
    EXPECT_TRUE(wnd.badPixels().isEmpty());
    // No picture was shown in this test, so removing every marker leaves the scene empty.
    EXPECT_TRUE(wnd.graphicsScene()->items().isEmpty());

    // These slots follow the tables, so none of them reports back through a signal.
    EXPECT_EQ(rows.count() + colRows.count() + deleted.count() + cleared.count(), 0);
}

TEST_F(VideoWnd, ImageSizeFitsAgain)
{
    showPicture({400, 300});
    const double fit = wnd.graphicsView()->transform().m11();
    // 25 steps give 1.1^25 ≈ 10.8, which means width 3.
    wheel(25);
    EXPECT_EQ(BadPixelItem::lineWidth(), 3);
    // The image fit restores the first fit, a viewScale of 1.0 and the marker width of 4.
    wnd.menuAction(QVideoWndWidget::kImageSize)->trigger();
    EXPECT_NEAR(wnd.graphicsView()->transform().m11(), fit, 1e-9);
    EXPECT_DOUBLE_EQ(wnd.viewScale(), 1.0);
    EXPECT_EQ(BadPixelItem::lineWidth(), 4);
}

TEST_F(VideoWnd, FullScreenTogglesWhileVideoIsShown)
{
    show();
    QSignalSpy sized(&wnd, &QVideoWndWidget::sendUpdateSceneViewSizeSignal);
    wnd.setVideoFullScreenSlot();
    EXPECT_TRUE(wnd.isFullScreen());
    // In full screen the window becomes a top-level window. When it leaves full screen it is a
    // sub-window again. The signal reports true on entering and false on leaving.
    EXPECT_EQ(wnd.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    wnd.setVideoFullScreenSlot();
    EXPECT_FALSE(wnd.isFullScreen());
    EXPECT_EQ(wnd.windowFlags() & Qt::WindowType_Mask, Qt::SubWindow);
    ASSERT_EQ(sized.count(), 2);
    EXPECT_TRUE(sized.at(0).at(0).toBool());
    EXPECT_FALSE(sized.at(1).at(0).toBool());

    // A double click also enters full screen.
    QTest::mouseDClick(&wnd, Qt::LeftButton);
    EXPECT_TRUE(wnd.isFullScreen());
    // A press while full screen asks for the overlay to follow.
    sized.clear();
    QTest::mousePress(&wnd, Qt::LeftButton);
    ASSERT_EQ(sized.count(), 1);
    EXPECT_TRUE(sized.at(0).at(0).toBool());
    QTest::mouseRelease(&wnd, Qt::LeftButton);

    sized.clear();
    // Escape leaves full screen and reports false once. Outside full screen it is ignored.
    QTest::keyClick(&wnd, Qt::Key_Escape);
    EXPECT_FALSE(wnd.isFullScreen());
    ASSERT_EQ(sized.count(), 1);
    EXPECT_FALSE(sized.at(0).at(0).toBool());
    // Escape outside full screen does nothing.
    QTest::keyClick(&wnd, Qt::Key_Escape);
    EXPECT_EQ(sized.count(), 1);
}

TEST_F(VideoWnd, NoFullScreenInPictureMode)
{
    show();
    wnd.setDisplayMode(false);
    QSignalSpy sized(&wnd, &QVideoWndWidget::sendUpdateSceneViewSizeSignal);
    // In picture mode neither the slot nor a double click enters full screen, and nothing is
    // signalled.
    wnd.setVideoFullScreenSlot();
    QTest::mouseDClick(&wnd, Qt::LeftButton);
    EXPECT_FALSE(wnd.isFullScreen());
    EXPECT_EQ(sized.count(), 0);
}

TEST_F(VideoWnd, ResizeReportsTheRenderTarget)
{
    QSignalSpy hwnd(&wnd, &QVideoWndWidget::sendUpdateHWndSignals);
    show();
    wnd.resize(330, 250);
    ASSERT_GE(hwnd.count(), 1);
    // The render target reported is the video surface itself, passed as a plain pointer.
    EXPECT_EQ(hwnd.last().at(0).value<void*>(), static_cast<void*>(wnd.getVideoWnd()));
}

TEST_F(VideoWnd, IdlePictureIsHiddenWhileTheWorkerDraws)
{
    QPixmap idle(10, 10);
    idle.fill(Qt::red);
    wnd.setIdlePixmap(idle);
    show({100, 100});
    wnd.layout()->activate();
    VideoSurface* label = wnd.getVideoWnd();
    const QPoint centre = label->rect().center();
    EXPECT_EQ(label->grab().toImage().pixelColor(centre), QColor(Qt::red));
    // While the worker draws, the idle picture is left out. The surface keeps its updates enabled,
    // and the idle picture returns once drawing stops.
    wnd.setViewUpdatesEnabled(false);
    EXPECT_NE(label->grab().toImage().pixelColor(centre), QColor(Qt::red));
    EXPECT_TRUE(label->updatesEnabled());
    wnd.setViewUpdatesEnabled(true);
    EXPECT_EQ(label->grab().toImage().pixelColor(centre), QColor(Qt::red));
}
