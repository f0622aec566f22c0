// The shutterless, temperature-drift and direct-check sections of the
// blackbody correction dialog.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "NucCheckVerdict.h"
#include "QNUCDlg.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCustomLineEdit.h"
#include "calibration/StepOrderHint.h"

namespace {

// Applies a tri-state flag from driftButtons: a negative value leaves the button as it is, zero
// disables it and any other value enables it.
void apply(QPushButton* button, int enabled)
{
    if (enabled >= 0) button->setEnabled(enabled != 0);
}

}  // namespace

// ---- Shutterless correction --------------------------------------------------------

void QNUCDlg::showSffcSwitch(bool on)
{
    // Both radios are set so that the pair shows exactly one state, whatever either held before.
    sffcOpen_->setChecked(on);
    sffcClose_->setChecked(!on);
}

// Sends nothing for an unchecking call or while sffcEnabled_ already says on. Otherwise the
// request goes out and the dialog waits for setSFFCEnableRetSlot.
void QNUCDlg::setSFFCOpenSwitch(bool checked)
{
    if (!checked || sffcEnabled_) return;
    emit sendSetSFFCEnableSignal(1);
    setWaiting(true);
}

// Mirrors setSFFCOpenSwitch: this only acts when the close radio becomes checked while the cached
// switch is on.
void QNUCDlg::setSFFCCloseSwitch(bool checked)
{
    if (!checked || !sffcEnabled_) return;
    emit sendSetSFFCEnableSignal(0);
    setWaiting(true);
}

// On success the cache takes the open radio's state rather than a value read from the camera. On
// failure the radios go back to the cached sffcEnabled_, so they show the switch last known and
// not the refused click.
void QNUCDlg::setSFFCEnableRetSlot(bool bRet)
{
    setWaiting(false);
    if (bRet) {
        sffcEnabled_ = sffcOpen_->isChecked();
        toastSuccess();
        return;
    }
    showSffcSwitch(sffcEnabled_);
    reportFailure(QT_TR_NOOP("Set SFFC Enable failed"), "SetSFFCEnable");
}

void QNUCDlg::getSFFCEnableRetSlot(bool bRet, bool bEnable)
{
    // A failed read leaves both sffcEnabled_ and the radios untouched.
    if (!bRet) {
        reportUnread(QT_TR_NOOP("The SFFC switch"), "GetSFFCEnable");
        return;
    }
    sffcEnabled_ = bEnable;
    showSffcSwitch(bEnable);
}

void QNUCDlg::setSFFCCollectSlots()
{
    if (!requireCamera()) return;
    emit sendStartSFFCCollectSignal();
    setWaiting(true);
}

void QNUCDlg::setStartSFFCCollectRetSlot(bool bRet)
{
    // The wait ends before either branch, so a failure message is not hidden behind the loading
    // state.
    setWaiting(false);
    if (!bRet) {
        reportFailure(QT_TR_NOOP("SFFC Collect failed"), "SFFCCollect");
        return;
    }
    // A collection turns the camera's SFFC on.
    sffcEnabled_ = true;
    showSffcSwitch(true);
    toastSuccess();
}

void QNUCDlg::setSFFCSaveSlots()
{
    if (!requireCamera()) return;
    // sffcSaveRecord picks the camera record from the capabilities, the gain mode, the gear and
    // the environment last read. A kNoRecord result is told to the user as an unknown environment.
    if (gainMode_ < 0 || gear_ < 0) return;  // the button waits for them
    const int record = correction::sffcSaveRecord(caps_, gainMode_, gear_, sffcEnvironment_);
    if (record == correction::kNoRecord) {
        notice(tr("The current environment is unknown, please refresh it before saving"));
        return;
    }
    const int row = correction::sffcDialogRow(caps_, record);
    if (row == correction::kNoRow) {
        // Its count is not shown here, so the next one cannot be told.
        notice(tr("The record of the current gain mode is not shown here"));
        return;
    }
    // The record is kept until the answer arrives, because the answer brings only a time and a
    // count and needs the record to find its row. The count sent is derived by nextSaveCount from
    // the count shown in that row.
    pendingSffcRecord_ = record;
    emit sendSetSFFCSaveTimeAndCountSignal(correction::saveTimeNow(),
                                           correction::nextSaveCount(sffcCount_.value[row]->text()), record);
    setWaiting(true);
}

void QNUCDlg::setSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    setWaiting(false);
    // The pending record is read and cleared before any branch, so a failed save does not leave it
    // behind for a later answer.
    const int record = pendingSffcRecord_;
    pendingSffcRecord_ = correction::kNoRecord;
    if (!bRet) {
        reportFailure(QT_TR_NOOP("SFFC Save failed"), "SetSFFCSaveCountAndTime",
                      StepOrderHint::text(StepOrderHint::SffcSave));
        return;
    }
    // An answer with no pending record updates no row but is still toasted as a success.
    const int row = record == correction::kNoRecord ? correction::kNoRow : correction::sffcDialogRow(caps_, record);
    if (row != correction::kNoRow) {
        sffcTime_.value[row]->setText(correction::formatSaveTime(unTime));
        sffcCount_.value[row]->setText(QString::number(unCount));
    }
    toastSuccess();
}

void QNUCDlg::getSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode)
{
    if (!bRet) {
        reportUnread(QT_TR_NOOP("The SFFC save record"), "GetSFFCSaveCountAndTime");
        return;
    }
    // nGainMode is the record read; records without a row here are left.
    const int row = correction::sffcDialogRow(caps_, nGainMode);
    // nGainMode is mapped through the same sffcDialogRow as the save path, so reads and saves land
    // in the same row.
    if (row == correction::kNoRow) return;
    sffcTime_.value[row]->setText(correction::formatSaveTime(unTime));
    sffcCount_.value[row]->setText(QString::number(unCount));
}

void QNUCDlg::showEnvironment(int environment)
{
    // Only 0 and 1 select a text; any other value, kUnknownEnvironment included, shows Unknown.
    // The raw value is also kept on the label's kValueProperty.
    static const char* const kTexts[] = {QT_TR_NOOP("Normal Temper"), QT_TR_NOOP("High Temper")};
    envValue_->setProperty(kValueProperty, environment);
    envValue_->setText(environment == 0 || environment == 1 ? tr(kTexts[environment]) : tr("Unknown"));
}

void QNUCDlg::setTwoSFFCEnvironmentRefreshBtnSlot()
{
    // Only the request is sent: there is no waiting state, and the answer goes to
    // setGetTwoSFFCEnvironmentRetSlot.
    emit sendGetTwoSFFCEnvironmentSignal();
}

void QNUCDlg::setGetTwoSFFCEnvironmentRetSlot(bool bRet, int nCurEnvironment)
{
    if (!bRet) {
        // The environment last read stays: a Save still goes to its record.
        reportUnread(QT_TR_NOOP("The current environment"), "GetTwoSFFCEnvironment");
        return;
    }
    // Even after a successful read, a camera reporting no two-environment support gets only a
    // notice, and sffcEnvironment_ keeps its last value.
    if (USBSDK_GetDeviceSupportTwoSFFC() == 0) {
        notice(tr("Failed to get SFFC environment"));
        return;
    }
    const bool known = nCurEnvironment == 0 || nCurEnvironment == 1;
    // Any value other than 0 or 1 is stored as kUnknownEnvironment, shown as Unknown and then
    // reported.
    sffcEnvironment_ = known ? nCurEnvironment : correction::kUnknownEnvironment;
    showEnvironment(sffcEnvironment_);
    if (!known) notice(tr("Failed to get SFFC environment"));
}

// ---- Temperature drift -------------------------------------------------------------

int QNUCDlg::driftState() const
{
    // The drift state is kept in a dynamic property of the state label, not in a member. It reads
    // as 0 until setDriftState has written it.
    return curStateVal_->property(kStateProperty).toInt();
}

void QNUCDlg::setDriftState(int state)
{
    curStateVal_->setProperty(kStateProperty, state);
    // The style is set from the state first, and then the text is set from the same state through
    // updateDriftStateText.
    curStateVal_->setStyleSheet(QLatin1String(correction::driftStateStyle(state)));
    updateDriftStateText();
}

void QNUCDlg::updateDriftStateText()
{
    // The drift states read as on the drift page, from its catalogue entries.
    curStateVal_->setText(QCoreApplication::translate("QDeltaBWidget", correction::driftStateText(driftState())));
}

bool QNUCDlg::driftReadable() const
{
    // This is checked before every drift read. Reads go out only with a camera connected and the
    // switch last read as on.
    return USBSDK_Connect() != 0 && driftSwitchOn_;
}

void QNUCDlg::showDriftSwitch()
{
    driftOpen_->setChecked(driftSwitchOn_);
    driftClose_->setChecked(!driftSwitchOn_);
}

void QNUCDlg::setOpenTemperDriftSwitchSlot(bool)
{
    // The clicked value is ignored. Without a camera the radios are put back to driftSwitchOn_;
    // otherwise they stay as clicked until the answer arrives.
    if (!requireCamera()) {
        showDriftSwitch();
        return;
    }
    emit sendSetDeltaBSwitchSignal(1);
}

void QNUCDlg::setCloseTemperDriftSwitchSlot(bool)
{
    if (!requireCamera()) {
        showDriftSwitch();
        return;
    }
    emit sendSetDeltaBSwitchSignal(0);
}

void QNUCDlg::setDeltaBSwitchRetSlot(bool bRet)
{
    if (!bRet) {
        // The camera kept its switch: show the one last read from it, not
        // the refused click.
        showDriftSwitch();
        reportFailure(QT_TR_NOOP("Set TemperDrift Switch failed."), "SetTemperDriftSwitch");
        return;
    }
    // Success is confirmed by reading the switch back, which sets driftSwitchOn_, the radios and
    // the buttons. Without a connection nothing is read.
    if (USBSDK_Connect() != 0) emit sendGetTemperDriftSwitchSignal();
}

void QNUCDlg::getTemperDriftSwitchRetSlot(bool bRet, int nSwitch)
{
    if (!bRet) {
        // The radios keep the switch last read; an unread one is no answer.
        showDriftSwitch();
        reportUnread(QT_TR_NOOP("The temperature drift switch"), "GetTemperDriftSwitch");
        return;
    }
    // Only the value 1 counts as on.
    driftSwitchOn_ = nSwitch == 1;
    showDriftSwitch();
    // Collect, check and refresh follow the switch.
    for (QPushButton* b : {driftCollectBtn_, driftCheckBtn_, driftRefreshBtn_}) b->setEnabled(driftSwitchOn_);
    // Save only ever from qualified data: the result read below decides.
    driftSaveBtn_->setEnabled(false);
    if (!driftSwitchOn_) return;
    // Threshold, save record and result are each requested after driftReadable is checked again.
    if (driftReadable()) emit sendGetDeltaBThresholdSignal();
    if (driftReadable()) emit sendGetDeltaBTimeAndCountSignal();
    if (driftReadable()) emit sendGetDeltaBResultSignal();
}

void QNUCDlg::getDeltaBThresholdRetSlot(bool bRet, int nValue)
{
    if (!bRet) {
        // What the user typed stays.
        reportUnread(QT_TR_NOOP("The DeltaB threshold"), "GetTemperDriftThreshold");
        return;
    }
    gateEdit_->setText(QString::number(nValue));
}

void QNUCDlg::getDeltaBTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    if (!bRet) {
        reportUnread(QT_TR_NOOP("The temperature drift save record"), "GetTemperDriftDataAndCounts");
        return;
    }
    // The formatted time is kept so that a refused save can put it back in lastSaveTimeVal_.
    driftSavedTime_ = correction::formatSaveTime(unTime);
    lastSaveTimeVal_->setText(driftSavedTime_);
    saveCountVal_->setText(QString::number(unCount));
}

void QNUCDlg::getDeltaBResultRetSlot(bool bRet, uchar ucStatus, int nTempRiseVal)
{
    // A failed read becomes the kDriftReadFailed state, so the buttons and the label still get a
    // definite state before the failure is reported.
    const int state = bRet ? correction::decodeDriftStatus(ucStatus) : correction::kDriftReadFailed;
    const correction::DriftButtons buttons = correction::driftButtons(state);
    apply(driftCollectBtn_, buttons.collect);
    apply(driftCheckBtn_, buttons.detection);
    driftSaveBtn_->setEnabled(buttons.save);
    // The rise is written only while collecting; in other states the last rise shown stays.
    if (state == correction::kDriftCollecting) tempRiseVal_->setText(riseText(nTempRiseVal));
    setDriftState(state);
    if (!bRet) reportUnread(QT_TR_NOOP("The temperature drift state"), "GetTemperDriftCollectResult");
}

void QNUCDlg::collectTemperDriftBtnSlot()
{
    if (!requireCamera()) return;
    int value = 0;
    // readValueOrRefuse tells the user about a bad threshold itself and returns false, and then
    // nothing is sent.
    if (!gateEdit_->readValueOrRefuse(&value, this)) return;
    emit sendCollectDeltaBSignal(value);
}

void QNUCDlg::collectDeltaBRetSlot(bool bRet)
{
    if (!bRet) {
        reportFailure(QT_TR_NOOP("Collect Failed"), "CollectTemperDrift",
                      StepOrderHint::text(StepOrderHint::DriftCollect));
        return;
    }
    // A started collection is followed by a result read, which sets the state label and the
    // buttons.
    if (driftReadable()) emit sendGetDeltaBResultSignal();
}

void QNUCDlg::refreshTemperDriftResultBtnSlot()
{
    if (!requireCamera()) return;
    if (driftReadable()) emit sendGetDeltaBResultSignal();
}

void QNUCDlg::checkTemperDriftResultBtnSlot()
{
    if (!requireCamera()) return;
    emit sendCheckDeltaBResultSignal();
}

void QNUCDlg::checkDeltaBResultRetSlot(bool bRet)
{
    if (!bRet) {
        reportFailure(QT_TR_NOOP("Check temperDrift failed."), "CheckTemperDrift",
                      StepOrderHint::text(StepOrderHint::DriftCheck));
        return;
    }
    // After an accepted check the check button stays disabled until a later result read enables it
    // through driftButtons.
    driftCheckBtn_->setEnabled(false);
    if (driftReadable()) emit sendGetDeltaBResultSignal();
}

void QNUCDlg::saveTemperDriftTimeAndCountBtnSlot()
{
    if (!requireCamera()) return;
    if (driftState() != correction::kDriftQualified) return;  // only qualified data are kept
    const QDateTime now = QDateTime::currentDateTime();
    // Shown at once; a refused save puts the time last read from the camera
    // back.
    lastSaveTimeVal_->setText(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // An invalid current time sends 0 seconds. The count sent is derived from the count shown.
    const uint seconds = now.isValid() ? uint(now.toSecsSinceEpoch()) : 0u;
    emit sendSaveDeltaBCountAndTimeSignal(seconds, correction::nextSaveCount(saveCountVal_->text()));
}

void QNUCDlg::saveDeltaBTimeAndCountRetSlot(bool bRet)
{
    if (!bRet) {
        // The time last read from the camera replaces the time written optimistically by
        // saveTemperDriftTimeAndCountBtnSlot.
        lastSaveTimeVal_->setText(driftSavedTime_);
        reportFailure(QT_TR_NOOP("Save temperDrift count and time failed."), "SaveTemperDrift",
                      StepOrderHint::text(StepOrderHint::DriftSave));
        return;
    }
    // A successful save reads the record back, so the count shown comes from the camera.
    if (driftReadable()) emit sendGetDeltaBTimeAndCountSignal();
    toastSuccess();
}

// ---- Direct checks ------------------------------------------------------------------

void QNUCDlg::setBalanceVerdict(int verdict)
{
    // The untranslated source text is kept in balanceResultText_ while its translation is shown.
    // Only a Qualified verdict opens the wait_ gate, and applyLock then runs with the new gate
    // state.
    const auto v = NucCheckVerdict::Verdict(verdict);
    balanceResultText_ = NucCheckVerdict::text(v);
    hbResult_->setText(tr(balanceResultText_));
    hbResult_->setStyleSheet(QLatin1String(NucCheckVerdict::style(v)));
    wait_.setGateOpen(v == NucCheckVerdict::Qualified);
    applyLock();
}

QString QNUCDlg::riseText(int hundredths)
{
    // The camera value is in hundredths of a degree. For example, 2537 becomes 25.37 as a float,
    // printed with up to six significant digits as "25.37", then a space and the degree-Celsius
    // sign.
    return QString::number(double(float(uint(hundredths)) / 100.0f), 'g', 6) + QStringLiteral(" ") + QChar(0x2103);
}

void QNUCDlg::thermalBalanceCheckSlots()
{
    // This is the manual entry; balanceTick is the timer's entry. They differ only in how a
    // missing camera or a refusal is handled.
    runBalanceCheck(false);
}

void QNUCDlg::balanceTick()
{
    runBalanceCheck(true);
}

void QNUCDlg::runBalanceCheck(bool automatic)
{
    if (USBSDK_Connect() == 0) {
        if (!automatic) {
            notice(CameraRefusal::noCamera());
            return;
        }
        // A timer tick tells nobody: the check just cannot run, and stops.
        balanceTimer_->stop();
        setBalanceVerdict(NucCheckVerdict::Unknown);
        return;
    }
    int state = 0;
    // The check runs synchronously through the SDK wrapper. The verdict combines whether it ran
    // with the state it returned, and the verdict is shown before a refusal is reported.
    const bool ran = DeviceSdkWrapper::getInstance().ThermalBalanceCheck(&state);
    setBalanceVerdict(NucCheckVerdict::balance(ran, state));
    if (ran) return;
    // A refused check is told once: the automatic checks stop with it
    // rather than tell it again every 5 s.
    if (automatic) hotBalCheck_->setChecked(false);
    reportFailure(QT_TR_NOOP("Thermal balance check failed"), "ThermalBalanceCheck");
}

void QNUCDlg::setThermalBalanceAutoSlots(bool on)
{
    // Stopping first means that a repeated "on" restarts the interval, and "off" leaves the timer
    // stopped.
    balanceTimer_->stop();
    if (on) balanceTimer_->start();
}

void QNUCDlg::uniformityCheckSlots()
{
    if (!requireCamera()) return;
    // An empty threshold is refused with its range, never checked against 0.
    float threshold = 0;
    if (!uniformThresholdEdit_->readValueOrRefuse(&threshold, this)) return;
    float measured = 0;
    // The check runs synchronously, and the verdict comes from whether it ran, the threshold and
    // the measured value. The verdict is shown even when the check did not run, before the failure
    // is reported.
    const bool ran = DeviceSdkWrapper::getInstance().UniformCheck(threshold, &measured);
    const NucCheckVerdict::Verdict v = NucCheckVerdict::uniformity(ran, threshold, measured);
    uniformResultText_ = NucCheckVerdict::text(v);
    uniResult_->setText(tr(uniformResultText_));
    uniResult_->setStyleSheet(QLatin1String(NucCheckVerdict::style(v)));
    if (!ran) reportFailure(QT_TR_NOOP("Uniformity check failed"), "UniformCheck");
}

void QNUCDlg::tecTemperatureCorrectSlots()
{
    if (!requireCamera()) return;
    float threshold = 0;
    if (!tecEdit_->readValueOrRefuse(&threshold, this)) return;
    float value = 0;
    // A failed call only reports. On success the outcome and the compensation value with two
    // decimals share one notice; for example, a value of 1.5 ends it with ":1.50".
    if (!DeviceSdkWrapper::getInstance().ThermalTemperCorrect(threshold, &value)) {
        reportFailure(QT_TR_NOOP("TEC temperature correct failed"), "ThermalTemperCorrect");
        return;
    }
    const QString outcome =
        NucCheckVerdict::tecCorrected(threshold, value) ? tr("Correction success") : tr("Failed to correction");
    notice(outcome + QStringLiteral(",") + tr("Commpensation Value") + QStringLiteral(":") +
           QString::number(double(value), 'f', 2));
}
