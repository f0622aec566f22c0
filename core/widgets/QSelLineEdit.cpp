/*
 * Keeps the full path in path_ and shows the line edit only an elided copy of it. The copy is cut
 * at the left so that it fits the width where the field draws its text. showPath runs on setText
 * and on any resize, font, style, polish or show event of the line edit, so the copy follows the
 * field's width. text() returns path_, never the copy on show. The browse button only forwards its
 * click as a signal.
 */
#include "QSelLineEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

QSelLineEdit::QSelLineEdit(QWidget* parent)
    : QWidget(parent), lineEdit_(new QLineEdit(this)), button_(new QPushButton(this))
{
    // Paths come from the picker only.
    lineEdit_->setEnabled(false);
    lineEdit_->setObjectName(QStringLiteral("SelLineEdit"));
    lineEdit_->setTextMargins(10, 2, 8, 2);
    lineEdit_->setFixedHeight(32);
    button_->setObjectName(QStringLiteral("SelButton"));
    button_->setFixedSize(38, 32);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(lineEdit_);
    layout->addWidget(button_);

    connect(button_, &QPushButton::clicked, this, &QSelLineEdit::setSelectPathSlots);
    // The filter sees the line edit's own events, which the wrapper widget does not receive.
    lineEdit_->installEventFilter(this);
}

QString QSelLineEdit::text() const
{
    return path_;
}

void QSelLineEdit::setText(const QString& text)
{
    path_ = text;
    lineEdit_->setToolTip(text);
    showPath();
}

int QSelLineEdit::textRoom() const
{
    // Where QLineEdit draws its text: the style's contents rectangle (inside
    // the frame and the style sheet's border and padding), less the text
    // margins and the 2 px it keeps on each side.
    QStyleOptionFrame option;
    option.initFrom(lineEdit_);
    option.rect = lineEdit_->rect();
    option.lineWidth =
        lineEdit_->hasFrame() ? lineEdit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, lineEdit_) : 0;
    option.midLineWidth = 0;
    // Sunken as QLineEdit marks its own frame, so the style measures the same rectangle the field
    // uses.
    option.state |= QStyle::State_Sunken;
    const QRect contents = lineEdit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, lineEdit_);
    const QMargins margins = lineEdit_->textMargins();
    // For example, a 300 px contents rectangle with text margins 10 and 8 leaves 300 − 18 − 4 =
    // 278 px.
    return contents.width() - margins.left() - margins.right() - 4;
}

void QSelLineEdit::showPath()
{
    // Clamped at 0 because the room can come out negative for a very narrow field. ElideLeft keeps
    // the end of the path.
    const QString shown = lineEdit_->fontMetrics().elidedText(path_, Qt::ElideLeft, std::max(textRoom(), 0));
    lineEdit_->setText(shown);
    lineEdit_->setCursorPosition(0);  // a text that fits starts at its first glyph
}

bool QSelLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
         event->type() == QEvent::StyleChange || event->type() == QEvent::Polish || event->type() == QEvent::Show))
        showPath();
    // Never consumes the event; the line edit still handles it after showPath.
    return QWidget::eventFilter(watched, event);
}

void QSelLineEdit::setLineEditStyleSheet(const QString& styleSheet)
{
    lineEdit_->setStyleSheet(styleSheet);
}

void QSelLineEdit::setButtonStyleSheet(const QString& styleSheet)
{
    button_->setStyleSheet(styleSheet);
}

void QSelLineEdit::setSelectPathSlots()
{
    emit sendSelBtnClickedSignals();
}
