/*
 * Builds a page's gain-mode buttons (low, second low gear, high, ultimate) and its two-gear row
 * (auto, manual, refresh), and drives them from the camera's answers. A press emits a request
 * signal and, except for refresh, shows the wait dialog. The take* slots close that dialog, set
 * the buttons' look from what the camera reports, and tell refusals through CameraRefusal.
 * askedModes_, askedGears_ and askedGearReads_ record what this group itself asked for. Answers to
 * requests made elsewhere therefore update the buttons but are never reported as this group's
 * failures. showForCamera must come before the gear buttons are used, since it sets twoGears_.
 */
#include "CorrectionGainControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "core/CameraRefusal.h"
#include "core/dialogs/UiPrompts.h"
#include "core/widgets/QIconTextFuncBtn.h"

namespace {

using correction::kHighTemper;
using correction::kLowTemper;
using correction::kUltimate;

// Two-gear requests: nAuto, then nGear.
constexpr int kAutomatic = 0;
constexpr int kManual = 1;
// kKeepGear is sent by the auto and manual presses, which choose no gear.
constexpr int kFirstGear = 0;
constexpr int kSecondGear = 1;
constexpr int kKeepGear = 2;

// look() pairs kSelected with a disabled button, so the current choice cannot be pressed again.
constexpr int kNormal = QIconTextListBtn::NormalState;
constexpr int kSelected = QIconTextListBtn::SelectedState;

void look(QIconTextFuncBtn* button, int state, bool enabled)
{
    button->setBtnState(state);
    button->setEnabled(enabled);
}

}  // namespace

CorrectionGainControls::CorrectionGainControls(QWidget* page, QLoadingMsgDlg* busy, const char* context)
    : QObject(page), page_(page), busy_(busy), context_(context)
{
    // All widgets are children of the page, so Qt deletes them with it; they must all exist before
    // retranslate() sets their texts.
    lowTemp_ = makeMarkButton(page);
    secondGear_ = makeMarkButton(page);
    highTemp_ = makeMarkButton(page);
    ultimate_ = makeMarkButton(page);
    twoGearLabel_ = new QLabel(page);
    twoGearLabel_->setObjectName(QStringLiteral("Label_FF_45"));
    autoGear_ = makeMarkButton(page);
    manualGear_ = makeMarkButton(page);
    refresh_ = new QPushButton(page);
    refresh_->setObjectName(QStringLiteral("SearchBtn"));
    refresh_->setFixedSize(16, 16);
    refresh_->setCursor(Qt::PointingHandCursor);
    retranslate();

    // Low, high and ultimate stay disabled until a gain-mode answer runs selectGainButton.
    for (QIconTextFuncBtn* b : {lowTemp_, highTemp_, ultimate_}) b->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(secondGear_), static_cast<QWidget*>(highTemp_),
                       static_cast<QWidget*>(ultimate_)})
        w->hide();
    showTwoGearRow(false);
}

namespace {

QIconTextFuncBtn* makeListButton(QWidget* parent, const QStringList& icons, int iconSize)
{
    auto* button = new QIconTextFuncBtn(parent);
    button->setIconList(icons);
    // One color per button state, in the same order as the icon list.
    button->setColorList({"rgba(255, 255, 255, 0.45);", "rgba(199, 219, 85, 1);", "rgba(162, 179, 69, 1);",
                          "rgba(255, 255, 255, 0.45);"});
    button->setIconSize(iconSize, iconSize);
    button->setBtnState(kNormal);
    return button;
}

}  // namespace

QIconTextFuncBtn* CorrectionGainControls::makeMarkButton(QWidget* parent)
{
    return makeListButton(parent,
                          {"url(:/Resource/Skin/label_grey_n.png);", "url(:/Resource/Skin/label_green_n.png);",
                           "url(:/Resource/Skin/label_green_n.png);", "url(:/Resource/Skin/label_green_n.png);"},
                          10);
}

QIconTextFuncBtn* CorrectionGainControls::makeSaveButton(QWidget* parent)
{
    QIconTextFuncBtn* button = makeListButton(
        parent,
        {"url(:/Resource/Skin/save_d.png);", "url(:/Resource/Skin/save_h.png);", "url(:/Resource/Skin/save_p.png);",
         "url(:/Resource/Skin/save_d.png);"},
        16);
    // The page enables it itself.
    button->setEnabled(false);
    return button;
}

QString CorrectionGainControls::text(const char* source) const
{
    // Texts are looked up in the caller's translation context, so they share the page's
    // translations.
    return QCoreApplication::translate(context_, source);
}

void CorrectionGainControls::retranslate()
{
    // With two gears the first low button gets "First" added, to tell it from the second gear's
    // button. It reads twoGears_, which is why showForCamera calls this after setting it.
    lowTemp_->setText(twoGears_ ? text("Low Temper") + text("First") : text("Low Temper"));
    secondGear_->setText(text("Low Temper Second"));
    highTemp_->setText(text("High Temper"));
    ultimate_->setText(text("Ultimate"));
    twoGearLabel_->setText(text("Switch Gear"));
    autoGear_->setText(text("Auto"));
    manualGear_->setText(text("Manual"));
}

void CorrectionGainControls::showForCamera(const CorrectionCaps& caps)
{
    twoGears_ = caps.twoGears;
    highTemp_->setVisible(caps.measuring);
    ultimate_->setVisible(caps.extreme);
    secondGear_->setVisible(twoGears_);
    // The row belongs to the low-temperature mode: a page refreshed while
    // the camera is known to be in another keeps it hidden.
    showTwoGearRow(twoGears_ && gainMode_ == kLowTemper);
    // Nothing else brings the row's refresh back after a refresh without a
    // camera, and the row's state is read only through it.
    refresh_->setEnabled(true);
    retranslate();
}

void CorrectionGainControls::showNoCamera()
{
    // Only enabling changes here. showForCamera re-enables refresh alone, and the gain buttons
    // come back through selectGainButton.
    for (QWidget* w : {static_cast<QWidget*>(lowTemp_), static_cast<QWidget*>(secondGear_),
                       static_cast<QWidget*>(highTemp_), static_cast<QWidget*>(ultimate_),
                       static_cast<QWidget*>(autoGear_), static_cast<QWidget*>(manualGear_),
                       static_cast<QWidget*>(refresh_)})
        w->setEnabled(false);
}

void CorrectionGainControls::showTwoGearRow(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(twoGearLabel_), static_cast<QWidget*>(autoGear_),
                       static_cast<QWidget*>(manualGear_), static_cast<QWidget*>(refresh_)})
        w->setVisible(shown);
}

void CorrectionGainControls::wait(bool shown)
{
    UiPrompts::instance().waitStatus(busy_, shown);
}

void CorrectionGainControls::requestGainMode(int mode)
{
    // Queued by mode, so takeSetGainMode can tell its own answer from one to another requester.
    askedModes_.enqueue(mode);
    emit sendSetGainModeSignal(mode);
}

void CorrectionGainControls::requestTwoGear(int nAuto, int nGear)
{
    // A count is enough, because the set answer carries no gear to match.
    ++askedGears_;
    emit sendSetLowTempTwoGearSignal(nAuto, nGear);
}

void CorrectionGainControls::pressLowTemp()
{
    // Switching from another mode sends two requests, and each answer calls wait(false).
    if (gainMode_ != kLowTemper) requestGainMode(kLowTemper);
    if (twoGears_) requestTwoGear(kManual, kFirstGear);
    wait(true);
}

void CorrectionGainControls::pressSecondGear()
{
    if (gainMode_ != kLowTemper) requestGainMode(kLowTemper);
    requestTwoGear(kManual, kSecondGear);
    wait(true);
}

void CorrectionGainControls::pressHighTemp()
{
    requestGainMode(kHighTemper);
    wait(true);
}

void CorrectionGainControls::pressUltimate()
{
    requestGainMode(kUltimate);
    wait(true);
}

void CorrectionGainControls::pressAutoGear()
{
    requestTwoGear(kAutomatic, kKeepGear);
    wait(true);
}

void CorrectionGainControls::pressManualGear()
{
    requestTwoGear(kManual, kKeepGear);
    wait(true);
}

void CorrectionGainControls::pressRefresh()
{
    // true: a failed read is told to the user; the reads queued by takeSetTwoGear push false
    // instead.
    askedGearReads_.enqueue(true);
    emit sendGetLowTempTwoGearSignal();
}

void CorrectionGainControls::selectGainButton()
{
    for (QIconTextFuncBtn* b : {lowTemp_, highTemp_, ultimate_}) look(b, kNormal, true);
    if (twoGears_) look(secondGear_, kNormal, true);
    // Any mode other than ultimate or high shows the low button selected.
    QIconTextFuncBtn* selected = gainMode_ == kUltimate ? ultimate_ : gainMode_ == kHighTemper ? highTemp_ : lowTemp_;
    look(selected, kSelected, false);
}

bool CorrectionGainControls::takeGainMode(bool bRet, int nGainMode)
{
    // A refusal leaves gainMode_ and the buttons as they were.
    if (!bRet) return false;
    gainMode_ = nGainMode;
    selectGainButton();
    if (twoGears_) showTwoGearRow(gainMode_ == kLowTemper);
    return true;
}

void CorrectionGainControls::takeSetGainMode(bool bRet, int nMode)
{
    wait(false);
    // One worker answers in the order it was asked: an answer for the mode
    // this group asked for first is the answer to it.
    const bool asked = !askedModes_.isEmpty() && askedModes_.head() == nMode;
    if (asked) askedModes_.dequeue();
    // With the queue [1, 2] and a refused answer for 2, asked is false: nothing is dequeued and
    // nothing is told.
    if (takeGainMode(bRet, nMode) || !asked) return;
    CameraRefusal::tell(page_, tr("Failed to set gain mode"), "SetGainMode");
}

void CorrectionGainControls::takeTwoGear(bool bRet, int nAuto, int nGear)
{
    const bool toTell = !askedGearReads_.isEmpty() && askedGearReads_.dequeue();
    if (!bRet) {
        refresh_->setEnabled(true);
        // The buttons keep what they showed; the user who asked learns why.
        if (toTell) CameraRefusal::tellUnread(page_, tr("The low temperature gear"), "GetLowTemperatureTwoGear");
        return;
    }
    // Gear answers outside the low-temperature mode change nothing but the refresh state above.
    if (gainMode_ != kLowTemper) return;
    // Any gear other than the first is shown as the second gear.
    const bool second = nGear != kFirstGear;
    look(lowTemp_, second ? kNormal : kSelected, second);
    look(secondGear_, second ? kSelected : kNormal, !second);
    gear_ = nGear;
    // In automatic mode both gear buttons are disabled, so no gear is picked by hand.
    if (nAuto == kAutomatic) {
        look(autoGear_, kSelected, false);
        look(manualGear_, kNormal, true);
        lowTemp_->setEnabled(false);
        secondGear_->setEnabled(false);
    } else {
        look(autoGear_, kNormal, true);
        look(manualGear_, kSelected, false);
    }
    refresh_->setEnabled(true);
}

void CorrectionGainControls::takeSetTwoGear(bool bRet)
{
    wait(false);
    const bool asked = askedGears_ > 0;
    if (asked) --askedGears_;
    if (bRet || !asked) return;
    CameraRefusal::tell(page_, tr("Failed to set low temp gear"), "SetLowTemperatureTwoGear");
    // The buttons show the gear the camera kept.
    askedGearReads_.enqueue(false);
    emit sendGetLowTempTwoGearSignal();
}
