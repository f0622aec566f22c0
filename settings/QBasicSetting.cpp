/*
 * Builds the basic image page as a column of title-plus-control blocks, with label texts, value
 * ranges, defaults and palette names kept in tables indexed by the page's Text and Value enums.
 * User edits leave at once as request signals found through those tables, restoreDefault walks the
 * same tables to send defaults, and the read-back slots go through showReadBack, which reports a
 * failed read under the label's name. Palette items carry the camera's palette number as item
 * data, so selecting, renaming and sending go by number rather than by position. A counter lets
 * the restore's image style answers pass without toasts.
 */
#include "QBasicSetting.h"

#include <functional>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

#include "ImagePageSupport.h"
#include "camsdk.h"
#include "core/AppHelpers.h"
#include "core/CameraRefusal.h"
#include "core/widgets/QCombineImageParamWidget.h"

namespace {

using B = QBasicSetting;

// The label texts, in the order of the page's Text list.
const char* const kTextSources[] = {
    QT_TRANSLATE_NOOP("QBasicSetting", "PseudoColor"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Graphic style"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Brightness"),
    QT_TRANSLATE_NOOP("QBasicSetting", "ContrastRatio"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Sharpness"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Detail Enhancement"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Airspace Denoising"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Time Domain Noise Reduction"),
};

// One value control, in the order of the page's Value list and of the
// labels from "Brightness" on, the detail enhancement row skipped: its
// range maximum, its default, the request it sends.
struct ValueInfo {
    // Upper end of the control's range; every control is built with range 0..maximum and value 0.
    int maximum;
    int defaultValue;
    // Pointer to the page's signal, used both to wire the control in initConnect and to emit the
    // default through std::invoke in restoreDefault.
    void (B::*request)(int);
};

// Entries 3 and 4 are Noise2D and Noise3D, shown under "Airspace Denoising" and "Time Domain Noise
// Reduction"; sharpness alone runs to 120, with default 60.
const ValueInfo kValues[B::ValueCount] = {
    {100, 50, &B::setBrightnessSignal}, {100, 50, &B::setContrastSignal}, {120, 60, &B::setSharpnessSignal},
    {100, 50, &B::setNoise2DSignal},    {100, 50, &B::setNoise3DSignal},
};

// Palette names by the camera's palette number.
const char* const kPaletteNames[] = {
    QT_TRANSLATE_NOOP("QBasicSetting", "White Hot"),  QT_TRANSLATE_NOOP("QBasicSetting", "Black Hot"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Fusion"),     QT_TRANSLATE_NOOP("QBasicSetting", "Rainbow"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Golden-fall"), QT_TRANSLATE_NOOP("QBasicSetting", "Fifth-day"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Iron Red"),   QT_TRANSLATE_NOOP("QBasicSetting", "Amber"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Jade"),       QT_TRANSLATE_NOOP("QBasicSetting", "Sunset"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Ice fire"),   QT_TRANSLATE_NOOP("QBasicSetting", "Oil-Paint"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Pomegranate"), QT_TRANSLATE_NOOP("QBasicSetting", "Emerald"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Spring"),     QT_TRANSLATE_NOOP("QBasicSetting", "Summer"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Autumn"),     QT_TRANSLATE_NOOP("QBasicSetting", "Winter"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Thermal Detection"), QT_TRANSLATE_NOOP("QBasicSetting", "Aurora"),
};
// Twenty names; retranslateTexts uses this count to skip item data outside the table.
constexpr int kPaletteNameCount = int(sizeof kPaletteNames / sizeof kPaletteNames[0]);
// The older cameras offer palettes 0..17, the newer these ten.
constexpr int kOlderPaletteCount = 18;
// Each entry is a palette number indexing kPaletteNames, so in the newer list position and number
// differ: position 2 holds number 3, "Rainbow".
const int kNewerPalettes[] = {0, 1, 3, 4, 6, 7, 10, 11, 18, 19};

const char* const kStyleNames[] = {
    QT_TRANSLATE_NOOP("QBasicSetting", "General Mode"),
    QT_TRANSLATE_NOOP("QBasicSetting", "Original Mode"),
};

constexpr int kMargin = 16;
constexpr int kBlockSpacing = 12;
constexpr int kLineSpacing = 8;
constexpr int kComboHeight = 32;

bool supportsIsp()
{
    return USBSDK_GetDeviceSupportIsp() != 0;
}

bool supportsNewColor()
{
    return USBSDK_GetDeviceSupportNewColor() != 0;
}

QComboBox* makeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboBox"));
    // The style sheet's item height takes effect with a list view only.
    combo->setView(new QListView(combo));
    combo->setFixedHeight(kComboHeight);
    return combo;
}

}  // namespace

QBasicSetting::QBasicSetting(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("QBasicSetting"));
    initUI();
    initConnect();
}

void QBasicSetting::initUI()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    page->setSpacing(kBlockSpacing);
    auto addBlock = [&](QLabel* label, QWidget* control, QBoxLayout* row) {
        auto* block = new QVBoxLayout;
        block->setSpacing(kLineSpacing);
        block->addWidget(label);
        if (control) block->addWidget(control);
        if (row) block->addLayout(row);
        page->addLayout(block);
    };

    // styleLabel_ is the same object as labels_[StyleText], not a second label, so hiding or
    // showing one affects the other.
    for (int t = 0; t < TextCount; ++t) labels_[t] = ImagePageSupport::makeLabel(this);
    styleLabel_ = labels_[StyleText];
    colorCombo_ = makeCombo(this);
    styleCombo_ = makeCombo(this);
    // Item s carries data s, so for styles the combo position and the mode number agree, which the
    // style slots rely on when they pass an index as a mode.
    for (int s = 0; s < 2; ++s) styleCombo_->addItem(tr(kStyleNames[s]), s);
    // The page starts with the older eighteen palettes; updateFalseColorList may swap in the newer
    // ten.
    fillPalettes(false);

    addBlock(labels_[PaletteText], colorCombo_, nullptr);
    addBlock(styleLabel_, styleCombo_, nullptr);
    // next walks kValues while t walks the labels, stepping past DetailText: Brightness gives 0,
    // Contrast 1, Sharpness 2, Detail gets an empty row, Airspace 3 and TimeDomain 4.
    int next = 0;
    for (int t = BrightnessText; t < TextCount; ++t) {
        auto* row = new QHBoxLayout;
        if (t != DetailText) {
            const ValueInfo& info = kValues[next];
            values_[next] = ImagePageSupport::makeValueControl(this, row, 0, info.maximum, 0);
            ++next;
        }
        addBlock(labels_[t], nullptr, row);
    }
    page->addStretch(1);

    // The detail enhancement row has no control; the style row waits for a
    // camera with image styles.
    labels_[DetailText]->hide();
    styleLabel_->hide();
    styleCombo_->hide();
    retranslateTexts();
}

void QBasicSetting::initConnect()
{
    for (int v = 0; v < ValueCount; ++v)
        connect(values_[v], &QCombineImageParamWidget::sendValueChangedSignal, this, kValues[v].request);
    connect(colorCombo_, QOverload<int>::of(&QComboBox::activated), this, &B::onColorComboxSelectSlots);
    connect(styleCombo_, QOverload<int>::of(&QComboBox::activated), this, &B::onIspModeComboxSelectSlot);
}

void QBasicSetting::retranslateTexts()
{
    // Labels are set first because the value names below copy the freshly translated label texts.
    for (int t = 0; t < TextCount; ++t) labels_[t]->setText(tr(kTextSources[t]));
    // Each value's refusals start with its caption.
    int next = 0;
    for (int t = BrightnessText; t < TextCount; ++t)
        if (t != DetailText) values_[next++]->setValueName(labels_[t]->text());
    // Each palette item is renamed by its palette number, whichever list it
    // belongs to.
    for (int i = 0; i < colorCombo_->count(); ++i) {
        const int number = colorCombo_->itemData(i).toInt();
        if (number >= 0 && number < kPaletteNameCount) colorCombo_->setItemText(i, tr(kPaletteNames[number]));
    }
    // Positions equal style numbers, so the name table can be indexed by position here.
    for (int s = 0; s < styleCombo_->count(); ++s) styleCombo_->setItemText(s, tr(kStyleNames[s]));
}

void QBasicSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) retranslateTexts();
    QWidget::changeEvent(event);
}

void QBasicSetting::fillPalettes(bool newer)
{
    // Clearing drops the current selection together with the items.
    colorCombo_->clear();
    if (newer) {
        for (int number : kNewerPalettes) colorCombo_->addItem(tr(kPaletteNames[number]), number);
        return;
    }
    for (int number = 0; number < kOlderPaletteCount; ++number)
        colorCombo_->addItem(tr(kPaletteNames[number]), number);
}

void QBasicSetting::refreshDeviceSupport()
{
    const bool isp = supportsIsp();
    styleLabel_->setVisible(isp);
    styleCombo_->setVisible(supportsIsp());
    const bool usable = ImagePageSupport::isCameraUsable();
    for (QCombineImageParamWidget* control : values_) control->setEnabled(usable);
    // A lock from setFalseColEnabled(false) outlasts a refresh: the combo stays disabled even for
    // a usable camera.
    colorCombo_->setEnabled(usable && !paletteLocked_);
    styleCombo_->setEnabled(usable);
}

void QBasicSetting::restoreDefault()
{
    // The live view selects the palette once the camera took it.
    emit sendFalseColIndexSignals(0);
    if (supportsIsp()) {
        styleCombo_->setCurrentIndex(0);
        // Its answer is part of the restore's one result, not a toast of
        // its own.
        ++restoreIspAnswers_;
        // The counter is raised before the emission so that the answer finds it ready whenever it
        // arrives.
        emit sendSetIspModeSignal(0);
    }
    for (int v = 0; v < ValueCount; ++v) {
        const ValueInfo& info = kValues[v];
        values_[v]->setValue(info.defaultValue);
        // std::invoke emits through the member pointer; for SharpnessValue the control shows 60
        // and 60 is sent.
        emit std::invoke(info.request, this, info.defaultValue);
    }
}

void QBasicSetting::setFalseColEnabled(bool bEnable)
{
    colorCombo_->setEnabled(bEnable);
    // Only a later call with true clears the lock that refreshDeviceSupport reads.
    paletteLocked_ = !bEnable;
}

void QBasicSetting::setFalseColCurIndex(int nValue)
{
    SetComboBoxCurrentByData(colorCombo_, nValue);
}

void QBasicSetting::updateFalseColorList()
{
    fillPalettes(supportsNewColor());
}

void QBasicSetting::showReadBack(Value v, bool bRet, int nValue, const char* call)
{
    // The label of each value control, in the order of the Value list.
    static const Text kLabels[ValueCount] = {BrightnessText, ContrastText, SharpnessText, AirspaceText, TimeDomainText};
    // setEnhanceNoise2DSlot passes Noise2DValue (3), which maps to AirspaceText, so a failed read
    // is told as "Airspace Denoising" with the call GetNoise2D.
    if (!bRet) {
        // Named as its label names it; the control keeps what it showed.
        CameraRefusal::tellUnread(this, tr(kTextSources[kLabels[v]]), call);
        return;
    }
    values_[v]->setValue(nValue);
}

void QBasicSetting::setBasicBrightnessSlot(bool bRet, int nValue)
{
    showReadBack(BrightnessValue, bRet, nValue, "GetBrightness");
}

void QBasicSetting::setBasicContrastSlot(bool bRet, int nValue)
{
    showReadBack(ContrastValue, bRet, nValue, "GetContrast");
}

void QBasicSetting::setBasicSharpnessSlot(bool bRet, int nValue)
{
    showReadBack(SharpnessValue, bRet, nValue, "GetSharpness");
}

void QBasicSetting::setEnhanceNoise2DSlot(bool bRet, int nValue)
{
    showReadBack(Noise2DValue, bRet, nValue, "GetNoise2D");
}

void QBasicSetting::setEnhanceNoise3DSlot(bool bRet, int nValue)
{
    showReadBack(Noise3DValue, bRet, nValue, "GetNoise3D");
}

void QBasicSetting::onColorComboxSelectSlots()
{
    // Sends the palette number from the item data, not the position: picking "Rainbow" from the
    // newer list sends 3, though it sits at position 2.
    emit sendFalseColIndexSignals(colorCombo_->currentData().toInt());
}

void QBasicSetting::onIspModeComboxSelectSlot(int index)
{
    // The activated position is sent as the style mode, which holds because positions equal mode
    // numbers.
    emit sendSetIspModeSignal(index);
}

void QBasicSetting::getIspModeRetSlot(bool bRet, int nMode)
{
    if (!bRet) {
        CameraRefusal::tellUnread(this, tr(kTextSources[StyleText]), "GetDeviceIspMode");
        return;
    }
    styleCombo_->setCurrentIndex(nMode);
}

void QBasicSetting::setIspModeRetSlot(bool bRet)
{
    // Each answer, success or refusal, uses up one expected restore answer, so a restore on a
    // camera with styles brings no toast or message from here.
    if (restoreIspAnswers_ > 0) {
        --restoreIspAnswers_;
        return;
    }
    if (bRet) {
        ImagePageSupport::toast(tr("Operate succeed"), true);
        return;
    }
    // The worker read the camera's style back into the combo before this
    // answer.
    CameraRefusal::tell(this, tr("Failed to set Isp Mode"), "SetDeviceIspMode");
}
