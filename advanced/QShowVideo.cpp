/*
 * Shows the camera's live video in a fixed-size, frameless top-level window. The widget creates a
 * QVideoPlay worker, moves it onto its own thread_ and gives it the QVideoWndWidget to draw into.
 * Play and stop requests reach the worker only through signals, so they are queued onto that
 * thread. Hiding the window sends the stop request, and startVideo() sends play again. Because the
 * window has no frame, the mouse handlers drag it by its title strip.
 */
#include "QShowVideo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "VideoSurface.h"
#include "core/DeviceSdkWrapper.h"
#include "video/QVideoPlay.h"
#include "video/QVideoWndWidget.h"

QShowVideo::QShowVideo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QShowVideo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QWidget{background-color:#404138;};"));
    setFixedSize(650, 550);
    initUI();
    initConnect();
    retranslateText();
}

QShowVideo::~QShowVideo()
{
    // quit() ends the thread's event loop and wait() blocks until the thread has exited, so
    // thread_ is never destroyed while it is still running. The finished signal then hands the
    // worker to deleteLater.
    thread_.quit();
    thread_.wait();
}

void QShowVideo::initUI()
{
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    titleWidget_ = new QWidget(this);
    titleWidget_->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(titleWidget_);
    titleLayout->setContentsMargins(16, 0, 16, 0);
    titleLabel_ = new QLabel(titleWidget_);
    titleLabel_->setObjectName(QStringLiteral("Label_FF_85_14"));
    closeBtn_ = new QPushButton(titleWidget_);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));
    titleLayout->addWidget(titleLabel_);
    titleLayout->addStretch(1);
    titleLayout->addWidget(closeBtn_);
    outer->addWidget(titleWidget_);

    dividerLabel_ = new QLabel(this);
    dividerLabel_->setFixedHeight(2);
    dividerLabel_->setScaledContents(true);
    dividerLabel_->setPixmap(QPixmap(QStringLiteral(":/Resource/Skin/window_Dividinglines_480.png")));
    outer->addWidget(dividerLabel_);

    auto* videoLayout = new QVBoxLayout;
    videoLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    videoLayout->setContentsMargins(16, 16, 16, 16);
    videoWnd_ = new QVideoWndWidget(this);
    videoLayout->addWidget(videoWnd_);
    outer->addLayout(videoLayout, 1);

    // The worker is created without a parent because Qt refuses to move an object that has a
    // parent to another thread.
    videoPlay_ = new QVideoPlay;
    videoPlay_->moveToThread(&thread_);
    thread_.start(QThread::InheritPriority);
    videoWnd_->setVideoPlay(videoPlay_);
}

void QShowVideo::initConnect()
{
    connect(closeBtn_, &QPushButton::clicked, this, &QShowVideo::closeBtnSlot);
    // The worker lives on thread_, so these connections are queued and its slots run there, not on
    // the GUI thread.
    connect(this, &QShowVideo::sendVideoPlaySignals, videoPlay_, &QVideoPlay::setVideoPlaySlots);
    connect(this, &QShowVideo::sendVideoStopPlaySignals, videoPlay_, &QVideoPlay::setVideoStopPlaySlot);
    connect(&thread_, &QThread::finished, videoPlay_, &QObject::deleteLater);
}

void QShowVideo::startVideo()
{
    if (!DeviceSdkWrapper::getInstance().Connect()) return;
    // Hands the worker the video window's surface pointer. If the camera did not connect above, no
    // request is sent.
    emit sendVideoPlaySignals(videoWnd_->getVideoWnd(), true);
}

void QShowVideo::closeBtnSlot()
{
    close();
}

void QShowVideo::hideEvent(QHideEvent* event)
{
    // A hidden player gives its frame sink back and stops drawing.
    emit sendVideoStopPlaySignals();
    videoWnd_->getVideoWnd()->postClear();
    QWidget::hideEvent(event);
}

void QShowVideo::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The title strip sits at the window's top-left corner with zero outer margins, so this
        // rectangle in the window's own coordinates covers exactly that strip.
        if (QRect(0, 0, titleWidget_->width(), titleWidget_->height()).contains(event->pos())) {
            dragging_ = true;
            // Example: with the window at (100,100) and a press at global (150,110), the offset is
            // (50,10). Moving the mouse to (300,200) then puts the window at (250,190).
            const QPoint offset = event->globalPos() - pos();
            dragOffsetX_ = offset.x();
            dragOffsetY_ = offset.y();
            setCursor(Qt::SizeAllCursor);
        } else {
            dragging_ = false;
            setCursor(Qt::ArrowCursor);
        }
    }
    QWidget::mousePressEvent(event);
}

void QShowVideo::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) move(event->globalPos() - QPoint(dragOffsetX_, dragOffsetY_));
    QWidget::mouseMoveEvent(event);
}

void QShowVideo::mouseReleaseEvent(QMouseEvent* event)
{
    // A release of any button ends the drag.
    dragging_ = false;
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

void QShowVideo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

void QShowVideo::retranslateText()
{
    setWindowTitle(tr("QShowVideo"));
    titleLabel_->setText(tr("Player Video"));
}
