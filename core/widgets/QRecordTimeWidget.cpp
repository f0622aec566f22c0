/*
 * Lays out a 12×12 REC icon and an empty label. It then paints the time text itself with
 * OutlinedText, at a fixed origin, in the widget's font and at the screen's pixel ratio.
 * setTimeText only stores the text.
 */
#include "QRecordTimeWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {
// Baseline origin of the time text, just right of the 12-pixel icon.
const QPoint kTextOrigin(16, 16);
}  // namespace

QRecordTimeWidget::QRecordTimeWidget(QWidget* parent) : QWidget(parent)
{
    auto* icon = new QLabel(this);
    icon->setFixedSize(12, 12);
    icon->setStyleSheet("image: url(:/Resource/Skin/Video_REC.png);");
    auto* text = new QLabel(this);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(icon);
    layout->addWidget(text);
}

void QRecordTimeWidget::setTimeText(const QString& text)
{
    m_timeText = text;
}

void QRecordTimeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Text, font and origin are handed over again at each paint, so a font change shows at the
    // next repaint.
    text_.set(m_timeText, font(), kTextOrigin);
    text_.paint(painter, devicePixelRatioF());
}
