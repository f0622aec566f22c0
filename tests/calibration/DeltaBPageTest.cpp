// The temperature-drift page: the no-camera guard of every button, the
// drift state each status byte shows with its buttons, the threshold
// guard, the switch answers and, against a real device-command worker over
// the simulated camera's manual clock, a drift run from switching on to a
// qualified check and its save, re-read from the camera; refused requests
// leave the screen agreeing with the camera.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "CorrectionTestSupport.h"
#include "DoorRow.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "calibration/CorrectionRules.h"
#include "calibration/QImageCorrectModule.h"
#include "calibration/QDeltaBWidget.h"
#include "calibration/StepOrderHint.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using D = QDeltaBWidget;

// The one facade instance every test shares; it outlives each fixture, which is why TearDown
// closes it.
DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The exact notice each button must raise when no camera is open; the first test compares against
// it word for word.
const QString kNotConnected = "Device is not connect.";
// The Unicode degree Celsius sign, which the page appends to a shown rise; for example, a rise of
// 1234 is expected as "12.34" followed by this sign.
const QString kDegrees = QString(QChar(0x2103));

// Has the facade keep code as the latest failure of call, as a worker's
// failing call would before its answer reaches the page.
void keepCode(const char* call, int code)
{
    // The forced failure always goes through GetTemperDriftSwitch, whatever call names, because
    // any failing facade call leaves code as the latest one. keepRefusal then files that code
    // under call. A failed ASSERT here returns from this helper only, not from the test.
    ASSERT_EQ(SIMCAM_FailNext("GetTemperDriftSwitch", 1, code), 1);
    int on = 0;
    // The armed failure makes this read return 0; on is only a place for the value to land.
    ASSERT_EQ(USBSDK_GetTemperDriftSwitch(&on), 0);
    sdk().keepRefusal(call);
}

// The page with a journal of every request it sends.
class DeltaBPageTest : public ::testing::Test {
protected:
    // Members are built in declaration order: prompts_, module_, alone_, page_. page_ must stay
    // declared after both owners, or it would bind to an object not yet made. Exactly one owner is
    // non-null.
    explicit DeltaBPageTest(bool inModule = false)
        : module_(inModule ? new QImageCorrectModule : nullptr),
          alone_(inModule ? nullptr : new D),
          page_(inModule ? *module_->deltaBPage() : *alone_)
    {
    }
    void SetUp() override
    {
        // Each test starts from the simulator's factory state, so values and failures armed by an
        // earlier test do not leak in.
        SIMCAM_Reset();
        // Each request the page emits is journalled under a short name. The order of sent_ is the
        // order of emission, and the tests compare whole lists.
        QObject::connect(&page_, qOverload<>(&D::sendGetTemperDriftSwitchSignal), [this] { sent_ << "getSwitch"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBThresholdSignal), [this] { sent_ << "getThreshold"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBTimeAndCountSignal), [this] { sent_ << "getRecord"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBResultSignal), [this] { sent_ << "getResult"; });
        QObject::connect(&page_, qOverload<int>(&D::sendSetDeltaBSwitchSignal),
                         [this](int v) { sent_ << QString("setSwitch(%1)").arg(v); });
        QObject::connect(&page_, qOverload<int>(&D::sendCollectDeltaBSignal),
                         [this](int v) { sent_ << QString("collect(%1)").arg(v); });
        // Only the count is journalled, not the first argument, so a save is checked by its count
        // alone, as in "save(8)".
        QObject::connect(&page_, qOverload<uint, uint>(&D::sendSaveDeltaBCountAndTimeSignal),
                         [this](uint, uint count) { sent_ << QString("save(%1)").arg(count); });
        QObject::connect(&page_, qOverload<>(&D::sendCheckDeltaBResultSignal), [this] { sent_ << "check"; });
        page_.show();
    }
    // Closing here makes the next test start without an open camera, even if this one opened one.
    void TearDown() override { sdk().Close(); }

    // A failed open marks the test failed, but the caller keeps running; only this helper returns.
    void open() { ASSERT_TRUE(simcamera::openFirst()); }
    // The switch read as on, as a refresh would leave it.
    void switchedOn()
    {
        // Feeds the page a successful switch read of 1, as the worker would after a refresh.
        // Clearing sent_ drops the threshold, record and state reads that this answer sends.
        page_.getTemperDriftSwitchRetSlot(true, 1);
        sent_.clear();
    }

    // Records each notice and toast the page raises. Tests clear calls before the step they check,
    // so earlier prompts do not count.
    FakeUiPrompts prompts_;
    // The page alone, or as the program holds it: inside the image
    // correction module, whose wiring to the worker is the program's own.
    std::unique_ptr<QImageCorrectModule> module_;
    std::unique_ptr<D> alone_;
    D& page_;
    // The names of the requests sent since the last clear, oldest first.
    QStringList sent_;
};

TEST_F(DeltaBPageTest, WithoutACameraEveryButtonTellsSoAndSendsNothing)
{
    // Enabled first, so the check below shows that refreshPage disables it without a camera.
    page_.saveButton()->setEnabled(true);
    page_.refreshPage();
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    EXPECT_TRUE(sent_.isEmpty());

    // The buttons are reachable as they would be after an earlier camera.
    for (QPushButton* b : {page_.collectButton(), page_.detectionButton(), page_.refreshButton(),
                           static_cast<QPushButton*>(page_.saveButton())})
        b->setEnabled(true);
    // A threshold inside 1..10, so Collect can only refuse because no camera is open.
    page_.thresholdEdit()->setText("5");
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"open", [this] { page_.openRadio()->click(); }},
        {"close", [this] { page_.closeRadio()->click(); }},
        {"collect", [this] { page_.collectButton()->click(); }},
        {"check", [this] { page_.detectionButton()->click(); }},
        {"refresh", [this] { page_.refreshButton()->click(); }},
        {"save", [this] { page_.saveButton()->click(); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.first);
        // Cleared per action, so each click must produce exactly one notice of its own.
        prompts_.calls.clear();
        a.second();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNotConnected});
        EXPECT_TRUE(sent_.isEmpty());
        // The click did not reach a camera: the switch shows what was read.
        EXPECT_FALSE(page_.openRadio()->isChecked());
        EXPECT_TRUE(page_.closeRadio()->isChecked());
    }
    EXPECT_EQ(page_.saveTimeValue()->text(), "");
}

// Each case is the read's success flag, the status byte, the expected state number, and the
// expected button enablement.
TEST_F(DeltaBPageTest, EachStatusByteShowsItsStateAndButtons)
{
    struct Case {
        bool bRet;
        unsigned char status;
        int state;
        int collect;  // 1 enabled, 0 disabled, -1 as before
        int detection;
        bool save;
    };
    // Every row with a failed read or any byte other than 0x32 leaves Save disabled. Only {true,
    // 0x32} gives state 8 and enables Save. With bRet false, the same 0x32 byte gives state 0, so
    // the byte is ignored when the read failed.
    const Case cases[] = {
        {false, 0x32, 0, 1, -1, false}, {true, 0x0A, 7, 0, -1, false}, {true, 0x1A, 7, 0, -1, false},
        {true, 0x32, 8, 1, 1, true},    {true, 0x12, 9, 1, 1, false},  {true, 0x02, 5, 0, 1, false},
        {true, 0x03, 5, 0, 1, false},   {true, 0x01, 3, 0, 0, false},  {true, 0x04, 4, 1, -1, false},
        {true, 0x40, 2, 1, -1, false},  {true, 0x80, 6, 1, -1, false}, {true, 0x00, 1, 1, -1, false},
    };
    for (const Case& c : cases) {
        // Each case runs with both buttons first off and then on, so the rows marked -1 prove the
        // button is left untouched rather than set.
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::to_string(c.bRet) + " status " + std::to_string(c.status) + " before " +
                         std::to_string(before));
            page_.collectButton()->setEnabled(before);
            page_.detectionButton()->setEnabled(before);
            page_.saveButton()->setEnabled(true);
            // A placeholder the rise must keep in every state but 3; in state 3 the value 1234
            // replaces it as "12.34" with the degree sign.
            page_.tempRiseValue()->setText("kept");
            page_.getDeltaBResultRetSlot(c.bRet, c.status, 1234);
            EXPECT_EQ(page_.state(), c.state);
            EXPECT_EQ(page_.stateValue()->text(), QString::fromLatin1(correction::driftStateText(c.state)));
            EXPECT_EQ(page_.stateValue()->styleSheet(), QString::fromLatin1(correction::driftStateStyle(c.state)));
            EXPECT_EQ(page_.collectButton()->isEnabled(), c.collect < 0 ? before : c.collect == 1);
            EXPECT_EQ(page_.detectionButton()->isEnabled(), c.detection < 0 ? before : c.detection == 1);
            EXPECT_EQ(page_.saveButton()->isEnabled(), c.save);
            // The rise is shown only while collecting.
            EXPECT_EQ(page_.tempRiseValue()->text(), c.state == 3 ? "12.34" + kDegrees : QString("kept"));
        }
    }
}

// The boundaries 1 and 10 are sent; 0, 11, -1, empty and non-numeric text are refused with the
// same notice.
TEST_F(DeltaBPageTest, CollectSendsOnlyAThresholdFromOneToTen)
{
    open();
    struct Case {
        const char* text;
        bool sent;
    };
    // A camera read can put any number in the field; the validator only
    // guards typing.
    const Case cases[] = {{"", false},  {"0", false}, {"11", false}, {"-1", false},
                          {"x", false}, {"1", true},  {"10", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sent_.clear();
        prompts_.calls.clear();
        // setText bypasses the validator, the way a value read from the camera would.
        page_.thresholdEdit()->setText(c.text);
        // The slot is called directly, so the range check is tested apart from the button.
        page_.collectTemperDriftBtnSlot();
        if (c.sent) {
            EXPECT_EQ(sent_, QStringList{QString("collect(%1)").arg(c.text)});
            EXPECT_TRUE(prompts_.calls.isEmpty());
        } else {
            EXPECT_TRUE(sent_.isEmpty());
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"DeltaB threshold is between [1, 10]"});
        }
    }
    // Typed, "11" stays 11 (not 1) and is refused at Collect.
    page_.thresholdEdit()->clear();
    sent_.clear();
    prompts_.calls.clear();
    // Typed through the validator, "11" keeps both digits; the refusal must then come from the
    // range check in Collect.
    QTest::keyClicks(page_.thresholdEdit(), "11");
    EXPECT_EQ(page_.thresholdEdit()->text(), "11");
    page_.collectButton()->click();
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"DeltaB threshold is between [1, 10]"});
}

// Only a successful read of exactly 1 opens the page. A value of 2 counts as closed, and a failed
// read tells its code.
TEST_F(DeltaBPageTest, OnlyASwitchReadOfOneOpensThePageAndReadsTheRest)
{
    open();
    struct Case {
        bool bRet;
        int nSwitch;
        bool open;
        QStringList sent;
        QStringList notices;
    };
    const Case cases[] = {
        {true, 1, true, {"getThreshold", "getRecord", "getResult"}, {}},
        {true, 0, false, {}, {}},
        {true, 2, false, {}, {}},
        {false,
         1,
         false,
         {},
         {"The temperature drift switch could not be read,Error Code:8 (the camera did not answer in time)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bRet) + " " + std::to_string(c.nSwitch));
        // Armed before every case, but the message shows only for the failed read. The timeout is
        // told as "Error Code:8".
        keepCode("GetTemperDriftSwitch", USBSDK_ERR_TIMEOUT);
        // Every case starts from a page read as closed, so a case that opens it is not masked by
        // the previous one.
        page_.getTemperDriftSwitchRetSlot(true, 0);
        sent_.clear();
        prompts_.calls.clear();
        page_.getTemperDriftSwitchRetSlot(c.bRet, c.nSwitch);
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
        EXPECT_EQ(page_.openRadio()->isChecked(), c.open);
        EXPECT_EQ(page_.closeRadio()->isChecked(), !c.open);
        // The three buttons follow the switch: enabled exactly when it shows open.
        for (QPushButton* b : {page_.collectButton(), page_.detectionButton(), page_.refreshButton()})
            EXPECT_EQ(b->isEnabled(), c.open);
    }
    // Refresh and the state reads after a collect or check need the switch on.
    page_.refreshTemperDriftResultBtnSlot();
    page_.collectDeltaBRetSlot(true);
    page_.checkDeltaBResultRetSlot(true);
    EXPECT_TRUE(sent_.isEmpty());
}

TEST_F(DeltaBPageTest, ARefusedSwitchShowsWhatTheCameraKept)
{
    open();
    switchedOn();
    // The radio only asks; the checks that follow show the page waits for the answer before
    // settling the switch.
    page_.closeRadio()->click();
    EXPECT_EQ(sent_, QStringList{"setSwitch(0)"});
    // Busy is told as code 7; on a refusal, the radio goes back to what the camera kept, which is
    // open.
    keepCode("SetTemperDriftSwitch", USBSDK_ERR_BUSY);
    page_.setDeltaBSwitchRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Set TemperDrift Switch failed.,Error Code:7 (the camera is busy with another procedure)"});
    EXPECT_TRUE(page_.openRadio()->isChecked());
    EXPECT_FALSE(page_.closeRadio()->isChecked());

    sent_.clear();
    // An accepted switch is confirmed by reading it back, with one success toast.
    page_.setDeltaBSwitchRetSlot(true);
    EXPECT_EQ(sent_, QStringList{"getSwitch"}) << "an accepted switch is read back";
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
}

TEST_F(DeltaBPageTest, ARefusedSaveLeavesTheLastSavedTime)
{
    open();
    switchedOn();
    // The camera reports 7 saves; the save request must ask for the next one.
    page_.getDeltaBTimeAndCountRetSlot(true, 1704067200u, 7);
    const QString saved = page_.saveTimeValue()->text();
    // The count sent is the shown count plus one: 7 becomes "save(8)". The shown time waits for
    // the camera's answer.
    page_.saveTemperDriftTimeAndCountBtnSlot();
    EXPECT_EQ(sent_, QStringList{"save(8)"});
    EXPECT_EQ(page_.saveTimeValue()->text(), saved) << "nothing is shown before the camera took it";
    // Sleeping is told as code 9, and the earlier time and count stay shown.
    keepCode("SaveTemperDrift", USBSDK_ERR_SLEEPING);
    page_.saveDeltaBTimeAndCountRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Save temperDrift count and time failed.,Error Code:9 (the camera is asleep)"});
    EXPECT_EQ(page_.saveTimeValue()->text(), saved);
    EXPECT_EQ(page_.saveCountValue()->text(), "7");
}

TEST_F(DeltaBPageTest, FailedReadsTellTheirOwnMessages)
{
    open();
    switchedOn();
    page_.thresholdEdit()->setText("4");
    // Each call gets its own kept timeout code, so each slot's notice must read that call's code.
    for (const char* call : {"GetTemperDriftThreshold", "GetTemperDriftDataAndCounts", "CollectTemperDrift",
                             "CheckTemperDrift", "GetTemperDriftCollectResult"})
        keepCode(call, USBSDK_ERR_TIMEOUT);
    // The values passed with a failed answer (3, 5, 5, 0x32) must all be ignored; none may reach
    // the screen or enable Save.
    page_.getDeltaBThresholdRetSlot(false, 3);
    page_.getDeltaBTimeAndCountRetSlot(false, 5, 5);
    page_.collectDeltaBRetSlot(false);
    page_.checkDeltaBResultRetSlot(false);
    page_.getDeltaBResultRetSlot(false, 0x32, 0);
    const QString late = ",Error Code:8 (the camera did not answer in time)";
    EXPECT_EQ(prompts_.texts(Kind::Notice), (QStringList{"The DeltaB threshold could not be read" + late,
                                                         "The temperature drift save record could not be read" + late,
                                                         "Collect Failed" + late, "Check temperDrift failed." + late,
                                                         "The temperature drift state could not be read" + late}));
    // No failure may send a follow-up request.
    EXPECT_TRUE(sent_.isEmpty());
    // Nothing read is shown as read; the typed threshold stays.
    EXPECT_EQ(page_.saveCountValue()->text(), "");
    EXPECT_EQ(page_.saveTimeValue()->text(), "");
    EXPECT_EQ(page_.thresholdEdit()->text(), "4");
    EXPECT_FALSE(page_.saveButton()->isEnabled());
}

TEST_F(DeltaBPageTest, LanguageChangeTranslatesTextsAndTheShownState)
{
    // The translator marks each text it translates with its context, so the checks below show
    // which texts were re-translated.
    imagepages::TaggingTranslator translator;
    // State 8 is stored first, so the re-translated state text proves the page rebuilds it from
    // the stored state.
    page_.getDeltaBResultRetSlot(true, 0x32, 0);
    QCoreApplication::installTranslator(&translator);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page_, &change);
    // Removed straight after the event; the texts keep what the event set.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(page_.stateValue()->text(), "QDeltaBWidget|Check success: Qualified");
    EXPECT_EQ(page_.collectButton()->text(), "QDeltaBWidget|Collect");
    EXPECT_EQ(page_.detectionButton()->text(), "QDeltaBWidget|Detection");
    EXPECT_EQ(page_.refreshButton()->toolTip(), "QDeltaBWidget|Refresh");
    EXPECT_EQ(page_.saveButton()->textLabel()->text(), "QDeltaBWidget|Save");
}

// The page wired straight to a real worker on its thread.
class DeltaBWorkerTest : public DeltaBPageTest {
protected:
    // Built inside the module, so the page's wiring to the worker is the program's own.
    DeltaBWorkerTest() : DeltaBPageTest(true) {}
    void SetUp() override
    {
        DeltaBPageTest::SetUp();
        // Puts the simulated camera on the manual clock, so only SIMCAM_AdvanceTime moves its
        // time.
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        QDevCommExec* w = workers_.worker();
        using W = QDevCommExec;
        // The module's connections come first. The counters below are connected later, so for each
        // answer the page's slot runs before the count, and any request the page sends in reply is
        // already in sent_.
        QImageCorrectModule::connectWorker(module_.get(), w);
        // Counted after the page has taken each answer.
        for (auto signal : {&W::sendSetDeltaBSwitchSignal, &W::sendCollectDeltaBSignal,
                            &W::sendSaveDeltaBCountAndTimeSignal, &W::sendCheckDeltaBResultSignal})
            QObject::connect(w, signal, &journal_, [this](bool) { ++answers_; });
        QObject::connect(w, &W::sendGetTemperDriftSwitchSignal, &journal_, [this] { ++answers_; });
        QObject::connect(w, &W::sendGetDeltaBThresholdSignal, &journal_, [this] { ++answers_; });
        QObject::connect(w, &W::sendGetDeltaBTimeAndCountSignal, &journal_, [this] { ++answers_; });
        QObject::connect(w, &W::sendGetDeltaBResultSignal, &journal_, [this] { ++answers_; });
        open();
    }

    // Waits for the answer to every request sent so far.
    void settle()
    {
        // Done once every request sent so far has an answer; waitFor gives up after 30 seconds. On
        // failure it prints the requests sent.
        ASSERT_TRUE(waitFor([this] { return answers_ >= sent_.size(); })) << sent_.join(' ').toStdString();
    }
    // A refresh asks for the drift state; settle waits until the page has the answer.
    void refreshState()
    {
        page_.refreshButton()->click();
        settle();
    }

    // Members are destroyed in reverse order: journal_ first, then the worker thread is stopped
    // and joined. The base's page and module are destroyed after that, so no answer can arrive for
    // a deleted page.
    WorkerThread workers_;
    QObject journal_;
    int answers_ = 0;
};

TEST_F(DeltaBWorkerTest, ACollectionGoesFromCollectingToQualifiedAndItsSaveIsReadBack)
{
    // A refresh reads the switch first; the factory camera answers off.
    page_.refreshPage();
    settle();
    EXPECT_TRUE(page_.closeRadio()->isChecked()) << "factory: off";
    // Opening sends the switch, reads it back, then reads threshold, record and state. settle
    // covers this whole chain because each follow-up is counted before its trigger.
    page_.openRadio()->click();
    settle();
    ASSERT_EQ(simValue("driftSwitch"), 1);
    ASSERT_TRUE(page_.openRadio()->isChecked());
    EXPECT_EQ(page_.thresholdEdit()->text(), "5") << "the camera's last threshold";
    EXPECT_EQ(page_.state(), 2) << "never collected";
    EXPECT_EQ(page_.saveCountValue()->text(), "0");
    EXPECT_EQ(page_.saveTimeValue()->text(), "") << "never saved: no time";

    page_.thresholdEdit()->setText("3");
    page_.collectButton()->click();
    settle();
    EXPECT_EQ(page_.state(), correction::kDriftCollecting);
    // After 1500 ms of camera time, the collection is still running and the rise reads 1.50.
    SIMCAM_AdvanceTime(1500);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftCollecting);
    EXPECT_EQ(page_.tempRiseValue()->text(), "1.50" + kDegrees);
    EXPECT_FALSE(page_.collectButton()->isEnabled());

    // 3500 ms in all completes the collection; Save stays off until a qualified check.
    SIMCAM_AdvanceTime(2000);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftCollected);
    EXPECT_FALSE(page_.saveButton()->isEnabled());

    page_.detectionButton()->click();
    settle();
    EXPECT_EQ(page_.state(), correction::kDriftChecking);
    // 3000 ms of camera time completes the check as qualified, which is the only state that
    // enables Save.
    SIMCAM_AdvanceTime(3000);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftQualified);
    EXPECT_EQ(page_.stateValue()->text(), "Check success: Qualified");
    ASSERT_TRUE(page_.saveButton()->isEnabled());

    // Brackets the save time between two readings of the same clock the page uses.
    const uint before = correction::saveTimeNow();
    page_.saveButton()->click();
    settle();
    // The save's answer asks for the record again, so a second wait covers that read.
    settle();  // the re-read after the save
    USBSDK_TemperDriftRecord record{};
    ASSERT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
    EXPECT_EQ(record.count, 1u);
    EXPECT_GE(record.time, before);
    EXPECT_LE(record.time, correction::saveTimeNow());
    EXPECT_EQ(page_.saveCountValue()->text(), "1");
    EXPECT_EQ(page_.saveTimeValue()->text(), correction::formatSaveTime(record.time));
    // The two toasts come from the switch and the save; the collect and check answers raise none
    // here.
    EXPECT_EQ(prompts_.texts(Kind::Toast), (QStringList{"Operate succeed", "Operate succeed"}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// Only a threshold committed inside 1..10 reaches the camera.
TEST_F(DeltaBWorkerTest, ATypedThresholdOutsideTheRangeNeverReachesTheCamera)
{
    page_.refreshPage();
    settle();
    page_.openRadio()->click();
    settle();
    for (const char* typed : {"11", "0", ""}) {
        SCOPED_TRACE(typed);
        prompts_.calls.clear();
        // The call log is cleared per attempt, so the count below sees only this click.
        SIMCAM_ClearCallLog();
        page_.thresholdEdit()->clear();
        QTest::keyClicks(page_.thresholdEdit(), typed);
        page_.collectButton()->click();
        // With no request sent, settle returns at once. The camera count then proves nothing went
        // out.
        settle();
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_CollectTemperDrift"), 0);
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"DeltaB threshold is between [1, 10]"});
    }
    SIMCAM_ClearCallLog();
    page_.thresholdEdit()->clear();
    QTest::keyClicks(page_.thresholdEdit(), "10");
    page_.collectButton()->click();
    settle();
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_CollectTemperDrift"), 1);
    // The upper boundary passes through unchanged to the camera.
    EXPECT_EQ(simcamera::lastArgs("USBSDK_CollectTemperDrift"), "threshold=10");
}

TEST_F(DeltaBWorkerTest, TheCamerasVerdictsShowAsFailedCollectAndAbnormalData)
{
    // The camera is switched on directly, so the refresh reads it as on.
    ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
    page_.refreshPage();
    settle();
    // The camera is made to fail the collection; after 1500 ms, the state reads 4 and Collect is
    // offered again.
    SIMCAM_SetValue(0, "driftCollectOk", 0);
    page_.thresholdEdit()->setText("1");
    page_.collectButton()->click();
    settle();
    SIMCAM_AdvanceTime(1500);
    refreshState();
    EXPECT_EQ(page_.state(), 4);
    EXPECT_TRUE(page_.collectButton()->isEnabled()) << "collect again";

    SIMCAM_SetValue(0, "driftCollectOk", 1);
    // The collection now succeeds but the check does not qualify; after 3500 ms, the state is
    // abnormal and Save stays off.
    SIMCAM_SetValue(0, "driftCheckQualified", 0);
    page_.collectButton()->click();
    settle();
    SIMCAM_AdvanceTime(1500);
    refreshState();
    ASSERT_EQ(page_.state(), correction::kDriftCollected);
    page_.detectionButton()->click();
    settle();
    SIMCAM_AdvanceTime(3500);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftAbnormal);
    EXPECT_FALSE(page_.saveButton()->isEnabled());
}

TEST_F(DeltaBWorkerTest, RefusedRequestsLeaveTheScreenAgreeingWithTheCamera)
{
    ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
    page_.refreshPage();
    settle();
    // A failure armed with code 0 is told as "Error Code:14", the camera giving no reason. The
    // camera's switch stays on.
    SIMCAM_FailNext("USBSDK_SetTemperDriftSwitch", 1, 0);
    page_.closeRadio()->click();
    settle();
    EXPECT_EQ(simValue("driftSwitch"), 1);
    EXPECT_TRUE(page_.openRadio()->isChecked());
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Set TemperDrift Switch failed.,Error Code:14 (the camera gave no reason)"});

    // A save before a qualified check is refused by the camera itself.
    prompts_.calls.clear();
    const QString shown = page_.saveTimeValue()->text();
    // The slot is called directly to get past the disabled button. The camera refuses an
    // unqualified save as out of order (11), with a hint on the next line.
    page_.saveTemperDriftTimeAndCountBtnSlot();
    settle();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Save temperDrift count and time failed.,Error Code:11 (a step out of order)\n" +
                          StepOrderHint::text(StepOrderHint::DriftSave)});
    EXPECT_EQ(page_.saveTimeValue()->text(), shown);
    USBSDK_TemperDriftRecord record{};
    ASSERT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
    // The refused save left the camera's record untouched.
    EXPECT_EQ(record.count, 0u);
}

// A step the camera refuses as out of order says what has to come first;
// any other refusal is told without a hint.
struct RefusedStep {
    const char* name;
    bool cameraSwitchOn;   // the page read the switch as on either way
    const char* failNext;  // a function made to fail with error 5, or none
    // A getter for the button to click, called on the page below.
    QPushButton* (D::*button)() const;
    QString expected;
};

TEST_F(DeltaBWorkerTest, AStepRefusedAsOutOfOrderSaysWhatComesFirst)
{
    const RefusedStep cases[] = {
        {"check before a collection", true, nullptr, &D::detectionButton,
         "Check temperDrift failed.,Error Code:11 (a step out of order)\nThe camera holds no finished drift "
         "collection to check: collect first and wait "
         "until the state shows the collection succeeded, then check."},
        {"collect with the camera's compensation off", false, nullptr, &D::collectButton,
         "Collect Failed,Error Code:11 (a step out of order)\n" + StepOrderHint::text(StepOrderHint::DriftCollect)},
        {"check the camera failed", true, "USBSDK_CheckTemperDrift", &D::detectionButton,
         "Check temperDrift failed.,Error Code:5 (the camera refused the command)"},
    };
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
        page_.refreshPage();
        settle();
        ASSERT_TRUE(page_.openRadio()->isChecked());
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(c.cameraSwitchOn ? 1 : 0), 1);
        // Only the third case arms a failure, so the first two get the camera's own out-of-order
        // refusal.
        if (c.failNext) SIMCAM_FailNext(c.failNext, 1, USBSDK_ERR_DEVICE_FAILED);
        prompts_.calls.clear();
        page_.thresholdEdit()->setText("3");
        (page_.*c.button)()->setEnabled(true);
        (page_.*c.button)()->click();
        settle();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.expected});
    }
}

// The refusal table's rows of the page: a drift request the camera refuses
// is told once with its code and reason, the page shows what the camera
// holds (its switch, the drift state, the saved record), and the request
// goes through when repeated.
enum class DriftAction { Switch, Collect, Check, Save };

// call is the facade name without "USBSDK_". FailNext takes it as is, while the call log check
// prepends the prefix. site names the instance, and each of codes is run in turn.
struct DriftRow {
    std::string site;
    const char* call;
    const char* failure;
    DriftAction action;
    std::vector<int> codes;
};

class DriftRefusal : public DeltaBWorkerTest, public ::testing::WithParamInterface<DriftRow> {
protected:
    // The camera's drift procedure up to where the action can go.
    void prepare(DriftAction action)
    {
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
        page_.refreshPage();
        settle();
        ASSERT_TRUE(page_.openRadio()->isChecked());
        page_.thresholdEdit()->setText("1");
        // The switch and Collect need only the open page; Check needs a finished collection, and
        // Save needs a qualified check.
        if (action == DriftAction::Switch || action == DriftAction::Collect) return;
        page_.collectButton()->click();
        settle();
        SIMCAM_AdvanceTime(1500);
        refreshState();
        ASSERT_EQ(page_.state(), correction::kDriftCollected);
        if (action == DriftAction::Check) return;
        page_.detectionButton()->click();
        settle();
        SIMCAM_AdvanceTime(3500);
        refreshState();
        ASSERT_EQ(page_.state(), correction::kDriftQualified);
    }
    void run(DriftAction action)
    {
        switch (action) {
            case DriftAction::Switch:
                (page_.openRadio()->isChecked() ? page_.closeRadio() : page_.openRadio())->click();
                break;
            case DriftAction::Collect:
                page_.collectButton()->click();
                break;
            case DriftAction::Check:
                page_.detectionButton()->click();
                break;
            case DriftAction::Save:
                page_.saveButton()->click();
                break;
        }
        settle();
        // A second wait for a read-back that the answer sends.
        settle();  // a read-back the answer asked for
    }
    // What the page shows of the camera.
    void expectPageShowsTheCamera()
    {
        // The radios must match the camera's switch value exactly, with one checked for 1 and the
        // other for 0.
        EXPECT_EQ(page_.openRadio()->isChecked(), simValue("driftSwitch") == 1);
        EXPECT_EQ(page_.closeRadio()->isChecked(), simValue("driftSwitch") == 0);
        USBSDK_TemperDriftRecord record{};
        ASSERT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
        EXPECT_EQ(page_.saveCountValue()->text(), QString::number(record.count));
        EXPECT_EQ(page_.saveTimeValue()->text(), correction::formatSaveTime(record.time));
        const int shown = page_.state();
        // A fresh state read must not change what was shown.
        refreshState();
        EXPECT_EQ(page_.state(), shown) << "the state shown is the camera's";
    }
};

TEST_P(DriftRefusal, IsToldOnceAndThePageShowsWhatTheCameraHolds)
{
    const DriftRow& row = GetParam();
    for (int code : row.codes) {
        SCOPED_TRACE(code);
        // Each code starts from a fresh simulator. The manual clock is set again and the camera
        // reopened, as in SetUp.
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        open();
        prepare(row.action);
        prompts_.calls.clear();
        // The failure applies to the next call only, so the retry below goes through.
        ASSERT_EQ(SIMCAM_FailNext(row.call, 1, code), 1);
        run(row.action);

        correctiontest::expectToldOnce(prompts_, row.failure, code);
        // The notice must be raised on the page itself.
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
        expectPageShowsTheCamera();

        // Still answering: the same request goes through.
        prompts_.calls.clear();
        SIMCAM_ClearCallLog();
        run(row.action);
        // The repeated request reaches the camera exactly once and raises no notice.
        EXPECT_EQ(SIMCAM_CountCalls((std::string("USBSDK_") + row.call).c_str()), 1);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0) << prompts_.texts(Kind::Notice).join('|').toStdString();
        expectPageShowsTheCamera();
    }
}

// Each row is run with a disconnect and with one other code.
const DriftRow kDriftRows[] = {
    {"SetTemperDriftSwitch__setDeltaBSwitchSlot__ImageCorrectRelays",
     "SetTemperDriftSwitch",
     "Set TemperDrift Switch failed.",
     DriftAction::Switch,
     {USBSDK_ERR_DISCONNECTED, USBSDK_ERR_BUSY}},
    {"CollectTemperDrift__collectDeltaBSlot__ImageCorrectRelays",
     "CollectTemperDrift",
     "Collect Failed",
     DriftAction::Collect,
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_DISCONNECTED}},
    {"CheckTemperDrift__checkDeltaBResultSlot__ImageCorrectRelays",
     "CheckTemperDrift",
     "Check temperDrift failed.",
     DriftAction::Check,
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}},
    {"SaveTemperDrift__saveDeltaBTimeAndCountSlot__ImageCorrectRelays",
     "SaveTemperDrift",
     "Save temperDrift count and time failed.",
     DriftAction::Save,
     {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
};

// doorrow::name names each instance from its row.
INSTANTIATE_TEST_SUITE_P(DoorRows, DriftRefusal, ::testing::ValuesIn(kDriftRows), doorrow::name<DriftRow>);

}  // namespace
