/*
 * Implements the bad-pixel and bad-column editor: a zoomable graphics view showing the camera's
 * live preview, beside two tables that list the marked pixels and columns. A QVideoPlay worker on
 * thread_ produces frames. The newest frame waits in mailbox_ and is drawn on the GUI thread,
 * turned back to sensor orientation so that scene coordinates equal list coordinates.
 * BadPixelTables keeps the entries and table rows and runs the load, Set and Save exchanges.
 * entryAdded, entryRemoved and entriesCleared keep pixelItems_ and colItems_ index-parallel to the
 * lists. A right press on the picture opens a menu whose actions add or delete marks at the
 * pressed scene position.
 */
#include "QBadPixelChoose.h"

#include <QAction>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "core/DeviceSdkWrapper.h"
#include "core/ImageOrientation.h"
#include "core/dialogs/QLoadingMsgDlg.h"
#include "core/dialogs/UiPrompts.h"
#include "video/BadPixelColItem.h"
#include "video/BadPixelItem.h"
#include "video/FrameRgb.h"
#include "video/QVideoPlay.h"

namespace {

using C = QBadPixelChoose;
using Kind = BadPixelLists::Kind;

constexpr int kColumns = BadPixelTables::kColumns;
constexpr int kButtonColumn = BadPixelTables::kButtonColumn;
constexpr int kTitleRow = 0;
// One wheel notch scales by one of these factors. They do not cancel: one step in, then one out,
// leaves zoom_ at 0.99.
constexpr double kZoomIn = 1.1;
constexpr double kZoomOut = 0.9;
// The bounds are checked before a step, so the zoom can end just past them. From 1.0, the 36th
// step in gives about 30.9, and the 12th step out gives about 0.28.
constexpr double kMaxZoom = 30.0;
constexpr double kMinZoom = 0.3;

// Entry i labels and names actions_[i], which initConnect reaches through kAddBP to kImageSize.
// The order here therefore decides which slot each label triggers.
const char* const kActionTexts[C::kActions] = {
    QT_TRANSLATE_NOOP("QBadPixelChoose", "AddBP"),       QT_TRANSLATE_NOOP("QBadPixelChoose", "DeleteBP"),
    QT_TRANSLATE_NOOP("QBadPixelChoose", "DeleteAllBP"), QT_TRANSLATE_NOOP("QBadPixelChoose", "AddBPCol"),
    QT_TRANSLATE_NOOP("QBadPixelChoose", "DeleteBPCol"), QT_TRANSLATE_NOOP("QBadPixelChoose", "DeleteAllBPCol"),
    QT_TRANSLATE_NOOP("QBadPixelChoose", "ImageSize")};
const char* const kActionNames[C::kActions] = {"AddBP",       "DeleteBP",       "DeleteAllBP", "AddBPCol",
                                               "DeleteBPCol", "DeleteAllBPCol", "ImageSize"};

// What differs between the pixel and the column side of the editor.
struct KindInfo {
    // Title of the coordinate column in this kind's table.
    const char* coordinateTitle;
    // Slot for a data row's delete button.
    void (C::*rowButtonClicked)();
    // Slot for the title row's delete-all button.
    void (C::*titleButtonClicked)();
    // Slot for a press on one of this kind's cells.
    void (C::*cellPressed)(int, int);
};

// Entry 0 serves pixels and entry 1 serves columns, as infoOf picks them.
const KindInfo kInfo[BadPixelLists::kKinds] = {
    {QT_TRANSLATE_NOOP("QBadPixelChoose", "BadPixelCoordinate"), &C::onTableBtnClicked,
     &C::onTableAllBPDelBtnClicked, &C::onBadPixelCellClicked},
    {QT_TRANSLATE_NOOP("QBadPixelChoose", "BadPixelColCoordinate"), &C::onTableBtnDelColClicked,
     &C::onTableAllDelColBtnClicked, &C::onBadPixelColCellClicked},
};

// Pixels come first: the tables are laid out, labelled and connected in this order.
const Kind kKinds[] = {BadPixelLists::Pixels, BadPixelLists::Cols};

const KindInfo& infoOf(Kind kind)
{
    // Any kind other than Pixels gets the column entry.
    return kInfo[kind == BadPixelLists::Pixels ? 0 : 1];
}

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

}  // namespace

// retranslateText runs last because it writes into the title items and actions that initUI
// creates.
QBadPixelChoose::QBadPixelChoose(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QBadPixelChoose"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    initUI();
    initConnect();
    retranslateText();
}

QBadPixelChoose::~QBadPixelChoose()
{
    // The worker goes with its thread and gives its frame sink back.
    thread_.quit();
    thread_.wait();
    // The scene goes first, while the markers' owner is still whole.
    pixelItems_.clear();
    colItems_.clear();
    BadMarkerItem::destroyScene(view_, scene_, this);
}

void QBadPixelChoose::initUI()
{
    resize(623, 589);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("VBoxLayout_1"));
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    scene_ = new QGraphicsScene(this);
    view_ = new QGraphicsView(scene_, this);
    view_->setObjectName(QStringLiteral("GraphicsView"));
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setGeometry(10, 10, 1024, 780);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setInteractive(true);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setDragMode(QGraphicsView::ScrollHandDrag);
    // Wheel zoom in eventFilter scales around the point under the cursor. With the scroll bars
    // off, panning is by hand drag only.
    view_->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    view_->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    view_->setStyleSheet(QStringLiteral("border:0px"));
    left->addWidget(view_, 1);
    left->addItem(new QSpacerItem(40, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(left, 1);
    // Scene events reach eventFilter before the scene handles them; the filter uses them for zoom
    // and for clearing the table selection.
    scene_->installEventFilter(this);

    auto* line = new QLabel(this);
    line->setObjectName(QStringLiteral("Line2Label"));
    line->setFixedWidth(1);
    line->hide();
    outer->addWidget(line);

    auto* module = new QWidget(this);
    module->setObjectName(QStringLiteral("ModuleWidget"));
    module->setFixedWidth(250);
    auto* column = new QVBoxLayout(module);
    column->setObjectName(QStringLiteral("verticalLayout_11"));
    column->setSpacing(20);
    column->setContentsMargins(0, 0, 0, 20);
    for (Kind kind : kKinds) {
        tableWidgets_[kind] = makeTable(kind);
        column->addWidget(tableWidgets_[kind], 1);
        // The spacer is 40 high below the pixel table and 73 below the column table.
        column->addItem(new QSpacerItem(20, kind == BadPixelLists::Pixels ? 40 : 73, QSizePolicy::Minimum,
                                        QSizePolicy::Fixed));
    }
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_12"));
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 0, 0, 0);
    setBtn_ = new QPushButton(module);
    setBtn_->setObjectName(QStringLiteral("IconTextHBtn"));
    saveBtn_ = new QPushButton(module);
    saveBtn_->setObjectName(QStringLiteral("BtnStyle1"));
    buttons->addStretch(1);
    buttons->addWidget(setBtn_);
    buttons->addSpacing(20);
    buttons->addWidget(saveBtn_);
    buttons->addStretch(1);
    for (QPushButton* b : {setBtn_, saveBtn_}) b->setFixedSize(100, 32);
    column->addLayout(buttons);
    outer->addWidget(module);

    menu_ = new QMenu(this);
    for (int i = 0; i < kActions; ++i) {
        actions_[i] = new QAction(menu_);
        actions_[i]->setObjectName(kActionNames[i]);
        menu_->addAction(actions_[i]);
    }

    busy_ = new QLoadingMsgDlg(this);
    busy_->hide();
    tables_ = new BadPixelTables(this, this, tableWidgets_, busy_, kTitleRow + 1);
    // Marks the camera refused stay on the picture, unsent, for the next Set.
    tables_->keepUnsentOnRefusal(true);

    // The preview worker has no parent so that it can be moved, and it is moved before thread_
    // starts. It is deleted when thread_ finishes.
    videoPlay_ = new QVideoPlay;
    videoPlay_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("BadPixelPreview"));
    thread_.start(QThread::InheritPriority);
}

QTableWidget* QBadPixelChoose::makeTable(Kind kind)
{
    auto* table = new QTableWidget(this);
    table->setObjectName(QStringLiteral("TemperRuleTableWidget"));
    table->setColumnCount(kColumns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    // The title row reads as a heading and is never selected.
    table->setRowCount(1);
    // Items cover the columns before kButtonColumn; the button column carries a widget instead.
    for (int c = 0; c < kButtonColumn; ++c) {
        QTableWidgetItem* title = centredItem(QString());
        title->setFlags(Qt::ItemIsEnabled);
        QFont font = title->font();
        font.setBold(true);
        title->setFont(font);
        table->setItem(kTitleRow, c, title);
    }
    auto* button = new QPushButton(table);  // owned by the cell
    button->setObjectName(QStringLiteral("delBtnStyle"));
    button->setFocusPolicy(Qt::NoFocus);
    // The title button deletes every entry of this kind, after confirmation.
    connect(button, &QPushButton::clicked, this, infoOf(kind).titleButtonClicked);
    table->setCellWidget(kTitleRow, kButtonColumn, button);
    return table;
}

void QBadPixelChoose::initConnect()
{
    // These requests run on the worker's thread, since videoPlay_ lives there.
    connect(this, &C::sendVideoPlaySignals, videoPlay_, &QVideoPlay::setVideoPlaySlots);
    connect(this, &C::sendVideoStopPlaySignals, videoPlay_, &QVideoPlay::setVideoStopPlaySlot);
    connect(&thread_, &QThread::finished, videoPlay_, &QObject::deleteLater);
    // On the worker's thread: the newest frame waits in the box, and the
    // editor is woken only when the box was empty, so a busy GUI skips
    // frames instead of queueing them. The thread ends before the editor.
    connect(
        videoPlay_, &QVideoPlay::sendYUVSignals, videoPlay_,
        [this](const FramePtr& frame, int, int) {
            if (mailbox_.put(frame)) QMetaObject::invokeMethod(this, &C::showPendingFrame, Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    connect(actions_[kAddBP], &QAction::triggered, this, &C::AddBPActSlots);
    connect(actions_[kDeleteBP], &QAction::triggered, this, &C::DelBPActSlots);
    connect(actions_[kDeleteAllBP], &QAction::triggered, this, &C::DelAllBPActSlots);
    connect(actions_[kAddBPCol], &QAction::triggered, this, &C::AddBPColActSlots);
    connect(actions_[kDeleteBPCol], &QAction::triggered, this, &C::DelBPColActSlots);
    connect(actions_[kDeleteAllBPCol], &QAction::triggered, this, &C::DelAllBPColActSlots);
    connect(actions_[kImageSize], &QAction::triggered, this, &C::AutoResizeActSlots);
    connect(saveBtn_, &QPushButton::clicked, this, &C::onBtnSaveSlots);
    connect(setBtn_, &QPushButton::clicked, this, &C::onBtnSetSlots);
    for (Kind kind : kKinds)
        connect(tableWidgets_[kind], &QTableWidget::cellPressed, this, infoOf(kind).cellPressed);
    tables_->passRequestsOn(this);
}

void QBadPixelChoose::retranslateText()
{
    setWindowTitle(tr("QBadPixelChoose"));
    for (int i = 0; i < kActions; ++i) actions_[i]->setText(tr(kActionTexts[i]));
    for (Kind kind : kKinds) {
        // Column 0 gets the number heading and column 1 gets the coordinate heading of the kind.
        tableWidgets_[kind]->item(kTitleRow, 0)->setText(tr("Number"));
        tableWidgets_[kind]->item(kTitleRow, 1)->setText(tr(infoOf(kind).coordinateTitle));
    }
    setBtn_->setText(tr("Set"));
    saveBtn_->setText(tr("Save"));
}

void QBadPixelChoose::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateText();
    QWidget::changeEvent(event);
}

QPushButton* QBadPixelChoose::rowButton(Kind kind, int row) const
{
    // Rows outside the table give null, as does a cell whose widget is not a button. Row 0 gives
    // the title row's button.
    if (row < 0 || row >= tableWidgets_[kind]->rowCount()) return nullptr;
    return qobject_cast<QPushButton*>(tableWidgets_[kind]->cellWidget(row, kButtonColumn));
}

QPointF QBadPixelChoose::menuScenePos() const
{
    return menuPos_;
}

void QBadPixelChoose::setMenuScenePos(const QPointF& scenePos)
{
    menuPos_ = scenePos;
}

// ---- Prompts -------------------------------------------------------------

void QBadPixelChoose::notice(const QString& text)
{
    UiPrompts::instance().notice(this, text);
}

// ---- Preview -------------------------------------------------------------

void QBadPixelChoose::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A zero from USBSDK_Connect is taken as no camera: the notice shows and no preview starts.
    if (USBSDK_Connect() == 0) {
        notice(CameraRefusal::noCamera());
        return;
    }
    // Hiding stopped the preview; showing takes it up again.
    emit sendVideoPlaySignals(view_, false);
    // A picture kept from earlier is refitted, which resets zoom_ to 1.
    if (pixmapItem_) fitPicture();
}

void QBadPixelChoose::hideEvent(QHideEvent* event)
{
    // Only this editor's frames stop; a minimised window keeps them.
    if (!event->spontaneous()) {
        emit sendVideoStopPlaySignals();
        // Clearing drops a frame that arrived before the stop, so a showPendingFrame call still
        // queued finds the box empty.
        mailbox_.clear();
    }
    QWidget::hideEvent(event);
}

void QBadPixelChoose::showPendingFrame()
{
    // take empties the box. It gives null when the box was cleared, and then nothing is drawn.
    const FramePtr frame = mailbox_.take();
    if (frame) setShowImage(frame, frame->width, frame->height);
}

void QBadPixelChoose::setShowImage(const FramePtr& frame, int nW, int nH)
{
    // A frame is drawn only if both sizes are positive and agree with the frame's own width and
    // height.
    if (!frame || nW < 1 || nH < 1 || frame->width != nW || frame->height != nH) return;
    if (!FrameRgb::convert(*frame, rgb_)) return;  // out of memory: the frame is skipped
    // A change of size refits the view further down this call.
    const bool resized = nW != frameWidth_ || nH != frameHeight_;
    if (resized) {
        frameWidth_ = nW;
        frameHeight_ = nH;
        fitNext_ = true;
        // Column bands span the picture, whatever size it has now.
        for (BadPixelColItem* item : colItems_) {
            item->setColumn(item->column(), nH);
            item->setRect(BadPixelColItem::markerRect(BadPixelColItem::lineWidth(), nH));
        }
    }
    // The camera flips only its display frame; turned back, scene
    // coordinates are the sensor's, as the lists are.
    const QPixmap pixmap =
        QPixmap::fromImage(ImageOrientation::apply(rgb_, DeviceSdkWrapper::getInstance().getFlipMode()));
    // The pixmap item is made on the first frame, and afterwards only its pixmap changes.
    if (pixmapItem_) {
        pixmapItem_->setPixmap(pixmap);
    } else {
        pixmapItem_ = scene_->addPixmap(pixmap);
        pixmapItem_->setZValue(0);
    }
    if (fitNext_) {
        // The scene rect is the picture, so fitting and panning cover the picture only.
        scene_->setSceneRect(pixmap.rect());
        view_->fitInView(pixmapItem_, Qt::KeepAspectRatio);
        fitNext_ = false;
    }
    ++framesShown_;
}

void QBadPixelChoose::fitPicture()
{
    if (pixmapItem_) view_->fitInView(pixmapItem_, Qt::KeepAspectRatio);
    // The fitted view is the baseline from which eventFilter's zoom bounds count.
    zoom_ = 1.0;
}

void QBadPixelChoose::dropPicture()
{
    // With no picture there is nothing to drop, and fitNext_ stays as it is.
    if (!pixmapItem_) return;
    scene_->removeItem(pixmapItem_);
    delete pixmapItem_;
    pixmapItem_ = nullptr;
    // The next picture is fitted anew, whatever its size.
    fitNext_ = true;
}

void QBadPixelChoose::AutoResizeActSlots()
{
    fitPicture();
}

void QBadPixelChoose::updateMarkerWidth(double scale)
{
    // Every marker in the scene gets the factor through BadMarkerItem.
    BadMarkerItem::applyScale(scene_, scale);
}

// ---- Marks -----------------------------------------------------------------

BadMarkerItem* QBadPixelChoose::marker(Kind kind, int index) const
{
    // value gives null for an index that has no marker.
    if (kind == BadPixelLists::Pixels) return pixelItems_.value(index);
    return colItems_.value(index);
}

void QBadPixelChoose::rowButtonMade(Kind kind, QPushButton* button)
{
    // Each new row's delete button removes its own row through the kind's row slot.
    connect(button, &QPushButton::clicked, this, infoOf(kind).rowButtonClicked);
}

// Entry `index` of the lists gets its marker.
void QBadPixelChoose::entryAdded(Kind kind, int index)
{
    if (kind == BadPixelLists::Pixels) {
        // A pixel marker sits at the entry's x and y, because scene and sensor coordinates are the
        // same.
        const QPoint at = lists().pixel(index);
        auto* item = new BadPixelItem;
        item->setOwnerWidget(this);
        item->setPos(at.x(), at.y());
        item->setRect(BadPixelItem::markerRect(BadPixelItem::lineWidth()));
        scene_->addItem(item);
        // The marker is inserted at index, so later markers shift just as the list entries do.
        pixelItems_.insert(index, item);
    } else {
        auto* item = new BadPixelColItem;
        item->setOwnerWidget(this);
        // Placed before it joins the scene, so the band stays on its column
        // at the picture's right edge too.
        item->setColumn(lists().col(index), frameHeight_);
        item->setRect(BadPixelColItem::markerRect(BadPixelColItem::lineWidth(), frameHeight_));
        scene_->addItem(item);
        colItems_.insert(index, item);
    }
}

void QBadPixelChoose::dropMarker(BadMarkerItem* item)
{
    // A null marker is ignored. Otherwise the owner link is cut before the item leaves the scene
    // and is deleted.
    if (!item) return;
    item->setOwnerWidget(nullptr);
    scene_->removeItem(item);
    delete item;
}

void QBadPixelChoose::entryRemoved(Kind kind, int index)
{
    dropMarker(marker(kind, index));
    // Removing at index keeps the markers parallel to the lists. The remembered highlighted row no
    // longer holds, so it is reset.
    if (kind == BadPixelLists::Pixels)
        pixelItems_.remove(index);
    else
        colItems_.remove(index);
    highlighted_[kind] = -1;
}

void QBadPixelChoose::entriesCleared(Kind kind)
{
    // The loop runs to lists().count(kind), so it drops as many markers as the lists count at the
    // time of the call.
    for (int i = 0; i < lists().count(kind); ++i) dropMarker(marker(kind, i));
    if (kind == BadPixelLists::Pixels)
        pixelItems_.clear();
    else
        colItems_.clear();
    highlighted_[kind] = -1;
}

// Removes every entry whose marker is selected, through tables_, so the table rows go too. For
// example, with markers 1 and 3 of five selected, entry 3 goes first, then entry 1.
void QBadPixelChoose::deleteSelectedMarks(Kind kind)
{
    // From the end, so the indexes still to look at keep their entries.
    for (int i = lists().count(kind) - 1; i >= 0; --i)
        if (marker(kind, i)->isSelected()) tables_->remove(kind, i);
    tableWidgets_[kind]->clearSelection();
}

void QBadPixelChoose::deleteAllConfirmed(Kind kind)
{
    // Nothing changes unless the user confirms.
    if (tables_->confirmDeleteAll(kind)) tables_->clear(kind);
}

// sender() is the clicked row button, which tables_ maps to the index of the entry it deletes.
void QBadPixelChoose::deleteClickedRow(Kind kind)
{
    // The title row's button has a slot of its own.
    tables_->remove(kind, tables_->indexOfButton(kind, sender()));
}

void QBadPixelChoose::AddBPActSlots()
{
    // Scene coordinates are truncated to the pixel: 12.7 and 45.2 give 12 and 45.
    const int x = static_cast<int>(menuPos_.x());
    const int y = static_cast<int>(menuPos_.y());
    qDebug() << "x=" << x << "y=" << y;
    // A pixel that is already listed is refused with a notice instead of being added twice.
    if (lists().findPixel(x, y) >= 0)
        notice(tr("The bad pixel is set"));
    else
        tables_->add(BadPixelLists::Pixels, x, y);
    // The table selection is cleared either way.
    pixelTable()->clearSelection();
}

void QBadPixelChoose::AddBPColActSlots()
{
    const int x = static_cast<int>(menuPos_.x());
    // Same and Adjacent refuse the column. Only None adds it, with y 0, since a column has no row.
    switch (lists().colClash(x)) {
        case BadPixelLists::ColClash::Same:
            notice(tr("The bad column is set"));
            break;
        case BadPixelLists::ColClash::Adjacent:
            notice(tr("There are adjacent bad columns"));
            break;
        case BadPixelLists::ColClash::None:
            tables_->add(BadPixelLists::Cols, x, 0);
            break;
    }
    colTable()->clearSelection();
}

void QBadPixelChoose::DelBPActSlots()
{
    deleteSelectedMarks(BadPixelLists::Pixels);
}

void QBadPixelChoose::DelBPColActSlots()
{
    deleteSelectedMarks(BadPixelLists::Cols);
}

void QBadPixelChoose::DelAllBPActSlots()
{
    deleteAllConfirmed(BadPixelLists::Pixels);
}

void QBadPixelChoose::DelAllBPColActSlots()
{
    deleteAllConfirmed(BadPixelLists::Cols);
}

// The title row's button runs the same confirmed delete-all as the menu action.
void QBadPixelChoose::onTableAllBPDelBtnClicked()
{
    deleteAllConfirmed(BadPixelLists::Pixels);
}

void QBadPixelChoose::onTableAllDelColBtnClicked()
{
    deleteAllConfirmed(BadPixelLists::Cols);
}

void QBadPixelChoose::onTableBtnClicked()
{
    deleteClickedRow(BadPixelLists::Pixels);
}

void QBadPixelChoose::onTableBtnDelColClicked()
{
    deleteClickedRow(BadPixelLists::Cols);
}

// ---- Selection -----------------------------------------------------------

void QBadPixelChoose::pressCell(Kind kind, int row)
{
    // The table row is mapped to an entry index; a negative index is ignored.
    const int index = lists().indexAt(kind, row);
    if (index < 0) return;
    if (row != highlighted_[kind]) {
        // Deselects the marker of the previously highlighted row, when there is one.
        BadMarkerItem* previous = marker(kind, lists().indexAt(kind, highlighted_[kind]));
        if (previous) previous->setSelected(false);
    }
    marker(kind, index)->setSelected(true);
}

void QBadPixelChoose::onBadPixelCellClicked(int row, int column)
{
    Q_UNUSED(column);
    pressCell(BadPixelLists::Pixels, row);
}

void QBadPixelChoose::onBadPixelColCellClicked(int row, int column)
{
    Q_UNUSED(column);
    pressCell(BadPixelLists::Cols, row);
}

// Linear search for the marker. The table selects its row, and highlighted_ remembers that row for
// pressCell.
void QBadPixelChoose::selectRowOf(Kind kind, const BadMarkerItem* item)
{
    for (int i = 0; i < lists().count(kind); ++i) {
        if (marker(kind, i) == item) {
            tableWidgets_[kind]->selectRow(lists().rowOf(i));
            highlighted_[kind] = lists().rowOf(i);
            return;
        }
    }
}

void QBadPixelChoose::selectBadPixelRow(BadPixelItem* item)
{
    selectRowOf(BadPixelLists::Pixels, item);
}

void QBadPixelChoose::selectBadColRow(BadPixelColItem* item)
{
    selectRowOf(BadPixelLists::Cols, item);
}

void QBadPixelChoose::popItemContextMenu()
{
    openMenuAt(QCursor::pos());
}

void QBadPixelChoose::openMenuAt(const QPoint& globalPos)
{
    // Never a nested loop: the actions run when chosen.
    if (!menu_->isVisible()) menu_->popup(globalPos);
}

bool QBadPixelChoose::eventFilter(QObject* watched, QEvent* event)
{
    // Only the scene's events are handled here.
    if (watched != scene_) return QWidget::eventFilter(watched, event);
    // Right presses that BadMarkerItem takes stop here.
    if (BadMarkerItem::takeRightPress(event, scene_, view_->transform())) return true;
    switch (event->type()) {
        case QEvent::GraphicsSceneWheel: {
            auto* we = static_cast<QGraphicsSceneWheelEvent*>(event);
            // A positive delta zooms in and a negative one zooms out, each only inside the bounds;
            // zoom_ tracks the total scale.
            if (we->delta() > 0 && zoom_ < kMaxZoom) {
                zoom_ *= kZoomIn;
                view_->scale(kZoomIn, kZoomIn);
            } else if (we->delta() < 0 && zoom_ > kMinZoom) {
                zoom_ *= kZoomOut;
                view_->scale(kZoomOut, kZoomOut);
            }
            // Markers get the current zoom on every wheel event, even one outside the bounds.
            updateMarkerWidth(zoom_);
            we->accept();
            return true;
        }
        case QEvent::GraphicsSceneMouseRelease: {
            auto* me = static_cast<QGraphicsSceneMouseEvent*>(event);
            if (me->button() != Qt::LeftButton) break;
            // A click beside every marker leaves no row selected. The
            // release goes on: the scene ends its mouse grab with it.
            for (Kind kind : kKinds) {
                // Scene items carry kind tags of their own, mapped here from the list kind.
                const int markerKind = kind == BadPixelLists::Pixels ? BadPixelItem::kKind : BadPixelColItem::kKind;
                // When no marker of this kind is selected, the table selection and highlighted_
                // are dropped.
                if (!BadMarkerItem::anySelected(scene_, markerKind)) {
                    tableWidgets_[kind]->clearSelection();
                    highlighted_[kind] = -1;
                }
            }
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void QBadPixelChoose::mousePressEvent(QMouseEvent* event)
{
    // A right press the scene left over: the menu, on the picture only.
    if (event->button() == Qt::RightButton && pixmapItem_) {
        // Maps the widget position to the viewport, then to scene coordinates.
        const QPointF at = view_->mapToScene(view_->viewport()->mapFrom(this, event->pos()));
        // Only points on the picture open the menu; for a 640 by 512 frame, x runs from 0 to just
        // under 640.
        if (at.x() >= 0 && at.x() < frameWidth_ && at.y() >= 0 && at.y() < frameHeight_) {
            menuPos_ = at;
            // The delete-all actions are enabled only when their kind has entries.
            actions_[kDeleteAllBP]->setEnabled(lists().count(BadPixelLists::Pixels) > 0);
            actions_[kDeleteAllBPCol]->setEnabled(lists().count(BadPixelLists::Cols) > 0);
            if (const QGraphicsItem* item = scene_->itemAt(at, view_->transform())) {
                // data(1) holds the item's kind tag. Single delete is offered only for the kind
                // under the press.
                const int kind = item->data(1).toInt();
                actions_[kDeleteBP]->setEnabled(kind == BadPixelItem::kKind);
                actions_[kDeleteBPCol]->setEnabled(kind == BadPixelColItem::kKind);
            }
            openMenuAt(event->globalPos());
        }
    }
    QWidget::mousePressEvent(event);
}

// ---- Load, set and save ---------------------------------------------------

void QBadPixelChoose::refreshData()
{
    if (USBSDK_Connect() == 0) {
        // Without a camera, the tables and the picture are emptied and no load starts.
        for (Kind kind : kKinds) tables_->clear(kind);
        dropPicture();
        return;
    }
    // Starts the preview, then the load of both lists through tables_.
    emit sendVideoPlaySignals(view_, false);
    tables_->startLoad();
}

void QBadPixelChoose::getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols)
{
    // Answers from the worker are handed to tables_, which handles them.
    tables_->getAllBadPixelsRetSlot(bRet, nNum, rows, cols);
}

void QBadPixelChoose::getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols)
{
    tables_->getAllBadColsRetSlot(bRet, nNum, cols);
}

void QBadPixelChoose::onBtnSetSlots()
{
    // tables_ starts the Set and Save requests, and their answers come back through the forwarding
    // slots here.
    tables_->startSet();
}

void QBadPixelChoose::setAllBadPixelsRetSlot(bool bRet)
{
    tables_->setAllBadPixelsRetSlot(bRet);
}

void QBadPixelChoose::setAllBadColsRetSlot(bool bRet)
{
    tables_->setAllBadColsRetSlot(bRet);
}

void QBadPixelChoose::onBtnSaveSlots()
{
    tables_->startSave();
}

void QBadPixelChoose::setSaveAllBadSetRetSlot(bool bRet)
{
    tables_->setSaveAllBadSetRetSlot(bRet);
}
