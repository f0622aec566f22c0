// Log files of thermcore. The picture side writes "thermcoreGragh.log" while
// writeHeatMapLog is on; the live side writes "thermal.log" (and shares the
// picture file) while RADAPI_writeLog is on. Files live in $THERMCORE_LOG_DIR,
// else the working directory, and are appended to. One open handle per file,
// however many channels use it.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

namespace thermcore {

enum class LogChannel { Picture, Live };

class Logger {
public:
    static Logger& instance();

    // Switches the picture log on (opening its file and writing its first
    // line) or off (closing it). -1 when the file cannot be opened or
    // written; logging then stays off.
    int setPictureLog(bool on);
    // Switches the live log on or off, as the picture log. -1 when
    // "thermal.log" cannot be opened or written; the live log stays off.
    int setLiveLog(bool on);

    bool enabled(LogChannel channel) const;
    // Appends one line (a newline is added) while the channel is on. A line
    // that cannot be written switches its channel off: a log with holes in
    // it is worse than one that stops where the disk stopped taking it.
    void write(LogChannel channel, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // The errno of the line that switched the channel off; 0 while it is on
    // and after each switch by the caller. The host tells its user from it:
    // nobody else learns that the log stopped.
    int stopError(LogChannel channel) const;
    // Messages that go to standard output whatever the logs say
    // (null arguments and arithmetic guards).
    static void console(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Folder of the log files, with a trailing separator (empty = working directory).
    static std::string directory();

private:
    Logger() = default;
    struct File {
        std::FILE* handle = nullptr;
        int users = 0;
    };
    bool acquire(File& file, const char* name);
    void release(File& file);
    // 0, or the errno of the first call of the file that failed.
    int writeLine(File& file, const char* format, va_list args);
    bool writeFormatted(File& file, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void stopLive();

    mutable std::mutex mutex_;
    File picture_;  // thermcoreGragh.log
    File thermal_;  // thermal.log
    bool pictureOn_ = false;
    bool liveOn_ = false;
    bool liveHoldsPicture_ = false;
    bool liveHoldsThermal_ = false;
    int pictureStopError_ = 0;
    int liveStopError_ = 0;
};

}  // namespace thermcore

// Formats only when the channel is on.
#define TC_LOG(channel, ...)                                                   \
    do {                                                                       \
        ::thermcore::Logger& tcLogger_ = ::thermcore::Logger::instance();      \
        if (tcLogger_.enabled(channel)) tcLogger_.write(channel, __VA_ARGS__); \
    } while (0)
#define TC_PLOG(...) TC_LOG(::thermcore::LogChannel::Picture, __VA_ARGS__)
