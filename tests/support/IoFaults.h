// File-system faults on demand, for the tests of long operations.
//
// A test program that links calidra_iofaults has the C library's file calls
// (open, mkstemp, write, fsync, close, rename and their relatives, and the
// stdio streams opened with fopen) passed through this library first. Calls on
// paths outside the watched folder go straight through untouched; calls on
// paths inside it are counted, and the one a test names fails as a real
// disk would make it fail: the N-th write, flush (fsync, fdatasync, fflush),
// close or rename returns an error, or the disk fills after a number of
// bytes and writes then get ENOSPC (the write that crosses the limit writes
// what fits, as on a full tmpfs).
//
// A failing write writes nothing; a failing close still closes the file (as
// Linux does); a failing rename renames nothing. Files opened before
// watch() are not counted.
//
// The way SQLite proves its I/O error handling:
//
//     IoFaults::forEachFailure(IoFaults::Write, [&] { runTheExport(); },
//                              [&](int n, bool fired) { checkWholeOrToldAndNothingHalfMade(n, fired); });
//
// runs the operation with its 1st, 2nd, 3rd ... write failing until a run
// in which it made fewer writes than N, which is the run that completed.
//
// Threads: any. The state is process-wide; one test at a time sets it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class IoFaults {
public:
    enum Op { Write, Flush, Close, Rename, Any };

    // Counts and faults calls on paths under `root` from now on; clears any
    // fault and every count.
    static void watch(const QString& root);
    // Nothing is counted or faulted any more.
    static void stop();

    // The n-th call (1-based, counted from watch()) of kind `op` fails with
    // `error`; with `persistent` every later one of that kind fails too.
    static void failAt(Op op, int n, int error = 5 /* EIO */, bool persistent = false);
    // Writes beyond `bytes` more bytes under the root fail with ENOSPC;
    // negative: no limit.
    static void diskFullAfter(long long bytes);

    // The process ends (_exit with kKilled) just before the n-th call of
    // kind `op` would be carried out: a crash, or the power going, at that
    // step. With Any every counted call is a step (each write, flush, close
    // and rename: before and after each rename of a multi-file result).
    static void killAt(Op op, int n);
    static constexpr int kKilled = 86;

    // Runs `work` in a forked child, watched under the root of the last
    // watch() and killed just before its n-th call of kind `op`; the parent
    // waits for it. True when the child died there, false when it finished
    // first. The child must do file work only: no GUI, no threads of its own
    // it waits on that the fork did not copy.
    static bool runKilledAt(Op op, int n, const std::function<void()>& work);

    // Under the root of the last watch(): for n = 1, 2, ... runs `prepare`
    // here (unwatched), then `work` in a child killed at its n-th call of
    // kind `op`, then `check(n, killed)` here, until a run whose child
    // finished (it made fewer than n such calls) or `limit` runs. Returns
    // the number of runs. Leaves the watch stopped.
    static int forEachKill(Op op, const std::function<void()>& prepare, const std::function<void()>& work,
                           const std::function<void(int n, bool killed)>& check, int limit = 400);

    // The folder (under the root) takes no files from now on, as a
    // read-only disk: opening a file there for writing, making or removing
    // a file or folder there and renaming into or out of it fail with
    // EROFS. A refusal counts as the fault striking.
    static void readOnly(const QString& folder);
    // Runs hook(context) once, on the calling thread, just before the n-th
    // call of kind `op` is carried out (a second program started in the
    // middle of a save). Outside the library's lock: the hook may do file
    // work of its own, uncounted only if it stands an Unwatched.
    static void atCall(Op op, int n, void (*hook)(void*), void* context);
    // The faults of failAt() and diskFullAfter() strike only calls on files
    // in `folder` from now on, and failAt's n counts only those calls (from
    // this call on); an empty folder: anywhere under the root again.
    static void aimAt(const QString& folder);
    // The same for the files `match` accepts (their absolute path, or for a
    // descriptor the name the system gives it: "… (deleted)" once let go),
    // beside any folder aimed at; null: every file again. `match` runs on
    // the thread of the call, outside the library's lock.
    static void aimAtFiles(bool (*match)(const char* path, void* context), void* context);
    // Every fault set (failAt, diskFullAfter, readOnly, atCall, aimAt, aimAtFiles) taken back
    // and fired() false again; the counts go on.
    static void clearFaults();
    // The file of the call the fault last struck (a rename: its new name);
    // empty when none.
    static QString struckAt();
    // Whether that call was the close of a file nothing was written to
    // through its descriptor: nothing of it can be lost.
    static bool struckNothingWritten();
    // The paths opened for writing or renamed to under the root since the
    // last take (the first 64); *lost: how many more there were.
    static QStringList takeWriters(long long* lost = nullptr);

    // Whether the fault set by failAt() or diskFullAfter() has struck.
    static bool fired();
    // How many times a fault struck in this process since it started (a
    // refusal of readOnly() included); neither watch() nor clearFaults()
    // resets it. What a test's own guard reads to know a fault was met.
    static long long strikes();
    // Calls of kind `op` under the root since watch().
    static int count(Op op);
    // Bytes written under the root since watch().
    static long long bytesWritten();

    // Nothing is counted or faulted while one stands: a test's own set-up
    // inside a run (writing the file the operation is to replace).
    class Unwatched {
    public:
        Unwatched();
        ~Unwatched();
        Unwatched(const Unwatched&) = delete;
        Unwatched& operator=(const Unwatched&) = delete;

    private:
        bool was_;
    };

    // Under the root of the last watch(): runs `run` with the n-th call of
    // kind `op` failing, for n = 1, 2, ...,
    // calling `check(n, fired)` after each run (the counts still readable),
    // until a run in which the fault did not strike (the operation made fewer
    // than n such calls), or `limit` runs. Returns the number of runs. Leaves
    // the watch stopped.
    static int forEachFailure(Op op, const std::function<void()>& run,
                              const std::function<void(int n, bool fired)>& check, int error = 5 /* EIO */,
                              int limit = 400);
};
