/*
 * Stateless helpers that both rule scene controls call, each acting only on the scene, list, tool
 * and control passed in. The mouse helpers follow the control's own press, move and release order:
 * pressTool grabs the mouse and releaseTool lets it go.
 */
#include "RuleSceneCommon.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>

#include "OverlaySceneView.h"
#include "RuleItem.h"
#include "RuleItemList.h"

QGraphicsView* RuleSceneCommon::createView(QWidget* control, QGraphicsScene* scene)
{
    auto* view = new OverlaySceneView(scene, control);
    view->setObjectName(QStringLiteral("GraphicsView"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setStyleSheet(QStringLiteral("QGraphicsView#GraphicsView{background:transparent;border:none;}"));
    view->setBackgroundBrush(Qt::NoBrush);
    view->setAttribute(Qt::WA_TranslucentBackground);
    view->viewport()->setAutoFillBackground(false);
    view->viewport()->setAttribute(Qt::WA_TranslucentBackground);
    return view;
}

bool RuleSceneCommon::pressTool(QWidget* control, RuleDrawTool& tool, const QMouseEvent* event)
{
    // The grab comes before the button test, so any button's press grabs, and releaseTool lets go
    // for any button.
    control->grabMouse();
    if (event->button() != Qt::LeftButton) return false;
    if (tool.press(event->button(), event->pos())) {
        control->setCursor(Qt::CrossCursor);
        return false;
    }
    // A left press the tool did not take reports true only when no tool mode is chosen.
    return tool.mode() == RuleDrawTool::kNone;
}

void RuleSceneCommon::moveTool(QWidget* control, RuleDrawTool& tool, const QMouseEvent* event)
{
    if (!tool.isDrawing()) return;
    // The tool gets the control's rect as the bounds for the shape.
    tool.move(event->pos(), control->rect());
    control->update();
}

RuleDrawTool::Result RuleSceneCommon::releaseTool(QWidget* control, RuleDrawTool& tool, const QMouseEvent* event)
{
    control->releaseMouse();
    RuleDrawTool::Result result = tool.release(event->button(), event->pos(), control->rect());
    control->update();
    // Only a kPending outcome keeps the cross cursor for the next step of the drawing.
    if (result.outcome != RuleDrawTool::Outcome::kPending) control->setCursor(Qt::ArrowCursor);
    return result;
}

QGraphicsItem* RuleSceneCommon::addItem(QGraphicsScene* scene, RuleItemList& list, int kind, const QString& title,
                                        const QVector<QPoint>& points, RuleItemOwner* owner)
{
    QGraphicsItem* item = RuleItem::create(kind, title, points, owner);
    // When RuleItem::create gives no item, neither the scene nor the list is touched.
    if (!item) return nullptr;
    scene->addItem(item);
    list.append(title, item);
    return item;
}

quint32 RuleSceneCommon::takeItem(QGraphicsScene* scene, RuleItemList& list, QGraphicsItem* item)
{
    scene->removeItem(item);
    list.removeItemFromList(item);
    return RuleItem::idOf(item);
}

void RuleSceneCommon::selectByTitle(const RuleItemList& list, const QString& title,
                                    const std::function<void()>& wholePictureChosen)
{
    const bool wholePicture = title == QLatin1String("G");
    // A copy of the entries is walked, because setSelected can run receivers that change the list;
    // contains then passes over the entries they removed.
    const QVector<RuleItemList::Entry> entries = list.entries();
    for (const RuleItemList::Entry& e : entries) {
        if (!list.contains(e.item)) continue;  // removed by a receiver meanwhile
        // isSelected is read before setSelected below, so the callback runs once for each item
        // that was selected when the title is "G".
        if (wholePicture && e.item->isSelected()) wholePictureChosen();
        e.item->setSelected(e.title == title);
    }
}

void RuleSceneCommon::releaseItems(RuleItemList& list)
{
    for (const RuleItemList::Entry& e : list)
        if (RuleItem* rule = RuleItem::from(e.item)) rule->setOwner(nullptr);
    list.clear();
}
