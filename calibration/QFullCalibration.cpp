/*
 * Runs a camera's full temperature calibration from one scrolling page: pod and collect mode,
 * calibration time, blackbody pair, calibration boxes, then collect, calibrate, verify, restore
 * defaults and save, plus import and export of the calibration file. The buttons are table-driven:
 * kButtons gives each one's form name, caption, slot and flags, and every loop pairs buttons_[b]
 * with kButtons[b]. Requests leave as signals and answers return to the ...RetSlot methods, which
 * report through tellAnswer. Values the camera cannot be read back for are kept as a sent copy
 * while a request is out and a held copy once it is taken. Import and export call the SDK
 * directly.
 */
#include "QFullCalibration.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "FullCalibrationChecks.h"
#include "QFullCalibrationCollectTableDlg.h"
#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/FolderCheck.h"
#include "core/QDevCommExec.h"
#include "core/PicRuleList.h"
#include "core/ThermalImageData.h"
#include "core/UnfinishedFiles.h"
#include "core/WriteFailure.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCustomLineEdit.h"

namespace {

using P = QFullCalibration;

// Shared fixed height of the buttons, edits, combo box and pod label.
constexpr int kRowHeight = 32;
// Fixed width of the calibration-time edit only; its Set button takes the rest of the row.
constexpr int kCalTimeWidth = 120;
// Toast kind passed to every success toast on this page.
constexpr int kToastSuccess = 0;

const char kEditStyle[] =
    "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}";
const char kComboStyle[] =
    "QComboBox{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}";
const char kScrollStyle[] =
    "QScrollArea { background-color: transparent; border:0px;}QScrollArea QWidget { background-color: transparent; } ";
// Blackbody temperatures in whole degrees.
constexpr int kMinBlackbodyTemp = -1000;
// Range first given to all three edits; initUI then narrows the calibration-time edit to its own
// minute range.
constexpr int kMaxBlackbodyTemp = 1000;

// The buttons: form name, caption, slot; operating buttons follow the
// connection, hidden ones are never shown.
struct ButtonInfo {
    const char* name;
    const char* text;
    // Member slot that initConnect connects to this button's clicked signal.
    void (P::*slot)();
    // Operating buttons are enabled only while a camera is connected, in refreshDeviceSupport.
    bool operating;
    // Hidden buttons are made invisible in initUI; refreshDeviceSupport still sets their enabled
    // state, which does not show them.
    bool hidden;
};

// Entries must keep the order of the Button enum, since buttons_[b] takes its name, caption and
// slot from kButtons[b].
const ButtonInfo kButtons[P::ButtonCount] = {
    {"setCalTimeBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Set"), &P::setCalTimeSlot, true, false},
    {"setCalibrateRectBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Set calibration RECT"), &P::setCalibrateRectSlot,
     true, false},
    {"saveCalibrateRectBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Save calibration RECT"), &P::saveCalibrateRectSlot,
     true, false},
    {"collectBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Collect"), &P::collectSlot, true, false},
    {"calibrateBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Calibrate"), &P::calibrateSlot, true, false},
    {"singleGearVerifyBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Single Gear Verify"), &P::singleGearVerifySlot, true,
     false},
    {"comprehensiveVerifyBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Comprehensive Verify"),
     &P::comprehensiveVerifySlot, true, false},
    {"defaultBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Restore Default"), &P::defaultSlot, true, false},
    {"collectTableBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Temp Params"), &P::showCollectTableSlot, true, false},
    {"setCollectConfigBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Set"), &P::setCollectConfigSlot, true, true},
    {"saveConfigBtn", QT_TRANSLATE_NOOP("QFullCalibration", "Save Config"), &P::saveConfigSlot, true, false},
    {"importBtn", QT_TRANSLATE_NOOP("QFullCalibration", "import"), &P::importCalibrationConfigSlot, false, true},
    {"exportBtn", QT_TRANSLATE_NOOP("QFullCalibration", "export"), &P::exportCalibrationConfigSlot, false, true},
};

// The buttons of the column under the calibration time, top to bottom.
const P::Button kColumnButtons[] = {P::SetCalibrateRectButton, P::SaveCalibrateRectButton, P::CollectButton,
                                    P::CalibrateButton,        P::SingleGearVerifyButton,  P::ComprehensiveVerifyButton,
                                    P::DefaultButton,          P::CollectTableButton,      P::SetCollectConfigButton,
                                    P::SaveConfigButton};

// The camera calls the page makes itself, as the facade keeps their failures.
const char kExportCall[] = "GetTemperatureCalibrationConfig";
// Names under which the direct SDK calls' failures are kept and reported, matching the strings the
// answer slots pass for facade calls.
const char kImportCall[] = "SetTemperatureCalibrationConfig";

// Shorthand for the single prompt service used for toasts, notices and file pickers.
UiPrompts& prompts()
{
    return UiPrompts::instance();
}

// The object name carries the style key given as style, while the form name lives in the
// "formName" property, so labels of one style share an object name.
QLabel* makeLabel(QWidget* parent, const char* name, const char* style)
{
    auto* label = new QLabel(parent);
    label->setProperty("formName", QLatin1String(name));
    label->setObjectName(QLatin1String(style));
    return label;
}

// Horizontal row with the page's 6-pixel spacing; the caller adds it to the column.
QHBoxLayout* makeRow(const char* name)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(6);
    return row;
}

}  // namespace

// Order matters: setupUi creates every widget, initUI styles and fills them, and initConnect wires
// them, each relying on the one before.
QFullCalibration::QFullCalibration(QWidget* parent) : QWidget(parent)
{
    setupUi();
    initUI();
    initConnect();
}

QFullCalibration::~QFullCalibration() = default;

void QFullCalibration::setupUi()
{
    setObjectName(QStringLiteral("QFullCalibration"));
    resize(822, 842);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    // Only the side margins change; the style's top and bottom margins are kept.
    const QMargins styleMargins = outer->contentsMargins();
    outer->setContentsMargins(6, styleMargins.top(), 6, styleMargins.bottom());

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scrollArea_->setWidgetResizable(true);
    outer->addWidget(scrollArea_);

    auto* content = new QWidget(scrollArea_);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* column = new QVBoxLayout(content);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(12);
    const QMargins columnMargins = column->contentsMargins();
    column->setContentsMargins(10, columnMargins.top(), 10, columnMargins.bottom());

    // All buttons are created up front so the rows built below can place them by enum index.
    for (int b = 0; b < ButtonCount; ++b) buttons_[size_t(b)] = new QPushButton(content);

    collectConfigLabel_ = makeLabel(content, "collectConfigLabel", "Label_FF_85_14");
    column->addWidget(collectConfigLabel_);

    QHBoxLayout* pod = makeRow("horizontalLayout");
    podEnableLabel_ = makeLabel(content, "podEnableLabel", "Label_FF_85_14");
    podEnableLabel_->setFixedHeight(kRowHeight);
    podEnableCheckBox_ = new QCheckBox(content);
    podEnableCheckBox_->setObjectName(QStringLiteral("podEnableCheckBox"));
    pod->addWidget(podEnableLabel_);
    pod->addWidget(podEnableCheckBox_, 1);
    column->addLayout(pod);

    QHBoxLayout* mode = makeRow("horizontalLayout_2");
    collectModeLabel_ = makeLabel(content, "collectModeLabel", "Label_FF_85_14");
    collectModeComboBox_ = new QComboBox(content);
    collectModeComboBox_->setObjectName(QStringLiteral("collectModeComboBox"));
    collectModeComboBox_->setFixedHeight(kRowHeight);
    // Two blank items; updateTexts names them, and the combo index is the collect mode number that
    // setCollectConfigSlot sends.
    collectModeComboBox_->addItems({QString(), QString()});
    mode->addWidget(collectModeLabel_);
    mode->addWidget(collectModeComboBox_, 1);
    column->addLayout(mode);

    calibrationOpLabel_ = makeLabel(content, "calibrationOpLabel", "Label_FF_85_14");
    column->addWidget(calibrationOpLabel_);
    calTimeLabel_ = makeLabel(content, "calTimeLabel", "Label_FF_85");
    column->addWidget(calTimeLabel_);
    QHBoxLayout* calTime = makeRow("calTimeLayout");
    calTimeEdit_ = new QCustomLineEdit(content);
    calTimeEdit_->setObjectName(QStringLiteral("calTimeEdit"));
    calTimeEdit_->setFixedWidth(kCalTimeWidth);
    calTime->addWidget(calTimeEdit_);
    // Stretch 1 lets the Set button fill the row beside the fixed-width edit.
    calTime->addWidget(buttons_[SetCalTimeButton], 1);
    column->addLayout(calTime);

    blackBodyTempLabel_ = makeLabel(content, "blackBodyTempLabel", "Label_FF_85");
    column->addWidget(blackBodyTempLabel_);
    auto* temps = new QFormLayout;
    temps->setObjectName(QStringLiteral("formLayout"));
    maxLimitTempLabel_ = makeLabel(content, "maxLimitTempLabel", "Label_FF_85");
    highTempEdit_ = new QCustomLineEdit(content);
    highTempEdit_->setObjectName(QStringLiteral("highTempEdit"));
    minLimitTempLabel_ = makeLabel(content, "minLimitTempLabel", "Label_FF_85");
    lowTempEdit_ = new QCustomLineEdit(content);
    lowTempEdit_->setObjectName(QStringLiteral("lowTempEdit"));
    temps->addRow(maxLimitTempLabel_, highTempEdit_);
    temps->addRow(minLimitTempLabel_, lowTempEdit_);
    column->addLayout(temps);

    // The column's button order comes from kColumnButtons, not from the enum order.
    for (Button b : kColumnButtons) column->addWidget(buttons_[size_t(b)]);

    calibrationConfigLabel_ = makeLabel(content, "calibrationConfigLabel", "Label_FF_85_14");
    column->addWidget(calibrationConfigLabel_);
    QHBoxLayout* files = makeRow("horizontalLayout_7");
    files->addWidget(buttons_[ImportButton]);
    files->addWidget(buttons_[ExportButton]);
    files->addStretch(1);
    column->addLayout(files);
    // Expanding spacer keeps the rows packed at the top when the page is taller than its content.
    column->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));

    scrollArea_->setWidget(content);
}

void QFullCalibration::initUI()
{
    for (int b = 0; b < ButtonCount; ++b) {
        QPushButton* button = buttons_[size_t(b)];
        button->setProperty("formName", QLatin1String(kButtons[b].name));
        // Every button shares the object name "IconTextHBtn"; its own name is kept in the
        // "formName" property.
        button->setObjectName(QStringLiteral("IconTextHBtn"));
        button->setFixedHeight(kRowHeight);
        button->setVisible(!kButtons[b].hidden);
    }
    buttons_[ImportButton]->setFixedSize(100, kRowHeight);
    buttons_[ExportButton]->setFixedSize(100, kRowHeight);

    // The collect-config and blackbody rows stay hidden, leaving the pod row, calibration time and
    // buttons visible.
    for (QWidget* hidden : {static_cast<QWidget*>(collectConfigLabel_), static_cast<QWidget*>(collectModeLabel_),
                            static_cast<QWidget*>(collectModeComboBox_), static_cast<QWidget*>(blackBodyTempLabel_),
                            static_cast<QWidget*>(maxLimitTempLabel_), static_cast<QWidget*>(highTempEdit_),
                            static_cast<QWidget*>(minLimitTempLabel_), static_cast<QWidget*>(lowTempEdit_),
                            static_cast<QWidget*>(calibrationConfigLabel_)})
        hidden->hide();

    for (QCustomLineEdit* edit : {highTempEdit_, lowTempEdit_, calTimeEdit_}) {
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedHeight(kRowHeight);
        edit->setStyleSheet(QLatin1String(kEditStyle));
        edit->setIntRange(kMinBlackbodyTemp, kMaxBlackbodyTemp);
    }
    // Overrides the blackbody range set in the loop just above; the order of these two steps
    // matters.
    calTimeEdit_->setIntRange(calibration::kMinCalibrationMinutes, calibration::kMaxCalibrationMinutes);
    calTimeEdit_->setText(QString::number(heldCalMinutes_));
    calTimeEdit_->setToolTip(QStringLiteral("[15,60]"));
    // Starts from the preset of gain mode 0, the same preset forgetSession restores.
    heldBlackbodies_ = calibration::calibrationBlackbodies(0);
    showHeldBlackbodies();
    collectModeComboBox_->setStyleSheet(QLatin1String(kComboStyle));
    scrollArea_->setStyleSheet(QLatin1String(kScrollStyle));
    updateTexts();
    updateCollectOffer();
}

void QFullCalibration::initConnect()
{
    // One connection per button, each to the slot its kButtons entry names.
    for (int b = 0; b < ButtonCount; ++b) connect(buttons_[size_t(b)], &QPushButton::clicked, this, kButtons[b].slot);
    // getPodEnableRetSlot blocks this signal while it shows the camera's mode, so only the user's
    // clicks reach the slot.
    connect(podEnableCheckBox_, &QCheckBox::stateChanged, this, &P::podEnableChangedSlot);
    // No control sends the blackbody pair; whoever does, the page keeps what
    // went out to know what the camera holds once it answers.
    connect(this, &P::sendSetBlackbodyTempSignal, this, [this](int low, int high) { sentBlackbodies_ = {low, high}; });
}

void QFullCalibration::updateTexts()
{
    // The captions were marked with the "QFullCalibration" context, which is the context tr uses
    // here, so they translate.
    for (int b = 0; b < ButtonCount; ++b) buttons_[size_t(b)]->setText(tr(kButtons[b].text));
    collectConfigLabel_->setText(tr("Collect Config"));
    podEnableLabel_->setText(tr("Pod Enable"));
    podEnableCheckBox_->setText(tr("Enable"));
    collectModeLabel_->setText(tr("Collect Mode"));
    collectModeComboBox_->setItemText(0, tr("Collect Only"));
    collectModeComboBox_->setItemText(1, tr("Collect + Adjust"));
    calibrationOpLabel_->setText(tr("Calibration Operation"));
    calTimeLabel_->setText(tr("Calibration Time") + QStringLiteral(" - ") + tr("min"));
    blackBodyTempLabel_->setText(tr("Blackbody Temp") + QStringLiteral(" - ") + QChar(0x2103));
    maxLimitTempLabel_->setText(tr("High Temper"));
    minLimitTempLabel_->setText(tr("Low Temper"));
    // The value names come from the labels' text, so the labels must be translated first; the
    // edits use these names in their refusals.
    highTempEdit_->setValueName(maxLimitTempLabel_->text());
    lowTempEdit_->setValueName(minLimitTempLabel_->text());
    calTimeEdit_->setRangeMessage(tr("The calibration time must be 15 to 60 minutes"));
    calibrationConfigLabel_->setText(tr("Calibration Config"));
    // Retranslates the Collect button's tooltip too.
    updateCollectOffer();
}

void QFullCalibration::changeEvent(QEvent* event)
{
    // Runs before the base handler on every language change.
    if (event->type() == QEvent::LanguageChange) updateTexts();
    QWidget::changeEvent(event);
}

void QFullCalibration::showEvent(QShowEvent* event)
{
    Q_UNUSED(event);
    // The rule widget is disabled for as long as this page is visible and enabled again when it
    // hides.
    emit sendSetRuleWidgetEnableSignal(false);
}

void QFullCalibration::hideEvent(QHideEvent* event)
{
    Q_UNUSED(event);
    emit sendSetRuleWidgetEnableSignal(true);
}

// ---- Device state ------------------------------------------------------------------

void QFullCalibration::refreshDeviceSupport()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    // Losing the camera drops everything held for the session before the controls are updated.
    if (!sdk.Connect()) forgetSession();
    for (int b = 0; b < ButtonCount; ++b)
        if (kButtons[b].operating) buttons_[size_t(b)]->setEnabled(sdk.Connect());
    podEnableCheckBox_->setEnabled(sdk.Connect());
    // Must follow the loop: the loop enables Collect with the other operating buttons, and this
    // then disables it again unless boxes were saved.
    updateCollectOffer();
    // The pod mode is read on each refresh with a camera; the answer arrives in
    // getPodEnableRetSlot.
    if (sdk.Connect()) emit sendGetPodEnableSignal();
}

void QFullCalibration::forgetSession()
{
    // A camera starts each session with its defaults: no boxes, collect
    // only, 30 minutes, the gain mode's blackbodies. A time typed and not
    // sent stays.
    boxesSaved_ = false;
    // Example: held 45 and the edit shows 45, so it becomes 30; if the user had typed 50, the edit
    // keeps 50.
    if (calTimeEdit_->text() == QString::number(heldCalMinutes_)) calTimeEdit_->setText(QStringLiteral("30"));
    heldCalMinutes_ = 30;
    heldCollectMode_ = 0;
    collectModeComboBox_->setCurrentIndex(heldCollectMode_);
    heldBlackbodies_ = calibration::calibrationBlackbodies(0);
    showHeldBlackbodies();
}

void QFullCalibration::updateCollectOffer()
{
    QPushButton* collect = buttons_[CollectButton];
    // Enabled needs both saved boxes and a camera, while the tooltip depends on the boxes alone.
    collect->setEnabled(boxesSaved_ && DeviceSdkWrapper::getInstance().Connect());
    collect->setToolTip(boxesSaved_ ? QString() : tr("Save the calibration boxes first"));
}

void QFullCalibration::setBlackbodyPreset(int nMode)
{
    // Only changes what the page holds and shows; nothing is sent to the camera.
    heldBlackbodies_ = calibration::calibrationBlackbodies(nMode);
    showHeldBlackbodies();
}

void QFullCalibration::showHeldBlackbodies()
{
    lowTempEdit_->setText(QString::number(heldBlackbodies_.low));
    highTempEdit_->setText(QString::number(heldBlackbodies_.high));
}

void QFullCalibration::getPodEnableRetSlot(bool bRet, uint nEnable)
{
    // A mode the camera did not tell is neither on nor off: the box shows it
    // half checked, never the mode it showed before.
    const bool blocked = podEnableCheckBox_->blockSignals(true);
    if (bRet) {
        // Tristate is switched off before checking, so a box left half checked by an earlier
        // failed read returns to two states.
        podEnableCheckBox_->setTristate(false);
        podEnableCheckBox_->setChecked(nEnable != 0);
    } else {
        podEnableCheckBox_->setCheckState(Qt::PartiallyChecked);
    }
    podEnableCheckBox_->blockSignals(blocked);
    // Reported after signals are restored, so the prompt cannot leave the box blocked.
    if (!bRet) CameraRefusal::tellUnread(this, tr("The pod mode"), "GetFullCalibrationPodEnable");
}

void QFullCalibration::podEnableChangedSlot(int state)
{
    // A click on the unknown mode sets it on; from then on the box has two
    // states again.
    if (state != Qt::PartiallyChecked) podEnableCheckBox_->setTristate(false);
    // Any state but Unchecked is sent as on.
    emit sendSetPodEnableSignal(state != Qt::Unchecked ? 1u : 0u);
}

void QFullCalibration::setCollectConfigSlot()
{
    // qMax turns an index of -1 (no item selected) into mode 0; the sent mode is kept for
    // setCollectConfigRetSlot.
    sentCollectMode_ = qMax(0, collectModeComboBox_->currentIndex());
    emit sendSetCollectConfigSignal(podEnableCheckBox_->isChecked() ? 1u : 0u, uint(sentCollectMode_));
}

// ---- Calibration -------------------------------------------------------------------

void QFullCalibration::setCalTimeSlot()
{
    // Any text can be typed on the way to a time; the camera is only ever
    // sent a time it can use, and any other is refused with the range.
    int minutes = 0;
    if (!calTimeEdit_->readValueOrRefuse(&minutes, this)) return;
    // Recorded before the signal leaves, so setCalTimeRetSlot can adopt it once the camera takes
    // it.
    sentCalMinutes_ = minutes;
    emit sendSetCalTimeSignal(uint(minutes));
}

void QFullCalibration::setCalibrateRectSlot()
{
    int low = 0;
    int high = 0;
    // Short-circuit: if the low value is refused, the high one is not read, so only one refusal
    // shows at a time.
    if (!lowTempEdit_->readValueOrRefuse(&low, this) || !highTempEdit_->readValueOrRefuse(&high, this)) return;
    // Anything but Accepted from the confirmation cancels the request.
    if (ShowMessageBox(this, tr("Set RECT will clear all rules, please confirm"), false) != QDialog::Accepted) return;
    emit sendSetCalibrateRectSignal(low, high);
}

void QFullCalibration::saveCalibrateRectSlot()
{
    // Without a rule list, nullptr goes to the check so it alone decides that case; otherwise only
    // each record's rule is passed.
    const std::optional<PicRuleList> list = ThermalImageData::getInstance().getDevRuleList();
    QVector<PicRuleConfig> rules;
    if (list)
        for (int i = 0; i < list->size(); ++i) rules.append(list->records[i].rule);
    switch (calibration::checkCalibrationRects(list ? &rules : nullptr)) {
        case calibration::RectCheck::WrongCount:
            prompts().notice(this, tr("The number of rule types is incorrect, there can only be 2"));
            return;
        case calibration::RectCheck::WrongType:
            prompts().notice(this, tr("Wrong rule type, should be a rectangle"));
            return;
        case calibration::RectCheck::Ok:
            break;
    }
    emit sendSaveCalibrateRectSignal();
}

void QFullCalibration::collectSlot()
{
    emit sendCollectSignal();
}

void QFullCalibration::calibrateSlot()
{
    emit sendCalibrateSignal();
}

void QFullCalibration::singleGearVerifySlot()
{
    emit sendSingleGearVerifySignal();
}

void QFullCalibration::comprehensiveVerifySlot()
{
    emit sendComprehensiveVerifySignal();
}

void QFullCalibration::defaultSlot()
{
    emit sendDefaultSignal();
}

void QFullCalibration::saveConfigSlot()
{
    emit sendSaveConfigSignal();
}

void QFullCalibration::showCollectTableSlot()
{
    // The dialog is created once, parented to the page and reused; its data is reloaded each time
    // it is opened.
    if (!collectTableDlg_) collectTableDlg_ = new QFullCalibrationCollectTableDlg(this);
    collectTableDlg_->loadDataSlot();
    // Application-modal without a nested event loop: the answers of the
    // worker keep arriving while it is open.
    collectTableDlg_->show();
    collectTableDlg_->raise();
    collectTableDlg_->activateWindow();
}

// ---- Answers -----------------------------------------------------------------------

bool QFullCalibration::tellAnswer(bool bRet, const QString& failure, const char* call, const QString& outOfOrderHint)
{
    // Returns true only for a refusal that came out of order and has a hint to show; success and
    // every other refusal return false.
    if (bRet) {
        prompts().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
        return false;
    }
    // A box that stays until read: what failed, the camera's code and reason
    // (busy with a run, asleep, unplugged), and the step to take first when
    // it came out of order.
    const bool outOfOrder = CameraRefusal::codeOf(call) == USBSDK_ERR_BAD_STATE && !outOfOrderHint.isEmpty();
    CameraRefusal::tell(this, failure, call, outOfOrder ? outOfOrderHint : QString());
    return outOfOrder;
}

// The camera cannot be asked for its blackbodies, collect mode or time: the
// fields show what it last took, and a refused value is put back.
void QFullCalibration::setBlackbodyTempRetSlot(bool bRet)
{
    // The held pair is shown in either case, so a refused pair puts back the last accepted one.
    if (bRet) heldBlackbodies_ = sentBlackbodies_;
    showHeldBlackbodies();
    tellAnswer(bRet, tr("Failed to set the blackbody temperatures"), "SetTemperatureCalibrationBlackBodyTemp");
}

void QFullCalibration::setCalTimeRetSlot(bool bRet)
{
    // Example: 45 sent with 30 held; a refusal puts 30 back in the edit, a success makes 45 the
    // held time.
    if (bRet) heldCalMinutes_ = sentCalMinutes_;
    calTimeEdit_->setText(QString::number(heldCalMinutes_));
    tellAnswer(bRet, tr("Failed to set the calibration time"), "SetFullCalibrationCalTime");
}

void QFullCalibration::saveConfigRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to save the calibration configuration"), "SetFullCalibrationSaveConfig");
}

void QFullCalibration::defaultRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to restore the calibration defaults"), "SetFullCalibrationDefault");
}

// The pod box is sent as it is clicked: a refused write leaves it showing a
// mode the camera does not run, so the camera's mode is read back.
void QFullCalibration::setPodEnableRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to set the pod mode"), "SetFullCalibrationPodEnable");
    // Only a refusal triggers the read-back; a success keeps the box as clicked.
    if (!bRet) emit sendGetPodEnableSignal();
}

// Pod mode, then collect mode: on a refusal of either the camera still runs
// its earlier collect mode, and the pod mode is read back.
void QFullCalibration::setCollectConfigRetSlot(bool bRet)
{
    // As with the time, a refused collect mode returns the combo box to the held mode.
    if (bRet) heldCollectMode_ = sentCollectMode_;
    collectModeComboBox_->setCurrentIndex(heldCollectMode_);
    tellAnswer(bRet, tr("Failed to set the pod mode and the collect mode"), QDevCommExec::kCollectConfigCall);
    if (!bRet) emit sendGetPodEnableSignal();
}

void QFullCalibration::saveCalibrateRectRetSlot(bool bRet)
{
    // A refusal leaves boxesSaved_ as it was, so boxes saved earlier in the session still enable
    // Collect.
    if (bRet) boxesSaved_ = true;
    updateCollectOffer();
    tellAnswer(bRet, tr("Failed to save the calibration boxes"), "SetFullCalibrationRECT");
}

// The steps go in the camera's order: boxes, collect, calibrate, verify.
void QFullCalibration::collectRetSlot(bool bRet)
{
    if (tellAnswer(bRet, tr("Failed to start the collection"), "SetFullCalibrationCollect",
                   tr("The camera holds no calibration boxes (it was restarted or reconnected since they "
                      "were saved): save the calibration boxes again, then collect."))) {
        // An out-of-order refusal means the camera has lost the boxes, so Collect is disabled
        // until they are saved again.
        boxesSaved_ = false;
        updateCollectOffer();
    }
}

void QFullCalibration::calibrateRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to start the calibration"), "SetFullCalibrationCalibrate",
               tr("The camera has no finished collection to calibrate from: collect first and wait until "
                  "the collection is done."));
}

void QFullCalibration::singleGearVerifyRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to start the single gear verification"), "SetFullCalibrationSingleGearVerify",
               verifyHint());
}

void QFullCalibration::comprehensiveVerifyRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to start the comprehensive verification"), "SetFullCalibrationComprehensiveVerify",
               verifyHint());
}

// One hint shared by both verification answers.
QString QFullCalibration::verifyHint() const
{
    return tr(
        "The camera has no finished calibration to verify: calibrate first and wait until the calibration is "
        "done.");
}

// ---- Configuration file ------------------------------------------------------------

void QFullCalibration::exportCalibrationConfigSlot()
{
    // The user's files live in the data folder, never the working directory.
    const QString folder = prompts().pickExistingDirectory(this, tr("Choose Folder"), AppPaths::get().userDataDir());
    // An empty folder means the picker was cancelled.
    if (folder.isEmpty()) return;
    // What an export killed part-way left here goes first.
    UnfinishedFiles::cleanFolder(folder);
    // The camera layer names the file itself, with the time to the second,
    // and writes it beside that name under a name of its own: it writes into
    // a scratch folder of ours beside the export, marked as unfinished, so
    // that whatever a crash leaves of it goes at the next clean-up.
    QByteArray scratch = QFile::encodeName(UnfinishedFiles::temporaryTemplate(folder + QStringLiteral("/calib.data")));
    // mkdtemp creates the folder and rewrites the template in place, so scratch then holds the
    // real path; on failure errno gives the cause.
    if (!::mkdtemp(scratch.data())) {
        tellExportNotSaved(folder, errno);
        return;
    }
    const QString work = QFile::decodeName(scratch);
    if (!USBSDK_GetTemperatureCalibrationConfig(scratch.constData())) {
        // The direct call bypasses the facade, so its failure is kept by hand under kExportCall
        // before it is reported under that name.
        DeviceSdkWrapper::getInstance().keepRefusal(kExportCall);
        // The scratch folder goes before any message, whichever message follows.
        QDir(work).removeRecursively();
        // The camera says only that a file write failed: the folder tells why.
        if (const int cause = FolderCheck::writeCause(folder)) {
            tellExportNotSaved(folder, cause);
            return;
        }
        CameraRefusal::tell(
            this, tr("Failed to export the calibration configuration to %1").arg(QDir::toNativeSeparators(folder)),
            kExportCall);
        return;
    }
    // The file the camera named moves out whole, or nothing does.
    QString exported;
    const int cause = takeExport(work, folder, &exported);
    // The scratch folder is removed whether the move succeeded or not.
    QDir(work).removeRecursively();
    if (cause != 0) {
        tellExportNotSaved(folder, cause);
        return;
    }
    // No file came out of the scratch folder, so there is no name to show.
    if (exported.isEmpty()) {
        prompts().toast(tr("Export succeed"), kToastSuccess, kToastMs);
        return;
    }
    prompts().toast(tr("Exported to %1").arg(QDir::toNativeSeparators(exported)), kToastSuccess, kToastMs);
}

int QFullCalibration::takeExport(const QString& scratch, const QString& folder, QString* exported)
{
    // Files are taken in name order; the first nonzero error from moveInWhole stops the loop and
    // is returned.
    for (const QString& name : QDir(scratch).entryList(QDir::Files, QDir::Name)) {
        const QString target = QDir(folder).filePath(name);
        if (const int error = UnfinishedFiles::moveInWhole(QDir(scratch).filePath(name), target)) return error;
        // The first file moved is the path reported to the user.
        if (exported->isEmpty()) *exported = target;
    }
    return 0;
}

void QFullCalibration::tellExportNotSaved(const QString& folder, int cause)
{
    // The folder and the translated cause fill the two placeholders, in that order.
    prompts().notice(this, tr("The calibration configuration could not be exported to %1: %2 Nothing was saved.")
                               .arg(QDir::toNativeSeparators(folder), WriteFailure::cause(cause)));
}

void QFullCalibration::importCalibrationConfigSlot()
{
    const QString file =
        prompts().pickOpenFile(this, tr("Choose File"), AppPaths::get().userDataDir(), tr("Data file (*.data)"));
    if (file.isEmpty()) return;
    // The camera takes a file whole or not at all: a refused one leaves its
    // calibration as it was.
    if (!USBSDK_SetTemperatureCalibrationConfig(QFile::encodeName(file).constData())) {
        // Kept by hand before reporting, as in export, since this call bypasses the facade.
        DeviceSdkWrapper::getInstance().keepRefusal(kImportCall);
        CameraRefusal::tell(
            this, tr("Failed to import the calibration configuration from %1").arg(QDir::toNativeSeparators(file)),
            kImportCall);
        return;
    }
    prompts().toast(tr("Import succeed"), kToastSuccess, kToastMs);
}
