// The narrow transparent panel of rule temperatures that lies over a live
// or analysed picture: a unit label above a transparent scroll area that
// holds one block per rule, in the order the rules first reported: one
// column of blocks, or as many columns as a column height asks for.
//
// Blocks are found by the rule's id, never by its title: two rules may carry
// the same title, and each keeps its own block. The panel gives the context
// menu (and, for the picture overlay, the mouse) to the widget beneath it.
// GUI thread only.
#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

class QContextMenuEvent;
class QHBoxLayout;
class QLabel;
class QMouseEvent;
class QScrollArea;
class QVBoxLayout;
class RuleResultBlock;

class RuleResultOverlay : public QWidget {
    Q_OBJECT
public:
    QLabel* unitLabel() const { return unitLabel_; }
    QScrollArea* scrollArea() const { return scrollArea_; }
    // The block of a rule; null when the rule has none.
    RuleResultBlock* block(quint32 key) const { return blocks_.value(key, nullptr); }
    int blockCount() const { return blocks_.size(); }
    // Blocks kept hidden off the panel for the next results.
    int keptBlockCount() const { return kept_.size(); }
    // The blocks from the top of the panel down (column by column).
    QList<RuleResultBlock*> blocksInOrder() const { return order_; }
    // The columns the shown blocks are laid in (at least 1).
    int columnCount() const { return columnCount_; }

public slots:
    // Sets or clears Qt::WA_TransparentForMouseEvents, so that the mouse
    // reaches what lies beneath.
    void setMouseTransparentSlots(bool bFlag);
    // Deletes the rule's block; 0 (the whole picture, not a rule) and keys
    // without a block change nothing.
    virtual void setItemDeleteSlots(quint32 key);

protected:
    explicit RuleResultOverlay(QWidget* parent);

    // A new, empty block of the subclass's kind, a child of parent.
    virtual RuleResultBlock* createBlock(QWidget* parent) = 0;
    // The block of key; when missing, a kept block (or a new one) is given
    // the key and appended.
    RuleResultBlock* findOrCreateBlock(quint32 key);
    // Takes every block off the panel. They are kept hidden, emptied of
    // their key, title and values, for the blocks of the next picture:
    // making and destroying the widgets cost more than the rest of a
    // picture's results.
    void clearBlocks();
    // The blocks kept by clearBlocks, none of them on the panel.
    const QList<RuleResultBlock*>& keptBlocks() const { return kept_; }

    // Where the columns after the first start (indexes into blocksInOrder)
    // when the shown blocks are laid in columns of at most px pixels: a new
    // column starts where the next block would not fit (a block taller than
    // px has a column of its own); 0 lays them in one column.
    QList<int> columnBreaks(int px) const;
    // The size the shown blocks take laid with those breaks, their columns
    // side by side, each colWidth wide.
    QSize blocksSize(const QList<int>& breaks, int colWidth) const;
    // Lays the blocks with those breaks; a block shown or hidden since may
    // ask for new ones.
    void setColumnBreaks(const QList<int>& breaks);
    // The space between two blocks, down a column or across.
    static constexpr int kBlockSpacing = 10;

    // Posts a copy of the event to the parent's child widget under it, with
    // the position mapped into that child; the panel is transparent for the
    // mouse meanwhile, so that it is not found itself. Nothing happens
    // without a parent or without a widget there.
    void passToWidgetBeneath(const QContextMenuEvent* event);
    // Sends a copy of a mouse event at once: a press to the widget beneath
    // it (found as above), the moves and the release of that press to the
    // same widget, wherever the pointer is by then.
    void passToWidgetBeneath(const QMouseEvent* event);

    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The parent's child at pos (panel coordinates) with the panel itself
    // skipped; null when there is none. Leaves the panel's transparency as
    // it found it.
    QWidget* widgetBeneath(const QPoint& pos);

    // Puts the blocks of order_ into the columns' layouts, a column
    // holding the blocks from each start of breaks_ on.
    void fillColumns();

    QLabel* unitLabel_;                       // child
    QScrollArea* scrollArea_;                 // child
    QHBoxLayout* columnsLayout_;              // owned by the scroll area's widget
    QList<QVBoxLayout*> columns_;             // owned by columnsLayout_; the first always there
    QMap<quint32, RuleResultBlock*> blocks_;  // children of the scroll area's widget
    QList<RuleResultBlock*> order_;           // the same, in the panel's order
    QList<int> breaks_;                       // indexes in order_ where a column after the first starts
    QList<RuleResultBlock*> kept_;            // the same, hidden and out of the layout
    int columnCount_ = 1;
    // The widget beneath that took the press being held; null between
    // presses.
    QPointer<QWidget> pressTarget_;  // not owned
};
