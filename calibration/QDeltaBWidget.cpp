/*
 * Runs the temperature-drift (DeltaB) page: an open/close switch, a threshold field limited to 1
 * to 10, Collect and Detection actions, a temperature-rise and state readout, and a save record
 * with its own Save button. Each camera request leaves as a signal, and its answer returns in the
 * matching Ret slot. Reading begins in refreshPage, which asks for the switch; only when the
 * switch answer says open does it chain on to the threshold, save-record and result reads. The
 * result answer sets the state, and correction::driftButtons decides from that state which action
 * buttons are enabled. The state is stored as a property on stateVal_, shared by state() and
 * setState, and switchOpen_ holds the switch value the camera last reported.
 */
#include "QDeltaBWidget.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/widgets/QCustomLineEdit.h"
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CorrectionGainControls.h"
#include "CorrectionRules.h"
#include "StepOrderHint.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QIconTextFuncBtn.h"

namespace {

constexpr int kButtonHeight = 32;
// This is how long the success toasts stay on screen, in milliseconds.
constexpr int kToastMs = 2000;
// These bounds are given to the threshold field's integer range and match the [1-10] hint shown
// beside it.
constexpr int kMinThreshold = 1;
constexpr int kMaxThreshold = 10;
constexpr int kToastSuccess = 0;
// This names the dynamic property on stateVal_ that stores the current drift state.
const char kStateProperty[] = "State";

void apply(QPushButton* button, int enabled)
{
    // A negative value leaves the button as it is, 0 disables it and any other value enables it.
    // For example, a field of -1 from driftButtons keeps the button's current state.
    if (enabled >= 0) button->setEnabled(enabled != 0);
}

QLabel* makeLabel(QWidget* parent, const char* style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(style));
    return label;
}

QRadioButton* makeRadio(QWidget* parent)
{
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(QStringLiteral("RadioBtnStyle1"));
    return radio;
}

QPushButton* makeActionButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedHeight(kButtonHeight);
    return button;
}

QHBoxLayout* makeRow()
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    return row;
}

QString rise(int hundredths)
{
    // The value is read as hundredths and shown with two decimals, then the unit character is
    // appended; for example, 2345 gives 23.45.
    return QString::number(hundredths / 100.0, 'f', 2) + QChar(0x2103);
}

}  // namespace

QDeltaBWidget::QDeltaBWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("NUCDlg"));
    initUI();
    initConnect();
}

QDeltaBWidget::~QDeltaBWidget() = default;

void QDeltaBWidget::initUI()
{
    temperDriftLabel_ = makeLabel(this, "Label_FF_85_14");
    openRadio_ = makeRadio(this);
    closeRadio_ = makeRadio(this);
    switchGroup_ = new QButtonGroup(this);
    switchGroup_->setExclusive(true);
    switchGroup_->addButton(openRadio_);
    switchGroup_->addButton(closeRadio_);
    // Close is checked until the camera's switch answer sets the real value through showSwitch.
    closeRadio_->setChecked(true);

    gateHintLabel_ = makeLabel(this, "Label_FF_85_14");
    tipBtn_ = new QPushButton(this);
    tipBtn_->setObjectName(QStringLiteral("InfoBtn"));
    tipBtn_->setFixedSize(16, 16);
    thresholdEdit_ = new QCustomLineEdit(this);
    thresholdEdit_->setFixedSize(60, 28);
    thresholdEdit_->setIntRange(kMinThreshold, kMaxThreshold);
    gateHint2Label_ = makeLabel(this, "Label_FF_85");
    gateHint2Label_->setText(QStringLiteral("[1-10]"));

    collectBtn_ = makeActionButton(this);
    detectionBtn_ = makeActionButton(this);

    tempRiseLabel_ = makeLabel(this, "Label_FF_85_14");
    tempRiseVal_ = makeLabel(this, "Label_FF_85_14");
    // The rise readout starts at 0.00 and changes only while a result says collecting.
    tempRiseVal_->setText(rise(0));
    stateLabel_ = makeLabel(this, "Label_FF_85_14");
    stateVal_ = new QLabel(this);
    stateVal_->setWordWrap(true);
    refreshBtn_ = new QPushButton(this);
    refreshBtn_->setObjectName(QStringLiteral("SearchBtn"));
    refreshBtn_->setFixedSize(16, 16);

    dataRecordWidget_ = new QWidget(this);
    dataRecordWidget_->setObjectName(QStringLiteral("DataRecordWidget"));
    dataRecordWidget_->setAttribute(Qt::WA_StyledBackground, true);
    dataRecordLabel_ = makeLabel(dataRecordWidget_, "Label_FF_45");
    saveBtn_ = CorrectionGainControls::makeSaveButton(dataRecordWidget_);
    divideLine_ = makeLabel(dataRecordWidget_, "Line3Label");
    divideLine_->setFixedHeight(1);
    saveCountLabel_ = makeLabel(dataRecordWidget_, "Label_FF_45");
    saveCountVal_ = makeLabel(dataRecordWidget_, "Label_FF_45");
    saveTimeLabel_ = makeLabel(dataRecordWidget_, "Label_FF_45");
    saveTimeVal_ = makeLabel(dataRecordWidget_, "Label_FF_45");

    // Layout: switch, threshold, the two actions, rise and state, then the
    // save record.
    auto* switchRow = makeRow();
    switchRow->addWidget(temperDriftLabel_);
    switchRow->addStretch(1);
    switchRow->addWidget(openRadio_);
    switchRow->addWidget(closeRadio_);
    auto* gateRow = makeRow();
    gateRow->addWidget(gateHintLabel_);
    gateRow->addWidget(tipBtn_);
    gateRow->addStretch(1);
    gateRow->addWidget(thresholdEdit_);
    gateRow->addWidget(gateHint2Label_);
    auto* actionRow = makeRow();
    actionRow->addWidget(collectBtn_, 1);
    actionRow->addWidget(detectionBtn_, 1);
    auto* riseRow = makeRow();
    riseRow->addWidget(tempRiseLabel_);
    riseRow->addWidget(tempRiseVal_, 1);
    auto* stateRow = makeRow();
    stateRow->addWidget(stateLabel_, 0, Qt::AlignTop);
    stateRow->addWidget(stateVal_, 1);
    stateRow->addWidget(refreshBtn_, 0, Qt::AlignTop);

    auto* titleRow = makeRow();
    titleRow->addWidget(dataRecordLabel_);
    titleRow->addStretch(1);
    // Index 2 places the Save button after the label (0) and the stretch (1), so it sits at the
    // row's right end.
    titleRow->insertWidget(2, saveBtn_, 0, Qt::AlignCenter);
    auto* countRow = makeRow();
    countRow->addWidget(saveCountLabel_);
    countRow->addWidget(saveCountVal_, 1);
    auto* timeRow = makeRow();
    timeRow->addWidget(saveTimeLabel_);
    timeRow->addWidget(saveTimeVal_, 1);
    auto* record = new QVBoxLayout(dataRecordWidget_);
    record->setContentsMargins(8, 8, 8, 8);
    record->setSpacing(8);
    record->addLayout(titleRow);
    record->addWidget(divideLine_);
    record->addLayout(countRow);
    record->addLayout(timeRow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    column->addLayout(switchRow);
    column->addLayout(gateRow);
    column->addLayout(actionRow);
    column->addLayout(riseRow);
    column->addLayout(stateRow);
    column->addWidget(dataRecordWidget_);
    column->addStretch(1);

    // The initial state must be set before retranslateUi, because showStateText reads state() to
    // pick its text.
    setState(correction::kDriftUnknown);
    retranslateUi();
}

void QDeltaBWidget::initConnect()
{
    using D = QDeltaBWidget;
    connect(openRadio_, &QRadioButton::clicked, this, &D::setOpenTemperDriftSwitchSlot);
    connect(closeRadio_, &QRadioButton::clicked, this, &D::setCloseTemperDriftSwitchSlot);
    connect(collectBtn_, &QPushButton::clicked, this, &D::collectTemperDriftBtnSlot);
    connect(refreshBtn_, &QPushButton::clicked, this, &D::refreshTemperDriftResultBtnSlot);
    connect(saveBtn_, &QPushButton::clicked, this, &D::saveTemperDriftTimeAndCountBtnSlot);
    connect(detectionBtn_, &QPushButton::clicked, this, &D::checkTemperDriftResultBtnSlot);
}

void QDeltaBWidget::retranslateUi()
{
    openRadio_->setText(tr("Open"));
    closeRadio_->setText(tr("Close"));
    collectBtn_->setText(tr("Collect"));
    detectionBtn_->setText(tr("Detection"));
    refreshBtn_->setToolTip(tr("Refresh"));
    dataRecordLabel_->setText(tr("Data Record"));
    saveBtn_->setText(tr("Save"));
    temperDriftLabel_->setText(tr("TemperDrift"));
    gateHintLabel_->setText(tr("Gate Threshold"));
    thresholdEdit_->setRangeMessage(tr("DeltaB threshold is between [1, 10]"));
    tipBtn_->setToolTip(tr("[1-10] please sure cold device before correct"));
    tempRiseLabel_->setText(tr("TempRise:"));
    stateLabel_->setText(tr("Cur State:"));
    saveCountLabel_->setText(tr("Save Count:"));
    saveTimeLabel_->setText(tr("Save Time:"));
    showStateText();
}

void QDeltaBWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

int QDeltaBWidget::state() const
{
    // setState in initUI sets the property before any read, so toInt always sees a stored state.
    return stateVal_->property(kStateProperty).toInt();
}

void QDeltaBWidget::setState(int state)
{
    stateVal_->setProperty(kStateProperty, state);
    // The style sheet is chosen from the state, so the label's look follows every state change.
    stateVal_->setStyleSheet(QLatin1String(correction::driftStateStyle(state)));
}

void QDeltaBWidget::showStateText()
{
    // The state text is looked up and then passed through tr, so a language change re-translates
    // it.
    stateVal_->setText(tr(correction::driftStateText(state())));
}

void QDeltaBWidget::notice(const QString& text)
{
    UiPrompts::instance().notice(this, text);
}

bool QDeltaBWidget::requireCamera()
{
    // When no camera is connected, the user is told and false is returned, and every caller stops
    // there.
    if (DeviceSdkWrapper::getInstance().Connect()) return true;
    notice(CameraRefusal::noCamera());
    return false;
}

bool QDeltaBWidget::isCameraOpen() const
{
    // Requests for results and records go out only when a camera is connected and the switch was
    // last read as open.
    return DeviceSdkWrapper::getInstance().Connect() && switchOpen_;
}

void QDeltaBWidget::showSwitch()
{
    // Both radios are set explicitly so the display falls back to switchOpen_ after a refused or
    // unsent click.
    openRadio_->setChecked(switchOpen_);
    closeRadio_->setChecked(!switchOpen_);
}

void QDeltaBWidget::refreshPage()
{
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        // With no camera, only Save is disabled; everything else keeps what was last shown.
        saveBtn_->setEnabled(false);
        return;
    }
    emit sendGetTemperDriftSwitchSignal();
}

void QDeltaBWidget::getTemperDriftSwitchRetSlot(bool bRet, int nSwitch)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The temperature drift switch"), "GetTemperDriftSwitch");
        return;
    }
    switchOpen_ = nSwitch == 1;
    showSwitch();
    // Collect, Detection and refresh follow the switch; Save is left to the result answer.
    for (QPushButton* b : {collectBtn_, detectionBtn_, refreshBtn_}) b->setEnabled(switchOpen_);
    if (!switchOpen_) return;
    // Each read rechecks the connection and the switch before its request goes out.
    if (isCameraOpen()) emit sendGetDeltaBThresholdSignal();
    if (isCameraOpen()) emit sendGetDeltaBTimeAndCountSignal();
    if (isCameraOpen()) emit sendGetDeltaBResultSignal();
}

void QDeltaBWidget::getDeltaBThresholdRetSlot(bool bRet, int nValue)
{
    if (!bRet) {
        // What the user typed stays.
        CameraRefusal::tellUnread(this, tr("The DeltaB threshold"), "GetTemperDriftThreshold");
        return;
    }
    // The camera's threshold replaces whatever the field held.
    thresholdEdit_->setText(QString::number(nValue));
}

void QDeltaBWidget::getDeltaBTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The temperature drift save record"), "GetTemperDriftDataAndCounts");
        return;
    }
    saveTimeVal_->setText(correction::formatSaveTime(unTime));
    saveCountVal_->setText(QString::number(unCount));
}

void QDeltaBWidget::getDeltaBResultRetSlot(bool bRet, uchar ucStatus, int nTempRiseVal)
{
    // Save is disabled first and enabled again only when driftButtons allows it for the decoded
    // state.
    saveBtn_->setEnabled(false);
    // A failed read becomes kDriftReadFailed, so the buttons and state text still update.
    const int state = bRet ? correction::decodeDriftStatus(ucStatus) : correction::kDriftReadFailed;
    setState(state);
    const correction::DriftButtons buttons = correction::driftButtons(state);
    apply(collectBtn_, buttons.collect);
    apply(detectionBtn_, buttons.detection);
    saveBtn_->setEnabled(buttons.save);
    // The rise is updated only in the collecting state; in any other state the last shown value
    // stays.
    if (state == correction::kDriftCollecting) tempRiseVal_->setText(rise(nTempRiseVal));
    showStateText();
    // The refusal is reported only after the display has been updated to the read-failed state.
    if (!bRet) CameraRefusal::tellUnread(this, tr("The temperature drift state"), "GetTemperDriftCollectResult");
}

void QDeltaBWidget::setOpenTemperDriftSwitchSlot(bool bSwitch)
{
    // The clicked argument is ignored because each radio always requests the same value. Without a
    // camera, showSwitch undoes the click.
    Q_UNUSED(bSwitch);
    if (!requireCamera()) {
        showSwitch();
        return;
    }
    // The open radio sends 1 and the close radio sends 0, matching the read side's nSwitch == 1.
    emit sendSetDeltaBSwitchSignal(1);
}

void QDeltaBWidget::setCloseTemperDriftSwitchSlot(bool bSwitch)
{
    Q_UNUSED(bSwitch);
    if (!requireCamera()) {
        showSwitch();
        return;
    }
    emit sendSetDeltaBSwitchSignal(0);
}

void QDeltaBWidget::setDeltaBSwitchRetSlot(bool bRet)
{
    if (!bRet) {
        // The camera kept its switch: show that, not the refused click.
        showSwitch();
        CameraRefusal::tell(this, tr("Set TemperDrift Switch failed."), "SetTemperDriftSwitch");
        return;
    }
    // The switch is read back, which re-enables the buttons and chains the other reads when it is
    // open.
    if (DeviceSdkWrapper::getInstance().Connect()) emit sendGetTemperDriftSwitchSignal();
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

void QDeltaBWidget::collectTemperDriftBtnSlot()
{
    if (!requireCamera()) return;
    // "11" stays 11 and is refused here, never sent as some other number.
    int value = 0;
    // readValueOrRefuse stops here for text outside 1 to 10, so only an in-range value is emitted.
    if (!thresholdEdit_->readValueOrRefuse(&value, this)) return;
    emit sendCollectDeltaBSignal(value);
}

void QDeltaBWidget::collectDeltaBRetSlot(bool bRet)
{
    if (!bRet) {
        CameraRefusal::tell(this, tr("Collect Failed"), "CollectTemperDrift",
                            StepOrderHint::ofRefusal(StepOrderHint::DriftCollect, "CollectTemperDrift"));
        return;
    }
    // After an accepted collect, the result is re-read so the state and buttons reflect it.
    if (isCameraOpen()) emit sendGetDeltaBResultSignal();
}

void QDeltaBWidget::checkTemperDriftResultBtnSlot()
{
    if (!requireCamera()) return;
    emit sendCheckDeltaBResultSignal();
}

void QDeltaBWidget::checkDeltaBResultRetSlot(bool bRet)
{
    if (!bRet) {
        CameraRefusal::tell(this, tr("Check temperDrift failed."), "CheckTemperDrift",
                            StepOrderHint::ofRefusal(StepOrderHint::DriftCheck, "CheckTemperDrift"));
        return;
    }
    // Detection is disabled at once; the result answer that follows may enable it again through
    // driftButtons.
    detectionBtn_->setEnabled(false);
    if (isCameraOpen()) emit sendGetDeltaBResultSignal();
}

void QDeltaBWidget::refreshTemperDriftResultBtnSlot()
{
    if (!requireCamera()) return;
    // With the switch closed nothing is requested, although refreshBtn is already disabled in that
    // case.
    if (isCameraOpen()) emit sendGetDeltaBResultSignal();
}

void QDeltaBWidget::saveTemperDriftTimeAndCountBtnSlot()
{
    // The count sent is derived by correction::nextSaveCount from the count currently shown, so it
    // builds on the last record read.
    if (!requireCamera()) return;
    // The time shown is the camera's, read back after a successful save; a
    // refused save leaves the last saved time in place.
    emit sendSaveDeltaBCountAndTimeSignal(correction::saveTimeNow(), correction::nextSaveCount(saveCountVal_->text()));
}

void QDeltaBWidget::saveDeltaBTimeAndCountRetSlot(bool bRet)
{
    if (!bRet) {
        CameraRefusal::tell(this, tr("Save temperDrift count and time failed."), "SaveTemperDrift",
                            StepOrderHint::ofRefusal(StepOrderHint::DriftSave, "SaveTemperDrift"));
        return;
    }
    // The record is read back so that the shown time and count are the camera's own values.
    if (isCameraOpen()) emit sendGetDeltaBTimeAndCountSignal();
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}
