/*
 * Shows one picture, scaled to fit its label with its aspect ratio kept, and offers a delete
 * button over it while the mouse is inside. m_hasPicture links the parts: setPicture sets it, the
 * delete button clears it, and hover and resize act only while it holds. Each resize reads the
 * file at m_picPath again and refits it to the label.
 */
#include "QPicCtrlWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "StyledWidgetPaint.h"
#include "core/AppHelpers.h"

QPicCtrlWidget::QPicCtrlWidget(QWidget* parent) : QWidget(parent)
{
    m_picLabel = new QLabel(this);
    m_picLabel->setAlignment(Qt::AlignCenter);
    // The label follows the box; a pixmap must not push the box bigger.
    m_picLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_picLabel);

    m_deleteBtn = new QPushButton(this);
    m_deleteBtn->setObjectName("DeleteBtn");
    m_deleteBtn->setFixedSize(50, 25);
    m_deleteBtn->hide();
    connect(m_deleteBtn, &QPushButton::clicked, this, &QPicCtrlWidget::setDeletePicBtnSlots);

    retranslateUi();
}

void QPicCtrlWidget::setPicture(const QString& path)
{
    m_picPath = path;
    loadPicture();
    m_hasPicture = true;
}

void QPicCtrlWidget::setDeletePicBtnSlots()
{
    m_picLabel->clear();
    m_deleteBtn->hide();
    m_hasPicture = false;
}

void QPicCtrlWidget::enterEvent(QEvent* event)
{
    if (m_hasPicture) {
        const QRect label = m_picLabel->geometry();
        // Centres the button over the label, 10 px below its top. For example, a 200-wide label at
        // x 2 puts the 50-wide button at 2 + (200 − 50) / 2 = 77.
        m_deleteBtn->move(label.x() + (label.width() - m_deleteBtn->width()) / 2, label.y() + 10);
        m_deleteBtn->raise();
        m_deleteBtn->show();
    }
    QWidget::enterEvent(event);
}

void QPicCtrlWidget::leaveEvent(QEvent* event)
{
    m_deleteBtn->hide();
    QWidget::leaveEvent(event);
}

void QPicCtrlWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_hasPicture) loadPicture();
}

void QPicCtrlWidget::changeEvent(QEvent* event)
{
    // Relabels the delete button when the application's language changes.
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
}

void QPicCtrlWidget::paintEvent(QPaintEvent*)
{
    paintStyledWidget(this);
}

void QPicCtrlWidget::loadPicture()
{
    m_picLabel->clear();
    m_image.load(m_picPath);
    // A missing or unreadable file leaves the label empty.
    if (m_image.isNull()) return;
    int w = 0;
    int h = 0;
    FitSizeKeepRatio(m_image.width(), m_image.height(), m_picLabel->width(), m_picLabel->height(), w, h);
    // A non-positive size from FitSizeKeepRatio leaves the label empty instead of scaling the
    // image to nothing.
    if (w <= 0 || h <= 0) return;
    // Scaled to exactly w by h with smooth filtering. Any ratio keeping comes from the size that
    // FitSizeKeepRatio chose.
    m_picLabel->setPixmap(QPixmap::fromImage(m_image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void QPicCtrlWidget::retranslateUi()
{
    m_deleteBtn->setText(tr("Delete"));
}
