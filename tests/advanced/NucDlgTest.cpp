// The blackbody correction dialog over the simulated camera's manual clock,
// its requests answered by a device-command worker wired as the advanced
// page wires it: the reset wait and its lock, the NUC steps with a failing
// camera call, the save record choice, the direct checks and their gate,
// the drift save, and a preview that gives back only its own frames.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CorrectionTestSupport.h"
#include "FakeUiPrompts.h"
#include "FireTimer.h"
#include "DoorRow.h"
#include "RefusalNotice.h"
#include "ImagePagesTestSupport.h"
#include "SimCamera.h"
#include "camsdk.h"
#include "simcam.h"
#include "advanced/AdvancedRelays.h"
#include "advanced/NucResetWait.h"
#include "advanced/QNUCDlg.h"
#include "core/DeviceSdkWrapper.h"
#include "core/MetaTypes.h"
#include "core/widgets/QCustomLineEdit.h"
#include "calibration/CorrectionRules.h"
#include "calibration/StepOrderHint.h"

using namespace correctiontest;

namespace {

using Kind = FakeUiPrompts::Kind;
using D = QNUCDlg;

// ---- The reset wait on its own ---------------------------------------------------

TEST(NucResetWait, CountsDownUnpaddedAndLocksUntilItsEnd)
{
    // Each case pairs a count of seconds with the text format gives: hours, minutes and seconds,
    // none zero-padded. For example, 3661 s is 1 h, 1 min and 1 s, which gives "1:1:1".
    struct Case {
        int seconds;
        const char* text;
    } const cases[] = {{1800, "0:30:0"}, {1799, "0:29:59"}, {5400, "1:30:0"}, {3661, "1:1:1"}, {0, "0:0:0"}};
    for (const Case& c : cases) EXPECT_EQ(NucResetWait::format(c.seconds), c.text) << c.seconds;

    // A new wait starts at 1800 s and is not finished; this is what locks the corrections at
    // construction.
    NucResetWait wait;
    EXPECT_EQ(wait.remainSeconds(), 1800);
    EXPECT_FALSE(wait.isFinished());
    // restart takes minutes. The values 4, 301, 0 and -5 lie outside [5, 300], so each is refused
    // and the remaining time is left untouched.
    for (int minutes : {4, 301, 0, -5}) EXPECT_FALSE(wait.restart(minutes)) << minutes;
    EXPECT_EQ(wait.remainSeconds(), 1800);
    // 5 minutes is 300 s. The first tick leaves 299 s ("0:4:59"), 298 more leave 1 s, and only the
    // 300th tick returns true as the wait ends.
    ASSERT_TRUE(wait.restart(5));
    EXPECT_EQ(wait.text(), "0:5:0");
    EXPECT_FALSE(wait.tick());
    EXPECT_EQ(wait.text(), "0:4:59");
    for (int i = 0; i < 298; ++i) ASSERT_FALSE(wait.tick());
    EXPECT_TRUE(wait.tick());
    EXPECT_TRUE(wait.isFinished());
    EXPECT_EQ(wait.remainSeconds(), 0);
    // A new connection after a finished wait locks until the next tick.
    wait.resume();
    EXPECT_FALSE(wait.isFinished());
    EXPECT_TRUE(wait.tick());
    EXPECT_EQ(wait.text(), "0:0:0");
}

TEST(NucResetWait, CorrectionsNeedTheWaitOverAndTheGateOpen)
{
    // Balance controls follow only the finished wait. Correction controls need both the finished
    // wait and an open gate; either one alone is not enough.
    struct Case {
        bool finished;
        bool gate;
        bool balance;
        bool corrections;
    } const cases[] = {{false, false, false, false},
                       {false, true, false, false},
                       {true, false, true, false},
                       {true, true, true, true}};
    for (const Case& c : cases) {
        NucResetWait wait;
        // skip ends the wait without any ticks.
        if (c.finished) wait.skip();
        wait.setGateOpen(c.gate);
        EXPECT_EQ(wait.balanceControlsEnabled(), c.balance) << c.finished << c.gate;
        EXPECT_EQ(wait.correctionControlsEnabled(), c.corrections) << c.finished << c.gate;
    }
}

// ---- The dialog with a worker ----------------------------------------------------

class NucDlgTest : public ::testing::Test {
protected:
    // Each test gets a reset simulated camera at 160 x 120 and a new dialog wired to the fixture's
    // worker. Opening the camera is left to the test.
    void SetUp() override
    {
        registerQueuedTypes();
        SIMCAM_Reset();
        ASSERT_EQ(SIMCAM_SetClockMode(1), 1);
        ASSERT_EQ(SIMCAM_SetFrameSize(0, 160, 120), 1);
        dialog_ = std::make_unique<D>();
        wire(dialog_.get(), worker_.worker());
    }
    void TearDown() override
    {
        // The dialog is destroyed first so it gives back its preview sink. Teardown then waits for
        // the simulated camera to count no sinks before closing and resetting the device. The
        // wait's result is not asserted, so teardown goes on either way.
        dialog_.reset();
        waitFor([] { return simValue("sinks") <= 0; });
        DeviceSdkWrapper::getInstance().Close();
        SIMCAM_Reset();
    }

    // As the advanced page connects its correction dialog.
    static void wire(D* d, QDevCommExec* w)
    {
        using W = QDevCommExec;
// Same wiring as the advanced page uses: each request signal goes to its worker slot, and each
// worker answer comes back to its dialog slot.
#define UP(name, slot, params) QObject::connect(d, qOverload<CALIDRA_PARAMS params>(&D::name), w, &W::slot);
#define DOWN(name, slot, params) QObject::connect(w, &W::name, d, &D::slot);
        CALIDRA_NUCDLG_REQUESTS(UP)
        CALIDRA_NUCDLG_ANSWERS(DOWN)
        CALIDRA_DELTAB_REQUESTS(UP)
        CALIDRA_DELTAB_ANSWERS(DOWN)
#undef DOWN
#undef UP
    }

    // A camera, the dialog refreshed and its answers in.
    void openAndShow()
    {
        // Opens the first simulated camera, shows the dialog and starts the refresh. The test
        // returns only after every show-time answer is in.
        ASSERT_TRUE(simcamera::openFirst());
        dialog_->show();
        dialog_->showNUCDlg();
        ASSERT_TRUE(answered());
    }
    // A camera with its drift compensation on, the dialog shown over it.
    void openWithDriftOn()
    {
        ASSERT_TRUE(simcamera::openFirst());
        // The drift switch is set on in the camera before the show, so the show-time refresh reads
        // it as on.
        ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
        dialog_->show();
        dialog_->showNUCDlg();
        ASSERT_TRUE(answered());
    }
    // Every answer to the show-time refresh is in: the NUC records, asked
    // last, closed the wait dialog.
    bool answered()
    {
        // Waits until the latest wait status prompt is no longer shown.
        return waitFor([&] { return !prompts_.last(Kind::WaitStatus).shown; });
    }
    // The wait given up and the camera found in equilibrium.
    void unlock()
    {
        // Unchecking Enable makes Reset end the wait at once. A balanced camera's check then opens
        // the gate, and the enabled Start button proves both steps took effect.
        dialog_->enableCheckBox()->setChecked(false);
        dialog_->resetButton()->click();
        SIMCAM_SetValue(0, "balanced", 1);
        dialog_->balanceCheckButton()->click();
        ASSERT_TRUE(dialog_->nucStartButton()->isEnabled());
    }
    QStringList notices() const
    {
        // Texts of the notice prompts shown since the last clear, oldest first.
        return prompts_.texts(Kind::Notice);
    }

    FakeUiPrompts prompts_;
    WorkerThread worker_;
    // Held by pointer so teardown, or a test, can destroy the dialog before the sink count is
    // awaited.
    std::unique_ptr<D> dialog_;
};

TEST_F(NucDlgTest, TheWaitLocksTheCorrectionsUntilItEndsAndTheCameraIsBalanced)
{
    D& d = *dialog_;
    // Built locked, nothing counting.
    EXPECT_EQ(d.remainTimeLabel()->text(), "00:30:00");
    EXPECT_FALSE(d.isResetTimerRunning());
    for (QWidget* w : std::initializer_list<QWidget*>{d.nucStartButton(), d.nucSaveButton(), d.sffcCollectButton(),
                                                      d.sffcOpenRadio(), d.uniformityCheckButton(),
                                                      d.balanceCheckButton(), d.balanceAutoCheckBox()})
        EXPECT_FALSE(w->isEnabled());

    ASSERT_TRUE(simcamera::openFirst());
    // HeldTimer takes over the reset timer, so the test fires each one-second tick by hand instead
    // of waiting for it.
    HeldTimer held(d.resetTimer());
    d.setResetTimerRunning(true);  // a camera came, the dialog hidden
    EXPECT_TRUE(d.isResetTimerRunning());
    // Equilibrium during the wait opens nothing yet.
    SIMCAM_SetValue(0, "balanced", 1);
    // A qualified verdict during the wait is shown, but it does not open the corrections while the
    // wait still runs.
    d.thermalBalanceCheckSlots();
    EXPECT_EQ(d.balanceResultLabel()->text(), "Qualified");
    EXPECT_FALSE(d.nucStartButton()->isEnabled());
    // 1799 ticks of the 1800 s default leave one second, so the balance check is still locked.
    for (int i = 0; i < 1799; ++i) held.fire();
    EXPECT_EQ(d.remainTimeLabel()->text(), "0:0:1");
    EXPECT_FALSE(d.balanceCheckButton()->isEnabled());
    // The last tick ends the wait and stops the timer. Because the earlier verdict was qualified,
    // Start opens at once: the verdict is kept until the wait is over.
    held.fire();
    EXPECT_EQ(d.remainTimeLabel()->text(), "0:0:0");
    EXPECT_FALSE(d.isResetTimerRunning());
    EXPECT_TRUE(d.balanceCheckButton()->isEnabled());
    EXPECT_TRUE(d.nucStartButton()->isEnabled());
    EXPECT_FALSE(d.nucStopButton()->isEnabled()) << "nothing to stop at step 0";
    // An unbalanced camera closes the gate again; the balance check stays.
    SIMCAM_SetValue(0, "balanced", 0);
    d.balanceCheckButton()->click();
    EXPECT_EQ(d.balanceResultLabel()->text(), "Unqualified");
    EXPECT_FALSE(d.nucStartButton()->isEnabled());
    EXPECT_FALSE(d.uniformityCheckButton()->isEnabled());
    EXPECT_TRUE(d.balanceCheckButton()->isEnabled());

    // Reset: out of range tells so and changes nothing; 5 minutes locks.
    // (The edit itself keeps its text at or below 300.)
    for (const char* minutes : {"4", "0", ""}) {
        d.waitTimeEdit()->setText(minutes);
        d.resetButton()->click();
        // takeLast on the returned copy yields the newest notice.
        EXPECT_EQ(notices().takeLast(), "Waiting time is between[5, 300]");
        EXPECT_EQ(d.remainTimeLabel()->text(), "0:0:0");
    }
    // Enable is still checked, as built, so a reset with 5 minutes restarts the count at 300 s and
    // locks the balance check again.
    d.waitTimeEdit()->setText("5");
    d.resetButton()->click();
    EXPECT_EQ(d.remainTimeLabel()->text(), "0:5:0");
    EXPECT_FALSE(d.balanceCheckButton()->isEnabled());
    held.fire();
    EXPECT_EQ(d.remainTimeLabel()->text(), "0:4:59");
    // Stopping the timer keeps the remaining "0:4:59".
    d.setResetTimerRunning(false);
    EXPECT_FALSE(d.isResetTimerRunning());
    // Without "Enable" a reset unlocks at once and stops the count.
    d.setResetTimerRunning(true);
    d.enableCheckBox()->setChecked(false);
    // Reset with Enable unchecked unlocks and stops the timer, but it does not rewrite the shown
    // count.
    d.resetButton()->click();
    EXPECT_FALSE(d.isResetTimerRunning());
    EXPECT_TRUE(d.balanceCheckButton()->isEnabled());
    EXPECT_EQ(d.remainTimeLabel()->text(), "0:4:59");
}

TEST_F(NucDlgTest, TheNucStepsKeepTheirStepWhenTheCameraFails)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    // Counts the collect requests that reach the worker, together with the step each one carries.
    QSignalSpy steps(&d, &D::sendStartNUCCollectSignal);
    // The first click only arms step 1: the label becomes Black1, Stop opens, and no request is
    // sent.
    d.nucStartButton()->click();
    EXPECT_EQ(d.nucStep(), 1);
    EXPECT_EQ(d.nucStartButton()->text(), "Black1");
    EXPECT_TRUE(d.nucStopButton()->isEnabled());
    EXPECT_EQ(steps.count(), 0) << "arming sends nothing";

    // The next one call of this name fails with code 5. The notice shows that code together with
    // its reason.
    ASSERT_EQ(SIMCAM_FailNext("USBSDK_NUCBlackOperator", 1, 5), 1);
    d.nucStartButton()->click();
    EXPECT_TRUE(d.sffcCloseRadio()->isChecked()) << "the first blackbody goes without SFFC";
    // The refusal arrives as a queued answer from the worker, so events are driven until the
    // notice is there.
    ASSERT_TRUE(driveUntil([&] { return notices().size() == 1; }));
    EXPECT_EQ(notices().first(), "NUC_BLACK1 failed,Error Code:5 (the camera refused the command)");
    // A failed collection keeps step 1 and its label, so the same click retries blackbody 1.
    EXPECT_EQ(d.nucStep(), 1);
    EXPECT_EQ(d.nucStartButton()->text(), "Black1");

    // The retry succeeds and moves to step 2. Collecting blackbody 2 then ends the run at step 0,
    // shows the simulated rate 12.345 and a success toast.
    d.nucStartButton()->click();
    ASSERT_TRUE(driveUntil([&] { return d.nucStep() == 2; }));
    EXPECT_EQ(d.nucStartButton()->text(), "Black2");
    d.nucStartButton()->click();
    ASSERT_TRUE(driveUntil([&] { return d.nucStep() == 0; }));
    EXPECT_EQ(d.respateValueLabel()->text(), "12.345");
    EXPECT_EQ(d.nucStartButton()->text(), "Start");
    EXPECT_EQ(prompts_.last(Kind::Toast).text, "Operate succeed");
    // Three requests were sent: the refused step 1, the retried step 1 and step 2. The first and
    // last carry their step numbers.
    EXPECT_EQ(steps.count(), 3);
    EXPECT_EQ(steps.at(0).at(0).toInt(), 1);
    EXPECT_EQ(steps.at(2).at(0).toInt(), 2);
    // Stop returns to the start from any step. A new run no longer shows
    // the last run's rate.
    d.nucStartButton()->click();
    EXPECT_EQ(d.respateValueLabel()->text(), "") << "no rate yet is an empty field";
    // Stop from step 1 returns to step 0 and disables itself again.
    d.nucStopButton()->click();
    EXPECT_EQ(d.nucStep(), 0);
    EXPECT_FALSE(d.nucStopButton()->isEnabled());
}

// Saves write the record of the gain mode (and environment) the camera
// reported, and only then: before the answer the buttons wait.
TEST_F(NucDlgTest, SavesWriteTheRecordOfTheReportedModeAndRefuseBlindOnes)
{
    setFullProfile();  // every capability, two environments too
    ASSERT_TRUE(simcamera::openFirst());
    D& d = *dialog_;
    d.show();
    // Exactly one gain mode request goes out for each show.
    QSignalSpy asked(&d, &D::sendGetGainModeSignal);
    d.showNUCDlg();
    EXPECT_EQ(asked.count(), 1);
    unlock();
    // Not answered yet: a Save would guess.
    EXPECT_FALSE(d.nucSaveButton()->isEnabled());
    EXPECT_FALSE(d.sffcSaveButton()->isEnabled());
    EXPECT_EQ(d.lowTempGear(), -1) << "a two-gear camera's gear is asked afresh";
    QSignalSpy nucSaves(&d, &D::sendSetNUCSaveTimeAndCountSignal);
    QSignalSpy sffcSaves(&d, &D::sendSetSFFCSaveTimeAndCountSignal);
    // The save slots are called directly, past the disabled buttons. This shows that the slots
    // themselves refuse to send while the mode is unknown.
    d.setNUCSaveSlots();
    d.setSFFCSaveSlots();
    EXPECT_EQ(nucSaves.count() + sffcSaves.count(), 0);
    ASSERT_TRUE(answered());
    ASSERT_GE(d.gainMode(), 0);
    ASSERT_TRUE(waitFor([&] { return d.lowTempGear() == 0; }));
    // A failed gear read keeps both Saves shut.
    d.getLowTempTwoGearRetSlot(false, 0, 0);
    EXPECT_FALSE(d.nucSaveButton()->isEnabled());
    EXPECT_FALSE(d.sffcSaveButton()->isEnabled());
    // The camera keeps records only after a correction was collected.
    SIMCAM_SetValue(0, "nucStepMs", 0);
    SIMCAM_SetValue(0, "sffcCollectMs", 0);
    int rate = 0;
    ASSERT_EQ(USBSDK_NUCBlackOperator(1, &rate), 1);
    ASSERT_EQ(USBSDK_NUCBlackOperator(2, &rate), 1);
    ASSERT_EQ(USBSDK_SFFCCollect(), 1);

    // The reported gain mode, environment and gear decide the record number sent and the row
    // updated; -1 means the Save is refused with a notice. For example, gain 0 with environment 1
    // saves NUC record 0 in the low row and SFFC record 3 in the high row.
    struct Case {
        int gainMode;
        int environment;  // -1 unknown
        int gear;         // of the low-temperature mode
        int nucRecord;    // -1: refused
        D::Row nucRow;
        int sffcRecord;  // -1: refused
        D::Row sffcRow;
    } const cases[] = {
        {0, 0, 0, 0, D::LowRow, 0, D::LowRow},
        {0, 1, 0, 0, D::LowRow, 3, D::HighRow},
        {1, 0, 0, 1, D::HighRow, -1, D::HighRow},  // record 1 has no row with two environments
        {2, 0, 0, 2, D::UltimateRow, 2, D::UltimateRow},
        {0, -1, 0, 0, D::LowRow, -1, D::LowRow},
        // The second gear's records have no row: neither is overwritten
        // through the first gear's.
        {0, 0, 1, -1, D::LowRow, -1, D::LowRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gainMode << " environment " << c.environment);
        prompts_.clear();
        nucSaves.clear();
        sffcSaves.clear();
        // The answers are injected straight into the result slots, in the order gain mode,
        // environment, gear. Any prompts they raise are cleared afterwards.
        d.getGainModeRetSlot(true, c.gainMode);
        d.setGetTwoSFFCEnvironmentRetSlot(true, c.environment);
        d.getLowTempTwoGearRetSlot(true, 1, c.gear);
        prompts_.clear();
        // With 6 shown, the Save sends 7: the shown count plus one, together with the record
        // number.
        d.nucCountLabel(c.nucRow)->setText("6");
        d.nucSaveButton()->click();
        // A refused case sends neither save, and each Save click tells its own notice, two in all.
        if (c.nucRecord < 0) {
            EXPECT_EQ(nucSaves.count(), 0);
            EXPECT_EQ(notices(), QStringList{"The record of the current gain mode is not shown here"});
            d.sffcSaveButton()->click();
            EXPECT_EQ(sffcSaves.count(), 0);
            EXPECT_EQ(prompts_.count(Kind::Notice), 2);
            continue;
        }
        ASSERT_EQ(nucSaves.count(), 1);
        EXPECT_EQ(nucSaves.at(0).at(1).toUInt(), 7u);
        EXPECT_EQ(nucSaves.at(0).at(2).toInt(), c.nucRecord);
        // The row shows 7 only after the worker's answer comes back. On failure the message prints
        // the notices and the label.
        ASSERT_TRUE(driveUntil([&] { return d.nucCountLabel(c.nucRow)->text() == "7"; }))
            << notices().join('|').toStdString() << " " << d.nucCountLabel(c.nucRow)->text().toStdString();
        EXPECT_FALSE(d.nucTimeLabel(c.nucRow)->text().isEmpty());

        // An empty count is taken as none, so the SFFC Save sends 1.
        d.sffcCountLabel(c.sffcRow)->clear();  // no count known
        d.sffcSaveButton()->click();
        if (c.sffcRecord < 0) {
            EXPECT_EQ(sffcSaves.count(), 0);
            // Prompts were cleared before the NUC Save, which succeeded, so the only notice is the
            // SFFC refusal.
            EXPECT_EQ(prompts_.count(Kind::Notice), 1);
            continue;
        }
        ASSERT_EQ(sffcSaves.count(), 1);
        EXPECT_EQ(sffcSaves.at(0).at(1).toUInt(), 1u);
        EXPECT_EQ(sffcSaves.at(0).at(2).toInt(), c.sffcRecord);
        ASSERT_TRUE(driveUntil([&] { return d.sffcCountLabel(c.sffcRow)->text() == "1"; }));
    }

    // Records without a row here are read but not shown.
    const QString low = d.nucCountLabel(D::LowRow)->text();
    // Answers for NUC record 3 and SFFC records 5 and 1 carry the count 99. None of these records
    // has a row in the current environment setting, so 99 must appear nowhere.
    d.getNUCSaveTimeAndCountRetSlot(true, 100, 99, 3);
    d.getSFFCSaveTimeAndCountRetSlot(true, 100, 99, 5);
    d.getSFFCSaveTimeAndCountRetSlot(true, 100, 99, 1);
    for (int r = 0; r < D::kRows; ++r) {
        EXPECT_NE(d.nucCountLabel(D::Row(r))->text(), "99");
        EXPECT_NE(d.sffcCountLabel(D::Row(r))->text(), "99");
    }
    EXPECT_EQ(d.nucCountLabel(D::LowRow)->text(), low);
    // SFFC record 3 maps to the high row, as in the environment 1 case above, so 42 appears there.
    d.getSFFCSaveTimeAndCountRetSlot(true, 100, 42, 3);
    EXPECT_EQ(d.sffcCountLabel(D::HighRow)->text(), "42");
    EXPECT_EQ(d.sffcCountTitle(D::LowRow)->text(), "Normal Temper: ");
}

TEST_F(NucDlgTest, TheBalanceCheckGatesTheCorrections)
{
    openAndShow();
    D& d = *dialog_;
    // Unchecking Enable and pressing Reset ends the wait, so only the balance verdict decides the
    // gate.
    d.enableCheckBox()->setChecked(false);
    d.resetButton()->click();
    // The cases run in order. The third reopens the gate that the second closed, and the refused
    // fourth closes it with a pale dash instead of a verdict.
    struct Case {
        bool fail;
        double balanced;
        const char* text;
        const char* style;
        bool open;
    } const cases[] = {
        {false, 1, "Qualified", "color:green", true},
        {false, 0, "Unqualified", "color:red", false},
        {false, 1, "Qualified", "color:green", true},
        // Refused: no verdict is made up, the gate closes.
        {true, 1, "\u2014", "color:#F5F5F5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompts_.clear();
        SIMCAM_SetValue(0, "balanced", c.balanced);
        if (c.fail) {
            ASSERT_EQ(SIMCAM_FailNext("USBSDK_ThermalBalanceCheck", 1, 0), 1);
        }
        d.balanceCheckButton()->click();
        EXPECT_EQ(d.balanceResultLabel()->text(), c.text);
        EXPECT_EQ(d.balanceResultLabel()->styleSheet(), c.style);
        // Each control listed, including the uniformity threshold field and the NUC Save, follows
        // the gate.
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.nucStartButton(), d.sffcCollectButton(), d.uniformityCheckButton(),
                                             d.uniformThresholdEdit(), d.sffcCloseRadio(), d.nucSaveButton()})
            EXPECT_EQ(w->isEnabled(), c.open);
        // Only the refusal is told, with its code.
        EXPECT_EQ(notices(), c.fail
                                 ? QStringList{"Thermal balance check failed,Error Code:14 (the camera gave no reason)"}
                                 : QStringList());
    }
}

TEST_F(NucDlgTest, UniformityIsQualifiedOnlyBelowTheThreshold)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    struct Case {
        const char* threshold;
        double measured;  // -1: the check fails
        const char* text;
        const char* style;
    } const cases[] = {
        {"0.2", 0.1, "Qualified", "color:green"},
        {"0.2", 0.2, "Unqualified", "color:red"},  // equality fails
        {"0.2", 0.3, "Unqualified", "color:red"},
        {"0.2", -1, "\u2014", "color:#F5F5F5"},
    };
    // With threshold 0.2, a measured 0.1 qualifies but 0.2 does not: the comparison is strict.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.measured);
        prompts_.clear();
        d.uniformThresholdEdit()->setText(c.threshold);
        // A measured value of -1 marks the refused check and is never written into the camera.
        if (c.measured < 0) {
            ASSERT_EQ(SIMCAM_FailNext("USBSDK_UniformCheck", 1, 0), 1);
        } else {
            SIMCAM_SetValue(0, "uniformity", c.measured);
        }
        d.uniformityCheckButton()->click();
        EXPECT_EQ(d.uniformityResultLabel()->text(), c.text);
        EXPECT_EQ(d.uniformityResultLabel()->styleSheet(), c.style);
        EXPECT_EQ(notices(), c.measured < 0
                                 ? QStringList{"Uniformity check failed,Error Code:14 (the camera gave no reason)"}
                                 : QStringList());
    }
    EXPECT_TRUE(d.nucStartButton()->isEnabled()) << "uniformity gates nothing";
}

TEST_F(NucDlgTest, TheTecCorrectionReportsTheCompensation)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    EXPECT_FALSE(d.tecButton()->isVisibleTo(&d)) << "built but not offered";
    // At threshold 5, a compensation of -6.3 fails while 4.999 succeeds and is shown rounded to
    // "5.00". A refusal tells code 7 with its reason.
    struct Case {
        const char* threshold;
        double compensation;
        bool fail;
        const char* text;
    } const cases[] = {
        {"5", -6.3, false, "Failed to correction,Commpensation Value:-6.30"},
        {"5", 4.999, false, "Correction success,Commpensation Value:5.00"},
        {"5", 1, true, "TEC temperature correct failed,Error Code:7 (the camera is busy with another procedure)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prompts_.clear();
        d.tecThresholdEdit()->setText(c.threshold);
        SIMCAM_SetValue(0, "tecCompensation", c.compensation);
        if (c.fail) {
            ASSERT_EQ(SIMCAM_FailNext("USBSDK_ThermalTemperCorrect", 1, 7), 1);
        }
        // The slot is called directly because the TEC button is not offered.
        d.tecTemperatureCorrectSlots();
        EXPECT_EQ(notices(), QStringList{c.text});
    }
}

// A threshold or time the dialog's fields cannot take is refused with its
// range and never reaches the camera as 0 or as another number.
TEST_F(NucDlgTest, TypedValuesOutsideTheirRangesAreRefusedBeforeTheCamera)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    // None of the gate threshold cases may emit a drift collection.
    QSignalSpy gateCollects(&d, &D::sendCollectDeltaBSignal);
    d.enableCheckBox()->setChecked(true);  // a reset then waits the typed time
    struct Case {
        const char* name;
        QLineEdit* field;
        const char* text;
        std::function<void()> press;
        const char* call;  // the camera call that must not happen; null: none
        const char* says;
    };
    // Each case gives a field, the text typed into it, the action pressed, a camera call that must
    // not happen, and the notice naming the field and its range.
    const Case cases[] = {
        {"uniformity empty", d.uniformThresholdEdit(), "", [&] { d.uniformityCheckSlots(); }, "USBSDK_UniformCheck",
         "Threshold: Enter a number from 0.0 to 1.0."},
        {"uniformity 1.5", d.uniformThresholdEdit(), "1.5", [&] { d.uniformityCheckSlots(); }, "USBSDK_UniformCheck",
         "Threshold: The value must be at most 1.0."},
        {"uniformity point", d.uniformThresholdEdit(), ".", [&] { d.uniformityCheckSlots(); }, "USBSDK_UniformCheck",
         "Threshold: Enter a number from 0.0 to 1.0."},
        {"tec empty", d.tecThresholdEdit(), "", [&] { d.tecTemperatureCorrectSlots(); }, "USBSDK_ThermalTemperCorrect",
         "Tec Temper Correct: Enter a number from 0.00 to 99.99."},
        {"tec beyond", d.tecThresholdEdit(), "100", [&] { d.tecTemperatureCorrectSlots(); },
         "USBSDK_ThermalTemperCorrect", "Tec Temper Correct: The value must be at most 99.99."},
        {"gate empty", d.gateThresholdEdit(), "", [&] { d.collectTemperDriftBtnSlot(); }, nullptr,
         "DeltaB threshold is between [1, 10]"},
        {"gate 11", d.gateThresholdEdit(), "11", [&] { d.collectTemperDriftBtnSlot(); }, nullptr,
         "DeltaB threshold is between [1, 10]"},
        {"wait empty", d.waitTimeEdit(), "", [&] { d.resetButton()->click(); }, nullptr,
         "Waiting time is between[5, 300]"},
        {"wait 301", d.waitTimeEdit(), "301", [&] { d.resetButton()->click(); }, nullptr,
         "Waiting time is between[5, 300]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.clear();
        // The call log is cleared so SIMCAM_CountCalls counts only this case's calls.
        SIMCAM_ClearCallLog();
        c.field->clear();
        // The text is typed key by key, so the field's own input handling sees it. The following
        // check proves the text still stands as typed.
        QTest::keyClicks(c.field, QString::fromLatin1(c.text));
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.text)) << "typed as it stands";
        c.press();
        EXPECT_EQ(notices(), QStringList{QString::fromLatin1(c.says)});
        // The gate and wait cases name no camera call. They are checked by the collect spy and by
        // the reset timer after the loop.
        if (c.call) {
            EXPECT_EQ(SIMCAM_CountCalls(c.call), 0);
        }
    }
    EXPECT_EQ(gateCollects.count(), 0);
    // An empty or 301-minute wait never starts the count, even with Enable checked.
    EXPECT_FALSE(d.isResetTimerRunning());
}

// The automatic check runs while the dialog shows with "Auto"; a tick with
// no camera tells nobody, closes the gate and stops the checks.
TEST_F(NucDlgTest, AutomaticChecksWithoutACameraStopSilently)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    // The balance timer's ticks are fired by hand.
    HeldTimer held(d.balanceTimer());
    // The automatic check runs only while the dialog is shown. Hiding stops the timer, and showing
    // it again restarts it.
    d.balanceAutoCheckBox()->setChecked(true);
    EXPECT_TRUE(d.balanceTimer()->isActive());
    d.hide();
    EXPECT_FALSE(d.balanceTimer()->isActive());
    d.show();
    d.showNUCDlg();
    EXPECT_TRUE(d.balanceTimer()->isActive());
    ASSERT_TRUE(answered());
    SIMCAM_SetValue(0, "balanced", 0);
    // Each tick runs one check: an unbalanced camera gives Unqualified, and a balanced one reopens
    // the gate.
    held.fire();
    EXPECT_EQ(d.balanceResultLabel()->text(), "Unqualified");
    SIMCAM_SetValue(0, "balanced", 1);
    held.fire();
    EXPECT_TRUE(d.nucStartButton()->isEnabled());

    prompts_.clear();
    // After the device is closed, a tick finds no camera. It shows Unknown, shuts the gate and
    // stops the timer, all without a notice.
    DeviceSdkWrapper::getInstance().Close();
    held.fire();
    EXPECT_EQ(prompts_.count(Kind::Notice), 0);
    EXPECT_EQ(d.balanceResultLabel()->text(), "Unknown");
    EXPECT_FALSE(d.nucStartButton()->isEnabled());
    EXPECT_FALSE(d.balanceTimer()->isActive());
    // By hand the user is told, and nothing changes.
    d.balanceCheckButton()->click();
    EXPECT_EQ(notices(), QStringList{"Device is not connect."});
}

TEST_F(NucDlgTest, DriftDataAreSavedOnlyWhenQualifiedAndARefusedSaveKeepsTheLastTime)
{
    openAndShow();
    D& d = *dialog_;
    // The drift section is visible for gain mode 0 and hidden for gain mode 1.
    d.getGainModeRetSlot(true, 0);
    EXPECT_FALSE(d.driftSection()->isHidden());
    d.getGainModeRetSlot(true, 1);
    EXPECT_TRUE(d.driftSection()->isHidden()) << "not in the high gain mode";
    d.getGainModeRetSlot(true, 0);
    d.getTemperDriftSwitchRetSlot(true, 1);
    // This save record answer sets the confirmed save time that later tests compare against.
    d.getDeltaBTimeAndCountRetSlot(true, 1704067200u, 3);
    const QString confirmed = d.driftSaveTimeLabel()->text();
    QSignalSpy saves(&d, &D::sendSaveDeltaBCountAndTimeSignal);

    struct Case {
        uchar status;
        int state;
        bool save;
    } const cases[] = {{0x32, 8, true}, {0x12, 9, false}, {0x0A, 7, false}, {0x02, 5, false}};
    for (const Case& c : cases) {
        d.getDeltaBResultRetSlot(true, c.status, 0);
        EXPECT_EQ(d.driftState(), c.state);
        EXPECT_EQ(d.driftSaveButton()->isEnabled(), c.save) << int(c.status);
        d.saveTemperDriftTimeAndCountBtnSlot();
        EXPECT_EQ(saves.count(), c.save ? 1 : 0) << int(c.status);
        saves.clear();
    }
    // A rise of 1234 is shown as "12.34 ℃", so the value is in hundredths of a degree.
    d.getDeltaBResultRetSlot(true, 0x01, 1234);
    EXPECT_EQ(d.tempRiseLabel()->text(), QString("12.34 ") + QChar(0x2103));

    // The save of the first case went to the camera too; its refusal is in.
    ASSERT_TRUE(driveUntil([&] { return notices().size() == 1; }));
    prompts_.calls.clear();
    d.getDeltaBTimeAndCountRetSlot(true, 1704067200u, 3);  // the camera's own read may have come meanwhile
    d.getDeltaBResultRetSlot(true, 0x32, 0);
    // The Save sends the confirmed count plus one (3 + 1 = 4) and shows a new time at once, before
    // the camera answers.
    d.driftSaveButton()->click();
    ASSERT_EQ(saves.count(), 1);
    EXPECT_EQ(saves.at(0).at(1).toUInt(), 4u);
    EXPECT_NE(d.driftSaveTimeLabel()->text(), confirmed);
    // The camera itself holds no qualified data: it refuses the save.
    ASSERT_TRUE(driveUntil([&] { return !notices().isEmpty(); }));
    // The refusal puts back the last confirmed time.
    EXPECT_EQ(d.driftSaveTimeLabel()->text(), confirmed);
    EXPECT_EQ(notices().takeLast(), "Save temperDrift count and time failed.,Error Code:11 (a step out of order)\n" +
                                        StepOrderHint::text(StepOrderHint::DriftSave));
}

// A step the camera refuses as out of order says, under its error code,
// what has to come first: the camera holds no collection to save, no
// finished drift collection to check, or lost blackbody 1 with a reconnect.
TEST_F(NucDlgTest, StepsTheCameraRefusesAsOutOfOrderSayWhatComesFirst)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    // A zero step time lets the blackbody collections finish at once.
    SIMCAM_SetValue(0, "nucStepMs", 0);
    ASSERT_EQ(USBSDK_SetTemperDriftSwitch(1), 1);
    struct Case {
        const char* name;
        std::function<void()> request;
        QString expected;
    } const cases[] = {
        {"NUC save without a collection", [&] { emit d.sendSetNUCSaveTimeAndCountSignal(1704067200u, 1, 0); },
         "NUC Save failed,Error Code:11 (a step out of order)\n" + StepOrderHint::text(StepOrderHint::NucSave)},
        {"shutterless save without a collection", [&] { emit d.sendSetSFFCSaveTimeAndCountSignal(1704067200u, 1, 0); },
         "SFFC Save failed,Error Code:11 (a step out of order)\n" + StepOrderHint::text(StepOrderHint::SffcSave)},
        {"drift check before a collection", [&] { d.checkTemperDriftResultBtnSlot(); },
         "Check temperDrift failed.,Error Code:11 (a step out of order)\nThe camera holds no finished drift collection "
         "to check: collect first and wait until the state shows the collection succeeded, then check."},
        {"drift collection with the compensation off",
         [&] {
             // The ASSERT inside the lambda can only return from the lambda.
             ASSERT_EQ(USBSDK_SetTemperDriftSwitch(0), 1);
             emit d.sendCollectDeltaBSignal(3);
         },
         "Collect Failed,Error Code:11 (a step out of order)\n" + StepOrderHint::text(StepOrderHint::DriftCollect)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts_.calls.clear();
        c.request();
        ASSERT_TRUE(driveUntil([&] { return notices().size() == 1; }));
        EXPECT_EQ(notices().first(), c.expected);
    }

    // The first click arms step 1 and the second collects blackbody 1, which reaches step 2.
    d.nucStartButton()->click();
    d.nucStartButton()->click();
    ASSERT_TRUE(driveUntil([&] { return d.nucStep() == 2; }));
    // Opening the camera again counts as a reconnect, and the reconnected camera no longer holds
    // blackbody 1.
    ASSERT_TRUE(simcamera::openFirst());  // the camera reconnected: blackbody 1 is gone
    prompts_.calls.clear();
    // Blackbody 2 is requested directly, so the refusal comes from the camera.
    emit d.sendStartNUCCollectSignal(2);
    ASSERT_TRUE(driveUntil([&] { return notices().size() == 1; }));
    EXPECT_EQ(notices().first(),
              "NUC_BLACK2 failed,Error Code:11 (a step out of order)\nThe camera no longer holds blackbody 1 (it was "
              "restarted or reconnected since): collect from Blackbody1 again.");
    EXPECT_EQ(d.nucStep(), 1) << "the collection goes on from blackbody 1";
    EXPECT_EQ(d.nucStartButton()->text(), "Black1");
}

// Results keep their meaning across a language change: the labels are
// translated again from the stored source texts and states.
TEST_F(NucDlgTest, ALanguageChangeTranslatesTheShownResultsAgain)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    // Arms step 1 so the Start button shows Black1.
    d.nucStartButton()->click();
    d.getDeltaBResultRetSlot(true, 0x32, 0);
    // Environment -1 is unknown, which is shown as Unknown.
    d.setGetTwoSFFCEnvironmentRetSlot(true, -1);
    // The tagging translator renders each text as its context, a bar and its source. Installing it
    // sends a language change, which processEvents delivers.
    imagepages::TaggingTranslator tagging;
    QApplication::installTranslator(&tagging);
    QCoreApplication::processEvents();
    // Each label is translated again from its stored source text. The drift state text comes from
    // the QDeltaBWidget context.
    EXPECT_EQ(d.balanceResultLabel()->text(), "QNUCDlg|Qualified");
    EXPECT_EQ(d.uniformityResultLabel()->text(), "QNUCDlg|Unknown");
    EXPECT_EQ(d.nucStartButton()->text(), "QNUCDlg|Black1");
    EXPECT_EQ(d.driftStateLabel()->text(), "QDeltaBWidget|Check success: Qualified");
    EXPECT_EQ(d.environmentValueLabel()->text(), "QNUCDlg|Unknown");
    // Removing the translator sends another language change, which brings back the plain English
    // texts.
    QApplication::removeTranslator(&tagging);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.balanceResultLabel()->text(), "Qualified");
}

// The dialog's preview is a second sink of the camera: hiding or
// destroying the dialog gives back that one, and the live page's frames
// go on.
TEST_F(NucDlgTest, ClosingTheDialogLeavesTheLivePageStreaming)
{
    ASSERT_TRUE(simcamera::openFirst());
    // Static so that the captureless lambda, which must convert to a plain callback, can reach the
    // counter.
    static std::atomic<int> liveFrames{0};
    auto live = [](const unsigned char*, int, const unsigned char*, int, int, int, void*) { ++liveFrames; };
    int liveUser = 0;
    // The live page's own sink, the first one the simulated camera counts.
    ASSERT_EQ(USBSDK_StartRealPlay(live, &liveUser), 1);
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));

    D& d = *dialog_;
    d.show();
    d.showNUCDlg();
    // The dialog's preview adds a second sink.
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 2; }));
    d.hide();
    // Hiding gives back only the dialog's sink. The live callback then keeps receiving frames,
    // more than two new ones.
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));
    int before = liveFrames;
    EXPECT_TRUE(driveUntil([&] { return liveFrames > before + 2; }, 40, 200));

    d.show();
    d.showNUCDlg();
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 2; }));
    // Destroying the dialog gives back its sink in the same way.
    dialog_.reset();
    ASSERT_TRUE(waitFor([] { return simValue("sinks") == 1; }));
    before = liveFrames;
    EXPECT_TRUE(driveUntil([&] { return liveFrames > before + 2; }, 40, 200));
    // Stops the live sink so teardown's wait for zero sinks can end.
    USBSDK_StopRealPlay(&liveUser);
}

// A refused automatic check is told once and ends the automatic checks:
// they would tell it again every 5 s.
TEST_F(NucDlgTest, ARefusedAutomaticCheckIsToldOnceAndStopsTheChecks)
{
    openAndShow();
    unlock();
    D& d = *dialog_;
    HeldTimer held(d.balanceTimer());
    d.balanceAutoCheckBox()->setChecked(true);
    prompts_.clear();
    // The next balance check is refused with code 8.
    ASSERT_EQ(SIMCAM_FailNext("ThermalBalanceCheck", 1, 8), 1);
    held.fire();
    EXPECT_EQ(notices(),
              QStringList{"Thermal balance check failed,Error Code:8 (the camera did not answer in time)"});
    EXPECT_EQ(d.balanceResultLabel()->text(), "\u2014");
    // After one refusal the Auto box is unchecked and the timer is stopped, so the same notice
    // does not come again on later ticks.
    EXPECT_FALSE(d.balanceAutoCheckBox()->isChecked());
    EXPECT_FALSE(d.balanceTimer()->isActive());
    EXPECT_FALSE(d.nucStartButton()->isEnabled());
}

// The gain mode and the gear decide which record a Save writes: a read the
// camera did not answer is told as such, and both Saves stay shut.
TEST_F(NucDlgTest, AGainModeOrGearTheCameraDidNotTellIsToldAndKeepsTheSavesShut)
{
    setFullProfile();
    struct Case {
        const char* call;
        int failures;
        int code;
        QString told;
    } const cases[] = {
        {"GetGainMode", 3, 9, "The gain mode could not be read,Error Code:9 (the camera is asleep)"},
        {"GetLowTemperatureTwoGear", 1, 13,
         "The low temperature gear could not be read,Error Code:13 (the camera is not connected)"},
    };
    ASSERT_TRUE(simcamera::openFirst());
    D& d = *dialog_;
    d.show();
    // Ends the wait and makes the camera balanced, so the balance click below opens the gate.
    d.enableCheckBox()->setChecked(false);
    d.resetButton()->click();
    SIMCAM_SetValue(0, "balanced", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.call, c.failures, c.code), 1);
        // Each show reads the gain mode and gear again, and the injected failure hits that read.
        d.showNUCDlg();
        ASSERT_TRUE(answered());
        d.balanceCheckButton()->click();
        ASSERT_TRUE(driveUntil([&] { return !notices().isEmpty(); }));
        // Extra event driving, so a second notice would have time to show up.
        driveUntil([] { return false; }, 10, 5);
        ASSERT_EQ(notices().size(), 1);
        EXPECT_TRUE(notices().first().startsWith(c.told)) << notices().first().toStdString();
        // The Saves stay shut even though the gate is open, because the record to write is not
        // known.
        EXPECT_FALSE(d.nucSaveButton()->isEnabled());
        EXPECT_FALSE(d.sffcSaveButton()->isEnabled());
    }
}

// A field the camera has not told is empty, as on the calibration pages:
// the save records, the response rate and the drift save count and time.
TEST_F(NucDlgTest, FieldsWithoutAValueAreEmpty)
{
    D& d = *dialog_;
    // All these fields are checked before any camera is opened.
    std::vector<QLabel*> fields{d.respateValueLabel(), d.driftSaveCountLabel(), d.driftSaveTimeLabel()};
    for (D::Row row : {D::LowRow, D::HighRow, D::UltimateRow})
        for (QLabel* l : {d.nucTimeLabel(row), d.nucCountLabel(row), d.sffcTimeLabel(row), d.sffcCountLabel(row)})
            fields.push_back(l);
    for (QLabel* l : fields) EXPECT_EQ(l->text(), "") << l->objectName().toStdString();

    // Shown again, the records wait empty for the camera's answer.
    ASSERT_TRUE(simcamera::openFirst());
    // A stale count. Showing the dialog again clears it before it asks the camera.
    d.nucCountLabel(D::LowRow)->setText("3");
    QSignalSpy asked(&d, &D::sendGetNUCBasicParamsSignal);
    d.showNUCDlg();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(d.nucCountLabel(D::LowRow)->text(), "");
}

// Without a camera a click on the drift switch is told and taken back.
TEST_F(NucDlgTest, ADriftSwitchClickWithoutACameraLeavesTheSwitchAsItWas)
{
    D& d = *dialog_;
    QSignalSpy sets(&d, &D::sendSetDeltaBSwitchSignal);
    // Clicking the switch without a camera sends nothing, and the click is undone.
    d.driftOpenRadio()->click();
    EXPECT_EQ(notices(), QStringList{"Device is not connect."});
    EXPECT_EQ(sets.count(), 0);
    EXPECT_FALSE(d.driftOpenRadio()->isChecked());
    EXPECT_TRUE(d.driftCloseRadio()->isChecked());
}

// An environment read the camera did not answer is told as unread, and the
// environment last read stays: the shutterless Save keeps its record.
TEST_F(NucDlgTest, AnEnvironmentTheCameraDidNotTellIsToldAndTheLastOneStays)
{
    setFullProfile();
    // Environment 1 is shown as "High Temper".
    SIMCAM_SetValue(0, "sffcEnvironment", 1);
    openAndShow();
    D& d = *dialog_;
    d.environmentRefreshButton()->click();
    ASSERT_TRUE(waitFor([&] { return d.environmentValueLabel()->text() == "High Temper"; }));
    prompts_.clear();
    // The next environment read is refused. The notice tells it as unread, and the last
    // environment read stays shown.
    ASSERT_EQ(SIMCAM_FailNext("GetTwoSFFCEnvironment", 1, 9), 1);
    d.environmentRefreshButton()->click();
    ASSERT_TRUE(driveUntil([&] { return !notices().isEmpty(); }));
    driveUntil([] { return false; }, 10, 5);
    EXPECT_EQ(notices(), QStringList{"The current environment could not be read,Error Code:9 (the camera is asleep)"});
    EXPECT_EQ(d.environmentValueLabel()->text(), "High Temper");
}

// A drift read the camera did not answer is told as unread, with its code
// and reason, and changes nothing shown: the switch, the typed threshold
// and the save record stay as last read; the state says it is unknown.
TEST_F(NucDlgTest, ADriftReadTheCameraDidNotAnswerIsToldAndTakenForNoAnswer)
{
    // The first three reads are refused during a show, and the drift state read is refused during
    // a refresh.
    struct Case {
        const char* call;
        int code;
        bool refresh;  // by the refresh button, else by showing the dialog again
        QString told;
    } const cases[] = {
        {"GetTemperDriftSwitch", 9, false,
         "The temperature drift switch could not be read,Error Code:9 (the camera is asleep)"},
        {"GetTemperDriftThreshold", 8, false,
         "The DeltaB threshold could not be read,Error Code:8 (the camera did not answer in time)"},
        {"GetTemperDriftDataAndCounts", 13, false,
         "The temperature drift save record could not be read,Error Code:13 (the camera is not connected)"},
        {"GetTemperDriftCollectResult", 7, true, "The temperature drift state could not be read,Error Code:7 ("},
    };
    // The drift state is read last: its answers tell that all are in.
    int stateAnswers = 0;
    // Context object for the counting connection. The connection ends when this object is
    // destroyed at the end of the test.
    QObject counting;
    // Counts the worker's drift state answers. The state is read last, so a new answer means the
    // whole read is in.
    QObject::connect(worker_.worker(), &QDevCommExec::sendGetDeltaBResultSignal, &counting, [&] { ++stateAnswers; });
    openWithDriftOn();
    D& d = *dialog_;
    ASSERT_TRUE(waitFor([&] { return stateAnswers == 1; }));
    // The starting state: switch on, save count 0, and the drift state decoded from the camera's
    // status.
    ASSERT_TRUE(d.driftOpenRadio()->isChecked());
    ASSERT_EQ(d.driftSaveCountLabel()->text(), "0");
    ASSERT_EQ(d.driftState(), correction::decodeDriftStatus(0x40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(answered());
        // Waits for the threshold read to show 5 before the user's own 7 is typed.
        ASSERT_TRUE(waitFor([&] { return d.gateThresholdEdit()->text() == "5"; }));
        d.gateThresholdEdit()->setText("7");  // the user's own
        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(c.call, 1, c.code), 1);
        if (c.refresh) {
            d.driftRefreshButton()->click();
        } else {
            d.showNUCDlg();
        }
        ASSERT_TRUE(driveUntil([&] { return !notices().isEmpty(); }));
        ASSERT_TRUE(answered());
        driveUntil([] { return false; }, 10, 5);
        ASSERT_EQ(notices().size(), 1) << notices().join('|').toStdString();
        EXPECT_TRUE(notices().first().startsWith(c.told)) << notices().first().toStdString();
        // The "Connect it again" advice appears exactly for the codes CameraRefusal::isDisconnect
        // accepts.
        EXPECT_EQ(notices().first().contains("Connect it again"), CameraRefusal::isDisconnect(c.code));
        EXPECT_TRUE(d.driftOpenRadio()->isChecked());
        EXPECT_FALSE(d.driftCloseRadio()->isChecked());
        EXPECT_TRUE(d.driftCollectButton()->isEnabled());
        EXPECT_EQ(d.driftSaveCountLabel()->text(), "0");
        // Save count 0 comes with no save time, so the time field stays empty.
        EXPECT_EQ(d.driftSaveTimeLabel()->text(), "");
        if (std::string(c.call) == "GetTemperDriftThreshold") {
            EXPECT_EQ(d.gateThresholdEdit()->text(), "7");
        }
        // Only a refused state read from the refresh button shows kDriftReadFailed.
        if (c.refresh) {
            EXPECT_EQ(d.driftState(), correction::kDriftReadFailed);
        }
        // The next show reads it all again.
        prompts_.clear();
        // The next show reads everything again without notices, and the drift state comes back
        // decoded.
        const int answersBefore = stateAnswers;
        d.showNUCDlg();
        ASSERT_TRUE(answered());
        ASSERT_TRUE(waitFor([&] { return stateAnswers > answersBefore; }));
        EXPECT_EQ(d.driftState(), correction::decodeDriftStatus(0x40));
        EXPECT_TRUE(notices().isEmpty()) << notices().join('|').toStdString();
    }
}

// ---- The refusal table ---------------------------------------------------------
//
// Each camera call of the dialog refused once: told once with its code and
// reason, the dialog showing what the camera holds, and the same request
// going through when asked again.

enum class NucAct { BlackOne, NucSave, SffcCollect, SffcOpen, SffcSave, Balance, Uniformity, Tec };

// site names the row for the test name, call is the simulated call to refuse, code is the refusal
// code, and failure is the notice prefix expected.
struct NucRow {
    const char* site;
    NucAct act;
    const char* call;
    int code;
    const char* failure;
};

// gtest prints a row by its site.
std::ostream& operator<<(std::ostream& os, const NucRow& r)
{
    return os << r.site;
}

class NucRefusal : public NucDlgTest, public ::testing::WithParamInterface<NucRow> {
protected:
    // Reads the SFFC switch from the SDK. It starts at 9 so that an unwritten value cannot pass
    // for 0 or 1.
    unsigned char cameraSffc() const
    {
        unsigned char on = 9;
        EXPECT_EQ(USBSDK_GetSFFCEnable(&on), 1);
        return on;
    }
    // Reads the count the camera holds for the NUC or the SFFC save, with the third argument 0.
    unsigned int cameraCount(bool nuc) const
    {
        unsigned int time = 0, count = 0;
        EXPECT_EQ(
            nuc ? USBSDK_GetNUCSaveCountAndTime(&time, &count, 0) : USBSDK_GetSFFCSaveCountAndTime(&time, &count, 0),
            1);
        return count;
    }
    // Delivers the worker's answer, and a little more: a second message
    // would show.
    void settle(const std::function<bool()>& told)
    {
        // Drives until the expected result, then keeps driving a little longer so a second message
        // would show up.
        ASSERT_TRUE(driveUntil(told));
        driveUntil([] { return false; }, 10, 5);
    }
};

TEST_P(NucRefusal, IsToldOnceAndTheDialogShowsWhatTheCameraHolds)
{
    const NucRow& r = GetParam();
    openAndShow();
    unlock();
    D& d = *dialog_;
    // Gain mode 0 and gear 0 make the Saves write the low row's record.
    ASSERT_TRUE(waitFor([&] { return d.gainMode() == 0 && d.lowTempGear() == 0; }));
    SIMCAM_SetValue(0, "nucStepMs", 0);
    SIMCAM_SetValue(0, "sffcCollectMs", 0);
    int rate = 0;
    // Brings the camera to where each act can run. Saves need a collection first. Opening SFFC
    // needs it off, read back by a new show. Blackbody 1 must be armed.
    switch (r.act) {
        case NucAct::NucSave:
            ASSERT_EQ(USBSDK_NUCBlackOperator(1, &rate), 1);
            ASSERT_EQ(USBSDK_NUCBlackOperator(2, &rate), 1);
            break;
        case NucAct::SffcSave:
            ASSERT_EQ(USBSDK_SFFCCollect(), 1);
            break;
        case NucAct::SffcOpen:
            ASSERT_EQ(USBSDK_SetSFFCEnable(0), 1);
            d.showNUCDlg();
            ASSERT_TRUE(answered());
            ASSERT_TRUE(d.sffcCloseRadio()->isChecked());
            break;
        case NucAct::BlackOne:
            d.nucStartButton()->click();  // armed for blackbody 1
            ASSERT_EQ(d.nucStep(), 1);
            break;
        default:
            break;
    }
    // Sets values for which the retried checks qualify: uniformity 0.1 under threshold 0.2, and
    // compensation 1 under threshold 5.
    d.uniformThresholdEdit()->setText("0.2");
    SIMCAM_SetValue(0, "uniformity", 0.1);
    d.tecThresholdEdit()->setText("5");
    SIMCAM_SetValue(0, "tecCompensation", 1);
    // A snapshot of labels and camera state, compared after the refusal.
    const QString nucCount = d.nucCountLabel(D::LowRow)->text();
    const QString sffcCount = d.sffcCountLabel(D::LowRow)->text();
    const unsigned int heldNuc = cameraCount(true);
    const unsigned int heldSffc = cameraCount(false);
    const unsigned char heldSffcOn = cameraSffc();

    // Asks once, with the camera refusing, then once more.
    auto ask = [&] {
        switch (r.act) {
            case NucAct::BlackOne:
            case NucAct::NucSave:
                (r.act == NucAct::BlackOne ? d.nucStartButton() : d.nucSaveButton())->click();
                break;
            case NucAct::SffcCollect:
                d.sffcCollectButton()->click();
                break;
            case NucAct::SffcOpen:
                d.sffcOpenRadio()->click();
                break;
            case NucAct::SffcSave:
                d.sffcSaveButton()->click();
                break;
            case NucAct::Balance:
                d.balanceCheckButton()->click();
                break;
            case NucAct::Uniformity:
                d.uniformityCheckButton()->click();
                break;
            case NucAct::Tec:
                d.tecButton()->click();
                break;
        }
    };
    prompts_.clear();
    // The next call of this name is refused once, with the row's code.
    ASSERT_EQ(SIMCAM_FailNext(r.call, 1, r.code), 1);
    ask();
    settle([&] { return !notices().isEmpty(); });
    // Checks that exactly one notice was told, with the row's failure text and code.
    EXPECT_TRUE(refusalnotice::toldOnce(prompts_, r.failure, r.code));

    // What the dialog shows is what the camera holds.
    EXPECT_EQ(cameraCount(true), heldNuc);
    EXPECT_EQ(cameraCount(false), heldSffc);
    EXPECT_EQ(cameraSffc(), heldSffcOn);
    EXPECT_EQ(d.nucCountLabel(D::LowRow)->text(), nucCount);
    EXPECT_EQ(d.sffcCountLabel(D::LowRow)->text(), sffcCount);
    // The SFFC radios are driven until they match the camera's SFFC state.
    EXPECT_TRUE(driveUntil([&] { return d.sffcOpenRadio()->isChecked() == (heldSffcOn != 0); }));
    EXPECT_EQ(d.sffcCloseRadio()->isChecked(), heldSffcOn == 0);
    if (r.act == NucAct::BlackOne) {
        EXPECT_EQ(d.nucStep(), 1) << "blackbody 1 is collected again";
    }
    if (r.act == NucAct::Balance) {
        EXPECT_EQ(d.balanceResultLabel()->text(), "\u2014");
        EXPECT_FALSE(d.nucStartButton()->isEnabled()) << "no balance known, no correction";
    }
    if (r.act == NucAct::Uniformity) {
        EXPECT_EQ(d.uniformityResultLabel()->text(), "\u2014");
    }

    // The dialog still answers: asked again, the camera takes it.
    prompts_.clear();
    // Asked again with no failure pending, the request must go through. What proves it depends on
    // the act.
    ask();
    settle([&] {
        switch (r.act) {
            case NucAct::BlackOne:
                return d.nucStep() == 2;
            case NucAct::NucSave:
                return cameraCount(true) == heldNuc + 1;
            case NucAct::SffcSave:
                return cameraCount(false) == heldSffc + 1;
            case NucAct::SffcCollect:
            case NucAct::SffcOpen:
                return cameraSffc() == 1 && d.sffcOpenRadio()->isChecked();
            case NucAct::Balance:
                return d.balanceResultLabel()->text() == "Qualified";
            case NucAct::Uniformity:
                return d.uniformityResultLabel()->text() == "Qualified";
            case NucAct::Tec:
                return notices() == QStringList{"Correction success,Commpensation Value:1.00"};
        }
        return false;
    });
    // Only the TEC correction tells its success as a notice; every other retry tells nothing.
    EXPECT_EQ(prompts_.count(Kind::Notice), r.act == NucAct::Tec ? 1 : 0) << notices().join('|').toStdString();
    if (r.act == NucAct::NucSave) {
        EXPECT_EQ(d.nucCountLabel(D::LowRow)->text(), QString::number(heldNuc + 1));
    }
    if (r.act == NucAct::SffcSave) {
        EXPECT_EQ(d.sffcCountLabel(D::LowRow)->text(), QString::number(heldSffc + 1));
    }
}

const NucRow kNucRows[] = {
    {"NUCBlackOperator__setNUCBlackOperationSlot__AdvancedRelays", NucAct::BlackOne, "NUCBlackOperator", 8,
     "NUC_BLACK1 failed"},
    {"SetNUCSaveCountAndTime__setNUCSaveTimeAndCountSlot__AdvancedRelays", NucAct::NucSave, "SetNUCSaveCountAndTime", 9,
     "NUC Save failed"},
    {"SFFCCollect__setSFFCCollectSlot__AdvancedRelays", NucAct::SffcCollect, "SFFCCollect", 13, "SFFC Collect failed"},
    {"SetSFFCEnable__setSFFCEnableSlot__AdvancedRelays", NucAct::SffcOpen, "SetSFFCEnable", 7,
     "Set SFFC Enable failed"},
    {"SetSFFCSaveCountAndTime__setSFFCSaveTimeAndCountSlot__AdvancedRelays", NucAct::SffcSave,
     "SetSFFCSaveCountAndTime", 8, "SFFC Save failed"},
    {"ThermalBalanceCheck__QNUCDlgSections", NucAct::Balance, "ThermalBalanceCheck", 9, "Thermal balance check failed"},
    {"UniformCheck__QNUCDlgSections", NucAct::Uniformity, "UniformCheck", 13, "Uniformity check failed"},
    {"ThermalTemperCorrect__QNUCDlgSections", NucAct::Tec, "ThermalTemperCorrect", 7, "TEC temperature correct failed"},
};

// Test names are built from each row's site.
INSTANTIATE_TEST_SUITE_P(DoorRows, NucRefusal, ::testing::ValuesIn(kNucRows), doorrow::name<NucRow>);

// The drift requests of the dialog, through the advanced page's drift
// relays: a refusal is told once with its code and reason (the step hint
// only for a step out of order), the dialog shows the switch, the drift
// state and the save record the camera holds, the typed threshold stays,
// and the same request goes through when asked again.
enum class DriftAct { Switch, Collect, Check, Save };

struct DriftRow {
    const char* site;
    DriftAct act;
    const char* call;
    const char* failure;
    // Each code in codes is tried on a fresh dialog and camera.
    int step;  // the StepOrderHint step of the request, -1 for none
    std::vector<int> codes;
};

std::ostream& operator<<(std::ostream& os, const DriftRow& r)
{
    return os << r.site;
}

class DriftRefusal : public NucDlgTest, public ::testing::WithParamInterface<DriftRow> {
protected:
    // A new dialog over a new camera.
    void restart()
    {
        // Tears down and sets up again, so each code starts from a new camera and a new dialog.
        TearDown();
        prompts_.clear();
        SetUp();
    }
    // Reads the camera's drift status through the SDK and decodes it into the dialog's state
    // numbers.
    static int cameraState()
    {
        unsigned char status = 0;
        int rise = 0;
        EXPECT_EQ(USBSDK_GetTemperDriftCollectResult(&status, &rise), 1);
        return correction::decodeDriftStatus(status);
    }
    static USBSDK_TemperDriftRecord cameraRecord()
    {
        USBSDK_TemperDriftRecord record{};
        EXPECT_EQ(USBSDK_GetTemperDriftDataAndCounts(&record), 1);
        return record;
    }
    bool showsTheCameraRecord() const
    {
        // The dialog shows the camera's record when the count and the formatted time both match.
        const USBSDK_TemperDriftRecord record = cameraRecord();
        return dialog_->driftSaveCountLabel()->text() == QString::number(record.count) &&
               dialog_->driftSaveTimeLabel()->text() == correction::formatSaveTime(record.time);
    }
    // The camera's drift state, asked with the refresh button.
    void refreshState()
    {
        // Reads the camera's state first, then waits for the refreshed dialog to show it.
        const int held = cameraState();
        dialog_->driftRefreshButton()->click();
        ASSERT_TRUE(waitFor([&] { return dialog_->driftState() == held; }));
    }
    // The camera's drift procedure up to where act can go.
    void prepare(DriftAct act)
    {
        D& d = *dialog_;
        openWithDriftOn();
        ASSERT_TRUE(waitFor([&] { return d.driftOpenRadio()->isChecked() && showsTheCameraRecord(); }));
        ASSERT_TRUE(waitFor([&] { return d.gateThresholdEdit()->text() == "5"; }));
        // Types threshold 1, which must survive the refusal untouched.
        d.gateThresholdEdit()->setText("1");
        // Switch and Collect need only the switch on. Check needs a finished collection, and Save
        // needs a qualified check.
        if (act == DriftAct::Switch || act == DriftAct::Collect) return;
        d.driftCollectButton()->click();
        ASSERT_TRUE(driveUntil([&] { return cameraState() == correction::kDriftCollected; }));
        refreshState();
        if (act == DriftAct::Check) return;
        d.driftCheckButton()->click();
        ASSERT_TRUE(driveUntil([&] { return cameraState() == correction::kDriftQualified; }));
        refreshState();
        ASSERT_TRUE(d.driftSaveButton()->isEnabled());
    }
    void ask(DriftAct act)
    {
        D& d = *dialog_;
        switch (act) {
            case DriftAct::Switch:
                (simValue("driftSwitch") == 1 ? d.driftCloseRadio() : d.driftOpenRadio())->click();
                break;
            case DriftAct::Collect:
                d.driftCollectButton()->click();
                break;
            case DriftAct::Check:
                d.driftCheckButton()->click();
                break;
            case DriftAct::Save:
                d.driftSaveButton()->click();
                break;
        }
    }
    // What the dialog shows of the camera's drift compensation.
    void expectShowsTheCamera()
    {
        D& d = *dialog_;
        EXPECT_EQ(d.driftOpenRadio()->isChecked(), simValue("driftSwitch") == 1);
        EXPECT_EQ(d.driftCloseRadio()->isChecked(), simValue("driftSwitch") == 0);
        EXPECT_TRUE(showsTheCameraRecord())
            << d.driftSaveCountLabel()->text().toStdString() << " " << d.driftSaveTimeLabel()->text().toStdString();
        EXPECT_EQ(d.driftState(), cameraState());
    }
};

TEST_P(DriftRefusal, IsToldOnceAndTheDialogShowsWhatTheCameraHolds)
{
    const DriftRow& r = GetParam();
    for (int code : r.codes) {
        SCOPED_TRACE(code);
        restart();
        prepare(r.act);
        D& d = *dialog_;
        const int switchBefore = int(simValue("driftSwitch"));
        const unsigned int countBefore = cameraRecord().count;

        prompts_.clear();
        ASSERT_EQ(SIMCAM_FailNext(r.call, 1, code), 1);
        ask(r.act);
        ASSERT_TRUE(driveUntil([&] { return !notices().isEmpty(); }));
        driveUntil([] { return false; }, 10, 5);
        EXPECT_TRUE(refusalnotice::toldOnce(prompts_, r.failure, code));
        ASSERT_FALSE(notices().isEmpty());
        // None of these codes is a step out of order, so the step hint must not appear.
        if (r.step >= 0) {
            EXPECT_FALSE(notices().first().contains(StepOrderHint::text(StepOrderHint::Step(r.step))))
                << "not a step out of order";
        }
        EXPECT_EQ(int(simValue("driftSwitch")), switchBefore);
        EXPECT_EQ(cameraRecord().count, countBefore);
        expectShowsTheCamera();
        EXPECT_EQ(d.gateThresholdEdit()->text(), "1") << "the typed threshold stays";

        // Still answering: asked again, the camera takes it.
        prompts_.clear();
        // Clears the call log so the retry is seen to make exactly one camera call.
        SIMCAM_ClearCallLog();
        ask(r.act);
        const bool through = driveUntil([&] {
            switch (r.act) {
                case DriftAct::Switch:
                    // The switch changed in the camera, and Collect is now disabled.
                    return simValue("driftSwitch") != switchBefore && !d.driftCollectButton()->isEnabled();
                case DriftAct::Collect:
                    // A collection either still running or already finished counts as through.
                    return cameraState() == correction::kDriftCollecting ||
                           cameraState() == correction::kDriftCollected;
                case DriftAct::Check:
                    return cameraState() == correction::kDriftChecking || cameraState() == correction::kDriftQualified;
                case DriftAct::Save:
                    return cameraRecord().count == countBefore + 1 && showsTheCameraRecord();
            }
            return false;
        });
        EXPECT_TRUE(through);
        EXPECT_EQ(SIMCAM_CountCalls((std::string("USBSDK_") + r.call).c_str()), 1);
        EXPECT_EQ(prompts_.count(Kind::Notice), 0) << notices().join('|').toStdString();
    }
}

// The rows with the refusal codes tried for each drift request.
const DriftRow kDriftRows[] = {
    {"SetTemperDriftSwitch__setDeltaBSwitchSlot__ImageCorrectRelays__QAdvancedSetting",
     DriftAct::Switch,
     "SetTemperDriftSwitch",
     "Set TemperDrift Switch failed.",
     -1,
     {USBSDK_ERR_DISCONNECTED, USBSDK_ERR_BUSY}},
    {"CollectTemperDrift__collectDeltaBSlot__ImageCorrectRelays__QAdvancedSetting",
     DriftAct::Collect,
     "CollectTemperDrift",
     "Collect Failed",
     StepOrderHint::DriftCollect,
     {USBSDK_ERR_TIMEOUT, USBSDK_ERR_DISCONNECTED}},
    {"CheckTemperDrift__checkDeltaBResultSlot__ImageCorrectRelays__QAdvancedSetting",
     DriftAct::Check,
     "CheckTemperDrift",
     "Check temperDrift failed.",
     StepOrderHint::DriftCheck,
     {USBSDK_ERR_SLEEPING, USBSDK_ERR_DISCONNECTED}},
    {"SaveTemperDrift__saveDeltaBTimeAndCountSlot__ImageCorrectRelays__QAdvancedSetting",
     DriftAct::Save,
     "SaveTemperDrift",
     "Save temperDrift count and time failed.",
     StepOrderHint::DriftSave,
     {USBSDK_ERR_BUSY, USBSDK_ERR_DISCONNECTED}},
};

INSTANTIATE_TEST_SUITE_P(DoorRows, DriftRefusal, ::testing::ValuesIn(kDriftRows), doorrow::name<DriftRow>);

}  // namespace
