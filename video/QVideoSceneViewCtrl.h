// The rule overlay of the live video: a transparent child widget of the live
// page lying exactly over the video, with a graphics view whose scene holds
// the live measurement rules. The operator picks a tool on the rule toolbar
// and draws one rule per press; the overlay names it, creates its item,
// stores its record (rule space 8192 x 8192) in the live rule set and tells
// the live page. It also reports moves, deletions and the selection (by rule
// item id, 0 = nothing / the whole picture), shows the frame rate, a caption,
// the recording time and the hot and cold spot marker, draws the boxes a
// calibration returns, and follows the image flip. GUI thread only.
#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

#include "core/ItemInfo.h"
#include "VideoPointExItem.h"
#include "camsdk.h"
#include "core/MetaTypes.h"
#include "core/PicRuleList.h"
#include "core/widgets/OutlinedText.h"
#include "rulekit/RuleDrawTool.h"
#include "rulekit/RuleItem.h"
#include "rulekit/RuleItemList.h"

class QAction;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QMenu;
class QPushButton;
class QRecordTimeWidget;

class QVideoSceneViewCtrl : public QWidget, public RuleItemOwner {
    Q_OBJECT
public:
    // Most live rules the tools let the operator draw.
    static constexpr int kMaxLiveRules = USBSDK_MAX_RULES;

    explicit QVideoSceneViewCtrl(QWidget* parent = nullptr);
    ~QVideoSceneViewCtrl() override;

    // ---- Operations of the live page ----------------------------------------

    // Chooses a tool without the frozen and limit checks (0: none); the rule
    // items stop being selectable and movable.
    void setDrawMode(int kind);
    // Removes every rule item with its live record, announcing each
    // deletion; the hot and cold marker stays.
    void clearRules();
    // The rules again as the set holds them, in its order: every item and
    // record is replaced by one made from the set's records (their titles,
    // kinds, points and own parameters), each deletion and addition told.
    // The camera's answer to a set is the reason: nothing is sent for it.
    void restoreRules(const PicRuleList& set);
    void setHotColdVisible(bool hot, bool cold);
    void setHotColdInfo(const VideoPointExItem::HotColdInfo& info);
    // Both marker texts become "N/A".
    void resetHotColdText();
    // Enables or disables every scene item, the marker included.
    void setItemsEnabled(bool enabled);
    // Drawn at the bottom right at the next paint.
    void setCaptionText(const QString& text);
    void clearFpsText();
    void setRecordTimeText(const QString& text);
    void setRecordTimeVisible(bool visible);
    // The title a result row shows for a rule: "G" for 0 or an id not here.
    QString getItemTitle(quint32 id) const;
    // Title for a new rule of a kind (P1, L2, ...; empty when 32 are used).
    QString makeRuleTitle(int kind) const;
    // Rule items selectable, movable and reporting geometry (true) or not.
    void setItemsMovable(bool movable);
    // The digital zoom of the video beneath: the centre crop that a frame of
    // this size shows at this step (the whole frame at step 0 or without a
    // frame). Rules keep their place in the picture: every item is laid out
    // again through the part that is shown, and what lies outside it is
    // simply not drawn.
    void setDigitalZoom(const QSize& frame, int step);
    // The part of the frame that is shown, in fractions of its sides.
    QRectF visibleArea() const;
    // A scene point (a pixel of the picture shown) in rule space, kept inside
    // 0..8191; and a rule-space point in the scene.
    QPoint toRuleSpace(const QPoint& scenePoint) const;
    QPointF fromRuleSpace(const QPoint& rulePoint) const;

    // ---- Reports of the rule items (RuleItemOwner) ---------------------------

    void emitItemChanged(const ItemInfo& info) override;
    // Emits sendItemSelectSignals; the live page calls it with 0.
    void emitItemSelected(quint32 id) override;
    void emitItemReleased() override;
    void execItemMenu() override;
    int labelFlip() const override;
    // The frame rate's text, in scene coordinates.
    QRectF labelKeepOut() const override { return labelKeepOut_; }

    // ---- State, for the live page and tests ------------------------------------

    int drawMode() const { return drawTool_.mode(); }
    bool isDrawing() const { return drawTool_.isDrawing(); }
    const RuleDrawTool& drawTool() const { return drawTool_; }
    QString fpsText() const { return fps_.text(); }
    QString captionText() const { return captionText_; }
    int flip() const { return flip_; }
    const RuleItemList& ruleItemList() const { return ruleItems_; }
    QGraphicsScene* scene() const { return scene_; }
    QGraphicsView* view() const { return view_; }
    QMenu* itemMenu() const { return menu_; }
    VideoPointExItem* hotColdMarker() const { return marker_; }
    QWidget* ruleWidget() const { return ruleWidget_; }
    // Where the rule toolbar's top stands in the control at its present
    // size, also before the control has been laid out at that size.
    int ruleToolbarTop() const;
    QRecordTimeWidget* recordTimeWidget() const { return recordTime_; }

signals:
    void sendAddItemSignals(quint32 key);
    // The info is valid during the call; receivers connect directly.
    void sendItemChangeSignals(const ItemInfo& info);
    void sendItemReleasedSignals();
    // After the record was deleted, before the item is destroyed.
    void sendItemDeleteSignals(quint32 key);
    void sendItemSelectSignals(quint32 key);  // 0: nothing selected
    // Declared as the picture scene has them; the live overlay never emits them.
    void sendMouseTransparentSignals(bool bFlag);
    void sendRuleDrawCompleteSignals(bool bOk);
    void sendVideoSceneViewShowSignal();
    void sendVideoFullSrceenSignal();

public slots:
    void setPointBtnSlots();
    void setLineBtnSlots();
    void setRectBtnSlots();
    void setEllipseBtnSlots();
    void setCircularBtnSlots();
    void setPolygonBtnSlots();
    void setRuleClearBtnSlots();
    // "Delete Rule": removes every selected rule item with its record.
    void setTemperRuleDelActSlots();
    // Collapses or expands the rule toolbar.
    void mergeBtnSlots();
    void setVideoPlayFpsSlots(float fFps);
    // Selects the rule item titled strTitle and deselects the others.
    void setSelectedItemSlot(const QString& strTitle);
    void setFlipChangedStateSlot(int nFlip);
    // Draws the boxes a calibration returns as live rules; they replace the
    // boxes drawn before.
    void setCalibrationRectRetSlot(bool bRet, const USBSDK_Rules& stRules);
    // The calibration page was left (false): the boxes still on the video
    // leave it with their records, remembered as they stand; shown again
    // (true): the remembered boxes come back.
    void setCalibrationBoxesShownSlot(bool bShow);
    // The camera went away with its calibration boxes: they leave the video
    // and are forgotten.
    void dropCalibrationBoxesSlot();
    void setRuleWidgetEnableSlot(bool bShow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildToolbar();
    void retranslate();
    // The collapse button tells what a click does now.
    QString mergeToolTip() const;
    // After the frame rate's text, the size or the flip changed.
    void updateLabelKeepOut();
    // Emits sendItemSelectSignals and remembers what it told.
    void reportSelection(quint32 id);
    // Tells "nothing selected" (0) when no rule item is selected any more
    // and a rule was the last thing told.
    void reportSelectionEnded();
    // The tool slots: frozen and limit checks, then the tool.
    void selectTool(int kind);
    // False (with the message) when the live set already holds the most rules.
    bool checkRuleLimit();
    void highlightToolButton(int kind);
    // A drawn rule: flip, title, item, record, announcement.
    void finishDrawing(int kind, const QVector<QPoint>& points);
    // Creates the rule's item and stores its record; its id, or 0 when the
    // item or the record could not be made (nothing is left behind then).
    // scenePoints lay the item out, rulePoints go into the record.
    quint32 addRule(int kind, const QString& title, const QVector<QPoint>& scenePoints,
                    const QVector<QPoint>& rulePoints, const USBSDK_GlobalTemperParam& global);
    QGraphicsItem* createItem(int kind, const QString& title, const QVector<QPoint>& points);
    // A calibration box: its title and corners in rule space (top-left,
    // top-right, bottom-right, bottom-left).
    struct CalibrationBox {
        QString title;
        QVector<QPoint> corners;
    };
    // Draws the boxes as rectangle rules and keeps their ids.
    void drawCalibrationBoxes(const QVector<CalibrationBox>& boxes);
    // Takes the calibration boxes still on the video off it; what they were.
    QVector<CalibrationBox> takeCalibrationBoxes();
    // Takes a rule item off the scene and the list, deletes its record,
    // announces it and destroys it. False when the live set kept the record
    // (no camera).
    bool removeRuleItem(QGraphicsItem* item);
    // Deletes the records of removed calibration boxes that the live set
    // kept while no camera was there.
    void deleteOrphanedRecords();
    // Lays the view, scene and items out for the current size and zoom;
    // items are mapped from the size and visible area they were laid out
    // for.
    void syncLayout();

    QGraphicsScene* scene_ = nullptr;    // child; deleted first, with its items, by the destructor
    QGraphicsView* view_ = nullptr;      // child
    QMenu* menu_ = nullptr;              // child
    QAction* deleteAction_ = nullptr;    // child of the menu
    QAction* propertyAction_ = nullptr;  // child of the menu; hidden, connected to nothing
    RuleDrawTool drawTool_;
    RuleItemList ruleItems_;
    VideoPointExItem* marker_ = nullptr;  // owned by the scene, never in the rule list
    // Drawn once per text: the control is painted for every frame of the
    // video. Green over a black outline: plain green is lost on the
    // yellow-green palettes and over warm areas.
    OutlinedText fps_;
    QRectF labelKeepOut_;  // fps_ in the scene, kept for the labels' paint
    quint32 reportedSelection_ = 0;            // the last selection told (0: nothing)
    QRecordTimeWidget* recordTime_ = nullptr;  // child
    int flip_ = 0;
    QVector<quint32> calibrationBoxIds_;              // drawn by a calibration; may be deleted since
    QVector<CalibrationBox> hiddenCalibrationBoxes_;  // while the calibration page is left
    QVector<quint32> orphanedRecordIds_;              // records of removed boxes, kept without a camera

    QPushButton* mergeBtn_ = nullptr;      // child of the toolbar
    QPushButton* pointBtn_ = nullptr;      // child of the toolbar
    QPushButton* lineBtn_ = nullptr;       // child of the toolbar
    QPushButton* rectBtn_ = nullptr;       // child of the toolbar
    QPushButton* ellipseBtn_ = nullptr;    // child of the toolbar
    QPushButton* polygonBtn_ = nullptr;    // child of the toolbar
    QPushButton* ruleClearBtn_ = nullptr;  // child of the toolbar
    QLabel* segmentLabel_ = nullptr;       // child of the toolbar
    bool collapsed_ = false;
    QWidget* ruleWidget_ = nullptr;  // child

    bool itemChanged_ = false;
    QString captionText_;
    OutlinedText caption_{Qt::black, Qt::white, OutlinedText::Fill::Text};
    // The size the scene and the rule items are laid out for; invalid
    // before the first layout.
    QSize layoutSize_;
    // The part of the frame shown, in pixels of a frame of zoomFrame_, cut
    // as the renderer cuts it; the whole frame unzoomed.
    QSize zoomFrame_{1, 1};
    QRect zoomCrop_{0, 0, 1, 1};
    QRectF layoutArea_{0, 0, 1, 1};  // the visible area the items are laid out for
};
