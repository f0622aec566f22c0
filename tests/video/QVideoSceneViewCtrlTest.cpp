// The rule overlay of the live video on a connected simulated camera, driven
// with the mouse as the operator would: every rule kind drawn and stored in
// the live set byte for byte, the refusals and their messages, titles,
// deletion and clearing, selection, flip, resize, calibration boxes, moves
// clamped to the video, and what the overlay shows besides the rules.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/AppHelpers.h"
#include "core/DeviceSdkWrapper.h"
#include "FakeUiPrompts.h"
#include "ImageBufferHelpers.h"
#include "rulekit/OverlaySceneView.h"
#include "SceneMouse.h"
#include "SimCamera.h"
#include "core/widgets/QRecordTimeWidget.h"
#include "video/QVideoSceneViewCtrl.h"
#include "rulekit/RuleItem.h"
#include "core/ThermalImageData.h"
#include "simcam.h"

namespace {

using Kind = FakeUiPrompts::Kind;

// The control's size for every test. Rule space is 8192 by 8192, so a control x becomes x * 8192 /
// 640 (12.8 per pixel) and a y becomes y * 8192 / 512 (16 per pixel). For example, the point (100,
// 50) becomes (1280, 800).
constexpr int kW = 640;
constexpr int kH = 512;
// The notice texts the fake prompts must record word for word. Each refusal test compares against
// these exact strings, so a change of wording in the control has to be made here too.
const char* const kTooSmall = "The drawing area is too small";
const char* const kFreezing = "Video is freezing.";
const char* const kLimit = "The maximum number of additions has been reached.";
const char* const kNoParams = "Get Temperature Param Fail";
// The two style sheets a toolbar button can carry: only the chosen tool's button has the
// highlighted one, and every button is plain again once a shape is released.
const char* const kPlain = "QPushButton{background-color:transparent;}";
const char* const kHighlighted = "QPushButton{background-color:rgb(55,60,28);}";
// The six toolbar buttons that the highlight and collapse tests walk; the circle has no button of
// its own, so it is absent here.
const char* const kToolButtons[] = {"PointBtn", "LineBtn", "RectBtn", "EllipseBtn", "PolygonBtn", "RuleClearBtn"};

// Both accessors return process-wide instances, so rules and parameters written by one test remain
// until SetUp or TearDown clears them.
ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The measurement parameters put into the store before each test. expectedRecord copies the same
// values into every rule, so a record drawn by the overlay matches only if the overlay took them
// from the store. The block is zeroed first, so every field not set here is zero.
USBSDK_GlobalTemperParam globalBlock()
{
    USBSDK_GlobalTemperParam g;
    std::memset(&g, 0, sizeof g);
    g.emissivity = 0.96f;
    g.distance = 3.0f;
    g.reflectedTemp = 22.5f;
    g.ambientTemp = 24.0f;
    g.humidity = 55;
    g.alarmMode = 2;
    g.alarmThreshold = 48.5f;
    return g;
}

// A mouse step in control pixels.
struct Step {
    // Hover moves the pointer with no button held, as between polygon clicks. Move carries
    // whatever run() has recorded as held, so Press, Move, Release is a drag.
    enum Action { Press, Move, Hover, Release, DoubleClick } action;
    QPoint pos;
    Qt::MouseButton button = Qt::LeftButton;
};

// One press-move-release gesture. A single Move is enough for the overlay to see the end point,
// and the release lands on that same spot.
std::vector<Step> drag(QPoint a, QPoint b)
{
    return {{Step::Press, a}, {Step::Move, b}, {Step::Release, b}};
}

// Each vertex is hovered before it is pressed, so the overlay sees the pointer reach it with no
// button held, as a real pointer would.
std::vector<Step> clicks(const std::vector<QPoint>& points)
{
    std::vector<Step> steps;
    for (const QPoint& p : points) {
        steps.push_back({Step::Hover, p});
        steps.push_back({Step::Press, p});
        steps.push_back({Step::Release, p});
    }
    return steps;
}

// Joins gesture lists in order. a is taken by value, so neither argument is changed.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The record the overlay must store: everything zero but the listed fields.
PicRuleRecord expectedRecord(quint32 key, int ruleId, int type, int shape, const std::vector<QPoint>& rulePoints,
                             const QByteArray& name)
{
    // Zeroed before any field is set, so padding bytes and every unlisted field are zero. The
    // tests rely on this when they compare whole records with memcmp; points past
    // rulePoints.size() stay zero as well.
    PicRuleRecord r;
    std::memset(&r, 0, sizeof r);
    r.key = key;
    r.rule.ruleId = ruleId;
    r.rule.pointNum = int32_t(rulePoints.size());
    r.rule.meterType = type;
    r.rule.param = shape;
    for (size_t i = 0; i < rulePoints.size(); ++i) {
        r.rule.points[i].x = rulePoints[i].x();
        r.rule.points[i].y = rulePoints[i].y();
    }
    // The name is copied without a terminator; the zero fill supplies one as long as the name is
    // shorter than the field. For "P1" only the first two bytes are written.
    std::memcpy(r.rule.name, name.constData(), size_t(name.size()));
    // Only emissivity, distance, reflected temperature and the two alarm fields go into a rule.
    // Ambient temperature and humidity from the global block stay zero in the expected record.
    const USBSDK_GlobalTemperParam g = globalBlock();
    r.rule.emissivity = g.emissivity;
    r.rule.distance = g.distance;
    r.rule.reflectedTemp = g.reflectedTemp;
    r.rule.alarmMode = g.alarmMode;
    r.rule.alarmThreshold = g.alarmThreshold;
    return r;
}

// Converts a table row to QVector so it compares with pointsOf() results in EXPECT_EQ.
QVector<QPoint> vec(const std::vector<QPoint>& v)
{
    return QVector<QPoint>(v.begin(), v.end());
}

class SceneViewTest : public ::testing::Test {
protected:
    // The order matters: the simulated camera is reset and connected, then the live set is cleared
    // and the parameters written, and only then is the control built. It therefore starts against
    // an empty set with parameters present. An ASSERT failure here ends the test before its body
    // runs.
    void SetUp() override
    {
        SIMCAM_Reset();
        USBSDK_Init();
        ASSERT_TRUE(connectCamera());
        clearLiveRules();
        const USBSDK_GlobalTemperParam g = globalBlock();
        ASSERT_EQ(store().setDevGlobalRuleConfig(&g), 0);
        sdk().setFrozen(false);

        // The control is a child of host_ and fills it exactly, so control pixels, scene pixels
        // and grabbed host pixels coincide at zoom step 0.
        host_ = std::make_unique<QWidget>();
        host_->resize(kW, kH);
        ctrl_ = new QVideoSceneViewCtrl(host_.get());
        ctrl_->setGeometry(0, 0, kW, kH);
        // Enables the rule toolbar whose buttons chooseTool clicks.
        ctrl_->setRuleWidgetEnableSlot(true);
        host_->show();
        // Mouse events and grab() need a window that is really exposed, so the test waits for
        // exposure before any step.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.get()));
        ctrl_->raise();
        // Prompts raised while the control was being built are dropped, so each test sees only the
        // notices its own steps cause.
        prompts_.clear();
    }

    void TearDown() override
    {
        // Destroying host_ also destroys ctrl_, its child. The freeze flag is then reset and, when
        // Connect() reports true, the live rules are deleted before the SDK is closed, so the next
        // SetUp starts from an empty set.
        host_.reset();
        sdk().setFrozen(false);
        if (sdk().Connect()) clearLiveRules();
        sdk().Close();
    }

    static bool connectCamera() { return simcamera::openFirst(); }

    // Reads a copy of the live list and deletes each record by its key, last first. When no list
    // can be read, nothing is deleted.
    static void clearLiveRules()
    {
        const std::optional<PicRuleList> list = store().getDevRuleList();
        if (!list) return;
        for (int i = list->size() - 1; i >= 0; --i) store().delDevRule(list->records[i].key);
    }

    // Returns 0 both for an empty live set and when the list cannot be read, as after the SDK is
    // closed.
    static int liveCount()
    {
        const std::optional<PicRuleList> list = store().getDevRuleList();
        return list ? list->size() : 0;
    }

    // SceneMouse delivers an event of the given type, position, button and held buttons to the
    // control; run() and the double-click test both go through here.
    void send(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        SceneMouse(ctrl_).send(type, pos, button, buttons);
    }

    // Tracks held buttons as Qt reports them. A press adds its button before the event is sent; a
    // release removes it before sending, so a release carries only the buttons still down after
    // it.
    void run(const std::vector<Step>& steps)
    {
        Qt::MouseButtons held = Qt::NoButton;
        for (const Step& s : steps) {
            switch (s.action) {
                case Step::Press:
                    held |= s.button;
                    send(QEvent::MouseButtonPress, s.pos, s.button, held);
                    break;
                case Step::Move:
                    send(QEvent::MouseMove, s.pos, Qt::NoButton, held);
                    break;
                case Step::Hover:
                    send(QEvent::MouseMove, s.pos, Qt::NoButton, Qt::NoButton);
                    break;
                case Step::Release:
                    held &= ~s.button;
                    send(QEvent::MouseButtonRelease, s.pos, s.button, held);
                    break;
                case Step::DoubleClick:  // what the second press of a double click becomes
                    held |= s.button;
                    send(QEvent::MouseButtonDblClick, s.pos, s.button, held);
                    break;
            }
        }
    }

    // Finds a toolbar button by object name; null when no child has that name, which the merge
    // test checks for MergeBtn.
    QPushButton* button(const char* name) const { return ctrl_->findChild<QPushButton*>(QLatin1String(name)); }

    // Chooses a tool as the operator does: its toolbar button (the circle
    // has none; the live page calls the slot).
    void chooseTool(int kind)
    {
        // Indexed by rule kind: 1 point, 2 line, 3 rectangle, 4 ellipse, 6 polygon. Slots 0 and 5
        // are null; kind 5, the circle, returns early and never reaches the lookup.
        static const char* const names[] = {nullptr,      "PointBtn", "LineBtn",   "RectBtn",
                                            "EllipseBtn", nullptr,    "PolygonBtn"};
        if (kind == RuleItem::kCircle) {
            ctrl_->setCircularBtnSlots();
            return;
        }
        QTest::mouseClick(button(names[kind]), Qt::LeftButton);
    }

    // Draws one rule with a tool; the id it was announced with (0: none).
    quint32 draw(int kind, const std::vector<Step>& steps)
    {
        // The spy is created before the tool is chosen, so only ids announced during this call
        // count. When several are announced the last one wins, and 0 means nothing was added, as
        // the refusal tests expect.
        QSignalSpy added(ctrl_, &QVideoSceneViewCtrl::sendAddItemSignals);
        chooseTool(kind);
        run(steps);
        return added.isEmpty() ? 0 : added.last().at(0).value<quint32>();
    }

    // Looks up the scene item by the id it was announced with; null once the rule is deleted.
    QGraphicsItem* item(quint32 id) const { return ctrl_->ruleItemList().findById(id); }
    QVector<QPoint> pointsOf(quint32 id) const
    {
        // Returns the item's points in control pixels, or an empty vector when the id has no rule
        // item.
        RuleItem* rule = RuleItem::from(item(id));
        return rule ? rule->updatePoints() : QVector<QPoint>();
    }

    // Declared before host_, so it is constructed before and destroyed after the control that
    // raises the prompts.
    FakeUiPrompts prompts_;
    std::unique_ptr<QWidget> host_;
    QVideoSceneViewCtrl* ctrl_ = nullptr;  // child of host_
};

// ---- Drawing every kind ----------------------------------------------------------------

struct DrawRow {
    const char* name;
    // The RuleItem kind number that chooseTool takes.
    int kind;
    std::vector<Step> steps;
    const char* title;
    std::vector<QPoint> viewPoints;  // the item's points afterwards
    int type;
    int shape;
    std::vector<QPoint> rulePoints;  // x * 8192 / 640, y * 8192 / 512, truncated
};

// Eight vertices clicked in turn. The row expects the polygon to be finished after the eighth
// click with no right click, keeping all eight points as drawn.
const std::vector<QPoint> kEight = {{10, 10},   {100, 12},  {200, 30}, {260, 120},
                                    {240, 220}, {150, 260}, {60, 200}, {20, 110}};

// Type and shape are 0 and 0 for a point, 1 and 0 for a line, and type 2 for every area: shape 1
// rectangle, 2 ellipse, 3 circle, 0 polygon. Worked example: rectangle corner (150, 110) becomes
// (1920, 1760), and circle corner (114, 99) becomes (1459.2, 1584), stored as (1459, 1584). The
// ellipse is dragged bottom-right to top-left yet keeps the rectangle's top-left-first order. The
// double-click row keeps vertex (100, 10) twice.
const DrawRow kDrawRows[] = {
    {"point", 1, {{Step::Press, {100, 50}}, {Step::Release, {100, 50}}}, "P1", {{100, 50}}, 0, 0, {{1280, 800}}},
    {"line", 2, drag({10, 20}, {25, 40}), "L1", {{10, 20}, {25, 40}}, 1, 0, {{128, 320}, {320, 640}}},
    {"rectangle",
     3,
     drag({50, 60}, {150, 110}),
     "R1",
     {{50, 60}, {150, 60}, {150, 110}, {50, 110}},
     2,
     1,
     {{640, 960}, {1920, 960}, {1920, 1760}, {640, 1760}}},
    {"ellipse",
     4,
     drag({150, 110}, {50, 60}),
     "Ep1",
     {{50, 60}, {150, 60}, {150, 110}, {50, 110}},
     2,
     2,
     {{640, 960}, {1920, 960}, {1920, 1760}, {640, 1760}}},
    {"circle",
     5,
     drag({100, 100}, {160, 130}),
     "Cr1",
     {{114, 99}, {144, 99}, {144, 129}, {114, 129}},
     2,
     3,
     {{1459, 1584}, {1843, 1584}, {1843, 2064}, {1459, 2064}}},
    {"polygon of eight clicks",
     6,
     clicks(kEight),
     "Po1",
     kEight,
     2,
     0,
     {{128, 160}, {1280, 192}, {2560, 480}, {3328, 1920}, {3072, 3520}, {1920, 4160}, {768, 3200}, {256, 1760}}},
    {"polygon closed by the right button",
     6,
     clicks({{10, 10}, {100, 10}, {100, 100}}) + std::vector<Step>{{Step::Hover, {40, 160}},
                                                                   {Step::Press, {40, 160}, Qt::RightButton},
                                                                   {Step::Release, {40, 160}, Qt::RightButton}},
     "Po1",
     {{10, 10}, {100, 10}, {100, 100}, {40, 160}},
     2,
     0,
     {{128, 160}, {1280, 160}, {1280, 1600}, {512, 2560}}},
    {"polygon with a double click among its clicks",
     6,
     clicks({{10, 10}, {100, 10}}) +
         std::vector<Step>{{Step::DoubleClick, {100, 10}}, {Step::Release, {100, 10}}, {Step::Hover, {100, 100}}} +
         clicks({{100, 100}}) +
         std::vector<Step>{{Step::Hover, {40, 160}},
                           {Step::Press, {40, 160}, Qt::RightButton},
                           {Step::Release, {40, 160}, Qt::RightButton}},
     "Po1",
     {{10, 10}, {100, 10}, {100, 10}, {100, 100}, {40, 160}},
     2,
     0,
     {{128, 160}, {1280, 160}, {1280, 160}, {1280, 1600}, {512, 2560}}},
};

TEST_F(SceneViewTest, EachToolDrawsOneRuleAndStoresItsRecord)
{
    // A single full-screen request during any row, such as from the double click inside a polygon,
    // fails the test.
    QSignalSpy fullScreen(ctrl_, &QVideoSceneViewCtrl::sendVideoFullSrceenSignal);
    // The rows share one fixture, so each row ends with clearRules and an empty live set;
    // otherwise the next row's count of 1 and ruleId of 1 would not hold.
    for (const DrawRow& row : kDrawRows) {
        SCOPED_TRACE(row.name);
        const quint32 id = draw(row.kind, row.steps);
        ASSERT_NE(id, 0u);
        EXPECT_EQ(fullScreen.count(), 0) << "a double click while drawing belongs to the drawing";
        EXPECT_TRUE(prompts_.calls.isEmpty());
        EXPECT_EQ(ctrl_->drawMode(), 0) << "the tool is put down";
        EXPECT_FALSE(ctrl_->isDrawing());

        ASSERT_EQ(ctrl_->ruleItemList().size(), 1);
        EXPECT_EQ(ctrl_->ruleItemList().entries()[0].title, QLatin1String(row.title));
        EXPECT_EQ(RuleItem::kindOf(item(id)), row.kind);
        EXPECT_EQ(ctrl_->getItemTitle(id), QLatin1String(row.title));
        EXPECT_EQ(pointsOf(id), vec(row.viewPoints));
        EXPECT_TRUE(item(id)->flags() & QGraphicsItem::ItemIsMovable) << "editable again after the release";

        const std::optional<PicRuleList> live = store().getDevRuleList();
        ASSERT_TRUE(live.has_value());
        ASSERT_EQ(live->count, 1);
        // The whole record, padding included, is compared against one built from zero, so any
        // stray field the overlay sets fails the row.
        const PicRuleRecord want = expectedRecord(id, 1, row.type, row.shape, row.rulePoints, row.title);
        EXPECT_EQ(std::memcmp(&live->records[0], &want, sizeof want), 0);

        ctrl_->clearRules();
        ASSERT_EQ(liveCount(), 0);
    }
}

TEST_F(SceneViewTest, ChosenToolIsHighlightedAndItemsStayStillUntilTheRelease)
{
    // A point is drawn first so the test can see that choosing a second tool makes existing items
    // neither movable nor selectable until that tool's shape is released.
    const quint32 first = draw(RuleItem::kPoint, {{Step::Press, {30, 30}}, {Step::Release, {30, 30}}});
    chooseTool(RuleItem::kRectangle);
    EXPECT_EQ(ctrl_->drawMode(), RuleItem::kRectangle);
    for (const char* name : kToolButtons)
        EXPECT_EQ(button(name)->styleSheet(), QLatin1String(name == QLatin1String("RectBtn") ? kHighlighted : kPlain))
            << name;
    EXPECT_FALSE(item(first)->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable));

    // Releasing the rectangle drops the highlight from every button and makes the earlier point
    // movable again.
    run(drag({200, 200}, {300, 300}));
    for (const char* name : kToolButtons) EXPECT_EQ(button(name)->styleSheet(), QLatin1String(kPlain)) << name;
    EXPECT_TRUE(item(first)->flags() & QGraphicsItem::ItemIsMovable);
}

// ---- Refusals ------------------------------------------------------------------------------

struct RefusalRow {
    const char* name;
    int kind;
    std::vector<Step> steps;
    const char* message;  // null: none
};

// The first four rows are short on one side only (the rectangle is 15 by 100, the ellipse 100 by
// 15) and each raises the too-small notice. A polygon closed after two vertices, and a rectangle
// whose drag ends with a right-button release, are dropped without any notice.
const RefusalRow kRefusals[] = {
    {"rectangle 15 x 100", 3, drag({10, 10}, {25, 110}), kTooSmall},
    {"ellipse 100 x 15", 4, drag({10, 10}, {110, 25}), kTooSmall},
    {"circle of radius 7", 5, drag({100, 100}, {200, 115}), kTooSmall},
    {"line 15 x 15", 2, drag({10, 10}, {25, 25}), kTooSmall},
    {"polygon of two vertices closed by the right button", 6,
     clicks({{10, 10}, {100, 10}}) +
         std::vector<Step>{{Step::Press, {100, 100}, Qt::RightButton}, {Step::Release, {100, 100}, Qt::RightButton}},
     nullptr},
    {"rectangle cancelled by the right button",
     3,
     {{Step::Press, {10, 10}}, {Step::Move, {200, 200}}, {Step::Release, {200, 200}, Qt::RightButton}},
     nullptr},
};

TEST_F(SceneViewTest, RefusedShapesLeaveNothingBehind)
{
    for (const RefusalRow& row : kRefusals) {
        SCOPED_TRACE(row.name);
        // Cleared per row, because the fixture is shared and the notice list must hold only this
        // row's message.
        prompts_.clear();
        EXPECT_EQ(draw(row.kind, row.steps), 0u);
        EXPECT_EQ(prompts_.texts(Kind::Notice), row.message ? QStringList{row.message} : QStringList{});
        EXPECT_TRUE(ctrl_->ruleItemList().isEmpty());
        EXPECT_EQ(liveCount(), 0);
        EXPECT_EQ(ctrl_->drawMode(), 0);
        EXPECT_FALSE(ctrl_->isDrawing());
    }
}

TEST_F(SceneViewTest, TwelveLiveRulesStopEveryToolButNotTheCalibrationBoxes)
{
    // Fills the live set up to the limit straight through the store, bypassing the overlay. Keys
    // count up from 5000, so none collide.
    for (int i = 0; i < QVideoSceneViewCtrl::kMaxLiveRules; ++i) {
        PicRuleRecord r = expectedRecord(quint32(5000 + i), 0, 0, 0, {{1, 1}}, "x");
        ASSERT_EQ(store().addDevRule(&r), 0);
    }
    // Six tool choices, kinds 1 to 6 with the circle through its slot. Each is refused with the
    // limit notice, so exactly six notices appear and no tool stays chosen.
    for (int kind = RuleItem::kPoint; kind <= RuleItem::kPolygon; ++kind) chooseTool(kind);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList(QVector<QString>(6, kLimit).toList()));
    EXPECT_EQ(ctrl_->drawMode(), 0);

    // setDrawMode is called directly rather than through a button and is not checked against the
    // limit. It is reset to 0 before the calibration step.
    ctrl_->setDrawMode(RuleItem::kLine);
    EXPECT_EQ(ctrl_->drawMode(), RuleItem::kLine) << "the page's own choice is not limited";
    ctrl_->setDrawMode(0);

    // One calibration box with corners (0, 0), (4096, 0), (0, 4096) and (4096, 4096) in rule
    // space. The set already holds the limit, yet the box is stored, giving 13 records.
    USBSDK_Rules boxes;
    std::memset(&boxes, 0, sizeof boxes);
    boxes.count = 1;
    boxes.rule[0].geom.area.xy[1][0] = 4096;
    boxes.rule[0].geom.area.xy[2][1] = 4096;
    boxes.rule[0].geom.area.xy[3][0] = 4096;
    boxes.rule[0].geom.area.xy[3][1] = 4096;
    ctrl_->setCalibrationRectRetSlot(true, boxes);
    EXPECT_EQ(liveCount(), 13);
}

TEST_F(SceneViewTest, FrozenVideoRefusesToolsAndClearing)
{
    // The point is drawn before freezing so the test can show that a refused clear keeps both the
    // item and its record.
    const quint32 id = draw(RuleItem::kPoint, {{Step::Press, {30, 30}}, {Step::Release, {30, 30}}});
    sdk().setFrozen(true);
    // Six tool choices and one clear while frozen give seven refusals, each with the freezing
    // notice.
    for (int kind = RuleItem::kPoint; kind <= RuleItem::kPolygon; ++kind) chooseTool(kind);
    QTest::mouseClick(button("RuleClearBtn"), Qt::LeftButton);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList(QVector<QString>(7, kFreezing).toList()));
    EXPECT_EQ(ctrl_->drawMode(), 0);
    EXPECT_NE(item(id), nullptr);
    EXPECT_EQ(liveCount(), 1);
}

TEST_F(SceneViewTest, WithoutTheMeasurementParametersNothingIsDrawn)
{
    ASSERT_TRUE(sdk().Close());  // the live set and its parameters are gone
    prompts_.clear();
    // With no parameters the rectangle is refused once its drag ends: one notice, no item, and the
    // tool put down.
    EXPECT_EQ(draw(RuleItem::kRectangle, drag({10, 10}, {100, 100})), 0u);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNoParams});
    EXPECT_TRUE(ctrl_->ruleItemList().isEmpty());
    EXPECT_EQ(ctrl_->drawMode(), 0);

    // Two zeroed boxes reported as a success. The overlay gives one notice for the whole set
    // rather than one per box, announces no id and adds no item.
    USBSDK_Rules boxes;
    std::memset(&boxes, 0, sizeof boxes);
    boxes.count = 2;
    prompts_.clear();
    QSignalSpy added(ctrl_, &QVideoSceneViewCtrl::sendAddItemSignals);
    ctrl_->setCalibrationRectRetSlot(true, boxes);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNoParams}) << "once for the whole set";
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(ctrl_->ruleItemList().isEmpty());
}

// ---- Titles, deletion, clearing, selection --------------------------------------------------

// Everything the overlay tells the live page, in order.
class Journal {
public:
    // Each signal appends one line to entries in the order emitted, so a test compares the whole
    // sequence at once.
    explicit Journal(QVideoSceneViewCtrl* ctrl)
    {
        QObject::connect(ctrl, &QVideoSceneViewCtrl::sendItemDeleteSignals, ctrl, [this, ctrl](quint32 id) {
            // The record is gone and the item is off the list when it is told.
            entries << QStringLiteral("delete %1 record %2 listed %3")
                           .arg(id)
                           .arg(store().findDevRuleById(id).has_value())
                           .arg(ctrl->ruleItemList().findById(id) != nullptr);
        });
        // Selections are recorded by id; 0 means nothing is selected, which follows each deletion
        // and the selection of G.
        QObject::connect(ctrl, &QVideoSceneViewCtrl::sendItemSelectSignals, ctrl,
                         [this](quint32 id) { entries << QStringLiteral("select %1").arg(id); });
    }
    QStringList entries;
};

TEST_F(SceneViewTest, TitlesCountUpAndAFreedTitleIsTakenAgain)
{
    // The later point reuses the click at (40, 40), which is free again once p1 is deleted.
    const std::vector<Step> click = {{Step::Press, {40, 40}}, {Step::Release, {40, 40}}};
    const quint32 p1 = draw(RuleItem::kPoint, click);
    const quint32 p2 = draw(RuleItem::kPoint, {{Step::Press, {80, 40}}, {Step::Release, {80, 40}}});
    const quint32 r1 = draw(RuleItem::kRectangle, drag({100, 100}, {200, 200}));
    EXPECT_EQ(ctrl_->getItemTitle(p1), "P1");
    EXPECT_EQ(ctrl_->getItemTitle(p2), "P2");
    EXPECT_EQ(ctrl_->getItemTitle(r1), "R1");
    // Id 0 and an id no rule carries both give the title G, the same title setSelectedItemSlot
    // takes to select nothing.
    EXPECT_EQ(ctrl_->getItemTitle(0), "G");
    EXPECT_EQ(ctrl_->getItemTitle(r1 + 1000), "G");

    // Deletion goes through the first item-menu action on the selected rule. The test waits with
    // qWaitFor until the item is gone rather than assuming it is removed at once.
    ctrl_->setSelectedItemSlot("P1");
    ctrl_->itemMenu()->actions().at(0)->trigger();  // "Delete Rule"
    ASSERT_TRUE(QTest::qWaitFor([&] { return item(p1) == nullptr; }));
    // The new point takes the freed title P1 but a fresh id.
    const quint32 again = draw(RuleItem::kPoint, click);
    EXPECT_EQ(ctrl_->getItemTitle(again), "P1");
    EXPECT_NE(again, p1) << "ids are never reused";
}

TEST_F(SceneViewTest, DeleteRemovesTheSelectedRuleWithItsRecord)
{
    const quint32 r1 = draw(RuleItem::kRectangle, drag({100, 100}, {200, 200}));
    const quint32 p1 = draw(RuleItem::kPoint, {{Step::Press, {40, 40}}, {Step::Release, {40, 40}}});
    // The marker is selected along with R1 so the test can show that deletion skips it.
    ctrl_->hotColdMarker()->setSelected(true);  // the marker is never deleted
    Journal journal(ctrl_);
    ctrl_->setSelectedItemSlot("R1");
    EXPECT_TRUE(item(r1)->isSelected());
    EXPECT_FALSE(item(p1)->isSelected());

    // Expected order: the select of R1 caused by setSelectedItemSlot, then the delete, sent only
    // after the record has left the store and the item the list ("record 0 listed 0"), then a
    // select of 0.
    ctrl_->setTemperRuleDelActSlots();
    EXPECT_EQ(journal.entries, QStringList({QStringLiteral("select %1").arg(r1),
                                            QStringLiteral("delete %1 record 0 listed 0").arg(r1), "select 0"}));
    EXPECT_EQ(item(r1), nullptr);
    ASSERT_EQ(liveCount(), 1);
    EXPECT_EQ(store().getDevRuleList()->records[0].key, p1);
    EXPECT_TRUE(ctrl_->scene()->items().contains(ctrl_->hotColdMarker()));
}

TEST_F(SceneViewTest, ClearRemovesEveryRuleButTheMarker)
{
    const quint32 a = draw(RuleItem::kLine, drag({10, 10}, {100, 10}));
    const quint32 b = draw(RuleItem::kEllipse, drag({100, 100}, {200, 200}));
    const quint32 c = draw(RuleItem::kPoint, {{Step::Press, {40, 40}}, {Step::Release, {40, 40}}});
    Journal journal(ctrl_);
    // The clear button deletes in drawing order a, b, c, each already out of the store and the
    // list when announced, and then reports a single select of 0.
    QTest::mouseClick(button("RuleClearBtn"), Qt::LeftButton);
    EXPECT_EQ(journal.entries, QStringList({QStringLiteral("delete %1 record 0 listed 0").arg(a),
                                            QStringLiteral("delete %1 record 0 listed 0").arg(b),
                                            QStringLiteral("delete %1 record 0 listed 0").arg(c), "select 0"}));
    EXPECT_TRUE(ctrl_->ruleItemList().isEmpty());
    EXPECT_EQ(liveCount(), 0);
    // The marker is the only item left, so nothing of the three rules remains in the scene.
    EXPECT_EQ(ctrl_->scene()->items(), QList<QGraphicsItem*>{ctrl_->hotColdMarker()});
}

TEST_F(SceneViewTest, SelectionFollowsTheTitleAndGSelectsNothing)
{
    const quint32 r1 = draw(RuleItem::kRectangle, drag({100, 100}, {200, 200}));
    const quint32 l1 = draw(RuleItem::kLine, drag({10, 10}, {100, 10}));
    Journal journal(ctrl_);
    // Selecting by title deselects the previous rule, and each change is journaled with the new
    // id.
    ctrl_->setSelectedItemSlot("L1");
    EXPECT_TRUE(item(l1)->isSelected());
    EXPECT_FALSE(item(r1)->isSelected());
    ctrl_->setSelectedItemSlot("R1");
    EXPECT_TRUE(item(r1)->isSelected());
    EXPECT_FALSE(item(l1)->isSelected());
    ctrl_->setSelectedItemSlot("G");
    EXPECT_FALSE(item(r1)->isSelected());
    EXPECT_EQ(journal.entries,
              QStringList({QStringLiteral("select %1").arg(l1), QStringLiteral("select %1").arg(r1), "select 0"}));

    // A press on empty video with no tool chosen also selects nothing.
    journal.entries.clear();
    // (600, 300) lies outside both rules, so the press lands on empty video.
    run({{Step::Press, {600, 300}}, {Step::Release, {600, 300}}});
    EXPECT_EQ(journal.entries, QStringList{"select 0"});
}

// ---- Flip, resize, calibration boxes -------------------------------------------------------

TEST_F(SceneViewTest, MirroredViewStoresTheRectangleMirroredWithTheTopLeftCornerFirst)
{
    // Flip 2 mirrors horizontally only: m11 becomes -1 and m22 stays 1.
    ctrl_->setFlipChangedStateSlot(2);
    EXPECT_EQ(ctrl_->flip(), 2);
    EXPECT_EQ(ctrl_->view()->transform().m11(), -1.0);
    EXPECT_EQ(ctrl_->view()->transform().m22(), 1.0);

    // The drag from x 10 to 110 lands at 640 - 110 = 530 to 640 - 10 = 630 in the item. The stored
    // rule holds 530 * 12.8 = 6784 and 630 * 12.8 = 8064, with y unchanged at 10 * 16 = 160 and 60
    // * 16 = 960, top-left corner first.
    const quint32 id = draw(RuleItem::kRectangle, drag({10, 10}, {110, 60}));
    ASSERT_NE(id, 0u);
    EXPECT_EQ(pointsOf(id), vec({{530, 10}, {630, 10}, {630, 60}, {530, 60}}));
    const PicRuleRecord want = expectedRecord(id, 1, 2, 1, {{6784, 160}, {8064, 160}, {8064, 960}, {6784, 960}}, "R1");
    EXPECT_EQ(std::memcmp(&store().getDevRuleList()->records[0], &want, sizeof want), 0);
    // The mirrored scene shows it where it was drawn.
    EXPECT_NEAR(ctrl_->view()->mapFromScene(QPointF(580, 35)).x(), kW - 580, 1);
}

TEST_F(SceneViewTest, FlipTransformsAndTheCameraThatFlipsItsOwnData)
{
    // Flip 1 negates m22, flip 2 negates m11, and flip 3 negates both. An unknown value such as 9
    // is still reported by flip() but leaves both entries at 1.
    const struct {
        int flip;
        double m11, m22;
    } rows[] = {{0, 1, 1}, {1, 1, -1}, {2, -1, 1}, {3, -1, -1}, {9, 1, 1}};
    for (const auto& r : rows) {
        ctrl_->setFlipChangedStateSlot(r.flip);
        EXPECT_EQ(ctrl_->flip(), r.flip);
        EXPECT_DOUBLE_EQ(ctrl_->view()->transform().m11(), r.m11) << r.flip;
        EXPECT_DOUBLE_EQ(ctrl_->view()->transform().m22(), r.m22) << r.flip;
    }
    ctrl_->setFlipChangedStateSlot(0);

    // The simulated camera's profile is changed to device type 0 with supportRedunInfoFlip set.
    // The control then ignores a flip request, keeping 0 and an identity transform.
    SIMCAM_DeviceProfile profile;
    ASSERT_TRUE(SIMCAM_GetDeviceProfile(0, &profile));
    profile.deviceType = 0;
    profile.supportRedunInfoFlip = 1;
    ASSERT_TRUE(SIMCAM_SetDeviceProfile(0, &profile));
    ctrl_->setFlipChangedStateSlot(2);
    EXPECT_EQ(ctrl_->flip(), 0) << "ignored";
    EXPECT_TRUE(ctrl_->view()->transform().isIdentity());
}

TEST_F(SceneViewTest, ResizeScalesEveryRuleAndPlacesTheWidgets)
{
    // One rule of each kind except the ellipse; the polygon is finished by a right click at its
    // fourth point.
    const std::vector<quint32> ids = {
        draw(RuleItem::kPoint, {{Step::Press, {40, 30}}, {Step::Release, {40, 30}}}),
        draw(RuleItem::kLine, drag({10, 20}, {110, 70})),
        draw(RuleItem::kRectangle, drag({50, 60}, {150, 110})),
        draw(RuleItem::kCircle, drag({100, 100}, {160, 130})),
        draw(RuleItem::kPolygon, clicks({{10, 10}, {100, 10}, {100, 100}}) +
                                     std::vector<Step>{{Step::Press, {40, 160}, Qt::RightButton},
                                                       {Step::Release, {40, 160}, Qt::RightButton}}),
    };
    std::vector<QVector<QPoint>> before;
    for (quint32 id : ids) before.push_back(pointsOf(id));

    // Doubling the control doubles every point exactly, since all points are integers; the point
    // at (40, 30) goes to (80, 60).
    ctrl_->resize(2 * kW, 2 * kH);
    for (size_t i = 0; i < ids.size(); ++i) {
        QVector<QPoint> doubled = before[i];
        for (QPoint& p : doubled) p *= 2;
        EXPECT_EQ(pointsOf(ids[i]), doubled) << i;
    }
    EXPECT_EQ(ctrl_->view()->geometry(), QRect(0, 0, 2 * kW, 2 * kH));
    EXPECT_EQ(ctrl_->scene()->sceneRect(), QRectF(0, 0, 2 * kW, 2 * kH));
    // The toolbar stays 8 from the left with its bottom 8 above the control's (height 36, so y = h
    // - 44). The record-time widget, 60 wide, sits 5 from the right (x = w - 65) and 5 from the
    // top. For 1280 by 1024 that gives (8, 980) and (1215, 5).
    EXPECT_EQ(ctrl_->ruleWidget()->pos(), QPoint(8, 2 * kH - 44));
    EXPECT_EQ(ctrl_->recordTimeWidget()->pos(), QPoint(2 * kW - 65, 5));

    // Resized while hidden: the rules follow once it is shown again.
    ctrl_->hide();
    ctrl_->resize(kW, kH);
    ctrl_->show();
    // Points are compared only after show(), so the check holds whether or not the hidden resize
    // already moved them.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(pointsOf(ids[i]), before[i]) << i;
}

TEST_F(SceneViewTest, FirstLayoutPlacesViewToolbarAndTimeWidget)
{
    // A second control built from scratch; its first show lays everything out from its size alone.
    // 300 by 200 gives the toolbar at (8, 200 - 44) and the time widget at (300 - 65, 5). It is
    // deleted at the end so the fixture's control stays the only one.
    auto* fresh = new QVideoSceneViewCtrl(host_.get());
    fresh->setGeometry(0, 0, 300, 200);
    fresh->show();
    EXPECT_EQ(fresh->view()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(fresh->scene()->sceneRect(), QRectF(0, 0, 300, 200));
    EXPECT_EQ(fresh->ruleWidget()->pos(), QPoint(8, 156));
    EXPECT_EQ(fresh->recordTimeWidget()->pos(), QPoint(235, 5));
    delete fresh;
}

// Two 2048 by 2048 boxes side by side in rule space: left edges at 1024 and 5120, top 3072, bottom
// 5120, with ruleId 1 and 2 in order. Type 2 with areaShape 1 matches the rectangle's stored type
// and shape.
USBSDK_Rules calibrationBoxes(const char* low, const char* high)
{
    USBSDK_Rules rules;
    std::memset(&rules, 0, sizeof rules);
    rules.count = 2;
    const struct {
        const char* name;
        int left;
    } boxes[] = {{low, 1024}, {high, 5120}};
    for (int i = 0; i < 2; ++i) {
        USBSDK_Rule& r = rules.rule[i];
        r.ruleId = uint32_t(i + 1);
        r.type = 2;
        r.areaShape = 1;
        r.geom.area.pointCount = 4;
        // Corners top-left, top-right, bottom-left, bottom-right.
        const int xs[] = {boxes[i].left, boxes[i].left + 2048, boxes[i].left, boxes[i].left + 2048};
        const int ys[] = {3072, 3072, 5120, 5120};
        for (int k = 0; k < 4; ++k) {
            r.geom.area.xy[k][0] = xs[k];
            r.geom.area.xy[k][1] = ys[k];
        }
        // Copies at most one byte less than the field, so the memset's zero keeps the name
        // terminated.
        std::strncpy(r.name, boxes[i].name, sizeof r.name - 1);
    }
    return rules;
}

TEST_F(SceneViewTest, CalibrationBoxesBecomeNamedRectangles)
{
    QSignalSpy added(ctrl_, &QVideoSceneViewCtrl::sendAddItemSignals);
    // A failed result adds nothing. The same boxes then succeed, so the spy holds only the second
    // call's ids.
    ctrl_->setCalibrationRectRetSlot(false, calibrationBoxes("30", "45"));
    EXPECT_TRUE(added.isEmpty());

    ctrl_->setCalibrationRectRetSlot(true, calibrationBoxes("30", "45"));
    ASSERT_EQ(added.count(), 2);
    const quint32 low = added.at(0).at(0).value<quint32>();
    const quint32 high = added.at(1).at(0).value<quint32>();
    // Each title is the box's name with the character held in celsius appended.
    const QString celsius(QChar(0x2103));
    EXPECT_EQ(ctrl_->getItemTitle(low), "30" + celsius);
    EXPECT_EQ(ctrl_->getItemTitle(high), "45" + celsius);
    // Rule space back to control pixels: 1024 * 640 / 8192 = 80, 3072 * 640 / 8192 = 240, 3072 *
    // 512 / 8192 = 192, 5120 * 512 / 8192 = 320. The corners arrive top-left, top-right,
    // bottom-left, bottom-right; item and record hold them as top-left, top-right, bottom-right,
    // bottom-left.
    EXPECT_EQ(pointsOf(low), vec({{80, 192}, {240, 192}, {240, 320}, {80, 320}}));
    EXPECT_EQ(pointsOf(high), vec({{400, 192}, {560, 192}, {560, 320}, {400, 320}}));

    const std::optional<PicRuleList> live = store().getDevRuleList();
    ASSERT_EQ(live->count, 2);
    // The names are given as byte strings, so the stored name field is compared by memcmp with the
    // rest of the record.
    const PicRuleRecord wantLow = expectedRecord(low, 1, 2, 1, {{1024, 3072}, {3072, 3072}, {3072, 5120}, {1024, 5120}},
                                                 QByteArray("30\xE2\x84\x83"));
    const PicRuleRecord wantHigh = expectedRecord(
        high, 2, 2, 1, {{5120, 3072}, {7168, 3072}, {7168, 5120}, {5120, 5120}}, QByteArray("45\xE2\x84\x83"));
    EXPECT_EQ(std::memcmp(&live->records[0], &wantLow, sizeof wantLow), 0);
    EXPECT_EQ(std::memcmp(&live->records[1], &wantHigh, sizeof wantHigh), 0);
}

// ---- Moving and resizing rules -------------------------------------------------------------

TEST_F(SceneViewTest, MovesAndHandleDragsStayInsideTheVideo)
{
    const quint32 id = draw(RuleItem::kRectangle, drag({50, 60}, {150, 110}));
    std::vector<ItemInfo> changes;
    QObject::connect(ctrl_, &QVideoSceneViewCtrl::sendItemChangeSignals, ctrl_,
                     [&changes](const ItemInfo& info) { changes.push_back(info); });
    QSignalSpy released(ctrl_, &QVideoSceneViewCtrl::sendItemReleasedSignals);

    // Dragged by its middle far beyond the right edge.
    run({{Step::Press, {100, 85}}, {Step::Move, {400, 85}}, {Step::Move, {900, 85}}, {Step::Release, {900, 85}}});
    // After two moves past the edge, the 100-wide rectangle ends with its right edge at 639, the
    // last column of 640, and its left edge at 539; y is untouched.
    EXPECT_EQ(pointsOf(id), vec({{539, 60}, {639, 60}, {639, 110}, {539, 110}})) << "right edge one pixel inside";
    EXPECT_EQ(released.count(), 1);

    // Its bottom-right handle dragged beyond the bottom-right corner.
    run({{Step::Hover, {639, 110}}, {Step::Press, {639, 110}}, {Step::Move, {900, 700}}, {Step::Release, {900, 700}}});
    // The handle is hovered before the press. Its corner's y is held at 511, the last row, while x
    // stays 639.
    EXPECT_EQ(pointsOf(id), vec({{539, 60}, {639, 60}, {639, 511}, {539, 511}}));
    EXPECT_EQ(released.count(), 2);

    ASSERT_FALSE(changes.empty());
    // Every change sent during both drags, scaled to rule space, must lie within 0 to 8191 on both
    // axes, so no intermediate position left the video.
    for (const ItemInfo& info : changes) {
        EXPECT_EQ(info.key, id);
        QVector<QPoint> rule = info.points;
        ScalePointList(rule, kW, kH, 8192, 8192);
        for (const QPoint& p : rule) {
            EXPECT_GE(p.x(), 0);
            EXPECT_LE(p.x(), 8191);
            EXPECT_GE(p.y(), 0);
            EXPECT_LE(p.y(), 8191);
        }
    }
}

TEST_F(SceneViewTest, ReleaseIsReportedOnlyAfterAChange)
{
    QSignalSpy released(ctrl_, &QVideoSceneViewCtrl::sendItemReleasedSignals);
    QSignalSpy changed(ctrl_, &QVideoSceneViewCtrl::sendItemChangeSignals);
    // The emit helpers are called directly. A release alone reports nothing; a change arms one
    // report; a second release right after the first reports nothing again.
    ctrl_->emitItemReleased();
    EXPECT_EQ(released.count(), 0);
    ctrl_->emitItemChanged(ItemInfo{7, {QPoint(1, 2)}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<ItemInfo>().key, 7u);
    ctrl_->emitItemReleased();
    ctrl_->emitItemReleased();
    EXPECT_EQ(released.count(), 1);
}

// ---- Everything else the overlay shows ------------------------------------------------------

TEST_F(SceneViewTest, IsATransparentChildWithItsMenuToolbarAndMarker)
{
    // The overlay is a plain child with a translucent background, not a separate window or tool
    // window, so it lies over the video inside the host.
    EXPECT_EQ(ctrl_->parentWidget(), host_.get());
    EXPECT_FALSE(ctrl_->isWindow());
    EXPECT_FALSE(ctrl_->windowFlags() & Qt::Tool);
    EXPECT_TRUE(ctrl_->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(ctrl_->objectName(), "QVideoSceneViewCtrl");
    EXPECT_EQ(ctrl_->windowTitle(), "QVideoSceneViewCtrl");
    EXPECT_EQ(ctrl_->view()->objectName(), "GraphicsView");
    EXPECT_FALSE(ctrl_->view()->viewport()->autoFillBackground());

    // Two actions: delete shown and property hidden. The titles test triggers action 0 to delete
    // the selected rule.
    const QList<QAction*> actions = ctrl_->itemMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Delete Rule");
    EXPECT_EQ(actions[1]->text(), "Rule Property");
    EXPECT_TRUE(actions[0]->isVisible());
    EXPECT_FALSE(actions[1]->isVisible());

    EXPECT_EQ(ctrl_->ruleWidget()->objectName(), "RuleWidget");
    EXPECT_EQ(ctrl_->ruleWidget()->height(), 36);
    EXPECT_TRUE(ctrl_->recordTimeWidget()->isHidden());
    EXPECT_EQ(ctrl_->recordTimeWidget()->size(), QSize(60, 22));
    EXPECT_TRUE(ctrl_->scene()->items().contains(ctrl_->hotColdMarker()));
    EXPECT_TRUE(ctrl_->ruleItemList().isEmpty());

    // Turning the rule widget off hides the toolbar.
    ctrl_->setRuleWidgetEnableSlot(false);
    EXPECT_TRUE(ctrl_->ruleWidget()->isHidden());
}

TEST_F(SceneViewTest, MergeButtonCollapsesAndExpandsTheToolbar)
{
    // Width before collapsing, compared again after expanding.
    const int expanded = ctrl_->ruleWidget()->width();
    // Collapsing replaces MergeBtn with ExpandBtn: afterwards no child named MergeBtn exists, and
    // the bar is 36 wide, the same as its height.
    QTest::mouseClick(button("MergeBtn"), Qt::LeftButton);
    QPushButton* expand = button("ExpandBtn");
    ASSERT_NE(expand, nullptr);
    EXPECT_EQ(button("MergeBtn"), nullptr);
    EXPECT_EQ(ctrl_->ruleWidget()->width(), 36);
    for (const char* name : kToolButtons) EXPECT_TRUE(button(name)->isHidden()) << name;

    // Expanding restores the earlier width and MergeBtn; the bounds check below then covers every
    // button the bar holds at that point.
    QTest::mouseClick(expand, Qt::LeftButton);
    EXPECT_NE(button("MergeBtn"), nullptr);
    EXPECT_EQ(ctrl_->ruleWidget()->width(), expanded);
    for (const char* name : kToolButtons) EXPECT_FALSE(button(name)->isHidden()) << name;
    // Every button lies inside the bar.
    for (QPushButton* b : ctrl_->ruleWidget()->findChildren<QPushButton*>())
        EXPECT_TRUE(ctrl_->ruleWidget()->rect().contains(b->geometry())) << b->objectName().toStdString();
}

TEST_F(SceneViewTest, FrameRateCaptionAndRecordTime)
{
    // The rate is shown with one decimal, rounded: 29.97 gives 30.0. Clearing leaves an empty
    // text, not 0.0Fps.
    ctrl_->setVideoPlayFpsSlots(25.0f);
    EXPECT_EQ(ctrl_->fpsText(), "25.0Fps");
    ctrl_->setVideoPlayFpsSlots(29.97f);
    EXPECT_EQ(ctrl_->fpsText(), "30.0Fps");
    ctrl_->clearFpsText();
    EXPECT_EQ(ctrl_->fpsText(), "");

    ctrl_->setCaptionText("CAM 1");
    EXPECT_EQ(ctrl_->captionText(), "CAM 1");
    // Only shows or hides the time widget, which starts hidden.
    ctrl_->setRecordTimeVisible(true);
    EXPECT_FALSE(ctrl_->recordTimeWidget()->isHidden());
    ctrl_->setRecordTimeVisible(false);
    EXPECT_TRUE(ctrl_->recordTimeWidget()->isHidden());
}

// Zoomed in, a rule at the top has its title kept in the top left corner,
// where the frame rate stands: the title moves clear of it, so the frame
// rate's pixels are the same with the rule as without it.
TEST_F(SceneViewTest, RuleTitlesKeepClearOfTheFrameRate)
{
    ctrl_->setVideoPlayFpsSlots(25.0f);
    // grab() renders the control without the host, so the picture beneath plays no part in either
    // shot.
    const auto shot = [&] { return ctrl_->grab().toImage(); };
    for (const int step : {3, 4, 5, 6}) {
        SCOPED_TRACE(step);
        // Zoomed, it runs out of the picture at the top and at both sides,
        // and its title would be kept in the top left corner: on the frame
        // rate.
        const quint32 rect = draw(RuleItem::kRectangle, drag({4, 4}, {636, 80}));
        ASSERT_NE(rect, 0u);
        ctrl_->setDigitalZoom(QSize(kW, kH), step);
        // labelKeepOut is in scene coordinates; mapping it through the view gives control pixels.
        // It must contain (8, 14), where the frame-rate text lies.
        const QRect keepOut = ctrl_->view()->mapFromScene(ctrl_->labelKeepOut()).boundingRect();
        EXPECT_TRUE(keepOut.contains(QPoint(8, 14))) << "the frame rate's text";
        const QImage withRule = shot();
        ctrl_->clearRules();
        const QImage without = shot();
        EXPECT_EQ(withRule.copy(keepOut), without.copy(keepOut)) << "a title over the frame rate";
        // Zoom is reset every step so the next rectangle is drawn at step 0 from the same control
        // pixels.
        ctrl_->setDigitalZoom(QSize(kW, kH), 0);
    }
}

// Contrast of two colours as the web's accessibility guidelines weigh it:
// 1 for equal luminance up to 21 for black on white.
double contrastRatio(QRgb a, QRgb b)
{
    // Each 0 to 255 channel is turned into linear light (divided by 12.92 below the threshold,
    // otherwise raised to the 2.4 power) and weighted, green heaviest. Both luminances get 0.05
    // added, so equal colours give exactly 1.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Colours the video can show: a few levels of every palette, and the
// plain colours the green text is weakest on.
std::vector<QRgb> paletteColours()
{
    // The five fixed colours come first. Each palette that colours successfully adds five more,
    // one per grey level; a palette whose colouring fails is skipped.
    std::vector<QRgb> colours = {qRgb(255, 255, 255), qRgb(0, 255, 0), qRgb(170, 255, 0), qRgb(255, 255, 0),
                                 qRgb(0, 0, 0)};
    const uint8_t levels[] = {0, 64, 128, 192, 255};
    for (int palette : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 20, 21}) {
        uint8_t yuv[3 * 5];
        const ColorizeParam param{palette, 5, 0, 255, 0, 255};
        // Five grey levels are coloured to YUV and converted to BGR. Index 2 of each triple is
        // red, so the bytes are read in reverse for qRgb.
        if (ColorizeGray8(levels, yuv, &param) != kColorizeOk) continue;
        uint8_t bgr[3 * 5];
        Yuv444ToBgr(yuv, bgr, 5);
        for (int i = 0; i < 5; ++i) colours.push_back(qRgb(bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i]));
    }
    return colours;
}

TEST_F(SceneViewTest, FrameRateReadsOnEveryPalette)
{
    ctrl_->setVideoPlayFpsSlots(25.0f);
    // A 120 by 28 region at the top-left, where the frame rate is drawn. The image is filled with
    // the background and the control rendered over it, so only the overlay's own pixels differ
    // from it.
    const QRect text(0, 0, 120, 28);
    for (QRgb background : paletteColours()) {
        SCOPED_TRACE(QColor(background).name().toStdString());
        QImage image(text.size(), QImage::Format_RGB32);
        image.fill(background);
        ctrl_->render(&image, QPoint(), QRegion(text), QWidget::RenderFlags());
        // The best-told pixel of the text against the picture around it:
        // at least the guidelines' 3 for large text and graphics.
        double best = 1;
        // Only the best pixel must reach 3, so anti-aliased edges and untouched background (ratio
        // 1) cannot pull the result down.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) best = std::max(best, contrastRatio(image.pixel(x, y), background));
        EXPECT_GE(best, 3.0);
    }
}

TEST_F(SceneViewTest, DoubleClickAsksForFullScreenAndShowingIsReported)
{
    QSignalSpy full(ctrl_, &QVideoSceneViewCtrl::sendVideoFullSrceenSignal);
    // A double-click event and its release, with no tool chosen, ask once for full screen.
    send(QEvent::MouseButtonDblClick, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(full.count(), 1);

    QSignalSpy shown(ctrl_, &QVideoSceneViewCtrl::sendVideoSceneViewShowSignal);
    // Hiding and showing again fires the show signal exactly once.
    ctrl_->hide();
    ctrl_->show();
    EXPECT_EQ(shown.count(), 1);
}

// ---- Digital zoom ---------------------------------------------------------------------------
//
// A 640 x 512 frame at step 8 shows its centre 480 x 384 (from (80, 64)), at
// step 16 its centre 220 x 176 (from (210, 168)); the control is 640 x 512.

struct ZoomedPointRow {
    int step;
    QPoint click;     // control pixels
    QPoint rulePoint; // (ox + x * shown / 640) * 8192 / 640, likewise y
};

// Worked rows: at step 8 the click (639, 511) is frame (80 + 639 * 480 / 640, 64 + 511 * 384 /
// 512) = (559.25, 447.25). Times 12.8 and 16 that gives 7158.4 and 7156, stored as (7158, 7156).
// At step 16 the click (100, 50) is frame (244.375, 185.1875), giving (3128, 2963).
const ZoomedPointRow kZoomedPoints[] = {
    {0, {0, 0}, {0, 0}},
    {8, {0, 0}, {1024, 1024}},
    {8, {320, 256}, {4096, 4096}},
    {8, {639, 511}, {7158, 7156}},
    {16, {0, 0}, {2688, 2688}},
    {16, {100, 50}, {3128, 2963}},
    {16, {639, 511}, {5499, 5498}},
};

TEST_F(SceneViewTest, PointDrawnWhileZoomedStoresTheRulePointUnderThePointer)
{
    for (const ZoomedPointRow& row : kZoomedPoints) {
        SCOPED_TRACE(row.step);
        // Two traces, step and click x, because several rows share a step.
        SCOPED_TRACE(row.click.x());
        ctrl_->setDigitalZoom(QSize(kW, kH), row.step);
        const quint32 id = draw(RuleItem::kPoint, {{Step::Press, row.click}, {Step::Release, row.click}});
        ASSERT_NE(id, 0u);
        // The item sits under the pointer in control pixels, while the record holds the frame's
        // rule space; toRuleSpace must give that same stored point.
        EXPECT_EQ(pointsOf(id), vec({row.click})) << "drawn where the pointer is";
        const PicRuleRecord want = expectedRecord(id, 1, 0, 0, {row.rulePoint}, "P1");
        EXPECT_EQ(std::memcmp(&store().getDevRuleList()->records[0], &want, sizeof want), 0);
        EXPECT_EQ(ctrl_->toRuleSpace(row.click), row.rulePoint);
        // Cleared every row so the next point is again ruleId 1 with title P1.
        ctrl_->clearRules();
    }
}

TEST_F(SceneViewTest, RulesKeepTheirRecordsAndFollowTheZoom)
{
    const quint32 rect = draw(RuleItem::kRectangle, drag({50, 60}, {150, 110}));
    const quint32 line = draw(RuleItem::kLine, drag({300, 250}, {400, 300}));
    const quint32 poly = draw(RuleItem::kPolygon, clicks({{300, 100}, {360, 100}, {360, 160}}) +
                                                      std::vector<Step>{{Step::Press, {300, 160}, Qt::RightButton},
                                                                        {Step::Release, {300, 160}, Qt::RightButton}});
    // Records before any zoom; every zoom step below must leave the live list byte for byte as it
    // is here.
    const std::optional<PicRuleList> before = store().getDevRuleList();
    ASSERT_TRUE(before && before->count == 3);
    const std::vector<quint32> ids = {rect, line, poly};
    std::vector<QVector<QPoint>> unzoomed;
    for (quint32 id : ids) unzoomed.push_back(pointsOf(id));
    QSignalSpy changed(ctrl_, &QVideoSceneViewCtrl::sendItemChangeSignals);

    for (int step : {8, 16, 3, 0}) {
        SCOPED_TRACE(step);
        ctrl_->setDigitalZoom(QSize(kW, kH), step);
        const std::optional<PicRuleList> now = store().getDevRuleList();
        ASSERT_TRUE(now);
        // Both lists are copies read from the same store, so a whole-list memcmp catches any field
        // the zoom might have touched.
        EXPECT_EQ(std::memcmp(&*now, &*before, sizeof *now), 0) << "the records stay byte for byte";
        // Each item stands where its rule points are seen now.
        for (int i = 0; i < 3; ++i) {
            const QVector<QPoint> shown = pointsOf(ids[size_t(i)]);
            const PicRuleConfig& rule = before->records[i].rule;
            ASSERT_EQ(shown.size(), rule.pointNum);
            for (int k = 0; k < rule.pointNum; ++k) {
                // fromRuleSpace gives fractional control pixels; 1.5 allows for the item's integer
                // points.
                const QPointF want = ctrl_->fromRuleSpace(QPoint(rule.points[k].x, rule.points[k].y));
                EXPECT_NEAR(shown[k].x(), want.x(), 1.5) << i << "/" << k;
                EXPECT_NEAR(shown[k].y(), want.y(), 1.5) << i << "/" << k;
            }
        }
    }
    // Laying items out again for a zoom must not be reported as an edit, so no change signal fires
    // in any of the four steps.
    EXPECT_EQ(changed.count(), 0) << "laying out again is no change of a rule";
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(pointsOf(ids[i]), unzoomed[i]) << "back at step 0";

    // At step 8 the rectangle (frame 50..150 x 60..110) lies partly left of
    // and above the picture shown, at (-40, -5.3) .. (93.3, 61.3); the scene
    // still holds the whole frame.
    const auto near = [](const QVector<QPoint>& got, const std::vector<QPointF>& want) {
        // The sizes must match first; then each point must lie within one pixel per axis, since
        // the expected corners are fractions.
        if (got.size() != int(want.size())) return false;
        for (int k = 0; k < got.size(); ++k)
            if (std::abs(got[k].x() - want[size_t(k)].x()) > 1 || std::abs(got[k].y() - want[size_t(k)].y()) > 1)
                return false;
        return true;
    };
    ctrl_->setDigitalZoom(QSize(kW, kH), 8);
    // The scale at step 8 is 640 / 480 = 4/3. Frame (50, 60) maps to ((50 - 80) * 4/3, (60 - 64) *
    // 4/3) = (-40, -5.3), and frame (150, 110) to (93.3, 61.3).
    EXPECT_TRUE(near(pointsOf(rect), {{-40, -5.3}, {93.3, -5.3}, {93.3, 61.3}, {-40, 61.3}}));
    // The scene rect covers the whole frame at that scale, starting at -80 * 4/3 and -64 * 4/3,
    // while scene (0, 0) stays at control (0, 0).
    EXPECT_EQ(ctrl_->scene()->sceneRect(), QRectF(-80.0 * 4 / 3, -64.0 * 4 / 3, 640.0 * 4 / 3, 512.0 * 4 / 3));
    EXPECT_EQ(ctrl_->view()->mapFromScene(QPointF(0, 0)), QPoint(0, 0)) << "the view shows the control's pixels";
    // The part shown, as fractions of the frame: 80 / 640 = 0.125 and 480 / 640 = 0.75, and
    // likewise 64 / 512 and 384 / 512 vertically.
    EXPECT_EQ(ctrl_->visibleArea(), QRectF(0.125, 0.125, 0.75, 0.75));

    // Resized while zoomed: the same place in the picture.
    ctrl_->resize(2 * kW, 2 * kH);
    // At 1280 by 1024 the same frame corners scale by 8/3: (50 - 80) * 8/3 = -80, (60 - 64) * 8/3
    // = -10.7, (150 - 80) * 8/3 = 186.7.
    EXPECT_TRUE(near(pointsOf(rect), {{-80, -10.7}, {186.7, -10.7}, {186.7, 122.7}, {-80, 122.7}}));
    ctrl_->resize(kW, kH);
    ctrl_->setDigitalZoom(QSize(kW, kH), 0);
    EXPECT_EQ(pointsOf(rect), unzoomed[0]);
}

TEST_F(SceneViewTest, DragWhileZoomedMovesTheRuleByTheDistanceUnderThePointer)
{
    const quint32 id = draw(RuleItem::kRectangle, drag({200, 200}, {300, 280}));
    ctrl_->setDigitalZoom(QSize(kW, kH), 8);
    std::vector<ItemInfo> changes;
    QObject::connect(ctrl_, &QVideoSceneViewCtrl::sendItemChangeSignals, ctrl_,
                     [&changes](const ItemInfo& info) { changes.push_back(info); });
    const QVector<QPoint> start = pointsOf(id);
    // The centre of the rectangle, from corners 0 and 2, so the press lands inside the item rather
    // than on a handle.
    const QPoint grab = (start[0] + start[2]) / 2;
    // 40 x 30 control pixels at step 8 are 30 x 22.5 frame pixels: 384 x 360
    // in rule space.
    run({{Step::Press, grab}, {Step::Move, grab + QPoint(20, 15)}, {Step::Move, grab + QPoint(40, 30)},
         {Step::Release, grab + QPoint(40, 30)}});
    ASSERT_FALSE(changes.empty());
    const ItemInfo& last = changes.back();
    EXPECT_EQ(last.key, id);
    // Both ends are converted with toRuleSpace at the current zoom, so their difference is the
    // move in rule space.
    const QPoint from = ctrl_->toRuleSpace(start[0]);
    const QPoint to = ctrl_->toRuleSpace(last.points[0]);
    // The tolerances of 10 and 12 allow for rounding between control, frame and rule space across
    // the two moves.
    EXPECT_NEAR(to.x() - from.x(), 384, 10);
    EXPECT_NEAR(to.y() - from.y(), 360, 12);
}

TEST_F(SceneViewTest, CalibrationBoxesWhileZoomedKeepTheirRulePoints)
{
    // The zoom is set before the boxes arrive, yet the record must hold the rule points as given.
    // At step 16 the low box's frame corner (80, 192) maps to ((80 - 210) * 640 / 220, (192 - 168)
    // * 512 / 176) = (-378.2, 69.8).
    ctrl_->setDigitalZoom(QSize(kW, kH), 16);
    QSignalSpy added(ctrl_, &QVideoSceneViewCtrl::sendAddItemSignals);
    ctrl_->setCalibrationRectRetSlot(true, calibrationBoxes("30", "45"));
    ASSERT_EQ(added.count(), 2);
    const std::optional<PicRuleList> live = store().getDevRuleList();
    ASSERT_EQ(live->count, 2);
    const PicRuleRecord wantLow = expectedRecord(added.at(0).at(0).value<quint32>(), 1, 2, 1,
                                                 {{1024, 3072}, {3072, 3072}, {3072, 5120}, {1024, 5120}},
                                                 QByteArray("30\xE2\x84\x83"));
    EXPECT_EQ(std::memcmp(&live->records[0], &wantLow, sizeof wantLow), 0);
    // Frame 80..240 x 192..320 at step 16 (from (210, 168), 640 / 220 and
    // 512 / 176 wide): it starts far left of the picture shown.
    EXPECT_EQ(pointsOf(added.at(0).at(0).value<quint32>()).first(), QPoint(-379, 69));
}

TEST_F(SceneViewTest, MarkerTakesTheSpotsAndItemsFollowTheFreeze)
{
    // Spot positions are in control pixels. setHotColdVisible then shows the hot spot and hides
    // the cold one.
    VideoPointExItem::HotColdInfo info;
    info.hotX = 100;
    info.hotY = 50;
    info.hotText = "65.0";
    info.coldX = 500;
    info.coldY = 400;
    info.coldText = "5.0";
    ctrl_->setHotColdInfo(info);
    ctrl_->setHotColdVisible(true, false);
    VideoPointExItem* marker = ctrl_->hotColdMarker();
    EXPECT_EQ(marker->hotPoint(), QPoint(100, 50));
    EXPECT_EQ(marker->coldText(), "5.0");
    EXPECT_EQ(marker->deviceType(), 1) << "the simulated camera measures temperatures";
    EXPECT_TRUE(marker->hotVisible());
    EXPECT_FALSE(marker->coldVisible());
    // Sets both temperature texts to N/A.
    ctrl_->resetHotColdText();
    EXPECT_EQ(marker->hotText(), "N/A");
    EXPECT_EQ(marker->coldText(), "N/A");

    const quint32 id = draw(RuleItem::kPoint, {{Step::Press, {40, 40}}, {Step::Release, {40, 40}}});
    // One call turns rule items and the marker off or on alike.
    ctrl_->setItemsEnabled(false);
    EXPECT_FALSE(item(id)->isEnabled());
    EXPECT_FALSE(marker->isEnabled());
    ctrl_->setItemsEnabled(true);
    EXPECT_TRUE(item(id)->isEnabled());
    EXPECT_TRUE(marker->isEnabled());
}

// ---- Over a changing picture ------------------------------------------------------------

// A picture beneath the overlay that takes another colour at every paint,
// as the video does at every frame.
class ChangingPicture : public QWidget {
public:
    using QWidget::QWidget;
    // Counts paint events. Each paint picks a hue 37 degrees further at value 120, so no fill can
    // ever be the pure green (0, 255, 0) that greenPixels counts.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromHsv((paints++ * 37) % 360, 200, 120));
    }
};

// Counts only exact (0, 255, 0) pixels; edges blended with the picture below do not count.
int greenPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == qRgb(0, 255, 0);
    return n;
}

TEST_F(SceneViewTest, RulesStayDrawnOverAChangingPictureAndAreRedrawnOnlyWhenTheyChange)
{
    // A sibling placed under the overlay by lower(), so grabs of the host show the overlay over
    // it.
    auto* picture = new ChangingPicture(host_.get());
    picture->setGeometry(0, 0, kW, kH);
    picture->show();
    picture->lower();
    auto* view = qobject_cast<OverlaySceneView*>(ctrl_->view());
    ASSERT_NE(view, nullptr);
    // Grabs the host, so the picture is painted again for every shot; three passes of the event
    // loop let pending scene updates reach the view first.
    const auto screen = [&] {
        // The scene tells its changes from the event loop.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return host_->grab(QRect(0, 0, kW, kH - 60)).toImage();  // above the toolbar
    };

    const quint32 id = draw(3, drag({50, 60}, {250, 160}));
    ASSERT_NE(id, 0u);
    // Deselected so that handles add no green to the baseline count.
    item(id)->setSelected(false);
    const int drawn = greenPixels(screen());
    // 2 * (200 + 100) is the perimeter of the 200 by 100 rectangle, a lower bound for its outline.
    EXPECT_GT(drawn, 2 * (200 + 100)) << "the rectangle's outline";

    // Frames of the picture: the rule is laid over each as it is, without
    // drawing the scene again.
    const quint64 draws = view->layerDraws();
    // The picture's paint count rises each shot while the green count stays the same, and across
    // all five frames the view's layerDraws count must not move.
    for (int frame = 0; frame < 5; ++frame) {
        const int paints = picture->paints;
        const QImage shot = screen();
        EXPECT_GT(picture->paints, paints);
        EXPECT_EQ(greenPixels(shot), drawn);
    }
    EXPECT_EQ(view->layerDraws(), draws);

    // A change of the scene shows at the next paint: the handles of the
    // selection, a second rule, and the rules gone.
    item(id)->setSelected(true);
    const int selected = greenPixels(screen());
    // The bound adds room for four 8 by 8 squares, less an allowance of 200, and selecting must
    // make the view draw its layer again.
    EXPECT_GE(selected, drawn + 4 * 8 * 8 - 200);
    EXPECT_GT(view->layerDraws(), draws);
    ASSERT_NE(draw(3, drag({300, 200}, {500, 300})), 0u);
    // At least 500 green pixels more than the first rectangle alone, so the second one shows.
    EXPECT_GT(greenPixels(screen()), drawn + 500) << "the second rectangle";
    ctrl_->clearRules();
    EXPECT_EQ(greenPixels(screen()), 0);
}

// Where the overlay draws nothing, the video beneath shows exactly as it is:
// no fill of the whole control is blended over every frame.
TEST_F(SceneViewTest, WhereNothingIsDrawnThePictureBeneathIsUntouched)
{
    // Paints pure blue over its whole area, so any pixel the overlay blends over it would differ
    // from qRgb(0, 0, 255).
    class Solid : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 255)); }
    };
    auto* picture = new Solid(host_.get());
    picture->setGeometry(0, 0, kW, kH);
    picture->show();
    picture->lower();
    ASSERT_NE(draw(3, drag({50, 60}, {250, 160})), 0u);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Converted to RGB32 so pixel() returns opaque values that compare directly with qRgb.
    const QImage shot = host_->grab(QRect(0, 0, kW, kH)).toImage().convertToFormat(QImage::Format_RGB32);
    // Away from the frame rate, the rule and the toolbar.
    for (const QPoint& p : {QPoint(400, 100), QPoint(600, 30), QPoint(320, 300), QPoint(630, 500)})
        EXPECT_EQ(shot.pixel(p), qRgb(0, 0, 255)) << p.x() << "," << p.y();
}

}  // namespace
