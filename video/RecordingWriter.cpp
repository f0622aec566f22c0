#include "RecordingWriter.h"

#include <cerrno>

#include <QtGlobal>

#include <atomic>

#include <pthread.h>

#include "h264enc.h"
#include "streamconv.h"

namespace {

std::atomic<RecordingWriter::Gate> gGate{nullptr};

}  // namespace

void RecordingWriter::setGate(Gate gate)
{
    gGate.store(gate);
}

RecordingWriter::~RecordingWriter()
{
    finish();
}

void RecordingWriter::begin(const File& file, int capacity)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        capacity_ = qMax(1, capacity);
        pictureBytes_ = size_t(file.width) * size_t(file.height) * 3 / 2;
        open_ = true;
        quit_ = false;
        // The pool holds its capacity's pictures and the queue its items
        // without growing while frames come; a take-over item needs one more.
        if (ring_.size() < size_t(capacity_) + 2) {
            std::vector<Item> ring(size_t(capacity_) + 8);
            for (size_t i = 0; i < queued_; ++i) ring[i] = ring_[(head_ + i) % ring_.size()];
            ring_.swap(ring);
            head_ = 0;
        }
        pictures_.reserve(size_t(capacity_));
        free_.reserve(size_t(capacity_));
    }
    push(Item{nullptr, file});
    if (!thread_.joinable()) thread_ = std::thread(&RecordingWriter::run, this);
}

RecordingWriter::Picture* RecordingWriter::acquire()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || taken_ >= capacity_) return nullptr;
    Picture* picture = nullptr;
    if (!free_.empty()) {
        picture = free_.back();
        free_.pop_back();
    } else {
        pictures_.push_back(std::make_unique<Picture>());
        picture = pictures_.back().get();
    }
    // The same size again costs nothing; a new size allocates once.
    picture->i420.resize(pictureBytes_);
    ++taken_;
    return picture;
}

void RecordingWriter::submit(Picture* picture)
{
    if (picture) push(Item{picture, File{}});
}

void RecordingWriter::push(const Item& item)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queued_ == ring_.size()) {
            // Only take-overs go beyond the pictures' room: rare enough to grow.
            std::vector<Item> ring(ring_.size() * 2 + 8);
            for (size_t i = 0; i < queued_; ++i) ring[i] = ring_[(head_ + i) % ring_.size()];
            ring_.swap(ring);
            head_ = 0;
        }
        ring_[(head_ + queued_) % ring_.size()] = item;
        ++queued_;
    }
    wake_.notify_all();
}

bool RecordingWriter::finish(Failure* failure)
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = false;
        }
        // The empty file closes the last one after its pictures.
        push(Item{nullptr, File{}});
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    const bool complete = !failed_;
    if (failure) *failure = failure_;
    failed_ = false;
    failure_ = Failure{};
    return complete;
}

bool RecordingWriter::failed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return failed_;
}

void RecordingWriter::run()
{
    // Named in /proc and the debugger beside the frame worker it serves.
    pthread_setname_np(pthread_self(), "RecordWriter");
    File file;
    bool writable = true;  // the file took every picture so far
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return queued_ > 0 || quit_; });
            if (queued_ == 0) break;
            item = ring_[head_];
            head_ = (head_ + 1) % ring_.size();
            --queued_;
        }
        bool failed = false;
        if (item.picture) {
            if (const Gate gate = gGate.load()) gate();
            // After a write failed, the rest of that file's pictures go unwritten.
            if (writable && file.encoder && file.converter) writable = write(file, *item.picture);
            failed = !writable;
        } else {
            failed = !close(file);
            file = item.file;
            writable = true;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (item.picture) {
            free_.push_back(item.picture);
            --taken_;
        }
        if (failed) failed_ = true;
    }
    if (!close(file)) {
        std::lock_guard<std::mutex> lock(mutex_);
        failed_ = true;
    }
}

bool RecordingWriter::write(const File& file, const Picture& picture)
{
    const size_t plane = size_t(file.width) * size_t(file.height);
    // A picture of another size (the camera changed while a split was
    // queued) does not belong to this file.
    if (picture.i420.size() != plane * 3 / 2) return true;
    MAV_P264_EncInput in{};
    in.y = picture.i420.data();
    in.u = in.y + plane;
    in.v = in.u + plane / 4;
    in.width = file.width;
    in.lineY = file.width;
    in.lineU = file.width / 2;
    in.lineV = file.width / 2;
    MAV_P264_EncOutput out{};
    // A picture the encoder does not take is skipped. Its stamp keeps key
    // frames (where a file cut short still plays up to) at most two seconds
    // of the camera's time apart, whatever the file's nominal rate.
    if (MAV_P264_Enc_StartAt(file.encoder, &in, &out, picture.stampUs) != 0 || !out.data || out.length == 0)
        return true;
    return StreamConv_WriteFrameAt(file.converter, out.data, int(out.length), picture.stampUs) == 0;
}

bool RecordingWriter::close(File& file)
{
    if (file.encoder) MAV_P264_Enc_Close(file.encoder);
    bool complete = true;
    if (file.converter) {
        const int finished = StreamConv_FinishFile(file.converter);
        complete = finished == STREAMCONV_OK || finished == STREAMCONV_ERR_NO_FRAMES;
        StreamConv_FileState state{};
        StreamConv_GetFileState(file.converter, &state);
        // A close that fails (the file system takes the last bytes only
        // then) leaves its cause in errno, not in the file's state.
        errno = 0;
        const bool closed = StreamConv_CloseFile(file.converter) == STREAMCONV_OK;
        if (state.osError == 0 && !closed) state.osError = errno;
        complete = closed && complete;
        StreamConv_Release();
        if (!complete) {
            // The user is told of the first file that went wrong: later ones
            // fail for the same cause.
            std::lock_guard<std::mutex> lock(mutex_);
            if (failure_.path.empty())
                failure_ = Failure{file.path, state.osError, state.kept != 0, state.keptUs, state.keptFrames};
        }
    }
    file = File{};
    return complete;
}
