// Measuring on the live page with the simulated camera: rules drawn on the
// overlay reach the live set and the camera byte for byte, and the result
// table, the overlay blocks, the colour scale labels and the spot marks show
// the scene's temperatures, in the chosen unit, "N/A" when a reading fails,
// frozen when the picture is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "ConnectedLivePage.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "RefusalNotice.h"
#include "SceneMouse.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/ConfigManager.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/ThermalImageData.h"
#include "core/widgets/CSlider.h"
#include "core/widgets/QUnitLabel.h"
#include "video/LiveRuleSet.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QRuleParamSet.h"
#include "video/QTempRule.h"
#include "video/QVideoPlay.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/QVideoSceneViewCtrl.h"
#include "video/QVideoTemperResult.h"
#include "video/QVideoTemperShow.h"
#include "video/QVideoTemperWidget.h"
#include "video/VideoPointExItem.h"
#include "core/widgets/QUnitLineEdit.h"
#include "core/widgets/SwitchButton.h"
#include "rulekit/RuleItem.h"

namespace {

using Page = QVideoPreviewModuleWidget;
constexpr int kWaitMs = 30000;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The scene's flat elements (raw frame 640 x 512, the hot disc held still).
constexpr float kRectTemp = 37.0f;
constexpr float kHotTemp = 65.0f;
constexpr float kColdTemp = 5.0f;
constexpr float kTolerance = 0.05f;     // values
constexpr float kTextTolerance = 0.1f;  // one-decimal texts

// The camera holds the live set as the page would send it now.
bool cameraHasLiveSet()
{
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    if (!list) return false;
    const USBSDK_Rules expected = LiveRuleSet::fromLiveSet(*list);
    USBSDK_Rules received;
    std::memset(&received, 0xAB, sizeof received);
    if (!SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &received)) return false;
    return std::memcmp(&expected, &received, sizeof expected) == 0;
}

int liveRuleCount()
{
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    return list ? list->size() : -1;
}

// A new live page, shown, asked to connect the simulated camera.
void showAndConnect(std::unique_ptr<Page>& page)
{
    page = std::make_unique<Page>();
    page->resize(1006, 686);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    emit page->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
}

class LiveRulesPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        SIMCAM_Reset();
        SIMCAM_Scene still;
        ASSERT_NE(SIMCAM_GetScene(0, &still), 0);
        still.hotMotion = 0;
        ASSERT_NE(SIMCAM_SetScene(0, &still), 0);
        ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 0);
        ASSERT_NO_FATAL_FAILURE(showAndConnect(page_));
        // Connected, video drawn, thermal function open and the live global
        // block read: drawing can start.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return page_->isConnected() && !scene()->isHidden() && page_->sidePanel()->isEnabled() &&
                       ThermalImageData::getInstance().getDevGlobalRuleConfig().has_value();
            },
            kWaitMs));
        ASSERT_TRUE(QTest::qWaitFor([] { return USBSDK_GetThermalFunctionStatus() != 0; }, kWaitMs));
    }

    void TearDown() override
    {
        if (sdk().Connect()) scene()->clearRules();
        page_.reset();
        sdk().setFrozen(false);
        sdk().Close();
        ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 0);
    }

    QVideoSceneViewCtrl* scene() const { return page_->sceneView(); }
    QTableWidget* table() const { return page_->sidePanel()->resultTable()->table(); }

    SceneMouse mouse() const { return SceneMouse(scene()); }
    QPoint at(double u, double v) const { return mouse().at(u, v); }
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        mouse().send(type, pos, button, buttons);
    }
    void drag(QPoint from, QPoint to) { mouse().drag(from, to); }
    void click(QPoint pos, Qt::MouseButton button = Qt::LeftButton) { mouse().click(pos, button); }

    // The six kinds, each over one flat element of the scene.
    void drawAllKinds()
    {
        scene()->setPointBtnSlots();
        click(at(0.75, 0.5));  // the hot disc's centre
        scene()->setLineBtnSlots();
        drag(at(0.10, 0.20), at(0.20, 0.20));  // across the warm rectangle
        scene()->setRectBtnSlots();
        drag(at(0.10, 0.13), at(0.20, 0.27));
        scene()->setEllipseBtnSlots();
        drag(at(0.11, 0.14), at(0.19, 0.26));
        scene()->setCircularBtnSlots();
        drag(at(0.72, 0.47), at(0.78, 0.53));  // inside the hot disc
        scene()->setPolygonBtnSlots();
        click(at(0.10, 0.13));
        click(at(0.20, 0.13));
        click(at(0.20, 0.27));
        click(at(0.10, 0.27), Qt::RightButton);
        ASSERT_EQ(liveCount(), 6);
    }

    static int liveCount()
    {
        const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
        return list ? list->size() : -1;
    }

    int rowOf(const QString& title) const
    {
        for (int r = 0; r < table()->rowCount(); ++r)
            if (table()->item(r, 1) && table()->item(r, 1)->text() == title) return r;
        return -1;
    }
    QString cell(const QString& title, int column) const
    {
        const int r = rowOf(title);
        return r < 0 || !table()->item(r, column) ? QStringLiteral("<none>") : table()->item(r, column)->text();
    }
    float cellValue(const QString& title, int column) const
    {
        const int r = rowOf(title);
        return r < 0 ? NAN : table()->item(r, column)->data(Qt::UserRole + 1).toFloat();
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

enum Column { Max = 2, Min = 3, Avg = 4 };

// A one-decimal text with its unit: the number is within the tolerance.
::testing::AssertionResult textNear(const QString& text, float expected, const QString& unit)
{
    if (!text.endsWith(unit)) return ::testing::AssertionFailure() << text.toStdString() << " lacks the unit";
    bool ok = false;
    const float v = text.left(text.size() - unit.size()).toFloat(&ok);
    if (!ok || std::fabs(v - expected) > kTextTolerance)
        return ::testing::AssertionFailure() << text.toStdString() << " is not " << expected;
    return ::testing::AssertionSuccess();
}

TEST_F(LiveRulesPageTest, DrawnRulesReachTheCameraAndShowTheSceneTemperatures)
{
    drawAllKinds();
    EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs)) << "one USBSDK_Rules, byte for byte";
    USBSDK_Rules received;
    ASSERT_NE(SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &received), 0);
    ASSERT_EQ(received.count, 6u);
    EXPECT_EQ(received.rule[4].type, 2u);
    EXPECT_EQ(received.rule[4].areaShape, 2u) << "the circle goes as an ellipse";
    EXPECT_EQ(received.rule[5].geom.area.pointCount, 4u) << "three clicks and the right click";

    page_->setUpdateTemperSlots();
    const QString c = QString(QChar(0x2103));
    struct Expect {
        const char* title;
        float value;
        bool point;
    };
    const Expect expects[] = {{"P1", kHotTemp, true},    {"L1", kRectTemp, false}, {"R1", kRectTemp, false},
                              {"Ep1", kRectTemp, false}, {"Cr1", kHotTemp, false}, {"Po1", kRectTemp, false}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.title);
        ASSERT_GE(rowOf(e.title), 0);
        EXPECT_NEAR(cellValue(e.title, Avg), e.value, kTolerance);
        EXPECT_TRUE(textNear(cell(e.title, Avg), e.value, c));
        if (e.point) {
            EXPECT_EQ(cell(e.title, Max), "");
            EXPECT_EQ(cell(e.title, Min), "");
        } else {
            EXPECT_NEAR(cellValue(e.title, Max), e.value, kTolerance);
            EXPECT_NEAR(cellValue(e.title, Min), e.value, kTolerance);
        }
    }
    // The whole picture: the flat hot and cold discs.
    EXPECT_NEAR(cellValue("G", Max), kHotTemp, kTolerance);
    EXPECT_NEAR(cellValue("G", Min), kColdTemp, kTolerance);
    EXPECT_TRUE(textNear(page_->maxTemperLabel()->valueLabel()->text() + c, kHotTemp, c));
    EXPECT_EQ(page_->maxTemperLabel()->unitLabel()->text(), c);
    EXPECT_TRUE(textNear(page_->minTemperLabel()->valueLabel()->text() + c, kColdTemp, c));

    // The overlay has a block per rule and one for the whole picture.
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    ASSERT_TRUE(list);
    for (int i = 0; i < list->size(); ++i) {
        QVideoTemperWidget* block = page_->temperShow()->temperWidget(list->records[i].key);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->title(), scene()->getItemTitle(list->records[i].key));
    }
    ASSERT_NE(page_->temperShow()->temperWidget(0), nullptr);
    EXPECT_TRUE(textNear(page_->temperShow()->temperWidget(0)->valueText(RuleResultBlock::MaxValue) + c, kHotTemp, c));
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
}

TEST_F(LiveRulesPageTest, SpotsAreMarkedWhereTheDiscsAre)
{
    page_->hotpointCheckBox()->click();
    page_->coldpointCheckBox()->click();
    page_->setUpdateTemperSlots();
    const VideoPointExItem* marker = scene()->hotColdMarker();
    EXPECT_TRUE(marker->hotVisible());
    EXPECT_TRUE(marker->coldVisible());
    // Hot disc at (480, 256) of 640 x 512, radius 32; cold at (544, 435),
    // 25.6; the first of the flat pixels in row order lies on the disc's top
    // edge, and the way to the overlay's pixels truncates twice.
    const QPointF hot(marker->hotPoint());
    const QPointF cold(marker->coldPoint());
    const double sx = scene()->width() / 640.0, sy = scene()->height() / 512.0;
    EXPECT_LT(std::hypot(hot.x() / sx - 480, hot.y() / sy - 256), 32.0 + 2.0);
    EXPECT_LT(std::hypot(cold.x() / sx - 544, cold.y() / sy - 435), 25.6 + 2.0);
    const QString c = QString(QChar(0x2103));
    EXPECT_TRUE(textNear(marker->hotText(), kHotTemp, c));
    EXPECT_TRUE(textNear(marker->coldText(), kColdTemp, c));

    page_->hotpointCheckBox()->click();
    EXPECT_FALSE(marker->hotVisible());
    EXPECT_TRUE(marker->coldVisible());
}

TEST_F(LiveRulesPageTest, UnitsFollowTheConfiguration)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));

    struct Unit {
        int value;
        QString symbol;
        float rect;  // 37 C in the unit
    };
    const Unit units[] = {{1, QString(QChar(0x2109)), 98.6f}, {2, "K", 310.15f}, {0, QString(QChar(0x2103)), 37.0f}};
    for (const Unit& u : units) {
        SCOPED_TRACE(u.value);
        ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", u.value);
        page_->setUpdateTemperSlots();
        EXPECT_TRUE(textNear(cell("R1", Avg), u.rect, u.symbol));
        EXPECT_NEAR(cellValue("R1", Avg), kRectTemp, kTolerance) << "values stay Celsius";
        EXPECT_EQ(page_->maxTemperLabel()->unitLabel()->text(), u.symbol);
    }
    ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 1);
    page_->hotpointCheckBox()->click();
    page_->setUpdateTemperSlots();
    EXPECT_TRUE(textNear(scene()->hotColdMarker()->hotText(), 149.0f, QString(QChar(0x2109))));
}

TEST_F(LiveRulesPageTest, FailedReadingsShowNotAvailable)
{
    scene()->setPointBtnSlots();
    click(at(0.75, 0.5));
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));

    SIMCAM_FailNext("USBSDK_GetThermalRules", 1, 0);
    page_->setUpdateTemperSlots();
    EXPECT_EQ(cell("P1", Avg), "N/A");
    EXPECT_EQ(cell("P1", Max), "") << "a point has no maximum";
    EXPECT_TRUE(textNear(cell("R1", Avg), kRectTemp, QString(QChar(0x2103)))) << "the next rule is still read";

    SIMCAM_FailNext("USBSDK_GetThermalHotColdPoint", 1, 0);
    page_->hotpointCheckBox()->click();
    page_->setUpdateTemperSlots();
    EXPECT_EQ(cell("G", Max), "N/A");
    EXPECT_EQ(cell("G", Min), "N/A");
    EXPECT_EQ(page_->maxTemperLabel()->valueLabel()->text(), "N/A");
    EXPECT_EQ(page_->maxTemperLabel()->unitLabel()->text(), "");
    EXPECT_EQ(page_->minTemperLabel()->valueLabel()->text(), "N/A");
    EXPECT_EQ(scene()->hotColdMarker()->hotText(), "N/A");
    const QVideoTemperWidget* whole = page_->temperShow()->temperWidget(0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->valueText(RuleResultBlock::MaxValue), "N/A");
}

// Right after an unplug, before the removal check closes the camera, every
// value goes "N/A" together: the rules with the whole picture, in the table
// and on the video.
TEST_F(LiveRulesPageTest, AnUnplugTakesEveryValueAtOnce)
{
    scene()->setPointBtnSlots();
    click(at(0.75, 0.5));
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    page_->setUpdateTemperSlots();
    ASSERT_TRUE(textNear(cell("R1", Avg), kRectTemp, QString(QChar(0x2103))));
    QVector<quint32> keys{0};  // the whole picture's block, then the rules'
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    ASSERT_TRUE(list.has_value());
    for (int i = 0; i < list->size(); ++i) keys << list->records[i].key;

    ASSERT_EQ(SIMCAM_Unplug(0), 1);
    page_->setUpdateTemperSlots();
    ASSERT_TRUE(page_->isConnected()) << "the removal check has not run yet";
    for (const char* title : {"G", "P1", "R1"}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(cell(title, Avg), "N/A");
    }
    EXPECT_EQ(cell("R1", Max), "N/A");
    EXPECT_EQ(cell("P1", Max), "");
    for (const quint32 key : keys) {
        const QVideoTemperWidget* w = page_->temperShow()->temperWidget(key);
        ASSERT_NE(w, nullptr) << key;
        EXPECT_EQ(w->valueText(RuleResultBlock::AvgValue), "N/A") << key;
    }
    // The camera back, so that the rules are cleared as after every test.
    ASSERT_EQ(SIMCAM_Replug(0), 1);
    USBSDK_DeviceInfo devices[8] = {};
    ASSERT_GT(sdk().GetDevInfoList(devices, 8), 0);
    ASSERT_TRUE(sdk().Open(&devices[0]));
}

TEST_F(LiveRulesPageTest, FrozenPictureKeepsItsValues)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    page_->setUpdateTemperSlots();
    ASSERT_NEAR(cellValue("R1", Avg), kRectTemp, kTolerance);

    page_->freezeCheckBox()->click();
    ASSERT_TRUE(sdk().isFrozen());
    SIMCAM_Scene s;
    SIMCAM_GetScene(0, &s);
    s.rectTemp = 45.0;
    s.hotTemp = 80.0;
    ASSERT_NE(SIMCAM_SetScene(0, &s), 0);
    // Let the camera measure the new scene.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            USBSDK_HotColdPoint p;
            return USBSDK_GetThermalHotColdPoint(&p) && std::fabs(p.hotTemp - 80.0f) < 0.1f;
        },
        kWaitMs));
    page_->setUpdateTemperSlots();
    EXPECT_NEAR(cellValue("R1", Avg), kRectTemp, kTolerance) << "rules are not refreshed while frozen";
    EXPECT_NEAR(cellValue("G", Max), kHotTemp, kTolerance) << "the spots it was frozen with";

    page_->freezeCheckBox()->click();
    page_->setUpdateTemperSlots();
    EXPECT_NEAR(cellValue("R1", Avg), 45.0f, kTolerance);
    EXPECT_NEAR(cellValue("G", Max), 80.0f, kTolerance);
}

// ---- The frozen picture's own values -----------------------------------------------

// Frames come one at a time from the simulated camera's clock, so the frame
// the picture freezes on is known, and the values of the scene it shows
// differ from those of the table's last refresh and of the frames after it.
class FrozenFrameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }
    static qint64 simulatedTick() { return SIMCAM_Now() + 1000000; }

    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 320, 256), 1);
        setScene(kHotTemp, kRectTemp);
        QVideoPlay::setTickSource(&simulatedTick);
        ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 0);
        ASSERT_NO_FATAL_FAILURE(showAndConnect(page_));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isConnected() && page_->sidePanel()->isEnabled(); }, kWaitMs));
        frames(2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !page_->sceneView()->isHidden() && USBSDK_GetThermalFunctionStatus() != 0 &&
                       ThermalImageData::getInstance().getDevGlobalRuleConfig().has_value();
            },
            kWaitMs));
    }
    void TearDown() override
    {
        if (sdk().Connect()) page_->sceneView()->clearRules();
        page_.reset();
        sdk().setFrozen(false);
        sdk().Close();
        QVideoPlay::setTickSource(nullptr);
        SIMCAM_Reset();
    }

    static void setScene(double hot, double rect)
    {
        SIMCAM_Scene s;
        ASSERT_NE(SIMCAM_GetScene(0, &s), 0);
        s.hotMotion = 0;
        s.hotTemp = hot;
        s.rectTemp = rect;
        ASSERT_NE(SIMCAM_SetScene(0, &s), 0);
    }
    // n frames, the last one through the frame worker.
    void frames(int n)
    {
        const quint64 before = page_->videoPlay()->framesProcessed();
        ASSERT_EQ(SIMCAM_StepFrames(n), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return page_->videoPlay()->framesProcessed() > before; }, kWaitMs));
    }
    QTableWidget* table() const { return page_->sidePanel()->resultTable()->table(); }
    float cellValue(const QString& title, int column) const
    {
        for (int r = 0; r < table()->rowCount(); ++r)
            if (table()->item(r, 1) && table()->item(r, 1)->text() == title && table()->item(r, column))
                return table()->item(r, column)->data(Qt::UserRole + 1).toFloat();
        return NAN;
    }
    // P1, R1's average and the whole picture's maximum are the scene's.
    ::testing::AssertionResult shows(float hot, float rect) const
    {
        const struct {
            const char* title;
            int column;
            float expected;
        } cells[] = {{"P1", 4, hot}, {"R1", 4, rect}, {"R1", 2, rect}, {"G", 2, hot}};
        for (const auto& c : cells) {
            const float v = cellValue(c.title, c.column);
            if (!(std::fabs(v - c.expected) <= kTolerance))
                return ::testing::AssertionFailure() << c.title << " column " << c.column << " shows " << v
                                                     << " instead of " << c.expected;
        }
        return ::testing::AssertionSuccess();
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

TEST_F(FrozenFrameTest, FrozenTableAndSpotsAreTheFrozenFramesOwn)
{
    const SceneMouse mouse(page_->sceneView());
    page_->sceneView()->setPointBtnSlots();
    mouse.click(mouse.at(0.75, 0.5));  // the hot disc's centre
    page_->sceneView()->setRectBtnSlots();
    mouse.drag(mouse.at(0.10, 0.13), mouse.at(0.20, 0.27));  // the warm rectangle
    page_->hotpointCheckBox()->click();
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    frames(1);
    page_->setUpdateTemperSlots();
    ASSERT_TRUE(shows(kHotTemp, kRectTemp));

    // The scene warms; the picture shows it before the table's next refresh.
    setScene(80.0, 45.0);
    frames(1);
    page_->freezeCheckBox()->click();
    ASSERT_TRUE(sdk().isFrozen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shows(80.0f, 45.0f); }, kWaitMs)) << shows(80.0f, 45.0f).message();
    const QString c = QString(QChar(0x2103));
    EXPECT_EQ(page_->maxTemperLabel()->valueLabel()->text(), "80.0");
    EXPECT_EQ(page_->sceneView()->hotColdMarker()->hotText(), "80.0" + c);

    // The camera goes on with other frames: refreshes keep the frozen ones,
    // in the unit chosen now.
    setScene(20.0, 30.0);
    frames(2);
    ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 1);
    page_->setUpdateTemperSlots();
    EXPECT_TRUE(shows(80.0f, 45.0f));
    EXPECT_EQ(page_->maxTemperLabel()->valueLabel()->text(), "176.0");
    ConfigManager::getInstance().setValue("GeneralConfig", "TemperUnit", 0);

    // Moving again, the table follows the camera.
    page_->freezeCheckBox()->click();
    ASSERT_FALSE(sdk().isFrozen());
    setScene(90.0, 50.0);
    frames(1);
    page_->setUpdateTemperSlots();
    EXPECT_TRUE(shows(90.0f, 50.0f));
}

// Frozen on the frame the camera measured last, the values measured from the
// frame itself (as its picture reads them) are the camera's for that frame:
// lines across the scene's ramp and areas over its edges cover the same
// pixels and read the same mean on both.
TEST_F(FrozenFrameTest, FrozenValuesAreTheCamerasValuesOfThatFrame)
{
    const SceneMouse mouse(page_->sceneView());
    QVideoSceneViewCtrl* scene = page_->sceneView();
    scene->setLineBtnSlots();
    mouse.drag(mouse.at(0.03, 0.04), mouse.at(0.47, 0.31));  // across the ramp and the warm rectangle
    scene->setLineBtnSlots();
    mouse.drag(mouse.at(0.61, 0.91), mouse.at(0.62, 0.08));  // steep, through the hot disc
    scene->setRectBtnSlots();
    mouse.drag(mouse.at(0.07, 0.09), mouse.at(0.33, 0.41));  // over the rectangle's edges
    scene->setEllipseBtnSlots();
    mouse.drag(mouse.at(0.66, 0.38), mouse.at(0.87, 0.63));  // over the disc's edge
    scene->setPointBtnSlots();
    mouse.click(mouse.at(0.41, 0.77));  // on the ramp
    ASSERT_EQ(ThermalImageData::getInstance().getDevRuleList()->size(), 5);
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    frames(1);

    page_->freezeCheckBox()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->frozenReadings().isMeasured(); }, kWaitMs));
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    ASSERT_TRUE(list);
    for (int i = 0; i < list->size(); ++i) {
        const PicRuleRecord& record = list->records[i];
        SCOPED_TRACE(scene->getItemTitle(record.key).toStdString());
        USBSDK_ThermalRuleResult camera{};
        ASSERT_NE(USBSDK_GetThermalRules(record.rule.ruleId, &camera), 0);
        const FrozenFrameReadings::Reading* frozen = page_->frozenReadings().find(record.key);
        ASSERT_NE(frozen, nullptr);
        ASSERT_TRUE(frozen->ok);
        EXPECT_NEAR(frozen->avg, camera.avgTemp, 0.002);
        if (record.rule.meterType == PicRuleRecord::kTypePoint) continue;
        EXPECT_NEAR(frozen->max, camera.maxTemp, 0.002);
        EXPECT_NEAR(frozen->min, camera.minTemp, 0.002);
    }
    USBSDK_HotColdPoint spot{};
    ASSERT_NE(USBSDK_GetThermalHotColdPoint(&spot), 0);
    ASSERT_TRUE(page_->frozenReadings().hasSpot());
    EXPECT_NEAR(page_->frozenReadings().spot().hotTemp, spot.hotTemp, 0.002);
    EXPECT_NEAR(page_->frozenReadings().spot().coldTemp, spot.coldTemp, 0.002);
    EXPECT_NEAR(page_->frozenReadings().spot().avgTemp, spot.avgTemp, 0.002);
}

TEST_F(LiveRulesPageTest, TableHighlightsNoRuleThatIsNotSelectedThroughFreezeAndReconnect)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    page_->setUpdateTemperSlots();
    ASSERT_GE(rowOf("R1"), 0);
    QGraphicsItem* rule =
        scene()->ruleItemList().findById(ThermalImageData::getInstance().getDevRuleList()->records[0].key);
    ASSERT_NE(rule, nullptr);
    const auto highlighted = [&] {
        const QList<QTableWidgetItem*> items = table()->selectedItems();
        return items.isEmpty() ? QString() : table()->item(items.first()->row(), 1)->text();
    };

    click(at(0.15, 0.20));
    ASSERT_TRUE(rule->isSelected());
    EXPECT_EQ(highlighted(), "R1");

    // Frozen, the rules cannot be edited and lose their selection.
    page_->freezeCheckBox()->click();
    ASSERT_FALSE(rule->isSelected());
    QApplication::processEvents();
    EXPECT_EQ(highlighted(), "G") << "the whole picture, as after a click beside the rules";

    // Unplugged while frozen and connected again.
    page_->setStatusChangeSlots();
    ASSERT_FALSE(page_->isConnected());
    ASSERT_FALSE(page_->freezeCheckBox()->isChecked());
    emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isConnected() && !scene()->isHidden(); }, kWaitMs));
    EXPECT_FALSE(rule->isSelected());
    EXPECT_EQ(highlighted(), "G");

    // The rule can be chosen again, and the table follows.
    click(at(0.15, 0.20));
    EXPECT_TRUE(rule->isSelected()) << "the rules stayed disabled after the frozen picture was dropped";
    EXPECT_EQ(highlighted(), "R1");
}

// A type query that fails answers 0, as an observation camera does, and
// keeps no error: at a reconnection the rules drawn before stay, and so do
// the temperature controls, whether the query fails a few times (it is asked
// again) or every time (the camera was seen measuring).
TEST_F(LiveRulesPageTest, AFailedTypeQueryAtReconnectKeepsTheRulesAndTheTemperatureControls)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    const auto liveRules = [] {
        const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
        return list ? list->size() : -1;
    };
    ASSERT_EQ(liveRules(), 1);
    for (int failures : {2, -1}) {
        SCOPED_TRACE(failures);
        page_->setStatusChangeSlots();
        ASSERT_FALSE(page_->isConnected());
        ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", failures, 0), 1);
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        const bool measuring = QTest::qWaitFor(
            [&] { return page_->isConnected() && !scene()->isHidden() && page_->sidePanel()->isEnabled(); }, kWaitMs);
        ASSERT_EQ(SIMCAM_FailNext("GetDeviceType", 0, 0), 1);
        EXPECT_TRUE(measuring) << "the temperature controls are on";
        EXPECT_EQ(liveRules(), 1) << "the rule drawn before is kept";
        EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs)) << "and reaches the camera again";
    }
}

TEST_F(LiveRulesPageTest, DeletingRulesUpdatesTheCameraAndTheViews)
{
    scene()->setPointBtnSlots();
    click(at(0.75, 0.5));
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    page_->setUpdateTemperSlots();
    ASSERT_GE(rowOf("P1"), 0);

    // Delete the point: the rectangle is renumbered 1, and the camera hears it.
    const quint32 pointKey = ThermalImageData::getInstance().getDevRuleList()->records[0].key;
    scene()->scene()->clearSelection();
    scene()->ruleItemList().findById(pointKey)->setSelected(true);
    scene()->setTemperRuleDelActSlots();
    EXPECT_EQ(liveCount(), 1);
    EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    EXPECT_EQ(rowOf("P1"), -1);
    EXPECT_EQ(page_->temperShow()->temperWidget(pointKey), nullptr);
    page_->setUpdateTemperSlots();
    EXPECT_NEAR(cellValue("R1", Avg), kRectTemp, kTolerance) << "still measured as itself";

    // Clearing the last rule sends the empty set.
    page_->setRuleClearBtnSlots();
    EXPECT_EQ(liveCount(), 0);
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            USBSDK_Rules r;
            return SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &r) && r.count == 0;
        },
        kWaitMs));
    EXPECT_EQ(rowOf("R1"), -1);
}

TEST_F(LiveRulesPageTest, MovedRuleFollowsInTheLiveSet)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    const quint32 key = ThermalImageData::getInstance().getDevRuleList()->records[0].key;
    QGraphicsItem* item = scene()->ruleItemList().findById(key);
    ASSERT_NE(item, nullptr);

    // Drag its middle far beyond the right edge: it stops inside.
    const QPoint middle = at(0.15, 0.20);
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, middle + QPoint(50, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, middle + QPoint(3000, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle + QPoint(3000, 0), Qt::LeftButton, Qt::NoButton);

    const PicRuleConfig rule = *ThermalImageData::getInstance().findDevRuleById(key);
    const QVector<QPoint> points = RuleItem::from(item)->updatePoints();
    EXPECT_EQ(points[1].x(), scene()->width() - 1) << "right edge one pixel inside";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rule.points[i].x, points[i].x() * 8192 / scene()->width());
        EXPECT_EQ(rule.points[i].y, points[i].y() * 8192 / scene()->height());
        EXPECT_LE(rule.points[i].x, 8191);
    }
    EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs)) << "the release sends the moved set";
}

// ---- The whole picture and the digital zoom ---------------------------------------------

// The mean of the scene's temperatures over every pixel of the frame.
double sceneMean(int width, int height)
{
    double sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float t = 0;
            if (!SIMCAM_GetTruth(0, x, y, &t)) return NAN;
            sum += t;
        }
    return sum / (double(width) * height);
}

TEST_F(LiveRulesPageTest, WholePictureAverageIsTheMeanOfTheFrame)
{
    page_->setUpdateTemperSlots();
    const double mean = sceneMean(640, 512);
    ASSERT_FALSE(std::isnan(mean));
    // About 25.8: far from the midpoint of the hottest and coldest (35.0).
    EXPECT_NEAR(cellValue("G", Avg), mean, 0.1);
    EXPECT_GT(std::fabs(cellValue("G", Avg) - (kHotTemp + kColdTemp) / 2), 5.0);
    const QString c = QString(QChar(0x2103));
    EXPECT_TRUE(textNear(cell("G", Avg), float(mean), c));
    EXPECT_TRUE(textNear(page_->temperShow()->temperWidget(0)->valueText(RuleResultBlock::AvgValue) + c, float(mean), c));
}

// At step 16 a 640 x 512 frame shows its centre 220 x 176, from (210, 168).
QPoint zoomedAt(const QVideoSceneViewCtrl* scene, double u, double v)
{
    return QPoint(int((u * 640 - 210) * scene->width() / 220), int((v * 512 - 168) * scene->height() / 176));
}

TEST_F(LiveRulesPageTest, RulesDrawnOnTheZoomedPictureMeasureWhatIsUnderThePointer)
{
    // The cold disc and the warm rectangle inside the centre that step 16 shows.
    SIMCAM_Scene scene0;
    ASSERT_NE(SIMCAM_GetScene(0, &scene0), 0);
    scene0.coldU = 0.40;
    scene0.coldV = 0.50;
    scene0.rectU0 = 0.55;
    scene0.rectU1 = 0.64;
    scene0.rectV0 = 0.40;
    scene0.rectV1 = 0.60;
    ASSERT_NE(SIMCAM_SetScene(0, &scene0), 0);

    page_->zoomSlider()->setValue(16);
    EXPECT_EQ(page_->zoomOffset(), QPoint(840, 672));
    scene()->setPointBtnSlots();
    click(zoomedAt(scene(), 0.40, 0.50));
    scene()->setPointBtnSlots();
    click(zoomedAt(scene(), 0.595, 0.50));
    // A rectangle inside the warm one: it measures its whole area.
    scene()->setRectBtnSlots();
    drag(zoomedAt(scene(), 0.56, 0.42), zoomedAt(scene(), 0.63, 0.58));
    ASSERT_EQ(liveCount(), 3);
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    // Wait for a frame of the moved scene before reading.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            page_->setUpdateTemperSlots();
            return std::fabs(cellValue("P1", Avg) - kColdTemp) < kTolerance;
        },
        kWaitMs));
    EXPECT_NEAR(cellValue("P1", Avg), kColdTemp, kTolerance);
    EXPECT_NEAR(cellValue("P2", Avg), kRectTemp, kTolerance);
    EXPECT_NEAR(cellValue("R1", Max), kRectTemp, kTolerance);
    EXPECT_NEAR(cellValue("R1", Min), kRectTemp, kTolerance);

    // Back at step 0 the rules stand over the same places of the picture.
    page_->zoomSlider()->setValue(0);
    const std::optional<PicRuleConfig> cold = ThermalImageData::getInstance().findDevRuleById(
        ThermalImageData::getInstance().getDevRuleList()->records[0].key);
    ASSERT_TRUE(cold);
    EXPECT_NEAR(cold->points[0].x, 0.40 * 8192, 8192 / 220.0);
    EXPECT_NEAR(cold->points[0].y, 0.50 * 8192, 8192 / 176.0);
}

TEST_F(LiveRulesPageTest, RuleDraggedOnTheZoomedPictureMovesByTheDistanceUnderThePointer)
{
    scene()->setRectBtnSlots();
    drag(at(0.40, 0.40), at(0.55, 0.55));
    ASSERT_EQ(liveCount(), 1);
    const quint32 key = ThermalImageData::getInstance().getDevRuleList()->records[0].key;
    const PicRuleConfig before = *ThermalImageData::getInstance().findDevRuleById(key);

    // Step 8 shows the centre 480 x 384: a drag of a quarter of the view's
    // width and height is 120 x 96 frame pixels, 1536 x 1536 in rule space.
    page_->zoomSlider()->setValue(8);
    QGraphicsItem* item = scene()->ruleItemList().findById(key);
    ASSERT_NE(item, nullptr);
    const QVector<QPoint> shown = RuleItem::from(item)->updatePoints();
    const QPoint grab = (shown[0] + shown[2]) / 2;
    const QPoint by(scene()->width() / 4, scene()->height() / 4);
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, grab + by / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, grab + by, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab + by, Qt::LeftButton, Qt::NoButton);

    const PicRuleConfig after = *ThermalImageData::getInstance().findDevRuleById(key);
    const double wantX = double(by.x()) * 480 / scene()->width() * 8192 / 640;
    const double wantY = double(by.y()) * 384 / scene()->height() * 8192 / 512;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after.points[i].x - before.points[i].x, wantX, 8192.0 / scene()->width()) << i;
        EXPECT_NEAR(after.points[i].y - before.points[i].y, wantY, 8192.0 / scene()->height()) << i;
    }
    EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs)) << "the release sends the moved set";
}

TEST_F(LiveRulesPageTest, CalibrationBoxesAreRefusedWhileFrozen)
{
    scene()->setPointBtnSlots();
    click(at(0.75, 0.5));
    page_->freezeCheckBox()->click();
    page_->setFullCalibrationGenerateRectSlot(40, 110);
    EXPECT_EQ(liveCount(), 1) << "neither cleared nor boxes added";
    EXPECT_EQ(prompts_.last(FakeUiPrompts::Kind::Notice).text,
              QCoreApplication::translate("QVideoPreviewModuleWidget", "Video is freezing."));

    page_->freezeCheckBox()->click();
    page_->setFullCalibrationGenerateRectSlot(40, 110);
    ASSERT_EQ(liveCount(), 2);
    EXPECT_EQ(scene()->ruleItemList().size(), 2);
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    EXPECT_STREQ(list->records[0].rule.name, "40\xE2\x84\x83");
    EXPECT_STREQ(list->records[1].rule.name, "110\xE2\x84\x83");
}

// ---- Refusals ---------------------------------------------------------------------------
//
// What the camera refuses is told once, with its code and reason, and the
// page keeps to what the camera holds: the rules it measures, its common
// parameters; success is told only after the camera took a change.

struct RefusalRow {
    std::string site;
    std::vector<int> codes;
};

void PrintTo(const RefusalRow& row, std::ostream* os)
{
    *os << row.site;
}

using refusalnotice::toldOnce;

class LiveRulesRefusal : public LiveRulesPageTest, public ::testing::WithParamInterface<RefusalRow> {
protected:
    QRuleParamSet* paramPage() const { return page_->sidePanel()->ruleParamPage(); }
    // Pumps until something was told; every receiver of that answer had it.
    bool waitForNotice()
    {
        const bool told = QTest::qWaitFor([&] { return prompts_.count(FakeUiPrompts::Kind::Notice) > 0; }, kWaitMs);
        QCoreApplication::processEvents();
        return told;
    }
    static USBSDK_Rules cameraRules()
    {
        USBSDK_Rules r;
        std::memset(&r, 0, sizeof r);
        EXPECT_NE(SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &r), 0);
        return r;
    }
    static USBSDK_GlobalTemperParam cameraParams()
    {
        USBSDK_GlobalTemperParam out;
        std::memset(&out, 0, sizeof out);
        EXPECT_NE(USBSDK_GetCommonTemperParam(&out), 0);
        return out;
    }
};

class RuleSetRefusal : public LiveRulesRefusal {};
class CommonParametersRefusal : public LiveRulesRefusal {};

// Drawing, moving, deleting a rule and a rule's own parameters, each
// refused: the rules go back to the set the camera measures, on the overlay
// and in the live set, and the user reads why.
TEST_P(RuleSetRefusal, PutsTheCamerasRulesBack)
{
    scene()->setRectBtnSlots();
    drag(at(0.10, 0.13), at(0.20, 0.27));
    scene()->setPointBtnSlots();
    click(at(0.75, 0.5));
    ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    ASSERT_EQ(liveCount(), 2);

    enum class Action { Draw, Move, Delete, OwnParameters };
    const std::vector<int>& codes = GetParam().codes;
    const struct {
        Action action;
        const char* what;
    } steps[] = {{Action::Draw, "draw"},
                 {Action::Move, "move"},
                 {Action::Delete, "delete"},
                 {Action::OwnParameters, "own parameters"}};
    int n = 0;
    for (const auto& step : steps) {
        const int code = codes[size_t(n++) % codes.size()];
        SCOPED_TRACE(std::string(step.what) + " refused with " + std::to_string(code));
        const USBSDK_Rules held = cameraRules();
        const PicRuleConfig rect = ThermalImageData::getInstance().getDevRuleList()->records[0].rule;
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext("SetThermalRules", 1, code), 1);
        switch (step.action) {
            case Action::Draw:
                scene()->setLineBtnSlots();
                drag(at(0.30, 0.60), at(0.45, 0.60));
                break;
            case Action::Move: {
                const QPoint middle = at(0.15, 0.20);
                send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
                send(QEvent::MouseMove, middle + QPoint(20, 0), Qt::NoButton, Qt::LeftButton);
                send(QEvent::MouseMove, middle + QPoint(60, 30), Qt::NoButton, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, middle + QPoint(60, 30), Qt::LeftButton, Qt::NoButton);
                break;
            }
            case Action::Delete: {
                const quint32 point = ThermalImageData::getInstance().getDevRuleList()->records[1].key;
                scene()->scene()->clearSelection();
                scene()->ruleItemList().findById(point)->setSelected(true);
                scene()->setTemperRuleDelActSlots();
                ASSERT_EQ(liveCount(), 1);
                break;
            }
            case Action::OwnParameters: {
                const QPoint middle = at(0.15, 0.20);
                send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton);
                send(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton);
                page_->sidePanel()->setParamSetDlgShowSlots();
                ASSERT_TRUE(paramPage()->isVisible());
                ASSERT_EQ(paramPage()->titleLabel()->text(), "Rule Property-R1");
                QTest::mouseClick(paramPage()->ruleEnableSwitch(), Qt::LeftButton);
                QUnitLineEdit* emissivity = paramPage()->field(QRuleParamSet::EmissivityRow);
                emissivity->clear();
                QTest::keyClicks(emissivity, "0.5");
                QTest::mouseClick(paramPage()->setButton(), Qt::LeftButton);
                break;
            }
        }
        ASSERT_TRUE(waitForNotice());
        EXPECT_TRUE(toldOnce(prompts_, "Failed to set the measuring rules", code));
        EXPECT_TRUE(prompts_.last(FakeUiPrompts::Kind::Notice)
                        .text.endsWith("\nThe rules are back as the camera measures them."));
        // The camera kept its set, and the page shows that set.
        const USBSDK_Rules now = cameraRules();
        EXPECT_EQ(std::memcmp(&held, &now, sizeof held), 0);
        EXPECT_TRUE(cameraHasLiveSet());
        EXPECT_EQ(liveCount(), 2);
        EXPECT_EQ(scene()->ruleItemList().size(), 2);
        const PicRuleConfig back = ThermalImageData::getInstance().getDevRuleList()->records[0].rule;
        EXPECT_EQ(std::memcmp(&rect, &back, sizeof rect), 0) << "the rectangle as the camera measures it";
        EXPECT_STREQ(back.name, "R1");
        EXPECT_STREQ(ThermalImageData::getInstance().getDevRuleList()->records[1].rule.name, "P1");
        page_->setUpdateTemperSlots();
        EXPECT_NEAR(cellValue("R1", Avg), kRectTemp, kTolerance) << "measured by its number";
        EXPECT_NEAR(cellValue("P1", Avg), kHotTemp, kTolerance);
    }
    // The page still answers: a rule drawn now reaches the camera.
    prompts_.clear();
    scene()->setLineBtnSlots();
    drag(at(0.30, 0.60), at(0.45, 0.60));
    EXPECT_TRUE(QTest::qWaitFor([] { return cameraHasLiveSet() && liveCount() == 3; }, kWaitMs));
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
}

// The common parameters refused: the panel and the live block that
// snapshots store go back to what the camera holds, read again; when it
// cannot be read either, to the values it took last, and that is told too.
TEST_P(CommonParametersRefusal, ShowWhatTheCameraHolds)
{
    page_->sidePanel()->setParamSetDlgShowSlots();
    ASSERT_TRUE(paramPage()->isVisible());
    ASSERT_EQ(paramPage()->titleLabel()->text(), "Rule Property-G");
    const float ambient = cameraParams().ambientTemp;
    ASSERT_NE(ambient, 30.0f);
    QUnitLineEdit* environment = paramPage()->field(QRuleParamSet::EnvironmentTemperRow);
    const QString shown = environment->text();
    const std::vector<int>& codes = GetParam().codes;
    for (const bool readFails : {false, true}) {
        for (const int code : codes) {
            SCOPED_TRACE(std::to_string(code) + (readFails ? ", read fails" : ""));
            prompts_.clear();
            ASSERT_EQ(SIMCAM_FailNext("SetCommonTemperParam", 1, code), 1);
            if (readFails) {
                ASSERT_EQ(SIMCAM_FailNext("GetCommonTemperParam", 1, USBSDK_ERR_TIMEOUT), 1);
            }
            environment->clear();
            QTest::keyClicks(environment, "30");
            QTest::mouseClick(paramPage()->setButton(), Qt::LeftButton);
            EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Toast), 0) << "nothing before the answer";
            ASSERT_TRUE(waitForNotice());
            EXPECT_TRUE(toldOnce(prompts_, "Set Temperature Param Fail", code));
            const QString text = prompts_.last(FakeUiPrompts::Kind::Notice).text;
            EXPECT_EQ(text.contains("The measuring parameters could not be read,Error Code:8"), readFails)
                << text.toStdString();
            EXPECT_FLOAT_EQ(cameraParams().ambientTemp, ambient);
            EXPECT_EQ(environment->text(), shown) << "the field shows what the camera holds";
            EXPECT_FLOAT_EQ(ThermalImageData::getInstance().getDevGlobalRuleConfig()->ambientTemp, ambient)
                << "what snapshots store";
        }
    }
    // The page still answers.
    prompts_.clear();
    environment->clear();
    QTest::keyClicks(environment, "30");
    QTest::mouseClick(paramPage()->setButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(FakeUiPrompts::Kind::Toast) > 0; }, kWaitMs));
    EXPECT_EQ(prompts_.texts(FakeUiPrompts::Kind::Toast), QStringList{"Operate succeed"});
    EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
    EXPECT_FLOAT_EQ(cameraParams().ambientTemp, 30.0f);
    EXPECT_FLOAT_EQ(ThermalImageData::getInstance().getDevGlobalRuleConfig()->ambientTemp, 30.0f);
}

const RefusalRow kRuleSetRows[] = {
    {"SetThermalRules__QTempRule", {USBSDK_ERR_BUSY, USBSDK_ERR_TIMEOUT, USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}},
};
INSTANTIATE_TEST_SUITE_P(DoorRows, RuleSetRefusal, ::testing::ValuesIn(kRuleSetRows), doorrow::name<RefusalRow>);

const RefusalRow kCommonParameterRows[] = {
    {"SetCommonTemperParam__setUpdateGlobalInfoSlots__QVideoPreviewModuleWidget",
     {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
};
INSTANTIATE_TEST_SUITE_P(DoorRows, CommonParametersRefusal, ::testing::ValuesIn(kCommonParameterRows),
                         doorrow::name<RefusalRow>);

// The thermal function refused at every try while connecting: told with
// the code and reason instead of "reconnect"; the page still measures once
// it opens, and its rules reach the camera meanwhile.
class ThermalFunctionRefusal : public ::testing::TestWithParam<RefusalRow> {
protected:
    static void SetUpTestSuite() { registerQueuedTypes(); }
    void TearDown() override
    {
        if (page_ && sdk().Connect()) page_->sceneView()->clearRules();
        page_.reset();
        sdk().Close();
        SIMCAM_Reset();
    }

    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
};

TEST_P(ThermalFunctionRefusal, ToldWithTheCode)
{
    for (const int code : GetParam().codes) {
        SCOPED_TRACE(code);
        if (page_ && sdk().Connect()) page_->sceneView()->clearRules();
        page_.reset();
        sdk().Close();
        SIMCAM_Reset();
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext("OpenThermalFunction", QTempRule::kOpenAttempts, code), 1);
        ASSERT_TRUE(livepagetest::showAndConnect(page_));
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(FakeUiPrompts::Kind::Notice) > 0; }, kWaitMs));
        QCoreApplication::processEvents();
        EXPECT_TRUE(toldOnce(prompts_, "Failed to start the temperature measurement", code));
        EXPECT_EQ(USBSDK_GetThermalFunctionStatus(), 0) << "the camera's function stays closed";
        EXPECT_TRUE(page_->isConnected());

        // The page still answers: a drawn rule reaches the camera.
        prompts_.clear();
        page_->sceneView()->setRectBtnSlots();
        SceneMouse mouse(page_->sceneView());
        mouse.drag(mouse.at(0.10, 0.13), mouse.at(0.20, 0.27));
        EXPECT_TRUE(QTest::qWaitFor([] { return cameraHasLiveSet() && liveRuleCount() == 1; }, kWaitMs))
            << liveRuleCount() << " rules, overlay shown " << page_->sceneView()->isVisible();
        EXPECT_EQ(prompts_.count(FakeUiPrompts::Kind::Notice), 0);
    }
}

const RefusalRow kThermalFunctionRows[] = {
    {"OpenThermalFunction__QTempRule", {USBSDK_ERR_BUSY, USBSDK_ERR_TIMEOUT}},
};
INSTANTIATE_TEST_SUITE_P(DoorRows, ThermalFunctionRefusal, ::testing::ValuesIn(kThermalFunctionRows),
                         doorrow::name<RefusalRow>);

}  // namespace
