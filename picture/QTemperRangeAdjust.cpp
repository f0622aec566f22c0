/*
 * Builds a range slider with a title and switch, then the lowest-limit label, a track and the
 * highest-limit label. Two push-button handles sit over the track and are placed by hand rather
 * than by the layout. Values in °C become pixel centres through setValues and placeCentres, and
 * rangeFromBand turns pixel centres back into values. band_ and lastTrack_ hold the last placement
 * in the slider's own coordinates, and rescale maps it onto a new track width. Pointer moves
 * arrive through the event filters on the handles or through the slider's own mouseMoveEvent, and
 * both go to moveTo and dragTo; each drag step previews the range through the owner and a release
 * settles it.
 */
#include "QTemperRangeAdjust.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "TemperRangeOwner.h"
#include "rulekit/TemperValueText.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/widgets/SwitchButton.h"

namespace {

// Marked for translation only; retranslate passes it through tr, so the title follows the current
// language.
const char* const kTitleSource = QT_TRANSLATE_NOOP("QTemperRangeAdjust", "TemperRangeAdjust");

// Form sizes.
constexpr int kSliderHeight = 45;
constexpr int kTrackHeight = 25;
constexpr int kTitleWidth = 90;
constexpr int kLimitWidth = 60;
constexpr int kSwitchWidth = 48;
constexpr int kSwitchHeight = 24;
constexpr int kOuterSpacing = 15;
constexpr int kTitleSpacing = 6;
constexpr int kTrackSpacing = 15;

// A handle is 18 wide; its centre marks the value.
constexpr int kHandleWidth = 18;
// Equal to kTrackHeight: handles are moved to the track's top, so each covers the track's whole
// height.
constexpr int kHandleHeight = 25;
// A handle's x is its centre minus this: a centre at 150 puts the handle at x 141.
constexpr int kHalfHandle = kHandleWidth / 2;

// paintEvent fills the whole track in this colour, then paints the band between the two handle
// centres over it.
const QColor kTrackColour(QStringLiteral("#273F63"));
const QColor kBandColour(QStringLiteral("#1890FF"));

// Tenths of a degree, halves away from zero: the grid the handles sit on.
int tenths(float celsius)
{
    return int(std::lround(celsius * 10.0F));
}

// The number in the cached display unit followed by that unit's symbol; used for both end labels.
QString limitText(float celsius)
{
    return TemperValueNumber(celsius, ConfigManager::getInstance().getTemperUnitCache()) + GetTemperUnitSymbol();
}

// Not in any layout: placeCentres and moveTo move it by hand, so its x and y are in the slider's
// coordinates.
QPushButton* makeHandle(QWidget* parent)
{
    auto* handle = new QPushButton(parent);
    handle->setObjectName(QStringLiteral("SliderBtn"));
    handle->setFixedSize(kHandleWidth, kHandleHeight);
    return handle;
}

QLabel* makeLimitLabel(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Wide enough for any limit in any unit (in the font the style sheet
    // gives), so the track keeps its place when the unit changes.
    label->ensurePolished();
    label->setFixedWidth(std::max(kLimitWidth, TemperValueTextWidthOfAnyUnit(label->fontMetrics()) +
                                                   label->contentsMargins().left() + label->contentsMargins().right() +
                                                   2 * label->margin()));
    label->setAlignment(alignment);
    return label;
}

}  // namespace

// The switch starts on; it is set before the connect, so that first change never reaches the slot.
QTemperRangeAdjust::QTemperRangeAdjust(QWidget* parent) : QWidget(parent)
{
    buildForm();
    switch_->setChecked(true);
    connect(switch_, &SwitchButton::checkedChanged, this, &QTemperRangeAdjust::setTemperRangeAjSwitchSlots);
}

void QTemperRangeAdjust::buildForm()
{
    setObjectName(QStringLiteral("QTemperRangeAdjust"));
    setFixedHeight(kSliderHeight);
    setMouseTracking(true);

    titleLabel_ = new QLabel(this);
    titleLabel_->setObjectName(QStringLiteral("temperRangeAjLabel"));
    titleLabel_->setFixedWidth(kTitleWidth);
    switch_ = new SwitchButton(this);
    switch_->setFixedSize(kSwitchWidth, kSwitchHeight);

    minLabel_ = makeLimitLabel(this, "minTemperLabel", Qt::AlignRight | Qt::AlignVCenter);
    track_ = new QWidget(this);
    track_->setObjectName(QStringLiteral("slideWidget"));
    track_->setFixedHeight(kTrackHeight);
    track_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Presses and moves over the track are the slider's own.
    track_->setAttribute(Qt::WA_TransparentForMouseEvents);
    maxLabel_ = makeLimitLabel(this, "maxTemperLabel", Qt::AlignLeft | Qt::AlignVCenter);
    // Switched off, the track row is hidden but keeps its room: the switch
    // stays under the pointer for the next click, and the track keeps the
    // width the handles were placed on.
    for (QWidget* w : {static_cast<QWidget*>(minLabel_), track_, static_cast<QWidget*>(maxLabel_)}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }

    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("HBoxLayout_1"));
    titleRow->setSpacing(kTitleSpacing);
    titleRow->addWidget(titleLabel_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleRow->addWidget(switch_, 0, Qt::AlignLeft | Qt::AlignVCenter);

    auto* trackRow = new QHBoxLayout;
    trackRow->setObjectName(QStringLiteral("HBoxLayout_2"));
    trackRow->setSpacing(kTrackSpacing);
    trackRow->setContentsMargins(0, 0, 0, 0);
    trackRow->addWidget(minLabel_);
    trackRow->addWidget(track_, 1);
    trackRow->addWidget(maxLabel_);

    // Through this row the layout gives track_ the geometry the handles are later placed against
    // and painted over.
    auto* row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(kOuterSpacing);
    row->addLayout(titleRow);
    row->addLayout(trackRow, 1);

    // Created after the track, so they lie above it.
    lowHandle_ = makeHandle(this);
    highHandle_ = makeHandle(this);

    // The handles' filter catches their presses, drags, enter, leave and hide; the track's filter
    // catches its show and resize so the handles follow its width.
    lowHandle_->installEventFilter(this);
    highHandle_->installEventFilter(this);
    track_->installEventFilter(this);
    retranslate();
}

void QTemperRangeAdjust::retranslate()
{
    titleLabel_->setText(tr(kTitleSource));
}

void QTemperRangeAdjust::setOwner(TemperRangeOwner* owner)
{
    owner_ = owner;
}

void QTemperRangeAdjust::setHandlesShown(bool shown)
{
    for (QWidget* w : {static_cast<QWidget*>(lowHandle_), static_cast<QWidget*>(highHandle_),
                       static_cast<QWidget*>(minLabel_), track_, static_cast<QWidget*>(maxLabel_)}) {
        w->setVisible(shown);
    }
    shown_ = shown;
    // paintEvent paints nothing while shown_ is false, so a repaint is needed whichever way it
    // changed.
    update();
}

void QTemperRangeAdjust::setSwitchOn(bool on)
{
    switch_->setChecked(on);
}

bool QTemperRangeAdjust::isSwitchOn() const
{
    return switch_->isChecked();
}

// The handles do not move here: setValues places them against these limits, and recomputeValues
// reads new values from where they already stand.
void QTemperRangeAdjust::setLimits(float lowest, float highest)
{
    minLabel_->setText(limitText(lowest));
    maxLabel_->setText(limitText(highest));
    lowest_ = lowest;
    highest_ = highest;
}

// Maps each value to a centre pixel on the track's current geometry, in whole tenths, so two
// values that round alike land on the same pixel. With the track at x0 100 and width 200, limits
// 20.0 and 40.0 (a span of 200 tenths), low 25.0 gives 100 + 200*50/200 = 150 and high 40.0 gives
// 99 + 200*200/200 = 299, the track's last pixel.
void QTemperRangeAdjust::setValues(float low, float high)
{
    const QRect track = track_->geometry();
    const int x0 = track.x();
    const int w = track.width();
    const int right = x0 + w - 1;
    const int lowTenths = tenths(low);
    const int highTenths = tenths(high);
    const int lowestTenths = tenths(lowest_);
    const int highestTenths = tenths(highest_);

    int lowCentre = x0;
    int highCentre = right;
    // Equal limits leave nothing to divide by, so the handles go to the track's two ends.
    if (highestTenths != lowestTenths) {
        const int span = highestTenths - lowestTenths;
        lowCentre = x0 + w * (lowTenths - lowestTenths) / span;
        highCentre = x0 - 1 + w * (highTenths - lowestTenths) / span;
    }
    // A low value below the lowest limit, or a high value above the highest, is held at the
    // track's end.
    if (lowCentre < x0) lowCentre = x0;
    if (highCentre > right) highCentre = right;

    placeCentres(lowCentre, highCentre);
    // The values are kept as given, not as read back from the pixels.
    low_ = low;
    high_ = high;
}

void QTemperRangeAdjust::getValues(float* low, float* high) const
{
    *low = low_;
    *high = high_;
}

// Only the numbers change; the labels, the handles and the band keep what they showed.
void QTemperRangeAdjust::reset()
{
    lowest_ = 0.0F;
    highest_ = 0.0F;
    low_ = 0.0F;
    high_ = 0.0F;
}

// The band's pixels stay put and are read against the current limits, so after setLimits the
// handles keep their place and the values change under them.
void QTemperRangeAdjust::recomputeValues()
{
    if (!owner_) return;
    const Range range = rangeFromBand();
    low_ = range.low;
    high_ = range.high;
    // A switched-off range is kept for later but never rendered.
    renderRange(isSwitchOn() ? range : Range{lowest_, highest_});
}

// When on, the kept range is rendered again; when off, the palette spans the picture's whole range
// while low_ and high_ wait for the next switch-on.
void QTemperRangeAdjust::setTemperRangeAjSwitchSlots(bool bFlags)
{
    setHandlesShown(bFlags);
    renderRange(bFlags ? Range{low_, high_} : Range{lowest_, highest_});
    update();
}

// The band's width counts both ends: centres 150 and 299 give a width of 150, which rangeFromBand
// turns back into the same values.
void QTemperRangeAdjust::placeCentres(int lowCentre, int highCentre)
{
    const QRect track = track_->geometry();
    lowHandle_->move(lowCentre - kHalfHandle, track.top());
    highHandle_->move(highCentre - kHalfHandle, track.top());
    band_ = QRect(lowCentre, track.top(), highCentre - lowCentre + 1, track.height());
    // Remembered so that rescale can scale from the left edge and width these centres were placed
    // on.
    lastTrack_ = track;
}

// Scales both centres by the ratio of the widths. With the old track at left 100 and width 200, a
// band from 150 of width 150, and a new width of 400 at x0 100, the low centre becomes 100 +
// 50*400/200 = 200 and the high centre 200*400/200 + 99 = 499, the new last pixel.
void QTemperRangeAdjust::rescale()
{
    const int oldWidth = lastTrack_.width();
    const QRect track = track_->geometry();
    const int w = track.width();
    // A width below 1 means nothing has been placed yet; an unchanged width needs no move.
    if (oldWidth < 1 || oldWidth == w) return;
    // Scaled from the track's edge now, not the remembered one: values set
    // before the slider was first laid out were placed on the track's
    // default geometry, which lies elsewhere.
    const int oldLeft = lastTrack_.left();
    const int x0 = track.x();
    const int right = x0 + w - 1;
    int lowCentre = x0 + (band_.left() - oldLeft) * w / oldWidth;
    int highCentre = (band_.left() + band_.width() - oldLeft) * w / oldWidth + x0 - 1;
    if (lowCentre < x0) lowCentre = x0;
    if (highCentre > right) highCentre = right;
    placeCentres(lowCentre, highCentre);
    update();
}

// Linear in the band's pixels. For limits 20 and 40 on a track at x 100 of width 200, a band left
// at 150 gives 20 + 20*50/200 = 25. Its end one past the high centre (150 + 150 = 300) gives 40.
QTemperRangeAdjust::Range QTemperRangeAdjust::rangeFromBand() const
{
    const QRect track = track_->geometry();
    const float w = float(track.width());
    // A track with no width cannot be read, so the kept values are returned instead.
    if (w <= 0.0F) return {low_, high_};
    const float span = highest_ - lowest_;
    const float low = lowest_ + span * float(band_.left() - track.x()) / w;
    const float high = lowest_ + span * float(band_.left() + band_.width() - track.x()) / w;
    return {low, high};
}

// Sets the colour bar first, then the picture, both with the same range; does nothing without an
// owner.
void QTemperRangeAdjust::renderRange(Range range)
{
    if (!owner_) return;
    owner_->setColorBarRange(range.low, range.high);
    owner_->updateHotImage(range.low, range.high);
}

void QTemperRangeAdjust::showMarkers(bool visible)
{
    showMarker(lowHandle_, visible);
    showMarker(highHandle_, visible);
}

// The owner gets the handle's left x, not its centre. The shown flags record what the owner was
// told, for dropMarkersLeftBehind; without an owner even the flags stay as they were.
void QTemperRangeAdjust::showMarker(QPushButton* handle, bool visible)
{
    if (!owner_) return;
    if (handle == lowHandle_) {
        if (visible) owner_->moveLowMarker(handle->x());
        owner_->setLowMarkerVisible(visible);
        lowMarkerShown_ = visible;
    } else {
        if (visible) owner_->moveHighMarker(handle->x());
        owner_->setHighMarkerVisible(visible);
        highMarkerShown_ = visible;
    }
}

// After its own handling, every event goes on to the base filter, which lets it through to its
// widget. The one exception is a drag move, which is consumed so the handle's own button handling
// never sees it.
bool QTemperRangeAdjust::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == track_) {
        // A show or resize of the track brings the handles onto its current width.
        if (event->type() == QEvent::Show || event->type() == QEvent::Resize) rescale();
    } else if (watched == lowHandle_ || watched == highHandle_) {
        auto* handle = static_cast<QPushButton*>(watched);
        // A marker stands for its handle: it goes when the handle goes
        // (switched off, the slider hidden), whatever the mouse did last.
        if (event->type() == QEvent::Hide) showMarker(handle, false);
        const bool draggingThis = handle == lowHandle_ ? draggingLow_ : draggingHigh_;
        // A drag needs the switch on; with the switch off, the move falls through to
        // handleHandleEvent, which ignores it as well.
        if (event->type() == QEvent::MouseMove && draggingThis && isSwitchOn()) {
            // The pressed handle holds the mouse, so the drag's moves come
            // here and are the slider's.
            moveTo(handle->mapToParent(static_cast<QMouseEvent*>(event)->pos()));
            return true;
        }
        handleHandleEvent(handle, event);
    }
    return QWidget::eventFilter(watched, event);
}

// The flag chosen by reference is set on press and cleared on release; dragTo reads it to know
// which handle moves. A release also settles the picture after the previews sent during the drag.
void QTemperRangeAdjust::handleHandleEvent(QPushButton* handle, QEvent* event)
{
    if (!isSwitchOn()) return;
    bool& dragging = handle == lowHandle_ ? draggingLow_ : draggingHigh_;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging = true;
            lastPos_ = handle->mapToParent(static_cast<QMouseEvent*>(event)->pos());
            break;
        case QEvent::MouseButtonRelease:
            dragging = false;
            if (owner_) owner_->settleHotImage();
            break;
        case QEvent::Enter:
            showMarker(handle, true);
            break;
        case QEvent::Leave:
            showMarker(handle, false);
            break;
        default:
            break;
    }
}

void QTemperRangeAdjust::mousePressEvent(QMouseEvent* event)
{
    // With the switch off, the base handler is skipped as well.
    if (!isSwitchOn()) return;
    // Only a left press inside the band starts a band drag; presses on a handle go to the handle,
    // which lies above the band.
    if (event->button() == Qt::LeftButton && band_.contains(event->pos())) {
        setCursor(Qt::ClosedHandCursor);
        draggingBand_ = true;
        lastPos_ = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void QTemperRangeAdjust::mouseReleaseEvent(QMouseEvent* event)
{
    if (!isSwitchOn()) return;
    // Settles the picture only when a band drag ends; handle drags settle in handleHandleEvent.
    if (draggingBand_) {
        setCursor(Qt::OpenHandCursor);
        draggingBand_ = false;
        if (owner_) owner_->settleHotImage();
    }
    QWidget::mouseReleaseEvent(event);
}

// Mouse tracking, set in buildForm, sends moves here even with no button held, so moveTo also
// drives the hover cursor and the markers.
void QTemperRangeAdjust::mouseMoveEvent(QMouseEvent* event)
{
    if (!isSwitchOn()) return;
    moveTo(event->pos());
    QWidget::mouseMoveEvent(event);
}

void QTemperRangeAdjust::leaveEvent(QEvent* event)
{
    // With the switch off, the markers are left as they are.
    if (isSwitchOn()) showMarkers(false);
    QWidget::leaveEvent(event);
}

// Works on handle x, not centres: minX and maxX put a handle's centre on the track's first and
// last pixel. A low handle at 141, with the high handle at 200, dragged by +70 would go to 211,
// past 200 - 18 = 182, so it stops at 182 and the handles never overlap.
QTemperRangeAdjust::Drag QTemperRangeAdjust::dragTo(int dx, int* lx, int* hx) const
{
    const QRect track = track_->geometry();
    const int minX = track.x() - kHalfHandle;
    const int maxX = track.x() + track.width() - 1 - kHalfHandle;
    if (draggingLow_) {
        *lx += dx;
        if (*lx > *hx - kHandleWidth) {
            *lx = *hx - kHandleWidth;
        } else if (*lx < minX) {
            *lx = minX;
        }
        return Drag::Low;
    }
    if (draggingHigh_) {
        *hx += dx;
        if (*hx < *lx + kHandleWidth) {
            *hx = *lx + kHandleWidth;
        } else if (*hx > maxX) {
            *hx = maxX;
        }
        return Drag::High;
    }
    // Both handles move by dx. If a step would take the low handle past minX or the high handle
    // past maxX, only that handle is set to its limit and the other stays where it was.
    if (draggingBand_) {
        if (*lx + dx < minX) {
            *lx = minX;
        } else if (*hx + dx > maxX) {
            *hx = maxX;
        } else {
            *lx += dx;
            *hx += dx;
        }
        return Drag::Band;
    }
    return Drag::None;
}

// The step is measured from lastPos_, which is updated at the end of every call, so each move adds
// only the distance since the previous one. Without a drag, the cursor and markers show whether
// the pointer is over the band.
void QTemperRangeAdjust::moveTo(const QPoint& pos)
{
    int lx = lowHandle_->x();
    int hx = highHandle_->x();
    const Drag drag = dragTo(pos.x() - lastPos_.x(), &lx, &hx);
    if (drag != Drag::None) {
        const QRect track = track_->geometry();
        lowHandle_->move(lx, track.top());
        highHandle_->move(hx, track.top());
        if (owner_) {
            // Only the marker of a handle that moved is moved; a band drag moves both.
            if (drag != Drag::High) owner_->moveLowMarker(lx);
            if (drag != Drag::Low) owner_->moveHighMarker(hx);
        }
        // From the low centre to the high centre inclusive, the same shape placeCentres gives.
        band_ = QRect(lx + kHalfHandle, track.top(), hx - lx + 1, track.height());
        const Range range = rangeFromBand();
        if (owner_) {
            owner_->setColorBarRange(range.low, range.high);
            // A preview only; settleHotImage on release finishes the picture.
            owner_->previewHotImage(range.low, range.high);
        }
        low_ = range.low;
        high_ = range.high;
        update();
    } else if (band_.contains(pos)) {
        setCursor(Qt::OpenHandCursor);
        showMarkers(true);
    } else {
        setCursor(Qt::ArrowCursor);
        showMarkers(false);
    }
    lastPos_ = pos;
}

void QTemperRangeAdjust::resizeEvent(QResizeEvent* event)
{
    rescale();
    dropMarkersLeftBehind();
    QWidget::resizeEvent(event);
}

void QTemperRangeAdjust::moveEvent(QMoveEvent* event)
{
    dropMarkersLeftBehind();
    QWidget::moveEvent(event);
}

void QTemperRangeAdjust::dropMarkersLeftBehind()
{
    // The markers stand in the owner's coordinates over where the handles
    // were: once the slider moves or resizes under a still pointer (the
    // window resized) they would stand elsewhere. They come back with the
    // pointer's next move over the band.
    if (draggingLow_ || draggingHigh_) return;
    if (lowMarkerShown_) showMarker(lowHandle_, false);
    if (highMarkerShown_) showMarker(highHandle_, false);
}

// track_'s geometry is in the slider's coordinates, as is band_, so both are painted straight onto
// the slider.
void QTemperRangeAdjust::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    if (!shown_) return;
    QPainter painter(this);
    painter.fillRect(track_->geometry(), kTrackColour);
    painter.fillRect(band_, kBandColour);
}

void QTemperRangeAdjust::changeEvent(QEvent* event)
{
    // Only the title carries translated text; the limit labels hold numbers and units.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}
