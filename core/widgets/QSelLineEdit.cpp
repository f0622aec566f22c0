#include "QSelLineEdit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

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

void QSelLineEdit::showPath()
{
    // The room for text: the field less its text margins and the 2 px QLineEdit
    // keeps on each side inside its frame.
    const QMargins margins = lineEdit_->textMargins();
    const int room = lineEdit_->contentsRect().width() - margins.left() - margins.right() - 4;
    const QString shown = lineEdit_->fontMetrics().elidedText(path_, Qt::ElideLeft, std::max(room, 0));
    lineEdit_->setText(shown);
    lineEdit_->setCursorPosition(0);  // a text that fits starts at its first glyph
}

bool QSelLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::FontChange ||
         event->type() == QEvent::StyleChange))
        showPath();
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
