#include "QImageModeWidget.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ImagePageSupport.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/SwitchButton.h"

namespace {

using M = QImageModeWidget;

const char* const kLimitStyle =
    "QLineEdit{color:white;background-color: #292929;border-radius:4px;border:1px solid #5F615A;}";

QCustomLineEdit* makeLimitEdit(QWidget* parent)
{
    auto* edit = new QCustomLineEdit(parent);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFixedSize(150, 32);
    edit->setIntRange(-M::kLimitRange, M::kLimitRange);
    edit->setStyleSheet(QLatin1String(kLimitStyle));
    return edit;
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

QImageModeWidget::QImageModeWidget(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QImageModeWidget"));
    initUI();
    initConnect();
}

void QImageModeWidget::initUI()
{
    titleLabel_ = makeLabel(this, "pseudoIsoLabel");
    enableLabel_ = makeLabel(this, "pseudoIsoEnableLabel");
    maxLabel_ = makeLabel(this, "pseudoMaxLimitLabel");
    minLabel_ = makeLabel(this, "pseudoMinLimitLabel");
    enable_ = new SwitchButton(this);
    enable_->setFixedSize(48, 24);
    maxEdit_ = makeLimitEdit(this);
    minEdit_ = makeLimitEdit(this);
    setBtn_ = new QPushButton(this);
    setBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    setBtn_->setFixedSize(120, 32);

    auto* page = new QVBoxLayout(this);
    page->setSpacing(8);
    page->setContentsMargins(16, 9, 16, 9);
    page->addWidget(titleLabel_);
    auto* form = new QFormLayout;
    form->setSpacing(6);
    form->setContentsMargins(6, 6, 6, 6);
    form->addRow(enableLabel_, enable_);
    form->addRow(maxLabel_, maxEdit_);
    form->addRow(minLabel_, minEdit_);
    page->addLayout(form);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(setBtn_);
    buttonRow->addStretch(1);
    page->addLayout(buttonRow);
    page->addStretch(1);
    retranslateTexts();
}

void QImageModeWidget::initConnect()
{
    connect(setBtn_, &QPushButton::clicked, this, &M::setPseudoIsothermModeSlot);
}

void QImageModeWidget::retranslateTexts()
{
    titleLabel_->setText(tr("Pseudo isotherm") + QStringLiteral(" - \u2103"));
    enableLabel_->setText(tr("Enable"));
    maxLabel_->setText(tr("Max limit"));
    minLabel_->setText(tr("Min limit"));
    maxEdit_->setValueName(maxLabel_->text());
    minEdit_->setValueName(minLabel_->text());
    setBtn_->setText(tr("Set"));
}

void QImageModeWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QImageModeWidget::setPseudoIsothermModeSlot()
{
    DeviceSdkWrapper& sdk = DeviceSdkWrapper::getInstance();
    if (!sdk.Connect()) {
        ImagePageSupport::notice(this, CameraRefusal::noCamera());
        return;
    }
    if (sdk.isSleeping()) {
        ImagePageSupport::notice(this, tr("Device is sleeping"));
        return;
    }
    const bool enabled = enable_->isChecked();
    // Switched on, an empty, unreadable, fractional or out-of-range limit is
    // refused with the range, never sent as 0, rounded or as the nearest end;
    // the order is checked on the whole degrees that are sent. Switched off,
    // the camera keeps its band and ignores the limits: a limit that is no
    // whole number in the range goes as 0.
    int limits[2] = {0, 0};
    QCustomLineEdit* const edits[2] = {minEdit_, maxEdit_};
    for (int i = 0; i < 2; ++i) {
        if (enabled) {
            if (!edits[i]->readValueOrRefuse(&limits[i], this)) return;
        } else if (edits[i]->checkText().state == QCustomLineEdit::ValueState::Ok) {
            limits[i] = int(edits[i]->checkText().value);
        }
    }
    const short minLimit = short(limits[0]);
    const short maxLimit = short(limits[1]);
    if (enabled && maxLimit <= minLimit) {
        ImagePageSupport::notice(this, tr("The upper limit should be greater than lower limit"));
        return;
    }
    sent_.enqueue(form());
    emit sendPseudoIsothermSignal(enabled, minLimit, maxLimit);
}

void QImageModeWidget::setPseudoIsothermModeRetSlot(bool bRet)
{
    const Band answered = sent_.isEmpty() ? form() : sent_.dequeue();
    if (bRet) {
        taken_ = answered;
        tookOne_ = true;
        ImagePageSupport::toast(tr("Operate succeed"), true);
        return;
    }
    // The camera keeps the band it took last; a request still on its way
    // settles the form itself. The camera cannot be asked for its band: one
    // it never took here is unknown, and the typed limits stay for retyping.
    if (sent_.isEmpty() && tookOne_) showForm(taken_);
    CameraRefusal::tell(this, tr("Failed to set the pseudo isotherm"), "SetPseudoIsotherm");
}

QImageModeWidget::Band QImageModeWidget::form() const
{
    return Band{enable_->isChecked(), minEdit_->text(), maxEdit_->text()};
}

void QImageModeWidget::showForm(const Band& band)
{
    enable_->setChecked(band.enabled);
    minEdit_->setText(band.minText);
    maxEdit_->setText(band.maxText);
}
