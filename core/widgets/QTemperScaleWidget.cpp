#include "QTemperScaleWidget.h"

#include <QPainter>
#include <QTransform>

#include <cstring>

QTemperScaleWidget::QTemperScaleWidget(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(16);
}

void QTemperScaleWidget::setPicFromData(const uchar* data, int len)
{
    if (!data || len <= 0) return;
    // Every picture opened sets its strip, mostly the one shown already:
    // decoding, scaling and turning it again would make the same pixmap.
    if (!m_pixmap.isNull() && m_sourceSize == size() && m_source.size() == len &&
        std::memcmp(m_source.constData(), data, size_t(len)) == 0)
        return;
    QPixmap strip;
    if (!strip.loadFromData(data, static_cast<uint>(len))) return;
    // Scaled lying down, then turned a quarter anticlockwise: the strip's
    // right (hot) end ends up at the top.
    m_pixmap = strip.scaled(height(), width(), Qt::IgnoreAspectRatio).transformed(QTransform().rotate(-90));
    m_source = QByteArray(reinterpret_cast<const char*>(data), len);
    m_sourceSize = size();
    update();
}

void QTemperScaleWidget::paintEvent(QPaintEvent*)
{
    if (m_pixmap.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_pixmap);
}
