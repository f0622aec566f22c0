/*
 * A composite editor for one integer, in which the slider is the single owner of the value. The
 * plus and minus buttons and committed field edits all call slider_->setValue(). Its valueChanged
 * signal drives setSliderValueSlot(), which updates the field and the step buttons and emits the
 * public signal. setValue() updates everything with signals blocked, so programmatic changes are
 * never reported.
 */
#include "QCombineImageParamWidget.h"

#include "CSlider.h"
#include "QCustomLineEdit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>


QCombineImageParamWidget::QCombineImageParamWidget(QWidget* parent)
    : QWidget(parent),
      lineEdit_(new QCustomLineEdit(this)),
      plusBtn_(new QPushButton(this)),
      minusBtn_(new QPushButton(this)),
      slider_(new CSlider(this))
{
    setFixedHeight(28);

    lineEdit_->setObjectName(QStringLiteral("LineEditStyle2"));
    lineEdit_->setFixedSize(40, 28);
    lineEdit_->setAlignment(Qt::AlignCenter);
    lineEdit_->setText(QStringLiteral("0"));

    plusBtn_->setObjectName(QStringLiteral("addBtnStyle"));
    plusBtn_->setFixedSize(20, 14);
    minusBtn_->setObjectName(QStringLiteral("minusBtnStyle"));
    minusBtn_->setFixedSize(20, 14);

    slider_->setObjectName(QStringLiteral("SliderStyle1"));
    slider_->setOrientation(Qt::Horizontal);
    slider_->setFixedHeight(22);
    // A page step of 1 limits Qt's own paging to single steps.
    slider_->setPageStep(1);
    slider_->setHorizontal(true);

    auto* buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    buttons->addWidget(plusBtn_);
    buttons->addWidget(minusBtn_);

    auto* field = new QHBoxLayout;
    field->setContentsMargins(0, 0, 0, 0);
    field->setSpacing(0);
    field->addWidget(lineEdit_);
    field->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(slider_);
    layout->addLayout(field);

    // The slider's valueChanged is the only connection that leads to sendValueChangedSignal.
    connect(slider_, &QSlider::valueChanged, this, &QCombineImageParamWidget::setSliderValueSlot);
    connect(lineEdit_, &QCustomLineEdit::sendCommitSignal, this, &QCombineImageParamWidget::setLineEditFinishedSlot);
    connect(plusBtn_, &QPushButton::clicked, this, &QCombineImageParamWidget::setPlusBtnSlot);
    connect(minusBtn_, &QPushButton::clicked, this, &QCombineImageParamWidget::setMinusBtnSlot);
}

void QCombineImageParamWidget::setValue(int v)
{
    // Both widgets are blocked, so setSliderValueSlot does not run; the step buttons are therefore
    // refreshed directly below.
    const QSignalBlocker fieldBlocker(lineEdit_);
    const QSignalBlocker sliderBlocker(slider_);
    lineEdit_->setText(QString::number(v));
    slider_->setValue(v);
    updateStepButtons(v);
}

void QCombineImageParamWidget::setMaxValue(int nMax)
{
    max_ = nMax;
    lineEdit_->setIntRange(min_, nMax);
    // The slider's minimum drops back to 0 here, which is why setMinValue must come afterwards.
    // The field's range uses the current min_.
    slider_->setRange(0, nMax);
}

void QCombineImageParamWidget::setMinValue(int nMin)
{
    min_ = nMin;
    lineEdit_->setIntRange(nMin, max_);
    // setMinimum keeps the maximum already set, so the slider ends at min_..max_.
    slider_->setMinimum(nMin);
}

void QCombineImageParamWidget::setValueName(const QString& name)
{
    lineEdit_->setValueName(name);
}

QString QCombineImageParamWidget::text() const
{
    return lineEdit_->text();
}

void QCombineImageParamWidget::setPlusBtnSlot()
{
    // The slider holds the value; the field may hold an edit not committed.
    const int v = slider_->value();
    // At the maximum the button disables itself instead; for example, with max 10 and value 10,
    // pressing plus only greys it out.
    if (v < max_) {
        // This goes through setSliderValueSlot, which refreshes the field and the buttons and
        // emits the change.
        slider_->setValue(v + 1);
    } else {
        plusBtn_->setEnabled(false);
    }
}

void QCombineImageParamWidget::setMinusBtnSlot()
{
    const int v = slider_->value();
    if (v > min_) {
        slider_->setValue(v - 1);
    } else {
        minusBtn_->setEnabled(false);
    }
}

void QCombineImageParamWidget::setSliderValueSlot(int nValue)
{
    updateStepButtons(nValue);
    lineEdit_->setText(QString::number(nValue));
    emit sendValueChangedSignal(nValue);
}

void QCombineImageParamWidget::setLineEditValueSlot(QString qstrValue)
{
    // A value typed elsewhere than in the field, committed at once.
    lineEdit_->setText(qstrValue);
    setLineEditFinishedSlot();
}

void QCombineImageParamWidget::setLineEditFinishedSlot()
{
    // Only the committed value moves the slider, so the keystrokes on the
    // way to it (1, 10, 100 on the way to 1000) never reach the camera. A
    // value outside the range is refused with it and the field shows the
    // value that stands again.
    double committed = 0;
    // When nothing committed is available, the slider's value stands. A committed double is
    // truncated by the cast, so 12.7 becomes 12.
    const int v = lineEdit_->takeCommittedValue(&committed) ? int(committed) : slider_->value();
    updateStepButtons(v);
    // An unchanged slider emits nothing, so the field would keep its typed text; it is rewritten
    // here, with the field's signals blocked.
    if (v == slider_->value()) {
        const QSignalBlocker fieldBlocker(lineEdit_);
        lineEdit_->setText(QString::number(v));
    }
    slider_->setValue(v);  // reports the change, once, when its value moves
}

void QCombineImageParamWidget::updateStepButtons(int v)
{
    // For example, with the range 0..10 and v 0, minus is disabled and plus is enabled.
    minusBtn_->setEnabled(v > min_);
    plusBtn_->setEnabled(v < max_);
}
