// The refusal table of the temperature calibration module: the gain-mode
// page, the second calibration and the full blackbody calibration, each
// inside the live page as the program builds it (its device-command worker,
// the module's relays, the live rules on the video), over the simulated
// camera. Each row makes one camera call fail with a code, drives the page
// as the operator would, and checks what the operator reads (one message
// that stays: what failed, the code and its reason, the disconnect line for
// an unplugged camera; no success toast) and that the page shows what the
// camera holds, nothing the operator made lost.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "SceneMouse.h"
#include "SimCamera.h"
#include "simcam.h"
#include "calibration/QFullCalibration.h"
#include "calibration/QTempCaliModule.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/QDevCommExec.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QIconTextRBtn.h"
#include "liveview/QVideoPreviewModuleWidget.h"
#include "video/LiveRuleSet.h"
#include "video/QGainModeSwitch.h"
#include "video/QLoginSetting.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QSecondCalibration.h"
#include "video/QSecondCalibrationProcessDlg.h"
#include "video/QVideoSceneViewCtrl.h"

// Lets gtest print a QString in a failed expectation as its quoted text; it sits at global scope,
// beside QString, so the PrintTo lookup gtest does for that type finds it.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Kind = FakeUiPrompts::Kind;
using Page = QVideoPreviewModuleWidget;
using Second = QSecondCalibration;
using Full = QFullCalibration;

// Upper bound for every qWaitFor here; a wait returns as soon as its condition holds, so the 30 s
// only pass when a check is going to fail.
constexpr int kWaitMs = 30000;
// The temperature calibration module's place in the live page's column.
constexpr int kTempCaliModule = 7;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

// The keys of the live rules, in order.
std::vector<quint32> liveKeys()
{
    // Stays empty when the store holds no rule list at all, so a page with no live list compares
    // equal to one with no rules.
    std::vector<quint32> keys;
    // Keys are taken in the store's record order, so comparing two of these vectors also checks
    // that the order was kept.
    if (const std::optional<PicRuleList> list = store().getDevRuleList())
        for (int i = 0; i < list->size(); ++i) keys.push_back(list->records[i].key);
    return keys;
}

// The camera holds the live set as the page would send it now.
bool cameraHasLiveSet()
{
    // Without a live list there is nothing to compare, and the camera is reported as not holding
    // it.
    const std::optional<PicRuleList> list = store().getDevRuleList();
    if (!list) return false;
    // The expected block is rebuilt from the page's current list through the same conversion the
    // page uses to send rules.
    const USBSDK_Rules expected = LiveRuleSet::fromLiveSet(*list);
    USBSDK_Rules received;
    // The receive buffer is filled with a non-zero pattern so a struct the simulator left
    // unwritten cannot match the expected bytes.
    std::memset(&received, 0xAB, sizeof received);
    // SIMCAM_RULES_CLIENT picks the last rule block the client sent to camera 0; no recorded block
    // counts as no match.
    if (!SIMCAM_GetLastRules(0, SIMCAM_RULES_CLIENT, &received)) return false;
    // Byte comparison of the whole struct: every field, and every byte between fields, must agree.
    return std::memcmp(&expected, &received, sizeof expected) == 0;
}

// The inputs of the last call of function the camera took; empty when none.
std::string lastTaken(const char* function)
{
    // Two passes over the simulator's call log: the first only learns how many records there are,
    // the second copies them.
    int total = 0;
    long long overwritten = 0;
    // A null buffer of capacity 0 asks for the count alone.
    SIMCAM_GetCallLog(nullptr, 0, &total, &overwritten);
    // Sized one past the count, so the buffer is never empty even when the log is.
    std::vector<SIMCAM_CallRecord> log(size_t(total) + 1);
    SIMCAM_GetCallLog(log.data(), int(log.size()), &total, &overwritten);
    std::string args;
    // Later matches overwrite earlier ones, so the last matching call wins. Only records whose
    // result is non-zero, the calls the camera took, are kept; a call made to fail is skipped, and
    // "" then means no call of that name was accepted. Names are compared as logged, with their
    // USBSDK_ prefix.
    for (int i = 0; i < total && i < int(log.size()); ++i)
        if (std::strcmp(log[size_t(i)].function, function) == 0 && log[size_t(i)].result != 0)
            args = log[size_t(i)].args;
    return args;
}

USBSDK_FullCalibrationCollectConfig fullConfig()
{
    // Value-initialized so every state field starts at 0.
    USBSDK_FullCalibrationCollectConfig config{};
    // EXPECT rather than ASSERT because this helper returns a value; a failed read is recorded and
    // the struct is still returned.
    EXPECT_EQ(USBSDK_GetFullCalibrationCollectConfig(&config), 1);
    return config;
}

// Needed ahead of DoorRowCase, whose steps take the fixture by reference, while the fixture itself
// is parameterized on DoorRowCase.
class TempCaliDoor;

// One site: the call made to fail, the code, what the message names, and
// the operator's steps (act) and the page-against-camera checks (check).
struct DoorRowCase {
    // The row's name: printed by PrintTo and used by doorrow::name to name the generated test.
    std::string site;
    // Simulator call name without the USBSDK_ prefix, as SIMCAM_FailNext takes it.
    const char* call;
    // The code the failed call returns; the notice must quote it and CameraRefusal::reason of it.
    int code;
    // Text the single notice must start with.
    const char* failure;
    // Runs first: opens the page, clears the prompts, arms the fault and makes the one operator
    // move that reaches the call.
    std::function<void(TempCaliDoor&)> act;
    // Runs after the message checks, comparing what the page shows with what the simulator holds.
    std::function<void(TempCaliDoor&)> check;
};

// Makes a failing row print as its site name instead of the struct's raw bytes.
void PrintTo(const DoorRowCase& row, std::ostream* os)
{
    *os << row.site;
}

// Each test builds a fresh page connected to a reset simulator. The row's act and check get the
// fixture, so its helpers and members are public for them to use.
class TempCaliDoor : public ::testing::TestWithParam<DoorRowCase> {
public:
    // registerQueuedTypes runs once, before any test of the suite builds a page.
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        // A fresh simulator for each test, so no fault left armed by an earlier row is still
        // waiting.
        SIMCAM_Reset();
        SIMCAM_DeviceProfile profile;
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
        // The two-gear flag is set on the profile before connecting; the low-temperature gear row
        // asserts that the gear controls are shown.
        profile.supportLowTempTwoGear = 1;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
        SIMCAM_Scene still;
        ASSERT_NE(SIMCAM_GetScene(0, &still), 0);
        // The simulated scene is set with no hot motion.
        still.hotMotion = 0;
        ASSERT_NE(SIMCAM_SetScene(0, &still), 0);
        // The equilibrium the simulator reports; the last step of the table test expects the label
        // to read "Balanced" because of this value.
        ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);

        page_ = std::make_unique<Page>();
        // A fixed size, so the fractional drag points of SceneMouse fall on the same parts of the
        // video in every run.
        page_->resize(1006, 686);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        // The connect request is emitted only after the window is exposed, as the login dialog
        // would send it.
        emit page_->loginDialog()->sendConncetDeviceSignal(simcamera::firstDevice());
        // Connected, video drawn, thermal function open and the live global
        // block read: rules can be drawn.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return page_->isConnected() && !scene()->isHidden() && page_->sidePanel()->isEnabled() &&
                       store().getDevGlobalRuleConfig().has_value();
            },
            kWaitMs));
        // The thermal function status is polled separately through the SDK until it reads
        // non-zero.
        ASSERT_TRUE(QTest::qWaitFor([] { return USBSDK_GetThermalFunctionStatus() != 0; }, kWaitMs));
    }

    void TearDown() override
    {
        // Rules are cleared through the scene only while the wrapper still reports a connection;
        // the page is then destroyed before the SDK is closed.
        if (page_ && sdk().Connect()) scene()->clearRules();
        page_.reset();
        // Leaves the wrapper unfrozen for the next test.
        sdk().setFrozen(false);
        sdk().Close();
    }

    // These accessors go through the page each time, so they always return the widgets of the
    // current page_.
    QVideoSceneViewCtrl* scene() const { return page_->sceneView(); }
    QTempCaliModule* module() const { return page_->tempCaliModule(); }
    Second* second() const { return module()->secondCalibrationPage(); }
    Full* full() const { return module()->fullCalibrationPage(); }
    QGainModeSwitch* gain() const { return module()->gainModePage(); }

    // Every request out so far answered and taken, including the requests
    // those answers sent.
    void settle()
    {
        // Four rounds. In each, the blocking empty call returns only once the worker thread has
        // run everything queued before it, and processEvents then delivers its answers here. An
        // answer may queue a new request, so the round is repeated; a chain longer than four hops
        // would not be settled. BlockingQueuedConnection requires devCommExec to live on another
        // thread than this one.
        for (int i = 0; i < 4; ++i) {
            QMetaObject::invokeMethod(
                page_->devCommExec(), [] {}, Qt::BlockingQueuedConnection);
            QApplication::processEvents();
        }
    }

    // The module shown, with the second calibration page open as at start.
    void openModule()
    {
        // Switching the page's mode to the module's place opens the temperature calibration
        // module.
        page_->setMainWindowMode(kTempCaliModule);
        settle();
        // The second calibration page starts open and the camera in low mode; rows rely on this
        // start, for example the low mode's blackbody values 40 and 110.
        ASSERT_FALSE(second()->isHidden());
        ASSERT_EQ(gain()->cameraGainMode(), QGainModeSwitch::LowTemperMode);
    }
    void openFull()
    {
        ASSERT_NO_FATAL_FAILURE(openModule());
        // The fold button of the full calibration page opens it below the second calibration page.
        module()->foldButton(QTempCaliModule::FullCalibrationPage)->click();
        settle();
        ASSERT_FALSE(full()->isHidden());
    }

    // Two rectangles drawn by the operator over the video.
    void drawTwoRectangles()
    {
        SceneMouse mouse(scene());
        // With u at 0.10 and 0.55 the rectangles span x 0.10–0.22 and 0.55–0.67 over y 0.13–0.27,
        // so the two never overlap.
        for (double u : {0.10, 0.55}) {
            // setRectBtnSlots is called again before each of the two drags.
            scene()->setRectBtnSlots();
            mouse.drag(mouse.at(u, 0.13), mouse.at(u + 0.12, 0.27));
        }
        ASSERT_EQ(liveKeys().size(), 2u);
        // The rules only count as drawn once the camera holds exactly the set the page would now
        // send.
        ASSERT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
        // Keys kept for expectRulesKept; stays empty in rows that draw nothing.
        drawn_ = liveKeys();
    }
    // The operator's rules are still there, on the video and in the camera.
    void expectRulesKept()
    {
        // Same keys in the same order as drawn, the same number of items on the video, and the
        // camera holding that set.
        EXPECT_EQ(liveKeys(), drawn_);
        EXPECT_EQ(scene()->ruleItemList().size(), int(drawn_.size()));
        EXPECT_TRUE(QTest::qWaitFor(cameraHasLiveSet, kWaitMs));
    }

    // The row's call fails once with its code.
    void failNext() { ASSERT_EQ(SIMCAM_FailNext(GetParam().call, 1, GetParam().code), 1); }

    // Receives the notices, toasts and questions the page raises; answers and picks are queues of
    // replies given to questions and file choosers in order. Declared before page_, so it is built
    // before the page and destroyed after it.
    FakeUiPrompts prompts_;
    std::unique_ptr<Page> page_;
    // Keys recorded by drawTwoRectangles.
    std::vector<quint32> drawn_;
    // Removed with the fixture; the export and import rows use it as their folder.
    QTemporaryDir folder_;
};

TEST_P(TempCaliDoor, TheRefusalIsToldOnceAndThePageShowsWhatTheCameraHolds)
{
    // A single test body for all rows: act, wait for the notice, check the message, run the row's
    // check, then prove the page still answers.
    const DoorRowCase& row = GetParam();
    row.act(*this);
    // On timeout the toasts are printed, so a success shown in place of the refusal is visible in
    // the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts_.count(Kind::Notice) > 0; }, kWaitMs))
        << "nothing told; toasts: " << prompts_.texts(Kind::Toast).join('|').toStdString();
    // Settles before counting, so a second notice arriving late is still caught by the next check.
    settle();

    ASSERT_EQ(prompts_.count(Kind::Notice), 1) << prompts_.texts(Kind::Notice).join('|').toStdString();
    const QString told = prompts_.last(Kind::Notice).text;
    EXPECT_TRUE(told.startsWith(row.failure)) << told.toStdString();
    // Every refusal carries ",Error Code:" followed by the number and, in brackets,
    // CameraRefusal::reason of it.
    EXPECT_TRUE(
        told.contains(",Error Code:" + QString::number(row.code) + " (" + CameraRefusal::reason(row.code) + ")"))
        << told.toStdString();
    // Only an unplugged camera adds the line asking to connect it again.
    if (row.code == USBSDK_ERR_DISCONNECTED) {
        EXPECT_TRUE(told.contains("Connect it again")) << told.toStdString();
    }
    EXPECT_EQ(prompts_.count(Kind::Toast), 0) << prompts_.texts(Kind::Toast).join('|').toStdString();
    row.check(*this);
    // The page still answers: the equilibrium is asked and shown.
    second()->balancedStateLabel()->clear();
    second()->getBalancedStateSlot();
    EXPECT_TRUE(QTest::qWaitFor([&] { return second()->balancedStateLabel()->text() == "Balanced"; }, kWaitMs));
}

// A row's steps, as a function of the fixture.
template <typename F>
std::function<void(TempCaliDoor&)> step(F what)
{
    // Wraps any callable into the std::function the rows hold; the callable is copied into the
    // closure.
    return [what](TempCaliDoor& t) { what(t); };
}

// The pod and collect mode go in one request: a new collect mode set, and
// what the page and the camera hold after either call of it was refused
// (the collect mode it had, the pod mode the camera holds).
std::function<void(TempCaliDoor&)> collectConfig(bool act)
{
    // One helper for two rows: true gives the operator's steps, false gives the checks, so both
    // rows, failing the pod call or the collect call, expect the same end state.
    if (act)
        return [](TempCaliDoor& t) {
            ASSERT_NO_FATAL_FAILURE(t.openFull());
            t.prompts_.clear();
            t.failNext();
            // Index 1 is a collect mode different from the starting index 0.
            t.full()->collectModeComboBox()->setCurrentIndex(1);
            t.full()->button(Full::SetCollectConfigButton)->click();
        };
    return [](TempCaliDoor& t) {
        // No collect mode was accepted: the pod row's failure must also keep the collect call from
        // being sent, and the collect row's failure is the only call of it.
        EXPECT_EQ(lastTaken("USBSDK_SetFullCalibrationCollectMode"), "");
        EXPECT_EQ(t.full()->collectModeComboBox()->currentIndex(), 0);
        unsigned int on = 1;
        // on starts at 1 so a read that wrote nothing would not look like "off".
        ASSERT_EQ(USBSDK_GetFullCalibrationPodEnable(&on), 1);
        // The checkbox must show whatever pod mode the camera holds.
        EXPECT_EQ(t.full()->podEnableCheckBox()->isChecked(), on != 0);
    };
}

// Rows in the order gain mode, second calibration, full calibration; a site reads as the call, the
// slot, then the object relaying it.
const DoorRowCase kRows[] = {
    // ---- The gain-mode page ----
    {"SetGainMode__setGainModeSlot__TempCaliRelays", "SetGainMode", USBSDK_ERR_BUSY, "Failed to set gain mode",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         t.prompts_.clear();
         t.failNext();
         // Asks for high mode while the set fails; the check expects the camera still in low mode
         // and the low button checked.
         t.gain()->modeButton(QGainModeSwitch::HighTemperMode)->click();
     }),
     step([](TempCaliDoor& t) {
         int mode = -1;
         ASSERT_EQ(USBSDK_GetGainMode(&mode), 1);
         EXPECT_EQ(mode, QGainModeSwitch::LowTemperMode);
         EXPECT_TRUE(t.gain()->modeButton(mode)->isChecked());
         // The full calibration's blackbodies stay those of the low mode.
         EXPECT_EQ(t.full()->highTempEdit()->text(), "110");
     })},
    {"SetLowTemperatureTwoGear__setLowTempTwoGearSlot__TempCaliRelays", "SetLowTemperatureTwoGear",
     USBSDK_ERR_DISCONNECTED, "Failed to set low temp gear", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         // The two-gear row must be shown, or there would be no gear buttons to click.
         ASSERT_TRUE(t.gain()->isTwoGearRowShown());
         // Clicks whichever gear button is not checked, so the click always asks the camera for a
         // change.
         const bool automatic = t.gain()->autoGearButton()->isChecked();
         t.prompts_.clear();
         t.failNext();
         (automatic ? t.gain()->manualGearButton() : t.gain()->autoGearButton())->click();
     }),
     step([](TempCaliDoor& t) {
         int automatic = -1;
         int gear = -1;
         ASSERT_EQ(USBSDK_GetLowTemperatureTwoGear(&automatic, &gear), 1);
         // The camera's "automatic" is 0, its "manual" 1.
         EXPECT_EQ(t.gain()->autoGearButton()->isChecked(), automatic == 0);
         // Manual is checked exactly when the camera reports a non-zero value for automatic.
         EXPECT_EQ(t.gain()->manualGearButton()->isChecked(), automatic != 0);
     })},
    {"SaveDevImageParam__setSaveImageParamSlot__TempCaliRelays", "SaveDevImageParam", USBSDK_ERR_TIMEOUT,
     "Failed to save the gain mode", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         t.prompts_.clear();
         t.failNext();
         // The save asks a question first; the queued true confirms it, so the failing save call
         // is reached. The check expects exactly one question.
         t.prompts_.answers.enqueue(true);
         t.gain()->saveButton()->click();
     }),
     step([](TempCaliDoor& t) {
         EXPECT_EQ(t.prompts_.count(Kind::Question), 1);
         EXPECT_TRUE(t.gain()->modeButton(QGainModeSwitch::LowTemperMode)->isChecked());
     })},

    // ---- The second calibration ----
    {"TemperatureCalibrationInit__setSecondCalibrationInitSlot__TempCaliRelays", "TemperatureCalibrationInit",
     USBSDK_ERR_SLEEPING, "Failed to prepare the second calibration", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         // Closed and opened again: the page prepares the camera anew.
         t.module()->foldButton(QTempCaliModule::SecondCalibrationPage)->click();
         t.settle();
         t.prompts_.clear();
         t.failNext();
         t.module()->foldButton(QTempCaliModule::SecondCalibrationPage)->click();
     }),
     step([](TempCaliDoor& t) {
         // The page went on to read the results; a read is no operation.
         EXPECT_FALSE(t.second()->resultLabel(CalibrationGearResult::LowGear)->text().isEmpty());
     })},
    {"SetTemperatureCalibrationRECT__setSecCalibrationRectSlot__TempCaliRelays", "SetTemperatureCalibrationRECT",
     USBSDK_ERR_BUSY, "Failed to set the calibration boxes", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         ASSERT_NO_FATAL_FAILURE(t.drawTwoRectangles());
         t.prompts_.clear();
         t.failNext();
         t.prompts_.answers.enqueue(true);
         // Setting the boxes asks a question first; true lets it go on to the call that fails.
         t.second()->button(Second::SetCalibrationRectButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // Asked first; the operator's rules stay, the camera took no boxes.
         EXPECT_EQ(t.prompts_.count(Kind::Question), 1);
         t.expectRulesKept();
         // No call of setting the boxes was accepted, so the camera took no boxes.
         EXPECT_EQ(lastTaken("USBSDK_SetTemperatureCalibrationRECT"), "");
     })},
    {"SetSaveTemperatureCalibrationRECT__setSaveSecCalibrationRectSlot__QVideoPreviewModuleWidget",
     "SetSaveTemperatureCalibrationRECT", USBSDK_ERR_TIMEOUT, "Failed to save the calibration boxes",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         ASSERT_NO_FATAL_FAILURE(t.drawTwoRectangles());
         t.prompts_.clear();
         t.failNext();
         t.second()->button(Second::SaveCalibrationRectButton)->click();
     }),
     step([](TempCaliDoor& t) {
         t.expectRulesKept();
         EXPECT_EQ(lastTaken("USBSDK_SetSaveTemperatureCalibrationRECT"), "");
     })},
    {"SetTemperatureCalibrationBlackBodyTemp__setSecCalibrationBlackbodyTempSlot__TempCaliRelays",
     "SetTemperatureCalibrationBlackBodyTemp", USBSDK_ERR_DISCONNECTED, "Failed to set the blackbody temperatures",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         // The camera took 35/95 first.
         t.second()->highTempEdit()->setText("95");
         t.second()->lowTempEdit()->setText("35");
         t.second()->button(Second::SetBlackbodyTempButton)->click();
         t.settle();
         t.prompts_.clear();
         t.failNext();
         t.second()->highTempEdit()->setText("90");
         t.second()->lowTempEdit()->setText("30");
         t.second()->button(Second::SetBlackbodyTempButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // The accepted call's logged inputs are exactly the first pair.
         EXPECT_EQ(lastTaken("USBSDK_SetTemperatureCalibrationBlackBodyTemp"), "bb={low=35 high=95}");
         EXPECT_EQ(t.second()->lowTempEdit()->text(), "35");
         EXPECT_EQ(t.second()->highTempEdit()->text(), "95");
     })},
    {"SetAutoTemperatureCalibration__setSecCalibrateSlot__TempCaliRelays", "SetAutoTemperatureCalibration",
     USBSDK_ERR_SLEEPING, "Failed to start the calibration", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         ASSERT_NO_FATAL_FAILURE(t.drawTwoRectangles());
         // Calibrate must be offered once the boxes are drawn; the refusal is what is tested, not
         // a disabled button.
         ASSERT_TRUE(t.second()->button(Second::CalibrateButton)->isEnabled());
         t.prompts_.clear();
         t.failNext();
         t.second()->button(Second::CalibrateButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // No run in the camera, none polled; the dialog waits for Stop.
         double progress = -1;
         // A progress of 0 means no run started in the simulator.
         ASSERT_EQ(SIMCAM_GetValue(0, "calibProgress", &progress), 1);
         EXPECT_EQ(progress, 0.0);
         EXPECT_FALSE(t.second()->progressTimer()->isActive());
         EXPECT_TRUE(t.second()->processDialog()->isVisible());
         // The process dialog stays open after the refusal, so it is closed with Stop before
         // checking the rules.
         t.second()->processDialog()->stopButton()->click();
         t.settle();
         t.expectRulesKept();
     })},
    {"SetTemperatureCalibrationTime__setSaveSecCalibrationTimeSlot__TempCaliRelays", "SetTemperatureCalibrationTime",
     USBSDK_ERR_TIMEOUT, "Failed to record the calibration completion time", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         t.prompts_.clear();
         t.failNext();
         // Stamped only after a run reached 100 %: no control of its own.
         emit t.second()->sendSetCalibrationTimeSignal();
     }),
     step([](TempCaliDoor&) {
         EXPECT_EQ(lastTaken("USBSDK_SetTemperatureCalibrationTime"), "");
         USBSDK_TemperatureCalibraResult result{};
         ASSERT_EQ(USBSDK_GetTemperatureCalibrationResult(&result), 1);
         // An empty low time means no completion time was stamped.
         EXPECT_STREQ(result.lowTime, "");
     })},
    {"SetTemperatureCalibrationDefault__setSecCalibrationDefalutSlot__TempCaliRelays",
     "SetTemperatureCalibrationDefault", USBSDK_ERR_BUSY, "Failed to restore the calibration defaults",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openModule());
         t.prompts_.clear();
         t.failNext();
         // The restore is refused; the check expects the result label to show "Unknown", as read
         // back from the camera.
         t.second()->button(Second::RestoreDefaultButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // The results the camera still holds are read back.
         EXPECT_EQ(t.second()->resultLabel(CalibrationGearResult::LowGear)->text(), "Unknown");
     })},

    // ---- The full calibration ----
    {"SetFullCalibrationPodEnable__setFullCalibrationPodEnableSlot__TempCaliRelays", "SetFullCalibrationPodEnable",
     USBSDK_ERR_SLEEPING, "Failed to set the pod mode", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         // The camera starts with the pod mode off, so this click asks to turn it on; the check
         // expects it still off, camera and box alike.
         t.full()->podEnableCheckBox()->click();
     }),
     step([](TempCaliDoor& t) {
         unsigned int on = 1;
         ASSERT_EQ(USBSDK_GetFullCalibrationPodEnable(&on), 1);
         EXPECT_EQ(on, 0u);
         EXPECT_FALSE(t.full()->podEnableCheckBox()->isChecked());
     })},
    {"SetFullCalibrationPodEnable__setFullCalibrationCollectConfigSlot__TempCaliRelays", "SetFullCalibrationPodEnable",
     USBSDK_ERR_DISCONNECTED, "Failed to set the pod mode and the collect mode", collectConfig(true),
     collectConfig(false)},
    {"SetFullCalibrationCollectMode__setFullCalibrationCollectConfigSlot__TempCaliRelays",
     "SetFullCalibrationCollectMode", USBSDK_ERR_BUSY, "Failed to set the pod mode and the collect mode",
     collectConfig(true),
     collectConfig(false)},
    {"SetTemperatureCalibrationBlackBodyTemp__setFullCalibrationBlackbodyTempSlot__TempCaliRelays",
     "SetTemperatureCalibrationBlackBodyTemp", USBSDK_ERR_TIMEOUT, "Failed to set the blackbody temperatures",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         // No control sends the pair: the page's own request, from its fields.
         t.full()->lowTempEdit()->setText("30");
         t.full()->highTempEdit()->setText("90");
         // The pair emitted matches the fields just typed.
         emit t.full()->sendSetBlackbodyTempSignal(30, 90);
     }),
     step([](TempCaliDoor& t) {
         // The camera holds the defaults of its gain mode.
         EXPECT_EQ(lastTaken("USBSDK_SetTemperatureCalibrationBlackBodyTemp"), "");
         // The fields must go back to 40 and 110, and no blackbody call may have been accepted.
         EXPECT_EQ(t.full()->lowTempEdit()->text(), "40");
         EXPECT_EQ(t.full()->highTempEdit()->text(), "110");
     })},
    {"SetFullCalibrationCalTime__setFullCalibrationCalTimeSlot__TempCaliRelays", "SetFullCalibrationCalTime",
     USBSDK_ERR_SLEEPING, "Failed to set the calibration time", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         // 45 minutes is set and accepted first; the refused 20 must leave the camera and the
         // field at 45.
         t.full()->calTimeEdit()->setText("45");
         t.full()->button(Full::SetCalTimeButton)->click();
         t.settle();
         t.prompts_.clear();
         t.failNext();
         t.full()->calTimeEdit()->setText("20");
         t.full()->button(Full::SetCalTimeButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // The last accepted call carried 45.
         EXPECT_EQ(lastTaken("USBSDK_SetFullCalibrationCalTime"), "minutes=45");
         EXPECT_EQ(t.full()->calTimeEdit()->text(), "45");
     })},
    {"SetFullCalibrationRECT__setFullCalibrationCalibrateRectSlot__QVideoPreviewModuleWidget", "SetFullCalibrationRECT",
     USBSDK_ERR_DISCONNECTED, "Failed to save the calibration boxes", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         ASSERT_NO_FATAL_FAILURE(t.drawTwoRectangles());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::SaveCalibrateRectButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // The camera holds no boxes: "Collect" is not offered.
         EXPECT_EQ(lastTaken("USBSDK_SetFullCalibrationRECT"), "");
         // Collect is offered only once the camera holds boxes.
         EXPECT_FALSE(t.full()->button(Full::CollectButton)->isEnabled());
         t.expectRulesKept();
     })},
    {"SetFullCalibrationCollect__setFullCalibrationCollectSlot__TempCaliRelays", "SetFullCalibrationCollect",
     USBSDK_ERR_BUSY, "Failed to start the collection", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         ASSERT_NO_FATAL_FAILURE(t.drawTwoRectangles());
         // Saving the boxes succeeds here, which offers Collect.
         t.full()->button(Full::SaveCalibrateRectButton)->click();
         t.settle();
         ASSERT_TRUE(t.full()->button(Full::CollectButton)->isEnabled());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::CollectButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // A collect state of 0: no collection runs.
         EXPECT_EQ(fullConfig().collectState, 0);
         // Busy is no lost box: "Collect" stays offered.
         EXPECT_TRUE(t.full()->button(Full::CollectButton)->isEnabled());
         t.expectRulesKept();
     })},
    {"SetFullCalibrationCalibrate__setFullCalibrationCalibrateSlot__TempCaliRelays", "SetFullCalibrationCalibrate",
     USBSDK_ERR_TIMEOUT, "Failed to start the calibration", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::CalibrateButton)->click();
     }),
     step([](TempCaliDoor&) { EXPECT_EQ(fullConfig().calibrateState, 0); })},
    {"SetFullCalibrationSingleGearVerify__setFullCalibrationSingleGearVerifySlot__TempCaliRelays",
     "SetFullCalibrationSingleGearVerify", USBSDK_ERR_DISCONNECTED, "Failed to start the single gear verification",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::SingleGearVerifyButton)->click();
     }),
     step([](TempCaliDoor&) {
         // Neither gear's verification started.
         EXPECT_EQ(fullConfig().verifyLowState, 0);
         EXPECT_EQ(fullConfig().verifyHighState, 0);
     })},
    {"SetFullCalibrationComprehensiveVerify__setFullCalibrationComprehensiveVerifySlot__TempCaliRelays",
     "SetFullCalibrationComprehensiveVerify", USBSDK_ERR_SLEEPING, "Failed to start the comprehensive verification",
     step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::ComprehensiveVerifyButton)->click();
     }),
     step([](TempCaliDoor&) { EXPECT_EQ(fullConfig().verifyComprehensiveState, 0); })},
    {"SetFullCalibrationSaveConfig__setFullCalibrationSaveConfigSlot__TempCaliRelays", "SetFullCalibrationSaveConfig",
     USBSDK_ERR_BUSY, "Failed to save the calibration configuration", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::SaveConfigButton)->click();
     }),
     step([](TempCaliDoor& t) { EXPECT_TRUE(t.full()->button(Full::SaveConfigButton)->isEnabled()); })},
    {"SetFullCalibrationDefault__setFullCalibrationDefaultSlot__TempCaliRelays", "SetFullCalibrationDefault",
     USBSDK_ERR_TIMEOUT, "Failed to restore the calibration defaults", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         t.prompts_.clear();
         t.failNext();
         t.full()->button(Full::DefaultButton)->click();
     }),
     step([](TempCaliDoor& t) { EXPECT_TRUE(t.full()->button(Full::DefaultButton)->isEnabled()); })},
    {"GetTemperatureCalibrationConfig__QFullCalibration", "GetTemperatureCalibrationConfig", USBSDK_ERR_DISCONNECTED,
     "Failed to export the calibration configuration to ", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         ASSERT_TRUE(t.folder_.isValid());
         t.prompts_.clear();
         t.failNext();
         // The folder chooser's answer is the temporary folder.
         t.prompts_.picks.enqueue(t.folder_.path());
         t.full()->button(Full::ExportButton)->click();
     }),
     step([](TempCaliDoor& t) {
         // The notice names the folder in the platform's separators.
         EXPECT_TRUE(t.prompts_.last(Kind::Notice).text.contains(QDir::toNativeSeparators(t.folder_.path())));
         // Hidden files count too: a failed export leaves the folder completely empty.
         EXPECT_EQ(QDir(t.folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
     })},
    {"SetTemperatureCalibrationConfig__QFullCalibration", "SetTemperatureCalibrationConfig", USBSDK_ERR_BUSY,
     "Failed to import the calibration configuration from ", step([](TempCaliDoor& t) {
         ASSERT_NO_FATAL_FAILURE(t.openFull());
         ASSERT_TRUE(t.folder_.isValid());
         // A file the camera would take: its own configuration, exported.
         ASSERT_EQ(USBSDK_GetTemperatureCalibrationConfig(QFile::encodeName(t.folder_.path()).constData()), 1);
         // Exactly one .data file must appear, so the pick below is unambiguous.
         const QStringList files = QDir(t.folder_.path()).entryList({"*.data"}, QDir::Files);
         ASSERT_EQ(files.size(), 1);
         t.prompts_.clear();
         t.failNext();
         // The file chooser answers with that file.
         t.prompts_.picks.enqueue(t.folder_.filePath(files.first()));
         t.full()->button(Full::ImportButton)->click();
     }),
     step([](TempCaliDoor& t) {
         EXPECT_EQ(lastTaken("USBSDK_SetTemperatureCalibrationConfig"), "");
         EXPECT_EQ(fullConfig().collectState, 0);
         // The notice names the picked .data file right before the error code.
         EXPECT_TRUE(t.prompts_.last(Kind::Notice).text.contains(".data,Error Code:"));
     })},
};

// ValuesIn generates one test per row; doorrow::name gives each the row's site as its name.
INSTANTIATE_TEST_SUITE_P(DoorRows, TempCaliDoor, ::testing::ValuesIn(kRows), doorrow::name<DoorRowCase>);

// ---- Beside the table --------------------------------------------------------------

class TempCaliDoorTest : public TempCaliDoor {};

// The live rules give way to the camera's calibration boxes only once the
// camera took them.
TEST_F(TempCaliDoorTest, TheCalibrationBoxesReplaceTheLiveRulesOnceTheCameraTookThem)
{
    // The same steps as the refused set-boxes row, with the call left to succeed.
    ASSERT_NO_FATAL_FAILURE(openModule());
    ASSERT_NO_FATAL_FAILURE(drawTwoRectangles());
    prompts_.clear();
    prompts_.answers.enqueue(true);
    second()->button(Second::SetCalibrationRectButton)->click();
    settle();
    // On success the operator gets exactly one toast and no notice.
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
    EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
    const std::optional<PicRuleList> list = store().getDevRuleList();
    ASSERT_TRUE(list.has_value());
    // The list still holds two rules, but none of them keeps a drawn key, so all of them came from
    // the camera's boxes.
    ASSERT_EQ(list->size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::find(drawn_.begin(), drawn_.end(), list->records[i].key), drawn_.end()) << i;
        // Each rule name must end in the character 0x2103.
        EXPECT_TRUE(QString::fromUtf8(list->records[i].rule.name).endsWith(QChar(0x2103))) << i;
    }
}

// The operator reads the refusal in the program's language.
TEST_F(TempCaliDoorTest, ARefusalReadsInChinese)
{
    ASSERT_NO_FATAL_FAILURE(openFull());
    QTranslator chinese;
    // The translation is loaded from the program's resources; a failed load stops the test before
    // anything is asked.
    ASSERT_TRUE(chinese.load(":/Translation/Translation/vxt_zh.qm"));
    // Installed only around the refused request and removed right after the settle, before the
    // checks, so no later test runs translated and the translator is removed before it goes out of
    // scope.
    QApplication::installTranslator(&chinese);
    prompts_.clear();
    // The fault is armed by call name directly, outside the table's failNext.
    ASSERT_EQ(SIMCAM_FailNext("SetFullCalibrationCalTime", 1, USBSDK_ERR_BUSY), 1);
    full()->calTimeEdit()->setText("20");
    full()->button(Full::SetCalTimeButton)->click();
    settle();
    QApplication::removeTranslator(&chinese);

    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith(QString::fromUtf8("设置标定时间失败,错误码:7 (")))
        << prompts_.last(Kind::Notice).text.toStdString();
    // The field goes back to the 30 minutes the camera holds, not the 20 typed.
    EXPECT_EQ(full()->calTimeEdit()->text(), "30");
}

// A gain mode the camera could not tell is no gain mode: the second
// calibration's blackbody fields stay empty instead of showing the low
// mode's 40 and 110 while the camera runs the high one.
TEST_F(TempCaliDoorTest, AnUnreadGainModeLeavesTheBlackbodiesUnknown)
{
    // The camera is put in high mode through the SDK before the module opens.
    ASSERT_EQ(USBSDK_SetGainMode(QGainModeSwitch::HighTemperMode), 1);
    prompts_.clear();
    // Every read of the gain mode fails while the module opens.
    ASSERT_EQ(SIMCAM_FailNext("GetGainMode", 100, USBSDK_ERR_TIMEOUT), 1);
    // The module is opened by hand rather than through openModule, whose check of the gain mode
    // would fail here.
    page_->setMainWindowMode(kTempCaliModule);
    settle();
    SIMCAM_ClearFaults();
    EXPECT_EQ(second()->lowTempEdit()->text(), "");
    EXPECT_EQ(second()->highTempEdit()->text(), "");
    const QStringList told = prompts_.texts(Kind::Notice);
    EXPECT_TRUE(
        told.contains("The gain mode (and so the blackbody temperatures) could not be read,Error Code:8 (the "
                      "camera did not answer in time)"))
        << told.join('|').toStdString();

    // Read again with the camera answering: the high mode's pair.
    module()->foldButton(QTempCaliModule::SecondCalibrationPage)->click();
    module()->foldButton(QTempCaliModule::SecondCalibrationPage)->click();
    settle();
    // The high mode's pair, 300 and 550, replaces the empty fields.
    EXPECT_EQ(second()->lowTempEdit()->text(), "300");
    EXPECT_EQ(second()->highTempEdit()->text(), "550");
}

}  // namespace
