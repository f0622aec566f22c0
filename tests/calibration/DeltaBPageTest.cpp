// The temperature-drift page: the no-camera guard of every button, the
// drift state each status byte shows with its buttons, the threshold
// guard, the switch answers and, against a real device-command worker over
// the simulated camera's manual clock, a drift run from switching on to a
// qualified check and its save, re-read from the camera; refused requests
// leave the screen agreeing with the camera.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "calibration/CorrectionRules.h"
#include "calibration/QDeltaBWidget.h"
#include "calibration/StepOrderHint.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using D = QDeltaBWidget;

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

const QString kNotConnected = "Device is not connect.";
const QString kDegrees = QString(QChar(0x2103));

// The page with a journal of every request it sends.
class DeltaBPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        QObject::connect(&page_, qOverload<>(&D::sendGetTemperDriftSwitchSignal), [this] { sent_ << "getSwitch"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBThresholdSignal), [this] { sent_ << "getThreshold"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBTimeAndCountSignal), [this] { sent_ << "getRecord"; });
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBResultSignal), [this] { sent_ << "getResult"; });
        QObject::connect(&page_, qOverload<int>(&D::sendSetDeltaBSwitchSignal),
                         [this](int v) { sent_ << QString("setSwitch(%1)").arg(v); });
        QObject::connect(&page_, qOverload<int>(&D::sendCollectDeltaBSignal),
                         [this](int v) { sent_ << QString("collect(%1)").arg(v); });
        QObject::connect(&page_, qOverload<uint, uint>(&D::sendSaveDeltaBCountAndTimeSignal),
                         [this](uint, uint count) { sent_ << QString("save(%1)").arg(count); });
        QObject::connect(&page_, qOverload<>(&D::sendCheckDeltaBResultSignal), [this] { sent_ << "check"; });
        page_.show();
    }
    void TearDown() override { sdk().Close(); }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }
    // The switch read as on, as a refresh would leave it.
    void switchedOn()
    {
        page_.getTemperDriftSwitchRetSlot(true, 1);
        sent_.clear();
    }

    FakeUiPrompts prompts_;
    D page_;
    QStringList sent_;
};

TEST_F(DeltaBPageTest, WithoutACameraEveryButtonTellsSoAndSendsNothing)
{
    page_.saveButton()->setEnabled(true);
    page_.refreshPage();
    EXPECT_FALSE(page_.saveButton()->isEnabled());
    EXPECT_TRUE(sent_.isEmpty());

    // The buttons are reachable as they would be after an earlier camera.
    for (QPushButton* b : {page_.collectButton(), page_.detectionButton(), page_.refreshButton(),
                           static_cast<QPushButton*>(page_.saveButton())})
        b->setEnabled(true);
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
        prompts_.calls.clear();
        a.second();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kNotConnected});
        EXPECT_TRUE(sent_.isEmpty());
        // The click did not reach a camera: the switch shows what was read.
        EXPECT_FALSE(page_.openRadio()->isChecked());
        EXPECT_TRUE(page_.closeRadio()->isChecked());
    }
    EXPECT_EQ(page_.saveTimeValue()->text(), "NULL");
}

TEST_F(DeltaBPageTest, EachStatusByteShowsItsStateAndButtons)
{
    struct Case {
        bool bRet;
        unsigned char status;
        int state;
        int collect;    // 1 enabled, 0 disabled, -1 as before
        int detection;
        bool save;
    };
    const Case cases[] = {
        {false, 0x32, 0, 1, -1, false}, {true, 0x0A, 7, 0, -1, false}, {true, 0x1A, 7, 0, -1, false},
        {true, 0x32, 8, 1, 1, true},    {true, 0x12, 9, 1, 1, false},  {true, 0x02, 5, 0, 1, false},
        {true, 0x03, 5, 0, 1, false},   {true, 0x01, 3, 0, 0, false},  {true, 0x04, 4, 1, -1, false},
        {true, 0x40, 2, 1, -1, false},  {true, 0x80, 6, 1, -1, false}, {true, 0x00, 1, 1, -1, false},
    };
    for (const Case& c : cases) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(std::to_string(c.bRet) + " status " + std::to_string(c.status) + " before " +
                         std::to_string(before));
            page_.collectButton()->setEnabled(before);
            page_.detectionButton()->setEnabled(before);
            page_.saveButton()->setEnabled(true);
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

TEST_F(DeltaBPageTest, CollectSendsOnlyAThresholdFromOneToTen)
{
    open();
    struct Case {
        const char* text;
        bool sent;
    };
    // A camera read can put any number in the field; the validator only
    // guards typing.
    const Case cases[] = {{"", false}, {"0", false}, {"11", false}, {"-1", false}, {"x", false},
                          {"1", true},  {"10", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sent_.clear();
        prompts_.calls.clear();
        page_.thresholdEdit()->setText(c.text);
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
    QTest::keyClicks(page_.thresholdEdit(), "11");
    EXPECT_EQ(page_.thresholdEdit()->text(), "11");
    page_.collectButton()->click();
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"DeltaB threshold is between [1, 10]"});
}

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
        {false, 1, false, {}, {"Get temper drift switch failed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bRet) + " " + std::to_string(c.nSwitch));
        page_.getTemperDriftSwitchRetSlot(true, 0);
        sent_.clear();
        prompts_.calls.clear();
        page_.getTemperDriftSwitchRetSlot(c.bRet, c.nSwitch);
        EXPECT_EQ(sent_, c.sent);
        EXPECT_EQ(prompts_.texts(Kind::Notice), c.notices);
        EXPECT_EQ(page_.openRadio()->isChecked(), c.open);
        EXPECT_EQ(page_.closeRadio()->isChecked(), !c.open);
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
    page_.closeRadio()->click();
    EXPECT_EQ(sent_, QStringList{"setSwitch(0)"});
    page_.setDeltaBSwitchRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Set TemperDrift Switch failed."});
    EXPECT_TRUE(page_.openRadio()->isChecked());
    EXPECT_FALSE(page_.closeRadio()->isChecked());

    sent_.clear();
    page_.setDeltaBSwitchRetSlot(true);
    EXPECT_EQ(sent_, QStringList{"getSwitch"}) << "an accepted switch is read back";
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Operate succeed"});
}

TEST_F(DeltaBPageTest, ARefusedSaveLeavesTheLastSavedTime)
{
    open();
    switchedOn();
    page_.getDeltaBTimeAndCountRetSlot(true, 1704067200u, 7);
    const QString saved = page_.saveTimeValue()->text();
    page_.saveTemperDriftTimeAndCountBtnSlot();
    EXPECT_EQ(sent_, QStringList{"save(8)"});
    EXPECT_EQ(page_.saveTimeValue()->text(), saved) << "nothing is shown before the camera took it";
    page_.saveDeltaBTimeAndCountRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Save temperDrift count and time failed."});
    EXPECT_EQ(page_.saveTimeValue()->text(), saved);
    EXPECT_EQ(page_.saveCountValue()->text(), "7");
}

TEST_F(DeltaBPageTest, FailedReadsTellTheirOwnMessages)
{
    open();
    switchedOn();
    page_.getDeltaBThresholdRetSlot(false, 3);
    page_.getDeltaBTimeAndCountRetSlot(false, 5, 5);
    page_.collectDeltaBRetSlot(false);
    page_.checkDeltaBResultRetSlot(false);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              (QStringList{"DeltaB Threshold Get failed.", "Get Temper Drift data and count failed.", "Collect Failed",
                           "Check temperDrift failed."}));
    EXPECT_TRUE(sent_.isEmpty());
    EXPECT_EQ(page_.saveCountValue()->text(), "NULL");
}

TEST_F(DeltaBPageTest, LanguageChangeTranslatesTextsAndTheShownState)
{
    imagepages::TaggingTranslator translator;
    page_.getDeltaBResultRetSlot(true, 0x32, 0);
    QCoreApplication::installTranslator(&translator);
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&page_, &change);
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
    void SetUp() override
    {
        DeltaBPageTest::SetUp();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        QDevCommExec* w = workers_.worker();
        using W = QDevCommExec;
        QObject::connect(&page_, qOverload<>(&D::sendGetTemperDriftSwitchSignal), w, &W::getTemperDriftSwitchSlot);
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBThresholdSignal), w, &W::getDeltaBThresholdSlot);
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBTimeAndCountSignal), w, &W::getDeltaBTimeAndCountSlot);
        QObject::connect(&page_, qOverload<>(&D::sendGetDeltaBResultSignal), w, &W::getDeltaBResultSlot);
        QObject::connect(&page_, qOverload<int>(&D::sendSetDeltaBSwitchSignal), w, &W::setDeltaBSwitchSlot);
        QObject::connect(&page_, qOverload<int>(&D::sendCollectDeltaBSignal), w, &W::collectDeltaBSlot);
        QObject::connect(&page_, qOverload<uint, uint>(&D::sendSaveDeltaBCountAndTimeSignal), w,
                         &W::saveDeltaBTimeAndCountSlot);
        QObject::connect(&page_, qOverload<>(&D::sendCheckDeltaBResultSignal), w, &W::checkDeltaBResultSlot);
        QObject::connect(w, &W::sendGetTemperDriftSwitchSignal, &page_, &D::getTemperDriftSwitchRetSlot);
        QObject::connect(w, &W::sendGetDeltaBThresholdSignal, &page_, &D::getDeltaBThresholdRetSlot);
        QObject::connect(w, &W::sendGetDeltaBTimeAndCountSignal, &page_, &D::getDeltaBTimeAndCountRetSlot);
        QObject::connect(w, &W::sendGetDeltaBResultSignal, &page_, &D::getDeltaBResultRetSlot);
        QObject::connect(w, &W::sendSetDeltaBSwitchSignal, &page_, &D::setDeltaBSwitchRetSlot);
        QObject::connect(w, &W::sendCollectDeltaBSignal, &page_, &D::collectDeltaBRetSlot);
        QObject::connect(w, &W::sendSaveDeltaBCountAndTimeSignal, &page_, &D::saveDeltaBTimeAndCountRetSlot);
        QObject::connect(w, &W::sendCheckDeltaBResultSignal, &page_, &D::checkDeltaBResultRetSlot);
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
        ASSERT_TRUE(waitFor([this] { return answers_ >= sent_.size(); })) << sent_.join(' ').toStdString();
    }
    void refreshState()
    {
        page_.refreshButton()->click();
        settle();
    }

    WorkerThread workers_;
    QObject journal_;
    int answers_ = 0;
};

TEST_F(DeltaBWorkerTest, ACollectionGoesFromCollectingToQualifiedAndItsSaveIsReadBack)
{
    page_.refreshPage();
    settle();
    EXPECT_TRUE(page_.closeRadio()->isChecked()) << "factory: off";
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
    SIMCAM_AdvanceTime(1500);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftCollecting);
    EXPECT_EQ(page_.tempRiseValue()->text(), "1.50" + kDegrees);
    EXPECT_FALSE(page_.collectButton()->isEnabled());

    SIMCAM_AdvanceTime(2000);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftCollected);
    EXPECT_FALSE(page_.saveButton()->isEnabled());

    page_.detectionButton()->click();
    settle();
    EXPECT_EQ(page_.state(), correction::kDriftChecking);
    SIMCAM_AdvanceTime(3000);
    refreshState();
    EXPECT_EQ(page_.state(), correction::kDriftQualified);
    EXPECT_EQ(page_.stateValue()->text(), "Check success: Qualified");
    ASSERT_TRUE(page_.saveButton()->isEnabled());

    const uint before = correction::saveTimeNow();
    page_.saveButton()->click();
    settle();
    settle();  // the re-read after the save
    USBSDK_TemperDriftRecord record{};
    ASSERT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
    EXPECT_EQ(record.count, 1u);
    EXPECT_GE(record.time, before);
    EXPECT_LE(record.time, correction::saveTimeNow());
    EXPECT_EQ(page_.saveCountValue()->text(), "1");
    EXPECT_EQ(page_.saveTimeValue()->text(), correction::formatSaveTime(record.time));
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
        SIMCAM_ClearCallLog();
        page_.thresholdEdit()->clear();
        QTest::keyClicks(page_.thresholdEdit(), typed);
        page_.collectButton()->click();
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
    EXPECT_EQ(simcamera::lastArgs("USBSDK_CollectTemperDrift"), "threshold=10");
}

TEST_F(DeltaBWorkerTest, TheCamerasVerdictsShowAsFailedCollectAndAbnormalData)
{
    ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
    page_.refreshPage();
    settle();
    SIMCAM_SetValue(0, "driftCollectOk", 0);
    page_.thresholdEdit()->setText("1");
    page_.collectButton()->click();
    settle();
    SIMCAM_AdvanceTime(1500);
    refreshState();
    EXPECT_EQ(page_.state(), 4);
    EXPECT_TRUE(page_.collectButton()->isEnabled()) << "collect again";

    SIMCAM_SetValue(0, "driftCollectOk", 1);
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
    SIMCAM_FailNext("USBSDK_SetTemperDriftSwitch", 1, 0);
    page_.closeRadio()->click();
    settle();
    EXPECT_EQ(simValue("driftSwitch"), 1);
    EXPECT_TRUE(page_.openRadio()->isChecked());
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Set TemperDrift Switch failed."});

    // A save before a qualified check is refused by the camera itself.
    prompts_.calls.clear();
    const QString shown = page_.saveTimeValue()->text();
    page_.saveTemperDriftTimeAndCountBtnSlot();
    settle();
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Save temperDrift count and time failed.\n" +
                          StepOrderHint::text(StepOrderHint::DriftSave)});
    EXPECT_EQ(page_.saveTimeValue()->text(), shown);
    USBSDK_TemperDriftRecord record{};
    ASSERT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
    EXPECT_EQ(record.count, 0u);
}

// A step the camera refuses as out of order says what has to come first;
// any other refusal keeps its bare text.
struct RefusedStep {
    const char* name;
    bool cameraSwitchOn;      // the page read the switch as on either way
    const char* failNext;     // a function made to fail with error 5, or none
    QPushButton* (D::*button)() const;
    QString expected;
};

TEST_F(DeltaBWorkerTest, AStepRefusedAsOutOfOrderSaysWhatComesFirst)
{
    const RefusedStep cases[] = {
        {"check before a collection", true, nullptr, &D::detectionButton,
         "Check temperDrift failed.\nThe camera holds no finished drift collection to check: collect first and wait "
         "until the state shows the collection succeeded, then check."},
        {"collect with the camera's compensation off", false, nullptr, &D::collectButton,
         "Collect Failed\n" + StepOrderHint::text(StepOrderHint::DriftCollect)},
        {"check the camera failed", true, "USBSDK_CheckTemperDrift", &D::detectionButton,
         "Check temperDrift failed."},
    };
    for (const RefusedStep& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
        page_.refreshPage();
        settle();
        ASSERT_TRUE(page_.openRadio()->isChecked());
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(c.cameraSwitchOn ? 1 : 0), 1);
        if (c.failNext) SIMCAM_FailNext(c.failNext, 1, USBSDK_ERR_DEVICE_FAILED);
        prompts_.calls.clear();
        page_.thresholdEdit()->setText("3");
        (page_.*c.button)()->setEnabled(true);
        (page_.*c.button)()->click();
        settle();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.expected});
    }
}

}  // namespace
