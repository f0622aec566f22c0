/*
 * A settings page for the camera's wide dynamic function: an Open/Close radio pair and two
 * contrast controls, local and global, each ranging from 0 to kMaxContrast. User changes leave as
 * the page's signals. The camera's answers come back through the setBasic slots, which set the
 * widgets without sending anything. The contrast labels and controls are shown only while the
 * switch is on. A read that failed is reported through CameraRefusal and changes nothing on the
 * page.
 */
#include "QWideDynamicWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ImagePageSupport.h"
#include "core/CameraRefusal.h"
#include "core/widgets/QCombineImageParamWidget.h"

namespace {

using W = QWideDynamicWidget;

constexpr int kMaxContrast = 100;
constexpr int kMargin = 16;
constexpr int kBlockSpacing = 24;
constexpr int kLineSpacing = 8;
constexpr int kSwitchSpacing = 15;

QRadioButton* makeRadio(QWidget* parent)
{
    auto* button = new QRadioButton(parent);
    button->setCheckable(true);
    button->setFixedSize(80, 32);
    return button;
}

}  // namespace

QWideDynamicWidget::QWideDynamicWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QWideDynamicWidget"));
    initUI();
    initConnect();
}

void QWideDynamicWidget::initUI()
{
    switchLabel_ = ImagePageSupport::makeLabel(this);
    openBtn_ = makeRadio(this);
    closeBtn_ = makeRadio(this);
    localLabel_ = ImagePageSupport::makeLabel(this);
    globalLabel_ = ImagePageSupport::makeLabel(this);
    openBtn_->setObjectName(QStringLiteral("RadioBtnStyle1"));
    closeBtn_->setObjectName(QStringLiteral("RadioBtnStyle1"));
    // Open starts checked to match the contrast controls, which start visible; the camera's answer
    // in setBasicWideDynamicSlot later sets both.
    openBtn_->setChecked(true);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->setSpacing(kBlockSpacing);

    auto* switchBlock = new QVBoxLayout;
    switchBlock->setSpacing(kLineSpacing);
    switchBlock->addWidget(switchLabel_);
    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(kSwitchSpacing);
    switchRow->addWidget(openBtn_);
    switchRow->addWidget(closeBtn_);
    switchRow->addStretch(1);
    switchBlock->addLayout(switchRow);
    page->addLayout(switchBlock);

    // Each contrast is a label above a row that makeValueControl fills, with a range from 0 to
    // kMaxContrast and a start value of 0; the control is returned so it can be connected.
    auto addContrast = [&](QLabel* label) {
        auto* block = new QVBoxLayout;
        block->setSpacing(kLineSpacing);
        block->addWidget(label);
        auto* row = new QHBoxLayout;
        QCombineImageParamWidget* control = ImagePageSupport::makeValueControl(this, row, 0, kMaxContrast, 0);
        block->addLayout(row);
        page->addLayout(block);
        return control;
    };
    local_ = addContrast(localLabel_);
    global_ = addContrast(globalLabel_);
    page->addStretch(1);
    retranslateTexts();
}

void QWideDynamicWidget::initConnect()
{
    // Both buttons share one parent, so they exclude each other, and the slot reads only openBtn_:
    // clicking Close leaves openBtn_ unchecked and sends 0.
    connect(openBtn_, &QRadioButton::clicked, this, &W::setWideDynamicOpenSlot);
    connect(closeBtn_, &QRadioButton::clicked, this, &W::setWideDynamicOpenSlot);
    connect(local_, &QCombineImageParamWidget::sendValueChangedSignal, this, &W::setLocalContrastSignal);
    connect(global_, &QCombineImageParamWidget::sendValueChangedSignal, this, &W::setGlobalContrastSignal);
}

void QWideDynamicWidget::retranslateTexts()
{
    switchLabel_->setText(tr("Switch"));
    openBtn_->setText(tr("Open"));
    closeBtn_->setText(tr("Close"));
    localLabel_->setText(tr("Local Contrast"));
    globalLabel_->setText(tr("Global Contrast"));
    // The value names are copied from the labels after those are set, so these lines must stay
    // below the label texts.
    local_->setValueName(localLabel_->text());
    global_->setValueName(globalLabel_->text());
}

void QWideDynamicWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

bool QWideDynamicWidget::areContrastsShown() const
{
    // isHidden reflects only an explicit hide, so the answer stays right while the page itself is
    // not on screen; showContrasts always sets all four widgets together.
    return !local_->isHidden();
}

void QWideDynamicWidget::showContrasts(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(localLabel_), static_cast<QWidget*>(local_),
                       static_cast<QWidget*>(globalLabel_), static_cast<QWidget*>(global_)})
        w->setVisible(shown);
}

void QWideDynamicWidget::setWideDynamicOpenSlot()
{
    const bool on = openBtn_->isChecked();
    showContrasts(on);
    // The second argument is false for a user click; restoreDefault passes true.
    emit setWideDynamicSignal(on ? 1 : 0, false);
}

void QWideDynamicWidget::setBasicWideDynamicSlot(bool bRet, int nValue)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr("Wide dynamic"), "GetWideDynamic");
        return;
    }
    // Any value other than 1, such as 0 or 2, counts as closed.
    const bool on = nValue == 1;
    openBtn_->setChecked(on);
    closeBtn_->setChecked(!on);
    showContrasts(on);
}

void QWideDynamicWidget::setBasicLocalContrastSlot(bool bRet, int nValue)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, localLabel_->text(), "GetLocalContrast");
        return;
    }
    local_->setValue(nValue);
}

void QWideDynamicWidget::setBasicGlobalContrastSlot(bool bRet, int nValue)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, globalLabel_->text(), "GetGlobalContrast");
        return;
    }
    global_->setValue(nValue);
}

void QWideDynamicWidget::refreshDeviceSupport()
{
    // When the camera is not usable, the controls are disabled rather than hidden, while the
    // labels stay enabled.
    const bool usable = ImagePageSupport::isCameraUsable();
    for (QWidget* w : {static_cast<QWidget*>(openBtn_), static_cast<QWidget*>(closeBtn_),
                       static_cast<QWidget*>(local_), static_cast<QWidget*>(global_)})
        w->setEnabled(usable);
}

void QWideDynamicWidget::restoreDefault()
{
    // setChecked does not emit clicked, so setWideDynamicOpenSlot does not run here; the request
    // and the contrast visibility are therefore set directly.
    openBtn_->setChecked(true);
    closeBtn_->setChecked(false);
    emit setWideDynamicSignal(1, true);
    showContrasts(true);
    local_->setValue(kDefaultContrast);
    emit setLocalContrastSignal(kDefaultContrast);
    global_->setValue(kDefaultContrast);
    emit setGlobalContrastSignal(kDefaultContrast);
}
