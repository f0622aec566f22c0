// The full calibration page over the simulated camera: the refresh per
// connection, the pod mode read-back and change, the calibration time
// (sent only in 15..60), the rectangle confirmation with the blackbody pair
// of the gain mode, the rectangle checks before the save, the toasts of the
// answers, and whole runs through a device-command worker on its thread over
// the camera's manual clock: collect, calibrate and both verifications with
// their states shown in "Temp Params", a failing camera outcome, and the
// hidden configuration export and import through a "*.data" file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include <functional>
#include <vector>

#include "WriterRow.h"
#include "CrashRow.h"
#include "FakeUiPrompts.h"
#include "IoFaults.h"
#include "FullCalibrationTestSupport.h"
#include "SimCamera.h"
#include "simcam.h"
#include "core/AppPaths.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/WriteFailure.h"
#include "core/widgets/QCustomLineEdit.h"
#include "calibration/QFullCalibration.h"
#include "calibration/QFullCalibrationCollectTableDlg.h"

// Readable failure messages for the texts the tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace fullcaltest;
using Kind = FakeUiPrompts::Kind;
using P = QFullCalibration;
using Dlg = QFullCalibrationCollectTableDlg;

const QString kSucceed = "Operate succeed";
const QString kFailed = "Operate failed";
const QString kTimeRefused = "The calibration time must be 15 to 60 minutes";

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// The page with a journal of every request it sends.
class FullCalibrationPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        QObject::connect(&page_, &P::sendSetCollectConfigSignal, [this](uint pod, uint mode) {
            requests_ << QString("collectConfig(%1,%2)").arg(pod).arg(mode);
        });
        QObject::connect(&page_, &P::sendSetPodEnableSignal,
                         [this](uint pod) { requests_ << QString("pod(%1)").arg(pod); });
        QObject::connect(&page_, &P::sendGetPodEnableSignal, [this] { requests_ << "getPod"; });
        QObject::connect(&page_, &P::sendSaveConfigSignal, [this] { requests_ << "saveConfig"; });
        QObject::connect(&page_, &P::sendSetCalibrateRectSignal,
                         [this](int low, int high) { requests_ << QString("generate(%1,%2)").arg(low).arg(high); });
        QObject::connect(&page_, &P::sendSaveCalibrateRectSignal, [this] { requests_ << "saveRect"; });
        QObject::connect(&page_, &P::sendCollectSignal, [this] { requests_ << "collect"; });
        QObject::connect(&page_, &P::sendCalibrateSignal, [this] { requests_ << "calibrate"; });
        QObject::connect(&page_, &P::sendSingleGearVerifySignal, [this] { requests_ << "singleVerify"; });
        QObject::connect(&page_, &P::sendComprehensiveVerifySignal, [this] { requests_ << "comprehensiveVerify"; });
        QObject::connect(&page_, &P::sendSetCalTimeSignal,
                         [this](uint minutes) { requests_ << QString("calTime(%1)").arg(minutes); });
        QObject::connect(&page_, &P::sendDefaultSignal, [this] { requests_ << "default"; });
        QObject::connect(&page_, &P::sendSetRuleWidgetEnableSignal,
                         [this](bool enable) { requests_ << QString("ruleTools(%1)").arg(enable); });
        page_.resize(254, 700);
    }

    void TearDown() override
    {
        clearLiveRules();
        sdk().Close();
    }

    void open() { ASSERT_TRUE(simcamera::openFirst()); }

    FakeUiPrompts prompts_;
    P page_;
    QStringList requests_;
};

TEST_F(FullCalibrationPageTest, RefreshEnablesTheOperationsExactlyWithACameraAndAsksForThePodMode)
{
    // "Collect" waits for the calibration boxes as well (below).
    const P::Button operating[] = {P::SetCalTimeButton, P::SetCalibrateRectButton, P::SaveCalibrateRectButton,
                                   P::CalibrateButton,  P::SingleGearVerifyButton, P::ComprehensiveVerifyButton,
                                   P::DefaultButton,    P::CollectTableButton,     P::SetCollectConfigButton,
                                   P::SaveConfigButton};
    for (bool connected : {false, true, false}) {
        SCOPED_TRACE(connected);
        if (connected)
            open();
        else
            sdk().Close();
        requests_.clear();

        page_.refreshDeviceSupport();

        for (P::Button b : operating) EXPECT_EQ(page_.button(b)->isEnabled(), connected) << b;
        EXPECT_EQ(page_.podEnableCheckBox()->isEnabled(), connected);
        // The file buttons are not the camera's: they stay as they are.
        EXPECT_TRUE(page_.button(P::ImportButton)->isEnabled());
        EXPECT_TRUE(page_.button(P::ExportButton)->isEnabled());
        EXPECT_EQ(requests_, connected ? QStringList{"getPod"} : QStringList{});
    }
}

TEST_F(FullCalibrationPageTest, TheFormShowsOnlyItsVisibleRowsWithTheirTexts)
{
    page_.show();
    const P::Button hidden[] = {P::SetCollectConfigButton, P::ImportButton, P::ExportButton};
    for (P::Button b : hidden) EXPECT_TRUE(page_.button(b)->isHidden()) << b;
    EXPECT_TRUE(page_.collectModeComboBox()->isHidden());
    EXPECT_TRUE(page_.lowTempEdit()->isHidden());
    EXPECT_TRUE(page_.highTempEdit()->isHidden());
    QStringList shown;
    for (int b = 0; b < P::ButtonCount; ++b)
        if (page_.button(P::Button(b))->isVisible()) shown << page_.button(P::Button(b))->text();
    EXPECT_EQ(shown, QStringList({"Set", "Set calibration RECT", "Save calibration RECT", "Collect", "Calibrate",
                                  "Single Gear Verify", "Comprehensive Verify", "Restore Default", "Temp Params",
                                  "Save Config"}));
    EXPECT_EQ(page_.calTimeEdit()->text(), "30");
    EXPECT_EQ(page_.calTimeEdit()->toolTip(), "[15,60]");
    EXPECT_EQ(page_.podEnableCheckBox()->text(), "Enable");
}

TEST_F(FullCalibrationPageTest, ShowingThePageDisablesTheRuleToolsAndHidingItEnablesThem)
{
    page_.show();
    page_.hide();
    page_.show();
    EXPECT_EQ(requests_, QStringList({"ruleTools(0)", "ruleTools(1)", "ruleTools(0)"}));
}

TEST_F(FullCalibrationPageTest, CalibrationTimeIsSentOnlyFrom15To60Minutes)
{
    struct Case {
        const char* text;
        int sent;  // -1: refused with the message, nothing sent
    };
    const Case cases[] = {
        {"30", 30}, {"15", 15}, {"60", 60}, {"", -1}, {"1", -1}, {"14", -1}, {"61", -1}, {"0", -1}, {"abc", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        requests_.clear();
        prompts_.clear();
        page_.calTimeEdit()->setText(c.text);

        page_.button(P::SetCalTimeButton)->click();

        if (c.sent >= 0) {
            EXPECT_EQ(requests_, QStringList{QString("calTime(%1)").arg(c.sent)});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_EQ(requests_, QStringList{});
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kTimeRefused});
        }
    }
}

// Typing never changes the text into another number: every prefix of a
// time can be typed, and a time outside 15..60 stays as typed to be refused
// at "Set" with the range.
TEST_F(FullCalibrationPageTest, TheTimeFieldKeepsWhatIsTypedAndSetRefusesItWithTheRange)
{
    struct Case {
        const char* typed;
        const char* kept;
        int sent;  // -1: refused
    };
    const Case cases[] = {{"7", "7", -1},   {"1", "1", -1},     {"19", "19", 19},  {"61", "61", -1},
                          {"45", "45", 45}, {"123", "123", -1}, {"1.5", "1.5", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        requests_.clear();
        prompts_.clear();
        page_.calTimeEdit()->clear();
        QTest::keyClicks(page_.calTimeEdit(), c.typed);
        EXPECT_EQ(page_.calTimeEdit()->text(), c.kept);
        page_.button(P::SetCalTimeButton)->click();
        if (c.sent >= 0) {
            EXPECT_EQ(requests_, QStringList{QString("calTime(%1)").arg(c.sent)});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_EQ(requests_, QStringList{});
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kTimeRefused});
        }
    }
}

TEST_F(FullCalibrationPageTest, RectanglesAreGeneratedAfterConfirmationWithTheBlackbodiesOfTheGainMode)
{
    struct Case {
        const char* name;
        int gainMode;  // -1: no gain-mode answer yet
        bool confirmed;
        QStringList sent;
    };
    const Case cases[] = {
        {"before any gain mode", -1, true, {"generate(40,110)"}},
        {"high temperature", 1, true, {"generate(300,550)"}},
        {"back to low temperature", 0, true, {"generate(40,110)"}},
        {"high temperature again", 1, true, {"generate(300,550)"}},
        {"ultimate", 2, true, {"generate(40,110)"}},
        {"cancelled", 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests_.clear();
        prompts_.clear();
        prompts_.answers.enqueue(c.confirmed);
        if (c.gainMode >= 0) page_.setBlackbodyPreset(c.gainMode);

        page_.button(P::SetCalibrateRectButton)->click();

        EXPECT_EQ(prompts_.texts(Kind::Question), QStringList{"Set RECT will clear all rules, please confirm"});
        EXPECT_EQ(requests_, c.sent);
    }
}

TEST_F(FullCalibrationPageTest, TheSaveOfTheRectanglesChecksTheLiveRulesFirst)
{
    open();
    const QString count = "The number of rule types is incorrect, there can only be 2";
    const QString type = "Wrong rule type, should be a rectangle";
    struct Case {
        const char* name;
        std::vector<LiveRule> rules;
        QString notice;  // empty: sent
    };
    const Case cases[] = {
        {"no rules", {}, count},
        {"one rectangle", {kRect}, count},
        {"three rectangles", {kRect, kRect, kRect}, count},
        {"second an ellipse", {kRect, kEllipse}, type},
        {"first a line", {kLine, kRect}, type},
        {"two rectangles", {kRect, kRect}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setLiveRules(c.rules));
        requests_.clear();
        prompts_.clear();

        page_.button(P::SaveCalibrateRectButton)->click();

        if (c.notice.isEmpty()) {
            EXPECT_EQ(requests_, QStringList{"saveRect"});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_EQ(requests_, QStringList{});
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
        }
    }
}

TEST_F(FullCalibrationPageTest, ThePodReadBackNeverEchoesAndAUserChangeAlwaysSends)
{
    QCheckBox* pod = page_.podEnableCheckBox();
    page_.getPodEnableRetSlot(true, 1);
    EXPECT_TRUE(pod->isChecked());
    prompts_.clear();
    ASSERT_EQ(SIMCAM_FailNext("GetFullCalibrationPodEnable", 1, USBSDK_ERR_BUSY), 1);
    unsigned int mode = 0;
    ASSERT_FALSE(DeviceSdkWrapper::getInstance().GetFullCalibrationPodEnable(&mode));
    page_.getPodEnableRetSlot(false, 0);
    // A mode the camera did not tell is shown as unknown, not as the one
    // read before, and told once as not read.
    EXPECT_EQ(pod->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{CameraRefusal::unread(QCoreApplication::translate("QFullCalibration", "The pod mode"),
                                                USBSDK_ERR_BUSY)});
    page_.getPodEnableRetSlot(true, 0);
    EXPECT_FALSE(pod->isChecked());
    EXPECT_FALSE(pod->isTristate()) << "an answer makes it two states again";
    EXPECT_EQ(requests_, QStringList{});

    pod->click();
    pod->click();
    EXPECT_EQ(requests_, QStringList({"pod(1)", "pod(0)"}));

    // A click on the unknown mode sets it on, and the box has two states.
    requests_.clear();
    page_.getPodEnableRetSlot(false, 0);
    pod->click();
    pod->click();
    EXPECT_EQ(requests_, QStringList({"pod(1)", "pod(0)"}));
    EXPECT_EQ(pod->checkState(), Qt::Unchecked);
}

// "Collect" is offered once the connected camera took the calibration
// boxes; a camera that went away took them with it.
TEST_F(FullCalibrationPageTest, CollectIsOfferedOnceTheCameraHoldsTheCalibrationBoxes)
{
    QPushButton* collect = page_.button(P::CollectButton);
    EXPECT_FALSE(collect->isEnabled()) << "no boxes at the start";
    EXPECT_EQ(collect->toolTip(), "Save the calibration boxes first");
    open();
    page_.refreshDeviceSupport();
    EXPECT_FALSE(collect->isEnabled());
    struct Step {
        const char* name;
        std::function<void()> run;
        bool offered;
    };
    const Step steps[] = {
        {"save refused", [this] { page_.saveCalibrateRectRetSlot(false); }, false},
        {"saved", [this] { page_.saveCalibrateRectRetSlot(true); }, true},
        {"refreshed with the camera", [this] { page_.refreshDeviceSupport(); }, true},
        {"camera gone",
         [this] {
             sdk().Close();
             page_.refreshDeviceSupport();
         },
         false},
        {"camera back",
         [this] {
             open();
             page_.refreshDeviceSupport();
         },
         false},
        {"saved again", [this] { page_.saveCalibrateRectRetSlot(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(collect->isEnabled(), step.offered);
        EXPECT_EQ(collect->toolTip(), step.offered ? QString() : QString("Save the calibration boxes first"));
    }
    requests_.clear();
    collect->click();
    EXPECT_EQ(requests_, QStringList{"collect"});
}

TEST_F(FullCalibrationPageTest, TheCommandButtonsSendTheirRequestAndNothingElse)
{
    open();
    page_.saveCalibrateRectRetSlot(true);  // the camera holds the boxes
    prompts_.clear();
    struct Case {
        P::Button button;
        const char* sent;
    };
    const Case cases[] = {
        {P::CollectButton, "collect"},
        {P::CalibrateButton, "calibrate"},
        {P::SingleGearVerifyButton, "singleVerify"},
        {P::ComprehensiveVerifyButton, "comprehensiveVerify"},
        {P::DefaultButton, "default"},
        {P::SaveConfigButton, "saveConfig"},
        {P::SetCollectConfigButton, "collectConfig(0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        requests_.clear();
        page_.button(c.button)->click();
        EXPECT_EQ(requests_, QStringList{c.sent});
        EXPECT_TRUE(page_.button(c.button)->isEnabled());
    }
    EXPECT_EQ(prompts_.calls.size(), 0);
}

// Each answer names what failed, with the code the facade kept for its call.
TEST_F(FullCalibrationPageTest, EveryAnswerTellsItsOutcome)
{
    struct Row {
        void (P::*slot)(bool);
        const char* call;
        const char* failure;
    };
    const Row rows[] = {
        {&P::setBlackbodyTempRetSlot, "SetTemperatureCalibrationBlackBodyTemp",
         "Failed to set the blackbody temperatures"},
        {&P::setCollectConfigRetSlot, "SetFullCalibrationCollectConfig",
         "Failed to set the pod mode and the collect mode"},
        {&P::setPodEnableRetSlot, "SetFullCalibrationPodEnable", "Failed to set the pod mode"},
        {&P::saveConfigRetSlot, "SetFullCalibrationSaveConfig", "Failed to save the calibration configuration"},
        {&P::saveCalibrateRectRetSlot, "SetFullCalibrationRECT", "Failed to save the calibration boxes"},
        {&P::collectRetSlot, "SetFullCalibrationCollect", "Failed to start the collection"},
        {&P::calibrateRetSlot, "SetFullCalibrationCalibrate", "Failed to start the calibration"},
        {&P::singleGearVerifyRetSlot, "SetFullCalibrationSingleGearVerify",
         "Failed to start the single gear verification"},
        {&P::comprehensiveVerifyRetSlot, "SetFullCalibrationComprehensiveVerify",
         "Failed to start the comprehensive verification"},
        {&P::setCalTimeRetSlot, "SetFullCalibrationCalTime", "Failed to set the calibration time"},
        {&P::defaultRetSlot, "SetFullCalibrationDefault", "Failed to restore the calibration defaults"},
    };
    for (const Row& r : rows) {
        for (bool bRet : {true, false}) {
            SCOPED_TRACE(QString("%1 %2").arg(r.call).arg(bRet).toStdString());
            prompts_.clear();
            // The call's latest failure, as the facade keeps it: busy with a
            // run. The camera's last error is another call's.
            SIMCAM_FailNext("USBSDK_SetFullCalibrationCollect", 1, USBSDK_ERR_BUSY);
            USBSDK_SetFullCalibrationCollect();
            sdk().keepRefusal(r.call);
            SIMCAM_FailNext("USBSDK_SetFullCalibrationCollect", 1, USBSDK_ERR_TIMEOUT);
            USBSDK_SetFullCalibrationCollect();
            (page_.*r.slot)(bRet);
            if (bRet) {
                ASSERT_EQ(prompts_.count(Kind::Toast), 1);
                const FakeUiPrompts::Call toast = prompts_.last(Kind::Toast);
                EXPECT_EQ(toast.text, kSucceed);
                EXPECT_EQ(toast.type, 0);
                EXPECT_EQ(toast.msec, 1000);
            } else {
                // A failure stays until read, with the camera's code and reason.
                EXPECT_EQ(prompts_.count(Kind::Toast), 0);
                EXPECT_EQ(
                    prompts_.texts(Kind::Notice),
                    QStringList{QString(r.failure) + ",Error Code:7 (the camera is busy with another procedure)"});
            }
        }
    }
}

// ---- Through the worker ---------------------------------------------------------------

// The collect configuration's five states as "Temp Params" shows them.
QStringList shownStates(const Dlg* dialog)
{
    QStringList out;
    const QTableWidget* table = dialog->table(Dlg::CollectConfigTab);
    for (int row = 0; row < table->rowCount(); ++row)
        out << (table->item(row, 1) ? table->item(row, 1)->text() : QString());
    return out;
}

// The page on a worker over the camera's manual clock.
class FullCalibrationWorkerTest : public FullCalibrationPageTest {
protected:
    void SetUp() override
    {
        FullCalibrationPageTest::SetUp();
        bench_ = std::make_unique<FullCalibrationBench>(&page_);
        open();
        page_.show();
        page_.refreshDeviceSupport();
        ASSERT_TRUE(bench_->waitForAnswers(1));
        ASSERT_EQ(bench_->answers, QStringList{"getPod(1,0)"});
        bench_->answers.clear();
    }

    void TearDown() override
    {
        // The dialog's reader and the worker stop before the camera closes.
        bench_.reset();
        FullCalibrationPageTest::TearDown();
    }

    // Clicks a button and takes the worker's single answer.
    QString press(P::Button button)
    {
        bench_->answers.clear();
        prompts_.clear();
        page_.button(button)->click();
        if (!bench_->waitForAnswers(1)) return "no answer";
        return bench_->answers.join(",");
    }

    // "Temp Params" opened and read.
    QStringList states()
    {
        page_.button(P::CollectTableButton)->click();
        Dlg* dialog = page_.collectTableDialog();
        if (!dialog || !correctiontest::waitFor([&] { return !dialog->isLoading(); })) return {"not read"};
        return shownStates(dialog);
    }

    static void advance(int ms) { SIMCAM_AdvanceTime(ms); }

    std::unique_ptr<FullCalibrationBench> bench_;
};

TEST_F(FullCalibrationWorkerTest, AFullRunGoesThroughCollectCalibrateAndBothVerifications)
{
    // 15 minutes at 0.2 s of camera time per minute: 3 s of collection.
    page_.calTimeEdit()->setText("15");
    EXPECT_EQ(press(P::SetCalTimeButton), "calTime(1)");
    prompts_.answers.enqueue(true);
    page_.button(P::SetCalibrateRectButton)->click();
    EXPECT_EQ(bench_->livePage.last(), "generate(40,110)");
    SIMCAM_ClearCallLog();
    EXPECT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetFullCalibrationRECT"), 1);

    EXPECT_EQ(states(), QStringList({"Uncollected", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));
    EXPECT_EQ(press(P::CollectButton), "collect(1)");
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{kSucceed});
    EXPECT_EQ(states(), QStringList({"Collecting", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));
    advance(2900);
    EXPECT_EQ(states().first(), "Collecting");
    advance(200);
    EXPECT_EQ(states(), QStringList({"Collected", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));

    EXPECT_EQ(press(P::CalibrateButton), "calibrate(1)");
    EXPECT_EQ(states(), QStringList({"Collected", "Calibrating", "Unverified", "Unverified", "Unverified"}));
    advance(3000);
    EXPECT_EQ(states(), QStringList({"Collected", "Calibrated", "Unverified", "Unverified", "Unverified"}));

    // Gain mode 0: the single-gear verification is the low one.
    EXPECT_EQ(press(P::SingleGearVerifyButton), "singleVerify(1)");
    EXPECT_EQ(states(), QStringList({"Collected", "Calibrated", "Verifying", "Unverified", "Unverified"}));
    advance(3000);
    EXPECT_EQ(press(P::ComprehensiveVerifyButton), "comprehensiveVerify(1)");
    EXPECT_EQ(states(), QStringList({"Collected", "Calibrated", "Verified", "Unverified", "Verifying"}));
    advance(3000);
    EXPECT_EQ(states(), QStringList({"Collected", "Calibrated", "Verified", "Unverified", "Verified"}));
    EXPECT_EQ(press(P::SaveConfigButton), "saveConfig(1)");

    EXPECT_EQ(press(P::DefaultButton), "default(1)");
    EXPECT_EQ(states(), QStringList({"Uncollected", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
}

// A read of "Temp Params" the camera refuses is told once, in one message
// that stays, whichever way the read was asked for: the page's button (the
// dialog's first read) or the dialog's Refresh. Both reads refused are one
// message too. The read ends: nothing stays loading.
TEST_F(FullCalibrationWorkerTest, ARefusedTempParamsReadIsToldOnceWhicheverWayItIsAsked)
{
    const QString config = "The collect configuration";
    const QString table = "The collect table";
    struct Case {
        const char* name;
        bool refresh;  // through the dialog's Refresh, after a good first read
        int configCode;  // 0: the read goes through
        int tableCode;
        QStringList lines;
    };
    const Case cases[] = {
        {"configuration, page button", false, USBSDK_ERR_SLEEPING, 0,
         {CameraRefusal::unread(config, USBSDK_ERR_SLEEPING)}},
        {"configuration, refresh", true, USBSDK_ERR_SLEEPING, 0,
         {CameraRefusal::unread(config, USBSDK_ERR_SLEEPING)}},
        {"both, page button", false, USBSDK_ERR_BUSY, USBSDK_ERR_TIMEOUT,
         {CameraRefusal::unread(config, USBSDK_ERR_BUSY),
          CameraRefusal::unread(table, USBSDK_ERR_TIMEOUT)}},
        {"table, refresh", true, 0, USBSDK_ERR_TIMEOUT, {CameraRefusal::unread(table, USBSDK_ERR_TIMEOUT)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Dlg* open = page_.collectTableDialog()) open->close();
        if (c.refresh) {
            ASSERT_EQ(states().size(), 5);
        }
        prompts_.clear();
        if (c.configCode) {
            ASSERT_EQ(SIMCAM_FailNext("GetFullCalibrationCollectConfig", 1, c.configCode), 1);
        }
        if (c.tableCode) {
            ASSERT_EQ(SIMCAM_FailNext("GetFullCalibrationCollectTable", 1, c.tableCode), 1);
        }
        if (c.refresh)
            page_.collectTableDialog()->refreshButton()->click();
        else
            page_.button(P::CollectTableButton)->click();
        Dlg* dialog = page_.collectTableDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(correctiontest::waitFor([&] { return !dialog->isLoading(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.lines.join('\n')});
        EXPECT_TRUE(prompts_.texts(Kind::Notice).value(0).startsWith((c.configCode ? config : table) +
                                                                      " could not be read,Error Code:"));
        EXPECT_EQ(prompts_.last(Kind::Notice).parent, dialog);
        EXPECT_TRUE(dialog->loadingLabel()->isHidden());
        EXPECT_TRUE(dialog->refreshButton()->isEnabled());
        EXPECT_FALSE(dialog->readFailureLabel()->isHidden());
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        // A language change names the failed read again in the label only.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(dialog, &change);
        EXPECT_EQ(prompts_.count(Kind::Notice), 1);
    }
}

TEST_F(FullCalibrationWorkerTest, AFailingCameraOutcomeShowsTheFailedStates)
{
    ASSERT_EQ(SIMCAM_SetValue(0, "fullCalOk", 0), 1);
    ASSERT_TRUE(setLiveRules({kRect, kRect}));
    EXPECT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
    EXPECT_EQ(press(P::CollectButton), "collect(1)");
    advance(6000);  // 30 minutes
    EXPECT_EQ(states(), QStringList({"Collect Failed", "Uncalibrated", "Unverified", "Unverified", "Unverified"}));
    // Nothing was collected: the camera refuses the calibration, and the
    // page says what has to come first.
    EXPECT_EQ(press(P::CalibrateButton), "calibrate(0)");
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to start the calibration,Error Code:11 (a step out of order)\nThe camera has no "
                          "finished collection to calibrate from: collect first and wait until the collection is "
                          "done."});
}

// Before the boxes are saved "Collect" is not offered; a step the camera
// still refuses as out of order says what to do first in a box, not in a
// one-second toast; other failures say the camera's code and reason in
// the box (a second collect while one runs: busy).
TEST_F(FullCalibrationWorkerTest, StepsOutOfOrderAreNotOfferedOrExplainedWhenTheCameraRefusesThem)
{
    EXPECT_FALSE(page_.button(P::CollectButton)->isEnabled());
    const QString refused = ",Error Code:11 (a step out of order)\n";
    const QString collectFirst =
        "Failed to start the calibration" + refused +
        "The camera has no finished collection to calibrate from: collect first and wait until "
        "the collection is done.";
    const QString calibrateFirst =
        refused +
        "The camera has no finished calibration to verify: calibrate first and wait until the "
        "calibration is done.";
    const QString singleFirst = "Failed to start the single gear verification" + calibrateFirst;
    const QString comprehensiveFirst = "Failed to start the comprehensive verification" + calibrateFirst;
    struct Case {
        const char* name;
        std::function<void()> before;
        P::Button button;
        const char* answer;
        QString notice;  // empty: the failure toast
    };
    const Case cases[] = {
        {"calibrate, nothing collected", [] {}, P::CalibrateButton, "calibrate(0)", collectFirst},
        {"single verify, nothing calibrated", [] {}, P::SingleGearVerifyButton, "singleVerify(0)", singleFirst},
        {"comprehensive verify, nothing calibrated", [] {}, P::ComprehensiveVerifyButton, "comprehensiveVerify(0)",
         comprehensiveFirst},
        {"collect while a collection runs",
         [this] {
             ASSERT_TRUE(setLiveRules({kRect, kRect}));
             ASSERT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
             ASSERT_EQ(press(P::CollectButton), "collect(1)");
         },
         P::CollectButton, "collect(0)",
         "Failed to start the collection,Error Code:7 (the camera is busy with another procedure)"},
        // The camera restarted behind the page's back: it lost the boxes.
        {"collect, boxes lost",
         [this] {
             ASSERT_TRUE(setLiveRules({kRect, kRect}));
             ASSERT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
             sdk().Close();
             open();
         },
         P::CollectButton, "collect(0)",
         "Failed to start the collection" + refused +
             "The camera holds no calibration boxes (it was restarted or reconnected since they were "
             "saved): save the calibration boxes again, then collect."},
        {"calibrate, the camera failing otherwise", [] { SIMCAM_FailNext("USBSDK_SetFullCalibrationCalibrate", 1, 5); },
         P::CalibrateButton, "calibrate(0)",
         "Failed to start the calibration,Error Code:5 (the camera refused the command)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        EXPECT_EQ(press(c.button), c.answer);
        if (c.notice.isEmpty()) {
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{kFailed});
            EXPECT_EQ(prompts_.count(Kind::Notice), 0);
        } else {
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{c.notice});
            EXPECT_EQ(prompts_.last(Kind::Notice).parent, &page_);
            EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        }
    }
    // The refused collect took the offer back until the boxes are saved again.
    EXPECT_FALSE(page_.button(P::CollectButton)->isEnabled());
    ASSERT_TRUE(setLiveRules({kRect, kRect}));
    EXPECT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
    EXPECT_EQ(press(P::CollectButton), "collect(1)");
}

TEST_F(FullCalibrationWorkerTest, RefusedCalibrationTimesNeverReachTheCamera)
{
    struct Case {
        const char* text;
        int calls;  // of USBSDK_SetFullCalibrationCalTime
    };
    const Case cases[] = {{"", 0}, {"1", 0}, {"14", 0}, {"61", 0}, {"45", 1}, {"15", 1}, {"60", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SIMCAM_ClearCallLog();
        prompts_.clear();
        bench_->answers.clear();
        page_.calTimeEdit()->setText(c.text);
        page_.button(P::SetCalTimeButton)->click();
        if (c.calls == 1) {
            ASSERT_TRUE(bench_->waitForAnswers(1));
            EXPECT_EQ(bench_->answers, QStringList{"calTime(1)"});
            EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{kSucceed});
        } else {
            // Whatever was sent has been answered by the time the worker
            // runs this.
            QMetaObject::invokeMethod(
                bench_->worker(), [] {}, Qt::BlockingQueuedConnection);
            QCoreApplication::processEvents();
            EXPECT_EQ(bench_->answers, QStringList{});
            EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{kTimeRefused});
        }
        EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetFullCalibrationCalTime"), c.calls);
    }
}

TEST_F(FullCalibrationWorkerTest, ThePodModeGoesToTheCameraAndIsReadBack)
{
    page_.podEnableCheckBox()->click();
    ASSERT_TRUE(bench_->waitForAnswers(1));
    EXPECT_EQ(bench_->answers, QStringList{"pod(1)"});
    unsigned int on = 0;
    ASSERT_EQ(USBSDK_GetFullCalibrationPodEnable(&on), 1);
    EXPECT_EQ(on, 1u);

    page_.getPodEnableRetSlot(true, 0);
    bench_->answers.clear();
    page_.refreshDeviceSupport();
    ASSERT_TRUE(bench_->waitForAnswers(1));
    EXPECT_EQ(bench_->answers, QStringList{"getPod(1,1)"});
    EXPECT_TRUE(page_.podEnableCheckBox()->isChecked());
}

// A pod mode the camera refuses is told with its code, and the box goes back
// to the mode the camera runs.
TEST_F(FullCalibrationWorkerTest, ARefusedPodModeIsToldAndReadBack)
{
    ASSERT_FALSE(page_.podEnableCheckBox()->isChecked());
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_SetFullCalibrationPodEnable", 1, USBSDK_ERR_SLEEPING), 1);
    prompts_.clear();
    page_.podEnableCheckBox()->click();
    ASSERT_TRUE(bench_->waitForAnswers(2)) << bench_->answers.join(',').toStdString();
    EXPECT_EQ(bench_->answers, (QStringList{"pod(0)", "getPod(1,0)"}));
    EXPECT_EQ(prompts_.texts(Kind::Notice),
              QStringList{"Failed to set the pod mode,Error Code:9 (the camera is asleep)"});
    EXPECT_FALSE(page_.podEnableCheckBox()->isChecked()) << "the camera's mode";
    unsigned int on = 1;
    ASSERT_EQ(USBSDK_GetFullCalibrationPodEnable(&on), 1);
    EXPECT_EQ(on, 0u);
}

// The camera keeps the collect mode, time and blackbodies only for its
// session: once it went away the page shows its defaults again, and a time
// typed and not sent stays.
TEST_F(FullCalibrationWorkerTest, WhatTheCameraTookGoesWithItsSession)
{
    for (bool typedAfter : {false, true}) {
        SCOPED_TRACE(typedAfter);
        page_.calTimeEdit()->setText("45");
        ASSERT_EQ(press(P::SetCalTimeButton), "calTime(1)");
        page_.collectModeComboBox()->setCurrentIndex(1);
        ASSERT_EQ(press(P::SetCollectConfigButton), "collectConfig(1)");
        if (typedAfter) page_.calTimeEdit()->setText("50");

        sdk().Close();
        page_.refreshDeviceSupport();
        open();
        bench_->answers.clear();
        page_.refreshDeviceSupport();
        ASSERT_TRUE(bench_->waitForAnswers(1));
        ASSERT_EQ(bench_->answers, QStringList{"getPod(1,0)"});

        EXPECT_EQ(page_.calTimeEdit()->text(), typedAfter ? "50" : "30");
        EXPECT_EQ(page_.collectModeComboBox()->currentIndex(), 0);
        EXPECT_EQ(page_.lowTempEdit()->text(), "40");
        EXPECT_EQ(page_.highTempEdit()->text(), "110");
    }
}

// ---- Configuration file ---------------------------------------------------------------

// The camera's collect configuration, as bytes.
QByteArray cameraConfig()
{
    USBSDK_FullCalibrationCollectConfig config{};
    EXPECT_EQ(USBSDK_GetFullCalibrationCollectConfig(&config), 1);
    return QByteArray(reinterpret_cast<const char*>(&config), int(sizeof config));
}

TEST_F(FullCalibrationWorkerTest, TheExportedConfigurationImportsBackAndACorruptedFileIsRefused)
{
    ASSERT_TRUE(setLiveRules({kRect, kRect}));
    EXPECT_EQ(press(P::SaveCalibrateRectButton), "rect(1)");
    EXPECT_EQ(press(P::CollectButton), "collect(1)");
    advance(6000);
    const QByteArray collected = cameraConfig();
    ASSERT_EQ(collected.at(0), 2) << "collected";

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    prompts_.clear();
    prompts_.picks.enqueue(folder.path());
    page_.exportCalibrationConfigSlot();
    const FakeUiPrompts::Call picker = prompts_.last(Kind::PickExistingDirectory);
    EXPECT_EQ(picker.title, "Choose Folder");
    EXPECT_EQ(picker.text, AppPaths::get().userDataDir());
    const QStringList files = QDir(folder.path()).entryList({"*.data"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString file = folder.filePath(files.first());
    // The name the camera gave is told.
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Exported to " + file});

    EXPECT_EQ(press(P::DefaultButton), "default(1)");
    ASSERT_EQ(cameraConfig().at(0), 0);

    prompts_.clear();
    prompts_.picks.enqueue(file);
    page_.importCalibrationConfigSlot();
    const FakeUiPrompts::Call open = prompts_.last(Kind::PickOpenFile);
    EXPECT_EQ(open.title, "Choose File");
    EXPECT_EQ(open.text, AppPaths::get().userDataDir());
    EXPECT_EQ(open.filter, "Data file (*.data)");
    EXPECT_EQ(prompts_.texts(Kind::Toast), QStringList{"Import succeed"});
    EXPECT_EQ(cameraConfig(), collected);
    EXPECT_EQ(states().first(), "Collected");

    // One byte of the collect table changed: the check sum no longer fits.
    EXPECT_EQ(press(P::DefaultButton), "default(1)");
    QFile data(file);
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    QByteArray bytes = data.readAll();
    bytes[1000] = char(bytes[1000] ^ 0x5A);
    ASSERT_TRUE(data.seek(0));
    ASSERT_EQ(data.write(bytes), bytes.size());
    data.close();
    const QByteArray defaults = cameraConfig();
    prompts_.clear();
    prompts_.picks.enqueue(file);
    page_.importCalibrationConfigSlot();
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
    EXPECT_EQ(prompts_.texts(Kind::Notice), QStringList{"Failed to import the calibration configuration from " + file +
                                                        ",Error Code:73 (the camera found the file damaged)"});
    EXPECT_EQ(USBSDK_GetLastError(), 73);
    EXPECT_EQ(cameraConfig(), defaults);
}

WRITER_ROW_FIXTURE(CalibrationExportRow, FullCalibrationWorkerTest);

// The camera layer names the file by the second: an export cut short by a
// full disk leaves nothing under that name, and an export made earlier in
// the same second keeps its bytes.
TEST_P(CalibrationExportRow, AnExportCutShortLeavesNothingHalfWrittenAndTheEarlierFileWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    prompts_.picks.enqueue(folder.path());
    page_.exportCalibrationConfigSlot();
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1);
    ASSERT_EQ(prompts_.texts(Kind::Toast), QStringList{"Exported to " + folder.filePath(files.first())});
    QFile earlier(folder.filePath(files.first()));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QByteArray bytes = earlier.readAll();
    earlier.close();
    ASSERT_GT(bytes.size(), 2);

    // Past the limit a write fails with EFBIG instead of ending the process.
    const sighandler_t oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    const struct {
        const char* what;
        rlim_t limit;
    } cases[] = {{"full at the first byte", 0},
                 {"full half-way", rlim_t(bytes.size() / 2)},
                 {"full at the last byte", rlim_t(bytes.size() - 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts_.clear();
        prompts_.picks.enqueue(folder.path());
        rlimit limited = original;
        limited.rlim_cur = std::min(c.limit, original.rlim_max);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        page_.exportCalibrationConfigSlot();
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &original), 0);

        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        writerrow::expectTold(prompts_.texts(Kind::Notice),
                              QStringList{"The calibration configuration could not be exported to " + folder.path() +
                                          ": " + WriteFailure::cause(EFBIG) + " Nothing was saved."});
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
        QFile kept(folder.filePath(files.first()));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
    }
    std::signal(SIGXFSZ, oldHandler);
}

// The camera tells a failed write as its own code 10: a disk that fills is
// told as full, in a message that stays, and nothing stands in the folder.
TEST_P(CalibrationExportRow, AnExportOntoAFullDiskIsToldAsTheDiskBeingFull)
{
    for (const long long room : {0LL, 100LL}) {
        SCOPED_TRACE(room);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        prompts_.clear();
        prompts_.picks.enqueue(folder.path());
        IoFaults::watch(folder.path());
        IoFaults::diskFullAfter(room);
        page_.exportCalibrationConfigSlot();
        const bool fired = IoFaults::fired();
        IoFaults::stop();
        EXPECT_TRUE(fired);
        EXPECT_EQ(prompts_.count(Kind::Toast), 0);
        writerrow::expectTold(prompts_.texts(Kind::Notice),
                              QStringList{"The calibration configuration could not be exported to " + folder.path() +
                                          ": " + WriteFailure::cause(ENOSPC) + " Nothing was saved."});
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// Each file call of the export failing in turn, the camera layer's and the
// probe's: the whole file and the success told, or nothing in the folder and
// one message that stays.
TEST_P(CalibrationExportRow, EachFileCallFailingInTurn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    prompts_.picks.enqueue(folder.path());
    page_.exportCalibrationConfigSlot();
    QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), 1);
    QFile first(folder.filePath(files.first()));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll();
    first.close();
    ASSERT_TRUE(QFile::remove(first.fileName()));
    for (const IoFaults::Op op : {IoFaults::Write, IoFaults::Flush, IoFaults::Close, IoFaults::Rename}) {
        SCOPED_TRACE(op);
        IoFaults::watch(folder.path());
        IoFaults::forEachFailure(
            op,
            [&] {
                prompts_.clear();
                prompts_.picks.enqueue(folder.path());
                page_.exportCalibrationConfigSlot();
            },
            [&](int n, bool fired) {
                SCOPED_TRACE(n);
                IoFaults::Unwatched quiet;
                files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
                if (prompts_.count(Kind::Toast) > 0) {
                    ASSERT_EQ(files.size(), 1);
                    EXPECT_EQ(prompts_.texts(Kind::Toast),
                              QStringList{"Exported to " + folder.filePath(files.first())});
                    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
                    QFile file(folder.filePath(files.first()));
                    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                    EXPECT_EQ(file.readAll(), whole) << "whole";
                    file.close();
                    QFile::remove(file.fileName());
                    return;
                }
                EXPECT_TRUE(fired) << "a failure told where none struck";
                EXPECT_EQ(files, QStringList()) << "nothing half-written";
                ASSERT_EQ(prompts_.count(Kind::Notice), 1);
                const QString told = prompts_.last(Kind::Notice).text;
                // The folder's reason when it takes no file now, else the
                // camera's refusal.
                writerrow::expectToldThat(
                    (told.startsWith("The calibration configuration could not be exported to " + folder.path() + ": ") &&
                     told.endsWith(" Nothing was saved.")) ||
                        told.startsWith("Failed to export the calibration configuration to " + folder.path()),
                    told.toStdString());
            });
    }
}

WRITER_ROWS(CalibrationExportRow, {"GetTemperatureCalibrationConfig__QFullCalibration__exportCalibrationConfigSlot"},
            {"moveInWhole__QFullCalibration__takeExport"}, {"open__FolderCheck__writeCause"});

// The export's crash rows: the process killed just before each file call of
// an export in turn (the camera layer's writes, close and rename in the
// scratch folder, the sync and the move of the file out of it), then the
// folder's clean-up as at the next start: the whole export under the name
// the camera gave it or nothing, and nothing beside it. The camera's write
// and the move out are two ends of one export: each site's row runs it. On
// the page without its worker, so that no other thread holds the camera
// layer when the child is made.
CRASH_ROW_FIXTURE(CalibrationExportCrashRow, FullCalibrationPageTest);

TEST_P(CalibrationExportCrashRow, KilledAtEachFileCallLeavesTheWholeExportOrNothing)
{
    open();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // What an export holds when nothing stops it.
    prompts_.picks.enqueue(folder.path());
    page_.exportCalibrationConfigSlot();
    const QStringList first = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(first.size(), 1);
    const QByteArray whole = crashrow::contents(folder.filePath(first.first()));
    ASSERT_GT(whole.size(), 2);
    ASSERT_TRUE(QFile::remove(folder.filePath(first.first())));

    const int runs = crashrow::killedAtEachCall(
        folder.path(),
        [&] {
            prompts_.clear();
            prompts_.picks.enqueue(folder.path());
        },
        [&] {
            page_.exportCalibrationConfigSlot();
            ::_exit(prompts_.count(Kind::Toast) == 1 && prompts_.count(Kind::Notice) == 0 ? 0 : 1);
        },
        crashrow::cleaningFolders({folder.path()}),
        [&](int, bool killed) {
            const QStringList left =
                QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            if (left.isEmpty()) {
                EXPECT_TRUE(killed) << "an export that finished is there";
                return;
            }
            ASSERT_EQ(left.size(), 1) << "nothing beside the export: " << left.join(' ').toStdString();
            EXPECT_TRUE(left.first().startsWith("calib_") && left.first().endsWith(".data"))
                << left.first().toStdString();
            EXPECT_EQ(crashrow::contents(folder.filePath(left.first())), whole) << "whole";
            QFile::remove(folder.filePath(left.first()));
        });
    EXPECT_GT(runs, 3);
}

CRASH_ROWS(CalibrationExportCrashRow,
           {"GetTemperatureCalibrationConfig__QFullCalibration__exportCalibrationConfigSlot"},
           {"moveInWhole__QFullCalibration__takeExport"});

TEST_F(FullCalibrationWorkerTest, CancelledPickersAndAMissingFolderCallNothingOrFail)
{
    SIMCAM_ClearCallLog();
    page_.exportCalibrationConfigSlot();
    page_.importCalibrationConfigSlot();
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_GetTemperatureCalibrationConfig"), 0);
    EXPECT_EQ(SIMCAM_CountCalls("USBSDK_SetTemperatureCalibrationConfig"), 0);
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);

    // Told until read, with what was asked and why it failed.
    QTemporaryDir folder;
    prompts_.picks.enqueue(folder.filePath("missing"));
    page_.exportCalibrationConfigSlot();
    prompts_.picks.enqueue(folder.filePath("missing.data"));
    page_.importCalibrationConfigSlot();
    const QString io = ",Error Code:10 (a file could not be created, read or written)";
    EXPECT_EQ(
        prompts_.texts(Kind::Notice),
        QStringList({"The calibration configuration could not be exported to " + folder.filePath("missing") + ": " +
                         WriteFailure::cause(ENOENT) + " Nothing was saved.",
                     "Failed to import the calibration configuration from " + folder.filePath("missing.data") + io}));
    EXPECT_EQ(prompts_.count(Kind::Toast), 0);
}

}  // namespace
