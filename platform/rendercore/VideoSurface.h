// The widget the live video is drawn into: it keeps only the latest finished
// picture and paints it scaled to itself. Frames reach it by a queued call
// from the frame worker (postFrame), so painting never waits for a frame;
// at most one picture waits for the GUI thread, a newer one replacing it,
// so a slow paint never queues frames up. Without a picture it paints its
// idle look (the style sheet's background, or the idle pixmap if set).
// GUI thread, except where a member says otherwise.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <atomic>
#include <mutex>

class VideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit VideoSurface(QWidget* parent = nullptr);

    // What the widget shows while no video is drawn.
    void setIdlePixmap(const QPixmap& pixmap);
    // A word drawn large in the middle over whatever is shown, frames
    // included, outlined so that it reads on any picture; empty for none. A
    // longer text (a reason) breaks into lines that fit the widget, and its
    // font shrinks only when even those would not.
    void setNotice(const QString& text);
    const QString& notice() const { return notice_; }
    // Where the notice's glyphs lie in the widget; empty without one.
    QRectF noticeBounds() const { return noticePath_.boundingRect(); }
    bool hasFrame() const { return !frame_.isNull(); }
    const QImage& frame() const { return frame_; }
    // Frames shown since construction (tests and the frames-drawn figure).
    quint64 framesShown() const { return shown_; }

    // Any thread: the size pictures should have to be painted unscaled (the
    // widget's size, published on every resize); empty while the widget is
    // hidden (another page shown over it), so that no picture is made for
    // nobody: the first frame after it shows again is drawn.
    QSize targetSize() const;
    // Any thread: shows image on the GUI thread, replacing a picture that
    // still waits there.
    void postFrame(QImage image);
    // Any thread: back to the idle look, after pictures posted before.
    void postClear();

public slots:
    // Takes the picture to show (already scaled by the worker) and repaints.
    void showFrame(const QImage& image);
    // Back to the idle look.
    void clearFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPosted();
    void publishSize(QSize size);
    // Lays the notice out for the widget's size (once per change, not per
    // frame).
    void layoutNotice();
    void paintNotice(QPainter& painter) const;
    void paintBackground(QPainter& painter);
    // Where a picture is painted: centred, cut to the widget.
    QRect pictureRect(const QImage& image) const;

    QImage frame_;
    bool hidden_ = false;  // hidden after being shown: no pictures wanted
    QPixmap idle_;
    QString notice_;
    QPainterPath noticePath_;  // the notice's glyphs, centred
    quint64 shown_ = 0;

    std::atomic<quint64> targetSize_{0};  // width << 32 | height
    std::mutex postLock_;                 // guards the three below
    QImage posted_;
    bool clearPosted_ = false;
    bool wakePosted_ = false;  // a showPosted call is on its way
};
