/*
 * Builds the gain page's widgets in code, sends each camera operation as a signal and reacts to
 * the matching result slot. A click, or a show of the page, first shows the wait dialog when the
 * request is a mode or gear change, then records the request kind and then emits. The result slot
 * uses answered() to tell this page's answers from those of another page that hears the same
 * results. cameraMode_ holds the last mode the camera reported or accepted, so a refused change
 * can put the buttons back. The two-gear row appears only after the camera reports the low mode
 * and says it has two gears.
 */
#include "QGainModeSwitch.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"

namespace {

using S = QGainModeSwitch;

// retranslate() indexes this table and texted_ with the same number, so the order here must stay
// that of the Text enum and of texted_; tr() then looks each source up in the "QGainModeSwitch"
// context.
const char* const kTextSources[] = {
    QT_TRANSLATE_NOOP("QGainModeSwitch", "GainModel"),   QT_TRANSLATE_NOOP("QGainModeSwitch", "Low Temper"),
    QT_TRANSLATE_NOOP("QGainModeSwitch", "High Temper"), QT_TRANSLATE_NOOP("QGainModeSwitch", "Ultimate"),
    QT_TRANSLATE_NOOP("QGainModeSwitch", "Switch Gear"), QT_TRANSLATE_NOOP("QGainModeSwitch", "Auto"),
    QT_TRANSLATE_NOOP("QGainModeSwitch", "Manual"),      QT_TRANSLATE_NOOP("QGainModeSwitch", "Gears"),
    QT_TRANSLATE_NOOP("QGainModeSwitch", "First Gear"),  QT_TRANSLATE_NOOP("QGainModeSwitch", "Second Gear"),
    QT_TRANSLATE_NOOP("QGainModeSwitch", "Save"),
};

// The style sheet's selectors.
const char* const kLabelStyle = "Label_FF_85_14";
const char* const kRadioStyle = "RadioBtnStyle1";
const char* const kRefreshStyle = "SearchBtn";
const char* const kButtonStyle = "BtnStyle1";

// Gear requests: manual choice, and "keep the gear" when only automatic or
// manual changes.
constexpr int kAutoGear = 0;
constexpr int kManualGear = 1;
constexpr int kFirstGear = 0;
constexpr int kSecondGear = 1;
// Sent as nGear by the Auto/Manual slot, so switching between automatic and manual leaves the
// chosen gear alone.
constexpr int kKeepGear = 2;

// Toasts: type and duration.
constexpr int kToastSuccess = 0;
constexpr int kToastMs = 1000;

// Layout: blocks 24 apart, lines within a block 8, buttons on a line 10.
// The sides keep 12 of the form's 16, so two 14 px radio buttons fit on
// one line of the 254 px side panel column.
constexpr int kMargin = 16;
constexpr int kSideMargin = 12;
constexpr int kBlockSpacing = 24;
constexpr int kLineSpacing = 8;
constexpr int kButtonSpacing = 10;

UiPrompts& prompts()
{
    return UiPrompts::instance();
}

DeviceSdkWrapper& sdk()
{
    return DeviceSdkWrapper::getInstance();
}

// Asked of the camera on every call rather than stored, so a camera swapped since the page was
// built is answered for.
bool supportsTwoGears()
{
    return USBSDK_GetDeviceSupportLowTempTwoGear() != 0;
}

QRadioButton* makeRadio(QWidget* parent)
{
    auto* button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(kRadioStyle));
    return button;
}

QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(kLabelStyle));
    return label;
}

// Two buttons side by side on one line, packed to the left.
QHBoxLayout* makePair(QWidget* first, QWidget* second)
{
    auto* line = new QHBoxLayout;
    line->setSpacing(kButtonSpacing);
    line->addWidget(first);
    line->addWidget(second);
    line->addStretch(1);
    return line;
}

}  // namespace

// The widgets must exist before connectControls() wires their signals.
QGainModeSwitch::QGainModeSwitch(QWidget* parent) : QWidget(parent)
{
    buildForm();
    connectControls();
}

QGainModeSwitch::~QGainModeSwitch() = default;

void QGainModeSwitch::buildForm()
{
    // Kept for the style sheet, which styles the page by this name.
    setObjectName(QStringLiteral("QGainSetting"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    resize(532, 584);

    auto* gainLabel = makeLabel(this);
    // modeButtons_ is indexed by the GainMode value, so modeButtons_[1] is the high range button.
    for (int m = 0; m < GainModeCount; ++m) modeButtons_[m] = makeRadio(this);
    switchGearLabel_ = makeLabel(this);
    refreshBtn_ = new QPushButton(this);
    refreshBtn_->setObjectName(QLatin1String(kRefreshStyle));
    refreshBtn_->setFixedSize(16, 16);
    autoGearBtn_ = makeRadio(this);
    manualGearBtn_ = makeRadio(this);
    auto* gearsLabel = makeLabel(this);
    firstGearBtn_ = makeRadio(this);
    secondGearBtn_ = makeRadio(this);
    saveBtn_ = new QPushButton(this);
    saveBtn_->setObjectName(QLatin1String(kButtonStyle));
    saveBtn_->setFixedSize(115, 32);

    // Same order as kTextSources: for example, entry 4 is switchGearLabel_ and gets "Switch Gear".
    texted_ = {gainLabel,
               modeButtons_[LowTemperMode],
               modeButtons_[HighTemperMode],
               modeButtons_[UltimateMode],
               switchGearLabel_,
               autoGearBtn_,
               manualGearBtn_,
               gearsLabel,
               firstGearBtn_,
               secondGearBtn_,
               saveBtn_};
    // All seven widgets of the gears block, the refresh button and the "Gears" label included, so
    // hiding them leaves the whole block without room.
    twoGearRow_ = {switchGearLabel_, refreshBtn_,   autoGearBtn_,  manualGearBtn_,
                   gearsLabel,       firstGearBtn_, secondGearBtn_};

    modeGroup_ = new QButtonGroup(this);
    // The group id is the gain mode number.
    for (int m = 0; m < GainModeCount; ++m) modeGroup_->addButton(modeButtons_[m], m);
    autoGroup_ = new QButtonGroup(this);
    // Three separate groups keep the mode, the auto/manual and the gear choices exclusive each on
    // its own.
    autoGroup_->addButton(autoGearBtn_);
    autoGroup_->addButton(manualGearBtn_);
    gearGroup_ = new QButtonGroup(this);
    gearGroup_->addButton(firstGearBtn_);
    gearGroup_->addButton(secondGearBtn_);

    // Three blocks. A block whose widgets are all hidden takes no room, nor
    // the spacing before it.
    auto* modes = new QVBoxLayout;
    modes->setSpacing(kLineSpacing);
    modes->addWidget(gainLabel);
    modes->addLayout(makePair(modeButtons_[LowTemperMode], modeButtons_[HighTemperMode]));
    modes->addWidget(modeButtons_[UltimateMode], 0, Qt::AlignLeft);

    auto* gears = new QVBoxLayout;
    gears->setSpacing(kLineSpacing);
    gears->addLayout(makePair(switchGearLabel_, refreshBtn_));
    gears->addLayout(makePair(autoGearBtn_, manualGearBtn_));
    gears->addWidget(gearsLabel);
    gears->addLayout(makePair(firstGearBtn_, secondGearBtn_));

    auto* save = new QHBoxLayout;
    save->addStretch(1);
    save->addWidget(saveBtn_);
    save->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kSideMargin, kMargin, kSideMargin, kMargin);
    page->setSpacing(kBlockSpacing);
    page->addLayout(modes);
    page->addLayout(gears);
    page->addLayout(save);
    page->addStretch(1);

    // Ultimate waits for the camera to report it; the gear controls for a
    // camera in the low range that has two gears.
    modeButtons_[UltimateMode]->hide();
    showTwoGearRow(false);

    // Created hidden; waitStatus() shows and closes it around the requests.
    wait_ = new QLoadingMsgDlg(this);
    wait_->hide();
    // Sets the first texts; later language changes come through changeEvent().
    retranslate();
}

void QGainModeSwitch::connectControls()
{
    connect(modeButtons_[LowTemperMode], &QRadioButton::clicked, this, &S::setLowTemperBtnSlots);
    connect(modeButtons_[HighTemperMode], &QRadioButton::clicked, this, &S::setHighTemperBtnSlots);
    connect(modeButtons_[UltimateMode], &QRadioButton::clicked, this, &S::setUltimateModeBtnSlots);
    connect(autoGearBtn_, &QRadioButton::clicked, this, &S::setLowTemperAutoGearBtnSlot);
    // Both buttons share one slot, which reads which of them is now checked.
    connect(manualGearBtn_, &QRadioButton::clicked, this, &S::setLowTemperAutoGearBtnSlot);
    connect(firstGearBtn_, &QRadioButton::clicked, this, &S::setLowTemperTwoGearBtnSlot);
    connect(secondGearBtn_, &QRadioButton::clicked, this, &S::setLowTemperTwoGearBtnSlot);
    connect(refreshBtn_, &QPushButton::clicked, this, &S::setRefreshLowTempTwoGearBtnSlot);
    connect(saveBtn_, &QPushButton::clicked, this, &S::setGainModeSlot);
}

void QGainModeSwitch::retranslate()
{
    setWindowTitle(tr("Form"));
    for (int t = 0; t < TextCount; ++t) {
        const QString text = tr(kTextSources[t]);
        // Labels and buttons have separate setText methods; a widget of any other type in texted_
        // would get no text.
        if (auto* label = qobject_cast<QLabel*>(texted_[t])) {
            label->setText(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(texted_[t])) {
            button->setText(text);
        }
    }
}

void QGainModeSwitch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void QGainModeSwitch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window coming back from minimised is no new look at the page.
    if (!event->spontaneous()) refreshDeviceSupport();
}

QRadioButton* QGainModeSwitch::modeButton(int nMode) const
{
    // Out of range, for example -1 or 3, gives nullptr instead of indexing past the array.
    return nMode >= 0 && nMode < GainModeCount ? modeButtons_[nMode] : nullptr;
}

bool QGainModeSwitch::isTwoGearRowShown() const
{
    // isHidden() reflects the explicit hide or show of the row, so the answer holds even while the
    // page itself is not shown.
    return !switchGearLabel_->isHidden();
}

bool QGainModeSwitch::isCameraUsable()
{
    return sdk().Connect() && !sdk().isSleeping();
}

void QGainModeSwitch::refreshDeviceSupport()
{
    const bool usable = isCameraUsable();
    for (QRadioButton* button : modeButtons_) button->setEnabled(usable);
    // The first and second gear buttons are left out: updateGearButtonsEnabled() decides them from
    // the manual choice as well.
    const std::array<QWidget*, 5> others = {switchGearLabel_, autoGearBtn_, manualGearBtn_, refreshBtn_, saveBtn_};
    for (QWidget* w : others) w->setEnabled(usable);
    updateGearButtonsEnabled();

    // A sleeping camera still answers; its mode is shown, only not changed.
    if (!sdk().Connect()) return;
    // The wait dialog is shown before the request leaves, so the answer cannot arrive before it
    // and leave it open.
    prompts().waitStatus(wait_, true);
    ask(GetModeRequest);
    emit sendGetGainModeSignal();
    // Re-read on every refresh, so Ultimate follows the camera now connected.
    modeButtons_[UltimateMode]->setVisible(USBSDK_GetDeviceSupportExtremeMode() != 0);
}

void QGainModeSwitch::updateGearButtonsEnabled()
{
    // A usable camera with Manual checked enables both gear buttons; with Auto checked, or while
    // sleeping, both are disabled.
    const bool manual = isCameraUsable() && manualGearBtn_->isChecked();
    firstGearBtn_->setEnabled(manual);
    secondGearBtn_->setEnabled(manual);
}

void QGainModeSwitch::showTwoGearRow(bool shown)
{
    for (QWidget* w : twoGearRow_) w->setVisible(shown);
}

void QGainModeSwitch::checkModeButton(int nMode)
{
    // A known mode is checked through its button, and the exclusive group unchecks the others.
    if (nMode >= 0 && nMode < GainModeCount) {
        modeButtons_[nMode]->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    modeGroup_->setExclusive(false);
    // Unchecking one by one only works while exclusivity is off; it is turned back on right after.
    for (QRadioButton* button : modeButtons_) button->setChecked(false);
    modeGroup_->setExclusive(true);
}

bool QGainModeSwitch::answered(Request request)
{
    // A zero count means no request of this kind is out from this page; otherwise one is taken, so
    // two requests out answer true twice and then false.
    if (asked_[request] == 0) return false;
    --asked_[request];
    return true;
}

void QGainModeSwitch::requestGear()
{
    ask(GetGearRequest);
    emit sendGetLowTempTwoGearSignal();
}

void QGainModeSwitch::getGainModeRetSlot(bool bRet, int nMode)
{
    // Whether the answer is this page's decides only the wait dialog and the refusal message; a
    // successful answer updates the buttons either way.
    const bool mine = answered(GetModeRequest);
    if (mine) prompts().waitStatus(wait_, false);
    if (!bRet) {
        if (mine) CameraRefusal::tell(this, tr("Failed to get gainmodel"), "GetGainMode");
        return;
    }
    // Hidden first and shown again below only for the low mode on a two-gear camera; a reported
    // mode outside 0..2 leaves the row hidden and the buttons as they were.
    showTwoGearRow(false);
    if (nMode < 0 || nMode >= GainModeCount) return;
    cameraMode_ = nMode;
    checkModeButton(nMode);
    if (nMode == LowTemperMode && supportsTwoGears()) {
        requestGear();
        showTwoGearRow(true);
    }
}

void QGainModeSwitch::setGainModeRetSlot(bool bRet, int nMode)
{
    // Taking the request here keeps a later answer to another page from closing this page's
    // dialog.
    if (!answered(SetModeRequest)) {
        // Another page's request: a mode the camera took is shown here too.
        if (bRet && nMode >= 0 && nMode < GainModeCount) {
            cameraMode_ = nMode;
            checkModeButton(nMode);
            showTwoGearRow(false);
        }
        return;
    }
    prompts().waitStatus(wait_, false);
    if (!bRet) {
        // The click checked the refused mode; show again what the camera
        // runs before telling.
        checkModeButton(cameraMode_);
        CameraRefusal::tell(this, tr("Failed to set gain mode"), "SetGainMode");
        return;
    }
    // The success toast comes before the mode check, so it is shown even for a mode number outside
    // 0..2.
    prompts().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
    if (nMode >= 0 && nMode < GainModeCount) {
        cameraMode_ = nMode;
        checkModeButton(nMode);
    }
    // The low mode on a camera without two gears leaves the row as it was.
    if (nMode != LowTemperMode) {
        showTwoGearRow(false);
    } else if (supportsTwoGears()) {
        requestGear();
        showTwoGearRow(true);
    }
}

void QGainModeSwitch::requestGainMode(int nMode)
{
    // Dialog first, then the record, then the signal, the same order as the other requests.
    prompts().waitStatus(wait_, true);
    ask(SetModeRequest);
    emit sendSetGainModeSignal(nMode);
}

void QGainModeSwitch::setLowTemperBtnSlots()
{
    requestGainMode(LowTemperMode);
}

void QGainModeSwitch::setHighTemperBtnSlots()
{
    requestGainMode(HighTemperMode);
}

void QGainModeSwitch::setUltimateModeBtnSlots()
{
    requestGainMode(UltimateMode);
}

void QGainModeSwitch::getLowTempTwoGearRetSlot(bool bRet, int nAuto, int nGear)
{
    // The gear answer touches no wait dialog, because requestGear() shows none.
    const bool mine = answered(GetGearRequest);
    if (!bRet) {
        if (mine) CameraRefusal::tell(this, tr("Failed to get low temp gear"), "GetLowTemperatureTwoGear");
        return;
    }
    (nAuto == kAutoGear ? autoGearBtn_ : manualGearBtn_)->setChecked(true);
    (nGear == kFirstGear ? firstGearBtn_ : secondGearBtn_)->setChecked(true);
    // Run after the new check states, so the gear buttons follow the manual choice the camera just
    // reported.
    updateGearButtonsEnabled();
}

void QGainModeSwitch::setLowTemperAutoGearBtnSlot()
{
    // The clicked signal comes after the check state has changed, so this reads the new choice.
    const int nAuto = autoGearBtn_->isChecked() ? kAutoGear : kManualGear;
    updateGearButtonsEnabled();
    // Shown before the request leaves, so no answer can come before it.
    prompts().waitStatus(wait_, true);
    ask(SetGearRequest);
    emit sendSetLowTempTwoGearSignal(nAuto, kKeepGear);
}

void QGainModeSwitch::setLowTemperTwoGearBtnSlot()
{
    prompts().waitStatus(wait_, true);
    ask(SetGearRequest);
    // A gear choice always goes with manual, since the gear buttons are enabled only while Manual
    // is checked.
    emit sendSetLowTempTwoGearSignal(kManualGear, firstGearBtn_->isChecked() ? kFirstGear : kSecondGear);
}

void QGainModeSwitch::setRefreshLowTempTwoGearBtnSlot()
{
    // A plain read, with no wait dialog and no toast.
    requestGear();
}

void QGainModeSwitch::setLowTempTwoGearRetSlot(bool bRet)
{
    // Another page's gear: it reads it back itself.
    if (!answered(SetGearRequest)) return;
    prompts().waitStatus(wait_, false);
    // Read back what the camera runs now, refused or not.
    requestGear();
    // The message comes after the read-back is sent, so the buttons are corrected while the user
    // reads it.
    if (bRet)
        prompts().toast(tr("Operate succeed"), kToastSuccess, kToastMs);
    else
        CameraRefusal::tell(this, tr("Failed to set low temp gear"), "SetLowTemperatureTwoGear");
}

void QGainModeSwitch::setGainModeSlot()
{
    // Checks run in order (connection, then sleep, then the user's confirmation); nothing is
    // recorded or sent when any of them fails or the user cancels.
    if (!sdk().Connect()) {
        prompts().notice(this, CameraRefusal::noCamera());
        return;
    }
    if (sdk().isSleeping()) {
        prompts().notice(this, tr("Device is sleeping"));
        return;
    }
    if (!prompts().question(this, tr("Save"), tr("Save the config?"))) return;
    ask(SaveRequest);
    emit sendSaveGainModeSignal();
}

void QGainModeSwitch::setSaveImageParamRetSlot(bool bRet)
{
    // An answer to another page's save is ignored here, neither toasted nor told.
    if (!answered(SaveRequest)) return;
    if (bRet)
        prompts().toast(tr("Save succeed"), kToastSuccess, kToastMs);
    else
        CameraRefusal::tell(this, tr("Failed to save the gain mode"), "SaveDevImageParam");
}
