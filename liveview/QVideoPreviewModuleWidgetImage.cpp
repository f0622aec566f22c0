// The live page: palettes, freeze, the spot switches, zoom and the
// histogram.

#include "QVideoPreviewModuleWidget.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>

#include "camsdk.h"
#include "core/CameraRefusal.h"
#include "LivePageShared.h"
#include "video/QPreviewModuleWidget.h"
#include "video/QVideoHistogram.h"
#include "video/QVideoPlay.h"
#include "video/QVideoSceneViewCtrl.h"
#include "core/ThermalImageData.h"
#include "core/widgets/CSlider.h"
#include "core/widgets/QCustomLineEdit.h"
#include "core/widgets/QTemperScaleWidget.h"
#include "settings/QImageInfoModule.h"

using livepage::sdk;
using livepage::prompts;
using livepage::paletteButtonStyle;

// ---- Palettes ----------------------------------------------------------------

const std::array<QVideoPreviewModuleWidget::Palette, 20>& QVideoPreviewModuleWidget::palettes()
{
    // Each row holds the palette number (its position), a name marked for translation, and the
    // colour bar that draws it. Up to 13 the two numbers match; after that the bar number runs
    // ahead, so colorBarIndexOf(14) gives 15, colorBarIndexOf(18) gives 20 and colorBarIndexOf(19)
    // gives 21. The static table is built on the first call and shared by every later one.
    static const std::array<Palette, 20> table = {{
        {0, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "White Hot"), 0},
        {1, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Black Hot"), 1},
        {2, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Fusion"), 2},
        {3, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Rainbow"), 3},
        {4, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Golden-fall"), 4},
        {5, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Fifth-day"), 5},
        {6, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Iron Red"), 6},
        {7, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Amber"), 7},
        {8, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Jade"), 8},
        {9, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Sunset"), 9},
        {10, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Ice fire"), 10},
        {11, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Oil-Paint"), 11},
        {12, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Pomegranate"), 12},
        {13, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Emerald"), 13},
        // The colour bars skip 14 and 19, which are no palettes.
        {14, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Spring"), 15},
        {15, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Summer"), 16},
        {16, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Autumn"), 17},
        {17, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Winter"), 18},
        {18, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Thermal Detection"), 20},
        {19, QT_TRANSLATE_NOOP("QVideoPreviewModuleWidget", "Aurora"), 21},
    }};
    return table;
}

// Buttons of the older palette panel: object name, palette number and the slot that asks for it.
// Palettes 18 and 19 have no button here.
const std::array<QVideoPreviewModuleWidget::PaletteButton, 18>& QVideoPreviewModuleWidget::oldPaletteButtons()
{
    using P = QVideoPreviewModuleWidget;
    // updatePaletteSelection pairs oldPaletteBtns_[i] with row i of this table, so the button
    // vector must be in this order and hold no more than 18 buttons; the table is indexed without
    // a bounds check.
    static const std::array<PaletteButton, 18> table = {{
        {"WhiteHotBtn", 0, &P::setWhiteHotBtnSlots},
        {"BlackHotBtn", 1, &P::setBlackHotBtnSlots},
        {"FusionBtn", 2, &P::setFusionBtnSlots},
        {"RainbowBtn", 3, &P::setRainbowBtnSlots},
        {"GoldenfallBtn", 4, &P::setGoldenfallBtnSlots},
        {"FifthdayBtn", 5, &P::setFifthdayBtnSlots},
        {"IronRedBtn", 6, &P::setIronRedBtnSlots},
        {"AmberBtn", 7, &P::setAmberBtnSlots},
        {"JadeBtn", 8, &P::setJadeBtnSlots},
        {"SunsetBtn", 9, &P::setSunsetBtnSlots},
        {"IcefireBtn", 10, &P::setIcefireBtnSlots},
        {"OilPaintBtn", 11, &P::setOilPaintBtnSlots},
        {"PomegranateBtn", 12, &P::setPomegranateBtnSlots},
        {"EmeraldBtn", 13, &P::setEmeraldBtnSlots},
        {"SpringBtn", 14, &P::setSpringBtnSlots},
        {"SummerBtn", 15, &P::setSummerBtnSlots},
        {"AutumnBtn", 16, &P::setAutumnBtnSlots},
        {"WinterBtn", 17, &P::setWinterBtnSlots},
    }};
    return table;
}

const std::array<QVideoPreviewModuleWidget::PaletteButton, 10>& QVideoPreviewModuleWidget::newPaletteButtons()
{
    using P = QVideoPreviewModuleWidget;
    // The newer panel offers only ten palettes (0, 1, 3, 4, 6, 7, 10, 11, 18, 19), so position and
    // palette number differ: row 8 is palette 18. newPaletteBtns_ must follow this order.
    static const std::array<PaletteButton, 10> table = {{
        {"newWhiteHotBtn", 0, &P::setNewWhiteHotBtnSlot},
        {"newBlackHotBtn", 1, &P::setNewBlackHotBtnSlot},
        {"newRainbowBtn", 3, &P::setNewRainbowBtnSlot},
        {"newGoldenfallBtn", 4, &P::setNewGoldenfallBtnSlot},
        {"newIronRedBtn", 6, &P::setNewIronRedBtnSlot},
        {"newAmberBtn", 7, &P::setNewAmberBtnSlot},
        {"newIcefireBtn", 10, &P::setNewIcefireBtnSlot},
        {"newOilPaintBtn", 11, &P::setNewOilPaintBtnSlot},
        {"newThermalDetectionBtn", 18, &P::setNewThermalDetectionBtnSlot},
        {"newAuroraBtn", 19, &P::setNewAuroraBtnSlot},
    }};
    return table;
}

int QVideoPreviewModuleWidget::colorBarIndexOf(int palette)
{
    // Anything outside 0..19 gives -1, for example -1 or 20.
    if (palette < 0 || palette >= int(palettes().size())) return -1;
    return palettes()[size_t(palette)].colorBarIndex;
}

// Each button slot becomes a one-line call to requestPalette with a fixed palette number. That
// number must match the button's row in the tables above, or the wrong button lights up when the
// camera answers.
#define CALIDRA_PALETTE_SLOT(slot, index)  \
    void QVideoPreviewModuleWidget::slot() \
    {                                      \
        requestPalette(index);             \
    }
CALIDRA_PALETTE_SLOT(setWhiteHotBtnSlots, 0)
CALIDRA_PALETTE_SLOT(setBlackHotBtnSlots, 1)
CALIDRA_PALETTE_SLOT(setFusionBtnSlots, 2)
CALIDRA_PALETTE_SLOT(setRainbowBtnSlots, 3)
CALIDRA_PALETTE_SLOT(setGoldenfallBtnSlots, 4)
CALIDRA_PALETTE_SLOT(setFifthdayBtnSlots, 5)
CALIDRA_PALETTE_SLOT(setIronRedBtnSlots, 6)
CALIDRA_PALETTE_SLOT(setAmberBtnSlots, 7)
CALIDRA_PALETTE_SLOT(setJadeBtnSlots, 8)
CALIDRA_PALETTE_SLOT(setSunsetBtnSlots, 9)
CALIDRA_PALETTE_SLOT(setIcefireBtnSlots, 10)
CALIDRA_PALETTE_SLOT(setOilPaintBtnSlots, 11)
CALIDRA_PALETTE_SLOT(setPomegranateBtnSlots, 12)
CALIDRA_PALETTE_SLOT(setEmeraldBtnSlots, 13)
CALIDRA_PALETTE_SLOT(setSpringBtnSlots, 14)
CALIDRA_PALETTE_SLOT(setSummerBtnSlots, 15)
CALIDRA_PALETTE_SLOT(setAutumnBtnSlots, 16)
CALIDRA_PALETTE_SLOT(setWinterBtnSlots, 17)
CALIDRA_PALETTE_SLOT(setNewWhiteHotBtnSlot, 0)
CALIDRA_PALETTE_SLOT(setNewBlackHotBtnSlot, 1)
CALIDRA_PALETTE_SLOT(setNewRainbowBtnSlot, 3)
CALIDRA_PALETTE_SLOT(setNewGoldenfallBtnSlot, 4)
CALIDRA_PALETTE_SLOT(setNewIronRedBtnSlot, 6)
CALIDRA_PALETTE_SLOT(setNewAmberBtnSlot, 7)
CALIDRA_PALETTE_SLOT(setNewIcefireBtnSlot, 10)
CALIDRA_PALETTE_SLOT(setNewOilPaintBtnSlot, 11)
CALIDRA_PALETTE_SLOT(setNewThermalDetectionBtnSlot, 18)
CALIDRA_PALETTE_SLOT(setNewAuroraBtnSlot, 19)
#undef CALIDRA_PALETTE_SLOT

void QVideoPreviewModuleWidget::setUpdateFalseColCurIndexSlots(int nIndex)
{
    // The image page's choice goes straight to the camera, without the capture and freeze checks
    // that requestPalette makes for the buttons.
    emit sendSetColorrizationSignal(nIndex);
}

void QVideoPreviewModuleWidget::setShowHistogramSlot()
{
    // Without a histogram widget the request does nothing.
    if (!histogram_) return;
    histogram_->show();
    // raise() brings an already open histogram above its sibling windows.
    histogram_->raise();
}

// ---- Palettes -------------------------------------------------------------------------

void QVideoPreviewModuleWidget::requestPalette(int index)
{
    // The buttons are not restyled here. The selection changes only when the camera's answer
    // reaches setColorrizationRetSlot, so a refused or blocked request leaves the old palette
    // highlighted.
    if (!canCapture()) return;
    if (sdk().isFrozen()) {
        prompts().notice(this, tr("Video is freezing."));
        return;
    }
    emit sendSetColorrizationSignal(index);
}

void QVideoPreviewModuleWidget::showColorBar()
{
    // The picture depends only on the colour-bar index.
    if (colorBarIndex_ == shownColorBarIndex_) return;
    // The cache is set before the bitmap is fetched. If the fetch fails, it is not tried again
    // until the colour-bar index changes.
    shownColorBarIndex_ = colorBarIndex_;
    const uint8_t* bmp = nullptr;
    int length = 0;
    // Only a zero return hands the bitmap to the scale; on any other result the scale keeps the
    // picture it had.
    if (ThermalImageData::getInstance().getPaletteBmp(colorBarIndex_, 0, 255, 0, 255, 0, &bmp, &length) == 0)
        temperScale_->setPicFromData(bmp, length);
}

void QVideoPreviewModuleWidget::updatePaletteSelection(int index)
{
    // Every view follows the palette: the colour-bar number, the stored palette, the video player,
    // the scale and the buttons.
    colorBarIndex_ = colorBarIndexOf(index);
    paletteIndex_ = index;
    videoPlay_->setColorType(index);
    showColorBar();
    // The camera is asked again on each call which panel it uses. Only that panel's buttons are
    // restyled.
    const bool newSet = USBSDK_GetDeviceSupportNewColor() != 0;
    // Button i is highlighted when row i's palette equals index. On the newer panel index 18
    // highlights position 8, newThermalDetectionBtn; on the older panel palette 18 has no row, so
    // no button is highlighted.
    const auto restyle = [index](const auto& table, const QVector<QPushButton*>& buttons) {
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setStyleSheet(paletteButtonStyle(table[size_t(i)].palette == index));
    };
    if (newSet) {
        restyle(newPaletteButtons(), newPaletteBtns_);
    } else {
        restyle(oldPaletteButtons(), oldPaletteBtns_);
    }
}

void QVideoPreviewModuleWidget::setPaletteButtonsEnabled(bool bEnable)
{
    // Both panels: whichever the camera shows, the isotherm owns the colouring.
    for (QPushButton* button : oldPaletteBtns_) button->setEnabled(bEnable);
    for (QPushButton* button : newPaletteBtns_) button->setEnabled(bEnable);
}

void QVideoPreviewModuleWidget::followPaletteAnswer(bool bRet, int nColor)
{
    // A refusal before any palette is known (paletteIndex_ still negative) leaves the image page's
    // choice untouched.
    if (!bRet) {
        // The camera keeps its palette: the buttons and the colour bar never
        // left it, the image page's choice goes back to it.
        if (paletteIndex_ >= 0) imageInfoModule_->setFalseColCurIndex(paletteIndex_);
        return;
    }
    updatePaletteSelection(nColor);
    imageInfoModule_->setFalseColCurIndex(nColor);
}

void QVideoPreviewModuleWidget::setColorrizationRetSlot(bool bRet, int nColor)
{
    // The views are updated or reset before the refusal is shown.
    followPaletteAnswer(bRet, nColor);
    if (!bRet) CameraRefusal::tell(this, tr("Failed to set the palette"), "SetColor");
}

void QVideoPreviewModuleWidget::setRestoreColorRetSlot(bool bRet, int nColor)
{
    followPaletteAnswer(bRet, nColor);
    // The image page is given 0 for success, or the refusal code recorded for "SetColor".
    imageInfoModule_->setRestorePaletteRet(bRet, bRet ? 0 : CameraRefusal::codeOf("SetColor"));
}

void QVideoPreviewModuleWidget::getCurrentColorRet(bool bRet, int nColor)
{
    if (!bRet) {
        // Nothing is switched on a palette that was not read.
        CameraRefusal::tellUnread(this, tr("The palette"), "GetColor");
        return;
    }
    // Both panels are hidden first, so only the one matching the camera's palette set is ever
    // shown. The list is refreshed before the selection, so the index points into the current
    // list.
    const bool newSet = USBSDK_GetDeviceSupportNewColor() != 0;
    videoCtrlWidget_->hide();
    newColorWidget_->hide();
    (newSet ? newColorWidget_ : videoCtrlWidget_)->show();
    imageInfoModule_->updateFalseColorList();
    updatePaletteSelection(nColor);
    imageInfoModule_->setFalseColCurIndex(nColor);
}

void QVideoPreviewModuleWidget::setColorizationChangeSlot(bool bIsothermOn, int nColor)
{
    // With the isotherm on, the palette is still shown as selected, but the combo box and both
    // button panels are locked.
    updatePaletteSelection(nColor);
    imageInfoModule_->setFalseColCurIndex(nColor);
    imageInfoModule_->setFalseColEnabled(!bIsothermOn);
    setPaletteButtonsEnabled(!bIsothermOn);
}

void QVideoPreviewModuleWidget::setRestoreUpdateFalseColSlots(bool bRet, bool bUnsaved)
{
    // Palette 0 is selected when the restore succeeded or when bUnsaved is set; only both false
    // leaves the palette alone.
    if (!bRet && !bUnsaved) return;
    updatePaletteSelection(0);
    imageInfoModule_->setFalseColCurIndex(0);
}

void QVideoPreviewModuleWidget::SetYDataSlot(uint unLow, uint unHigh)
{
    // The range is kept; the colour bar always spans 0..255.
    yLow_ = unLow;
    yHigh_ = unHigh;
    // showColorBar returns early unless the colour-bar index changed, so a new range alone does
    // not redraw the bar.
    showColorBar();
}

void QVideoPreviewModuleWidget::getIsothermStatusRetSlot(bool bRet, USBSDK_IsothermParams stParams)
{
    // The side panel is given the palette currently shown along with the isotherm state.
    sidePanel_->getIsothermStatusRetSlot(bRet, stParams, paletteIndex_);
}

// ---- Freeze, spots, zoom -----------------------------------------------------------

void QVideoPreviewModuleWidget::setFreezeCheckSlots()
{
    if (!sdk().Connect()) {
        // Without a camera the box is unchecked again, so the box never shows a freeze that was
        // not applied.
        freezeCheckBox_->setChecked(false);
        prompts().notice(this, CameraRefusal::noCamera());
        return;
    }
    applyFreeze(freezeCheckBox_->isChecked());
}

void QVideoPreviewModuleWidget::applyFreeze(bool frozen)
{
    // The frozen state is set first. The readings are emptied before the frame worker is told to
    // watch, so values from an earlier freeze are never shown for the new frame.
    sdk().setFrozen(frozen);
    // Rules are edited on the live picture only.
    sceneView_->setItemsEnabled(!frozen);
    // The values shown while frozen are the frozen frame's own, measured
    // when the frame worker tells which frame that is.
    frozenReadings_.clear();
    emit sendFrozenFrameWatchSignal(frozen);
}

void QVideoPreviewModuleWidget::setHotPointCheckSlots()
{
    if (!sdk().Connect()) {
        // Without a camera both boxes are cleared and both marks are hidden, whichever box was
        // clicked.
        hotpointCheckBox_->setChecked(false);
        coldpointCheckBox_->setChecked(false);
        sceneView_->setHotColdVisible(false, false);
        prompts().notice(this, CameraRefusal::noCamera());
        return;
    }
    // The spots themselves are placed on each temperature refresh.
    sceneView_->setHotColdVisible(hotpointCheckBox_->isChecked(), coldpointCheckBox_->isChecked());
}

void QVideoPreviewModuleWidget::setScaleValueSlots()
{
    const int v = zoomSlider_->value();
    const bool enabled = zoomSlider_->isEnabled();
    // At step 0 minus is off and at kMaxZoomStep plus is off. A disabled slider disables both
    // buttons.
    minusBtn_->setEnabled(enabled && v > 0);
    plusBtn_->setEnabled(enabled && v < kMaxZoomStep);
    applyZoomStep(v);
    const QString text = QString::number(v);
    // The field is rewritten only when its text differs from the step.
    if (zoomEdit_->text() != text) zoomEdit_->setText(text);
}

void QVideoPreviewModuleWidget::applyZoomStep(int step)
{
    // The offset returned by the player is kept for spotToView, which subtracts it when mapping
    // spots into the zoomed view.
    zoomOffset_ = videoPlay_->setZoomStep(step);
    // The rules and the spot marks stay over their places in the picture.
    sceneView_->setDigitalZoom(videoPlay_->getFrameSize(), step);
    // The marks are redrawn only when a spot has been read and at least one of the two boxes is
    // checked.
    if (hasLastSpot_ && (hotpointCheckBox_->isChecked() || coldpointCheckBox_->isChecked())) drawHotColdSpot(lastSpot_);
}

void QVideoPreviewModuleWidget::setScalePlusSlots()
{
    // Stepping up always makes a step down possible again. At the top, plus is disabled and the
    // value stays where it is.
    minusBtn_->setEnabled(true);
    const int v = zoomSlider_->value();
    if (v < kMaxZoomStep) {
        zoomSlider_->setValue(v + 1);
    } else {
        plusBtn_->setEnabled(false);
        zoomSlider_->setValue(v);
    }
}

void QVideoPreviewModuleWidget::setScaleMinusSlots()
{
    // Stepping down always makes a step up possible again. At 0, minus is disabled.
    plusBtn_->setEnabled(true);
    const int v = zoomSlider_->value();
    if (v > 0) {
        zoomSlider_->setValue(v - 1);
    } else {
        minusBtn_->setEnabled(false);
        zoomSlider_->setValue(v);
    }
}

void QVideoPreviewModuleWidget::setScaleTextSlots()
{
    // A step outside 0 .. the last one is refused with the range, never
    // zoomed to the nearest end; the field shows the step that stands.
    double committed = 0;
    // When no value is committed, the field goes back to the slider's current step.
    if (!zoomEdit_->takeCommittedValue(&committed)) {
        zoomEdit_->setText(QString::number(zoomSlider_->value()));
        return;
    }
    // The value is cut toward zero, so 2.7 becomes step 2.
    const int v = int(committed);
    // The buttons are only disabled here, at the ends of the range; nothing in this slot enables
    // them again.
    if (v <= 0) minusBtn_->setEnabled(false);
    if (v >= kMaxZoomStep) plusBtn_->setEnabled(false);
    zoomSlider_->setValue(v);
}
