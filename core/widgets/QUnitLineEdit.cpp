#include "QUnitLineEdit.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>

QUnitLineEdit::QUnitLineEdit(QWidget* parent) : QCustomLineEdit(parent), unitLabel_(new QLabel(this))
{
    // Clicks on the unit belong to the field.
    unitLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(unitLabel_, 0, Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &QUnitLineEdit::setTextEditedSlots);
}

void QUnitLineEdit::setUnitText(const QString& text)
{
    unitLabel_->setText(text);
    placeUnit();
}

void QUnitLineEdit::placeUnit()
{
    // The unit stands where the typed text would end: inside the frame and
    // the padding the style gives the field, so the frame's line stays whole.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    layout()->setContentsMargins(0, 0, qMax(0, width() - (contents.x() + contents.width())), 0);
    // Set rather than added, so changing the unit does not grow the margin.
    QMargins margins = textMargins();
    margins.setRight(QFontMetrics(font()).horizontalAdvance(unitLabel_->text()));
    setTextMargins(margins);
}

void QUnitLineEdit::resizeEvent(QResizeEvent* event)
{
    QCustomLineEdit::resizeEvent(event);
    placeUnit();
}

void QUnitLineEdit::changeEvent(QEvent* event)
{
    QCustomLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) placeUnit();
}

void QUnitLineEdit::setTextEditedSlots()
{
    committed_ = false;
}

void QUnitLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!committed_) {
        committed_ = true;
        emit focusOutSignals();
    }
    QCustomLineEdit::focusOutEvent(event);
}

void QUnitLineEdit::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !committed_) {
        committed_ = true;
        emit keyEnterSignals();
    }
    QCustomLineEdit::keyPressEvent(event);
}
