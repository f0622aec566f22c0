// The bad-pixel editor of the advanced page: the camera's bad pixels and bad
// columns marked over a live preview of its own, listed in two tables (row 0
// of each is a title row with a delete-all button), written to the camera
// ("Set") and stored in it ("Save").
//
// The preview comes from a frame worker the editor owns, on a thread of its
// own, in RGB mode: the worker's frames arrive as shared frames, at most one
// waiting at a time, and are shown turned back to the sensor's orientation,
// so scene coordinates are camera pixels as the lists hold them. Hiding the
// editor stops only its own worker's frames; the camera stays connected for
// the live page.
//
// The camera requests leave as signals to the advanced page's device-command
// worker and come back into the result slots; lists travel by value. The
// tables, the list rules and the load, Set and Save flow are
// BadPixelTables', the same as the correction page's; the editor adds the
// markers. GUI thread only.
#pragma once

#include <QImage>
#include <QPointF>
#include <QThread>
#include <QVector>
#include <QWidget>

#include "calibration/BadPixelTables.h"
#include "video/BadMarkerOwner.h"
#include "video/FrameMailbox.h"
#include "core/LiveFrame.h"

class BadMarkerItem;
class QAction;
class QGraphicsPixmapItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsView;
class QLoadingMsgDlg;
class QMenu;
class QPushButton;
class QTableWidget;
class QVideoPlay;

class QBadPixelChoose : public QWidget, public BadMarkerOwner, private BadPixelTables::Owner {
    Q_OBJECT
public:
    // The context menu's actions, in menu order.
    enum MenuAction { kAddBP, kDeleteBP, kDeleteAllBP, kAddBPCol, kDeleteBPCol, kDeleteAllBPCol, kImageSize };
    static constexpr int kActions = kImageSize + 1;

    explicit QBadPixelChoose(QWidget* parent = nullptr);
    ~QBadPixelChoose() override;

    // With a camera: starts the preview and reloads both lists from the
    // camera. Without one: drops the marks and the picture.
    void refreshData();

    // Marker owner: a marker selected selects its table row; the context
    // menu for a selected marker.
    void selectBadPixelRow(BadPixelItem* item) override;
    void selectBadColRow(BadPixelColItem* item) override;
    void popItemContextMenu() override;

    // Marker half-width for the view's accumulated zoom.
    void updateMarkerWidth(double scale);

    // For tests.
    QTableWidget* pixelTable() const { return tableWidgets_[BadPixelLists::Pixels]; }
    QTableWidget* colTable() const { return tableWidgets_[BadPixelLists::Cols]; }
    QPushButton* setButton() const { return setBtn_; }
    QPushButton* saveButton() const { return saveBtn_; }
    QLoadingMsgDlg* busyDialog() const { return busy_; }
    QGraphicsView* graphicsView() const { return view_; }
    QGraphicsScene* graphicsScene() const { return scene_; }
    QGraphicsPixmapItem* pixmapItem() const { return pixmapItem_; }
    QMenu* contextMenu() const { return menu_; }
    QAction* menuAction(MenuAction which) const { return actions_[which]; }
    QVideoPlay* videoPlay() const { return videoPlay_; }
    const BadPixelLists& lists() const { return tables_->lists(); }
    BadPixelItem* badPixelItem(int index) const { return pixelItems_.value(index); }
    BadPixelColItem* badColItem(int index) const { return colItems_.value(index); }
    // The delete button of a table row (row 0: delete all); null for none.
    QPushButton* rowButton(BadPixelLists::Kind kind, int row) const;
    double zoomFactor() const { return zoom_; }
    QSize frameSize() const { return QSize(frameWidth_, frameHeight_); }
    quint64 framesShown() const { return framesShown_; }
    // Where the add actions put a mark: the scene point of the last right
    // press on the picture; the setter stores one as that press would,
    // without opening the menu.
    QPointF menuScenePos() const;
    void setMenuScenePos(const QPointF& scenePos);

signals:
    // To the own frame worker.
    void sendVideoPlaySignals(void* pParam, bool bVideo);
    void sendVideoStopPlaySignals();
    // To the advanced page's device-command worker.
    void sendGetALLBadColsSignal();
    void sendGetALLBadPixelsSignal();
    void sendSetAllBadPixelsSignal(const QVector<int>& rows, const QVector<int>& cols, int nNum);
    void sendSetAllBadColsSignal(const QVector<int>& cols, int nNum);
    void sendSaveAllBPSignal();

public slots:
    // Row buttons: the clicked row; title-row buttons: every entry.
    void onTableBtnClicked();
    void onTableAllBPDelBtnClicked();
    void onTableBtnDelColClicked();
    void onTableAllDelColBtnClicked();
    // One preview frame (nW x nH); other sizes are ignored. The frame is
    // shared: nothing is read from a buffer the worker may reuse.
    void setShowImage(const FramePtr& frame, int nW, int nH);
    void getAllBadPixelsRetSlot(bool bRet, int nNum, const QVector<int>& rows, const QVector<int>& cols);
    void getAllBadColsRetSlot(bool bRet, int nNum, const QVector<int>& cols);
    void setAllBadPixelsRetSlot(bool bRet);
    void setAllBadColsRetSlot(bool bRet);
    void setSaveAllBadSetRetSlot(bool bRet);
    void AddBPActSlots();
    void DelBPActSlots();
    void DelAllBPActSlots();
    void AddBPColActSlots();
    void DelBPColActSlots();
    void DelAllBPColActSlots();
    void AutoResizeActSlots();
    void onBtnSaveSlots();
    void onBtnSetSlots();
    void onBadPixelCellClicked(int row, int column);
    void onBadPixelColCellClicked(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using Kind = BadPixelLists::Kind;

    void initUI();
    void initConnect();
    void retranslateText();
    QTableWidget* makeTable(Kind kind);
    void setTitleRow(Kind kind);

    // The frame waiting in the mailbox, shown.
    void showPendingFrame();
    void fitPicture();
    void dropPicture();

    // BadPixelTables' owner: an entry's marker comes and goes with it.
    void rowButtonMade(Kind kind, QPushButton* button) override;
    void entryAdded(Kind kind, int index) override;
    void entryRemoved(Kind kind, int index) override;
    void entriesCleared(Kind kind) override;
    void readBack() override { refreshData(); }
    void dropMarker(BadMarkerItem* item);

    BadMarkerItem* marker(Kind kind, int index) const;
    void deleteSelectedMarks(Kind kind);
    void deleteAllConfirmed(Kind kind);
    void deleteClickedRow(Kind kind);
    void pressCell(Kind kind, int row);
    void selectRowOf(Kind kind, const BadMarkerItem* item);
    void openMenuAt(const QPoint& globalPos);

    void notice(const QString& text);

    QGraphicsScene* scene_ = nullptr;               // child
    QGraphicsView* view_ = nullptr;                 // child
    QVideoPlay* videoPlay_ = nullptr;               // no parent; deleteLater'ed when thread_ finishes
    QThread thread_;                                // the preview worker's thread
    FrameMailbox mailbox_;                          // the newest frame not shown yet
    QMenu* menu_ = nullptr;                         // child
    QAction* actions_[kActions] = {};               // children of menu_
    QTableWidget* tableWidgets_[BadPixelLists::kKinds] = {};  // children, by kind
    QPushButton* setBtn_ = nullptr;                 // child
    QPushButton* saveBtn_ = nullptr;                // child
    QLoadingMsgDlg* busy_ = nullptr;                // child
    QGraphicsPixmapItem* pixmapItem_ = nullptr;     // owned by the scene; null until a frame
    BadPixelTables* tables_ = nullptr;              // child: lists, rows (r shows entry r - 1), camera flow
    QVector<BadPixelItem*> pixelItems_;             // owned by the scene, by pixel entry
    QVector<BadPixelColItem*> colItems_;            // owned by the scene, by column entry
    QPointF menuPos_;                               // scene point of the last right press on the picture
    QImage rgb_;                                    // the preview picture, reused frame after frame
    double zoom_ = 1.0;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    bool fitNext_ = true;
    int highlighted_[BadPixelLists::kKinds] = {-1, -1};  // table rows, by kind
    quint64 framesShown_ = 0;
};
