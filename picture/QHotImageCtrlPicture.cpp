// The picture analysis window: the picture opened, rendered, fitted to the
// window and saved, and the question of its unsaved changes.

#include "QHotImageCtrl.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstring>

#include <opencv2/imgproc.hpp>

#include "core/AppHelpers.h"
#include "core/AppPaths.h"
#include "core/ImageOrientation.h"
#include "core/widgets/QCustomLineEdit.h"
#include "QHotImageParamSet.h"
#include "QSceneViewCtrl.h"
#include "QTemperRangeAdjust.h"
#include "QTemperResult.h"
#include "QTemperShow.h"
#include "core/FolderCheck.h"
#include "core/WriteFailure.h"
#include "core/dialogs/UiPrompts.h"
#include "core/ThermalImageData.h"

namespace {

constexpr int kToastSucceed = 0;  // toast icons
constexpr int kToastFail = 1;
constexpr int kToastMs = 1000;

// The first twelve bytes of the picture's isotherm block, which holds the
// palette range slider: its switch and its two ends in thousandths of a
// degree Celsius.
struct IsoThermBounds {
    int32_t enable = 0;  // non-zero: the range is on
    int32_t high = 0;
    int32_t low = 0;

    static IsoThermBounds read(const uint8_t* block)
    {
        IsoThermBounds b;
        std::memcpy(&b.enable, block, 4);
        std::memcpy(&b.high, block + 4, 4);
        std::memcpy(&b.low, block + 8, 4);
        return b;
    }
    void write(uint8_t* block) const
    {
        std::memcpy(block, &enable, 4);
        std::memcpy(block + 4, &high, 4);
        std::memcpy(block + 8, &low, 4);
    }
};

}  // namespace

// ---- The picture: opened, rendered, fitted and saved ------------------------------------

void QHotImageCtrl::setPictureSize(const QSize& size)
{
    picWidth_ = size.width();
    picHeight_ = size.height();
    gridXEdit_->setIntRange(std::max(0, picWidth_ - 1));
    gridYEdit_->setIntRange(std::max(0, picHeight_ - 1));
    gridXEdit_->setToolTip(QStringLiteral("0 -") + QString::number(picWidth_ - 1));
    gridYEdit_->setToolTip(QStringLiteral("0 -") + QString::number(picHeight_ - 1));
}

void QHotImageCtrl::setPictureControlsEnabled(bool enabled)
{
    ctrlFrame_->setEnabled(enabled);
    gridXEdit_->setEnabled(enabled);
    gridYEdit_->setEnabled(enabled);
    drawPointBtn_->setEnabled(enabled);
}

bool QHotImageCtrl::loadHotImage(const QString& path)
{
    // The store keeps its buffers for the picture coming in.
    ThermalImageData::getInstance().closePic();
    clearPictureContent();
    ThermalImageData& store = ThermalImageData::getInstance();
    // The picture's parts, in the order each needs the ones before it (the
    // 8-bit picture comes with the pixel temperatures).
    using Step = int (ThermalImageData::*)();
    static constexpr Step kSteps[] = {
        &ThermalImageData::getPicHeaderInfo,        &ThermalImageData::getThermalGraph,
        &ThermalImageData::updateHotColdTemper,     &ThermalImageData::calcPaletteRange,
        &ThermalImageData::readPicGlobalRuleConfig, &ThermalImageData::readPicRuleConfigInfo,
        &ThermalImageData::readIsoThermParam,
    };
    bool read = store.readPicFile(path) == 0;
    for (const Step step : kSteps) read = read && (store.*step)() == 0;
    if (!read) {
        // What a broken picture made the store and the library hold goes
        // with it; the window already shows no picture, and offers no
        // control of one.
        store.freePic();
        setPictureControlsEnabled(false);
        return false;
    }

    QSize size;
    store.getPicSize(size);
    setPictureSize(size);
    setPictureControlsEnabled(true);
    applySavedRange();

    // The picture's palette and image type; nothing renders until the end.
    const QSignalBlocker paletteBlocker(falseColorComboBox_);
    const QSignalBlocker typeBlocker(imageTypeComboBox_);
    int32_t value = -1;
    store.getColorType(&value);
    falseColorComboBox_->setCurrentIndex(comboIndexByData(falseColorComboBox_, value));
    value = -1;
    store.getChannel(&value);
    imageTypeComboBox_->setCurrentIndex(comboIndexByData(imageTypeComboBox_, value));
    setColorBarVisible(true);
    updateColorBar();

    // The whole picture's row and block first, then one per stored rule.
    const RuleShowFlags flags = showFlags();
    temperShow_->setShowFlags(flags);
    resultTable_->setShowFlags(flags);
    resultTable_->addPictureResult(flags);
    temperShow_->addPictureResult(flags);

    // The rule items are laid out at the size the picture will be shown.
    flip_ = store.getFlipDirection();
    sceneView_->setFlipDirection(flip_);
    const QRect shown = fittedPictureRect(size);
    if (!shown.isEmpty()) sceneView_->setGeometry(shown);
    sceneView_->loadRuleItems();
    paramSet_->refreshFromPicture();
    setImageTypeCurIndexChangedSlots();
    savedState_ = shownEditState();
    return true;
}

void QHotImageCtrl::applySavedRange()
{
    ThermalImageData& store = ThermalImageData::getInstance();
    const float lowest = store.getMinTemper();
    const float highest = store.getMaxTemper();
    int32_t edited = 0;
    store.getSetParamsState(&edited, 0);
    bool on = true;
    float low = lowest;
    float high = highest;
    if (edited != 0) {
        const IsoThermBounds saved = IsoThermBounds::read(store.getIsoThermParam());
        on = saved.enable != 0;
        // A file may hold any bounds: they are kept inside the picture's
        // range and in order.
        low = std::clamp(RoundToOneDecimal(float(saved.low) / 1000.0f), lowest, highest);
        high = std::clamp(RoundToOneDecimal(float(saved.high) / 1000.0f), lowest, highest);
        if (low > high) std::swap(low, high);
    }
    if (on)
        setColorBarRange(low, high);
    else
        setColorBarRange(lowest, highest);
    rangeAdjust_->show();
    rangeAdjust_->setHandlesShown(on);
    rangeAdjust_->setSwitchOn(on);
    rangeAdjust_->setLimits(lowest, highest);
    rangeAdjust_->setValues(low, high);
}

void QHotImageCtrl::setMemoryFreeSlots()
{
    ThermalImageData::getInstance().freePic();
    clearPictureView();
}

void QHotImageCtrl::clearPictureView()
{
    setPictureControlsEnabled(false);
    clearPictureContent();
}

void QHotImageCtrl::clearPictureContent()
{
    gridMode_ = false;
    setDrawBtnCheckedStyle(0);
    sceneView_->clearAllItems();
    sceneView_->setDrawType(0);
    sceneView_->hide();
    pictureLabel_->clear();
    rangeAdjust_->hide();
    rangeAdjust_->reset();
    setLowMarkerVisible(false);
    setHighMarkerVisible(false);
    setColorBarVisible(false);
    temperShow_->hide();
    temperShow_->clearResults();
    paramSet_->clearParams();
    resultTable_->clearResults();
    renderedPath_.clear();
    renderedUnwritten_ = false;
    flip_ = 0;
    // The grid reading, and the cross-hair's place and lock, were of the
    // picture that is gone.
    gridPixel_.reset();
    sceneView_->resetGrid();
    showGridReading();
    savedState_ = PictureEditState();
}

void QHotImageCtrl::updateHotImage(float low, float high)
{
    if (!renderHotImage(low, high)) {
        settleHotImage();
        return;
    }
    // The file and the window are both made from the one rendering: the
    // file is written on a worker thread while the window scales it.
    settleHotImage([this] { resizeImageView(); });
}

void QHotImageCtrl::previewHotImage(float low, float high)
{
    if (renderHotImage(low, high)) resizeImageView();
}

bool QHotImageCtrl::renderHotImage(float low, float high)
{
    ThermalImageData& store = ThermalImageData::getInstance();
    renderedPath_ = AppPaths::get().tmpBmp();
    const int lowIndex = store.temperToPaletteIndex(low);
    int highIndex = store.temperToPaletteIndex(high);
    // A range inside one palette step still spreads over the palette.
    if (highIndex == lowIndex) ++highIndex;
    const int mode = imageTypeComboBox_->currentData().toInt();
    if (store.renderImage(falseColorComboBox_->currentData().toInt(), mode, lowIndex, highIndex) != 0) return false;
    // The file follows once the picture settles: a drag renders at every
    // step and nothing reads the file in between.
    renderedUnwritten_ = mode == 0;
    return true;
}

void QHotImageCtrl::settleHotImage()
{
    settleHotImage(nullptr);
}

void QHotImageCtrl::settleHotImage(const std::function<void()>& meanwhile)
{
    if (!renderedUnwritten_ || renderedPath_.isEmpty()) {
        if (meanwhile) meanwhile();
        return;
    }
    const QString folder = QFileInfo(renderedPath_).absolutePath();
    QDir().mkpath(folder);
    int error = 0;
    if (ThermalImageData::getInstance().writeRenderedBmp(renderedPath_, meanwhile, &error) == 0) {
        renderedUnwritten_ = false;
        renderedUnwrittenTold_.clear();
        return;
    }
    // The file keeps the earlier rendering: said with the folder and why,
    // once while the same failure lasts (one choice may render several
    // times, and each rendering fails alike); the next settle tries again.
    const QString text = tr("The rendered picture could not be written to %1. %2")
                             .arg(QDir::toNativeSeparators(folder),
                                  WriteFailure::cause(error ? error : FolderCheck::writeCause(folder)));
    if (text == renderedUnwrittenTold_) return;
    renderedUnwrittenTold_ = text;
    UiPrompts::instance().notice(this, text);
}

QRect QHotImageCtrl::fittedPictureRect(const QSize& picture) const
{
    const int labelW = pictureLabel_->width();
    const int labelH = pictureLabel_->height();
    int w = 0;
    int h = 0;
    FitSizeKeepRatio(picture.width(), picture.height(), labelW, labelH, w, h);
    if (w <= 0 || h <= 0) return QRect();
    const QPoint topLeft = pictureLabel_->mapToParent(QPoint(0, 0)) + QPoint((labelW - w) / 2, (labelH - h) / 2);
    return QRect(topLeft, QSize(w, h));
}

void QHotImageCtrl::resizeImageView()
{
    if (renderedPath_.isEmpty()) return;
    // The rendering the store keeps of the picture written to the file; the
    // file itself only when there is none. A slider drag renders at every
    // move, and decoding the bitmap again cost more than rendering it.
    QImage picture = ThermalImageData::getInstance().renderedImage32();
    if (picture.isNull()) picture = QImage(renderedPath_);
    if (picture.isNull()) return;
    const QRect shown = fittedPictureRect(picture.size());
    if (shown.isEmpty()) return;
    sceneView_->setGeometry(shown);
    temperShow_->placeOver(shown);
    // Raw frames are in the sensor's orientation; the picture is shown with
    // the flip the rule layer shows its rules with.
    // The image is handed over whole: in the pixmap's own format it becomes
    // the pixmap without a copy.
    QImage pixels = ImageOrientation::apply(scaledToShow(picture, shown.size()), flip_);
    pictureLabel_->setPixmap(QPixmap::fromImage(std::move(pixels)));
}

QImage QHotImageCtrl::scaledToShow(const QImage& picture, const QSize& size)
{
    const bool fourBytes = picture.format() == QImage::Format_RGB32;
    if (!fourBytes && picture.format() != QImage::Format_BGR888 && picture.format() != QImage::Format_RGB888)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Scaled into a buffer kept between renderings. A shrink by less than
    // half reads at most two source pixels a shown pixel on each axis, so
    // blending the nearest ones looks as averaging the covered ones does at
    // a fraction of its cost; averaging is kept for deeper shrinks.
    const cv::Mat from(picture.height(), picture.width(), fourBytes ? CV_8UC4 : CV_8UC3,
                       const_cast<uchar*>(picture.constBits()), size_t(picture.bytesPerLine()));
    const bool deepShrink = size.width() * 2 <= picture.width() || size.height() * 2 <= picture.height();
    const int interpolation = deepShrink ? cv::INTER_AREA : cv::INTER_LINEAR;
    const int toFourBytes = picture.format() == QImage::Format_BGR888 ? cv::COLOR_BGR2BGRA : cv::COLOR_RGB2BGRA;
    // In the format a pixmap keeps its pixels in (B, G, R, 255 in memory),
    // made here rather than converted by the pixmap.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "32-bit pixels are stored B, G, R, A");
    QImage pixels(size, QImage::Format_RGB32);
    cv::Mat bgrx(size.height(), size.width(), CV_8UC4, pixels.bits(), size_t(pixels.bytesPerLine()));
    // The store's rendering is in that format already: scaled straight in.
    if (fourBytes) {
        if (pixels.isNull()) return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cv::resize(from, bgrx, bgrx.size(), 0, 0, interpolation);
        return pixels;
    }
    if (shownImage_.size() != size || shownImage_.format() != picture.format())
        shownImage_ = QImage(size, picture.format());
    cv::Mat to(size.height(), size.width(), CV_8UC3, shownImage_.bits(), size_t(shownImage_.bytesPerLine()));
    cv::resize(from, to, to.size(), 0, 0, interpolation);
    if (pixels.isNull()) return shownImage_;
    cv::cvtColor(to, bgrx, toFourBytes);
    return pixels;
}

void QHotImageCtrl::setImageTypeCurIndexChangedSlots()
{
    sceneView_->hide();
    temperShow_->hide();
    setColorBarVisible(false);
    rangeAdjust_->hide();
    if (imageTypeComboBox_->currentData().toInt() == 0) {
        sceneView_->show();
        setTemperShowMethodIndexChangedSlots();
        setColorBarVisible(true);
        rangeAdjust_->show();
    }
    updateHotImage(rangeLow_, rangeHigh_);
}

void QHotImageCtrl::setMaterialSaveSlots()
{
    settleHotImage();
    ThermalImageData& store = ThermalImageData::getInstance();
    UiPrompts& prompts = UiPrompts::instance();
    int32_t edited = 1;
    // Parameters, rules and the edited mark go to the library first; the
    // file is then replaced whole with its new picture and information block.
    const bool handed = store.setColorType(falseColorComboBox_->currentData().toInt()) == 0 &&
                        store.setChannel(imageTypeComboBox_->currentData().toInt()) == 0 &&
                        store.setPicRuleConfigInfo() == 0 && store.setPicGlobalRuleConfig() == 0 &&
                        store.getSetParamsState(&edited, 1) == 0;
    if (!handed) {
        prompts.toast(tr("Save failed"), kToastFail, kToastMs);
        return;
    }
    float low = 0.0f;
    float high = 0.0f;
    rangeAdjust_->getValues(&low, &high);
    IsoThermBounds bounds;
    bounds.enable = rangeAdjust_->isSwitchOn() ? 1 : 0;
    bounds.low = int32_t(low * 1000.0f);
    bounds.high = int32_t(high * 1000.0f);
    bounds.write(store.getIsoThermParam());
    if (store.setIsoThermParam() != 0) {
        prompts.toast(tr("Save failed"), kToastFail, kToastMs);
        return;
    }
    const int saved = store.savePicAsImage();
    if (saved == ThermalImageData::kSaveFileChanged) {
        prompts.notice(this, tr("Save failed: the file was changed by another program after it was opened, and "
                                "was left as it is."));
        return;
    }
    // The file could not be written, or read again to be written: told until
    // read, with why and what was kept; the changes stay, to save again.
    if (saved == -5 || saved == -6) {
        prompts.notice(this, tr("Save failed") + QLatin1Char('\n') + WriteFailure::cause(store.lastSaveError()) +
                                 QLatin1Char('\n') + tr("The picture file was left as it was."));
        return;
    }
    if (saved == -1 || saved == -2) {
        prompts.notice(this, tr("Save failed") + QLatin1Char('\n') +
                                 tr("The picture file can no longer be read: it was moved, deleted or changed by "
                                    "another program. Nothing was written."));
        return;
    }
    if (saved != 0) {
        prompts.toast(tr("Save failed"), kToastFail, kToastMs);
        return;
    }
    savedState_ = shownEditState();
    prompts.toast(tr("Save succeed"), kToastSucceed, kToastMs);
}

PictureEditState QHotImageCtrl::shownEditState() const
{
    ThermalImageData& store = ThermalImageData::getInstance();
    if (!store.isLoaded()) return PictureEditState();
    PictureEditState::Range range;
    range.on = rangeAdjust_->isSwitchOn();
    rangeAdjust_->getValues(&range.low, &range.high);
    return PictureEditState::capture(store.getPicRuleList(), store.getPicGlobalRuleConfig(),
                                     falseColorComboBox_->currentData().toInt(),
                                     imageTypeComboBox_->currentData().toInt(), range);
}

bool QHotImageCtrl::hasUnsavedChanges() const
{
    // A load that failed half way left nothing to keep.
    return !savedState_.isEmpty() && shownEditState() != savedState_;
}

bool QHotImageCtrl::settleUnsavedChanges()
{
    if (!hasUnsavedChanges()) return true;
    const UiPrompts::SaveChoice choice =
        UiPrompts::instance().saveDiscardCancel(this, tr("Tip"), tr("The picture has unsaved changes. Save them?"));
    switch (choice) {
        case UiPrompts::SaveChoice::Save:
            setMaterialSaveSlots();
            // A failed save has told the user and kept the changes.
            return !hasUnsavedChanges();
        case UiPrompts::SaveChoice::Discard:
            return true;
        case UiPrompts::SaveChoice::Cancel:
            break;
    }
    return false;
}

QString QHotImageCtrl::refusedFileReason(int kind)
{
    using K = ThermalImageData::FileKind;
    switch (K(kind)) {
        case K::Missing:
            return tr("The file does not exist.");
        case K::Unreadable:
            return tr("The file cannot be read.");
        case K::Empty:
            return tr("The file is empty.");
        case K::PlainImage:
            return tr("The file is a picture without temperature data.");
        case K::Truncated:
            return tr("The file is cut short.");
        case K::NotAPicture:
            return tr("The file is not a picture.");
        case K::PictureFile:
            break;
    }
    return tr("The temperature data in the file is damaged.");
}

bool QHotImageCtrl::openPictureFile(const QString& path)
{
    // A file that cannot be a picture is refused before the open picture
    // is given up for it.
    const ThermalImageData::FileKind kind = ThermalImageData::checkPicFile(path);
    ThermalImageData& store = ThermalImageData::getInstance();
    const QString before = store.isLoaded() ? store.getPicPath() : QString();
    if (kind == ThermalImageData::FileKind::PictureFile && loadHotImage(path)) return true;
    QStringList text{tr("Import heat map failed"), refusedFileReason(int(kind))};
    bool kept = kind != ThermalImageData::FileKind::PictureFile && !before.isEmpty();
    // The library refused the content after the picture before was closed:
    // that one is opened again from its file.
    if (kind == ThermalImageData::FileKind::PictureFile && !before.isEmpty()) kept = loadHotImage(before);
    if (kept) text << tr("The picture that was open stays open.");
    UiPrompts::instance().notice(this, text.join('\n'));
    if (!kept) {
        setLowMarkerVisible(false);
        setHighMarkerVisible(false);
    }
    return false;
}

void QHotImageCtrl::setHotImageFileImportSlots()
{
    if (!settleUnsavedChanges()) return;
    // The pictures to open are the snapshots: the dialog starts where they go.
    const QString file =
        UiPrompts::instance().pickOpenFile(this, QString(), GetManualSnapshotPath(), tr("File(*.jpg *.png *.bmp)"));
    if (file.isEmpty()) return;
    openPictureFile(file);
}
