// The program's one way into the camera layer: one member per camera call,
// named after it without "USBSDK_", reporting success as bool; the device
// state several pages share (sleeping, frozen, cached flip mode, automatic
// recording schedule); and the frame dump that writes a number of live
// frames, YUV or raw, into a file.
//
// Threads: forwarding members run on whatever thread calls them (the GUI
// thread and the device-command workers); serialising camera commands is
// the callers' business. The dump is started on the GUI thread and written
// and stopped on the camera layer's frame thread: each dump channel has its
// own lock. The shared flags are atomics.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "DeviceSdkForwards.h"
#include "RealPlayFrame.h"
#include "camsdk.h"

class DeviceSdkWrapper {
public:
    // Progress of a frame dump: written of total frames; finished is
    // kDumpWriting for a frame written, kDumpEndedEarly when the dump ended
    // before reaching the total (its file holds the written frames whole),
    // kDumpEndedPartial when it ended so and its file's last frame could
    // not be cut off (the file ends in an unfinished frame),
    // kDumpEndedSizeChanged when it ended early because a frame came of
    // another size than the first (the file holds whole frames of the first
    // size only, so it can be read as one sequence), kDumpFrameLeftOut
    // when a frame that was not whole was left out of the file (the dump goes
    // on; frameDumpLeftOut() says why). Runs on the frame thread.
    using FrameDumpCallback = void (*)(int written, int total, void* user, int finished);
    enum DumpProgress {
        kDumpWriting = 0,
        kDumpEndedEarly = 1,
        kDumpEndedPartial = 2,
        kDumpEndedSizeChanged = 3,
        kDumpFrameLeftOut = 4
    };
    // Why a frame was left out of a dump: it had no data of the dump's kind,
    // its RAW data came without the radiometric block behind it, the block
    // did not describe the frame (its window differs from the frame's size),
    // or the frame was short or without a size.
    enum LeftOutReason { kLeftOutNoData = 0, kLeftOutNoBlock, kLeftOutWrongBlock, kLeftOutIncomplete, kLeftOutReasons };

    enum DumpType { kDumpYuv = 0, kDumpRaw = 1 };

    // The process-wide instance, created on first use.
    static DeviceSdkWrapper& getInstance();

    // The camera's error code of the latest failure of a call, by the call's
    // name without "USBSDK_" ("SetColor"); 0 when it never failed. Every
    // member below keeps it on the thread that made the call, right after
    // the call: the camera layer's own last error is one process-wide value
    // that the next failing call anywhere overwrites before a queued result
    // reaches a page.
    int refusalCode(const char* call) const;
    // Keeps the camera's last error as the latest failure of call; for the
    // members themselves and the carriers that call the layer through a
    // table of function pointers.
    void keepRefusal(const char* call);
    // Keeps code as the latest failure of call: USBSDK_ERR_NONE for a
    // request the program turned down before the camera was asked, or one
    // the camera answered without an error, so that no earlier failure's
    // code is told for it.
    void keepRefusal(const char* call, int code);

#define CALIDRA_DECLARE_FORWARD(name, params, args) bool name params;
    CALIDRA_SDK_FORWARDS(CALIDRA_DECLARE_FORWARD)
#undef CALIDRA_DECLARE_FORWARD
#define CALIDRA_DECLARE_INT_FORWARD(name, params, args) int name params;
    CALIDRA_SDK_INT_FORWARDS(CALIDRA_DECLARE_INT_FORWARD)
#undef CALIDRA_DECLARE_INT_FORWARD

    // Fills up to capacity entries and returns how many cameras are there;
    // -1 when the camera layer could not list them (the code kept as
    // GetDevInfoList's refusal).
    int GetDevInfoList(USBSDK_DeviceInfo* list, int capacity);

    // Members that add a fixed argument or keep state.
    // Open and close a camera; each forgets the serial number kept.
    bool Open(const USBSDK_DeviceInfo* info);
    bool Close();
    // A session was opened and not closed since: the program takes a camera
    // to be there, whether or not it still is (Connect()).
    bool sessionOpen() const { return sessionOpen_.load(); }
    // Counts the tries to open a camera, successful or not: what was told
    // of one session's camera is not news of the next try's.
    unsigned openTries() const { return openTries_.load(); }
    // buf holds at least 32 bytes; a successful read is kept for the
    // camera opened (connectedSerial).
    bool GetSerialNumber(char* buf);
    bool GetSoftwareVersion(char* buf);  // buf holds at least 32 bytes
    bool SetSFFCEnable(int enable);      // any non-zero value is passed as 1
    bool SetDataCollectInterval(int seconds);
    bool StopDataCollectInterval();
    bool SetSleepMode(int mode);       // 5 puts the camera to sleep
    bool GetImageFlipMode(int* mode);  // the cache follows the result
    bool SetImageFlipMode(int mode);
    bool SetPseudoIsotherm(bool enable, short low, short high);

    bool isSleeping() const
    {
        return sleeping_.load();
    }
    bool isFrozen() const
    {
        return frozen_.load();
    }
    void setFrozen(bool frozen)
    {
        frozen_.store(frozen);
    }
    int getFlipMode() const
    {
        return flipMode_.load();
    }
    // The serial number the open camera gave when it was last read (the
    // connection reads it); empty when it never gave one.
    QByteArray connectedSerial() const;
    void setAutoRecordTime(int enabled, int startHour, int endHour);
    void getAutoRecordTime(int* enabled, int* startHour, int* endHour) const;

    // Frame dump. The frame intake marks which kinds its stream carries;
    // a dump of a kind starts only while the camera is connected, the kind
    // is available and no dump of it runs.
    void setFrameDumpEnable(bool available, int type);
    bool startFrameDump(const QString& path, int frameCount, FrameDumpCallback callback, void* user, int type);
    // Offers a frame as the camera delivered it, whole or not: only a whole
    // frame of the dump's kind is written, any other is counted and left out.
    void writeFrameDump(const RealPlayFrame& frame, int type);
    void stopFrameDump(int type);
    // Of the dump of this type started last: the frames left out for a
    // reason, and the error (errno) of the write or close that ended it, 0
    // when none failed. Kept after its end until the next start.
    int frameDumpLeftOut(int type, int reason);
    int frameDumpError(int type);

    DeviceSdkWrapper(const DeviceSdkWrapper&) = delete;
    DeviceSdkWrapper& operator=(const DeviceSdkWrapper&) = delete;

private:
    DeviceSdkWrapper() = default;
    // Stops both dumps, so frames already handed to the file are kept.
    ~DeviceSdkWrapper();

    struct DumpChannel {
        std::mutex lock;
        bool available = false;
        bool active = false;
        int written = 0;
        int wanted = 0;
        qint64 wholeBytes = 0;  // the file's length after its last whole frame
        bool partial = false;   // a frame's part past wholeBytes could not be cut off
        int32_t frameBytes = 0; // every frame of the file has the first one's length
        bool sizeChanged = false;
        int leftOut[kLeftOutReasons] = {};
        int error = 0;  // errno of the failed write or close
        QString path;
        int fd = -1;  // the file, owned; open while active
        FrameDumpCallback callback = nullptr;
        void* user = nullptr;
    };
    DumpChannel* channel(int type);
    void forgetSerial();
    // With the channel's lock held.
    static void stopLocked(DumpChannel& channel);
    // Why the frame cannot go whole into a dump of this type; kLeftOutReasons
    // when it can.
    static int frameFault(const RealPlayFrame& frame, int type);

    mutable std::mutex refusalLock_;
    std::map<std::string, int> refusals_;  // call name -> latest failure's code

    std::atomic<bool> sleeping_{false};
    std::atomic<bool> frozen_{false};
    std::atomic<int> flipMode_{0};
    mutable std::mutex serialLock_;
    QByteArray serial_;  // of the camera opened last
    std::atomic<bool> sessionOpen_{false};
    std::atomic<unsigned> openTries_{0};
    mutable std::mutex scheduleLock_;
    int autoRecord_[3] = {0, 0, 0};  // enabled, start hour, end hour
    DumpChannel raw_;                // type 1
    DumpChannel yuv_;                // type 0
};
