/*
 * Runs the gain page: an auto-gain value and a low/high temperature mode pair. Edits leave at once
 * as signals to the worker, and read-backs come into setGainAutoSlot and setGainModeSlot, which
 * report a failed read with the camera call's name and otherwise show the value. restoreDefault
 * picks the default auto gain from the software version read from the SDK, shows it and sends it.
 * The mode row is built hidden.
 */
#include "QGainSetting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>

#include "ImagePageSupport.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCombineImageParamWidget.h"

namespace {

using G = QGainSetting;

// The auto-gain control takes 0 to 255 and shows 1 until the camera's value is read back.
constexpr int kMaxAutoGain = 255;
constexpr int kInitialAutoGain = 1;
constexpr int kDefaultAutoGain = 1;
// Cameras of the "N6" series start from a higher auto gain.
constexpr int kDefaultAutoGainN6 = 100;
constexpr int kVersionBufferSize = 256;

constexpr int kMargin = 16;
constexpr int kBlockSpacing = 16;
constexpr int kLineSpacing = 8;
constexpr int kLabelMinWidth = 80;

// The radios are not auto-exclusive, so checkMode keeps exactly one of them checked. A click on
// the checked one would otherwise clear it; the click slots check it again.
QRadioButton* makeRadio(QWidget* parent)
{
    auto* button = new QRadioButton(parent);
    button->setObjectName(QStringLiteral("RadioBtnStyle1"));
    button->setCheckable(true);
    button->setAutoExclusive(false);
    return button;
}

}  // namespace

QGainSetting::QGainSetting(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QGainSetting"));
    initUI();
    initConnect();
}

void QGainSetting::initUI()
{
    autoGainLabel_ = ImagePageSupport::makeLabel(this);
    autoGainLabel_->setMinimumWidth(kLabelMinWidth);
    modeLabel_ = ImagePageSupport::makeLabel(this);
    modeLabel_->setMinimumWidth(kLabelMinWidth);
    lowBtn_ = makeRadio(this);
    highBtn_ = makeRadio(this);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->setSpacing(kBlockSpacing);

    auto* gainBlock = new QVBoxLayout;
    gainBlock->setSpacing(kLineSpacing);
    gainBlock->addWidget(autoGainLabel_);
    auto* gainRow = new QHBoxLayout;
    autoGain_ = ImagePageSupport::makeValueControl(this, gainRow, 0, kMaxAutoGain, kInitialAutoGain);
    gainBlock->addLayout(gainRow);
    page->addLayout(gainBlock);

    auto* modeBlock = new QVBoxLayout;
    modeBlock->setSpacing(kLineSpacing);
    modeBlock->addWidget(modeLabel_);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(lowBtn_);
    modeRow->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Maximum, QSizePolicy::Minimum));
    modeRow->addWidget(highBtn_);
    modeRow->addStretch(1);
    modeBlock->addLayout(modeRow);
    page->addLayout(modeBlock);
    page->addStretch(1);

    modeLabel_->hide();
    lowBtn_->hide();
    highBtn_->hide();
    retranslateTexts();
}

void QGainSetting::initConnect()
{
    // Connects a signal to a signal, so each value change of the control goes straight out as the
    // auto-gain request.
    connect(autoGain_, &QCombineImageParamWidget::sendValueChangedSignal, this, &G::setGainAutoSignal);
    connect(lowBtn_, &QRadioButton::clicked, this, &G::setLowTemperBtnSlots);
    connect(highBtn_, &QRadioButton::clicked, this, &G::setHighTemperBtnSlots);
}

void QGainSetting::retranslateTexts()
{
    autoGainLabel_->setText(tr("Auto Gain"));
    // The control takes its name from the label, so the label's text has to be set first.
    autoGain_->setValueName(autoGainLabel_->text());
    modeLabel_->setText(tr("GainModel"));
    lowBtn_->setText(tr("Low Temper"));
    highBtn_->setText(tr("High Temper"));
}

void QGainSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QGainSetting::checkMode(bool high)
{
    lowBtn_->setChecked(!high);
    highBtn_->setChecked(high);
}

void QGainSetting::setLowTemperBtnSlots()
{
    checkMode(false);
    emit setGainModeSignal(LowTemperMode);
}

void QGainSetting::setHighTemperBtnSlots()
{
    checkMode(true);
    emit setGainModeSignal(HighTemperMode);
}

void QGainSetting::setGainAutoSlot(bool bRet, int nValue)
{
    // On a failed read the control keeps its last value.
    if (!bRet) {
        CameraRefusal::tellUnread(this, autoGainLabel_->text(), "GetGainAuto");
        return;
    }
    autoGain_->setValue(nValue);
}

void QGainSetting::setGainModeSlot(bool bRet, int nMode)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, modeLabel_->text(), "GetGainMode");
        return;
    }
    // A mode outside the two known ones leaves both radios as they are.
    if (nMode == LowTemperMode || nMode == HighTemperMode) checkMode(nMode == HighTemperMode);
}

void QGainSetting::refreshDeviceSupport()
{
    autoGain_->setEnabled(ImagePageSupport::isCameraUsable());
}

void QGainSetting::restoreDefault()
{
    // The buffer is zeroed so that a version shorter than 10 characters, or a failed read, cannot
    // match on stale bytes. If the read fails, the plain default is used.
    char version[kVersionBufferSize];
    std::memset(version, 0, sizeof version);
    const bool read = DeviceSdkWrapper::getInstance().GetSoftwareVersion(version);
    // For example, a version whose 9th and 10th characters are "N6" gives 100; any other version
    // gives 1.
    const bool n6 = read && version[8] == 'N' && version[9] == '6';
    const int value = n6 ? kDefaultAutoGainN6 : kDefaultAutoGain;
    autoGain_->setValue(value);
    emit setGainAutoSignal(value);
}
