#include "SnapshotWriter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLatin1Char>
#include <QScopeGuard>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "camsdk.h"
#include "thermcore.h"
#include "core/CaptureFolder.h"
#include "core/FolderCheck.h"
#include "core/FreeSpaceProbe.h"
#include "core/UnfinishedFiles.h"
#include "ImageBufferHelpers.h"

// The appended records are written as their in-memory bytes: their layout is
// fixed by thermcore's size and offset checks, and the file is little-endian.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the picture records are written in host byte order");
static_assert(sizeof(RedunData) == LiveFrame::kRedunBytes, "the camera's block behind the raw frame");

namespace {

// Qt maps its compression setting c to zlib level c * 9 / 91.
static_assert(SnapshotWriter::pngCompression(1) * 9 / 91 == 1 && SnapshotWriter::pngCompression(6) * 9 / 91 == 6 &&
                  SnapshotWriter::pngCompression(9) * 9 / 91 == 9,
              "zlib levels through Qt's compression setting");

// Window size fields of the camera's block: the current layout keeps the raw
// width and height at 824/826, the earlier one the display size at 1332/1334.
constexpr size_t kCurrentWindowAt = 824;
constexpr size_t kEarlierWindowAt = 1332;

qint64 plainWrite(QFile& file, const char* data, qint64 size)
{
    return file.write(data, size);
}

std::atomic<SnapshotWriter::WriteFn> writeHook{nullptr};

// A write or close of this thread's snapshot failed for want of space: the
// disk filled while it was written, whatever the free-space query says.
thread_local bool ranOutOfSpace = false;
// The error number of this thread's first failed write, close or rename.
thread_local int failedWith = 0;
// The last snapshot's, for the page that tells its result.
std::atomic<int> lastFailure{0};

void noteFailure()
{
    if (errno == ENOSPC || errno == EDQUOT) ranOutOfSpace = true;
    if (failedWith == 0) failedWith = errno;
}

// One write of the appended part.
struct Piece {
    const void* data;
    size_t size;
};

template <size_t N>
bool writeAll(QFile& file, const Piece (&pieces)[N])
{
    const SnapshotWriter::WriteFn hook = writeHook.load();
    const SnapshotWriter::WriteFn write = hook ? hook : &plainWrite;
    for (const Piece& piece : pieces) {
        if (piece.size == 0) continue;
        const qint64 size = qint64(piece.size);
        errno = 0;
        if (write(file, static_cast<const char*>(piece.data), size) != size) {
            noteFailure();
            return false;
        }
    }
    return true;
}

uint16_t u16At(const uint8_t* block, size_t offset)
{
    return qFromLittleEndian<quint16>(block + offset);
}

// Copies a fixed text field, cut on a UTF-8 character boundary so that a NUL
// always fits; the rest of the field is zero.
void copyFixedText(char* dst, size_t capacity, const char* src, size_t srcCapacity)
{
    std::memset(dst, 0, capacity);
    size_t n = strnlen(src, srcCapacity);
    if (n > capacity - 1) {
        n = capacity - 1;
        while (n > 0 && (static_cast<unsigned char>(src[n]) & 0xC0) == 0x80) --n;
    }
    std::memcpy(dst, src, n);
}


// The picture information block; everything not named stays zero.
void fillPictureInfo(PicViewInfo& info, const SnapshotRequest& request, const USBSDK_GlobalTemperParam& global)
{
    info = SnapshotWriter::measuringInfo(global);
    info.colorType = request.colorType;
    info.flipDirection = request.flip;
    if (request.saveRules && !request.rules.isEmpty()) {
        const int count = std::min(request.rules.size(), int(THERMCORE_MAX_PIC_RULES));
        info.ruleCount = count;
        for (int i = 0; i < count; ++i) info.rules[i] = SnapshotWriter::storedRule(request.rules.at(i));
    }
}

size_t yuvBytes(const LiveFrame& frame)
{
    return size_t(frame.width) * size_t(frame.height) * 2;
}

bool hasDisplayFrame(const FramePtr& frame)
{
    return frame && frame->width > 0 && frame->height > 0 && frame->yuv.size() >= yuvBytes(*frame);
}

// Closes the file; false when what was written did not all reach it.
bool closeChecked(QFile& file)
{
    errno = 0;
    file.close();
    if (file.error() == QFileDevice::NoError) return true;
    noteFailure();
    return false;
}

// The frame encoded as a PNG and written to path through the snapshot's
// writes, the file closed on return. kNoFrame without memory; kShortWrite
// when a write failed, and then no file is left.
int writePng(const QString& path, const LiveFrame& frame)
{
    const size_t rgbBytes = size_t(frame.width) * size_t(frame.height) * 3;
    const std::unique_ptr<uint8_t[]> rgb(new (std::nothrow) uint8_t[rgbBytes]);
    if (!rgb) return SnapshotWriter::kNoFrame;
    Yuv422ToRgb(frame.yuv.data(), rgb.get(), frame.width, frame.height);
    const QImage image(rgb.get(), frame.width, frame.height, frame.width * 3, QImage::Format_RGB888);
    if (image.isNull()) return SnapshotWriter::kNoFrame;

    // Encoded in memory first, so that the file's one write is checked
    // whole: a buffered writer finds a full disk only when it is closed.
    QByteArray png;
    QBuffer buffer(&png);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(SnapshotWriter::pngCompression(SnapshotWriter::kPngLevel));
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image)) return SnapshotWriter::kNoFrame;

    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        noteFailure();
        return SnapshotWriter::kShortWrite;
    }
    const Piece pieces[] = {{png.constData(), size_t(png.size())}};
    if (writeAll(file, pieces) && closeChecked(file)) return SnapshotWriter::kSaved;
    file.remove();
    return SnapshotWriter::kShortWrite;
}

// Cuts the file back to the PNG and closes it; one that cannot be cut back
// is removed, so that no half-written picture stays. Returns code.
int abandon(QFile& file, qint64 pngSize, int code)
{
    const bool cut = file.isOpen() ? file.resize(pngSize) : QFile::resize(file.fileName(), pngSize);
    file.close();
    if (!cut) file.remove();
    return code;
}

// After a failed write: whether the disk ran full, by the measure the
// snapshot was allowed to start with.
bool diskRanFull(const QString& path)
{
    return FreeSpaceProbe::tooLittle(QFileInfo(path).absolutePath());
}

}  // namespace

int SnapshotWriter::take(const SnapshotRequest& request, const FramePtr& frame, const QDateTime& now,
                         QString* savedPath)
{
    const QString day = CaptureFolder::dayFolder(request.root, request.serial, QStringLiteral("Snapshot"), now.date());
    QStringList made;
    if (const int prepared = CaptureFolder::prepareDayFolder(day, request.root, &made)) return prepared;
    // The folders made for a snapshot that is not saved go again: a failed
    // capture leaves no empty day folder behind.
    auto takeBack = qScopeGuard([&made] { FolderCheck::removeEmpty(made); });
    if (FreeSpaceProbe::tooLittle(day)) {
        // No write failed: the room a snapshot needs was not there (the
        // page says how much is).
        lastFailure = 0;
        return kNoSpace;
    }

    const QString path = day + QLatin1Char('/') + CaptureFolder::fileName(now, QStringLiteral(".png"));
    const int code = saveSnapshotFile(path, request, frame);
    if (code == kSaved) takeBack.dismiss();
    if (code == kSaved && savedPath) *savedPath = path;
    return code;
}

int SnapshotWriter::saveSnapshotFile(const QString& path, const SnapshotRequest& request, const FramePtr& frame)
{
    if (!hasDisplayFrame(frame)) return kNoFrame;
    // A measuring camera's snapshot is the picture with its temperatures:
    // while the shutter moves there are none to keep, and nothing is
    // written. The camera's word on its type is taken last: a query that
    // fails answers 0, and a measuring camera's picture would be saved
    // without its temperatures as if it were whole.
    const bool radiometric = request.measuring || frame->hasRaw() || USBSDK_GetDeviceType() != 0;
    if (radiometric && !frame->hasRaw()) return kNoTemperatures;
    if (radiometric && USBSDK_GetShutterStatus() != 0) return kShutterMoving;

    // Written under a name of its own and renamed once complete: a snapshot
    // cut short (the process killed, the disk full) never stands under the
    // picture's name.
    // What a crash left in this folder goes first.
    UnfinishedFiles::cleanFolder(QFileInfo(path).absolutePath());
    const QString part = partPath(path);
    ranOutOfSpace = false;
    failedWith = 0;
    lastFailure = 0;
    const int png = writePng(part, *frame);
    int code = png;
    if (png == kSaved && radiometric) code = appendRadiometricData(part, request, frame);
    if (code == kShortWrite && (ranOutOfSpace || diskRanFull(path))) {
        // Told as the disk it is, with nothing of the snapshot left, as when
        // the disk was full before it started.
        QFile::remove(part);
        lastFailure = failedWith != 0 ? failedWith : ENOSPC;
        return kNoSpace;
    }
    lastFailure = failedWith;
    // Writing the PNG failed: told as the file that could not be written,
    // not as a missing frame.
    if (png != kSaved) return png;
    // A picture whose temperatures could not be appended is no snapshot of
    // a measuring camera: the picture page would refuse it. The failure is
    // told and nothing stays.
    if (code != kSaved) {
        QFile::remove(part);
        return code;
    }
    // What is renamed is whole. It replaces a file of the same name in one
    // step, as writing it there did.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        lastFailure = errno;
        QFile::remove(part);
        return kShortWrite;
    }
    return kSaved;
}

// A live rule as the picture stores it. The show flags and the carried alarm
// fields stay zero.
PicViewRuleConfig SnapshotWriter::storedRule(const PicRuleConfig& rule)
{
    PicViewRuleConfig stored;
    std::memset(&stored, 0, sizeof stored);
    stored.ruleId = rule.ruleId;
    stored.meterType = rule.meterType;
    stored.param = rule.param;
    stored.pointNum = rule.pointNum;
    std::memcpy(stored.points, rule.points, sizeof stored.points);
    copyFixedText(stored.name, sizeof stored.name, rule.name, sizeof rule.name);
    stored.bLocalEnable = rule.bLocalEnable;
    stored.emissivity = rule.emissivity;
    stored.distance = rule.distance;
    stored.reflectedTemp = rule.reflectedTemp;
    return stored;
}

bool SnapshotWriter::blockFits(const uint8_t* block, int version, int rawWidth, int rawHeight, int frameWidth,
                               int frameHeight)
{
    return version != 0
               ? u16At(block, kCurrentWindowAt) == rawWidth && u16At(block, kCurrentWindowAt + 2) == rawHeight
               : u16At(block, kEarlierWindowAt) == frameWidth && u16At(block, kEarlierWindowAt + 2) == frameHeight;
}

bool SnapshotWriter::rawHeader(const LiveFrame& frame, ThermalGraphHeader* header)
{
    // A frame the intake checked carries its own layout: the camera may
    // already send frames of another size (a size change a moment ago), and
    // its answers now would not fit this frame.
    const bool checked = frame.redunVersion >= 0;
    int rawWidth = frame.width;
    int rawHeight = frame.height;
    if (!checked && !USBSDK_GetRawResolution(&rawWidth, &rawHeight)) return false;
    if (rawWidth <= 0 || rawHeight <= 0) return false;
    // The block is found behind rawWidth x rawHeight values, but the raw copy
    // is sized by the camera's frame: a raw resolution that does not fit it
    // is refused.
    const size_t rawBytes = size_t(rawWidth) * size_t(rawHeight) * 2;
    if (rawBytes + sizeof(RedunData) > frame.raw.size()) return false;
    // One answer for the check and for the version written, so the reader
    // takes the block in the layout it was checked in.
    const int version = checked ? frame.redunVersion : USBSDK_GetRedunType();
    // No session answers -1: no layout to write.
    if (version < 0) return false;
    if (!blockFits(frame.raw.data() + rawBytes, version, rawWidth, rawHeight, frame.width, frame.height)) return false;
    std::memset(header, 0, sizeof *header);
    header->rawLen = uint32_t(rawBytes);
    header->width = rawWidth;
    header->height = rawHeight;
    header->bits = 16;
    header->redunVersion = version;
    return true;
}

PicViewInfo SnapshotWriter::measuringInfo(const USBSDK_GlobalTemperParam& global)
{
    PicViewInfo info;
    std::memset(&info, 0, sizeof info);
    info.emissivity = global.emissivity;
    info.distance = global.distance;
    info.envTemp = global.ambientTemp;
    info.tempUnit = global.tempUnit;
    info.humidity = global.humidity;
    return info;
}

int SnapshotWriter::appendRadiometricData(const QString& path, const SnapshotRequest& request, const FramePtr& frame)
{
    if (USBSDK_GetShutterStatus() != 0) return kShutterMoving;
    if (path.isEmpty() || !hasDisplayFrame(frame) || !frame->hasRaw()) return kMissingData;
    ThermalGraphHeader thermal;
    if (!rawHeader(*frame, &thermal)) return kMissingData;
    const size_t rawBytes = thermal.rawLen;
    const uint8_t* block = frame->raw.data() + rawBytes;

    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        noteFailure();
        return kOpenFailed;
    }

    // The reader finds the appended part through a 32-bit start offset.
    const qint64 pngSize = file.size();
    if (pngSize < 0 || pngSize > qint64(std::numeric_limits<uint32_t>::max())) {
        file.close();
        return kMissingData;
    }

    const size_t yuvLen = yuvBytes(*frame);
    YuvBufInfo display;
    std::memset(&display, 0, sizeof display);
    display.mark = THERMCORE_YUV_MARK;
    display.yuvType = 0;
    display.width = frame->width;
    display.height = frame->height;
    display.yuvLen = int32_t(yuvLen);
    display.lineWidth = frame->width;
    display.format = 0;

    YuvBufInfo second;
    std::memset(&second, 0, sizeof second);
    second.yuvType = 1;

    const Piece images[] = {
        {&display, sizeof display}, {frame->yuv.data(), yuvLen},   {&second, sizeof second},
        {&thermal, sizeof thermal}, {frame->raw.data(), rawBytes},
    };
    if (!writeAll(file, images)) return abandon(file, pngSize, kShortWrite);

    if (!request.global) return abandon(file, pngSize, kMissingData);
    PicViewInfo info;
    fillPictureInfo(info, request, *request.global);

    uchar trailer[6];
    qToLittleEndian<quint32>(quint32(pngSize), trailer);
    qToLittleEndian<quint16>(quint16(THERMCORE_FILE_MARK), trailer + 4);

    const Piece tail[] = {
        {&info, sizeof info},
        {block, sizeof(RedunData)},
        {trailer, sizeof trailer},
    };
    if (!writeAll(file, tail)) return abandon(file, pngSize, kShortWrite);

    // A file system that takes the last bytes only when the file is closed
    // (a network share) fails there.
    if (!closeChecked(file)) return abandon(file, pngSize, kShortWrite);
    return kSaved;
}

int SnapshotWriter::lastError()
{
    return lastFailure.load();
}

void SnapshotWriter::setWriteHook(WriteFn hook)
{
    writeHook.store(hook);
}

QString SnapshotWriter::partPath(const QString& path)
{
    return UnfinishedFiles::partName(path);
}
