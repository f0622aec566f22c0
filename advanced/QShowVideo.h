// "Player Video": a small frameless window that shows the camera's live
// video on its own beside the protocol debug page, so the effect of a raw
// command can be watched. It owns a frame worker on a thread of its own and
// the video window the worker draws into; it is dragged by its title bar.
//
// Hiding the window (its close button, or the page closing it) stops the
// worker's frames, so a hidden player neither keeps a frame sink of the
// camera nor renders; startVideo() starts them again. GUI thread only.
#pragma once

#include <QThread>
#include <QWidget>

class QLabel;
class QPushButton;
class QVideoPlay;
class QVideoWndWidget;

class QShowVideo : public QWidget {
    Q_OBJECT
public:
    explicit QShowVideo(QWidget* parent = nullptr);
    ~QShowVideo() override;

    // Starts play into the video window when the camera is connected;
    // nothing otherwise. Repeating it while playing is harmless.
    void startVideo();

    QWidget* titleBar() const { return titleWidget_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* closeButton() const { return closeBtn_; }
    QVideoWndWidget* videoWindow() const { return videoWnd_; }
    QVideoPlay* videoPlay() const { return videoPlay_; }
    bool isDragging() const { return dragging_; }

signals:
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    // To the worker's setVideoStopPlaySlot, when the window is hidden.
    void sendVideoStopPlaySignals();

public slots:
    void closeBtnSlot();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initUI();
    void initConnect();
    void retranslateText();

    int dragOffsetX_ = 0;  // mouse position minus window position at the press
    int dragOffsetY_ = 0;
    bool dragging_ = false;
    QThread thread_;                       // the worker's thread
    QVideoPlay* videoPlay_ = nullptr;      // no parent; deleteLater'ed when thread_ finishes
    QVideoWndWidget* videoWnd_ = nullptr;  // child
    QWidget* titleWidget_ = nullptr;       // child
    QLabel* titleLabel_ = nullptr;         // child
    QPushButton* closeBtn_ = nullptr;      // child
    QLabel* dividerLabel_ = nullptr;       // child
};
