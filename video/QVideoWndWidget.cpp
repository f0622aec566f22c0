/*
 * Shows the camera video on a VideoSurface or, in picture mode, the latest frame in a zoomable
 * graphics view where bad pixels and bad columns are marked. setShowImageSlot turns each frame
 * back to sensor orientation and refits the view when the size changes. Each marker is a scene
 * item and also an entry in pixels_ or cols_; index i in a list is row i in the highlight signals
 * and table slots. The context menu adds and deletes markers and the table slots select or delete
 * them by row. tableSelecting_ keeps selections made for the table from being sent back to it.
 */
#include "QVideoWndWidget.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "BadPixelColItem.h"
#include "BadPixelItem.h"
#include "QVideoPlay.h"
#include "VideoSurface.h"
#include "core/AppHelpers.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ImageOrientation.h"
#include "core/dialogs/UiPrompts.h"

namespace {

// Each wheel notch multiplies the zoom by 1.1 or 0.9. scale_ holds the product since the last fit,
// and 30 and 0.3 bound it.
constexpr double kZoomInFactor = 1.1;
constexpr double kZoomOutFactor = 0.9;
constexpr double kMaxScale = 30.0;
constexpr double kMinScale = 0.3;

// These names are indexed by the same enum as actions_, so their order must follow kAddBP through
// kImageSize.
const char* const kActionNames[] = {"AddBP",       "DeleteBP",       "DeleteAllBP", "AddBPCol",
                                    "DeleteBPCol", "DeleteAllBPCol", "ImageSize"};

// The four corners of a marked pixel.
QVector<QPoint> pixelCorners(int x, int y)
{
    // Corners run clockwise from the top-left; createMarkerItem uses only the first one.
    return {QPoint(x, y), QPoint(x + 1, y), QPoint(x + 1, y + 1), QPoint(x, y + 1)};
}

// The four corners of a marked column over the frame height.
QVector<QPoint> columnCorners(int x, int height)
{
    // Only the first corner's x is used; the height comes from the caller.
    return {QPoint(x, 0), QPoint(x + 1, 0), QPoint(x + 1, height), QPoint(x, height)};
}

}  // namespace

QVideoWndWidget::QVideoWndWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("VideoWndWidget");
    setAttribute(Qt::WA_StyledBackground);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The surface comes first in the layout. The view goes below it and stays hidden until picture
    // mode.
    videoLabel_ = new VideoSurface(this);
    layout_->addWidget(videoLabel_);
    buildView();
    retranslate();
}

QVideoWndWidget::~QVideoWndWidget()
{
    // The scene goes first, while the markers' owner is still whole.
    pixels_.clear();
    // Both lists are emptied before destroyScene deletes the items their entries point to.
    cols_.clear();
    BadMarkerItem::destroyScene(view_, scene_, this);
}

void QVideoWndWidget::buildView()
{
    videoLabel_->setObjectName("VideoWndLabel");

    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName("GraphicsView");
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A left drag pans the picture. The scroll bars are hidden, but zoomAt still moves them to
    // shift the view.
    view_->setDragMode(QGraphicsView::ScrollHandDrag);
    view_->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    layout_->addWidget(view_);
    view_->hide();
    // The scene's filter sees wheel, release and right-press events before the items do.
    scene_->installEventFilter(this);

    menu_ = new QMenu(this);
    // Each index makes one action, names it from kActionNames and adds it to the menu in index
    // order.
    for (int i = kAddBP; i <= kImageSize; ++i) {
        actions_[i] = new QAction(menu_);
        actions_[i]->setObjectName(kActionNames[i]);
        menu_->addAction(actions_[i]);
    }
    connect(actions_[kAddBP], &QAction::triggered, this, &QVideoWndWidget::AddBPActSlot);
    connect(actions_[kDeleteBP], &QAction::triggered, this, &QVideoWndWidget::DelBPActSlot);
    connect(actions_[kDeleteAllBP], &QAction::triggered, this, &QVideoWndWidget::DelAllBPActSlot);
    connect(actions_[kAddBPCol], &QAction::triggered, this, &QVideoWndWidget::AddBPColActSlot);
    connect(actions_[kDeleteBPCol], &QAction::triggered, this, &QVideoWndWidget::DelBPColActSlot);
    connect(actions_[kDeleteAllBPCol], &QAction::triggered, this, &QVideoWndWidget::DelAllBPColActSlot);
    connect(actions_[kImageSize], &QAction::triggered, this, &QVideoWndWidget::AutoResizeActSlot);

    // The widget stays embedded; toggleFullScreen swaps this flag for Qt::Window and back.
    setWindowFlags(Qt::SubWindow);
}

void QVideoWndWidget::retranslate()
{
    setWindowTitle(tr("QVideoWndWidget"));
    actions_[kAddBP]->setText(tr("AddBP"));
    actions_[kDeleteBP]->setText(tr("DeleteBP"));
    actions_[kDeleteAllBP]->setText(tr("DeleteAllBP"));
    actions_[kAddBPCol]->setText(tr("AddBPCol"));
    actions_[kDeleteBPCol]->setText(tr("DeleteBPCol"));
    actions_[kDeleteAllBPCol]->setText(tr("DeleteAllBPCol"));
    actions_[kImageSize]->setText(tr("ImageSize"));
    // The notice is translated again as well.
    updateNotice();
}

void QVideoWndWidget::setSleeping(bool sleeping)
{
    sleeping_ = sleeping;
    updateNotice();
}

void QVideoWndWidget::setStreamNotice(const QString& text)
{
    streamNotice_ = text;
    updateNotice();
}

void QVideoWndWidget::updateNotice()
{
    // Sleeping wins. The stream notice is kept and shows again when sleep ends.
    videoLabel_->setNotice(sleeping_ ? tr("Sleeping") : streamNotice_);
}

void QVideoWndWidget::setVideoPlay(QVideoPlay* play)
{
    videoPlay_ = play;
    // Every resize then sends the surface to the player through sendUpdateHWndSignals.
    if (play) connect(this, &QVideoWndWidget::sendUpdateHWndSignals, play, &QVideoPlay::setUpdateHWndSlots);
}

void QVideoWndWidget::setDisplayMode(bool bVideo)
{
    if (bVideo) {
        view_->hide();
        videoLabel_->show();
        // Leaving picture mode removes every marker without emitting any delete signal.
        clearPixelMarkers();
        clearColMarkers();
        if (pixmapItem_) {
            // The view is fitted while the item still exists, which puts scale_ back to 1 before
            // the frame goes.
            fitPicture();
            scene_->removeItem(pixmapItem_);
            delete pixmapItem_;
            pixmapItem_ = nullptr;
        }
        // 0 means video shown, 1 means picture view shown.
        displayMode_ = 0;
    } else {
        videoLabel_->hide();
        view_->show();
        displayMode_ = 1;
    }
}

void QVideoWndWidget::setViewUpdatesEnabled(bool enabled)
{
    viewUpdates_ = enabled;
    // While updates are off the surface gets an empty pixmap; idle_ keeps the last one set so it
    // can return.
    videoLabel_->setIdlePixmap(enabled ? idle_ : QPixmap());
}

void QVideoWndWidget::setIdlePixmap(const QPixmap& pixmap)
{
    idle_ = pixmap;
    if (viewUpdates_) videoLabel_->setIdlePixmap(idle_);
}

int QVideoWndWidget::markerWidthForScale(double scale)
{
    return BadMarkerItem::widthForScale(scale);
}

void QVideoWndWidget::setShowImageSlot(const QImage& image, int nW, int nH)
{
    // A null frame, or one whose size disagrees with nW and nH, is dropped.
    if (image.isNull() || image.width() != nW || image.height() != nH) return;
    // Only a size change forces a refit. Frames of the same size keep the user's zoom and pan.
    if (nW != imageWidth_ || nH != imageHeight_) {
        imageWidth_ = nW;
        imageHeight_ = nH;
        fitNext_ = true;
    }
    // The camera flips only its display frame; turned back, scene
    // coordinates are the sensor's, as the bad-pixel lists are.
    const QPixmap pixmap = QPixmap::fromImage(ImageOrientation::apply(image, DeviceSdkWrapper::getInstance().getFlipMode()));
    // One pixmap item is reused for every frame after the first.
    if (pixmapItem_)
        pixmapItem_->setPixmap(pixmap);
    else
        pixmapItem_ = scene_->addPixmap(pixmap);
    if (fitNext_) {
        // The scene rect matches the frame, so panning and fitting cover exactly the picture.
        scene_->setSceneRect(pixmap.rect());
        fitPicture();
        fitNext_ = false;
    }
}

void QVideoWndWidget::fitPicture()
{
    if (pixmapItem_) view_->fitInView(pixmapItem_, Qt::KeepAspectRatio);
    // scale_ measures wheel zoom from the fitted view, and 1 means fitted. Marker lines are
    // resized to match.
    scale_ = 1.0;
    updateMarkerWidth(scale_);
}

void QVideoWndWidget::AutoResizeActSlot()
{
    fitPicture();
}

void QVideoWndWidget::zoomAt(double factor, const QPointF& scenePos)
{
    // Keep the scene point under the mouse where it was.
    const QPointF before = view_->mapFromScene(scenePos);
    // The scale is about the view's anchor, so the point drifts. If it moved from view x 200 to
    // 220, the bar advances 20 and the point is back under the mouse.
    view_->scale(factor, factor);
    const QPointF after = view_->mapFromScene(scenePos);
    const QPointF shift = after - before;
    view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value() + qRound(shift.x()));
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + qRound(shift.y()));
    // scale_ follows the applied factor, so the bounds at the wheel test use the true zoom.
    scale_ *= factor;
}

void QVideoWndWidget::updateMarkerWidth(double scale)
{
    BadMarkerItem::applyScale(scene_, scale);
}

QGraphicsRectItem* QVideoWndWidget::createMarkerItem(int kind, const QVector<QPoint>& corners)
{
    // Empty corners give null and add nothing.
    if (corners.isEmpty()) return nullptr;
    const QPoint at = corners.first();
    if (kind == BadPixelItem::kKind) {
        auto* item = new BadPixelItem();
        item->setOwnerWidget(this);
        item->setPos(at);
        item->setRect(BadPixelItem::markerRect(BadPixelItem::lineWidth()));
        scene_->addItem(item);
        // Appended last, the marker's row is the new last index.
        pixels_.append({at.x(), at.y(), item});
        return item;
    }
    if (kind == BadPixelColItem::kKind) {
        // A column spans the whole frame height held in gVideoHeight.
        const int height = gVideoHeight;
        auto* item = new BadPixelColItem();
        item->setOwnerWidget(this);
        item->setColumn(at.x(), height);
        item->setRect(BadPixelColItem::markerRect(BadPixelColItem::lineWidth(), height));
        scene_->addItem(item);
        cols_.append({at.x(), item});
        return item;
    }
    return nullptr;
}

void QVideoWndWidget::removeMarker(QGraphicsRectItem* item)
{
    // The item's back pointer is cleared before it leaves the scene and is deleted.
    if (auto* pixel = dynamic_cast<BadPixelItem*>(item)) pixel->setOwnerWidget(nullptr);
    if (auto* col = dynamic_cast<BadPixelColItem*>(item)) col->setOwnerWidget(nullptr);
    scene_->removeItem(item);
    delete item;
}

void QVideoWndWidget::clearPixelMarkers()
{
    // Every item is deleted first, then the entries pointing to them are dropped.
    for (const PixelEntry& e : pixels_) removeMarker(e.item);
    pixels_.clear();
}

void QVideoWndWidget::clearColMarkers()
{
    for (const ColEntry& e : cols_) removeMarker(e.item);
    cols_.clear();
}

QVector<QPoint> QVideoWndWidget::badPixels() const
{
    QVector<QPoint> out;
    for (const PixelEntry& e : pixels_) out.append(QPoint(e.x, e.y));
    return out;
}

QVector<int> QVideoWndWidget::badCols() const
{
    QVector<int> out;
    for (const ColEntry& e : cols_) out.append(e.x);
    return out;
}

BadPixelItem* QVideoWndWidget::badPixelItem(int row) const
{
    // An out-of-range row gives null rather than failing.
    return row >= 0 && row < pixels_.size() ? pixels_[row].item : nullptr;
}

BadPixelColItem* QVideoWndWidget::badColItem(int row) const
{
    return row >= 0 && row < cols_.size() ? cols_[row].item : nullptr;
}

void QVideoWndWidget::selectBadPixelRow(BadPixelItem* item)
{
    // The table caused this selection, so nothing is sent back.
    if (tableSelecting_) return;
    for (int i = 0; i < pixels_.size(); ++i) {
        if (pixels_[i].item == item) {
            emit sendHighlightBadPixelSignal(i);
            return;
        }
    }
}

void QVideoWndWidget::selectBadColRow(BadPixelColItem* item)
{
    if (tableSelecting_) return;
    for (int i = 0; i < cols_.size(); ++i) {
        if (cols_[i].item == item) {
            emit sendHighlightBadColSignal(i);
            return;
        }
    }
}

void QVideoWndWidget::popItemContextMenu()
{
    // A menu already open is left where it is.
    if (!menu_->isVisible()) menu_->popup(QCursor::pos());
}

void QVideoWndWidget::AddBPActSlot()
{
    // menuPos_ lies inside the picture, so truncation acts as floor: 12.7 becomes pixel 12.
    const int x = static_cast<int>(menuPos_.x());
    const int y = static_cast<int>(menuPos_.y());
    // An existing pixel is refused with a message, and nothing is emitted.
    for (const PixelEntry& e : pixels_) {
        if (e.x == x && e.y == y) {
            ShowMessageBox(this, tr("The bad pixel is set"), true);
            return;
        }
    }
    createMarkerItem(BadPixelItem::kKind, pixelCorners(x, y));
    emit sendAddBadPixelSignal(x, y);
}

void QVideoWndWidget::AddBPColActSlot()
{
    const int x = static_cast<int>(menuPos_.x());
    // The first entry that matches decides. An existing column 40 blocks 39, 40 and 41.
    for (const ColEntry& e : cols_) {
        if (e.x == x) {
            ShowMessageBox(this, tr("The bad column is set"), true);
            return;
        }
        if (e.x == x - 1 || e.x == x + 1) {
            ShowMessageBox(this, tr("There are adjacent bad columns"), true);
            return;
        }
    }
    createMarkerItem(BadPixelColItem::kKind, columnCorners(x, gVideoHeight));
    emit sendAddBadColSignal(x);
}

void QVideoWndWidget::DelBPActSlot()
{
    // The list is rebuilt from the unselected entries, and each removed marker is announced with
    // its coordinates.
    QVector<PixelEntry> kept;
    for (const PixelEntry& e : pixels_) {
        if (e.item->isSelected()) {
            removeMarker(e.item);
            emit sendDeleteBadPixelSignal(e.x, e.y);
        } else {
            kept.append(e);
        }
    }
    pixels_ = kept;
}

void QVideoWndWidget::DelBPColActSlot()
{
    QVector<ColEntry> kept;
    for (const ColEntry& e : cols_) {
        if (e.item->isSelected()) {
            removeMarker(e.item);
            emit sendDeleteBadColSignal(e.x);
        } else {
            kept.append(e);
        }
    }
    cols_ = kept;
}

void QVideoWndWidget::DelAllBPActSlot()
{
    // Nothing is removed or emitted unless the user confirms.
    if (!UiPrompts::instance().question(this, tr("Tip"), tr("Are you sure you want to delete all bad point markers?")))
        return;
    clearPixelMarkers();
    emit sendClearBadPixelsSignal();
}

void QVideoWndWidget::DelAllBPColActSlot()
{
    if (!UiPrompts::instance().question(this, tr("Tip"), tr("Are you sure you want to delete all bad column markers?")))
        return;
    clearColMarkers();
    emit sendClearBadColsSignal();
}

void QVideoWndWidget::getAllBadPixelsRetSlot(bool bRet, int nNum, QVector<int> rows, QVector<int> cols)
{
    // A failed or empty answer leaves the markers alone. Otherwise markers are added to those
    // already there, without the menu's duplicate checks.
    if (!bRet || nNum < 1) return;
    // The count is capped by the shortest input: nNum 5 with 3 rows gives 3. Rows are y and cols
    // are x.
    const int n = std::min({nNum, rows.size(), cols.size()});
    for (int i = 0; i < n; ++i) createMarkerItem(BadPixelItem::kKind, pixelCorners(cols[i], rows[i]));
}

void QVideoWndWidget::getAllBadColsRetSlot(bool bRet, int nNum, QVector<int> cols)
{
    if (!bRet || nNum < 1) return;
    const int n = std::min(nNum, cols.size());
    for (int i = 0; i < n; ++i) createMarkerItem(BadPixelColItem::kKind, columnCorners(cols[i], gVideoHeight));
}

void QVideoWndWidget::setHighlightTableBadPixelSlot(int nRow)
{
    // The table asked; telling it back would be an echo.
    tableSelecting_ = true;
    // Only nRow ends up selected, so -1 or any out-of-range row deselects all.
    for (int i = 0; i < pixels_.size(); ++i) pixels_[i].item->setSelected(i == nRow);
    tableSelecting_ = false;
}

void QVideoWndWidget::setHighlightTableBadColSlot(int nRow)
{
    tableSelecting_ = true;
    for (int i = 0; i < cols_.size(); ++i) cols_[i].item->setSelected(i == nRow);
    tableSelecting_ = false;
}

void QVideoWndWidget::setTableDeleteBadPixelSlot(int nRow)
{
    // An out-of-range row is ignored. No signal goes out, because the table made the request.
    if (nRow < 0 || nRow >= pixels_.size()) return;
    removeMarker(pixels_[nRow].item);
    pixels_.remove(nRow);
}

void QVideoWndWidget::setTableDeleteBadColSlot(int nRow)
{
    if (nRow < 0 || nRow >= cols_.size()) return;
    removeMarker(cols_[nRow].item);
    cols_.remove(nRow);
}

void QVideoWndWidget::setTableDeleteAllBadPixelsSlot()
{
    clearPixelMarkers();
}

void QVideoWndWidget::setTableDeleteAllBadColsSlot()
{
    clearColMarkers();
}

bool QVideoWndWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Objects other than the scene go to the base filter.
    if (watched != scene_) return QWidget::eventFilter(watched, event);
    // Right presses go to BadMarkerItem::takeRightPress first; an event it takes never reaches the
    // scene.
    if (BadMarkerItem::takeRightPress(event, scene_, view_->transform())) return true;
    switch (event->type()) {
        case QEvent::GraphicsSceneMouseRelease: {
            auto* me = static_cast<QGraphicsSceneMouseEvent*>(event);
            if (me->button() != Qt::LeftButton) break;
            // After a left release, a kind with nothing selected sends -1 so its table drops the
            // highlight.
            if (!BadMarkerItem::anySelected(scene_, BadPixelItem::kKind)) emit sendHighlightBadPixelSignal(-1);
            if (!BadMarkerItem::anySelected(scene_, BadPixelColItem::kKind)) emit sendHighlightBadColSignal(-1);
            break;
        }
        case QEvent::GraphicsSceneWheel: {
            auto* we = static_cast<QGraphicsSceneWheelEvent*>(event);
            if (we->delta() > 0) {
                // The bound is tested before the step, so the last step can pass it: 29 × 1.1 =
                // 31.9.
                if (scale_ < kMaxScale) zoomAt(kZoomInFactor, we->scenePos());
            } else if (we->delta() < 0) {
                if (scale_ > kMinScale) zoomAt(kZoomOutFactor, we->scenePos());
            }
            // The width is renewed even when a bound blocked the step.
            updateMarkerWidth(scale_);
            we->accept();
            // The wheel is consumed here, so the view does not scroll it.
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void QVideoWndWidget::mousePressEvent(QMouseEvent* event)
{
    // A press in full screen announces the full-screen size again.
    if (isFullScreen()) emit sendUpdateSceneViewSizeSignal(true);
    if (event->button() == Qt::RightButton && view_->isVisible()) {
        // The widget position is mapped through the viewport into scene coordinates.
        const QPointF at = view_->mapToScene(view_->viewport()->mapFrom(this, event->pos()));
        // The menu appears only over the picture.
        if (at.x() >= 0 && at.x() < imageWidth_ && at.y() >= 0 && at.y() < imageHeight_) {
            menuPos_ = at;
            actions_[kDeleteAllBP]->setEnabled(!pixels_.isEmpty());
            actions_[kDeleteAllBPCol]->setEnabled(!cols_.isEmpty());
            const QGraphicsItem* item = scene_->itemAt(at, view_->transform());
            // Item data 1 is read as the marker kind, and empty space gives 0. Delete is enabled
            // only for the kind under the pointer.
            const int kind = item ? item->data(1).toInt() : 0;
            actions_[kDeleteBP]->setEnabled(kind == BadPixelItem::kKind);
            actions_[kDeleteBPCol]->setEnabled(kind == BadPixelColItem::kKind);
            menu_->popup(event->globalPos());
        }
    }
    QWidget::mousePressEvent(event);
}

void QVideoWndWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    setVideoFullScreenSlot();
    QWidget::mouseDoubleClickEvent(event);
}

void QVideoWndWidget::setVideoFullScreenSlot()
{
    // Full screen is for the rendered video only.
    if (!videoLabel_->isVisibleTo(this)) return;
    toggleFullScreen();
}

void QVideoWndWidget::toggleFullScreen()
{
    if (isFullScreen()) {
        // Going back to SubWindow embeds the widget in its parent again. showNormal is needed
        // because changing the flags hides the widget.
        setWindowFlags(Qt::SubWindow);
        showNormal();
    } else {
        // The screen the video is on, also where no window manager honours
        // the full-screen state (a bare X server): the window takes its size.
        const QWindow* handle = window()->windowHandle();
        const QScreen* screen = handle ? handle->screen() : QGuiApplication::primaryScreen();
        // Only a top-level window can go full screen, so the flag changes first.
        setWindowFlags(Qt::Window);
        if (screen) setGeometry(screen->geometry());
        showFullScreen();
    }
    // This is emitted after the switch and carries the new state.
    emit sendUpdateSceneViewSizeSignal(isFullScreen());
}

void QVideoWndWidget::keyPressEvent(QKeyEvent* event)
{
    // Escape only ends full screen; every other key goes to the base.
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        toggleFullScreen();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVideoWndWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize gives the player the surface again.
    emit sendUpdateHWndSignals(videoLabel_);
}

void QVideoWndWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
