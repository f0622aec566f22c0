// The colour-scale strip beside a thermal image: a horizontal palette strip
// turned upright, hottest colour at the top.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QWidget>

class QTemperScaleWidget : public QWidget {
    Q_OBJECT

public:
    explicit QTemperScaleWidget(QWidget* parent = nullptr);

    // data: an encoded picture (a BMP) of len bytes, read during the call
    // only. Null data, len <= 0 or an undecodable picture change nothing.
    // The strip shown already, at the size it was made for, is kept.
    void setPicFromData(const uchar* data, int len);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    QByteArray m_source;  // the encoded strip m_pixmap was made from
    QSize m_sourceSize;   // and the widget's size then
};
