/*
 * Builds the SFFC page inside a scroll area and turns each button press into a request signal,
 * which the module relays to the device-command worker; the worker's answers come back into the
 * Ret slots, which update the widgets. The page keeps a small amount of state between a request
 * and its answer. switchEnabled_ and pendingSwitches_ pair each switch change with its answer,
 * pendingSaveRecord_ remembers which row a Save writes into, and environment_ holds the last
 * environment read, which decides the record of the next Save. refreshPage shows the busy dialog,
 * and the basic-params answer hides it. Gain mode and two-gear presses and answers are passed
 * through to CorrectionGainControls.
 */
#include "QSFFCWidget.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include "CorrectionGainControls.h"
#include "StepOrderHint.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QIconTextFuncBtn.h"
#include "settings/ImagePageSupport.h"

namespace {

using S = QSFFCWidget;

constexpr int kToastSuccess = 0;
constexpr int kToastMs = 2000;
constexpr int kActionHeight = 32;
constexpr int kActionWidth = 80;
constexpr int kSmallButton = 16;

// The two states an environment sub-header can show; showEnvironment selects one pair and sets the
// other to normal.
constexpr int kNormal = QIconTextListBtn::NormalState;
constexpr int kSelected = QIconTextListBtn::SelectedState;

// Dynamic property on the environment value label that holds the environment number, so
// retranslateUi can rebuild the label's text after a language change without asking the camera
// again.
const char kValueProperty[] = "Value";

// The environment's text, untranslated.
const char* environmentText(int environment)
{
    // The texts are only marked for extraction under the QSFFCWidget context; callers pass the
    // result through this class's tr(). Any value other than 0 or 1 gives "Unknown".
    switch (environment) {
    case 0:
        return QT_TRANSLATE_NOOP("QSFFCWidget", "Normal Temper");
    case 1:
        return QT_TRANSLATE_NOOP("QSFFCWidget", "High Temper");
    default:
        return QT_TRANSLATE_NOOP("QSFFCWidget", "Unknown");
    }
}

// Sets only the height; buttons that also need a fixed width call setFixedSize afterwards.
QPushButton* makeActionButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedHeight(kActionHeight);
    return button;
}

QHBoxLayout* makeRow(int spacing = 6)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QVBoxLayout* makeColumn(int spacing)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}  // namespace

// initUI must run before initConnect, because the connections need the buttons and the gain
// controls to exist.
QSFFCWidget::QSFFCWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("NUCDlg"));
    initUI();
    initConnect();
}

QSFFCWidget::~QSFFCWidget() = default;

void QSFFCWidget::initUI()
{
    // The busy dialog is created before gain_ because CorrectionGainControls is handed it. It
    // stays hidden until wait(true) shows it.
    busy_ = new QLoadingMsgDlg(this);
    busy_->hide();
    gain_ = new CorrectionGainControls(this, busy_, "QSFFCWidget");

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("scrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setStyleSheet(QStringLiteral("QScrollArea {background-color: transparent;border: none;}"
                                              "QScrollArea > QWidget > QWidget {background-color: transparent;}"));
    // Created without a parent; setWidget below hands it to the scroll area, which takes
    // ownership.
    scrollAreaWidgetContents_ = new QWidget;
    scrollAreaWidgetContents_->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(scrollArea_);

    // Switch.
    sffcLabel_ = new QLabel(this);
    sffcLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    openRadioButton_ = new QRadioButton(this);
    closeRadioButton_ = new QRadioButton(this);
    for (QRadioButton* b : {openRadioButton_, closeRadioButton_}) b->setObjectName(QStringLiteral("RadioBtnStyle1"));
    // The exclusive group keeps exactly one of Open and Close checked. Open starts checked, which
    // matches the default of switchEnabled_.
    switchGroup_ = new QButtonGroup(this);
    switchGroup_->setExclusive(true);
    switchGroup_->addButton(openRadioButton_);
    switchGroup_->addButton(closeRadioButton_);
    openRadioButton_->setChecked(true);

    // Records.
    dataRecordWidget_ = new QWidget(this);
    dataRecordWidget_->setObjectName(QStringLiteral("DataRecordWidget"));
    dataRecordLabel_ = new QLabel(this);
    dataRecordLabel_->setObjectName(QStringLiteral("Label_FF_45"));
    divideLine_2_ = new QLabel(this);
    divideLine_2_->setObjectName(QStringLiteral("Line3Label"));
    divideLine_2_->setFixedHeight(1);
    // One row per record, indexed by record number; the save record and the gain mode in the
    // answers are used directly as indexes into rows_.
    for (int i = 0; i < correction::kSffcRecords; ++i) rows_.emplace_back(this);
    // The order must follow the EnvironmentGroup enum, because the header lookups index by group.
    // Each entry is normal header, high header, normal record, high record; for example, the
    // low-temperature group shows record 0 under "Normal" and record 3 under "High".
    environmentHeaders_ = {
        {CorrectionGainControls::makeMarkButton(this), CorrectionGainControls::makeMarkButton(this), 0, 3},
        {CorrectionGainControls::makeMarkButton(this), CorrectionGainControls::makeMarkButton(this), 5, 6},
        {CorrectionGainControls::makeMarkButton(this), CorrectionGainControls::makeMarkButton(this), 2, 4},
    };
    // The sub-headers only show which environment is current, so they are never clickable.
    for (const EnvironmentHeaders& h : environmentHeaders_)
        for (QIconTextFuncBtn* b : {h.normal, h.high}) b->setEnabled(false);

    // Collect and bad pixels.
    sffcCollectBtn_ = makeActionButton(this);
    sffcCollectBtn_->setFixedSize(kActionWidth, kActionHeight);
    autoBadPixelLabel_ = new QLabel(this);
    autoBadPixelLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    badPixelTipBtn_ = new QPushButton(this);
    badPixelTipBtn_->setObjectName(QStringLiteral("InfoBtn"));
    badPixelTipBtn_->setFixedSize(kSmallButton, kSmallButton);
    autoRemoveBadPixelBtn_ = makeActionButton(this);
    clearBadPixelBtn_ = makeActionButton(this);

    saveBtn_ = CorrectionGainControls::makeSaveButton(this);

    // Environment.
    twoSFFCEnvirLabel_ = new QLabel(this);
    twoSFFCEnvirLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    twoSFFCEnvirValLabel_ = new QLabel(this);
    twoSFFCEnvirValLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    // Starts at the unknown environment, so retranslateUi shows that value's text until the camera
    // reports one.
    twoSFFCEnvirValLabel_->setProperty(kValueProperty, correction::kUnknownEnvironment);
    twoSFFCEnvirRefreshBtn_ = makeActionButton(this);
    twoSFFCEnvirRefreshBtn_->setFixedSize(kActionWidth, kActionHeight);

    // Layout: everything in the scroll area's widget, compact for the
    // 254-pixel side column.
    auto* content = new QVBoxLayout(scrollAreaWidgetContents_);
    content->setContentsMargins(12, 12, 4, 12);
    content->setSpacing(10);
    content->setAlignment(Qt::AlignTop);

    QHBoxLayout* switchRow = makeRow(12);
    switchRow->addWidget(sffcLabel_);
    switchRow->addWidget(openRadioButton_);
    switchRow->addWidget(closeRadioButton_);
    switchRow->addStretch(1);
    content->addLayout(switchRow);
    content->addWidget(sffcCollectBtn_, 0, Qt::AlignLeft);

    QHBoxLayout* badPixelTitle = makeRow();
    badPixelTitle->addWidget(autoBadPixelLabel_);
    badPixelTitle->addWidget(badPixelTipBtn_);
    badPixelTitle->addStretch(1);
    content->addLayout(badPixelTitle);
    QHBoxLayout* badPixelRow = makeRow(8);
    badPixelRow->addWidget(autoRemoveBadPixelBtn_, 1);
    badPixelRow->addWidget(clearBadPixelBtn_, 1);
    content->addLayout(badPixelRow);

    // The title alone, the value beside its refresh: "Current Environment:"
    // and "Normal Temper" do not share one line of the column.
    content->addWidget(twoSFFCEnvirLabel_);
    QHBoxLayout* environmentRow = makeRow();
    environmentRow->addWidget(twoSFFCEnvirValLabel_, 1);
    environmentRow->addWidget(twoSFFCEnvirRefreshBtn_);
    content->addLayout(environmentRow);

    QVBoxLayout* records = makeColumn(6);
    records->setContentsMargins(8, 8, 8, 8);  // inside the section's box
    dataRecordWidget_->setLayout(records);
    QHBoxLayout* recordTitle = makeRow();
    recordTitle->addWidget(dataRecordLabel_);
    recordTitle->addStretch(1);
    // Index 2 comes after the title and the stretch, so the Save button sits at the right end of
    // the title row.
    recordTitle->insertWidget(2, saveBtn_, 0, Qt::AlignCenter);
    records->addLayout(recordTitle);
    records->addWidget(divideLine_2_);

    // The two-gear row in two lines for the column's width: "Switch Gear"
    // with its refresh, then "Auto" and "Manual".
    QHBoxLayout* twoGearTitle = makeRow();
    twoGearTitle->addWidget(gain_->twoGearLabel());
    twoGearTitle->addWidget(gain_->refreshButton());
    twoGearTitle->addStretch(1);
    records->addLayout(twoGearTitle);
    QHBoxLayout* twoGearRow = makeRow(8);
    twoGearRow->addWidget(gain_->autoButton());
    twoGearRow->addWidget(gain_->manualButton());
    twoGearRow->addStretch(1);
    records->addLayout(twoGearRow);

    // One column per gain-mode group: its header, then either its record or
    // the normal-environment sub-header and record followed by the
    // high-environment pair.
    auto addGroup = [this, records](QIconTextFuncBtn* header, const EnvironmentHeaders* split, int record) {
        QVBoxLayout* group = makeColumn(4);
        group->addWidget(header, 0, Qt::AlignLeft);
        if (split) group->addWidget(split->normal, 0, Qt::AlignLeft);
        rows_[size_t(split ? split->normalRecord : record)].addTo(group);
        if (split) {
            group->addWidget(split->high, 0, Qt::AlignLeft);
            rows_[size_t(split->highRecord)].addTo(group);
        }
        records->addLayout(group);
    };
    addGroup(gain_->lowTempButton(), &environmentHeaders_[LowTemperGroup], 0);
    addGroup(gain_->secondGearButton(), &environmentHeaders_[SecondGearGroup], 5);
    addGroup(gain_->highTempButton(), nullptr, 1);
    addGroup(gain_->ultimateButton(), &environmentHeaders_[UltimateGroup], 2);
    content->addWidget(dataRecordWidget_);
    scrollArea_->setWidget(scrollAreaWidgetContents_);

    // Must come after every widget exists, since it sets the text on each of them.
    retranslateUi();

    // Until the camera is known only the first record shows; the group
    // keeps its own buttons hidden or disabled.
    for (int i = 1; i < correction::kSffcRecords; ++i) rows_[size_t(i)].setVisible(false);
    for (const EnvironmentHeaders& h : environmentHeaders_)
        for (QIconTextFuncBtn* b : {h.normal, h.high}) b->hide();
    for (QWidget* w : {static_cast<QWidget*>(twoSFFCEnvirLabel_), static_cast<QWidget*>(twoSFFCEnvirValLabel_),
                       static_cast<QWidget*>(twoSFFCEnvirRefreshBtn_)})
        w->hide();
}

void QSFFCWidget::initConnect()
{
    connect(sffcCollectBtn_, &QPushButton::clicked, this, &S::setSFFCCollectSlot);
    connect(saveBtn_, &QPushButton::clicked, this, &S::setSFFCSaveSlot);
    connect(openRadioButton_, &QRadioButton::clicked, this, &S::setSFFCOpenSwitch);
    connect(closeRadioButton_, &QRadioButton::clicked, this, &S::setSFFCOpenSwitch);
    connect(twoSFFCEnvirRefreshBtn_, &QPushButton::clicked, this, &S::setTwoSFFCEnvironmentRefreshBtnSlot);
    connect(autoRemoveBadPixelBtn_, &QPushButton::clicked, this, &S::autoRemoveBadPixelSlot);
    connect(clearBadPixelBtn_, &QPushButton::clicked, this, &S::clearBadPixelSlot);
    gain_->wire(this);
}

void QSFFCWidget::retranslateUi()
{
    sffcLabel_->setText(tr("SFFC"));
    openRadioButton_->setText(tr("Open"));
    closeRadioButton_->setText(tr("Close"));
    dataRecordLabel_->setText(tr("Data Record"));
    gain_->retranslate();
    for (const EnvironmentHeaders& h : environmentHeaders_) {
        h.normal->setText(tr("Normal Temp Env"));
        h.high->setText(tr("High Temp Env"));
    }
    for (CorrectionRecordRow& row : rows_) row.retranslate("QSFFCWidget");
    sffcCollectBtn_->setText(tr("Collect"));
    autoBadPixelLabel_->setText(tr("Auto Remove Bad Pixels"));
    badPixelTipBtn_->setToolTip(
        tr("Lens needs to face a uniform constant-temperature surface.Heat sources in the image may cause pixel "
           "misjudgment.It is recommended to perform bad pixel auto-detection before each SFFC correction."));
    autoRemoveBadPixelBtn_->setText(tr("Check"));
    clearBadPixelBtn_->setText(tr("Restore Default"));
    saveBtn_->setText(tr("Save"));
    twoSFFCEnvirLabel_->setText(tr("Current Environment") + ":");
    twoSFFCEnvirValLabel_->setText(tr(environmentText(twoSFFCEnvirValLabel_->property(kValueProperty).toInt())));
    twoSFFCEnvirRefreshBtn_->setText(tr("Refresh"));
}

void QSFFCWidget::changeEvent(QEvent* event)
{
    // Texts are reset before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

QIconTextFuncBtn* QSFFCWidget::normalEnvironmentHeader(EnvironmentGroup group) const
{
    // at() throws on a group outside the vector instead of reading past its end.
    return environmentHeaders_.at(size_t(group)).normal;
}

QIconTextFuncBtn* QSFFCWidget::highEnvironmentHeader(EnvironmentGroup group) const
{
    return environmentHeaders_.at(size_t(group)).high;
}

// ---- Prompts -------------------------------------------------------------

bool QSFFCWidget::checkConnected()
{
    // A nonzero result from USBSDK_Connect counts as connected here and in refreshPage.
    if (USBSDK_Connect() != 0) return true;
    notice(CameraRefusal::noCamera());
    return false;
}

void QSFFCWidget::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busy_, shown);
}

void QSFFCWidget::reportFailure(const char* failure, const char* call, const QString& outOfOrderHint)
{
    // failure is a QT_TR_NOOP text and is translated only here, in this class's context.
    CameraRefusal::tell(this, tr(failure), call, outOfOrderHint);
}

void QSFFCWidget::notice(const QString& text)
{
    ImagePageSupport::notice(this, text);
}

void QSFFCWidget::toastSucceeded()
{
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

// ---- Refresh -------------------------------------------------------------

void QSFFCWidget::refreshPage()
{
    // Without a camera, the radios and Save are disabled, the rows are cleared and no request is
    // sent, so the busy dialog is never shown.
    const bool connected = USBSDK_Connect() != 0;
    openRadioButton_->setEnabled(connected);
    closeRadioButton_->setEnabled(connected);
    if (!connected) {
        gain_->showNoCamera();
        saveBtn_->setEnabled(false);
        for (CorrectionRecordRow& row : rows_) row.reset();
        return;
    }

    const CorrectionCaps caps = CorrectionCaps::read();
    // A row shows exactly when the worker reads its record back, and a
    // group's sub-headers with its high-environment record.
    for (int i = 0; i < correction::kSffcRecords; ++i)
        rows_[size_t(i)].setVisible(correction::hasSffcRecord(caps, i));
    for (const EnvironmentHeaders& h : environmentHeaders_) {
        // A group's sub-headers appear only when the camera keeps its high-environment record;
        // otherwise the group shows its normal record without sub-headers.
        const bool split = correction::hasSffcRecord(caps, h.highRecord);
        h.normal->setVisible(split);
        h.high->setVisible(split);
    }
    for (QWidget* w : {static_cast<QWidget*>(twoSFFCEnvirLabel_), static_cast<QWidget*>(twoSFFCEnvirValLabel_),
                       static_cast<QWidget*>(twoSFFCEnvirRefreshBtn_)})
        w->setVisible(caps.twoEnvironments);
    // Headers, the two-gear row and the "Low Temper" text.
    gain_->showForCamera(caps);

    // The busy dialog stays up until getSFFCBaiscParamsRetSlot hides it.
    emit sendGetSFFCBasicParamsSignal();
    wait(true);
    for (int i = 0; i < 3; ++i) rows_[size_t(i)].reset();
}

// ---- Answers to the refresh ------------------------------------------------

void QSFFCWidget::getSFFCBaiscParamsRetSlot()
{
    // This answer only closes the busy dialog; the switch, the records and the environment each
    // come back through their own slots.
    wait(false);
}

void QSFFCWidget::getSFFCEnableRetSlot(bool bRet, bool bEnable)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The SFFC switch"), "GetSFFCEnable");
        return;
    }
    // Kept as the value that a failed switch change returns the radios to.
    switchEnabled_ = bEnable;
    showSwitch(bEnable);
}

void QSFFCWidget::getSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount, int nGainMode)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("The SFFC save record"), "GetSFFCSaveCountAndTime");
        return;
    }
    // nGainMode is used as the row index, so any value outside the rows is rejected before rows_
    // is indexed.
    if (nGainMode < 0 || nGainMode >= correction::kSffcRecords) {
        notice(tr("Get SFFC failed"));
        return;
    }
    rows_[size_t(nGainMode)].show(unTime, unCount);
}

void QSFFCWidget::setGetTwoSFFCEnvironmentRetSlot(bool bRet, int nCurEnvironment)
{
    if (!bRet) {
        // The environment last read stays: a Save still goes to its record.
        CameraRefusal::tellUnread(this, tr("The current environment"), "GetTwoSFFCEnvironment");
        return;
    }
    // If the camera does not support two environments, the answer is not used and environment_
    // stays as it was.
    if (USBSDK_GetDeviceSupportTwoSFFC() == 0) {
        notice(tr("Failed to get SFFC environment"));
        return;
    }
    const bool known = nCurEnvironment == 0 || nCurEnvironment == 1;
    // Any value other than 0 or 1 is stored as unknown, which makes setSFFCSaveSlot refuse to save
    // until the environment is read again.
    environment_ = known ? nCurEnvironment : correction::kUnknownEnvironment;
    twoSFFCEnvirValLabel_->setProperty(kValueProperty, environment_);
    twoSFFCEnvirValLabel_->setText(tr(environmentText(environment_)));
    if (!known) notice(tr("Failed to get SFFC environment"));
    showEnvironment();
}

void QSFFCWidget::showEnvironment()
{
    // Only environment 1 selects the high sub-headers; 0 and unknown both select the normal ones.
    const bool high = environment_ == 1;
    for (const EnvironmentHeaders& h : environmentHeaders_) {
        h.normal->setBtnState(high ? kNormal : kSelected);
        h.high->setBtnState(high ? kSelected : kNormal);
    }
}

// ---- Switch ----------------------------------------------------------------

void QSFFCWidget::showSwitch(bool enabled)
{
    openRadioButton_->setChecked(enabled);
    closeRadioButton_->setChecked(!enabled);
}

void QSFFCWidget::setSFFCOpenSwitch(bool)
{
    if (!checkConnected()) return;
    // The state is read after the click. Clicking the button that is already checked still sends a
    // request for that state.
    const bool enable = openRadioButton_->isChecked();
    // Each request queues the state it asked for, so answers arriving in order are matched with
    // their requests.
    pendingSwitches_.enqueue(enable);
    emit sendSetSFFCEnableSignal(enable ? 1 : 0);
}

void QSFFCWidget::setSFFCEnableRetSlot(bool bRet)
{
    wait(false);
    // The oldest request is taken first. An answer with nothing queued uses the last known state,
    // so a success changes nothing. For example, from on, pressing Close and then Open queues
    // [off, on]; if the first answer succeeds and the second fails, switchEnabled_ becomes off and
    // the radios show off.
    const bool requested = pendingSwitches_.isEmpty() ? switchEnabled_ : pendingSwitches_.dequeue();
    if (bRet) {
        switchEnabled_ = requested;
        UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
        return;
    }
    // Back to what the camera last said, which a re-click of the checked
    // button never changed.
    showSwitch(switchEnabled_);
    reportFailure(QT_TR_NOOP("Set SFFC Enable failed"), "SetSFFCEnable");
}

// ---- Collect and save --------------------------------------------------------

void QSFFCWidget::setSFFCCollectSlot()
{
    if (!checkConnected()) return;
    emit sendStartSFFCCollectSignal();
    wait(true);
}

void QSFFCWidget::setStartSFFCCollectRetSlot(bool bRet)
{
    wait(false);
    if (!bRet) {
        reportFailure(QT_TR_NOOP("SFFC Collect failed"), "SFFCCollect");
        return;
    }
    // A collection turns the camera's SFFC on.
    switchEnabled_ = true;
    showSwitch(true);
    saveBtn_->setEnabled(true);
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

void QSFFCWidget::setSFFCSaveSlot()
{
    if (!checkConnected()) return;
    // The record depends on the capabilities, gain mode, gear and last read environment; kNoRecord
    // arises when the environment is needed but unknown. The new count follows from the count text
    // currently shown in that row.
    const int record = correction::sffcSaveRecord(CorrectionCaps::read(), gain_->gainMode(), gain_->gear(), environment_);
    if (record == correction::kNoRecord) {
        notice(tr("The current environment is unknown, please refresh it before saving"));
        return;
    }
    // Read back and cleared when the Save is answered.
    pendingSaveRecord_ = record;
    emit sendSetSFFCSaveTimeAndCountSignal(correction::saveTimeNow(),
                                           correction::nextSaveCount(rows_[size_t(record)].countText()), record);
    wait(true);
}

void QSFFCWidget::setSFFCSaveTimeAndCountRetSlot(bool bRet, uint unTime, uint unCount)
{
    wait(false);
    const int record = pendingSaveRecord_;
    // Cleared before the result is checked, so a refused Save leaves no record behind for a later
    // answer to write into.
    pendingSaveRecord_ = correction::kNoRecord;
    if (!bRet) {
        reportFailure(QT_TR_NOOP("SFFC Save failed"), "SetSFFCSaveCountAndTime",
                      StepOrderHint::ofRefusal(StepOrderHint::SffcSave, "SetSFFCSaveCountAndTime"));
        return;
    }
    // An answer to no Save of this page (kNoRecord) fills no row but is still toasted.
    if (record != correction::kNoRecord) rows_[size_t(record)].show(unTime, unCount);
    UiPrompts::instance().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
}

// ---- Environment and bad pixels ---------------------------------------------

void QSFFCWidget::setTwoSFFCEnvironmentRefreshBtnSlot()
{
    // Sent without a connection check or busy dialog; the answer arrives in
    // setGetTwoSFFCEnvironmentRetSlot.
    emit sendGetTwoSFFCEnvironmentSignal();
}

void QSFFCWidget::autoRemoveBadPixelSlot()
{
    if (!checkConnected()) return;
    emit sendAutoRemoveBadPixelSignal();
    wait(true);
}

void QSFFCWidget::clearBadPixelSlot()
{
    if (!checkConnected()) return;
    emit sendClearBadPixelSignal();
    wait(true);
}

void QSFFCWidget::autoRemoveBadPixelRetSlot(bool bRet)
{
    badPixelResult(bRet, QT_TR_NOOP("Failed to check bad pixels"), "SetAutoRemoveBadPixels");
}

void QSFFCWidget::clearBadPixelRetSlot(bool bRet)
{
    badPixelResult(bRet, QT_TR_NOOP("Failed to restore bad pixels"), "SetClearAutoRemovedBadPixels");
}

void QSFFCWidget::badPixelResult(bool bRet, const char* failure, const char* call)
{
    // Shared by the check and the restore answers, which differ only in the failure text and the
    // call named in the refusal.
    wait(false);
    if (bRet)
        toastSucceeded();
    else
        reportFailure(failure, call);
}

// ---- Gain mode and two gears -------------------------------------------------

void QSFFCWidget::setLowTempBtnSlot()
{
    // The gain-mode and two-gear presses are handled by the gain controls, which send the requests
    // themselves.
    gain_->pressLowTemp();
}

void QSFFCWidget::setHighTempBtnSlot()
{
    gain_->pressHighTemp();
}

void QSFFCWidget::setUltimateBtnSlot()
{
    gain_->pressUltimate();
}

void QSFFCWidget::setLowTempSecGearBtnSlot()
{
    gain_->pressSecondGear();
}

void QSFFCWidget::setLowTempAutoGearBtnSlot()
{
    gain_->pressAutoGear();
}

void QSFFCWidget::setLowTempManualGearBtnSlot()
{
    gain_->pressManualGear();
}

void QSFFCWidget::setRefreshLowTempTwoGearBtnSlot()
{
    gain_->pressRefresh();
}

void QSFFCWidget::getGainModeRetSlot(bool bRet, int nGainMode)
{
    // A false result from takeGainMode means the answer could not be used, and the user is told
    // the gain mode was not read.
    if (!gain_->takeGainMode(bRet, nGainMode)) CameraRefusal::tellUnread(this, tr("The gain mode"), "GetGainMode");
}

void QSFFCWidget::setGainModeRetSlot(bool bRet, int nMode)
{
    // The gain controls handle the refusal or the result themselves, as they do for the two-gear
    // answers below.
    gain_->takeSetGainMode(bRet, nMode);
}

void QSFFCWidget::getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear)
{
    gain_->takeTwoGear(bRet, nAuto, nGear);
}

void QSFFCWidget::setLowTempTwoGearRetSlot(bool bRet)
{
    gain_->takeSetTwoGear(bRet);
}
