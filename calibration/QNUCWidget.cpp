/*
 * Builds the NUC page of the correction module. The page has three parts: a thermal-balance check
 * with optional timed polling, a two-blackbody NUC collection driven by a small step machine, and
 * a data-record box with one save row per gain-mode record. Each user action first checks the
 * connection, then emits a request that the module relays to the device worker, usually raising
 * the busy dialog; the matching answer slot lowers it and updates the page. nucStep_ carries a
 * collection from Idle through BlackOne and BlackTwo, and Save is enabled only after that run
 * completes. pendingSaves_ queues the record chosen at each Save so that answers land on the right
 * row. Gain-mode and gear handling is delegated to a CorrectionGainControls instance, whose mode
 * and gear also pick the record to save.
 */
#include "QNUCWidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include "CorrectionGainControls.h"
#include "StepOrderHint.h"
#include "core/CameraLoss.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QIconTextFuncBtn.h"

namespace {

using W = QNUCWidget;

constexpr int kButtonHeight = 32;
constexpr int kDetectionWidth = 80;
// Toast kind used for success messages, shown for 2000 ms.
constexpr int kToastSuccess = 0;
constexpr int kToastMs = 2000;

// Translation context for the rows and gain controls; it equals this class's name, so their texts
// share the page's tr() entries.
const char kContext[] = "QNUCWidget";
const char kScrollStyle[] =
    "QScrollArea {background-color: transparent;border: none;}"
    "QScrollArea > QWidget > QWidget {background-color: transparent;}";
// Rate shown with no camera and while a run has not yet reached its second blackbody.
const char kNoRate[] = "0.00";

// The rows in the order the page shows them, each under its gain button:
// the low-temperature gears first, then the other gain modes.
const int kRowOrder[] = {0, 3, 1, 2};

QLabel* makeLabel(QWidget* parent, const char* objectName, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

QLabel* makeDivider(QWidget* parent, const char* objectName)
{
    QLabel* line = makeLabel(parent, objectName);
    line->setFixedHeight(1);
    return line;
}

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedHeight(kButtonHeight);
    return button;
}

QHBoxLayout* makeLine()
{
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    return line;
}

}  // namespace

QNUCWidget::QNUCWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("NUCDlg"));
    initUI();
    initConnect();
}

void QNUCWidget::initUI()
{
    // Created before the sections so the gain controls built in buildRecordSection can share the
    // busy dialog.
    busyDlg_ = new QLoadingMsgDlg(this);
    balanceTimer_ = new QTimer(this);
    // A collection between its blackbodies ends with the camera; the
    // removal names it.
    connect(&CameraLoss::instance(), &CameraLoss::lost, this, [this] {
        // Only a collection armed past Start counts; an idle page raises nothing on camera loss.
        if (nucStep_ == NucIdle) return;
        restartCollection();
        CameraLoss::instance().ended(tr("the NUC collection"));
    });

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setStyleSheet(QLatin1String(kScrollStyle));
    auto* content = new QWidget(scrollArea_);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop);
    column->addLayout(buildBalanceSection(content));
    line1Label_ = makeDivider(content, "Line1Label");
    column->addWidget(line1Label_);
    column->addLayout(buildCollectionSection(content));
    line3Label_ = makeDivider(content, "Line3Label");
    column->addWidget(line3Label_);
    column->addWidget(buildRecordSection(content));
    scrollArea_->setWidget(content);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(scrollArea_);

    // The balance state lives in the Result property rather than the text, so
    // updateBalanceResultText can re-word it in another language.
    hbResLabel_->setProperty("Result", int(BalanceUnknown));
    // Stop is enabled only once Start has armed a collection, and Save only after a second
    // blackbody succeeds.
    nucStopBtn_->setEnabled(false);
    saveBtn_->setEnabled(false);
    // Only record 0 shows before refreshPage has read the camera's capabilities.
    for (int record = 1; record < correction::kNucRecords; ++record) rows_[size_t(record)].setVisible(false);
    setStaticTexts();
}

QVBoxLayout* QNUCWidget::buildBalanceSection(QWidget* content)
{
    hotBalanceLabel_ = makeLabel(content, "Label_FF_85_14");
    hotBalCheckBox_ = new QCheckBox(content);
    hotBalCheckBox_->setObjectName(QStringLiteral("HotBalCheckBox"));
    detectionBtn_ = makeButton(content);
    detectionBtn_->setFixedSize(kDetectionWidth, kButtonHeight);
    hotBalResultLabel_ = makeLabel(content, "Label_FF_85_14");
    // Empty until the first answer: the camera has not been asked yet.
    hbResLabel_ = makeLabel(content, "Label_FF_85_14");

    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addWidget(hotBalanceLabel_);
    QHBoxLayout* check = makeLine();
    check->addWidget(hotBalCheckBox_);
    check->addStretch(1);
    check->addWidget(detectionBtn_);
    section->addLayout(check);
    QHBoxLayout* result = makeLine();
    result->addWidget(hotBalResultLabel_);
    result->addWidget(hbResLabel_, 1);
    section->addLayout(result);
    return section;
}

QVBoxLayout* QNUCWidget::buildCollectionSection(QWidget* content)
{
    nucTitleLabel_ = makeLabel(content, "Label_FF_85_14");
    nucStartBtn_ = makeButton(content);
    nucStopBtn_ = makeButton(content);
    respateLabel_ = makeLabel(content, "Label_FF_85_14");
    respateValueLabel_ = makeLabel(content, "Label_FF_85_14", kNoRate);
    respateUnitLabel_ = makeLabel(content, "RespateUnitLabel", QStringLiteral("(mv/k)"));

    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addWidget(nucTitleLabel_);
    QHBoxLayout* buttons = makeLine();
    buttons->setSpacing(10);
    buttons->addWidget(nucStartBtn_, 1);
    buttons->addWidget(nucStopBtn_, 1);
    section->addLayout(buttons);
    QHBoxLayout* rate = makeLine();
    rate->addWidget(respateLabel_);
    rate->addWidget(respateValueLabel_);
    rate->addWidget(respateUnitLabel_);
    rate->addStretch(1);
    section->addLayout(rate);
    return section;
}

QWidget* QNUCWidget::buildRecordSection(QWidget* content)
{
    dataRecordWidget_ = new QWidget(content);
    dataRecordWidget_->setObjectName(QStringLiteral("DataRecordWidget"));
    dataRecordLabel_ = makeLabel(dataRecordWidget_, "Label_FF_45");

    saveBtn_ = CorrectionGainControls::makeSaveButton(dataRecordWidget_);

    gain_ = new CorrectionGainControls(this, busyDlg_, kContext);
    // The rows must exist before the loop below indexes them; rows_[record] is the row for that
    // record, and getNUCSaveTimeAndCountRetSlot uses the same index as the gain mode.
    for (int record = 0; record < correction::kNucRecords; ++record) rows_.emplace_back(this);

    // The section is a box of its own in the style sheet.
    auto* section = new QVBoxLayout(dataRecordWidget_);
    section->setContentsMargins(8, 8, 8, 8);
    section->setSpacing(6);
    QHBoxLayout* title = makeLine();
    title->addWidget(dataRecordLabel_);
    title->addStretch(1);
    title->addWidget(saveBtn_);
    section->addLayout(title);

    // The two-gear row takes two lines: all four in one do not fit the
    // side column.
    QHBoxLayout* gearTitle = makeLine();
    gearTitle->addWidget(gain_->twoGearLabel());
    gearTitle->addWidget(gain_->refreshButton());
    gearTitle->addStretch(1);
    section->addLayout(gearTitle);
    QHBoxLayout* gearButtons = makeLine();
    gearButtons->setSpacing(12);
    gearButtons->addWidget(gain_->autoButton());
    gearButtons->addWidget(gain_->manualButton());
    gearButtons->addStretch(1);
    section->addLayout(gearButtons);

    // Indexed by record: 0 low temp, 1 high temp, 2 ultimate, 3 second gear. With kRowOrder {0, 3,
    // 1, 2} the page shows low temp, second gear, high temp, then ultimate, each button above the
    // row of its own record.
    QIconTextFuncBtn* const buttons[] = {gain_->lowTempButton(), gain_->highTempButton(), gain_->ultimateButton(),
                                         gain_->secondGearButton()};
    for (int record : kRowOrder) {
        section->addSpacing(4);
        section->addWidget(buttons[record], 0, Qt::AlignLeft);
        rows_[size_t(record)].addTo(section);
    }
    return dataRecordWidget_;
}

void QNUCWidget::initConnect()
{
    connect(detectionBtn_, &QPushButton::clicked, this, &W::thermalBalanceCheckSlot);
    connect(hotBalCheckBox_, &QCheckBox::clicked, this, &W::setThermalBalanceAutoSlot);
    connect(balanceTimer_, &QTimer::timeout, this, &W::setAutoCheckThermalEquilibriumSlot);
    connect(nucStartBtn_, &QPushButton::clicked, this, &W::setNUCOperateSlot);
    connect(nucStopBtn_, &QPushButton::clicked, this, &W::setStopNUCBtnSlot);
    connect(saveBtn_, &QPushButton::clicked, this, &W::setNUCSaveSlot);

    gain_->wire(this);
}

void QNUCWidget::setStaticTexts()
{
    hotBalanceLabel_->setText(tr("Hot Balance"));
    hotBalCheckBox_->setText(tr("Auto"));
    hotBalResultLabel_->setText(tr("Test result") + ":");
    detectionBtn_->setText(tr("Detection"));
    nucTitleLabel_->setText(tr("NUC Correct"));
    // The start button's text follows nucStep_, so it is set from the step rather than fixed.
    setStartButtonText();
    nucStopBtn_->setText(tr("Stop"));
    respateLabel_->setText(tr("Response Rate"));
    dataRecordLabel_->setText(tr("Data Record"));
    saveBtn_->setText(tr("Save"));
    for (CorrectionRecordRow& row : rows_) row.retranslate(kContext);
    gain_->retranslate();
}

void QNUCWidget::retranslateUi()
{
    setStaticTexts();
    // Re-words the balance result from its Result property; before any answer, this turns the
    // empty label into Unknown.
    updateBalanceResultText();
    respateLabel_->setText(tr("Response Rate") + ": ");
}

void QNUCWidget::setStartButtonText()
{
    switch (nucStep_) {
    case NucBlackOne:
        nucStartBtn_->setText(tr("Black1"));
        break;
    case NucBlackTwo:
        nucStartBtn_->setText(tr("Black2"));
        break;
    default:
        nucStartBtn_->setText(tr("Start"));
        break;
    }
}

void QNUCWidget::updateBalanceResultText()
{
    switch (hbResLabel_->property("Result").toInt()) {
    case Disequilibrium:
        hbResLabel_->setText(tr("Disequilibrium"));
        break;
    case Equilibrium:
        hbResLabel_->setText(tr("Equilibrium"));
        break;
    default:
        hbResLabel_->setText(tr("Unknown"));
        break;
    }
}

void QNUCWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

bool QNUCWidget::checkConnected()
{
    if (DeviceSdkWrapper::getInstance().Connect()) return true;
    UiPrompts::instance().notice(this, CameraRefusal::noCamera());
    return false;
}

// Returns true only when an out-of-order hint was given, which callers use to step back. Calls
// without a hint get false.
bool QNUCWidget::reportFailure(const QString& failure, const char* call, const QString& outOfOrderHint)
{
    CameraRefusal::tell(this, failure, call, outOfOrderHint);
    return !outOfOrderHint.isEmpty();
}

// Back to Idle: Stop is disabled and the button reads Start again. The rate label and Save are
// left as they are.
void QNUCWidget::restartCollection()
{
    nucStopBtn_->setEnabled(false);
    nucStep_ = NucIdle;
    setStartButtonText();
}

void QNUCWidget::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busyDlg_, shown);
}

void QNUCWidget::refreshPage()
{
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        gain_->showNoCamera();
        saveBtn_->setEnabled(false);
        for (CorrectionRecordRow& row : rows_) row.reset();
        respateValueLabel_->setText(kNoRate);
        // The camera forgets a collection with its session: whatever comes
        // back starts at the first step, and Save waits for a new one.
        restartCollection();
        return;
    }
    // A row shows exactly when the worker reads its record back, so no row
    // waits for an answer that never comes.
    const CorrectionCaps caps = CorrectionCaps::read();
    gain_->showForCamera(caps);
    for (int record = 1; record < correction::kNucRecords; ++record)
        rows_[size_t(record)].setVisible(correction::hasNucRecord(caps, record));
    emit sendGetNUCBasicParamsSignal();
    // The busy dialog stays up until the basic-params answer closes it in
    // getNUCBaiscParamsRetSlot; the record answers do not touch it.
    wait(true);
    // The second-gear row keeps its values until its own answer.
    for (int record = 0; record < 3; ++record) rows_[size_t(record)].reset();
    // Re-applies the Auto box, so a checked box restarts its polling interval from now.
    setThermalBalanceAutoSlot(hotBalCheckBox_->isChecked());
}

void QNUCWidget::thermalBalanceCheckSlot()
{
    if (!checkConnected()) return;
    emit sendGetThermalEquilibriumSignal();
    wait(true);
}

void QNUCWidget::setThermalBalanceAutoSlot(bool checked)
{
    // Reached from the checkbox's clicked signal, so the box already shows the new state; without
    // a camera it is flipped back.
    if (!DeviceSdkWrapper::getInstance().Connect()) {
        hotBalCheckBox_->setChecked(!checked);
        UiPrompts::instance().notice(this, CameraRefusal::noCamera());
        return;
    }
    balanceTimer_->stop();
    // An unchecked box leaves the timer stopped; a checked one polls every kBalanceIntervalMs.
    if (checked) balanceTimer_->start(kBalanceIntervalMs);
}

void QNUCWidget::setAutoCheckThermalEquilibriumSlot()
{
    // Timer ticks send the read without the busy dialog and are skipped silently while
    // disconnected; the answer still arrives in getThermalEquilibriumRetSlot.
    if (DeviceSdkWrapper::getInstance().Connect()) emit sendGetThermalEquilibriumSignal();
}

void QNUCWidget::getThermalEquilibriumRetSlot(bool bRet, int nEquilibrium)
{
    wait(false);
    struct Look {
        int result;
        const char* style;
    };
    // A failed read, or any answer other than 0 or 1, leaves the result Unknown in light grey.
    Look look{BalanceUnknown, "color:#F5F5F5"};
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The thermal equilibrium"), "ThermalBalanceCheck");
    } else if (nEquilibrium == 1) {
        look = {Equilibrium, "color:green"};
        // Equilibrium ends auto polling. setChecked does not emit clicked, so the timer is stopped
        // here directly instead of through setThermalBalanceAutoSlot.
        balanceTimer_->stop();
        hotBalCheckBox_->setChecked(false);
    } else if (nEquilibrium == 0) {
        look = {Disequilibrium, "color:red"};
    }
    hbResLabel_->setProperty("Result", look.result);
    hbResLabel_->setStyleSheet(QLatin1String(look.style));
    updateBalanceResultText();
}

void QNUCWidget::setNUCOperateSlot()
{
    if (!checkConnected()) return;
    // The first click only arms the run: nothing is sent, Stop is enabled and the button becomes
    // Black1. Later clicks send the current step for collection; the step advances only in the
    // answer slots.
    if (nucStep_ == NucIdle) {
        nucStopBtn_->setEnabled(true);
        respateValueLabel_->setText(kNoRate);  // the rate of this run comes with its second blackbody
        nucStep_ = NucBlackOne;
        setStartButtonText();
    } else if (nucStep_ == NucBlackOne || nucStep_ == NucBlackTwo) {
        emit sendStartNUCCollectSignal(nucStep_);
        wait(true);
    }
    update();
}

void QNUCWidget::setNUCBlackOneOperationRetSlot(bool bRet)
{
    wait(false);
    // On failure the step stays BlackOne, so the next click retries the first blackbody.
    if (!bRet) {
        reportFailure(tr("NUC_BLACK1 failed"), "NUCBlackOperator");
        return;
    }
    nucStep_ = NucBlackTwo;
    setStartButtonText();
}

void QNUCWidget::setNUCBlackTwoOperationRetSlot(bool bRet, int nRespate)
{
    wait(false);
    if (!bRet) {
        // With an out-of-order hint the run steps back to BlackOne so the first blackbody is taken
        // again; without one it stays at BlackTwo for a retry.
        if (reportFailure(tr("NUC_BLACK2 failed"), "NUCBlackOperator",
                          StepOrderHint::ofRefusal(StepOrderHint::NucBlackTwo, "NUCBlackOperator"))) {
            nucStep_ = NucBlackOne;
            setStartButtonText();
        }
        return;
    }
    // Thousandths of mV/K.
    const float rate = float(nRespate * 0.001);
    nucStep_ = NucIdle;
    setStartButtonText();
    // For example, nRespate 1234 gives a float near 1.234, and 'g' with six significant digits
    // shows "1.234", hiding the float rounding.
    respateValueLabel_->setText(QString::number(rate, 'g', 6));
    saveBtn_->setEnabled(true);
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

void QNUCWidget::setStopNUCBtnSlot()
{
    // Stop only resets the step locally; nothing is sent to the camera.
    if (!checkConnected()) return;
    restartCollection();
}

void QNUCWidget::setNUCSaveSlot()
{
    if (!checkConnected()) return;
    // The record is fixed now from the capabilities and the gain controls' current mode and gear;
    // the new count is derived by nextSaveCount from the count already shown in that row.
    const int record = correction::nucSaveRecord(CorrectionCaps::read(), gain_->gainMode(), gain_->gear());
    const uint count = correction::nextSaveCount(rows_[size_t(record)].countText());
    // Queued before the emit because the answer names no record, so answers are matched to Saves
    // in order; the record itself goes out in the nGainMode parameter.
    pendingSaves_.enqueue(record);
    emit sendSetNUCSaveTimeAndCountSignal(correction::saveTimeNow(), count, record);
    wait(true);
}

void QNUCWidget::setNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    wait(false);
    // The row is the one chosen at Save: the gain mode may have changed
    // since, and the camera stored the record it was asked for.
    const int record = pendingSaves_.isEmpty() ? correction::kNoRecord : pendingSaves_.dequeue();
    // The entry is popped before this check, so a failed save still consumes it and later answers
    // stay aligned; an answer arriving with the queue empty updates no row.
    if (!bRet) {
        if (reportFailure(tr("NUC Save failed"), "SetNUCSaveCountAndTime",
                          StepOrderHint::ofRefusal(StepOrderHint::NucSave, "SetNUCSaveCountAndTime")))
            saveBtn_->setEnabled(false);
        return;
    }
    if (record != correction::kNoRecord) rows_[size_t(record)].show(unTime, unCount);
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

void QNUCWidget::getNUCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode)
{
    if (!bRet) {
        // The row keeps what it showed: empty, or the record read before.
        CameraRefusal::tellUnread(this, tr("The NUC save record"), "GetNUCSaveCountAndTime");
        return;
    }
    // nGainMode is the record index; values outside 0 to kNucRecords-1 are dropped rather than
    // indexing rows_. No busy dialog is closed here.
    if (nGainMode >= 0 && nGainMode < correction::kNucRecords) rows_[size_t(nGainMode)].show(unTime, unCount);
}

void QNUCWidget::getNUCBaiscParamsRetSlot()
{
    // Closes the busy dialog raised by refreshPage; this answer carries no data for the page.
    wait(false);
}

void QNUCWidget::getGainModeRetSlot(bool bRet, int nGainMode)
{
    // A failed read is silent on this page.
    gain_->takeGainMode(bRet, nGainMode);
}

void QNUCWidget::setGainModeRetSlot(bool bRet, int nMode)
{
    // The module also routes this same answer to its own DeltaB decision, after this page has
    // taken it.
    gain_->takeSetGainMode(bRet, nMode);
}

void QNUCWidget::getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear)
{
    gain_->takeTwoGear(bRet, nAuto, nGear);
}

void QNUCWidget::setLowTempTwoGearRetSlot(bool bRet)
{
    gain_->takeSetTwoGear(bRet);
}

// These button slots only forward to the gain controls, which keep the mode and gear that
// setNUCSaveSlot reads.
void QNUCWidget::setLowTempBtnSlot()
{
    gain_->pressLowTemp();
}

void QNUCWidget::setHighTempBtnSlot()
{
    gain_->pressHighTemp();
}

void QNUCWidget::setUltimateBtnSlot()
{
    gain_->pressUltimate();
}

void QNUCWidget::setLowTempSecGearBtnSlot()
{
    gain_->pressSecondGear();
}

void QNUCWidget::setLowTempAutoGearBtnSlot()
{
    gain_->pressAutoGear();
}

void QNUCWidget::setLowTempManualGearBtnSlot()
{
    gain_->pressManualGear();
}

void QNUCWidget::setRefreshLowTempTwoGearBtnSlot()
{
    gain_->pressRefresh();
}
