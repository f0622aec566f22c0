// The C library's file calls, passed through on their way to the real ones.
// Test programs link this library before the C library, so the dynamic
// linker binds every caller's open, write, fsync, close, rename and fopen
// (Qt's, FFmpeg's, libxlsxwriter's, ours) here first; each looks the real
// function up once with RTLD_NEXT.
//
// Everything here may run before main and on any thread, so the state is
// plain static data with constant initialisation: an atomic flag, a table of
// the descriptors opened under the root, and a mutex for the counts.
// Our open() and the C library's fortified inline one cannot both be defined.
#undef _FORTIFY_SOURCE

#include "IoFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/sendfile.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kMaxFd = 65536;
constexpr unsigned char kTracked = 1;   // opened under the root
constexpr unsigned char kWritable = 2;  // opened for writing
constexpr unsigned char kWritten = 4;   // a byte was written through it

std::atomic<bool> active{false};
std::atomic<unsigned char> fdState[kMaxFd];

pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
char root[PATH_MAX];       // absolute, with a trailing slash; guarded by lock
char rootCanon[PATH_MAX];  // the same with links resolved
int counts[IoFaults::Any + 1];
int failOp = -1;
int failN = 0;
int failError = 0;
bool failPersistent = false;
int killOp = -1;
int killN = 0;
long long quota = -1;  // bytes still allowed; negative: no limit
long long written = 0;
bool struck = false;
bool struckUnwritten = false;  // the strike was the close of a file nothing was written to
long long strikeCount = 0;  // every strike since the program started; never cleared
char struckPath[PATH_MAX];  // the file of the call the fault struck
char readOnlyDir[PATH_MAX];  // a folder that takes no files; empty: none
char aimDir[PATH_MAX];       // faults strike only under it; empty: anywhere
// Faults strike only files it accepts; null: any (aimAtFiles)
bool (*aimMatch)(const char* path, void* context) = nullptr;
void* aimMatchContext = nullptr;
int aimedCounts[IoFaults::Any + 1];
int hookOp = -1;
int hookN = 0;
void (*hookCall)(void*) = nullptr;
void* hookContext = nullptr;
// The paths opened for writing or renamed to under the root, oldest first,
// until taken.
constexpr int kMaxWriters = 64;
char writers[kMaxWriters][PATH_MAX];
int writerCount = 0;
long long writersLost = 0;

constexpr int kMaxStreams = 256;
FILE* streams[kMaxStreams];  // the stdio streams made here; guarded by lock
int streamFds[kMaxStreams];  // their descriptors

struct Guard {
    Guard() { pthread_mutex_lock(&lock); }
    ~Guard() { pthread_mutex_unlock(&lock); }
};

template <typename F>
F realFunction(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// real_write() and its kind: the C library's own function, looked up once.
#define REAL(name, ...)                                                               \
    using name##_function = __VA_ARGS__;                                              \
    name##_function real_##name()                                                     \
    {                                                                                 \
        static const name##_function function = realFunction<name##_function>(#name); \
        return function;                                                              \
    }
REAL(open, int (*)(const char*, int, ...))
REAL(open64, int (*)(const char*, int, ...))
REAL(openat, int (*)(int, const char*, int, ...))
REAL(openat64, int (*)(int, const char*, int, ...))
REAL(__open_2, int (*)(const char*, int))
REAL(__open64_2, int (*)(const char*, int))
REAL(__openat_2, int (*)(int, const char*, int))
REAL(__openat64_2, int (*)(int, const char*, int))
REAL(write, ssize_t (*)(int, const void*, size_t))
REAL(pwrite, ssize_t (*)(int, const void*, size_t, off_t))
REAL(pwrite64, ssize_t (*)(int, const void*, size_t, off64_t))
REAL(writev, ssize_t (*)(int, const struct iovec*, int))
REAL(pwritev, ssize_t (*)(int, const struct iovec*, int, off_t))
REAL(sendfile, ssize_t (*)(int, int, off_t*, size_t))
REAL(sendfile64, ssize_t (*)(int, int, off64_t*, size_t))
REAL(copy_file_range, ssize_t (*)(int, off64_t*, int, off64_t*, size_t, unsigned))
REAL(mkstemp, int (*)(char*))
REAL(mkostemp, int (*)(char*, int))
REAL(mkstemps, int (*)(char*, int))
REAL(mkstemp64, int (*)(char*))
REAL(mkostemp64, int (*)(char*, int))
REAL(mkostemps, int (*)(char*, int, int))
REAL(fsync, int (*)(int))
REAL(fdatasync, int (*)(int))
REAL(close, int (*)(int))
REAL(rename, int (*)(const char*, const char*))
REAL(renameat, int (*)(int, const char*, int, const char*))
REAL(renameat2, int (*)(int, const char*, int, const char*, unsigned))
REAL(mkdir, int (*)(const char*, mode_t))
REAL(mkdirat, int (*)(int, const char*, mode_t))
REAL(unlink, int (*)(const char*))
REAL(unlinkat, int (*)(int, const char*, int))
REAL(rmdir, int (*)(const char*))
REAL(fopen, FILE* (*)(const char*, const char*))
REAL(fopen64, FILE* (*)(const char*, const char*))
REAL(fflush, int (*)(FILE*))
REAL(fclose, int (*)(FILE*))
#undef REAL

bool startsWithFolder(const char* path, const char* folder)
{
    const size_t n = std::strlen(folder);
    if (n == 0) return false;
    if (std::strncmp(path, folder, n) == 0) return true;
    // The folder itself, named without its trailing slash.
    return std::strncmp(path, folder, n - 1) == 0 && path[n - 1] == '\0';
}

// `path`, relative to `dirfd` as the *at calls take it, made absolute;
// false when it cannot be.
bool absolutePath(int dirfd, const char* path, char* absolute, size_t size)
{
    if (path[0] == '/') {
        std::snprintf(absolute, size, "%s", path);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (getcwd(base, sizeof base) == nullptr) return false;
        } else {
            char link[64];
            std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            const ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0) return false;
            base[n] = '\0';
        }
        std::snprintf(absolute, size, "%s/%s", base, path);
    }
    return true;
}

// Whether `path`, relative to `dirfd` as the *at calls take it, lies under
// the root.
bool underRoot(int dirfd, const char* path)
{
    if (!active.load(std::memory_order_acquire) || path == nullptr) return false;
    char absolute[PATH_MAX * 2];
    if (!absolutePath(dirfd, path, absolute, sizeof absolute)) return false;
    Guard guard;
    return startsWithFolder(absolute, root) || startsWithFolder(absolute, rootCanon);
}

// Whether `path` lies in the folder made read-only (the folder itself
// included); the refusal then counts as the fault striking, on that path.
bool refusedReadOnly(int dirfd, const char* path)
{
    if (!active.load(std::memory_order_acquire) || path == nullptr) return false;
    char absolute[PATH_MAX * 2];
    if (!absolutePath(dirfd, path, absolute, sizeof absolute)) return false;
    Guard guard;
    if (readOnlyDir[0] == '\0' || !startsWithFolder(absolute, readOnlyDir)) return false;
    struck = true;
    ++strikeCount;
    const size_t n = std::min(std::strlen(absolute), sizeof struckPath - 1);
    std::memcpy(struckPath, absolute, n);
    struckPath[n] = '\0';
    return true;
}

void noteWriter(int dirfd, const char* path)
{
    char absolute[PATH_MAX * 2];
    if (!absolutePath(dirfd, path, absolute, sizeof absolute)) return;
    Guard guard;
    if (writerCount == kMaxWriters) {
        ++writersLost;
        return;
    }
    const size_t n = std::min(std::strlen(absolute), size_t(PATH_MAX - 1));
    std::memcpy(writers[writerCount], absolute, n);
    writers[writerCount++][n] = '\0';
}

bool tracked(int fd)
{
    return fd >= 0 && fd < kMaxFd && (fdState[fd].load(std::memory_order_relaxed) & kTracked) != 0;
}

void noteOpen(int fd, int dirfd, const char* path, int flags)
{
    if (fd < 0 || fd >= kMaxFd) return;
    unsigned char state = 0;
    if (underRoot(dirfd, path)) {
        state = kTracked;
        if ((flags & O_ACCMODE) != O_RDONLY) {
            state |= kWritable;
            // A nameless temporary file is opened by its folder's name.
            if ((flags & O_TMPFILE) == O_TMPFILE) {
                char inFolder[PATH_MAX];
                std::snprintf(inFolder, sizeof inFolder, "%s/(nameless)", path);
                noteWriter(dirfd, inFolder);
            } else {
                noteWriter(dirfd, path);
            }
        }
    }
    fdState[fd].store(state, std::memory_order_relaxed);
}

struct Verdict {
    int error = 0;       // non-zero: the call fails with it
    size_t allowed = 0;  // bytes a write may write
};

// The file behind a descriptor, or a rename's new name, for the record of
// where a fault struck.
void noteStruck(int fd, const char* path = nullptr)
{
    if (fd < 0) {
        std::snprintf(struckPath, sizeof struckPath, "%s", path ? path : "");
        return;
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, struckPath, sizeof struckPath - 1);
    struckPath[n > 0 ? n : 0] = '\0';
}

// Runs the hook set for this call, outside the lock, once.
void runHook(IoFaults::Op op)
{
    void (*call)(void*) = nullptr;
    void* context = nullptr;
    {
        Guard guard;
        const int n = hookOp == IoFaults::Any ? counts[IoFaults::Any] + 1 : (hookOp == op ? counts[op] + 1 : -1);
        if (hookCall == nullptr || n != hookN) return;
        call = hookCall;
        context = hookContext;
        hookCall = nullptr;
    }
    call(context);
}

// Whether the call on fd (or the rename to path) lies in the folder the
// faults are aimed at; true when they are aimed nowhere.
bool inAim(int fd, const char* path)
{
    char folder[PATH_MAX];
    bool (*match)(const char*, void*) = nullptr;
    void* context = nullptr;
    {
        Guard guard;
        if (aimDir[0] == '\0' && aimMatch == nullptr) return true;
        std::memcpy(folder, aimDir, sizeof folder);
        match = aimMatch;
        context = aimMatchContext;
    }
    char file[PATH_MAX * 2];
    if (path) {
        if (!absolutePath(AT_FDCWD, path, file, sizeof file)) return false;
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = fd < 0 ? -1 : readlink(link, file, sizeof file - 1);
        if (n <= 0) return false;
        file[n] = '\0';
    }
    if (folder[0] != '\0' && !startsWithFolder(file, folder)) return false;
    return match == nullptr || match(file, context);
}

// Counts one call of kind `op` under the root and says whether it fails;
// fd: the descriptor it is made on, -1 for a rename (path: its new name).
Verdict decide(IoFaults::Op op, size_t bytes = 0, int fd = -1, const char* path = nullptr)
{
    runHook(op);
    const bool aimed = inAim(fd, path);
    Guard guard;
    Verdict verdict;
    verdict.allowed = bytes;
    const int n = ++counts[op];
    const int any = ++counts[IoFaults::Any];
    const int killAtCall = killOp == IoFaults::Any ? any : (killOp == op ? n : -1);
    if (killAtCall == killN) ::_exit(IoFaults::kKilled);
    if (!aimed) return verdict;
    const bool everywhere = aimDir[0] == '\0' && aimMatch == nullptr;
    const int aimedN = everywhere ? n : ++aimedCounts[op];
    const int aimedAny = everywhere ? any : ++aimedCounts[IoFaults::Any];
    const int at = failOp == IoFaults::Any ? aimedAny : (failOp == op ? aimedN : -1);
    if (at > 0 && (at == failN || (failPersistent && at > failN))) {
        struck = true;
        ++strikeCount;
        noteStruck(fd, path);
        verdict.error = failError;
        return verdict;
    }
    if (op == IoFaults::Write && quota >= 0) {
        const long long room = quota - written;
        if (room <= 0 && bytes > 0) {
            struck = true;
            ++strikeCount;
            noteStruck(fd);
            verdict.error = ENOSPC;
        } else if (static_cast<long long>(bytes) > room) {
            struck = true;
            ++strikeCount;
            noteStruck(fd);
            verdict.allowed = static_cast<size_t>(room);
        }
    }
    return verdict;
}

void addWritten(ssize_t n)
{
    if (n <= 0) return;
    Guard guard;
    written += n;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

bool modeNeedsArgument(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

// ---- stdio streams under the root: a cookie stream over a counted descriptor

ssize_t streamRead(void* cookie, char* buf, size_t size)
{
    return ::read(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), buf, size);
}

ssize_t streamWrite(void* cookie, const char* buf, size_t size)
{
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buf + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A stream's write function tells an error by writing nothing: the C
        // library takes a negative count for a size and runs off its buffer.
        if (n <= 0) return static_cast<ssize_t>(done);
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

int streamSeek(void* cookie, off64_t* offset, int whence)
{
    const off64_t at = ::lseek64(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int streamClose(void* cookie)
{
    return ::close(static_cast<int>(reinterpret_cast<intptr_t>(cookie)));
}

// Whether f is one of the streams made here; *fd: its descriptor.
bool ownStream(FILE* f, bool forget, int* fd = nullptr)
{
    if (f == nullptr) return false;
    Guard guard;
    for (int i = 0; i < kMaxStreams; ++i) {
        if (streams[i] != f) continue;
        if (fd) *fd = streamFds[i];
        if (forget) streams[i] = nullptr;
        return true;
    }
    return false;
}

// fopen's mode as open's flags; -1 when the stream only reads.
int streamFlags(const char* mode)
{
    int flags = 0;
    switch (mode[0]) {
        case 'w':
            flags = O_CREAT | O_TRUNC;
            break;
        case 'a':
            flags = O_CREAT | O_APPEND;
            break;
        case 'r':
            flags = 0;
            break;
        default:
            return -1;
    }
    const bool plus = std::strchr(mode, '+') != nullptr;
    if (mode[0] == 'r' && !plus) return -1;
    flags |= plus ? O_RDWR : O_WRONLY;
    if (std::strchr(mode, 'x')) flags |= O_EXCL;
    if (std::strchr(mode, 'e')) flags |= O_CLOEXEC;
    return flags;
}

FILE* openStream(const char* path, const char* mode)
{
    const int flags = streamFlags(mode);
    if (flags < 0 || !underRoot(AT_FDCWD, path)) return nullptr;
    const int fd = ::open(path, flags, 0666);
    if (fd < 0) return reinterpret_cast<FILE*>(-1);
    cookie_io_functions_t io{streamRead, streamWrite, streamSeek, streamClose};
    FILE* f = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), mode, io);
    if (f == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return reinterpret_cast<FILE*>(-1);
    }
    Guard guard;
    for (int i = 0; i < kMaxStreams; ++i) {
        if (streams[i] == nullptr) {
            streams[i] = f;
            streamFds[i] = fd;
            break;
        }
    }
    return f;
}

// ---- the shapes the interposed calls share

// open's third argument, there only when the flags create a file.
#define IOFAULTS_MODE(flags, last)                   \
    mode_t mode = 0;                                 \
    if (modeNeedsArgument(flags)) {                  \
        va_list ap;                                  \
        va_start(ap, last);                          \
        mode = static_cast<mode_t>(va_arg(ap, int)); \
        va_end(ap);                                  \
    }

// An open of any form: the descriptor it gives is noted.
template <typename Call>
int countedOpen(int dirfd, const char* path, int flags, Call call)
{
    const bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
    if (writes && refusedReadOnly(dirfd, path)) return failWith(EROFS);
    const int fd = call();
    noteOpen(fd, dirfd, path, flags);
    return fd;
}

// A write of any form of `count` bytes to fd; call(n) writes n of them.
template <typename Call>
ssize_t countedWrite(int fd, size_t count, Call call)
{
    if (!tracked(fd)) return call(count);
    const Verdict verdict = decide(IoFaults::Write, count, fd);
    if (verdict.error) return failWith(verdict.error);
    const ssize_t n = call(verdict.allowed);
    addWritten(n);
    if (n > 0) fdState[fd].fetch_or(kWritten, std::memory_order_relaxed);
    return n;
}

// A sync of any form.
template <typename Call>
int countedFlush(int fd, Call call)
{
    if (!tracked(fd)) return call();
    const Verdict verdict = decide(IoFaults::Flush, 0, fd);
    if (verdict.error) return failWith(verdict.error);
    return call();
}

// A rename of any form, counted when either name lies under the root.
template <typename Call>
int countedRename(int fromDir, const char* from, int toDir, const char* to, Call call)
{
    if (!underRoot(fromDir, from) && !underRoot(toDir, to)) return call();
    if (refusedReadOnly(fromDir, from) || refusedReadOnly(toDir, to)) return failWith(EROFS);
    char target[PATH_MAX * 2];
    const bool named = absolutePath(toDir, to, target, sizeof target);
    const Verdict verdict = decide(IoFaults::Rename, 0, -1, named ? target : nullptr);
    if (verdict.error) return failWith(verdict.error);
    if (underRoot(toDir, to)) noteWriter(toDir, to);
    return call();
}

}  // namespace

// ---- the interposed calls

extern "C" {

int open(const char* path, int flags, ...)
{
    IOFAULTS_MODE(flags, flags)
    return countedOpen(AT_FDCWD, path, flags, [&] { return real_open()(path, flags, mode); });
}

int open64(const char* path, int flags, ...)
{
    IOFAULTS_MODE(flags, flags)
    return countedOpen(AT_FDCWD, path, flags, [&] { return real_open64()(path, flags, mode); });
}

int openat(int dirfd, const char* path, int flags, ...)
{
    IOFAULTS_MODE(flags, flags)
    return countedOpen(dirfd, path, flags, [&] { return real_openat()(dirfd, path, flags, mode); });
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    IOFAULTS_MODE(flags, flags)
    return countedOpen(dirfd, path, flags, [&] { return real_openat64()(dirfd, path, flags, mode); });
}

// The checked forms the compiler calls under _FORTIFY_SOURCE when it cannot
// see the flags.
int __open_2(const char* path, int flags)
{
    return countedOpen(AT_FDCWD, path, flags, [&] { return real___open_2()(path, flags); });
}

int __open64_2(const char* path, int flags)
{
    return countedOpen(AT_FDCWD, path, flags, [&] { return real___open64_2()(path, flags); });
}

int __openat_2(int dirfd, const char* path, int flags)
{
    return countedOpen(dirfd, path, flags, [&] { return real___openat_2()(dirfd, path, flags); });
}

int __openat64_2(int dirfd, const char* path, int flags)
{
    return countedOpen(dirfd, path, flags, [&] { return real___openat64_2()(dirfd, path, flags); });
}

// The temporary files made from a template: open for reading and writing.
int mkstemp(char* name)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT, [&] { return real_mkstemp()(name); });
}

int mkostemp(char* name, int flags)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT | flags, [&] { return real_mkostemp()(name, flags); });
}

int mkstemp64(char* name)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT, [&] { return real_mkstemp64()(name); });
}

int mkostemp64(char* name, int flags)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT | flags, [&] { return real_mkostemp64()(name, flags); });
}

int mkstemps(char* name, int suffix)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT, [&] { return real_mkstemps()(name, suffix); });
}

int mkostemps(char* name, int suffix, int flags)
{
    return countedOpen(AT_FDCWD, name, O_RDWR | O_CREAT | flags, [&] { return real_mkostemps()(name, suffix, flags); });
}

int creat(const char* path, mode_t mode)
{
    return open(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

int creat64(const char* path, mode_t mode)
{
    return open64(path, O_CREAT | O_WRONLY | O_TRUNC, mode);
}

ssize_t write(int fd, const void* buf, size_t count)
{
    return countedWrite(fd, count, [&](size_t n) { return real_write()(fd, buf, n); });
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    return countedWrite(fd, count, [&](size_t n) { return real_pwrite()(fd, buf, n, offset); });
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset)
{
    return countedWrite(fd, count, [&](size_t n) { return real_pwrite64()(fd, buf, n, offset); });
}

ssize_t writev(int fd, const struct iovec* iov, int iovcnt)
{
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i) total += iov[i].iov_len;
    return countedWrite(fd, total, [&](size_t allowed) -> ssize_t {
        if (allowed == total) return real_writev()(fd, iov, iovcnt);
        // The disk has room for part of it: what fits, plain write by write.
        size_t left = allowed;
        ssize_t done = 0;
        for (int i = 0; i < iovcnt && left > 0; ++i) {
            const size_t take = iov[i].iov_len < left ? iov[i].iov_len : left;
            const ssize_t n = real_write()(fd, iov[i].iov_base, take);
            if (n <= 0) break;
            done += n;
            left -= static_cast<size_t>(n);
            if (static_cast<size_t>(n) < take) break;
        }
        return done;
    });
}

ssize_t pwritev(int fd, const struct iovec* iov, int iovcnt, off_t offset)
{
    size_t total = 0;
    for (int i = 0; i < iovcnt; ++i) total += iov[i].iov_len;
    return countedWrite(fd, total, [&](size_t allowed) -> ssize_t {
        if (allowed < total) return failWith(ENOSPC);
        return real_pwritev()(fd, iov, iovcnt, offset);
    });
}

ssize_t sendfile(int outFd, int inFd, off_t* offset, size_t count)
{
    return countedWrite(outFd, count, [&](size_t n) { return real_sendfile()(outFd, inFd, offset, n); });
}

ssize_t sendfile64(int outFd, int inFd, off64_t* offset, size_t count)
{
    return countedWrite(outFd, count, [&](size_t n) { return real_sendfile64()(outFd, inFd, offset, n); });
}

ssize_t copy_file_range(int inFd, off64_t* inOffset, int outFd, off64_t* outOffset, size_t count, unsigned flags)
{
    return countedWrite(outFd, count,
                        [&](size_t n) { return real_copy_file_range()(inFd, inOffset, outFd, outOffset, n, flags); });
}

int fsync(int fd)
{
    return countedFlush(fd, [&] { return real_fsync()(fd); });
}

int fdatasync(int fd)
{
    return countedFlush(fd, [&] { return real_fdatasync()(fd); });
}

int close(int fd)
{
    if (fd < 0 || fd >= kMaxFd) return real_close()(fd);
    const unsigned char state = fdState[fd].exchange(0, std::memory_order_relaxed);
    if ((state & kWritable) == 0) return real_close()(fd);
    const Verdict verdict = decide(IoFaults::Close, 0, fd);
    const int result = real_close()(fd);
    if (verdict.error && (state & kWritten) == 0) {
        Guard guard;
        struckUnwritten = true;
    }
    if (verdict.error) return failWith(verdict.error);
    return result;
}

int rename(const char* from, const char* to)
{
    return countedRename(AT_FDCWD, from, AT_FDCWD, to, [&] { return real_rename()(from, to); });
}

int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    return countedRename(fromDir, from, toDir, to, [&] { return real_renameat()(fromDir, from, toDir, to); });
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    return countedRename(fromDir, from, toDir, to, [&] { return real_renameat2()(fromDir, from, toDir, to, flags); });
}

// A read-only folder takes no new folder and gives up no file.
int mkdir(const char* path, mode_t mode)
{
    if (refusedReadOnly(AT_FDCWD, path)) return failWith(EROFS);
    return real_mkdir()(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode)
{
    if (refusedReadOnly(dirfd, path)) return failWith(EROFS);
    return real_mkdirat()(dirfd, path, mode);
}

int unlink(const char* path)
{
    if (refusedReadOnly(AT_FDCWD, path)) return failWith(EROFS);
    return real_unlink()(path);
}

int unlinkat(int dirfd, const char* path, int flags)
{
    if (refusedReadOnly(dirfd, path)) return failWith(EROFS);
    return real_unlinkat()(dirfd, path, flags);
}

int rmdir(const char* path)
{
    if (refusedReadOnly(AT_FDCWD, path)) return failWith(EROFS);
    return real_rmdir()(path);
}

FILE* fopen(const char* path, const char* mode)
{
    FILE* ours = openStream(path, mode);
    if (ours == reinterpret_cast<FILE*>(-1)) return nullptr;
    return ours ? ours : real_fopen()(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    FILE* ours = openStream(path, mode);
    if (ours == reinterpret_cast<FILE*>(-1)) return nullptr;
    return ours ? ours : real_fopen64()(path, mode);
}

int fflush(FILE* stream)
{
    int fd = -1;
    if (ownStream(stream, false, &fd)) {
        const Verdict verdict = decide(IoFaults::Flush, 0, fd);
        if (verdict.error) {
            errno = verdict.error;
            return EOF;
        }
    }
    return real_fflush()(stream);
}

int fclose(FILE* stream)
{
    ownStream(stream, true);
    return real_fclose()(stream);
}

}  // extern "C"

// ---- the test's side

namespace {

void copyPath(char* out, const QString& path)
{
    QByteArray bytes = QFile::encodeName(path);
    if (!bytes.endsWith('/')) bytes.append('/');
    std::snprintf(out, PATH_MAX, "%s", bytes.constData());
}

}  // namespace

void IoFaults::watch(const QString& folder)
{
    const QFileInfo info(folder);
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    const QString canonical = info.canonicalFilePath();
    {
        Guard guard;
        copyPath(root, absolute);
        copyPath(rootCanon, canonical.isEmpty() ? absolute : canonical);
        std::memset(counts, 0, sizeof counts);
        failOp = -1;
        failN = 0;
        failError = 0;
        failPersistent = false;
        killOp = -1;
        killN = 0;
        quota = -1;
        written = 0;
        struck = false;
        struckUnwritten = false;
        struckPath[0] = '\0';
        readOnlyDir[0] = '\0';
        aimDir[0] = '\0';
        aimMatch = nullptr;
        hookCall = nullptr;
        writerCount = 0;
        writersLost = 0;
    }
    active.store(true, std::memory_order_release);
}

void IoFaults::stop()
{
    active.store(false, std::memory_order_release);
    Guard guard;
    failOp = -1;
    quota = -1;
    readOnlyDir[0] = '\0';
    hookCall = nullptr;
}

void IoFaults::aimAt(const QString& folder)
{
    const QString absolute = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    Guard guard;
    if (absolute.isEmpty())
        aimDir[0] = '\0';
    else
        copyPath(aimDir, absolute);
    std::memset(aimedCounts, 0, sizeof aimedCounts);
}

void IoFaults::aimAtFiles(bool (*match)(const char* path, void* context), void* context)
{
    Guard guard;
    aimMatch = match;
    aimMatchContext = context;
    std::memset(aimedCounts, 0, sizeof aimedCounts);
}

void IoFaults::clearFaults()
{
    Guard guard;
    aimDir[0] = '\0';
    aimMatch = nullptr;
    aimMatchContext = nullptr;
    failOp = -1;
    quota = -1;
    readOnlyDir[0] = '\0';
    hookCall = nullptr;
    struck = false;
    struckUnwritten = false;
    struckPath[0] = '\0';
}

void IoFaults::readOnly(const QString& folder)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    Guard guard;
    copyPath(readOnlyDir, absolute);
}

void IoFaults::atCall(Op op, int n, void (*hook)(void*), void* context)
{
    Guard guard;
    hookOp = op;
    hookN = n;
    hookCall = hook;
    hookContext = context;
}

bool IoFaults::struckNothingWritten()
{
    Guard guard;
    return struck && struckUnwritten;
}

QString IoFaults::struckAt()
{
    Guard guard;
    return QFile::decodeName(QByteArray(struckPath));
}

QStringList IoFaults::takeWriters(long long* lost)
{
    QStringList out;
    Guard guard;
    for (int i = 0; i < writerCount; ++i) out << QFile::decodeName(QByteArray(writers[i]));
    writerCount = 0;
    if (lost) *lost = writersLost;
    writersLost = 0;
    return out;
}

void IoFaults::failAt(Op op, int n, int error, bool persistent)
{
    Guard guard;
    failOp = op;
    failN = n;
    failError = error;
    failPersistent = persistent;
}

void IoFaults::killAt(Op op, int n)
{
    Guard guard;
    killOp = op;
    killN = n;
}

bool IoFaults::runKilledAt(Op op, int n, const std::function<void()>& work)
{
    QString folder;
    {
        Guard guard;
        folder = QFile::decodeName(QByteArray(root));
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        watch(folder);
        killAt(op, n);
        work();
        ::_exit(0);
    }
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kKilled;
}

int IoFaults::forEachKill(Op op, const std::function<void()>& prepare, const std::function<void()>& work,
                          const std::function<void(int, bool)>& check, int limit)
{
    active.store(false, std::memory_order_release);
    int n = 1;
    for (; n <= limit; ++n) {
        prepare();
        const bool killed = runKilledAt(op, n, work);
        check(n, killed);
        if (!killed) break;
    }
    stop();
    return n > limit ? limit : n;
}

void IoFaults::diskFullAfter(long long bytes)
{
    Guard guard;
    quota = bytes < 0 ? -1 : written + bytes;
}

bool IoFaults::fired()
{
    Guard guard;
    return struck;
}

long long IoFaults::strikes()
{
    Guard guard;
    return strikeCount;
}

int IoFaults::count(Op op)
{
    Guard guard;
    return counts[op];
}

long long IoFaults::bytesWritten()
{
    Guard guard;
    return written;
}

IoFaults::Unwatched::Unwatched() : was_(active.exchange(false, std::memory_order_acq_rel)) {}

IoFaults::Unwatched::~Unwatched()
{
    active.store(was_, std::memory_order_release);
}

int IoFaults::forEachFailure(Op op, const std::function<void()>& run, const std::function<void(int, bool)>& check,
                             int error, int limit)
{
    QString folder;
    {
        Guard guard;
        folder = QFile::decodeName(QByteArray(root));
    }
    int n = 1;
    for (; n <= limit; ++n) {
        watch(folder);
        failAt(op, n, error);
        run();
        const bool hit = fired();
        active.store(false, std::memory_order_release);
        check(n, hit);
        if (!hit) break;
    }
    stop();
    return n > limit ? limit : n;
}
