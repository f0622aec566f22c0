// The temperature overlay of the picture analysis window: the unit symbol
// of the analysis window on top, then the whole picture's block ("G", key 0)
// and one QTemperWidget block per rule, in the order the results came.
// Blocks are found by rule id. The overlay lies over the picture and hands
// the mouse and the context menu to the widget beneath it.
//
// Placed over a picture, it stays inside it, a gap from its edges: its
// blocks go into as many columns as the picture's height needs, so the last
// rule's values show too, and it lies where it covers the least of the
// rules' shapes, nearest the top left corner (there when that covers none).
// It places itself again whenever its blocks change.
#pragma once

#include <QRect>

#include "rulekit/RuleResultOverlay.h"
#include "rulekit/RuleTemperResult.h"

class QTemperWidget;
class RuleLookup;

class QTemperShow : public RuleResultOverlay {
    Q_OBJECT
public:
    explicit QTemperShow(QWidget* parent = nullptr);

    // Given to every block, now and later.
    void setRuleLookup(const RuleLookup* lookup);

    // The rule's block (appended on first use) takes the title, the values
    // and the record's flags.
    void addResult(const RuleTemperResult& r);
    // Adds the whole picture's block; false (and no block) without a picture.
    bool addPictureResult(const RuleShowFlags& flags);
    // The block of r.key takes r's values and flags, its title stays; a key
    // without a block changes nothing.
    void changeResult(const RuleTemperResult& r);
    // Every block shows what the flags allow, in the current unit.
    void setShowFlags(const RuleShowFlags& flags);
    void clearResults();

    QTemperWidget* temperWidget(quint32 key) const;

    // Lays the overlay over the picture, a rectangle in the parent's
    // coordinates where the rules' areas (RuleLookup) are at their offset
    // from its top left corner; an empty one leaves it where it is.
    void placeOver(const QRect& picture);
    // The overlay's gap to the picture's edges, when the picture has room.
    static constexpr int kInset = 10;
    // The width of a column of blocks.
    static constexpr int kColumnWidth = 108;

public slots:
    // Deletes the rule's block and places the overlay again.
    void setItemDeleteSlots(quint32 key) override;

protected:
    RuleResultBlock* createBlock(QWidget* parent) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Polished and shown, the blocks have their true sizes.
    void showEvent(QShowEvent* event) override;

private:
    void refreshUnitLabel();
    // Lays the blocks for the picture placed over and moves there.
    void place();
    // How much of the rules a place covers: first how many rules it
    // touches, then how many of their pixels, then how far it lies from the
    // top left corner.
    struct Cover {
        int rules = 0;
        qint64 area = 0;
        int distance = 0;
        bool operator<(const Cover& o) const;
    };
    // The place for a rectangle of size inside room that covers the least
    // of the rules' areas (offset to the picture), with its cover.
    QPoint leastCovering(const QSize& size, const QRect& room, Cover* cover) const;

    QRect picture_;  // in the parent's coordinates; empty until placed

    const RuleLookup* lookup_ = nullptr;  // not owned
};
