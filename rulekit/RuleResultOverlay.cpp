/*
 * Keeps each rule's block in three structures that must agree: blocks_ finds a block by rule id,
 * order_ gives the panel order, and breaks_ holds the indexes in order_ where each later column
 * starts. fillColumns rebuilds the column layouts from order_ and breaks_, so every change to
 * either ends with a call to it. clearBlocks parks emptied blocks in kept_, and findOrCreateBlock
 * reuses them before asking the subclass for a new one. Context menu and mouse events are handed
 * to the parent's child under the panel, found while the panel is briefly made mouse-transparent.
 */
#include "RuleResultOverlay.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "RuleResultBlock.h"
#include "core/widgets/StyledWidgetPaint.h"

RuleResultOverlay::RuleResultOverlay(QWidget* parent)
    : QWidget(parent), unitLabel_(new QLabel(this)), scrollArea_(new QScrollArea(this))
{
    setFixedWidth(120);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(6, 6, 6, 6);

    unitLabel_->setObjectName(QStringLiteral("temperUnitLabel"));
    unitLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    unitLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(unitLabel_);

    scrollArea_->setObjectName(QStringLiteral("temperInfoScrollArea"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setStyleSheet(QStringLiteral("QScrollArea{border: none;background-color:transparent;}"));
    // The inner widget has no parent until setWidget below hands it to the scroll area, which then
    // owns it.
    auto* inner = new QWidget;
    inner->setObjectName(QStringLiteral("TemperInfoScrollAreaWidget"));
    inner->setStyleSheet(QStringLiteral("QWidget#TemperInfoScrollAreaWidget{background-color:transparent;}"));
    columnsLayout_ = new QHBoxLayout(inner);
    columnsLayout_->setSpacing(kBlockSpacing);
    columnsLayout_->setContentsMargins(0, 0, 0, 0);
    auto* first = new QVBoxLayout;
    first->setSpacing(kBlockSpacing);
    first->setAlignment(Qt::AlignTop);
    columnsLayout_->addLayout(first);
    // columns_ must never be empty, because findOrCreateBlock appends to columns_.last();
    // fillColumns keeps at least this one, since it always needs breaks_.size() + 1 columns.
    columns_ << first;
    scrollArea_->setWidget(inner);
    layout->addWidget(scrollArea_);
}

void RuleResultOverlay::setMouseTransparentSlots(bool bFlag)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, bFlag);
}

void RuleResultOverlay::setItemDeleteSlots(quint32 key)
{
    if (key == 0) return;
    RuleResultBlock* b = blocks_.take(key);
    if (!b) return;
    // The block is in order_ as well, because findOrCreateBlock adds every block to both blocks_
    // and order_, and clearBlocks empties both together.
    const int at = order_.indexOf(b);
    order_.removeAt(at);
    // Removed from every column, since which column holds the block is not recorded.
    for (QVBoxLayout* column : qAsConst(columns_)) column->removeWidget(b);
    delete b;
    // The columns after it start one block earlier; a column left empty goes.
    QList<int> starts;
    for (int start : qAsConst(breaks_)) {
        const int moved = start > at ? start - 1 : start;
        // Example: five blocks with breaks [2, 4]; deleting index 1 gives [1, 3]. Deleting index 2
        // with breaks [2, 3] gives 2 and 2, and the duplicate is dropped, leaving [2]. A start of
        // 0, or one equal to the new size, would leave an empty column, so it is dropped too.
        if (moved > 0 && moved < order_.size() && (starts.isEmpty() || starts.last() != moved)) starts << moved;
    }
    breaks_ = starts;
    fillColumns();
}

RuleResultBlock* RuleResultOverlay::findOrCreateBlock(quint32 key)
{
    if (RuleResultBlock* found = block(key)) return found;
    // Kept blocks are reused last-in first-out; only when none are kept does the subclass make
    // one, parented to the scroll area's inner widget.
    RuleResultBlock* b = kept_.isEmpty() ? createBlock(scrollArea_->widget()) : kept_.takeLast();
    b->setKey(key);
    blocks_.insert(key, b);
    order_ << b;
    // Appending to the last column matches fillColumns, which puts every index past the last break
    // into the last column, so breaks_ needs no change here.
    columns_.last()->addWidget(b);
    return b;
}

void RuleResultOverlay::clearBlocks()
{
    for (RuleResultBlock* b : qAsConst(order_)) {
        // Reset so that a reused block shows nothing of its earlier rule until it is filled again.
        for (QVBoxLayout* column : qAsConst(columns_)) column->removeWidget(b);
        b->hide();
        b->setKey(0);
        b->setTitle(QString());
        for (int v = 0; v < RuleResultBlock::ValueCount; ++v)
            b->setValueText(RuleResultBlock::Value(v), QString());
        kept_.append(b);
    }
    blocks_.clear();
    order_.clear();
    breaks_.clear();
    // With breaks_ now empty, fillColumns deletes every column but the first.
    fillColumns();
}

QList<int> RuleResultOverlay::columnBreaks(int px) const
{
    QList<int> breaks;
    int used = 0;  // height of the current column
    for (int i = 0; i < order_.size(); ++i) {
        const RuleResultBlock* b = order_.at(i);
        if (b->isHidden()) continue;
        const int h = b->sizeHint().height();
        // Greedy fill. With px 100 and three blocks 40 high: 40, then 40 + 10 + 40 = 90 fits, then
        // 90 + 10 + 40 = 140 does not, so the result is [2]. The used > 0 test puts a block taller
        // than px alone in its column instead of breaking before the first block.
        if (px > 0 && used > 0 && used + kBlockSpacing + h > px) {
            breaks << i;
            used = h;
        } else {
            used = used == 0 ? h : used + kBlockSpacing + h;
        }
    }
    return breaks;
}

QSize RuleResultOverlay::blocksSize(const QList<int>& breaks, int colWidth) const
{
    int tallest = 0;
    int used = 0;
    int column = 0;
    for (int i = 0; i < order_.size(); ++i) {
        // The break test comes before the hidden test, so a break on a hidden block still starts a
        // new column, as it does in fillColumns.
        if (column < breaks.size() && breaks.at(column) == i) {
            ++column;
            used = 0;
        }
        const RuleResultBlock* b = order_.at(i);
        if (b->isHidden()) continue;
        const int h = b->sizeHint().height();
        used = used == 0 ? h : used + kBlockSpacing + h;
        tallest = std::max(tallest, used);
    }
    const int columns = breaks.size() + 1;
    // Example: breaks [2], colWidth 100, blocks 40 high each: 2 * 100 + 10 = 210 wide, and 90 tall
    // from the first column.
    return QSize(columns * colWidth + (columns - 1) * kBlockSpacing, tallest);
}

void RuleResultOverlay::setColumnBreaks(const QList<int>& breaks)
{
    // An unchanged layout is not rebuilt.
    if (breaks == breaks_) return;
    breaks_ = breaks;
    fillColumns();
}

void RuleResultOverlay::fillColumns()
{
    for (QVBoxLayout* column : qAsConst(columns_))
        for (RuleResultBlock* b : qAsConst(order_)) column->removeWidget(b);
    const int needed = breaks_.size() + 1;
    while (columns_.size() < needed) {
        auto* column = new QVBoxLayout;
        column->setSpacing(kBlockSpacing);
        column->setAlignment(Qt::AlignTop);
        columnsLayout_->addLayout(column);
        columns_ << column;
    }
    while (columns_.size() > needed) delete columns_.takeLast();
    int column = 0;
    for (int i = 0; i < order_.size(); ++i) {
        // Example: breaks [2] with four blocks puts indexes 0 and 1 in column 0 and indexes 2 and
        // 3 in column 1; hidden blocks are placed too.
        if (column < breaks_.size() && breaks_.at(column) == i) ++column;
        columns_.at(column)->addWidget(order_.at(i));
    }
    columnCount_ = needed;
}

QWidget* RuleResultOverlay::widgetBeneath(const QPoint& pos)
{
    QWidget* parent = parentWidget();
    if (!parent) return nullptr;
    const bool wasTransparent = testAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // childAt passes over widgets that are transparent for mouse events, so the panel is skipped
    // and the widget under it is found. The earlier flag is put back afterwards, so a state set
    // through setMouseTransparentSlots survives.
    QWidget* child = parent->childAt(mapToParent(pos));
    setAttribute(Qt::WA_TransparentForMouseEvents, wasTransparent);
    return child;
}

void RuleResultOverlay::passToWidgetBeneath(const QContextMenuEvent* event)
{
    QWidget* child = widgetBeneath(event->pos());
    if (!child) return;
    // The position goes from panel to parent to child coordinates, because the child may sit
    // anywhere in the parent's tree.
    const QPoint local = child->mapFrom(parentWidget(), mapToParent(event->pos()));
    QCoreApplication::postEvent(child,
                                new QContextMenuEvent(event->reason(), local, event->globalPos(), event->modifiers()));
}

void RuleResultOverlay::passToWidgetBeneath(const QMouseEvent* event)
{
    // Sent, not posted: the widget beneath may take the press as the start
    // of a drag and grab the mouse, and that must have happened before the
    // drag's next event is delivered, or the drag goes on without it.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // A release, or a move with a button still held, belongs to the earlier press.
    const bool ofThePress = !press && (event->type() == QEvent::MouseButtonRelease || event->buttons() != Qt::NoButton);
    // pressTarget_ is a QPointer, so a target deleted during the drag reads as null and the widget
    // now beneath is used instead.
    QWidget* target = ofThePress && pressTarget_ ? pressTarget_.data() : widgetBeneath(event->pos());
    if (press) pressTarget_ = target;
    // Only the release of the last held button ends the press; releasing one of two buttons keeps
    // the target.
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) pressTarget_ = nullptr;
    if (!target) return;
    // Mapped through global coordinates, because the press target may no longer lie under the
    // pointer.
    const QPoint local = target->mapFromGlobal(mapToGlobal(event->pos()));
    QMouseEvent copy(event->type(), local, event->windowPos(), event->screenPos(), event->button(), event->buttons(),
                     event->modifiers());
    // sendEvent delivers at once, so a copy on the stack lives long enough.
    QCoreApplication::sendEvent(target, &copy);
}

void RuleResultOverlay::contextMenuEvent(QContextMenuEvent* event)
{
    passToWidgetBeneath(event);
}

void RuleResultOverlay::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    paintStyledWidget(this);
}
