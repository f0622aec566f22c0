/*
 * Watches a widget and all of its descendants through one event filter. Children added later are
 * picked up through ChildAdded, and destroyed widgets are dropped from the table. On a paint, the
 * filter blits the stored pixmap and suppresses the widget's own paint when the current Look
 * equals the one recorded with the pixmap. Otherwise the widget paints normally and a zero-delay
 * timer calls take(), which renders the widget alone into a fresh pixmap and records its Look.
 * Events that can change the look without changing Look simply discard the pixmap.
 */
#include "OverlayPaintCache.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

OverlayPaintCache::OverlayPaintCache(QObject* parent) : QObject(parent) {}

OverlayPaintCache* OverlayPaintCache::install(QWidget* widget)
{
    // Parented to widget, so the cache and its filter are destroyed along with it.
    auto* cache = new OverlayPaintCache(widget);
    cache->watch(widget);
    // findChildren searches recursively here, so descendants at every depth are watched, not only
    // direct children.
    for (QWidget* child : widget->findChildren<QWidget*>()) cache->watch(child);
    return cache;
}

void OverlayPaintCache::watch(QWidget* widget)
{
    // A widget can be reached both by install() and by a later ChildAdded event; the check keeps
    // one filter and one destroyed connection per widget.
    if (entries_.contains(widget)) return;
    entries_.insert(widget, Entry());
    widget->installEventFilter(this);
    // The captured pointer is used only as a hash key after destruction; it is never dereferenced.
    connect(widget, &QObject::destroyed, this, [this, widget] { entries_.remove(widget); });
}

bool OverlayPaintCache::Look::operator==(const Look& other) const
{
    // The ratio is compared fuzzily, so rounding noise in the device pixel ratio does not count as
    // a change.
    return size == other.size && qFuzzyCompare(ratio, other.ratio) && enabled == other.enabled &&
           underMouse == other.underMouse && focused == other.focused && down == other.down &&
           checked == other.checked && name == other.name && styleSheet == other.styleSheet && text == other.text &&
           icon == other.icon;
}

OverlayPaintCache::Look OverlayPaintCache::lookOf(const QWidget* widget)
{
    Look look;
    look.size = widget->size();
    look.ratio = widget->devicePixelRatioF();
    look.enabled = widget->isEnabled();
    look.underMouse = widget->underMouse();
    look.focused = widget->hasFocus();
    look.name = widget->objectName();
    look.styleSheet = widget->styleSheet();
    // Only buttons and labels add state-specific fields; any other widget's Look holds just the
    // common properties.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        look.down = button->isDown();
        look.checked = button->isChecked();
        look.text = button->text();
        // The cache key changes when a different icon is set, which invalidates the picture.
        look.icon = button->icon().cacheKey();
    } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        look.text = label->text();
    }
    return look;
}

bool OverlayPaintCache::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
        case QEvent::ChildAdded:
            // New child widgets are watched as they arrive; returning false lets the event
            // continue to the widget as usual.
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            return false;
        case QEvent::StyleChange:
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::LanguageChange:
        case QEvent::LocaleChange:
        case QEvent::Polish:
        case QEvent::DynamicPropertyChange:
            // Changes the look can follow without a field of Look showing it.
            entries_[widget].picture = QPixmap();
            return false;
        case QEvent::Paint:
            break;
        default:
            return false;
    }
    // The paint event sent by render() inside take() must reach the widget, otherwise the cached
    // picture would just be drawn into itself.
    if (rendering_) return false;  // the widget paints into its picture
    // A background (style sheet, auto fill) is painted before the paint
    // event, into a kept picture too: such a widget paints itself.
    if (widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground)) return false;
    Entry& entry = entries_[widget];
    const Look look = lookOf(widget);
    // On a hit, returning true stops the widget's own paintEvent from running.
    if (!entry.picture.isNull() && entry.look == look) {
        QPainter painter(widget);
        painter.drawPixmap(0, 0, entry.picture);
        return true;
    }
    // Painted as usual this time; the picture is taken once the change has
    // settled.
    entry.picture = QPixmap();
    // The flag allows at most one pending take per widget, even when several paints arrive before
    // the event loop runs again.
    if (!entry.taking) {
        entry.taking = true;
        // The QPointer skips the take if the widget is destroyed before the timer fires.
        QTimer::singleShot(0, this, [this, guarded = QPointer<QWidget>(widget)] {
            if (guarded) take(guarded);
        });
    }
    return false;
}

void OverlayPaintCache::take(QWidget* widget)
{
    const auto it = entries_.find(widget);
    if (it == entries_.end()) return;
    it->taking = false;
    // No picture is taken for a hidden or empty widget; its next paint schedules another attempt.
    if (!widget->isVisible() || widget->size().isEmpty()) return;
    const qreal ratio = widget->devicePixelRatioF();
    QPixmap picture(widget->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    rendering_ = true;
    // With empty render flags, neither the window background nor the children are drawn; each
    // child keeps its own entry.
    widget->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());  // itself, not its children
    rendering_ = false;
    // entries_ may have grown while the widget painted: look it up again.
    Entry& entry = entries_[widget];
    entry.picture = picture;
    entry.look = lookOf(widget);
}
