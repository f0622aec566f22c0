/*
 * Keeps one process-wide logger whose two channels, picture and live, append timestamped lines to
 * two files under one mutex. Each file is reference counted through acquire and release, so the
 * live channel can share the picture file's handle, and a file is closed only when its last user
 * lets go. A channel writes nothing until setPictureLog or setLiveLog switches it on. A line that
 * fails to write switches its channel off and keeps the errno for stopError.
 */
#include "Logger.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sys/time.h>

namespace thermcore {

namespace {
constexpr const char* kPictureLog = "thermcoreGragh.log";
constexpr const char* kThermalLog = "thermal.log";
}  // namespace

Logger& Logger::instance()
{
    // Function-local static: built on the first call, with thread-safe initialisation as the
    // language guarantees.
    static Logger logger;
    return logger;
}

std::string Logger::directory()
{
    const char* dir = std::getenv("THERMCORE_LOG_DIR");
    // An unset or empty variable gives an empty prefix, so fopen resolves the bare name against
    // the working directory.
    if (!dir || !*dir) return std::string();
    std::string path(dir);
    // For example "/var/log" becomes "/var/log/", so acquire builds "/var/log/thermal.log".
    if (path.back() != '/') path.push_back('/');
    return path;
}

bool Logger::acquire(File& file, const char* name)
{
    // Only the first user opens the file; later users share the handle. When fopen fails, users is
    // not counted, so the caller must not release.
    if (!file.handle) {
        file.handle = std::fopen((directory() + name).c_str(), "a");
        if (!file.handle) return false;
    }
    ++file.users;
    return true;
}

void Logger::release(File& file)
{
    // The users check stops an extra release from going below zero. The handle is nulled at zero
    // so the next acquire reopens it.
    if (file.users > 0 && --file.users == 0 && file.handle) {
        std::fclose(file.handle);
        file.handle = nullptr;
    }
}

int Logger::setPictureLog(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    pictureStopError_ = 0;
    // A repeated switch returns before acquire, so this side never counts itself twice on
    // picture_.
    if (on == pictureOn_) return 0;
    if (on) {
        if (!acquire(picture_, kPictureLog)) return -1;
        // Writing the first line proves the file takes data; on failure the reference just taken
        // is dropped again.
        if (!writeFormatted(picture_, "picture log on")) {
            release(picture_);
            return -1;
        }
    } else {
        release(picture_);
    }
    pictureOn_ = on;
    return 0;
}

int Logger::setLiveLog(bool on)
{
    std::lock_guard<std::mutex> lock(mutex_);
    liveStopError_ = 0;
    if (on == liveOn_) return 0;
    if (on) {
        // Failing to get the picture file does not stop the live log. The flag records whether a
        // reference was taken, so stopLive releases only what is held.
        liveHoldsPicture_ = acquire(picture_, kPictureLog);
        liveHoldsThermal_ = acquire(thermal_, kThermalLog);
        // Only a failure on thermal_ aborts; stopLive drops whichever references were taken.
        if (!liveHoldsThermal_ || !writeFormatted(thermal_, "live log on")) {
            stopLive();
            return -1;
        }
        liveOn_ = true;
        return 0;
    }
    stopLive();
    return 0;
}

void Logger::stopLive()
{
    if (liveHoldsPicture_) release(picture_);
    if (liveHoldsThermal_) release(thermal_);
    // Clearing the flags keeps a second stopLive, such as switching off while already off, from
    // releasing anything.
    liveHoldsPicture_ = liveHoldsThermal_ = false;
    liveOn_ = false;
}

bool Logger::writeFormatted(File& file, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool written = writeLine(file, format, args) == 0;
    va_end(args);
    return written;
}

bool Logger::enabled(LogChannel channel) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return channel == LogChannel::Picture ? pictureOn_ : liveOn_;
}

int Logger::stopError(LogChannel channel) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return channel == LogChannel::Picture ? pictureStopError_ : liveStopError_;
}

int Logger::writeLine(File& file, const char* format, va_list args)
{
    if (!file.handle) return EBADF;
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[40];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // The first failure says why: what follows it fails for the same reason
    // or for none the user could act on.
    int error = 0;
    // Reset so that a failure which leaves errno untouched reports EIO rather than an older value.
    errno = 0;
    const auto failed = [&error] {
        if (error == 0) error = errno != 0 ? errno : EIO;
    };
    // The millisecond part comes from tv_usec: 123456 gives "123". Every step still runs after a
    // failure; failed() keeps only the first error.
    if (std::fprintf(file.handle, "[%s.%03ld] ", stamp, static_cast<long>(now.tv_usec / 1000)) < 0) failed();
    if (std::vfprintf(file.handle, format, args) < 0) failed();
    if (std::fputc('\n', file.handle) == EOF) failed();
    // The flush on each line makes buffered write errors show up here, on the line that caused
    // them.
    if (std::fflush(file.handle) != 0) failed();
    return error;
}

void Logger::write(LogChannel channel, const char* format, ...)
{
    std::lock_guard<std::mutex> lock(mutex_);
    va_list args;
    va_start(args, format);
    if (channel == LogChannel::Picture) {
        if (pictureOn_) {
            if (const int error = writeLine(picture_, format, args)) {
                // The live log may hold the file too: only the picture side lets go.
                release(picture_);
                // The error stays readable through stopError until the next setPictureLog call
                // clears it.
                pictureOn_ = false;
                pictureStopError_ = error;
                console("thermcoreGragh.log could not be written; the picture log is off");
            }
        }
    } else if (liveOn_) {
        if (const int error = writeLine(thermal_, format, args)) {
            // stopLive also drops the live side's hold on the picture file. The picture channel
            // stays on if it was on.
            stopLive();
            liveStopError_ = error;
            console("thermal.log could not be written; the live log is off");
        }
    }
    va_end(args);
}

void Logger::console(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Bypasses the mutex and both files, so it works whatever state the logs are in.
    std::vprintf(format, args);
    std::putchar('\n');
    va_end(args);
}

}  // namespace thermcore
