// Snapshots of the live video: the frame as a PNG picture and, for
// temperature-measuring cameras, the radiometric data appended behind it
// (display image, raw frame, picture information with the live parameters
// and rules, the camera's RedunData block, the start offset and the end
// mark), so that the picture analysis opens the file later and any PNG
// reader still shows it.
//
// Everything the picture records besides the frame comes from the request,
// copied when the snapshot was asked for. The writer asks the camera only
// for what belongs to the moment of writing: its type, the shutter, the raw
// resolution and the RedunData version.
//
// Threads: any, one call per file; the frame worker calls it on its snapshot
// thread (SnapshotWorker). The hook is process-wide; tests set it while no
// snapshot runs.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "core/LiveFrame.h"
#include "core/SnapshotRequest.h"
#include "core/CaptureFolder.h"

class QFile;

class SnapshotWriter {
public:
    // Result codes; the live page shows them.
    enum Result : int {
        kSaved = 0,
        kNoFrame = 1,                          // no frame, or no memory
        kNoFolder = CaptureFolder::kNoFolder,  // the day folder does not exist and cannot be made
        kNoSpace = 3,                          // under 5 GiB free in the day folder, or the disk ran full
        kOpenFailed = 6,                       // the PNG cannot be opened for appending
        kShortWrite = 7,                       // a write, the close or the rename of the file failed
        kMissingData = 8,    // missing data, raw resolution unavailable, size mismatch, no global block
        kShutterMoving = 9,  // the shutter is moving
        kNotWritable = CaptureFolder::kNotWritable,    // the snapshot path exists, but nothing can be created in it
        kNotFolder = CaptureFolder::kNotFolder,        // the snapshot path is a file
        kFileInTheWay = CaptureFolder::kFileInTheWay,  // a file where a folder below the snapshot path belongs
        // The picture of a measuring camera came without its temperature
        // data (none, cut short, or a block that does not fit the frame).
        kNoTemperatures = 12,
    };

    // zlib level of the PNG, by snapshot_bench against the default 6: 28 %
    // of the encoding time; the PNG is 40 % larger, but the file with its
    // radiometric data behind it only 5 %.
    static constexpr int kPngLevel = 1;
    // Qt's PNG compression setting (0..100) that gives zlib level 0..9.
    static constexpr int pngCompression(int level) { return (91 * level + 8) / 9; }

    // A snapshot is written under this name beside its own, marked as
    // unfinished (UnfinishedFiles), and renamed once complete.
    static QString partPath(const QString& path);

    // One write of the snapshot file: the PNG, then each appended piece;
    // returns the bytes written (or -1).
    using WriteFn = qint64 (*)(QFile& file, const char* data, qint64 size);

    // The whole snapshot at the local time now: creates the day folder
    // root[/serial/Snapshot]/yyyyMMdd, checks that it takes new files and
    // the free space there, and saves the frame as yyyyMMdd_HHmmss_zzz.png
    // in it. On kSaved *savedPath (when given) receives the file's path;
    // otherwise it is left alone.
    static int take(const SnapshotRequest& request, const FramePtr& frame, const QDateTime& now, QString* savedPath);
    // Writes the frame as a PNG at path, then appends the radiometric data
    // when the camera measures temperatures (the request says so, the frame
    // carries them, or the camera answers so); that step's code is returned.
    // A measuring camera's picture without its temperature data gives
    // kNoTemperatures before anything is written.
    // Only a whole snapshot stays at path: the picture of a plain camera, or
    // the picture with its temperatures. A measuring camera whose shutter
    // moves, or whose temperatures could not be appended, leaves nothing. A
    // write that failed because the disk ran full (ENOSPC, or by
    // FreeSpaceProbe) gives kNoSpace; any other failed write, close or
    // rename gives kShortWrite.
    static int saveSnapshotFile(const QString& path, const SnapshotRequest& request, const FramePtr& frame);
    // Appends the radiometric data to the PNG at path. Anything appended
    // before a failure is cut off again, so a failed append leaves the
    // plain PNG.
    static int appendRadiometricData(const QString& path, const SnapshotRequest& request, const FramePtr& frame);

    // What a snapshot records for measuring, shared with the measurement of
    // a frozen frame so that both read one frame alike:
    // the raw frame's header (the camera's raw resolution and block layout),
    // false when the frame holds no raw frame and block of that resolution;
    // the raw resolution and version are the frame's own when the intake
    // checked its block (redunVersion >= 0), else the camera's now;
    static bool rawHeader(const LiveFrame& frame, ThermalGraphHeader* header);
    // whether the camera's block behind rawWidth x rawHeight raw words holds
    // the window of its layout version: the raw size (current layout) or
    // the display frame's size (earlier layout, version 0);
    static bool blockFits(const uint8_t* block, int version, int rawWidth, int rawHeight, int frameWidth,
                          int frameHeight);
    // the picture information block's measuring parameters from the live
    // global block (everything else zero);
    static PicViewInfo measuringInfo(const USBSDK_GlobalTemperParam& global);
    // a live rule as the picture stores it (show flags and the carried alarm
    // fields zero).
    static PicViewRuleConfig storedRule(const PicRuleConfig& rule);

    // The error number that made the last snapshot's write, close or rename
    // fail (ENOSPC for a disk found full under the write), 0 when none failed
    // (a disk without the room a capture needs refuses before any write):
    // the result's cause in words (WriteFailure).
    static int lastError();

    // Replaces the file's writes (tests make one short); null restores
    // QFile::write.
    static void setWriteHook(WriteFn hook);
};
