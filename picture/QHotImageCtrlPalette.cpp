// The picture analysis window: the palette, the colour bar, the range
// slider's markers, and the temperature unit.

#include "QHotImageCtrl.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>

#include "HotImageCtrlShared.h"
#include "QHotImageParamSet.h"
#include "QTemperRangeAdjust.h"
#include "core/AppHelpers.h"
#include "core/ConfigManager.h"
#include "core/ThermalImageData.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "core/widgets/QUnitLabel.h"

using hotimage::kMarkerHeight;
using hotimage::showTemperNumber;

// ---- Colour bar and range markers -------------------------------------------------------

void QHotImageCtrl::setColorBarRange(float low, float high)
{
    // The range is kept so that a palette or unit change can render the picture again and relabel
    // it without reading the slider.
    rangeLow_ = low;
    rangeHigh_ = high;
    const QString unit = GetTemperUnitSymbol();
    const QString lowText = showTemperNumber(low);
    const QString highText = showTemperNumber(high);
    // Each end's text goes to two labels, the slider's marker and the colour bar's end label, so
    // both always show the same value in the same unit.
    for (QUnitLabel* label : {lowMarker_, colorBarLowLabel_}) label->setValueAndUnit(lowText, unit);
    for (QUnitLabel* label : {highMarker_, colorBarHighLabel_}) label->setValueAndUnit(highText, unit);
    // Sized in the font the style sheet gives them, also while hidden.
    for (QUnitLabel* label : {lowMarker_, highMarker_}) {
        label->ensurePolished();
        label->adjustSize();
    }
}

void QHotImageCtrl::setColorBarVisible(bool visible)
{
    colorScale_->setVisible(visible);
    colorBarHighLabel_->setVisible(visible);
    colorBarLowLabel_->setVisible(visible);
}

void QHotImageCtrl::moveMarker(QUnitLabel* marker, int x)
{
    // No further right than the high handle reaches, so that a marker at
    // the track's high end stays clear of the colour bar's labels above.
    if (rangeAdjust_->isVisible()) {
        const QRect track = rangeAdjust_->track()->geometry();
        const int halfHandle = rangeAdjust_->highHandle()->width() / 2;
        // Example: with the track's right edge at 200, a half handle of 5 and a marker 40 wide, x
        // is capped at 166, so the marker spans 166 to 205 and ends where the handle does.
        x = std::min(x, track.right() + halfHandle - marker->width() + 1);
    }
    // The slider's x is mapped into this window, and the marker is placed one marker height above
    // the slider's top. The cap above applies only while the slider is shown.
    const QPoint at = rangeAdjust_->mapTo(this, QPoint(x, 0));
    marker->move(at.x(), at.y() - kMarkerHeight);
    marker->raise();
}

void QHotImageCtrl::moveLowMarker(int x)
{
    moveMarker(lowMarker_, x);
}

void QHotImageCtrl::moveHighMarker(int x)
{
    moveMarker(highMarker_, x);
}

void QHotImageCtrl::setLowMarkerVisible(bool visible)
{
    lowMarker_->setVisible(visible);
    if (visible) lowMarker_->raise();
}

void QHotImageCtrl::setHighMarkerVisible(bool visible)
{
    highMarker_->setVisible(visible);
    if (visible) highMarker_->raise();
}

void QHotImageCtrl::updateColorBar()
{
    ThermalImageData& store = ThermalImageData::getInstance();
    const int low = store.getPaletteIndexLow();
    const int high = store.getPaletteIndexHigh();
    const uint8_t* strip = nullptr;
    int length = 0;
    // The colour bar's strip is replaced only when the store succeeds and returns a non-empty
    // strip; otherwise it keeps its earlier strip.
    if (store.getPaletteBmp(falseColorComboBox_->currentData().toInt(), low, high, low, high, 0, &strip, &length) ==
            0 &&
        length > 0)
        colorScale_->setPicFromData(strip, length);
}

// ---- Palette and unit -------------------------------------------------------------------

void QHotImageCtrl::setFalseColCurIndexChangedSlots()
{
    // The new palette is rendered over the range in use, and the colour bar is redrawn to match
    // it.
    updateHotImage(rangeLow_, rangeHigh_);
    updateColorBar();
}

void QHotImageCtrl::onTemperUnitComboxSelectSlot(int nUnitVal)
{
    // The new unit is stored first, before the refreshes below relabel the window's temperatures.
    ConfigManager::getInstance().setTemperUnitCache(nUnitVal);
    paramSet_->onUnitChanged();
    applyShowFlags();
    // Only the labels change here; the range itself is still the one in use.
    setColorBarRange(rangeLow_, rangeHigh_);
    const ThermalImageData& store = ThermalImageData::getInstance();
    rangeAdjust_->setLimits(store.getMinTemper(), store.getMaxTemper());
    showGridReading();
    fitTextColumns();
}
