// The recording of the live video, one file at a time: the frame worker
// opens a file when a recording starts (and every ten minutes the next one),
// hands every processed frame to encode() and stops it. encode() only
// converts the frame into a picture of the writer's queue; the encoder and
// the MP4 converter work on the writer's own thread (RecordingWriter), so the
// live view goes on while they catch up. Worker thread only.
#pragma once

#include <QDateTime>
#include <QString>

#include <atomic>

#include "core/LiveFrame.h"
#include "core/RecordingOutcome.h"
#include "RecordingWriter.h"
#include "StampClock.h"
#include "h264enc.h"
#include "core/CaptureFolder.h"

class VideoRecorder {
public:
    // Result codes of an opening, as the live page shows them (4 is the
    // page's own, an alarm's stop).
    enum Code {
        kStarted = 0,
        kFailed = 1,
        kNoFolder = CaptureFolder::kNoFolder,  // the day folder does not exist and cannot be made
        kNoSpace = 3,
        kNotWritable = CaptureFolder::kNotWritable,  // the record path exists, but nothing can be created in it
        kNotFolder = CaptureFolder::kNotFolder,      // the record path is a file
    };

    // The encoder's frame rate word for the camera's rate: 50 above 30, 30
    // for 26..30, 25 otherwise. The file itself keeps the camera's period.
    static int fileFrameRate(int cameraFps);
    // The encoder's parameter record for a W x H picture at a frame rate.
    static MAV_P264_EncParam encoderParams(int width, int height, int frameRate);
    // A recording's frames this far apart (ms) or more are a stall of the
    // camera, told when it ends.
    static constexpr qint64 kStallMs = 1000;
    // Frames a gap at the start or before the stop may lack without one
    // missing: the first or the last frame still on its way.
    static constexpr qint64 kEdgeAllowance = 2;
    // Pictures the writer's queue holds for W x H frames: about 64 MiB of
    // them, at most two seconds of a 60 fps camera.
    static int queueCapacity(int width, int height);
    // Test seam: the queue's capacity in pictures for the files opened from
    // now on (0: queueCapacity()).
    static void setQueueLimit(int pictures);
    // Test seam: called on the frame worker just before the encoder of a
    // new file opens, so a test holds the opening there (null: none).
    static void setOpenGate(RecordingWriter::Gate gate);

    VideoRecorder() = default;
    ~VideoRecorder();
    VideoRecorder(const VideoRecorder&) = delete;
    VideoRecorder& operator=(const VideoRecorder&) = delete;

    // Opens a new file for W x H frames under root (serial may be empty: no
    // serial and "Records" folders), named by now: code 0 on success. The
    // free space is asked of root. A file still open is the previous part of
    // the recording: it takes the frames queued so far and is closed behind
    // them, on the writer's thread; a refused opening leaves it open.
    int open(const QString& root, const QString& serial, int width, int height, int cameraFps, const QDateTime& now);
    bool isOpen() const { return !path_.isEmpty(); }
    // The file being written; empty when none.
    QString filePath() const { return path_; }
    // Encodes one picture into the file, stamped by its capture time (ms,
    // any steady clock) through the stamp clock: a steady camera gives a
    // constant-rate file, and the file lasts as long as it was recorded,
    // whatever the camera's rate and however many frames were dropped. One
    // that finds the queue full is dropped, counted and logged. False when
    // the file (or the one before it) could not be written, or the picture
    // is not of the file's size (see takes()): the recording must stop.
    bool encode(const LiveFrame& picture, qint64 captureMs);
    // The open file takes pictures of width x height; a picture of another
    // size needs a file of its own.
    bool takes(int width, int height) const { return isOpen() && width == width_ && height == height_; }
    // Frames of the recording that never reached encode() (the frame worker
    // was behind): counted with the drops and logged.
    void countLost(int frames);
    // A frame the camera sent damaged, dropped by the intake: counted while
    // a recording runs, as a frame that is not in it. Any thread.
    void countDamaged();
    // The recording's time begins at startMs (on the frames' clock, when the
    // start was asked), before the first open(): a first frame a stall later
    // is told. Without it the time begins with the first frame.
    void startAt(qint64 startMs) { startMs_ = startMs; }
    // Writes the queued frames, closes the encoder and the file. False when
    // a file of the recording could not be written or completed (a fragment
    // or the index could not be written: the file plays only up to there); a
    // file without a single frame is removed and counts as complete.
    // outcome() then tells how the recording ended; stopMs (the frames'
    // clock; -1: the last frame's time) ends its time, so a stall before it
    // is told. cameraGone: the camera went before the stop; the time
    // since its last frame is its absence, no frame missing.
    bool stop(qint64 stopMs = -1, bool cameraGone = false);
    // How the recording that stop() ended went: whole, or why it stopped and
    // what was kept, and its frames that are in none of its files.
    const RecordingOutcome& outcome() const { return outcome_; }
    // Frames dropped since the recording started, for a full queue or
    // before they reached encode(); any thread.
    qint64 droppedFrames() const { return dropped_.load(std::memory_order_relaxed); }

private:
    // The recording's times in outcome_: its length, what its files play,
    // gaps at its start and before its stop and the frames missing there.
    void tellTimes(qint64 stopMs, bool cameraGone);
    // The gap of ms at an edge, as the time of its stall or the frames
    // missing in it (none when framesMissing is false: the camera was
    // gone); its time when told, 0 when it is none.
    qint64 tellEdge(qint64 ms, bool framesMissing);
    // The camera's periods in ms, to the nearest whole one.
    qint64 periods(qint64 ms) const { return (ms * cameraFps_ + 500) / 1000; }
    // The camera's periods from the first frame to the last, both frames'
    // included: each one a frame in the files or one missing from them.
    qint64 periodsHeld() const;

    RecordingWriter writer_;
    int width_ = 0;
    int height_ = 0;
    QString path_;
    StampClock stamps_{25, 1};        // set up for the camera's rate by open()
    qint64 queued_ = 0;               // frames queued since the recording started
    std::atomic<qint64> dropped_{0};  // frames that found the queue full or were lost before it
    std::atomic<qint64> damaged_{0};  // frames the camera sent damaged while recording
    std::atomic<bool> active_{false};  // a recording runs: damaged frames count
    qint64 startMs_ = -1;             // the recording's start; -1 = its first frame
    int cameraFps_ = 25;              // of the first file: the frames' period
    int files_ = 0;                   // opened since the recording started
    qint64 firstCaptureMs_ = -1;      // of the first frame encoded; -1 = none yet
    qint64 lastCaptureMs_ = -1;       // of the last frame encoded; -1 = none yet
    qint64 damagedAtLast_ = 0;        // damaged_ when it was encoded
    qint64 firstDamaged_ = 0;         // damaged_ when the first frame was encoded
    int stalls_ = 0;                  // gaps of kStallMs or more between frames
    qint64 stalledMs_ = 0;
    qint64 stalledFrames_ = 0;        // the camera's periods in them without a frame
    int64_t lastStampUs_ = -1;        // in the current file, of its last frame; -1 = none yet
    qint64 stampedCaptureMs_ = -1;    // the capture time of the last frame stamped; -1 = none yet
    qint64 stampPeriods_ = 0;         // the periods the stamps step over from the first frame
    RecordingOutcome outcome_;        // of the last stop()
};
