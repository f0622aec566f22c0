// The writing half of a recording: the H.264 encoder and the MP4 converter
// of the file being written work on a thread of their own, fed by the frame
// worker through a bounded queue of I420 pictures that the writer owns. The
// pictures come from a pool, made on first use and reused after; a frame
// that finds every picture queued or being encoded is refused, and the
// caller counts it. Files follow one another in the queue: the next file
// takes over after the last frame of the previous one, which is then closed
// on the writer's thread, so a split costs the frame worker no wait.
//
// begin(), acquire(), submit() and finish() belong to one thread (the frame
// worker); failed() may be asked from any thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class RecordingWriter {
public:
    // One open file: its encoder (h264enc) and converter (streamconv)
    // handles, for pictures of width x height.
    struct File {
        void* encoder = nullptr;
        void* converter = nullptr;
        int width = 0;
        int height = 0;
        std::string path;  // as the converter was given it
    };
    // The first file of a recording that could not be completed: why, and
    // what the converter left of it (cut back to its whole fragments, or
    // removed).
    struct Failure {
        std::string path;
        int osError = 0;  // errno of its first failed write; 0 = not known
        bool kept = false;
        int64_t keptUs = 0;      // how long what stays plays
        int64_t keptFrames = 0;  // and its frames
    };
    // One picture of the pool: I420, tightly packed, at the file's size.
    struct Picture {
        std::vector<uint8_t> i420;
        int64_t stampUs = 0;  // its time in the file
    };
    // Called on the writer's thread before each picture is encoded: a test
    // holds the writer there to fill the queue.
    using Gate = void (*)();

    RecordingWriter() = default;
    // Writes what is queued and closes the files, as finish().
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Takes file over: the pictures submitted from now on go into it, after
    // those queued for the file before it, which is closed once they are
    // written. capacity: pictures the queue holds for this file (at least 1).
    void begin(const File& file, int capacity);
    // A free picture of the current file's size to fill, or null when the
    // queue is full or no file is open. It stays the writer's: the caller
    // fills it and hands it back with submit().
    Picture* acquire();
    // Queues the picture acquire() gave, stamped.
    void submit(Picture* picture);
    // Writes every queued picture, closes the files and stops the thread:
    // false when a picture could not be written or a file could not be
    // completed since the last finish(), and then *failure (when given) says
    // which file and why.
    bool finish(Failure* failure = nullptr);
    // A picture could not be written or a file could not be completed: the
    // recording must stop.
    bool failed() const;

    // Test seam: a gate for every writer (null: none).
    static void setGate(Gate gate);

private:
    // A queued picture, or a file to take over (picture null).
    struct Item {
        Picture* picture = nullptr;
        File file;
    };

    void run();
    void push(const Item& item);
    // Encodes one picture into file: false when it could not be written.
    static bool write(const File& file, const Picture& picture);
    // Closes file: false when it could not be completed (the first such
    // file is kept in failure_).
    bool close(File& file);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    std::vector<std::unique_ptr<Picture>> pictures_;  // the pool: every picture made so far
    std::vector<Picture*> free_;                      // pictures of the pool nobody holds
    std::vector<Item> ring_;                          // the queue, in order, from head_
    size_t head_ = 0;
    size_t queued_ = 0;
    int capacity_ = 0;      // pictures the current file may hold at once
    int taken_ = 0;         // pictures queued or being encoded
    size_t pictureBytes_ = 0;
    bool open_ = false;     // a file takes pictures
    bool quit_ = false;     // the thread ends when the queue is empty
    bool failed_ = false;
    Failure failure_;  // valid while failed_ and failure_.path is set
};
