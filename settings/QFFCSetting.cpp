/*
 * Builds the flat-field correction page: a pair of mode radio buttons, a period value control, and
 * buttons for a shutter correction and a background correction. Clicks and value changes go out as
 * request signals at once, with the mode display switched locally before the camera answers. The
 * result slots either show a read-back or report a refusal through CameraRefusal, and the two
 * correction answers show a toast on success. The camera's cooling type is asked on each
 * retranslation, refresh and restore, and it picks both the unit label and the default period.
 */
#include "QFFCSetting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ImagePageSupport.h"
#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/widgets/QCombineImageParamWidget.h"

namespace {

using F = QFFCSetting;

// Top of the period control's range; the bottom and the starting value are kMinPeriod.
constexpr int kMaxPeriod = 1200;
// Default period for a cooled camera, whose unit label reads Minute; other cameras get 360, with
// Second.
constexpr int kDefaultPeriodCooled = 60;
constexpr int kDefaultPeriod = 360;

constexpr int kMargin = 16;
constexpr int kBlockSpacing = 16;
constexpr int kLineSpacing = 8;

bool isCooled()
{
    return USBSDK_GetRefrigerationDeviceType() != 0;
}

QRadioButton* makeRadio(QWidget* parent)
{
    auto* button = new QRadioButton(parent);
    button->setObjectName(QStringLiteral("RadioBtnStyle1"));
    button->setCheckable(true);
    // The two mode slots alone keep one of them checked.
    button->setAutoExclusive(false);
    button->setFixedSize(80, 22);
    return button;
}

QPushButton* makeButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("IconTextHBtn"));
    button->setFixedSize(120, 36);
    return button;
}

}  // namespace

QFFCSetting::QFFCSetting(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QFFCSetting"));
    initUI();
    initConnect();
}

void QFFCSetting::initUI()
{
    modeLabel_ = ImagePageSupport::makeLabel(this);
    autoBtn_ = makeRadio(this);
    manualBtn_ = makeRadio(this);
    periodLabel_ = ImagePageSupport::makeLabel(this);
    unitLabel_ = ImagePageSupport::makeLabel(this);
    unitLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    shutLabel_ = ImagePageSupport::makeLabel(this);
    shutBtn_ = makeButton(this);
    bgLabel_ = ImagePageSupport::makeLabel(this);
    bgBtn_ = makeButton(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->setSpacing(kBlockSpacing);
    auto addBlock = [&](QLabel* label, QBoxLayout* row) {
        auto* block = new QVBoxLayout;
        block->setSpacing(kLineSpacing);
        block->addWidget(label);
        block->addLayout(row);
        page->addLayout(block);
    };
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(autoBtn_);
    modeRow->addWidget(manualBtn_);
    modeRow->addStretch(1);
    addBlock(modeLabel_, modeRow);

    auto* periodRow = new QHBoxLayout;
    // The unit label is added before the control, yet the control's insert at position 0 leaves
    // the label on the control's right.
    periodRow->addWidget(unitLabel_);
    period_ = ImagePageSupport::makeValueControl(this, periodRow, kMinPeriod, kMaxPeriod, kMinPeriod);
    addBlock(periodLabel_, periodRow);

    auto* shutRow = new QHBoxLayout;
    shutRow->addWidget(shutBtn_);
    shutRow->addStretch(1);
    addBlock(shutLabel_, shutRow);

    auto* bgRow = new QHBoxLayout;
    bgRow->addWidget(bgBtn_);
    bgRow->addStretch(1);
    addBlock(bgLabel_, bgRow);
    page->addStretch(1);

    // The background correction row starts hidden; refreshDeviceSupport enables its button but
    // does not show it.
    bgLabel_->hide();
    bgBtn_->hide();
    retranslateTexts();
}

void QFFCSetting::initConnect()
{
    connect(autoBtn_, &QRadioButton::clicked, this, &F::setAutoBtnSlots);
    connect(manualBtn_, &QRadioButton::clicked, this, &F::setManualBtnSlots);
    // Signal to signal: every value the control reports leaves unchanged as the period request.
    connect(period_, &QCombineImageParamWidget::sendValueChangedSignal, this, &F::setFFCTimeSignal);
    connect(shutBtn_, &QPushButton::clicked, this, &F::setShutBtnSlots);
    connect(bgBtn_, &QPushButton::clicked, this, &F::setBackgroundFFCBtnSlots);
}

void QFFCSetting::retranslateTexts()
{
    modeLabel_->setText(tr("FFCModel"));
    autoBtn_->setText(tr("Auto"));
    manualBtn_->setText(tr("Manual"));
    periodLabel_->setText(tr("FFC SwitchPeriod"));
    // Follows the label's setText, so the control's refusals use the new translation.
    period_->setValueName(periodLabel_->text());
    unitLabel_->setText(isCooled() ? tr("Minute") : tr("Second"));
    shutLabel_->setText(tr("Shutter Correction"));
    shutBtn_->setText(tr("Shut"));
    bgLabel_->setText(tr("Background Correction"));
    bgBtn_->setText(tr("Shut"));
}

void QFFCSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QFFCSetting::showMode(bool automatic)
{
    // Both buttons are set because auto exclusivity is off; the period row is visible only in
    // automatic mode.
    autoBtn_->setChecked(automatic);
    manualBtn_->setChecked(!automatic);
    periodLabel_->setVisible(automatic);
    period_->setVisible(automatic);
    unitLabel_->setVisible(automatic);
}

void QFFCSetting::setAutoBtnSlots()
{
    // The display switches before the request leaves, whatever the camera later answers.
    showMode(true);
    emit setFFCModeSignal(AutoMode);
}

void QFFCSetting::setManualBtnSlots()
{
    showMode(false);
    emit setFFCModeSignal(ManualMode);
}

void QFFCSetting::setShutBtnSlots()
{
    emit sendShutterCorrectSignal();
}

void QFFCSetting::setBackgroundFFCBtnSlots()
{
    emit sendBackgroundFFCSignal();
}

void QFFCSetting::setFFCModeSlot(bool bRet, int nMode)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, modeLabel_->text(), "GetFFCMode");
        return;
    }
    // A number that is neither mode leaves both buttons and the period row as they were.
    if (nMode == AutoMode || nMode == ManualMode) showMode(nMode == AutoMode);
}

void QFFCSetting::setFFCTimeSlot(bool bRet, int nValue)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, periodLabel_->text(), "GetFFCTime");
        return;
    }
    period_->setValue(nValue);
}

void QFFCSetting::setShutterCorrectRetSlot(bool bRet)
{
    if (bRet) {
        ImagePageSupport::toast(tr("Operate succeed"), true);
        return;
    }
    CameraRefusal::tell(this, tr("Failed to FFC"), "ShutterCorrect");
}

void QFFCSetting::setBackgroundFFCRetSlot(bool bRet)
{
    if (bRet) {
        ImagePageSupport::toast(tr("Operate succeed"), true);
        return;
    }
    CameraRefusal::tell(this, tr("Failed to Background FFC"), "SetBackgroundFFC");
}

void QFFCSetting::refreshDeviceSupport()
{
    const bool usable = ImagePageSupport::isCameraUsable();
    for (QWidget* w : {static_cast<QWidget*>(manualBtn_), static_cast<QWidget*>(autoBtn_),
                       static_cast<QWidget*>(period_), static_cast<QWidget*>(shutBtn_), static_cast<QWidget*>(bgBtn_)})
        w->setEnabled(usable);
    // The cooling type is asked again, so another camera gets its own unit.
    unitLabel_->setText(isCooled() ? tr("Minute") : tr("Second"));
}

void QFFCSetting::restoreDefault()
{
    // Goes through the click slot, so the restore both shows automatic mode and sends it.
    setAutoBtnSlots();
    const int period = isCooled() ? kDefaultPeriodCooled : kDefaultPeriod;
    // The value is set on the control and is also sent explicitly.
    period_->setValue(period);
    emit setFFCTimeSignal(period);
}

// Judges the text the control shows rather than a stored value; empty or non-numeric text gives 0.
bool QFFCSetting::isFFCTimeValid() const
{
    // Not a number counts as 0.
    return period_->text().toInt() >= kMinPeriod;
}
