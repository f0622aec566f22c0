// How a recording ended, told by the frame worker when it ends for whatever
// reason (the stop button, the schedule, an unplug, a file that could not be
// written, a next file that could not be opened): whether its files are
// whole, why it stopped and what was kept, and the frames that are in none
// of its files. The live page tells the user from it.
#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

struct RecordingOutcome {
    enum Cause {
        kCompleted = 0,   // every file was completed
        kDiskFull,        // a file could not be written: no room left on its disk
        kWriteFailed,     // a file could not be written for another reason
        kNextFileFailed,  // the next file (the split, a new frame size) could not be opened
        kCameraLost,      // the camera went away (unplugged, restarted): stopped there
    };
    int cause = kCompleted;
    // kNextFileFailed: the opening's result code (VideoRecorder::Code).
    int openCode = 0;
    // kDiskFull, kWriteFailed: the file that could not be completed, and
    // whether it stays (cut back to what plays) with how long it plays and
    // its frames.
    // Otherwise the recording's last file (empty when no frame came).
    QString file;
    // kDiskFull, kWriteFailed: the error number the failed write left.
    int osError = 0;
    bool kept = false;
    qint64 keptMs = 0;
    qint64 keptFrames = 0;
    // Frames in the files, frames the program could not keep up with, and
    // frames the camera sent damaged while the recording ran.
    qint64 frames = 0;
    qint64 droppedFrames = 0;
    qint64 damagedFrames = 0;
    // Times the camera sent no frame for a second or more while recording
    // (the picture stands still there in the file), and how long in all.
    int stalls = 0;
    qint64 stalledMs = 0;
    // The camera's periods in those stalls the files skip (frames not in them).
    qint64 stalledFrames = 0;
    // The recording's time, from its start to its stop, and how long its
    // files play: the camera's periods from the first frame to the last,
    // both included (one frame or one missing in each).
    qint64 recordedMs = 0;
    qint64 videoMs = 0;
    // No frame for more than a few periods after the start, or before the
    // stop: the files begin later, or end earlier, than the recording (0:
    // none; a frame on its way is no gap).
    qint64 leadMs = 0;
    qint64 tailMs = 0;
    // The other frames missing: no frame came for their times (a short
    // stall, frames the camera dropped). Between the files' first frame and
    // their last the video skips them: frames, those, stalledFrames and the
    // dropped and damaged frames between the first and the last make up
    // videoMs' periods. A gap under a second in leadMs or tailMs adds its
    // periods, as one between frames would (none once the camera is gone).
    qint64 missedFrames = 0;
    // Files the recording wrote (a new frame size or the split opens one).
    int files = 0;

    // Completed, with a frame from start to stop and every frame the camera
    // made in the files.
    bool whole() const
    {
        return cause == kCompleted && frames > 0 && droppedFrames == 0 && damagedFrames == 0 && stalls == 0 &&
               leadMs == 0 && tailMs == 0 && missedFrames == 0;
    }
};

Q_DECLARE_METATYPE(RecordingOutcome)
