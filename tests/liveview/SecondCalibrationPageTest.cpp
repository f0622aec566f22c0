// The second calibration page against the simulated camera: its requests
// go through a real device-command worker on a thread of its own, relayed
// as the live page relays them, and the worker's answers come back into the
// page. The simulator runs on its manual clock, so the tests move the
// calibration's progress themselves and tick the page's progress poll by
// hand instead of waiting for its 1000 ms timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/PicRuleRecord.h"
#include "core/QDevCommExec.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QCustomLineEdit.h"
#include "video/CalibrationGearResult.h"
#include "video/QSecondCalibration.h"
#include "video/QSecondCalibrationProcessDlg.h"
#include "video/SecondCalibrationRun.h"

// Readable failure messages for the texts the tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using P = QSecondCalibration;
using W = QDevCommExec;
using Kind = FakeUiPrompts::Kind;
using Gear = CalibrationGearResult::Gear;

// Upper bound for every wait on a worker answer; qWaitFor returns as soon as its condition holds,
// so this bound only costs time when an answer never comes.
constexpr int kWaitMs = 30000;

// The style sheets the page is expected to put on its state and result labels: green for balanced
// or qualified, red for unbalanced or unqualified, and white for unknown.
const char* const kGreen = "QLabel {color:green;}";
const char* const kRed = "QLabel {color:red;}";
const char* const kWhite = "QLabel {color:white;}";

// A live rule by record type and area shape.
struct LiveRule {
    // Goes into the record's meterType: an area or a line record type.
    int32_t type;
    // Goes into the record's rule.param; lines carry 0 here, since only area rules are given a
    // shape.
    int32_t shape;
};
// The four rule kinds the tables install. Three are area shapes, used to check that a run needs
// exactly two rectangles; kLine is the one non-area rule.
constexpr LiveRule kRect{PicRuleRecord::kTypeArea, PicRuleRecord::kShapeRectangle};
constexpr LiveRule kEllipse{PicRuleRecord::kTypeArea, PicRuleRecord::kShapeEllipse};
constexpr LiveRule kPolygon{PicRuleRecord::kTypeArea, PicRuleRecord::kShapePolygon};
constexpr LiveRule kLine{PicRuleRecord::kTypeLine, 0};

// The camera's common measuring distance, metres.
float measuringDistance()
{
    // The struct is zero-initialised, so a failed read still returns a distance of 0 after the
    // expectation has failed. The SDK calls in this file report success as 1.
    USBSDK_GlobalTemperParam param{};
    EXPECT_EQ(USBSDK_GetCommonTemperParam(&param), 1);
    return param.distance;
}

// Shortcut to the singleton that holds the device's live rules; both the helpers below and the
// save relay read it.
ThermalImageData& store()
{
    return ThermalImageData::getInstance();
}

void clearLiveRules()
{
    // An empty optional means there is no list to read, so there is nothing to clear. Otherwise
    // the keys are gathered from the returned list first and then deleted one by one.
    const std::optional<PicRuleList> rules = store().getDevRuleList();
    if (!rules) return;
    std::vector<quint32> keys;
    for (int i = 0; i < rules->size(); ++i) keys.push_back(rules->records[i].key);
    for (quint32 key : keys) store().delDevRule(key);
}

// Replaces the live rules (a camera must be connected).
void setLiveRules(const std::vector<LiveRule>& rules)
{
    clearLiveRules();
    // The key is pre-incremented, so the rules get keys 101, 102 and so on. x0 is 1024 for key 101
    // and 5120 for key 102. Each box is 2048 wide and spans y 3072 to 5120, so successive boxes
    // sit side by side without overlapping.
    quint32 key = 100;
    for (const LiveRule& r : rules) {
        PicRuleRecord record{};
        record.key = ++key;
        record.rule.meterType = r.type;
        record.rule.param = r.shape;
        // Area records count four points and line records two; the four corners are copied in
        // either case.
        record.rule.pointNum = r.type == PicRuleRecord::kTypeArea ? 4 : 2;
        const int x0 = 1024 + int(key - 101) * 4096;
        const ThermPoint corners[] = {{x0, 3072}, {x0 + 2048, 3072}, {x0, 5120}, {x0 + 2048, 5120}};
        // Copies four ThermPoints, so rule.points must hold at least four.
        std::memcpy(record.rule.points, corners, sizeof corners);
        // addDevRule reports success as 0. A failed ASSERT here only returns from this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(store().addDevRule(&record), 0);
    }
}

std::vector<SIMCAM_CallRecord> callLog()
{
    // The first read passes no buffer and only learns the total. The second read fills a buffer
    // one larger than that total and is then trimmed to the total it reports; for example, a total
    // of 3 gives a buffer of 4, trimmed back to 3.
    int total = 0;
    long long overwritten = 0;
    SIMCAM_GetCallLog(nullptr, 0, &total, &overwritten);
    std::vector<SIMCAM_CallRecord> records(size_t(total) + 1);
    SIMCAM_GetCallLog(records.data(), int(records.size()), &total, &overwritten);
    records.resize(size_t(total));
    return records;
}

// "USBSDK_Name(args)" of the logged calls whose name holds the part.
QStringList calls(const char* part = "Calibration")
{
    // The default part matches every calibration call in the expected lists. "RECT" and
    // "BlackBody" narrow the log to the box calls or the blackbody calls, and each entry reads as
    // name(args).
    QStringList out;
    for (const SIMCAM_CallRecord& r : callLog()) {
        const QString name = QString::fromUtf8(r.function);
        if (name.contains(QLatin1String(part))) out << name + '(' + QString::fromUtf8(r.args) + ')';
    }
    return out;
}

// Expected log entries for a run. Both start and stop go through SetAutoTemperatureCalibration,
// with state 1 and state 0; the time stamp is set on success, and the result read ends every run
// path.
const QString kProgressCall = "USBSDK_GetAutoTemperatureCalibrationProgress(progress=out)";
const QString kResultCall = "USBSDK_GetTemperatureCalibrationResult(r=out)";
const QString kStartCall = "USBSDK_SetAutoTemperatureCalibration(state=1)";
const QString kStopCall = "USBSDK_SetAutoTemperatureCalibration(state=0)";
const QString kTimeCall = "USBSDK_SetTemperatureCalibrationTime()";

class SecondCalibrationPageTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any fixture. The signals cross to the worker's thread
    // through queued connections, and Qt can only queue argument types it has registered.
    static void SetUpTestSuite() { registerQueuedTypes(); }

    void SetUp() override
    {
        // Every case starts from a fresh simulator on the manual clock, with the first camera open
        // and no rules left over from an earlier case; the answer counts and prompt records are
        // emptied too.
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_TRUE(simcamera::openFirst());
        clearLiveRules();
        answers_.clear();
        prompts_.clear();
        prompts_.answers.clear();

        // The worker is created without a parent so it can be moved to the thread. Its deleteLater
        // runs when TearDown quits thread_, so the fixture never deletes it itself.
        worker_ = new QDevCommExec;
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_.start();

        // The page is built after the worker because wire() connects the two.
        page_ = std::make_unique<P>();
        // The test polls by hand; a real tick would add a progress call.
        heldTimer_.emplace(page_->progressTimer());
        wire();
        // The page is shown and exposed, so isVisible checks and simulated mouse clicks act on
        // real widgets.
        page_->resize(254, 640);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        // The calls made while opening the camera are dropped, so the expected lists hold only
        // what the page does.
        SIMCAM_ClearCallLog();
    }

    // A fresh page, worker and camera for the next case of a table.
    void reset()
    {
        // Runs TearDown and then SetUp on the same fixture. Table tests use it so each row gets a
        // new simulator, worker thread and page.
        TearDown();
        SetUp();
    }

    void TearDown() override
    {
        // The held timer was taken from the page's progress timer, so it is released before the
        // page is destroyed.
        heldTimer_.reset();
        page_.reset();
        // Waiting for the thread lets queued requests finish and the worker's deleteLater run
        // before the simulator is reset.
        thread_.quit();
        thread_.wait();
        // Rules are cleared only if the wrapper can still connect, since some cases close the
        // camera themselves.
        if (DeviceSdkWrapper::getInstance().Connect()) clearLiveRules();
        USBSDK_Close();
        SIMCAM_Reset();
    }

    // The host's relays: requests to the worker's slots (the boxes with the
    // live rules as they stand), answers back into the page. Each answer is
    // counted once the page has taken it.
    void wire()
    {
        P* p = page_.get();
        W* w = worker_;
        QObject::connect(p, &P::sendSecCalibraInitSignal, w, &W::setSecondCalibrationInitSlot);
        QObject::connect(p, &P::sendGetBalancedStateSignal, w, &W::getBalancedStateSlot);
        QObject::connect(p, &P::sendSetCalibrationRectSignal, w, &W::setSecCalibrationRectSlot);
        // The save request is not sent straight to the worker. A lambda on host_, in the main
        // thread, snapshots the live rules at the moment of the request and hands them by value to
        // the worker's slot. invokeMethod queues that functor into the worker's thread because the
        // worker lives there.
        QObject::connect(p, &P::sendSaveCalibrationRectSignal, &host_, [w] {
            QVector<PicRuleConfig> live;
            if (const std::optional<PicRuleList> rules = store().getDevRuleList())
                for (int i = 0; i < rules->size(); ++i) live.append(rules->records[i].rule);
            QMetaObject::invokeMethod(w, [w, live] { w->setSaveSecCalibrationRectSlot(live); });
        });
        QObject::connect(p, &P::sendSetCalibrationBlackbodyTempSignal, w, &W::setSecCalibrationBlackbodyTempSlot);
        QObject::connect(p, &P::sendCalibrateSignal, w, &W::setSecCalibrateSlot);
        QObject::connect(p, &P::sendGetCalibraProgSignal, w, &W::getSecCalibraProgSlot);
        QObject::connect(p, &P::sendSetCalibrationTimeSignal, w, &W::setSaveSecCalibrationTimeSlot);
        QObject::connect(p, &P::sendGetCalibrationResultSignal, w, &W::getSecCalibrationResultSlot);
        QObject::connect(p, &P::sendSetCalibrationDefaultSignal, w, &W::setSecCalibrationDefalutSlot);

        // The name given to answer() is the key that answers() and waitAnswers() count under.
        answer(&W::sendGetBalancedStateRetSignal, &P::getBalancedStateRetSlot, "balanced");
        answer(&W::sendSetCalibrationRectRetSignal, &P::setCalibrationRectRetSlot, "rect");
        answer(&W::sendSaveCalibrationRectRetSignal, &P::setSaveCalibrationRectRetSlot, "saveRect");
        answer(&W::sendSecCalibrationBlackbodyTempRetSignal, &P::setCalibrationBlackbodyTempRetSlot, "blackbody");
        answer(&W::sendCalibrateRetSignal, &P::setCalibrateRetSlot, "calibrate");
        answer(&W::sendGetCalibraProgRetSignal, &P::getCalibraProgRetSlot, "progress");
        answer(&W::sendSaveSecCalibraTimeRetSignal, &P::setSaveCalibrationTimeRetSlot, "time");
        answer(&W::sendGetCalibrationResultRetSignal, &P::setGetCalibrationResultRetSlot, "result");
        answer(&W::sendSetCalibrationDefaultRetSignal, &P::setCalibrationDefalutRetSlot, "default");
    }

    template <typename Signal, typename Slot>
    void answer(Signal signal, Slot slot, const char* name)
    {
        // Both connections cross threads, so both are queued, and the page's slot is invoked
        // before the counting lambda because it was connected first. A count therefore means the
        // page has already acted on that answer.
        QObject::connect(worker_, signal, page_.get(), slot);
        // Queued behind the page's own call of the same emission.
        QObject::connect(worker_, signal, &host_, [this, name] { ++answers_[name]; });
    }

    // QMap::value gives 0 for a name that has never been answered.
    int answers(const char* name) const { return answers_.value(name); }
    // Waits until the page has taken n answers of the kind in all.
    ::testing::AssertionResult waitAnswers(const char* name, int n)
    {
        // qWaitFor keeps processing events, which is what delivers the queued answers. A failure
        // names the kind, the count reached and the count expected.
        if (QTest::qWaitFor([&] { return answers(name) >= n; }, kWaitMs)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name << ": " << answers(name) << " answers, expected " << n;
    }

    // A real mouse click, so a disabled button does nothing, just as it would for a user.
    void click(P::Button which) { QTest::mouseClick(page_->button(which), Qt::LeftButton); }
    void type(QCustomLineEdit* edit, const QString& text)
    {
        // The edit is cleared and focused, then typed into key by key, so whatever the edit does
        // on each key press runs as it would for a user.
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }

    QSecondCalibrationProcessDlg* dialog() const { return page_->processDialog(); }
    QTimer* timer() const { return page_->progressTimer(); }

    // The page opened on a balanced camera, its first result read.
    void refreshBalanced()
    {
        // The camera is made balanced before the refresh. The refresh chain ends with the result
        // read (init, balanced state, result), so the first result answer means the whole chain is
        // done.
        ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);
        page_->refreshDeviceSupport();
        ASSERT_TRUE(waitAnswers("result", 1));
        ASSERT_TRUE(page_->button(P::CalibrateButton)->isEnabled());
    }

    // A run started and taken by the camera: boxes generated, two
    // rectangles among the live rules, the progress timer running.
    void startRun()
    {
        ASSERT_NO_FATAL_FAILURE(refreshBalanced());
        // The confirmation answer is queued before the click, because the page asks its question
        // during the click.
        prompts_.answers.enqueue(true);
        click(P::SetCalibrationRectButton);
        ASSERT_TRUE(waitAnswers("rect", 1));
        // The two rectangles go in after the boxes' answer, since the confirmation warns that
        // generating the boxes clears all rules.
        ASSERT_NO_FATAL_FAILURE(setLiveRules({kRect, kRect}));
        click(P::CalibrateButton);
        // The dialog is already shown by the click itself, before the camera has answered the
        // start.
        ASSERT_TRUE(dialog()->isVisible());
        ASSERT_TRUE(waitAnswers("calibrate", 1));
        ASSERT_TRUE(timer()->isActive());
        // From here on, the log and the prompts hold only what follows the start.
        SIMCAM_ClearCallLog();
        prompts_.clear();
    }

    // One tick of the progress poll, and its answer.
    void poll()
    {
        const int before = answers("progress");
        // Does what one timer tick would do, then waits for exactly one more progress answer.
        page_->checkCalibraProgressSlot();
        ASSERT_TRUE(waitAnswers("progress", before + 1));
    }

    // Records the page's questions, toasts and notices, and hands out the queued answers to its
    // questions.
    FakeUiPrompts prompts_;
    // Context object in the main thread for the relay and counting lambdas.
    QObject host_;
    // Count of answers the page has taken, by the name given in wire().
    QMap<QByteArray, int> answers_;
    QThread thread_;
    W* worker_ = nullptr;  // deleted on thread_'s finished
    // Destroyed after heldTimer_, because members go in reverse order of declaration; TearDown
    // releases both explicitly anyway.
    std::unique_ptr<P> page_;
    // Keeps the page's real progress timer from ticking on its own while a case runs.
    std::optional<HeldTimer> heldTimer_;
};

// ---- Connection, capabilities and equilibrium ------------------------------------------

TEST_F(SecondCalibrationPageTest, RefreshFollowsTheConnectionAndTheCamerasGears)
{
    // With a camera, a refresh asks for init, balanced state and result in that order, and the
    // second low gear block follows the profile's two-gear flag. Without a camera nothing is
    // asked, the buttons are disabled, and that block stays hidden even though the flag is 1.
    const struct {
        bool camera;
        int twoGears;
        bool buttonsEnabled;
        bool secondLowShown;
        QStringList calls;
    } cases[] = {
        {true,
         1,
         true,
         true,
         {"USBSDK_TemperatureCalibrationInit()", "USBSDK_GetTemperatureCalibrationBalancedState(state=out)",
          kResultCall}},
        {true,
         0,
         true,
         false,
         {"USBSDK_TemperatureCalibrationInit()", "USBSDK_GetTemperatureCalibrationBalancedState(state=out)",
          kResultCall}},
        {false, 1, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera << ", two gears " << c.twoGears);
        ASSERT_NO_FATAL_FAILURE(reset());
        // SetUp's SIMCAM_Reset restores the default profile, so the gear flag is set after reset()
        // and before the refresh that reads it.
        SIMCAM_DeviceProfile profile;
        ASSERT_EQ(SIMCAM_GetDeviceProfile(0, &profile), 1);
        profile.supportLowTempTwoGear = c.twoGears;
        ASSERT_EQ(SIMCAM_SetDeviceProfile(0, &profile), 1);
        ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);
        if (!c.camera) {
            // Closing before the refresh makes the page see no connection.
            ASSERT_EQ(USBSDK_Close(), 1);
        }

        page_->refreshDeviceSupport();
        if (c.camera) {
            // No answer comes back without a camera, so that case only processes events.
            ASSERT_TRUE(waitAnswers("result", 1));
        }
        QApplication::processEvents();

        for (int b = 0; b < P::ButtonCount; ++b) {
            // GetBalancedStateButton is expected to be enabled in every case, including without a
            // camera, where its request still goes out and fails.
            const bool expected = b == P::GetBalancedStateButton || c.buttonsEnabled;
            EXPECT_EQ(page_->button(P::Button(b))->isEnabled(), expected) << b;
        }
        EXPECT_EQ(page_->gearBlock(CalibrationGearResult::LowSecondGear)->isVisible(), c.secondLowShown);
        EXPECT_TRUE(page_->gearBlock(CalibrationGearResult::LowGear)->isVisible());
        EXPECT_TRUE(page_->gearBlock(CalibrationGearResult::HighGear)->isVisible());
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(SecondCalibrationPageTest, EquilibriumAnswerDecidesWhetherARunCanStart)
{
    const struct {
        bool camera;
        int balanced;  // the camera's state
        bool fails;    // the read fails
        const char* text;
        const char* style;
        bool calibrateEnabled;
        // -1 means no notice is expected; otherwise the expected notice is built by
        // CameraRefusal::unread with this code.
        int toldCode;  // a read told as not read with this code; -1 none
    } cases[] = {
        {true, 1, false, "Balanced", kGreen, true, -1},
        {true, 0, false, "Unbalanced", kRed, false, -1},
        {true, 1, true, "Unknown", kWhite, false, USBSDK_ERR_INJECTED},
        // Without a camera the button still asks, and the failed answer
        // shows "Unknown".
        {false, 1, false, "Unknown", kWhite, false, USBSDK_ERR_NOT_OPEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << ", camera " << c.camera);
        ASSERT_NO_FATAL_FAILURE(reset());
        if (c.camera) {
            ASSERT_EQ(SIMCAM_SetValue(0, "balanced", 1), 1);
            page_->refreshDeviceSupport();
            ASSERT_TRUE(waitAnswers("result", 1));
        } else {
            ASSERT_EQ(USBSDK_Close(), 1);
        }
        // The refresh itself brought one balanced answer, so the count is taken after it and the
        // click's answer is the next one.
        const int before = answers("balanced");
        ASSERT_EQ(SIMCAM_SetValue(0, "balanced", c.balanced), 1);
        if (c.fails) {
            // One failing call with code 0; the table expects such a failure to be told with
            // USBSDK_ERR_INJECTED.
            ASSERT_EQ(SIMCAM_FailNext("GetTemperatureCalibrationBalancedState", 1, 0), 1);
        }

        ASSERT_TRUE(page_->button(P::GetBalancedStateButton)->isEnabled());
        prompts_.clear();
        click(P::GetBalancedStateButton);
        ASSERT_TRUE(waitAnswers("balanced", before + 1));

        EXPECT_EQ(page_->balancedStateLabel()->text(), c.text);
        EXPECT_EQ(page_->balancedStateLabel()->styleSheet(), c.style);
        EXPECT_EQ(page_->button(P::CalibrateButton)->isEnabled(), c.calibrateEnabled);
        const QString unread = CameraRefusal::unread("The balanced state", c.toldCode);
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.toldCode < 0 ? QStringList{} : QStringList{unread});
        // A state not read stays unknown in another language too.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(page_.get(), &change);
        EXPECT_EQ(page_->balancedStateLabel()->text(), c.text);
    }
}

// The labels come back from what the page kept: the last successful
// equilibrium (0 before any, read as unbalanced) and the last successful
// result, even after a failed read showed "Unknown".
TEST_F(SecondCalibrationPageTest, LanguageChangeShowsWhatThePageKept)
{
    EXPECT_EQ(page_->balancedStateLabel()->text(), "Unknown");
    // Low is 1 (Qualified), high is 0 (Unqualified), and the second low gear is 2, which is shown
    // as "Unknown". The failed read that follows turns every label to "Unknown" until the language
    // change brings back what was kept.
    USBSDK_TemperatureCalibraResult qualified{};
    qualified.lowResult = 1;
    std::strcpy(qualified.lowTime, "2024-03-04 05:06:07");
    qualified.highResult = 0;
    std::strcpy(qualified.highTime, "2024-03-04 06:07:08");
    qualified.low2Result = 2;
    page_->setGetCalibrationResultRetSlot(true, qualified);
    page_->setGetCalibrationResultRetSlot(false, USBSDK_TemperatureCalibraResult{});
    EXPECT_EQ(page_->resultLabel(CalibrationGearResult::LowGear)->text(), "Unknown");
    EXPECT_EQ(page_->timeLabel(CalibrationGearResult::HighGear)->text(), "Unknown");

    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(page_.get(), &change);

    // No equilibrium was ever read successfully, so the kept state is 0 and shows as unbalanced,
    // in red.
    EXPECT_EQ(page_->balancedStateLabel()->text(), "Unbalanced");
    EXPECT_EQ(page_->balancedStateLabel()->styleSheet(), kRed);
    EXPECT_EQ(page_->resultLabel(CalibrationGearResult::LowGear)->text(), "Qualified");
    EXPECT_EQ(page_->timeLabel(CalibrationGearResult::LowGear)->text(), "2024-03-04 05:06:07");
    EXPECT_EQ(page_->resultLabel(CalibrationGearResult::HighGear)->text(), "Unqualified");
    EXPECT_EQ(page_->timeLabel(CalibrationGearResult::HighGear)->text(), "2024-03-04 06:07:08");
    EXPECT_EQ(page_->resultLabel(CalibrationGearResult::LowSecondGear)->text(), "Unknown");
    EXPECT_EQ(page_->timeLabel(CalibrationGearResult::LowSecondGear)->text(), "Unknown");
    // The dialog's button is retranslated along with the page.
    EXPECT_EQ(dialog()->stopButton()->text(), "Stop");
}

TEST_F(SecondCalibrationPageTest, ShowingThePageTurnsTheRuleToolsOff)
{
    // Hiding emits true and showing emits false, so the rule tools are back on while the page is
    // hidden.
    QSignalSpy spy(page_.get(), &P::sendSetRuleWidgetEnableSignal);
    page_->hide();
    page_->show();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_EQ(spy.at(1).at(0).toBool(), false);
}

// ---- Calibration boxes and blackbody temperatures ----------------------------------------

TEST_F(SecondCalibrationPageTest, CalibrationBoxesAreGeneratedOnlyAfterConfirmation)
{
    const struct {
        bool confirmed;
        bool fails;
        QStringList calls;
        // A null toast means no toast is expected, and the toast type is then -1.
        const char* toast;  // null: none
        int toastType;
        // Number of sendUpdateRulesParamsSignal emissions expected. Only an accepted generation
        // emits one, and only then does the measuring distance drop to 0.
        int paramsUpdates;
    } cases[] = {
        {false, false, {}, nullptr, -1, 0},
        {true, false, {"USBSDK_SetTemperatureCalibrationRECT(out=out)"}, "Operate succeed", 0, 1},
        // Refused: told until read with the camera's code, not toasted.
        {true, true, {"USBSDK_SetTemperatureCalibrationRECT(out=out)"}, nullptr, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "confirmed " << c.confirmed << ", fails " << c.fails);
        ASSERT_NO_FATAL_FAILURE(reset());
        page_->refreshDeviceSupport();
        ASSERT_TRUE(waitAnswers("result", 1));
        // The distance must be nonzero beforehand so that a drop to 0 after generation is a
        // visible change.
        const float before = measuringDistance();
        ASSERT_NE(before, 0.0f);
        SIMCAM_ClearCallLog();
        prompts_.clear();
        QSignalSpy updates(page_.get(), &P::sendUpdateRulesParamsSignal);
        if (c.fails) {
            ASSERT_EQ(SIMCAM_FailNext("SetTemperatureCalibrationRECT", 1, 0), 1);
        }
        // The question is asked in every case; the queued answer decides whether the request goes
        // out at all.
        prompts_.answers.enqueue(c.confirmed);

        click(P::SetCalibrationRectButton);
        if (c.confirmed) {
            // An unconfirmed case sends nothing, so there is no answer to wait for.
            ASSERT_TRUE(waitAnswers("rect", 1));
        }
        QApplication::processEvents();

        // The confirmation is asked exactly once, even when the camera refuses.
        ASSERT_EQ(prompts_.count(Kind::Question), 1);
        EXPECT_EQ(prompts_.last(Kind::Question).text, "Set RECT will clear all rules, please confirm");
        EXPECT_EQ(calls("RECT"), c.calls);
        if (c.toast) {
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{c.toast});
            EXPECT_EQ(prompts_.last(Kind::Toast).type, c.toastType);
            EXPECT_EQ(prompts_.last(Kind::Toast).msec, 1000);
        } else {
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        }
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  c.fails ? QStringList{"Failed to set the calibration boxes,Error Code:14 (the camera gave no reason)"}
                          : QStringList{});
        EXPECT_EQ(updates.count(), c.paramsUpdates);
        // Generated boxes measure at distance 0, as the confirmation says.
        EXPECT_EQ(measuringDistance(), c.paramsUpdates ? 0.0f : before);
    }
}

TEST_F(SecondCalibrationPageTest, SavingTheBoxesSendsTheLiveRules)
{
    const QString refused = "Failed to save the calibration boxes,Error Code:2 (the camera does not take this value)";
    // No box to send: the camera is not asked, and an earlier refusal's code
    // is not told for it, nor a code 0.
    const QString unasked = "Failed to save the calibration boxes (no error code from the camera)";
    const struct {
        std::vector<LiveRule> live;
        QStringList calls;
        const char* toast;
        QString notice;
    } cases[] = {
        {{kRect, kRect},
         {"USBSDK_SetSaveTemperatureCalibrationRECT(rules={count=2 ids=[1,2] types=[2,2]})"},
         "Operate succeed",
         {}},
        // The camera refuses anything but two area rules.
        {{kRect}, {"USBSDK_SetSaveTemperatureCalibrationRECT(rules={count=1 ids=[1] types=[2]})"}, nullptr, refused},
        {{}, {}, nullptr, unasked},
        {{kRect, kLine},
         {"USBSDK_SetSaveTemperatureCalibrationRECT(rules={count=2 ids=[1,2] types=[2,1]})"},
         nullptr,
         refused},
    };
    // One refresh serves every row. The rows run in order on the same page, so the empty row
    // follows a refusal, and its notice must not reuse that refusal's code.
    page_->refreshDeviceSupport();
    ASSERT_TRUE(waitAnswers("result", 1));
    int saved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.live.size());
        ASSERT_NO_FATAL_FAILURE(setLiveRules(c.live));
        SIMCAM_ClearCallLog();
        prompts_.clear();
        click(P::SaveCalibrationRectButton);
        // Even the empty row brings a saveRect answer, so the worker answers without calling the
        // camera; the counter rises by one per row.
        ASSERT_TRUE(waitAnswers("saveRect", ++saved));
        EXPECT_EQ(calls("RECT"), c.calls);
        // A refusal is told until read, with the camera's code (a wrong rule: an invalid argument).
        EXPECT_EQ(prompts_.texts(Kind::Toast), c.toast ? QStringList{c.toast} : QStringList{});
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
    }
}

// Typing never changes the text into another number: 1001 stays 1001 (to
// be refused at "Set"), not 100; "+1000" and "12a" stay as typed, not 1000
// and 12.
TEST_F(SecondCalibrationPageTest, BlackbodyFieldsKeepWhatIsTyped)
{
    // Range ends, an explicit plus sign, out-of-range values, leading zeros, a trailing letter, a
    // decimal and a leading space; each must stay exactly as typed.
    const char* const cases[] = {"-1000", "1000", "+1000", "999", "-5",  "0",
                                 "1001",  "-1001", "007",  "12a", "2.5", " 7"};
    for (QCustomLineEdit* edit : {page_->highTempEdit(), page_->lowTempEdit()}) {
        for (const char* typed : cases) {
            SCOPED_TRACE(typed);
            type(edit, QString::fromLatin1(typed));
            EXPECT_EQ(edit->text(), typed);
        }
    }
}

// The fields show the blackbodies the camera holds: its defaults for the
// gain mode until a pair is set, and after a refused pair what it kept.
TEST_F(SecondCalibrationPageTest, BlackbodyFieldsShowWhatTheCameraHolds)
{
    // Before any refresh the field is empty. After the refresh it shows the camera's defaults, 110
    // over 40.
    EXPECT_EQ(page_->highTempEdit()->text(), "");
    page_->refreshDeviceSupport();
    ASSERT_TRUE(waitAnswers("result", 1));
    EXPECT_EQ(page_->highTempEdit()->text(), "110");
    EXPECT_EQ(page_->lowTempEdit()->text(), "40");

    prompts_.clear();
    type(page_->highTempEdit(), "90");
    type(page_->lowTempEdit(), "30");
    click(P::SetBlackbodyTempButton);
    ASSERT_TRUE(waitAnswers("blackbody", 1));
    // The second pair is refused, so the fields fall back to 90 over 30, the pair the camera kept,
    // rather than the 95 over 35 typed.
    SIMCAM_FailNext("SetTemperatureCalibrationBlackBodyTemp", 1, 0);
    type(page_->highTempEdit(), "95");
    type(page_->lowTempEdit(), "35");
    click(P::SetBlackbodyTempButton);
    ASSERT_TRUE(waitAnswers("blackbody", 2));
    // The success is a toast; the refusal stays until read, with its code.
    EXPECT_EQ(prompts_.texts(Kind::Toast), (QStringList{"Operate succeed"}));
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith("Failed to set the blackbody temperatures,Error Code:"))
        << prompts_.last(Kind::Notice).text.toStdString();
    EXPECT_EQ(page_->highTempEdit()->text(), "90");
    EXPECT_EQ(page_->lowTempEdit()->text(), "30");
}

// A pair the camera took is of its session: connected again, it holds its
// defaults, and the fields show them.
TEST_F(SecondCalibrationPageTest, BlackbodyFieldsShowTheDefaultsOfANewSession)
{
    page_->refreshDeviceSupport();
    ASSERT_TRUE(waitAnswers("result", 1));
    type(page_->highTempEdit(), "90");
    type(page_->lowTempEdit(), "30");
    click(P::SetBlackbodyTempButton);
    ASSERT_TRUE(waitAnswers("blackbody", 1));
    ASSERT_EQ(page_->highTempEdit()->text(), "90");

    ASSERT_EQ(USBSDK_Close(), 1);
    // This refresh sees no camera and brings no result answer, so after reopening, the next result
    // answer is the second in all.
    page_->refreshDeviceSupport();
    ASSERT_TRUE(simcamera::openFirst());
    page_->refreshDeviceSupport();
    ASSERT_TRUE(waitAnswers("result", 2));
    EXPECT_EQ(page_->highTempEdit()->text(), "110");
    EXPECT_EQ(page_->lowTempEdit()->text(), "40");
}

TEST_F(SecondCalibrationPageTest, BlackbodyTemperaturesGoOutOnlyInsideTheRangeAndHighAboveLow)
{
    // Expected refusal texts. The page checks the fields before the order, and reports the high
    // field first when both are bad.
    const QString order = "High temperature should greater than low temperature";
    const QString high = "High Temper: Enter a whole number from -1000 to 1000.";
    const QString low = "Low Temper: Enter a whole number from -1000 to 1000.";
    const struct {
        const char* high;
        const char* low;
        const char* call;     // null: refused by the page
        QString refusal;
    } cases[] = {
        {"110", "40", "USBSDK_SetTemperatureCalibrationBlackBodyTemp(bb={low=40 high=110})", {}},
        {"20", "20", nullptr, order},
        {"-1000", "1000", nullptr, order},
        {"1000", "-1000", "USBSDK_SetTemperatureCalibrationBlackBodyTemp(bb={low=-1000 high=1000})", {}},
        // An empty field or a lone sign is no number: refused, never sent as 0.
        {"", "", nullptr, high},
        {"", "-5", nullptr, high},
        {"5", "", nullptr, low},
        {"-", "-5", nullptr, high},
        {"1001", "40", nullptr, "High Temper: The value must be at most 1000."},
        {"110", "-1001", nullptr, "Low Temper: The value must be at least -1000."},
        {"2.5", "1", nullptr, high},
        {"007", "-5", "USBSDK_SetTemperatureCalibrationBlackBodyTemp(bb={low=-5 high=7})", {}},
    };
    page_->refreshDeviceSupport();
    ASSERT_TRUE(waitAnswers("result", 1));
    // Counts only the rows that reach the camera; the final check shows that refused rows brought
    // no worker answer.
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.high << " over " << c.low);
        SIMCAM_ClearCallLog();
        prompts_.clear();
        type(page_->highTempEdit(), QString::fromLatin1(c.high));
        type(page_->lowTempEdit(), QString::fromLatin1(c.low));
        click(P::SetBlackbodyTempButton);
        if (c.call) {
            ASSERT_TRUE(waitAnswers("blackbody", ++sent));
            EXPECT_EQ(calls("BlackBody"), QStringList{c.call});
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            // A refused row has no answer to wait for, so pending events are processed before
            // checking that nothing was sent.
            QApplication::processEvents();
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.refusal});
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
            EXPECT_EQ(calls("BlackBody"), QStringList{});
        }
    }
    EXPECT_EQ(answers("blackbody"), sent);
}

// ---- The run ---------------------------------------------------------------------------

TEST_F(SecondCalibrationPageTest, RunStartsOnlyWithTwoRectangles)
{
    // The count is checked before the shape, so three rectangles get the count message, while two
    // rules with a non-rectangle get the shape message.
    const char* kCount = "The number of rule types is incorrect, there can only be 2";
    const char* kShape = "Wrong rule type, should be a rectangle";
    const struct {
        std::vector<LiveRule> live;
        const char* message;
    } cases[] = {
        {{}, kCount},
        {{kRect}, kCount},
        {{kRect, kRect, kRect}, kCount},
        {{kRect, kEllipse}, kShape},
        {{kLine, kRect}, kShape},
        {{kRect, kPolygon}, kShape},
    };
    // One balanced refresh serves every row; the Calibrate button stays enabled because no run
    // ever starts.
    ASSERT_NO_FATAL_FAILURE(refreshBalanced());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        SCOPED_TRACE(c.live.size());
        ASSERT_NO_FATAL_FAILURE(setLiveRules(c.live));
        SIMCAM_ClearCallLog();
        prompts_.clear();
        click(P::CalibrateButton);
        QApplication::processEvents();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.message});
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_EQ(calls(), QStringList{});
    }
}

TEST_F(SecondCalibrationPageTest, RunSucceedsAtHundredPercentAndShowsTheGearResult)
{
    const struct {
        int cameraVerdict;  // the simulated calibration's outcome
        const char* text;
        const char* style;
    } cases[] = {
        {1, "Qualified", kGreen},
        {0, "Unqualified", kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(reset());
        // Sets the outcome the simulated calibration reports, 1 or 0, before the run starts.
        ASSERT_EQ(SIMCAM_SetValue(0, "secondCalResult", c.cameraVerdict), 1);
        ASSERT_NO_FATAL_FAILURE(startRun());
        EXPECT_EQ(timer()->interval(), 1000);
        EXPECT_TRUE(dialog()->isModal());
        EXPECT_EQ(dialog()->windowModality(), Qt::ApplicationModal);
        const int results = answers("result");

        // Simulated time reaches 0, 4000 and 8000 ms before the three polls. The dialog must still
        // be open before each poll, so 100 % may come only at the third.
        for (int ms : {0, 4000, 4000}) {
            ASSERT_TRUE(dialog()->isVisible()) << "done before 100 %";
            ASSERT_EQ(SIMCAM_AdvanceTime(ms), 1);
            ASSERT_NO_FATAL_FAILURE(poll());
        }
        // On success the page stamps the time and then reads the result, so the result answer
        // marks the end.
        ASSERT_TRUE(waitAnswers("result", results + 1));

        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_FALSE(timer()->isActive());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Calibration success"});
        // The time is stamped before the result is read.
        const QStringList log = calls();
        ASSERT_GE(log.size(), 3);
        EXPECT_EQ(log.mid(log.size() - 3), (QStringList{kProgressCall, kTimeCall, kResultCall}));
        EXPECT_FALSE(log.contains(kStopCall));

        // The time label is compared against the low gear time the camera itself reports, and must
        // also match the date and time pattern.
        USBSDK_TemperatureCalibraResult camera{};
        ASSERT_EQ(USBSDK_GetTemperatureCalibrationResult(&camera), 1);
        EXPECT_EQ(page_->resultLabel(CalibrationGearResult::LowGear)->text(), c.text);
        EXPECT_EQ(page_->resultLabel(CalibrationGearResult::LowGear)->styleSheet(), c.style);
        EXPECT_EQ(page_->timeLabel(CalibrationGearResult::LowGear)->text(), QString::fromLatin1(camera.lowTime));
        EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                        .match(page_->timeLabel(CalibrationGearResult::LowGear)->text())
                        .hasMatch());
        // Gears not calibrated.
        for (Gear gear : {CalibrationGearResult::HighGear, CalibrationGearResult::LowSecondGear}) {
            EXPECT_EQ(page_->resultLabel(gear)->text(), "Unknown");
            EXPECT_EQ(page_->resultLabel(gear)->styleSheet(), kWhite);
            EXPECT_EQ(page_->timeLabel(gear)->text(), "Unknown");
        }
    }
}

TEST_F(SecondCalibrationPageTest, RunFailsWhenTheProgressStallsOrCannotBeRead)
{
    const struct {
        const char* name;
        // With this flag, secondCalStallAt freezes the simulated progress at 50.
        bool stall;         // progress frozen at 50
        int readFails;      // the first progress reads that fail, in a row
        int code;           // their code
        // A stall fails at the 21st answer below 100, and two failed reads in a row fail at the
        // second.
        int answersToFail;  // progress answers until the run fails
        const char* told;
    } cases[] = {
        {"stalled at 50 %", true, 0, 0, 21, "Calibration failed\nThe calibration did not reach 100 % in time."},
        {"progress read failed twice", false, 2, USBSDK_ERR_SLEEPING, 2,
         "Calibration failed\nFailed to read the calibration progress,Error Code:9 (the camera is asleep)"},
        // Unplugged during the run: told as a disconnect.
        {"camera gone during the run", false, 2, USBSDK_ERR_DISCONNECTED, 2,
         "Calibration failed\nFailed to read the calibration progress,Error Code:13 (the camera is not connected)\n"
         "The camera may hold what it held before or the new setting. Connect it again, check the setting and try "
         "again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(reset());
        if (c.stall) {
            ASSERT_EQ(SIMCAM_SetValue(0, "secondCalStallAt", 50), 1);
        }
        ASSERT_NO_FATAL_FAILURE(startRun());
        // With 8000 ms passed, a normal run answers 100 (see the success test), so in the read
        // rows only the injected failures keep it from succeeding.
        ASSERT_EQ(SIMCAM_AdvanceTime(8000), 1);
        if (c.readFails > 0) {
            ASSERT_EQ(SIMCAM_FailNext("GetAutoTemperatureCalibrationProgress", c.readFails, c.code), 1);
        }
        const int results = answers("result");

        // The progress count starts at 0 because SetUp clears it and startRun does not poll.
        // Before each poll the run must still be open, with nothing told yet.
        while (answers("progress") < c.answersToFail) {
            ASSERT_TRUE(dialog()->isVisible()) << "failed after " << answers("progress") << " answers";
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
            ASSERT_NO_FATAL_FAILURE(poll());
        }
        EXPECT_FALSE(dialog()->isVisible());
        EXPECT_FALSE(timer()->isActive());
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.told});
        // The page stops the camera, and the stop's answer fetches the result.
        ASSERT_TRUE(waitAnswers("result", results + 1));
        const QStringList log = calls();
        // Exactly one progress call per answer, and a failed run never stamps a completion time.
        EXPECT_EQ(log.count(kProgressCall), c.answersToFail);
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{kStopCall, kResultCall}));
        EXPECT_FALSE(log.contains(kTimeCall));
        // Further ticks ask nothing.
        page_->checkCalibraProgressSlot();
        QApplication::processEvents();
        EXPECT_EQ(calls().count(kProgressCall), c.answersToFail);
    }
}

// One progress read the camera does not answer is asked again at the next
// tick: the run goes on to its end.
TEST_F(SecondCalibrationPageTest, ASingleFailedProgressReadIsAskedAgain)
{
    ASSERT_NO_FATAL_FAILURE(reset());
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_EQ(SIMCAM_AdvanceTime(8000), 1);
    // A single timeout on one read. The loop polls up to 30 times, advancing 8000 ms after each,
    // and stops as soon as the dialog closes.
    ASSERT_EQ(SIMCAM_FailNext("GetAutoTemperatureCalibrationProgress", 1, USBSDK_ERR_TIMEOUT), 1);
    for (int i = 0; i < 30 && dialog()->isVisible(); ++i) {
        ASSERT_NO_FATAL_FAILURE(poll());
        ASSERT_EQ(SIMCAM_AdvanceTime(8000), 1);
    }
    // At least two progress answers: the failed read and the one that reached 100.
    EXPECT_GE(answers("progress"), 2);
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Calibration success"});
}

TEST_F(SecondCalibrationPageTest, StopEndsTheRunAndFetchesTheResult)
{
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_NO_FATAL_FAILURE(poll());
    const int results = answers("result");

    QTest::mouseClick(dialog()->stopButton(), Qt::LeftButton);
    // The dialog closes and the timer stops at the click itself, before the camera answers the
    // stop.
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(timer()->isActive());
    ASSERT_TRUE(waitAnswers("result", results + 1));

    EXPECT_EQ(calls(), (QStringList{kProgressCall, kStopCall, kResultCall}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    double progress = -1;
    // Simulated progress is read before and after another 8000 ms; the same value shows that the
    // stop halted the camera's run.
    ASSERT_EQ(SIMCAM_GetValue(0, "calibProgress", &progress), 1);
    ASSERT_EQ(SIMCAM_AdvanceTime(8000), 1);
    double later = -1;
    ASSERT_EQ(SIMCAM_GetValue(0, "calibProgress", &later), 1);
    EXPECT_EQ(later, progress) << "the camera's run still goes on";
}

TEST_F(SecondCalibrationPageTest, RefusedStartKeepsTheDialogUntilStop)
{
    ASSERT_NO_FATAL_FAILURE(refreshBalanced());
    ASSERT_NO_FATAL_FAILURE(setLiveRules({kRect, kRect}));
    // Code 0 makes the start fail; the table-free expectation below shows how that failure is
    // told.
    ASSERT_EQ(SIMCAM_FailNext("SetAutoTemperatureCalibration", 1, 0), 1);
    SIMCAM_ClearCallLog();
    prompts_.clear();

    click(P::CalibrateButton);
    ASSERT_TRUE(waitAnswers("calibrate", 1));
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to start the calibration,Error Code:14 (the camera gave no reason)"});
    prompts_.clear();
    // After a refused start the dialog stays open for the operator to close, and no polling
    // starts.
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(timer()->isActive());
    page_->checkCalibraProgressSlot();  // a tick would ask nothing either
    QApplication::processEvents();

    QTest::mouseClick(dialog()->stopButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog()->isVisible());
    // Two result answers: one from the refresh and one fetched by the stop's answer.
    ASSERT_TRUE(waitAnswers("result", 2));
    EXPECT_EQ(calls(), (QStringList{kStartCall, kStopCall, kResultCall}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A progress request still on its way when the operator stops: its answer
// (100 % here) must neither report success nor stamp a completion time on
// the stopped run.
TEST_F(SecondCalibrationPageTest, ProgressAnswerAfterStopChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(startRun());
    ASSERT_EQ(SIMCAM_AdvanceTime(8000), 1);
    const int results = answers("result");

    // The request is queued to the worker; the stop click follows in the same turn of the event
    // loop, before the answer can come back.
    page_->checkCalibraProgressSlot();
    dialog()->stopButton()->click();  // before the answer is back
    // Two calibrate answers: the start and the stop.
    ASSERT_TRUE(waitAnswers("calibrate", 2));
    ASSERT_TRUE(waitAnswers("result", results + 1));
    QApplication::processEvents();

    // The late progress answer did arrive, yet there is no success notice and no time call in the
    // log.
    EXPECT_EQ(answers("progress"), 1);
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(calls(), (QStringList{kProgressCall, kStopCall, kResultCall}));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_FALSE(timer()->isActive());
}

// Stop pressed before the camera took the start: the start's answer fetches
// the result and nothing starts polling afterwards.
TEST_F(SecondCalibrationPageTest, StopBeforeTheStartAnswerNeverPolls)
{
    ASSERT_NO_FATAL_FAILURE(refreshBalanced());
    prompts_.answers.enqueue(true);
    click(P::SetCalibrationRectButton);
    ASSERT_TRUE(waitAnswers("rect", 1));
    ASSERT_NO_FATAL_FAILURE(setLiveRules({kRect, kRect}));
    SIMCAM_ClearCallLog();

    click(P::CalibrateButton);
    // The stop goes out while the start's answer is still pending, so calibrate answers come from
    // both the start and the stop.
    dialog()->stopButton()->click();  // before the start's answer
    ASSERT_TRUE(waitAnswers("calibrate", 2));
    // Two result answers: the refresh's and the one fetched after the stop.
    ASSERT_TRUE(waitAnswers("result", 2));
    QApplication::processEvents();

    EXPECT_FALSE(timer()->isActive());
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(calls(), (QStringList{kStartCall, kStopCall, kResultCall}));
}

// ---- Results and defaults ----------------------------------------------------------------

TEST_F(SecondCalibrationPageTest, ResultLabelsShowEachGearsVerdictAndTime)
{
    // 32 characters that fill the field without a terminating NUL.
    const char kFull[] = "2024-05-06 07:08:09.123456789012";
    // 32 characters plus the literal's NUL make 33 bytes.
    static_assert(sizeof kFull == 33, "a full time field");
    const struct {
        int code;
        const char* time;  // the field holds at most its first 32 bytes
        const char* text;
        const char* style;
        // Codes 2 and -1 show "Unknown" for both verdict and time, whatever the time holds. Code 1
        // with an empty time shows an empty time.
        QString shownTime;
    } cases[] = {
        {1, "2024-01-02 03:04:05", "Qualified", kGreen, "2024-01-02 03:04:05"},
        {0, "2024-01-02 03:04:05", "Unqualified", kRed, "2024-01-02 03:04:05"},
        {2, "2024-01-02 03:04:05", "Unknown", kWhite, "Unknown"},
        {-1, "", "Unknown", kWhite, "Unknown"},
        {1, "", "Qualified", kGreen, ""},
        {1, kFull, "Qualified", kGreen, QString::fromLatin1(kFull)},
    };
    for (int gear = 0; gear < CalibrationGearResult::GearCount; ++gear) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "gear " << gear << ", code " << c.code << ", time " << c.time);
            USBSDK_TemperatureCalibraResult record;
            // Every other gear qualified, its time text and code bytes
            // right behind the field under test.
            std::memset(&record, 0x7f, sizeof record);
            record.lowResult = record.highResult = record.low2Result = 1;
            // Both arrays are indexed with the gear number, taken as Gear(i), in the order low,
            // high, low second.
            int32_t* codes[] = {&record.lowResult, &record.highResult, &record.low2Result};
            char* times[] = {record.lowTime, record.highTime, record.low2Time};
            *codes[gear] = c.code;
            // The field is zeroed first and at most 32 bytes copied in, so the full case leaves no
            // NUL inside it.
            std::memset(times[gear], 0, 32);
            std::memcpy(times[gear], c.time, std::min<size_t>(std::strlen(c.time), 32));
            prompts_.clear();

            page_->setGetCalibrationResultRetSlot(true, record);

            const Gear g = Gear(gear);
            EXPECT_EQ(page_->resultLabel(g)->text(), c.text);
            EXPECT_EQ(page_->resultLabel(g)->styleSheet(), c.style);
            EXPECT_EQ(page_->timeLabel(g)->text(), c.shownTime);
            for (int other = 0; other < CalibrationGearResult::GearCount; ++other) {
                if (other == gear) continue;
                EXPECT_EQ(page_->resultLabel(Gear(other))->text(), "Qualified") << other;
                EXPECT_EQ(page_->timeLabel(Gear(other))->text().size(), 32) << other;
            }
            // A read is no operation: nothing toasted.
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        }
    }

    prompts_.clear();
    // Records a kept refusal with the timeout code for the result read, then delivers a failed
    // answer. Every gear must read "Unknown", and one notice is told.
    DeviceSdkWrapper::getInstance().keepRefusal("GetTemperatureCalibrationResult", USBSDK_ERR_TIMEOUT);
    page_->setGetCalibrationResultRetSlot(false, USBSDK_TemperatureCalibraResult{});
    for (int gear = 0; gear < CalibrationGearResult::GearCount; ++gear) {
        EXPECT_EQ(page_->resultLabel(Gear(gear))->text(), "Unknown") << gear;
        EXPECT_EQ(page_->resultLabel(Gear(gear))->styleSheet(), kWhite) << gear;
        EXPECT_EQ(page_->timeLabel(Gear(gear))->text(), "Unknown") << gear;
    }
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    ASSERT_EQ(prompts_.count(Kind::Notice), 1);
    EXPECT_TRUE(prompts_.last(Kind::Notice).text.startsWith("The calibration results could not be read,Error Code:"));
}

TEST_F(SecondCalibrationPageTest, RestoreDefaultClearsTheResultsAndReadsThemAgain)
{
    const struct {
        bool fails;
        QStringList calls;
        QStringList toasts;
        // Expected text of every result and time label afterwards; in both rows it is what the
        // camera reports after the default request.
        const char* shown;  // every value label afterwards
    } cases[] = {
        {false, {"USBSDK_SetTemperatureCalibrationDefault()", kResultCall}, {"Operate succeed"}, "Unknown"},
        // Refused: told with the code, and the results the camera still
        // holds are read back.
        {true, {"USBSDK_SetTemperatureCalibrationDefault()", kResultCall}, {}, "Unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails);
        ASSERT_NO_FATAL_FAILURE(reset());
        page_->refreshDeviceSupport();
        ASSERT_TRUE(waitAnswers("result", 1));
        USBSDK_TemperatureCalibraResult qualified{};
        qualified.lowResult = qualified.highResult = qualified.low2Result = 1;
        // The labels are set to qualified directly, so a change to what the camera reports shows
        // up.
        page_->setGetCalibrationResultRetSlot(true, qualified);
        if (c.fails) {
            ASSERT_EQ(SIMCAM_FailNext("SetTemperatureCalibrationDefault", 1, 0), 1);
        }
        SIMCAM_ClearCallLog();
        prompts_.clear();

        click(P::RestoreDefaultButton);
        ASSERT_TRUE(waitAnswers("default", 1));
        // The default's answer leads to a result read in both rows, refused or not, so the second
        // result answer is awaited.
        ASSERT_TRUE(waitAnswers("result", 2));
        QApplication::processEvents();

        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(prompts_.texts(Kind::Toast), c.toasts);
        EXPECT_EQ(prompts_.texts(Kind::Notice),
                  c.fails ? QStringList{"Failed to restore the calibration defaults,Error Code:14 (the camera gave no "
                                        "reason)"}
                          : QStringList{});
        for (int gear = 0; gear < CalibrationGearResult::GearCount; ++gear) {
            EXPECT_EQ(page_->resultLabel(Gear(gear))->text(), c.shown) << gear;
            EXPECT_EQ(page_->timeLabel(Gear(gear))->text(), c.shown) << gear;
        }
    }
}

// ---- The run's course on its own ------------------------------------------------------

TEST(SecondCalibrationRunTest, ProgressAnswersEndTheRunAtHundredAtTheTwentyFirstBelowOrAtTwoFailedReads)
{
    using Step = SecondCalibrationRun::ProgressStep;
    struct Answer {
        bool ok;
        int value;
    };
    // n answers below 100, then the given ones.
    const auto below = [](int n, std::vector<Answer> then) {
        std::vector<Answer> out(size_t(n), Answer{true, 99});
        out.insert(out.end(), then.begin(), then.end());
        return out;
    };
    const struct {
        const char* name;
        std::vector<Answer> answers;
        Step last;  // the step of the last answer; every earlier one keeps polling
    } cases[] = {
        {"100 at once", {{true, 100}}, Step::Succeeded},
        {"over 100", below(1, {{true, 250}}), Step::Succeeded},
        {"100 at the 21st", below(20, {{true, 100}}), Step::Succeeded},
        {"one failed read is asked again", below(1, {{false, 100}, {true, 100}}), Step::Succeeded},
        {"a failed read counts as below", below(20, {{false, 0}}), Step::Failed},
        {"failed reads apart", {{false, 0}, {true, 99}, {false, 0}, {true, 100}}, Step::Succeeded},
        {"two failed reads in a row", below(1, {{false, 100}, {false, 100}}), Step::Failed},
        {"21 below", below(21, {}), Step::Failed},
        {"0 counts as below", below(20, {{true, 0}}), Step::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SecondCalibrationRun run;
        run.start();
        // A started run whose start the camera took begins polling.
        ASSERT_EQ(run.calibrateAnswered(true), SecondCalibrationRun::CalibrateStep::StartPolling);
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // A tick allows a request only when none is outstanding.
            ASSERT_TRUE(run.tick()) << i;
            EXPECT_FALSE(run.tick()) << "a second request while one is out";
            const Step step = run.progressAnswered(c.answers[i].ok, c.answers[i].value);
            ASSERT_EQ(step, i + 1 == c.answers.size() ? c.last : Step::KeepPolling) << i;
        }
        EXPECT_FALSE(run.tick()) << "polling after the end";
        // The stop flag is set only when the run failed.
        EXPECT_EQ(run.stopFlag(), c.last == Step::Failed);
        // A run counts as read-failed only when its last two answers both failed. For example, 99
        // followed by one failure is Stalled, while two failures in a row are ReadFailed.
        const bool readFailed = c.answers.size() >= 2 && !c.answers.back().ok && !c.answers[c.answers.size() - 2].ok;
        EXPECT_EQ(run.failure(), c.last != Step::Failed ? SecondCalibrationRun::Failure::None
                                 : readFailed           ? SecondCalibrationRun::Failure::ReadFailed
                                                        : SecondCalibrationRun::Failure::Stalled);
        // A failed run's stop answer asks for the result.
        if (c.last == Step::Failed) {
            // After a failure, the stop's answer leads to the result read.
            EXPECT_EQ(run.calibrateAnswered(true), SecondCalibrationRun::CalibrateStep::FetchResult);
        }
        // Once a run has ended, any further progress answer is ignored.
        EXPECT_EQ(run.progressAnswered(true, 100), Step::Ignore);
    }
}

}  // namespace
