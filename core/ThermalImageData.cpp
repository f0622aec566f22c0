#include "ThermalImageData.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "AppHelpers.h"
#include "AtomicFileWriter.h"
#include "BgrToNv12.h"
#include "DeviceSdkWrapper.h"
#include "ImageBufferHelpers.h"
#include "ImageOrientation.h"
#include "EnhanceContext.h"
#include "EnhanceRawTo8Bit.h"
#include "WorkerPool.h"

// The picture block's first 32 bytes are thermcore's global parameters.
static_assert(sizeof(USBSDK_GlobalTemperParam) == 44, "global block size");
static_assert(offsetof(USBSDK_GlobalTemperParam, emissivity) == offsetof(PicGlobalRuleConfigParam, emissivity));
static_assert(offsetof(USBSDK_GlobalTemperParam, distance) == offsetof(PicGlobalRuleConfigParam, distance));
static_assert(offsetof(USBSDK_GlobalTemperParam, reflectedTemp) == offsetof(PicGlobalRuleConfigParam, reflectedTemp));
static_assert(offsetof(USBSDK_GlobalTemperParam, ambientTemp) == offsetof(PicGlobalRuleConfigParam, fEnvTemp));
static_assert(offsetof(USBSDK_GlobalTemperParam, tempUnit) == offsetof(PicGlobalRuleConfigParam, tempUnit));
static_assert(offsetof(USBSDK_GlobalTemperParam, humidity) == offsetof(PicGlobalRuleConfigParam, humidity));
static_assert(offsetof(USBSDK_GlobalTemperParam, alarmMode) == offsetof(PicGlobalRuleConfigParam, param7));
static_assert(offsetof(USBSDK_GlobalTemperParam, alarmThreshold) == offsetof(PicGlobalRuleConfigParam, param8));
static_assert(sizeof(PicGlobalRuleConfigParam) == 32, "library global parameters");

namespace {

constexpr uint8_t kMark0 = 0x26, kMark1 = 0xBC;
constexpr qint64 kTrailerTail = 6;  // u32 start offset + two mark bytes
constexpr qint64 kBmpHeaderSize = 54;  // file and information headers of the 24-bit BMPs written here

// Length of the text's longest prefix of at most maxBytes bytes that ends on
// a UTF-8 character boundary.
size_t utf8Prefix(const char* text, size_t length, size_t maxBytes)
{
    if (length <= maxBytes) return length;
    size_t n = maxBytes;
    // Step back over continuation bytes to the lead byte of the cut character.
    while (n > 0 && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

// The picture's unit field (0 C, 1 F, other K) as a display unit.
int displayUnit(int32_t pictureUnit)
{
    return pictureUnit == 0 || pictureUnit == 1 ? pictureUnit : 2;
}

uint32_t readU32(const char* p)
{
    const auto* b = reinterpret_cast<const uint8_t*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

void writeU32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = char(uint8_t(v >> (8 * i)));
}

// Sizes a buffer that the caller then writes whole: its elements keep
// whatever they held.
template <typename Buffer>
bool tryResize(Buffer& v, size_t n)
{
    try {
        v.resize(n);
        return true;
    } catch (const std::bad_alloc&) {
        v.clear();
        return false;
    }
}

// Whether an open file ends as a picture does: the end mark, behind a start
// offset that lies inside the file. Only its last bytes are read.
bool endsAsPicture(QFile& file)
{
    const qint64 size = file.size();
    char tail[kTrailerTail];
    if (size < kTrailerTail || !file.seek(size - kTrailerTail) || file.read(tail, kTrailerTail) != kTrailerTail)
        return false;
    const bool marked = uint8_t(tail[4]) == kMark0 && uint8_t(tail[5]) == kMark1;
    return marked && qint64(readU32(tail)) <= size - kTrailerTail && file.seek(0);
}

// The whole of an open file into bytes, sized to it; false when it cannot
// be read or there is no memory for it.
template <typename Buffer>
bool readWhole(QFile& file, Buffer& bytes)
{
    const qint64 size = file.size();
    if (size < 0 || quint64(size) > bytes.max_size()) return false;
    // The memory of a much larger file before is not kept for this one.
    if (bytes.capacity() / 2 > size_t(size)) Buffer().swap(bytes);
    try {
        bytes.resize(size_t(size));
    } catch (const std::bad_alloc&) {
        Buffer().swap(bytes);
        return false;
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 n = file.read(bytes.data() + done, size - done);
        if (n <= 0) return false;
        done += n;
    }
    // A file that grew while it was read is not the file whose bytes these are.
    return file.atEnd();
}

template <typename Buffer>
void release(Buffer& v)
{
    Buffer().swap(v);
}

// The picture's work is shared out over the process's worker threads.
std::unique_ptr<enhance::EnhanceContext> pictureContext()
{
    auto context = std::make_unique<enhance::EnhanceContext>();
    context->useWorkers(&enhance::WorkerPool::shared());
    return context;
}

// Pixels a piece of the colouring when it is shared out over threads.
constexpr size_t kColourPiece = 64 * 1024;
// One lookup a pixel is bound by memory: woken threads finish a picture
// first only from about this size on (enhance_bench, "pool / caller alone,
// colouring": no gain at 512 x 384, a gain at 640 x 512); below it the
// caller colours alone.
constexpr size_t kColourSharedFromPixels = 256 * 1024;

}  // namespace

ThermalImageData& ThermalImageData::getInstance()
{
    static ThermalImageData instance;
    return instance;
}

ThermalImageData::ThermalImageData() : enhance_(pictureContext())
{
    // The library's picture state is created on first use; touching it here
    // makes it outlive the store at exit, when the destructor frees the picture.
    HM_freeAXPicViewInfo();
    for (int i = 0; i < 256; ++i) identity_[i] = uint8_t(i);
}

ThermalImageData::~ThermalImageData()
{
    freePic();
}

bool ThermalImageData::cameraConnected()
{
    return DeviceSdkWrapper::getInstance().Connect();
}

// ---- The picture ----------------------------------------------------------

ThermalImageData::FileKind ThermalImageData::checkPicFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return FileKind::Missing;
    if (info.isDir()) return FileKind::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return FileKind::Unreadable;
    const qint64 size = file.size();
    if (size == 0) return FileKind::Empty;
    if (endsAsPicture(file)) return FileKind::PictureFile;
    // Not a picture of ours: an image of another program, whole or cut, or
    // no image at all.
    constexpr qint64 kHead = 8, kTail = 12;
    const QByteArray head = file.seek(0) ? file.read(kHead) : QByteArray();
    QByteArray tail;
    if (size >= kTail && file.seek(size - kTail)) tail = file.read(kTail);
    if (head.isEmpty()) return FileKind::Unreadable;
    static const QByteArray kPng("\x89PNG\r\n\x1a\n", 8);
    static const QByteArray kPngEnd("IEND\xae\x42\x60\x82", 8);
    static const QByteArray kJpeg("\xff\xd8\xff", 3);
    static const QByteArray kJpegEnd("\xff\xd9", 2);
    if (head.startsWith(kPng)) return tail.endsWith(kPngEnd) ? FileKind::PlainImage : FileKind::Truncated;
    if (head.startsWith(kJpeg)) return tail.endsWith(kJpegEnd) ? FileKind::PlainImage : FileKind::Truncated;
    if (head.startsWith("BM") && head.size() >= 6) {
        // A BMP states its own size.
        const qint64 stated = qint64(readU32(head.constData() + 2));
        if (stated == size) return FileKind::PlainImage;
        if (stated > size) return FileKind::Truncated;
    }
    return FileKind::NotAPicture;
}

int ThermalImageData::readPicFile(const QString& path)
{
    closePic();
    picPath_.clear();
    // The file is read once, into the buffer of the picture before: the
    // library takes the picture from these bytes, and they stay to know at
    // a save whether the file is still the one loaded. Only a file that ends
    // as a picture is read whole; any other file (a huge one of another kind
    // too) is left to the library, which reads no more of it than it needs
    // to refuse it.
    // Unbuffered: the trailer is read alone, and the file whole straight
    // into the bytes, with no read-ahead thrown away at the seek between.
    QFile file(path);
    fileKnown_ = file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && endsAsPicture(file) &&
                 readWhole(file, fileBytes_);
    const QByteArray name = QFile::encodeName(path);
    const int read = fileKnown_ ? HM_readAXPicViewData(name.constData(), fileBytes_.data(), int64_t(fileBytes_.size()))
                                : HM_readAXPicViewFile(name.constData());
    if (read != 0) fileKnown_ = false;
    // Bytes that are not the loaded picture's (a file refused, or one read
    // only in part) hold no memory until the next picture.
    if (!fileKnown_) release(fileBytes_);
    if (read != 0) return -2;
    loaded_ = true;
    picPath_ = path;
    return 0;
}

void ThermalImageData::freeBuffers()
{
    release(grey_);
    release(nv12_);
    nv12Stale_ = true;
    release(displayBgrx_);
    release(displayBgr_);
    bgrStale_ = true;
    release(paletteBmp_);
    release(pixelTemp_);
    release(fileBytes_);
    enhance_ = pictureContext();
    HM_freeAXPicViewInfo();
}

size_t ThermalImageData::heldBytes() const
{
    return fileBytes_.capacity() + grey_.capacity() + nv12_.capacity() + displayBgrx_.capacity() +
           displayBgr_.capacity() + paletteBmp_.capacity() + pixelTemp_.capacity() * sizeof(float);
}

void ThermalImageData::emptyBuffers()
{
    grey_.clear();
    nv12_.clear();
    nv12Stale_ = true;
    displayBgrx_.clear();
    displayBgr_.clear();
    bgrStale_ = true;
    paletteBmp_.clear();
    pixelTemp_.clear();
}

void ThermalImageData::freePic()
{
    closePic();
    freeBuffers();
}

void ThermalImageData::closePic()
{
    HM_closeAXPicViewInfo();
    emptyBuffers();
    loaded_ = false;
    fileKnown_ = false;
    pixelTempValid_ = false;
    hotCold_.reset();
    picGlobalValid_ = false;
    picRulesValid_ = false;
    width_ = 0;
    height_ = 0;
}

int ThermalImageData::getPicHeaderInfo()
{
    width_ = 0;
    height_ = 0;
    yuvFormat_ = -1;
    if (!loaded_) return -1;
    YuvBufInfo yuv{};
    ThermalGraphHeader graph{};
    if (HM_getYuvHeaderInfo(&yuv, 0) != 0 || HM_getAxThrmGraphHeaderInfo(&graph) != 0) return -2;
    yuvFormat_ = yuv.format;
    static_assert(sizeof yuvHeaderTail_ == 40 && offsetof(YuvBufInfo, check0) == 32, "header tail");
    std::memcpy(yuvHeaderTail_, reinterpret_cast<const uint8_t*>(&yuv) + 32, sizeof yuvHeaderTail_);
    scale_ = 1.0f;
    width_ = std::max(graph.width, 0);
    height_ = std::max(graph.height, 0);
    return 0;
}

int ThermalImageData::getThermalGraph()
{
    pixelTempValid_ = false;
    if (!loaded_) return -1;
    if (width_ <= 0 || height_ <= 0) return -2;
    const size_t n = size_t(width_) * size_t(height_);
    if (!tryResize(grey_, n) || !tryResize(pixelTemp_, n)) {
        release(grey_);
        return -3;
    }
    // The raw frame is read where the library holds it, once: each row gets
    // its temperatures while the enhancement takes it in.
    const int rc = HM_visitAxThrmGraph(
        [](void* user, const uint16_t* raw, int32_t width, int32_t height, const float* table) {
            auto& store = *static_cast<ThermalImageData*>(user);
            if (width != store.width_ || height != store.height_) return -4;
            float* const temperatures = store.pixelTemp_.data();
            const auto measureRow = [&](size_t y, const uint16_t* row) {
                float* out = temperatures + y * size_t(width);
                if (table) {
                    for (int32_t x = 0; x < width; ++x) out[x] = table[row[x]];
                } else {  // the frame holds tenths of a degree
                    for (int32_t x = 0; x < width; ++x) out[x] = float(int16_t(row[x])) / 10.0f;
                }
            };
            return EnhanceRawTo8Bit(*store.enhance_, raw, uint16_t(width), uint16_t(height), 0, store.grey_.data(),
                                    nullptr, measureRow) == 0
                       ? 0
                       : -5;
        },
        this);
    // Only a finished 8-bit picture is kept: the palette range needs one.
    if (rc != 0) {
        release(grey_);
        return rc == -5 ? -5 : -4;
    }
    pixelTempValid_ = true;
    return 0;
}

int ThermalImageData::getPixelsTemperature()
{
    pixelTempValid_ = false;
    hotCold_.reset();  // asked for after the parameters changed
    if (!loaded_) return -1;
    if (width_ <= 0 || height_ <= 0) return -1;
    if (!tryResize(pixelTemp_, size_t(width_) * size_t(height_))) return -2;
    if (HM_getAxPixelsTemperature(0, pixelTemp_.data()) != 0) return -2;
    pixelTempValid_ = true;
    return 0;
}

int ThermalImageData::getTemperList(std::vector<float>& list) const
{
    if (!loaded_ || !pixelTempValid_) return -1;
    list.insert(list.end(), pixelTemp_.begin(), pixelTemp_.end());
    return 0;
}

int32_t ThermalImageData::pictureUnit() const
{
    PicGlobalRuleConfigParam param{};
    return HM_getPicGlobalRuleConfig(&param) == 0 ? param.tempUnit : 0;
}

void ThermalImageData::toCelsius(HM_RuleTemper* result) const
{
    const int unit = displayUnit(pictureUnit());
    result->average = TemperToCelsius(result->average, unit);
    result->maximum = TemperToCelsius(result->maximum, unit);
    result->minimum = TemperToCelsius(result->minimum, unit);
}

int ThermalImageData::getRuleRegionTemper(const RuleRegionParam* rule, HM_RuleTemper* result)
{
    if (!loaded_ || !pixelTempValid_ || !rule || !result) return -1;
    if (PIC_getRuleRegionTemper(rule, result) != 0) return -2;
    toCelsius(result);
    return 0;
}

int ThermalImageData::getHotColdTemper(HM_RuleTemper* record)
{
    if (!loaded_ || !record) return -1;
    // Measured once a picture and its parameters: opening a picture asks
    // for it from three places, and each measurement visits every pixel.
    if (!hotCold_) {
        HM_RuleTemper measured{};
        if (PIC_GetHotColdTemperature(&measured) != 0) return -2;
        hotCold_ = measured;
    }
    *record = *hotCold_;
    toCelsius(record);
    return 0;
}

int ThermalImageData::updateHotColdTemper()
{
    minTemper_ = 0.0f;
    maxTemper_ = 0.0f;
    HM_RuleTemper result{};
    if (getHotColdTemper(&result) != 0) return -1;
    maxTemper_ = result.maximum;
    minTemper_ = result.minimum;
    return 0;
}

int ThermalImageData::getPicColorBarRange(float range[2])
{
    if (!loaded_ || !range) return -1;
    float r[2] = {};
    if (::getPicColorBarRange(r) != 0) return -2;
    const int unit = displayUnit(pictureUnit());
    range[0] = TemperToCelsius(r[0], unit);
    range[1] = TemperToCelsius(r[1], unit);
    return 0;
}

int ThermalImageData::setPicColorBarRange(const float range[2])
{
    if (!loaded_ || !range) return -1;
    float r[2] = {range[0], range[1]};
    // {0, 0} means "automatic" to the library and is passed as it is.
    if (r[0] != 0.0f || r[1] != 0.0f) {
        const int unit = displayUnit(pictureUnit());
        r[0] = CelsiusToTemper(r[0], unit);
        r[1] = CelsiusToTemper(r[1], unit);
    }
    return ::setPicColorBarRange(r) == 0 ? 0 : -2;
}

int ThermalImageData::calcPaletteRange()
{
    idxLow_ = 0;
    idxHigh_ = 0;
    if (!loaded_) return -1;
    if (width_ <= 0 || height_ <= 0) return -2;
    if (grey_.empty()) return -3;
    double lo = 0, hi = 0;
    cv::minMaxIdx(cv::Mat(1, int(grey_.size()), CV_8UC1, grey_.data()), &lo, &hi);
    idxLow_ = int(lo);
    idxHigh_ = int(hi);
    return 0;
}

int ThermalImageData::temperToPaletteIndex(float celsius) const
{
    if (!loaded_) return -1;
    // A uniform picture has no span to divide by.
    if (!(maxTemper_ > minTemper_) || std::isnan(celsius)) return std::max(idxLow_, 0);
    const double t = std::max(double(celsius), double(minTemper_));
    const double index =
        idxLow_ + (t - minTemper_) * double(idxHigh_ - idxLow_) / (double(maxTemper_) - double(minTemper_));
    return int(std::clamp(index, 0.0, double(std::numeric_limits<int>::max())));
}

int ThermalImageData::getPaletteBmp(int colorType, int paletteLow, int paletteHigh, int lowIndex, int highIndex,
                                    int flag, const uint8_t** out, int* outLength)
{
    if (out) *out = nullptr;
    if (outLength) *outLength = 0;
    release(paletteBmp_);
    if (!out || !outLength || flag != 0) return -1;
    auto level = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    const ColorizeParam param{colorType, 256, level(paletteLow), level(paletteHigh), level(lowIndex), level(highIndex)};
    uint8_t yuv[256 * 3];
    uint8_t bgr[256 * 3];
    if (ColorizeGray8(identity_, yuv, &param) != kColorizeOk) return -1;
    Yuv444ToBgr(yuv, bgr, 256);
    uint8_t* bmp = nullptr;
    const int size = BuildBmpInMemory(bgr, &bmp, 256, 1, 24);
    if (size <= 0) return -1;
    paletteBmp_.assign(bmp, bmp + size);
    delete[] bmp;
    *out = paletteBmp_.data();
    *outLength = size;
    return 0;
}

int ThermalImageData::saveImageBmp(const QString& path, int colorType, int mode, int lowIndex, int highIndex)
{
    const int rendered = renderImage(colorType, mode, lowIndex, highIndex);
    if (rendered != 0 || mode != 0) return rendered;
    return writeRenderedBmp(path);
}

int ThermalImageData::renderImage(int colorType, int mode, int lowIndex, int highIndex)
{
    if (!loaded_) return -1;
    if (width_ <= 0 || height_ <= 0) return -2;
    if (mode != 0) return 0;
    if (grey_.empty()) return -3;
    const size_t n = size_t(width_) * size_t(height_);
    if (n > size_t(std::numeric_limits<int>::max())) return -2;
    // Every pixel is written below: a buffer of the right size is not filled first.
    if (displayBgrx_.size() != n * 4 && !tryResize(displayBgrx_, n * 4)) return -4;
    auto level = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
    // The colour of each grey level once, then one lookup a pixel.
    const ColorizeParam param{colorType, 256, 0, 255, level(lowIndex), level(highIndex)};
    uint8_t yuv[256 * 3];
    uint8_t bgr[256 * 3];
    if (ColorizeGray8(identity_, yuv, &param) != kColorizeOk) {
        release(displayBgrx_);
        bgrStale_ = true;
        return -3;
    }
    Yuv444ToBgr(yuv, bgr, 256);
    // Each colour as four bytes, the fourth 255: one aligned store a pixel.
    uint32_t colours[256];
    for (int level = 0; level < 256; ++level) {
        const uint8_t bgrx[4] = {bgr[3 * level], bgr[3 * level + 1], bgr[3 * level + 2], 255};
        std::memcpy(&colours[level], bgrx, 4);
    }
    const uint8_t* grey = grey_.data();
    uint8_t* out = displayBgrx_.data();
    const auto colourPiece = [&](size_t piece) {
        const size_t end = std::min(n, (piece + 1) * kColourPiece);
        for (size_t i = piece * kColourPiece; i < end; ++i) std::memcpy(out + 4 * i, &colours[grey[i]], 4);
    };
    const size_t pieces = (n + kColourPiece - 1) / kColourPiece;
    enhance::WorkerPool& pool = enhance::WorkerPool::shared();
    if (pool.shares(size_t(height_), size_t(width_), kColourSharedFromPixels)) {
        pool.run(pieces, colourPiece);
    } else {
        for (size_t piece = 0; piece < pieces; ++piece) colourPiece(piece);
    }
    nv12Stale_ = true;
    bgrStale_ = true;
    return 0;
}

bool ThermalImageData::rendered() const
{
    const size_t n = size_t(width_) * size_t(height_);
    return loaded_ && n != 0 && displayBgrx_.size() == n * 4;
}

bool ThermalImageData::displayBgrReady() const
{
    if (!rendered()) return false;
    const size_t n = size_t(width_) * size_t(height_);
    if (!bgrStale_ && displayBgr_.size() == n * 3) return true;
    if (displayBgr_.size() != n * 3 && !tryResize(displayBgr_, n * 3)) return false;
    const cv::Mat bgrx(height_, width_, CV_8UC4, const_cast<uint8_t*>(displayBgrx_.data()));
    cv::Mat bgr(height_, width_, CV_8UC3, displayBgr_.data());
    cv::cvtColor(bgrx, bgr, cv::COLOR_BGRA2BGR);
    bgrStale_ = false;
    return true;
}

int ThermalImageData::writeRenderedBmp(const QString& path) const
{
    return writeRenderedBmp(path, nullptr);
}

int ThermalImageData::writeRenderedBmp(const QString& path, const std::function<void()>& meanwhile, int* error) const
{
    if (error) *error = 0;
    if (!rendered()) {
        if (meanwhile) meanwhile();
        return -1;
    }
    // Written like every other file: whole or not at all. A disk that fills
    // under the write leaves the earlier picture as it was, not a bitmap cut
    // short.
    const int width = width_;
    const int height = height_;
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 fileSize = kBmpHeaderSize + stride * height;
    // The file's three-byte rows are made on the writing thread, while the
    // caller's meanwhile (the window scaling the four-byte picture) runs.
    const auto produce = [this, width, height](const QString& temporaryPath) {
        return displayBgrReady() && WriteBmpFile(QFile::encodeName(temporaryPath).constData(), displayBgr_.data(),
                                                 width, height, 24, nullptr) == kBmpWritten;
    };
    // The size and the header's own: what a write that did not notice a full
    // disk cannot fake. The file is made again at every render and read by
    // nobody who needs it to outlast a crash: it is not synced, and only its
    // size and header are read back.
    const auto whole = [=](const QByteArray& head) {
        return head.size() == kBmpHeaderSize && head.startsWith("BM") && readU32(head.constData() + 2) == fileSize &&
               qint32(readU32(head.constData() + 18)) == width &&
               qAbs(qint32(readU32(head.constData() + 22))) == height;
    };
    int written = -6;
    enhance::WorkerPool::shared().run(
        1,
        [&](size_t) {
            AtomicFileWriter file(path);
            if (file.produceScratch(produce, fileSize, int(kBmpHeaderSize), whole) == 0 && file.commit() == 0)
                written = 0;
            else if (error)
                *error = file.error();
        },
        meanwhile);
    return written;
}

QImage ThermalImageData::renderedImage() const
{
    if (!displayBgrReady()) return QImage();
    return QImage(displayBgr_.data(), width_, height_, width_ * 3, QImage::Format_BGR888);
}

QImage ThermalImageData::renderedImage32() const
{
    if (!rendered()) return QImage();
    return QImage(displayBgrx_.data(), width_, height_, width_ * 4, QImage::Format_RGB32);
}

const std::vector<uint8_t>& ThermalImageData::getDisplayNv12()
{
    if (!displayBgrReady()) {
        release(nv12_);
        return nv12_;
    }
    if (nv12Stale_) {
        try {
            BgrToNv12(displayBgr_.data(), width_, height_, nv12_);
            nv12Stale_ = false;
        } catch (const std::bad_alloc&) {
            release(nv12_);
        }
    }
    return nv12_;
}

int ThermalImageData::savePicAsImage()
{
    saveError_ = 0;
    if (!loaded_) return -1;
    const size_t pixels = size_t(width_) * size_t(height_);
    if (pixels == 0 || !displayBgrReady()) return -4;

    // The file as it is now, whole: it must still be the one that was loaded.
    QByteArray file;
    {
        QFile in(picPath_);
        if (!in.open(QIODevice::ReadOnly)) return -1;
        file = in.readAll();
        if (in.error() != QFileDevice::NoError) return -1;
    }
    const qint64 size = file.size();
    if (size < kTrailerTail) return -2;
    const char* tail = file.constData() + size - kTrailerTail;
    if (uint8_t(tail[4]) != kMark0 || uint8_t(tail[5]) != kMark1) return -2;
    if (!fileKnown_ || size_t(size) != fileBytes_.size() ||
        std::memcmp(file.constData(), fileBytes_.data(), fileBytes_.size()) != 0)
        return -3;

    // The information block lies behind the two images, the raw frame's
    // header and the raw frame; it is replaced by the library's current one.
    const qint64 start = readU32(tail);
    YuvBufInfo image[2] = {};
    PicViewInfo info{};
    if (HM_getYuvHeaderInfo(&image[0], 0) != 0 || HM_getYuvHeaderInfo(&image[1], 1) != 0 ||
        HM_getAXPicViewInfo(&info) != 0)
        return -3;
    if (image[0].yuvLen < 0 || image[1].yuvLen < 0) return -3;
    const qint64 infoAt = start + qint64(2 * sizeof(YuvBufInfo)) + image[0].yuvLen + image[1].yuvLen +
                          qint64(sizeof(ThermalGraphHeader)) + qint64(pixels) * 2;
    if (start < 0 || infoAt + qint64(sizeof info) > size - kTrailerTail) return -3;
    QByteArray trailer = file.mid(int(start));
    file.clear();
    std::memcpy(trailer.data() + (infoAt - start), &info, sizeof info);
    if (saveHook_ && !saveHook_(SaveStep::Block)) return -6;

    // The picture part shows the picture the way the file showed it: turned
    // by the picture's flip, as the snapshot was taken and the window shows it.
    QByteArray png;
    {
        const QImage sensor(displayBgr_.data(), width_, height_, width_ * 3, QImage::Format_BGR888);
        const QImage shown = ImageOrientation::apply(sensor, getFlipDirection());
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !shown.save(&buffer, "PNG")) return -4;
    }
    if (png.isEmpty() || quint64(png.size()) > std::numeric_limits<uint32_t>::max()) return -4;
    writeU32(trailer.data() + trailer.size() - kTrailerTail, uint32_t(png.size()));
    if (saveHook_ && !saveHook_(SaveStep::Image)) return -6;

    const QByteArray whole = png + trailer;
    const int written = AtomicFileWriter::replace(
        picPath_, whole, [this] { return !saveHook_ || saveHook_(SaveStep::Rename); }, &saveError_);
    if (written != 0) return written == AtomicFileWriter::kNotCreated ? -5 : -6;
    fileBytes_.assign(whole.begin(), whole.end());
    fileKnown_ = true;
    return 0;
}

// ---- Picture parameters and rules -----------------------------------------

int ThermalImageData::readPicGlobalRuleConfig()
{
    picGlobal_ = {};
    picGlobalValid_ = false;
    if (!loaded_) return -1;
    PicGlobalRuleConfigParam param{};
    if (HM_getPicGlobalRuleConfig(&param) != 0) return -2;
    std::memcpy(&picGlobal_, &param, sizeof param);
    picGlobalValid_ = true;
    return 0;
}

USBSDK_GlobalTemperParam* ThermalImageData::getPicGlobalRuleConfig()
{
    return loaded_ && picGlobalValid_ ? &picGlobal_ : nullptr;
}

int ThermalImageData::setPicGlobalRuleConfig()
{
    if (!loaded_ || !picGlobalValid_) return -1;
    PicGlobalRuleConfigParam param{};
    std::memcpy(&param, &picGlobal_, sizeof param);
    hotCold_.reset();  // the temperatures follow the new parameters
    return HM_setPicGlobalRuleConfig(&param);
}

int ThermalImageData::readPicRuleConfigInfo()
{
    picRules_.clear();
    picRulesValid_ = false;
    if (!loaded_) return -1;
    PicRuleConfigInfo info{};
    if (HM_getPicRuleConfigInfo(&info) != 0) return -2;
    const int count = std::clamp<int>(info.count, 0, kMaxRules);
    for (int i = 0; i < count; ++i) {
        picRules_.records[i].key = 0;
        picRules_.records[i].rule = info.rules[i];
    }
    picRules_.count = count;
    picRulesValid_ = true;
    return 0;
}

PicRuleList* ThermalImageData::getPicRuleList()
{
    return loaded_ && picRulesValid_ ? &picRules_ : nullptr;
}

int ThermalImageData::setPicRuleConfigInfo()
{
    if (!loaded_ || !picRulesValid_) return -1;
    // Callers write into the list they were given; a count out of range is theirs.
    if (picRules_.count < 0 || picRules_.count > kMaxRules) return -1;
    hotCold_.reset();
    PicRuleConfigInfo info{};
    info.count = picRules_.count;
    for (int i = 0; i < info.count; ++i) info.rules[i] = picRules_.records[i].rule;
    return HM_setPicRuleConfigInfo(&info);
}

int ThermalImageData::addPicRule(PicRuleRecord* record)
{
    if (!loaded_ || !picRulesValid_ || !record) return -1;
    return picRules_.append(record) ? 0 : -1;
}

int ThermalImageData::delPicRule(quint32 key)
{
    if (!loaded_ || !picRulesValid_ || key == 0) return -1;
    picRules_.remove(key);
    return 0;
}

PicRuleConfig* ThermalImageData::findPicRuleById(quint32 key)
{
    if (!loaded_ || !picRulesValid_ || key == 0 || picRules_.size() < 1) return nullptr;
    PicRuleRecord* record = picRules_.find(key);
    return record ? &record->rule : nullptr;
}

int ThermalImageData::readIsoThermParam()
{
    std::memset(isoTherm_, 0, sizeof isoTherm_);
    if (!loaded_) return -1;
    return HM_getIsoThermParam(isoTherm_) == 0 ? 0 : -2;
}

int ThermalImageData::setIsoThermParam()
{
    if (!loaded_) return -1;
    return HM_setIsoThermParam(isoTherm_) == 0 ? 0 : -2;
}

int ThermalImageData::getColorType(int32_t* value)
{
    if (!loaded_ || !value) return -1;
    return HM_getColorType(value);
}

int ThermalImageData::setColorType(int32_t value)
{
    if (!loaded_) return -1;
    return HM_setColorType(&value);
}

int ThermalImageData::getChannel(int32_t* value)
{
    if (!loaded_ || !value) return -1;
    return HM_getChannel(value);
}

int ThermalImageData::setChannel(int32_t value)
{
    if (!loaded_) return -1;
    return HM_setChannel(&value);
}

int ThermalImageData::getFlipDirection()
{
    int32_t direction = 0;
    return HM_getFlipDirection(&direction) == 0 ? direction : 0;
}

int ThermalImageData::getSetParamsState(int32_t* state, int direction)
{
    if (!loaded_ || !state) return -1;
    if (direction == 0) return HM_getParamsState(state) == 0 ? 0 : -4;
    if (direction == 1) return HM_setParamsState(*state) == 0 ? 0 : -3;
    return -2;
}

int ThermalImageData::getSetText(char* text, int size, int direction)
{
    if (!loaded_ || !text || size < 1) return -1;
    char note[kNoteSize] = {};
    if (direction == 0) {
        const int rc = HM_getText(note);
        const size_t n = utf8Prefix(note, strnlen(note, sizeof note), size_t(size) - 1);
        std::memcpy(text, note, n);
        text[n] = '\0';
        return rc;
    }
    if (direction == 1) {
        const size_t n = utf8Prefix(text, strnlen(text, size_t(size)), sizeof note - 1);
        std::memcpy(note, text, n);
        return HM_setText(note);
    }
    return -2;
}

// ---- Live set ---------------------------------------------------------------

std::optional<USBSDK_GlobalTemperParam> ThermalImageData::getDevGlobalRuleConfig() const
{
    if (!cameraConnected()) return std::nullopt;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devGlobalValid_) return std::nullopt;
    return devGlobal_;
}

std::optional<PicRuleList> ThermalImageData::getDevRuleList() const
{
    if (!cameraConnected()) return std::nullopt;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devRulesValid_) return std::nullopt;
    return devRules_;
}

std::optional<PicRuleConfig> ThermalImageData::findDevRuleById(quint32 key) const
{
    if (key == 0 || !cameraConnected()) return std::nullopt;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devRulesValid_) return std::nullopt;
    const PicRuleRecord* record = devRules_.find(key);
    if (!record) return std::nullopt;
    return record->rule;
}

int ThermalImageData::setDevGlobalRuleConfig(const USBSDK_GlobalTemperParam* block)
{
    if (!block) return -1;
    std::lock_guard<std::mutex> lock(liveMutex_);
    devGlobal_ = *block;
    devGlobalValid_ = true;
    return 0;
}

int ThermalImageData::addDevRule(PicRuleRecord* record)
{
    if (!record || !cameraConnected()) return -1;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devRules_.append(record)) return -1;
    devRulesValid_ = true;
    return 0;
}

int ThermalImageData::delDevRule(quint32 key)
{
    if (key == 0 || !cameraConnected()) return -1;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devRulesValid_) return -1;
    devRules_.remove(key);
    return 0;
}

int ThermalImageData::updateDevRule(quint32 key, const PicRuleConfig& rule)
{
    if (key == 0 || !cameraConnected()) return -1;
    std::lock_guard<std::mutex> lock(liveMutex_);
    if (!devRulesValid_) return -1;
    PicRuleRecord* record = devRules_.find(key);
    if (!record) return -2;
    const int32_t ruleId = record->rule.ruleId;
    record->rule = rule;
    record->rule.ruleId = ruleId;
    return 0;
}
