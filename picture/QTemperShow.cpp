/*
 * Lays result blocks, one per rule key, over the picture in columns and chooses where the overlay
 * sits. addResult, changeResult, setShowFlags, clearResults and rule deletion each update the
 * blocks and then call place. place picks the column breaks and a position inside picture_, the
 * rectangle given by placeOver. The position chosen is the one whose overlay covers the fewest
 * rule areas reported by the lookup. createBlock makes each block a QTemperWidget, and the casts
 * from RuleResultBlock throughout rely on that.
 */
#include "QTemperShow.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>

#include <algorithm>

#include "QTemperResult.h"
#include "QTemperWidget.h"
#include "RuleLookup.h"
#include "core/AppHelpers.h"

QTemperShow::QTemperShow(QWidget* parent) : RuleResultOverlay(parent)
{
    setObjectName(QStringLiteral("TemperShow"));
}

void QTemperShow::setRuleLookup(const RuleLookup* lookup)
{
    lookup_ = lookup;
    // The blocks in view and the kept ones both get the lookup, and createBlock hands it to new
    // blocks, so every block judges point rules by the same lookup.
    for (RuleResultBlock* b : blocksInOrder()) static_cast<QTemperWidget*>(b)->setRuleLookup(lookup);
    for (RuleResultBlock* b : keptBlocks()) static_cast<QTemperWidget*>(b)->setRuleLookup(lookup);
}

QTemperWidget* QTemperShow::temperWidget(quint32 key) const
{
    return static_cast<QTemperWidget*>(block(key));
}

void QTemperShow::addResult(const RuleTemperResult& r)
{
    // The unit symbol is refreshed before the block's values are written.
    refreshUnitLabel();
    auto* b = static_cast<QTemperWidget*>(findOrCreateBlock(r.key));
    b->setTitle(r.title);
    b->setResult(r);
    place();
}

bool QTemperShow::addPictureResult(const RuleShowFlags& flags)
{
    RuleTemperResult whole;
    if (!QTemperResult::pictureResult(flags, &whole)) return false;
    addResult(whole);
    return true;
}

void QTemperShow::changeResult(const RuleTemperResult& r)
{
    // A key with no block changes nothing, yet the overlay is still placed again.
    if (QTemperWidget* b = temperWidget(r.key)) b->setResult(r);
    // The rule may have moved under the overlay.
    place();
}

void QTemperShow::setShowFlags(const RuleShowFlags& flags)
{
    refreshUnitLabel();
    for (RuleResultBlock* b : blocksInOrder()) static_cast<QTemperWidget*>(b)->applyShowFlags(flags);
    place();
}

void QTemperShow::clearResults()
{
    clearBlocks();
    place();
}

void QTemperShow::setItemDeleteSlots(quint32 key)
{
    RuleResultOverlay::setItemDeleteSlots(key);
    place();
}

void QTemperShow::placeOver(const QRect& picture)
{
    // An empty rectangle is ignored, so the last placement stays.
    if (picture.isEmpty()) return;
    picture_ = picture;
    place();
}

// Tries columns of one to four shares of the room's height: share 1 gives columns as tall as the
// room allows, and share 4 gives a quarter of that, so more columns stand side by side. Only sizes
// that fit the room count. A later share replaces the best only when it covers strictly less, so
// on a tie the taller columns stay.
void QTemperShow::place()
{
    if (picture_.isEmpty()) return;
    // The inset shrinks on small pictures: at most an eighth of either side, so the room keeps at
    // least three quarters of each dimension.
    const int inset = std::min({kInset, picture_.width() / 8, picture_.height() / 8});
    const QRect room = picture_.adjusted(inset, inset, -inset, -inset);
    const QMargins margins = layout()->contentsMargins();
    const int frameW = margins.left() + margins.right();
    // The unit label, the space under it and the margins.
    const int frameH = margins.top() + margins.bottom() + unitLabel()->sizeHint().height() + layout()->spacing();
    // At least 1, so columnBreaks always gets a positive height.
    const int full = std::max(1, room.height() - frameH);
    // Columns as tall as the picture allows, or shorter ones side by side
    // that fit between the rules; the one covering the least of them wins,
    // the tallest of those that cover as little.
    QList<int> bestBreaks;
    QSize bestSize;
    QPoint bestAt;
    Cover bestCover;
    bool found = false;
    for (int share = 1; share <= 4; ++share) {
        const QList<int> breaks = columnBreaks(full / share);
        const QSize blocks = blocksSize(breaks, kColumnWidth);
        const QSize size(std::max(blocks.width(), kColumnWidth) + frameW, blocks.height() + frameH);
        if (size.width() > room.width() || size.height() > room.height()) continue;
        Cover cover;
        const QPoint at = leastCovering(size, room, &cover);
        if (found && !(cover < bestCover)) continue;
        found = true;
        bestBreaks = breaks;
        bestSize = size;
        bestAt = at;
        bestCover = cover;
    }
    if (!found) {
        // Too many blocks for the picture's columns: as many columns as fit
        // across it, each as tall as the picture, and the blocks scroll.
        const int widest = std::max(1, (room.width() - frameW + kBlockSpacing) / (kColumnWidth + kBlockSpacing));
        int columnHeight = full;
        bestBreaks = columnBreaks(columnHeight);
        // breaks.size() + 1 is the number of columns. Each try makes the columns half a room
        // taller so that fewer are needed, and 64 tries bound the loop.
        for (int tries = 0; bestBreaks.size() + 1 > widest && tries < 64; ++tries) {
            columnHeight += std::max(1, full / 2);
            bestBreaks = columnBreaks(columnHeight);
        }
        const QSize blocks = blocksSize(bestBreaks, kColumnWidth);
        // Bounded to the room, so the overlay never grows past it.
        bestSize = QSize(blocks.width() + frameW, blocks.height() + frameH).boundedTo(room.size());
        bestAt = leastCovering(bestSize, room, &bestCover);
    }
    setColumnBreaks(bestBreaks);
    setFixedSize(bestSize);
    move(bestAt);
}

bool QTemperShow::Cover::operator<(const Cover& o) const
{
    // Fewer rules touched comes first, then less area covered, then the position nearer the room's
    // top-left.
    if (rules != o.rules) return rules < o.rules;
    if (area != o.area) return area < o.area;
    return distance < o.distance;
}

QPoint QTemperShow::leastCovering(const QSize& size, const QRect& room, Cover* cover) const
{
    QVector<QRect> rules = lookup_ ? lookup_->ruleAreas() : QVector<QRect>();
    // Rule areas come relative to the picture and are shifted into picture_'s frame before the
    // overlap tests.
    for (QRect& r : rules) r.translate(picture_.topLeft());
    auto covered = [&](const QPoint& at) {
        const QRect overlay(at, size);
        Cover c;
        c.distance = (at - room.topLeft()).manhattanLength();
        for (const QRect& r : qAsConst(rules)) {
            const QRect both = overlay & r;
            if (both.isEmpty()) continue;
            ++c.rules;
            c.area += qint64(both.width()) * both.height();
        }
        return c;
    };
    // Along the room's edges, a few pixels apart, and at its corners.
    const int right = room.left() + room.width() - size.width();
    const int bottom = room.top() + room.height() - size.height();
    constexpr int kStep = 8;
    QPoint best = room.topLeft();
    // Starts from the room's top-left; only a strictly better candidate replaces it, so ties keep
    // the earlier one.
    Cover bestCover = covered(best);
    auto consider = [&](const QPoint& at) {
        const Cover c = covered(at);
        if (c < bestCover) {
            best = at;
            bestCover = c;
        }
    };
    for (int x = room.left();; x = std::min(x + kStep, right)) {
        consider(QPoint(x, room.top()));
        consider(QPoint(x, bottom));
        if (x >= right) break;
    }
    for (int y = room.top();; y = std::min(y + kStep, bottom)) {
        consider(QPoint(room.left(), y));
        consider(QPoint(right, y));
        if (y >= bottom) break;
    }
    *cover = bestCover;
    return best;
}

RuleResultBlock* QTemperShow::createBlock(QWidget* parent)
{
    auto* b = new QTemperWidget(parent);
    b->setRuleLookup(lookup_);
    // Hidden until its result says what it shows.
    b->hide();
    return b;
}

void QTemperShow::mousePressEvent(QMouseEvent* event)
{
    // The overlay handles no mouse input itself: presses, releases and moves all go to
    // passToWidgetBeneath.
    passToWidgetBeneath(event);
}

void QTemperShow::mouseReleaseEvent(QMouseEvent* event)
{
    passToWidgetBeneath(event);
}

void QTemperShow::mouseMoveEvent(QMouseEvent* event)
{
    passToWidgetBeneath(event);
}

void QTemperShow::showEvent(QShowEvent* event)
{
    RuleResultOverlay::showEvent(event);
    // Placed again on each show, after the base class has handled the show.
    place();
}

void QTemperShow::refreshUnitLabel()
{
    unitLabel()->setText(GetTemperUnitSymbol());
}
