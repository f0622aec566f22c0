/*
 * A thermal camera's second-temperature-calibration page. Each button emits a request signal, and
 * the matching Ret slot takes the camera's answer, updates the labels and reports the outcome
 * through tellAnswer or CameraRefusal. The Calibrate button works only while the balanced state
 * reads 1. A calibration run then checks for exactly two rectangle rules, shows the process dialog
 * and sends start; SecondCalibrationRun decides from each answer whether to poll progress on
 * progressTimer_, fetch results or stop. keptResult_, balancedState_ and heldBlackbodies_ keep the
 * last known camera state, so a language change or a refused request can redraw the labels and
 * fields from it.
 */
#include "QSecondCalibration.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "QSecondCalibrationProcessDlg.h"
#include "core/AppHelpers.h"
#include "core/CameraLoss.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/PicRuleList.h"
#include "core/ThermalImageData.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QCustomLineEdit.h"

namespace {

using P = QSecondCalibration;
using Gear = CalibrationGearResult::Gear;

// How long the success toast from tellAnswer stays up, in milliseconds; kToastSuccess is the kind
// argument passed with it.
constexpr int kToastMs = 1000;
constexpr int kToastSuccess = 0;
// Shared by every button and both blackbody fields, so the rows line up.
constexpr int kRowHeight = 32;

// Makes the scroll area and everything inside it transparent and borderless, so the page's own
// background shows through.
const char* const kScrollAreaStyle =
    "QScrollArea { background-color: transparent; border:0px;}QScrollArea QWidget { background-color: transparent; } ";
const char* const kTempEditStyle =
    "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}";
const char* const kButtonObjectName = "IconTextHBtn";
const char* const kTitleObjectName = "Label_FF_85_14";
// Blackbody temperatures, whole degrees Celsius: 0, 1..999 with an optional
// sign, -1000, 1000 and +1000; no leading zeros, no sign on 0.
// Blackbody temperatures in whole degrees C, as the camera takes them.
constexpr int kMinBlackbodyTemp = -1000;
// Set on both temperature fields through setIntRange in buildForm.
constexpr int kMaxBlackbodyTemp = 1000;

// A value label's look: its text (translation source) and style sheet.
struct LabelLook {
    const char* text;
    const char* style;
};

// Used for every value that has not been read: the balanced state, each gear's result and each
// gear's time.
const LabelLook kWhiteUnknown = {QT_TRANSLATE_NOOP("QSecondCalibration", "Unknown"), "QLabel {color:white;}"};
const LabelLook kBalanced = {QT_TRANSLATE_NOOP("QSecondCalibration", "Balanced"), "QLabel {color:green;}"};
const LabelLook kUnbalanced = {QT_TRANSLATE_NOOP("QSecondCalibration", "Unbalanced"), "QLabel {color:red;}"};

// Indexed by CalibrationGearResult::Verdict.
const LabelLook kVerdictLooks[] = {
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Unqualified"), "QLabel {color:red;}"},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Qualified"), "QLabel {color:green;}"},
    kWhiteUnknown,
};

// The buttons: caption and the page's slot; all but the equilibrium one
// need a camera.
struct ButtonInfo {
    const char* text;
    void (P::*slot)();
    bool needsCamera;
};

// Index b gives buttons_[b] its caption in retranslate, its slot in connectControls and its
// starting enabled state in buildForm; refreshDeviceSupport enables or disables only the rows with
// needsCamera set.
const ButtonInfo kButtons[P::ButtonCount] = {
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Get balanced state"), &P::getBalancedStateSlot, false},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Set calibration RECT"), &P::setCalibrationRectSlot, true},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Save calibration RECT"), &P::setSaveCalibrationRectSlot, true},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Temperature calibration"), &P::setCalibrateSlot, true},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "RestoreDefault"), &P::setCalibrationDefalutSlot, true},
    {QT_TRANSLATE_NOOP("QSecondCalibration", "Set"), &P::setCalibrationBlackbodyTempSlot, true},
};

// The gear blocks, top to bottom, with their titles; the second low gear
// shows only on cameras that have it.
struct GearInfo {
    Gear gear;
    const char* title;
    const char* objectPrefix;
};

// The array order is the on-screen order, but gears_ is indexed by the Gear value, so gearTitle
// and buildGearBlock look a gear up by value rather than by position.
const GearInfo kGearOrder[CalibrationGearResult::GearCount] = {
    {CalibrationGearResult::LowGear, QT_TRANSLATE_NOOP("QSecondCalibration", "Low Temper"), "lowTemper"},
    {CalibrationGearResult::LowSecondGear, QT_TRANSLATE_NOOP("QSecondCalibration", "Low Temper Second"),
     "lowTemperSecond"},
    {CalibrationGearResult::HighGear, QT_TRANSLATE_NOOP("QSecondCalibration", "High Temper"), "highTemper"},
};

// A linear search over the three entries; a gear that is not in the table gets an empty title.
const char* gearTitle(Gear gear)
{
    for (const GearInfo& info : kGearOrder)
        if (info.gear == gear) return info.title;
    return "";
}

const char* const kResultCaption = QT_TRANSLATE_NOOP("QSecondCalibration", "Calibration results");
const char* const kTimeCaption = QT_TRANSLATE_NOOP("QSecondCalibration", "Calibration completion time");

// Every section title shares one object name, so they all look alike; the caller sets the text
// later in retranslate.
QLabel* makeTitle(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(kTitleObjectName));
    return label;
}

UiPrompts& prompts()
{
    return UiPrompts::instance();
}

// Both live rules are area rules of rectangle shape.
bool areRectangles(const PicRuleList& rules)
{
    // An empty list passes; setCalibrateSlot has already required exactly two rules before calling
    // this.
    for (int i = 0; i < rules.size(); ++i) {
        const PicRuleConfig& rule = rules.records[i].rule;
        if (rule.meterType != PicRuleRecord::kTypeArea || rule.param != PicRuleRecord::kShapeRectangle) return false;
    }
    return true;
}

}  // namespace

// keptResult_ starts as the unknown record, so a language change before any read still shows
// Unknown for each gear.
QSecondCalibration::QSecondCalibration(QWidget* parent)
    : QWidget(parent), keptResult_(CalibrationGearResult::unknownRecord())
{
    // The order matters: retranslate and showResultUnknown write into widgets that buildForm
    // creates, and the signals are wired before any text is set.
    buildForm();
    connectControls();
    retranslate();
    showResultUnknown();
    // Sets only the label, unlike showBalancedState, so the Calibrate button keeps the disabled
    // state buildForm gave it.
    balancedValue_->setText(tr(kWhiteUnknown.text));
    balancedValue_->setStyleSheet(QLatin1String(kWhiteUnknown.style));
}

QSecondCalibration::~QSecondCalibration() = default;

void QSecondCalibration::buildForm()
{
    setObjectName(QStringLiteral("QSecondCalibration"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The page scrolls only vertically; the content is resized to the area's width.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setStyleSheet(QLatin1String(kScrollAreaStyle));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scrollArea_);

    auto* content = new QWidget(scrollArea_);
    content->setObjectName(QStringLiteral("secondCalibrationContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);

    // The buttons are created here in enum order and placed into the column further down in a
    // different order.
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new QPushButton(content);
        button->setObjectName(QLatin1String(kButtonObjectName));
        button->setFixedHeight(kRowHeight);
        // The camera buttons start disabled until refreshDeviceSupport finds a connection.
        button->setEnabled(!kButtons[b].needsCamera);
        buttons_[b] = button;
    }

    // Equilibrium.
    auto* balancedRow = new QHBoxLayout;
    balancedRow->setSpacing(6);
    balancedCaption_ = new QLabel(content);
    balancedValue_ = new QLabel(content);
    balancedValue_->setObjectName(QStringLiteral("balancedStateLabel"));
    balancedRow->addWidget(balancedCaption_);
    balancedRow->addWidget(balancedValue_, 1);
    column->addLayout(balancedRow);
    column->addWidget(buttons_[GetBalancedStateButton]);

    // Boxes and run.
    column->addWidget(buttons_[SetCalibrationRectButton]);
    column->addWidget(buttons_[SaveCalibrationRectButton]);
    column->addWidget(buttons_[CalibrateButton]);

    // Results, one block per gear.
    for (const GearInfo& info : kGearOrder) column->addWidget(buildGearBlock(info.gear, content));
    // Stays hidden until refreshDeviceSupport finds the camera reports a second low gear.
    gears_[CalibrationGearResult::LowSecondGear].block->hide();

    column->addWidget(buttons_[RestoreDefaultButton]);

    // Blackbody temperatures.
    blackbodyTitle_ = makeTitle(content);
    column->addWidget(blackbodyTitle_);
    auto* tempForm = new QFormLayout;
    tempForm->setContentsMargins(0, 0, 0, 0);
    tempForm->setHorizontalSpacing(8);
    tempForm->setVerticalSpacing(8);
    tempForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tempForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Both fields get the same height, alignment, style and range; only their names and captions
    // differ.
    for (QCustomLineEdit** edit : {&highTempEdit_, &lowTempEdit_}) {
        *edit = new QCustomLineEdit(content);
        (*edit)->setFixedHeight(kRowHeight);
        (*edit)->setAlignment(Qt::AlignCenter);
        (*edit)->setStyleSheet(QLatin1String(kTempEditStyle));
        (*edit)->setIntRange(kMinBlackbodyTemp, kMaxBlackbodyTemp);
    }
    highTempEdit_->setObjectName(QStringLiteral("highTempEdit"));
    lowTempEdit_->setObjectName(QStringLiteral("lowTempEdit"));
    highTempCaption_ = new QLabel(content);
    lowTempCaption_ = new QLabel(content);
    tempForm->addRow(highTempCaption_, highTempEdit_);
    tempForm->addRow(lowTempCaption_, lowTempEdit_);
    column->addLayout(tempForm);
    column->addWidget(buttons_[SetBlackbodyTempButton]);
    column->addStretch(1);

    scrollArea_->setWidget(content);

    // Its interval is also the period setCalibrateRetSlot passes when it starts polling.
    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(SecondCalibrationRun::kPollIntervalMs);
    // Parented to the page, so it is destroyed with the page.
    processDlg_ = new QSecondCalibrationProcessDlg(this);
}

// Fills gears_[gear] in place and returns the block for the caller to lay out. The object-name
// prefix comes from kGearOrder; a gear missing from the table gets names without a prefix.
QWidget* QSecondCalibration::buildGearBlock(Gear gear, QWidget* parent)
{
    const char* prefix = "";
    for (const GearInfo& info : kGearOrder)
        if (info.gear == gear) prefix = info.objectPrefix;

    GearBlock& g = gears_[gear];
    g.block = new QWidget(parent);
    g.block->setObjectName(QLatin1String(prefix) + QStringLiteral("Block"));
    auto* layout = new QVBoxLayout(g.block);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(6);
    g.title = makeTitle(g.block);
    layout->addWidget(g.title);

    // The time caption is long in English: the time goes on a line of its
    // own under it, in every language alike.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    g.resultCaption = new QLabel(g.block);
    g.result = new QLabel(g.block);
    g.result->setObjectName(QLatin1String(prefix) + QStringLiteral("ResultLabel"));
    g.timeCaption = new QLabel(g.block);
    g.time = new QLabel(g.block);
    g.time->setObjectName(QLatin1String(prefix) + QStringLiteral("TimeLabel"));
    grid->addWidget(g.resultCaption, 0, 0);
    grid->addWidget(g.result, 0, 1);
    // The caption spans both columns on row 1 and the time spans them on row 2, so a long
    // translation never squeezes the time.
    grid->addWidget(g.timeCaption, 1, 0, 1, 2);
    grid->addWidget(g.time, 2, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    return g.block;
}

void QSecondCalibration::connectControls()
{
    // Each button goes to the slot its kButtons row names.
    for (int b = 0; b < ButtonCount; ++b) connect(buttons_[b], &QPushButton::clicked, this, kButtons[b].slot);
    connect(progressTimer_, &QTimer::timeout, this, &P::checkCalibraProgressSlot);
    connect(processDlg_, &QSecondCalibrationProcessDlg::sendStopProcessSignal, this, &P::stopCalibraProcessSlot);
    // A camera lost anywhere in the program ends a run of this page; endRunAtCameraLoss ignores
    // the loss when no run is going.
    connect(&CameraLoss::instance(), &CameraLoss::lost, this, &P::endRunAtCameraLoss);
}

// Sets only fixed texts. The value labels depend on camera state, so changeEvent redraws them
// separately after calling this.
void QSecondCalibration::retranslate()
{
    for (int b = 0; b < ButtonCount; ++b) buttons_[b]->setText(tr(kButtons[b].text));
    balancedCaption_->setText(tr("Balanced state") + QLatin1Char(':'));
    for (int g = 0; g < CalibrationGearResult::GearCount; ++g) {
        gears_[g].title->setText(tr(gearTitle(Gear(g))));
        gears_[g].resultCaption->setText(tr(kResultCaption) + QLatin1Char(':'));
        gears_[g].timeCaption->setText(tr(kTimeCaption) + QLatin1Char(':'));
    }
    blackbodyTitle_->setText(tr("Blackbody Temp") + QStringLiteral(" - ") + QChar(0x2103));
    highTempCaption_->setText(tr("High Temper"));
    lowTempCaption_->setText(tr("Low Temper"));
    // The fields take the translated captions, so any name they show for their value matches the
    // language on screen.
    highTempEdit_->setValueName(highTempCaption_->text());
    lowTempEdit_->setValueName(lowTempCaption_->text());
}

void QSecondCalibration::changeEvent(QEvent* event)
{
    // retranslate would leave the result and balanced labels in the old language, so they are
    // redrawn from the kept state, not read again from the camera.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        showResult(keptResult_);
        showBalancedState(balancedState_);
    }
    QWidget::changeEvent(event);
}

void QSecondCalibration::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The signal asks the rule widgets to be disabled while this page is visible; hideEvent turns
    // them back on.
    emit sendSetRuleWidgetEnableSignal(false);
}

void QSecondCalibration::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit sendSetRuleWidgetEnableSignal(true);
}

// ---- Device support and equilibrium ------------------------------------------------

void QSecondCalibration::refreshDeviceSupport()
{
    // Connect() serves as the connection test. Its result alone enables or disables every camera
    // button.
    const bool connected = DeviceSdkWrapper::getInstance().Connect();
    for (int b = 0; b < ButtonCount; ++b)
        if (kButtons[b].needsCamera) buttons_[b]->setEnabled(connected);
    if (!connected) {
        // The camera's next session starts from its defaults.
        heldBlackbodies_.reset();
        return;
    }
    // Three asynchronous requests whose answers arrive in their Ret slots; the blackbody fields
    // and the second-gear block are set right away.
    emit sendSecCalibraInitSignal();
    emit sendGetBalancedStateSignal();
    emit sendGetCalibrationResultSignal();
    showHeldBlackbodies();
    // Any non-zero answer from the SDK shows the second low gear block.
    gears_[CalibrationGearResult::LowSecondGear].block->setVisible(USBSDK_GetDeviceSupportLowTempTwoGear() != 0);
}

void QSecondCalibration::getBalancedStateSlot()
{
    emit sendGetBalancedStateSignal();
}

void QSecondCalibration::getBalancedStateRetSlot(bool bRet, int nBalanced)
{
    // A state not read is unknown, also after a change of language.
    balancedState_ = bRet ? nBalanced : -1;
    showBalancedState(balancedState_);
    if (!bRet) CameraRefusal::tellUnread(this, tr("The balanced state"), "GetTemperatureCalibrationBalancedState");
}

void QSecondCalibration::showBalancedState(int nBalanced)
{
    // Only 1 counts as balanced. Any other non-negative value shows Unbalanced in red, and any
    // negative value shows Unknown; for example, 2 gives Unbalanced and a disabled Calibrate
    // button.
    const bool balanced = nBalanced == 1;
    const LabelLook& look = nBalanced < 0 ? kWhiteUnknown : balanced ? kBalanced : kUnbalanced;
    balancedValue_->setText(tr(look.text));
    balancedValue_->setStyleSheet(QLatin1String(look.style));
    buttons_[CalibrateButton]->setEnabled(balanced);
}

// ---- Calibration boxes and blackbody temperatures -----------------------------------

void QSecondCalibration::setCalibrationRectSlot()
{
    // Anything other than Accepted, including closing the box, cancels without a request.
    if (ShowMessageBox(this, tr("Set RECT will clear all rules, please confirm"), false) != QDialog::Accepted) return;
    emit sendSetCalibrationRectSignal();
}

void QSecondCalibration::setCalibrationRectRetSlot(bool bRet, const USBSDK_Rules& stRules)
{
    // The boxes themselves are drawn as live rules by the live page, which
    // clears the operator's rules only once the camera took the boxes.
    Q_UNUSED(stRules);
    tellAnswer(bRet, tr("Failed to set the calibration boxes"), "SetTemperatureCalibrationRECT");
    // Only a success asks for the rules to be refreshed, so a refused box setting leaves the
    // operator's rules on screen.
    if (bRet) emit sendUpdateRulesParamsSignal();
}

void QSecondCalibration::setSaveCalibrationRectSlot()
{
    emit sendSaveCalibrationRectSignal();
}

void QSecondCalibration::setSaveCalibrationRectRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to save the calibration boxes"), "SetSaveTemperatureCalibrationRECT");
}

void QSecondCalibration::setCalibrationBlackbodyTempSlot()
{
    // An empty or unreadable field is refused with the range, never sent as 0.
    int high = 0;
    int low = 0;
    // The low field is read only when the high one passed, so at most one refusal appears.
    if (!highTempEdit_->readValueOrRefuse(&high, this) || !lowTempEdit_->readValueOrRefuse(&low, this)) return;
    // Equal values are refused too: high 50 with low 50 never reaches the camera.
    if (high <= low) {
        ShowMessageBox(this, tr("High temperature should greater than low temperature"), true);
        return;
    }
    // Kept until the answer arrives; only a successful answer makes it the held pair.
    sentBlackbodies_ = {low, high};
    emit sendSetCalibrationBlackbodyTempSignal(low, high);
}

void QSecondCalibration::setCalibrationBlackbodyTempRetSlot(bool bRet)
{
    // The fields go back to what the camera holds when it refused the pair;
    // empty when that is not known (the gain mode could not be read).
    if (bRet) heldBlackbodies_ = sentBlackbodies_;
    showBlackbodies(heldBlackbodies_);
    tellAnswer(bRet, tr("Failed to set the blackbody temperatures"), "SetTemperatureCalibrationBlackBodyTemp");
}

void QSecondCalibration::showHeldBlackbodies()
{
    // The camera cannot be asked for its blackbodies: until the page sets a
    // pair, it holds its defaults for the gain mode. A gain mode that could
    // not be read says nothing of them: the fields stay as they are.
    if (!heldBlackbodies_) {
        int gainMode = 0;
        if (!DeviceSdkWrapper::getInstance().GetGainMode(&gainMode)) {
            CameraRefusal::tellUnread(this, tr("The gain mode (and so the blackbody temperatures)"), "GetGainMode");
            return;
        }
        // Gain mode 0 gives the pair 40 / 110; any other mode gives 300 / 550.
        heldBlackbodies_ = gainMode == 0 ? Blackbodies{40, 110} : Blackbodies{300, 550};
    }
    showBlackbodies(heldBlackbodies_);
}

void QSecondCalibration::showBlackbodies(const std::optional<Blackbodies>& pair)
{
    // No pair clears both fields rather than showing 0.
    lowTempEdit_->setText(pair ? QString::number(pair->low) : QString());
    highTempEdit_->setText(pair ? QString::number(pair->high) : QString());
}

// ---- The run -------------------------------------------------------------------------

void QSecondCalibration::setCalibrateSlot()
{
    // No rule list at all is refused the same way as a wrong count, for example three rules.
    const std::optional<PicRuleList> rules = ThermalImageData::getInstance().getDevRuleList();
    if (!rules || rules->size() != 2) {
        ShowMessageBox(this, tr("The number of rule types is incorrect, there can only be 2"), true);
        return;
    }
    if (!areRectangles(*rules)) {
        ShowMessageBox(this, tr("Wrong rule type, should be a rectangle"), true);
        return;
    }
    // The dialog appears before the start request, so the operator can still end a refused start
    // with Stop.
    processDlg_->setShowStatus(true);
    run_.start();
    requestCalibrate(1);
}

void QSecondCalibration::requestCalibrate(int nState)
{
    // Pushed before the emit: answers come back in request order, and setCalibrateRetSlot pops the
    // front entry to tell a start (1) from a stop (0).
    calibrateRequests_.push_back(nState);
    emit sendCalibrateSignal(nState);
}

void QSecondCalibration::setCalibrateRetSlot(bool bRet)
{
    // An answer with no request on record is treated as the answer to a start.
    const int state = calibrateRequests_.empty() ? 1 : calibrateRequests_.front();
    if (!calibrateRequests_.empty()) calibrateRequests_.pop_front();
    tellAnswer(bRet, state != 0 ? tr("Failed to start the calibration") : tr("Failed to stop the calibration"),
               "SetAutoTemperatureCalibration");
    // The run's own state, not just this answer, picks the next step.
    switch (run_.calibrateAnswered(bRet)) {
        case SecondCalibrationRun::CalibrateStep::FetchResult:
            emit sendGetCalibrationResultSignal();
            break;
        case SecondCalibrationRun::CalibrateStep::StartPolling:
            // The period is passed explicitly; it is the same value buildForm set as the interval.
            progressTimer_->start(SecondCalibrationRun::kPollIntervalMs);
            break;
        case SecondCalibrationRun::CalibrateStep::None:
            // A refused start leaves the dialog up: the operator ends it with Stop.
            break;
    }
}

void QSecondCalibration::checkCalibraProgressSlot()
{
    // Only ticks the run accepts send a progress read.
    if (run_.tick()) emit sendGetCalibraProgSignal();
}

void QSecondCalibration::getCalibraProgRetSlot(bool bRet, int nValue)
{
    // The refusal code is taken at once, while the facade still holds it for this call; it is 0
    // when the read worked.
    const int code = bRet ? 0 : CameraRefusal::codeOf("GetAutoTemperatureCalibrationProgress");
    switch (run_.progressAnswered(bRet, nValue)) {
        // Both leave the timer and the dialog as they are.
        case SecondCalibrationRun::ProgressStep::Ignore:
        case SecondCalibrationRun::ProgressStep::KeepPolling:
            return;
        case SecondCalibrationRun::ProgressStep::Succeeded:
            progressTimer_->stop();
            processDlg_->setShowStatus(false);
            // The completion time is recorded before the results are read, so the read can show
            // it.
            emit sendSetCalibrationTimeSignal();
            emit sendGetCalibrationResultSignal();
            ShowMessageBox(this, tr("Calibration success"), true);
            return;
        case SecondCalibrationRun::ProgressStep::Failed: {
            progressTimer_->stop();
            processDlg_->setShowStatus(false);
            // Taken before cameraLost or the stop request can change the run's state.
            const SecondCalibrationRun::Failure failure = run_.failure();
            // A camera that is gone has nothing to stop.
            if (CameraRefusal::isDisconnect(code) && !DeviceSdkWrapper::getInstance().Connect()) {
                run_.cameraLost();
            } else {
                requestCalibrate(0);
            }
            // Why, until read: the progress could not be read (the call and
            // the camera's code), or it did not reach 100 % in time.
            ShowMessageBox(this,
                           tr("Calibration failed") + '\n' +
                               (failure == SecondCalibrationRun::Failure::ReadFailed
                                    ? CameraRefusal::describe(tr("Failed to read the calibration progress"), code)
                                    : tr("The calibration did not reach 100 % in time.")),
                           true);
            return;
        }
    }
}

// Polling and the dialog end here, before the stop request, and nothing waits for the camera's
// answer.
void QSecondCalibration::stopCalibraProcessSlot()
{
    progressTimer_->stop();
    processDlg_->setShowStatus(false);
    run_.stop();
    requestCalibrate(0);
}

void QSecondCalibration::endRunAtCameraLoss()
{
    // False means no run was going, so a camera loss outside a run closes nothing and reports
    // nothing.
    if (!run_.cameraLost()) return;
    progressTimer_->stop();
    processDlg_->setShowStatus(false);
    CameraLoss::instance().ended(tr("the second calibration"));
}

void QSecondCalibration::setSaveCalibrationTimeRetSlot(bool bRet)
{
    tellAnswer(bRet, tr("Failed to record the calibration completion time"), "SetTemperatureCalibrationTime");
}

// ---- Results and defaults --------------------------------------------------------------

void QSecondCalibration::setGetCalibrationResultRetSlot(bool bRet, const USBSDK_TemperatureCalibraResult& stRes)
{
    // Kept so that a language change can redraw the result without reading it again.
    if (bRet) {
        // A read is no operation: no success toast, which after a refused
        // restore would read as if the restore had been done.
        keptResult_ = stRes;
        showResult(keptResult_);
        return;
    }
    // A failed read shows every gear as Unknown, but keptResult_ keeps the last good record.
    showResultUnknown();
    CameraRefusal::tellUnread(this, tr("The calibration results"), "GetTemperatureCalibrationResult");
}

void QSecondCalibration::showResult(const USBSDK_TemperatureCalibraResult& record)
{
    for (int g = 0; g < CalibrationGearResult::GearCount; ++g) {
        // The verdict indexes kVerdictLooks directly. An Unknown verdict shows the Unknown text in
        // place of the time.
        const CalibrationGearResult result = CalibrationGearResult::read(record, Gear(g));
        const LabelLook& look = kVerdictLooks[result.verdict()];
        gears_[g].result->setText(tr(look.text));
        gears_[g].result->setStyleSheet(QLatin1String(look.style));
        gears_[g].time->setText(result.verdict() == CalibrationGearResult::Unknown ? tr(kWhiteUnknown.text)
                                                                                   : result.time());
    }
}

void QSecondCalibration::showResultUnknown()
{
    // Hidden blocks are reset as well, such as the second low gear on cameras without it.
    for (GearBlock& g : gears_) {
        g.result->setText(tr(kWhiteUnknown.text));
        g.result->setStyleSheet(QLatin1String(kWhiteUnknown.style));
        g.time->setText(tr(kWhiteUnknown.text));
    }
}

void QSecondCalibration::setCalibrationDefalutSlot()
{
    emit sendSetCalibrationDefaultSignal();
}

void QSecondCalibration::setCalibrationDefalutRetSlot(bool bRet)
{
    // Emptied at once; the result read sent below fills them again with whatever the camera holds.
    for (GearBlock& g : gears_) {
        g.result->clear();
        g.time->clear();
    }
    tellAnswer(bRet, tr("Failed to restore the calibration defaults"), "SetTemperatureCalibrationDefault");
    // What the camera holds now, restored or refused.
    emit sendGetCalibrationResultSignal();
}

void QSecondCalibration::setSecondCalibrationInitRetSlot(bool bRet)
{
    if (!bRet) CameraRefusal::tell(this, tr("Failed to prepare the second calibration"), "TemperatureCalibrationInit");
}

// Every Ret slot that reports an operation goes through here; the call name lets CameraRefusal
// attach the camera's code to the message.
void QSecondCalibration::tellAnswer(bool bRet, const QString& failure, const char* call)
{
    if (bRet) {
        prompts().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
        return;
    }
    // A refusal stays until read: what failed, the camera's code and reason.
    CameraRefusal::tell(this, failure, call);
}
