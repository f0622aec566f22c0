/*
 * Implements the process-wide camera layer singleton. It builds simulated devices from environment
 * options, keeps at most one session with its frame stream, and serves the list, open, close and
 * real-play calls along with the simulator controls. Every state change happens under mutex_, and
 * publishSession then mirrors the session into atomics so connected() and sessionDevice() can read
 * it without the lock. A stream is detached under the lock and stopped by finishStream only after
 * the lock is released; a stream stopped from its own frame thread is parked in retired_ and
 * reaped later. Timed device events wait in timed_; advanceToLocked runs them on the manual clock
 * and timerLoop runs them on the real one.
 */
#include "CamLayer.h"

#include "HostRadiometry.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>
#include <thread>

#include "FamilyState.h"
#include "SceneFrameSource.h"

namespace camsdk {

namespace {

// What the command families keep of a device outside its settings goes
// back to the factory state with it.
void forgetFamilies(SimDevice& d)
{
    // Called by configure for every slot and by setDeviceCount for each newly counted slot, so a
    // device that comes back starts with an empty sample store and no sampling.
    clearDataCollection(d);
    forgetCorrections(d);
    forgetCalibration(d);
}

// Backends of CALIDRA_CAMSDK_BACKENDS that this build knows.
const char* const kSimBackend = "sim";

// Returns true only when some comma-separated name equals kSimBackend. An unset variable counts as
// true. For example, "sim,usb" warns about usb and returns true, while "usb" alone returns false,
// which leaves deviceCount_ at 0.
bool parseBackends(const char* text)
{
    if (!text) return true;  // default: the simulator
    bool sim = false;
    const std::string all = text;
    size_t pos = 0;
    // The <= lets the piece after the last comma be read. For "sim," the pieces are "sim" and then
    // an empty one at pos 4; that empty piece is skipped, pos becomes 5, and the loop ends.
    while (pos <= all.size()) {
        size_t end = all.find(',', pos);
        if (end == std::string::npos) end = all.size();
        const std::string name = all.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty()) continue;
        if (name == kSimBackend)
            sim = true;
        else
            std::fprintf(stderr, "camsdk: unknown backend '%s' in CALIDRA_CAMSDK_BACKENDS, skipped\n", name.c_str());
    }
    return sim;
}

}  // namespace

CamLayer& CamLayer::instance()
{
    // Never destroyed: frame callbacks and atexit handlers of the program may
    // still call in while static objects are being torn down.
    static CamLayer* const layer = [] {
        auto* l = new CamLayer();
        // Registered once, on first creation only, so stopAtExit joins the layer's threads before
        // the process exits.
        std::atexit(&CamLayer::stopAtExit);
        return l;
    }();
    return *layer;
}

CamLayer::CamLayer()
{
    simEnabled_ = parseBackends(std::getenv("CALIDRA_CAMSDK_BACKENDS"));
    std::vector<std::string> problems;
    options_ = SimOptions::parse(std::getenv("CALIDRA_SIMCAM"), &problems);
    for (const std::string& p : problems)
        std::fprintf(stderr, "camsdk: CALIDRA_SIMCAM entry '%s' not understood, ignored\n", p.c_str());
    // configure takes the Lock to show that mutex_ is held; publishSession inside it requires
    // that.
    Lock lock(mutex_);
    configure(lock);
}

// Restores factory state. It is used by the constructor and by reset(), and both have no session
// at this point, so publishSession publishes index -1. All kMaxDevices slots are reset, but only
// the first deviceCount_ are marked present.
void CamLayer::configure(Lock& lock)
{
    timed_.clear();
    deviceCount_ = simEnabled_ ? options_.devices() : 0;
    for (int i = 0; i < int(devices_.size()); ++i) {
        devices_[size_t(i)].reset(i, options_);
        devices_[size_t(i)].setPresent(i < deviceCount_);
        forgetFamilies(devices_[size_t(i)]);
    }
    clock_.setManual(options_.manualClock());
    faults_.clear();
    callLog_.setEnabled(true);
    callLog_.setCapacity(CallLog::kDefaultCapacity);
    setLastError(0);
    connectType_.store(0);
    epoch_.store(kDefaultEpoch);
    publishSession(lock);
}

// The order matters. The session's stream stops first, then the timer thread, then the event
// dispatcher, and last any streams parked by stops made from their own callbacks.
void CamLayer::stopAtExit()
{
    CamLayer& l = instance();
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(l.mutex_);
        stream = l.detachStream(lock);
    }
    l.finishStream(std::move(stream));
    {
        Lock lock(l.mutex_);
        l.timerStop_ = true;
        l.timerCv_.notify_all();
    }
    // The join happens without the lock, because timerLoop must reacquire mutex_ to see timerStop_
    // and return.
    if (l.timer_.joinable()) l.timer_.join();
    l.events_.stop();
    std::vector<std::shared_ptr<FrameStream>> retired;
    {
        Lock lock(l.mutex_);
        retired.swap(l.retired_);
    }
    for (auto& s : retired) s->stop();
}

// Only the atomic index is read. The returned pointer stays valid because devices_ is a fixed
// array that is never reallocated.
const SimDevice* CamLayer::sessionDevice() const
{
    const int index = sessionIndex_.load(std::memory_order_acquire);
    return index < 0 ? nullptr : &devices_[size_t(index)];
}

// A session is confirmed only once the clock passes confirmAtUs_. With open at 5,000,000 us and
// connectConfirmMs 300, connected() stays false until 5,300,000 us.
bool CamLayer::connected() const
{
    const SimDevice* d = sessionDevice();
    return d && !sessionLost_.load(std::memory_order_acquire) && d->present() && faults_.connectConfirms() &&
           clock_.nowUs() >= confirmAtUs_.load(std::memory_order_relaxed);
}

void CamLayer::publishSession(const Lock&)
{
    sessionLost_.store(session_ && session_->lost, std::memory_order_release);
    sessionIndex_.store(session_ ? session_->device : -1, std::memory_order_release);
}

bool CamLayer::flashRunning(const Lock&) const
{
    for (const SimDevice& d : devices_)
        if (d.flashing.load(std::memory_order_acquire)) return true;
    return false;
}

int CamLayer::checkSession(const Lock&) const
{
    if (!session_) return USBSDK_ERR_NOT_OPEN;
    if (session_->lost) return USBSDK_ERR_DISCONNECTED;
    return 0;
}

// The stream is moved out of the session, which stays in place with a null stream; the caller must
// pass the result to finishStream once the lock is released.
std::shared_ptr<FrameStream> CamLayer::detachStream(const Lock&)
{
    return session_ ? std::move(session_->stream) : nullptr;
}

// reapRetired runs first, so each stop also gives earlier parked streams a chance to be released.
// A stream whose stop was called from its own frame thread cannot be joined there, so it is
// parked.
void CamLayer::finishStream(std::shared_ptr<FrameStream> stream)
{
    reapRetired();
    if (!stream) return;
    stream->stop();
    if (stream->onFrameThread()) {
        Lock lock(mutex_);
        retired_.push_back(std::move(stream));
    }
}

void CamLayer::reapRetired()
{
    std::vector<std::shared_ptr<FrameStream>> done;
    {
        Lock lock(mutex_);
        for (auto it = retired_.begin(); it != retired_.end();) {
            // A stream whose frame thread is the caller's stays parked, since dropping it here
            // would join that thread from itself.
            if ((*it)->finished() && !(*it)->onFrameThread()) {
                done.push_back(std::move(*it));
                it = retired_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joins happen here, outside the lock; the threads have returned.
}

// The session object stays but is flagged lost, so checkSession reports DISCONNECTED. An already
// lost session returns null, so its stream is never stopped twice.
std::shared_ptr<FrameStream> CamLayer::loseSessionOn(const Lock& lock, int index)
{
    if (!session_ || session_->device != index || session_->lost) return nullptr;
    session_->lost = true;
    stopDataCollection(devices_[size_t(index)]);  // a camera that is gone samples nothing
    publishSession(lock);
    return detachStream(lock);
}

std::shared_ptr<FrameStream> CamLayer::streamOf(const Lock&, int index) const
{
    if (!session_ || session_->device != index) return nullptr;
    return session_->stream;
}

// Present devices are copied in index order until capacity is reached; any further devices are
// left out, and the call still returns 0.
int CamLayer::listDevices(USBSDK_DeviceInfo* list, int capacity, int* written)
{
    if (!list || capacity < 1) return USBSDK_ERR_INVALID_ARG;
    Lock lock(mutex_);
    int n = 0;
    for (int i = 0; i < deviceCount_ && n < capacity; ++i) {
        if (devices_[size_t(i)].present()) list[n++] = devices_[size_t(i)].listEntry(connectType());
    }
    *written = n;
    return 0;
}

int CamLayer::setConnectType(int type)
{
    if (type != 0 && type != 1) return USBSDK_ERR_INVALID_ARG;
    connectType_.store(type);
    return 0;
}

int CamLayer::listedSerial(const USBSDK_DeviceInfo& info, std::string* serial)
{
    Lock lock(mutex_);
    // Devices are matched by port when the connect type is 1 or the record carries no SDK id, and
    // by SDK id otherwise. The first present match wins.
    const bool byPort = connectType() == 1 || info.sdkDeviceId == 0;
    for (int i = 0; i < deviceCount_; ++i) {
        const SimDevice& d = devices_[size_t(i)];
        // Listed: present and not away rebooting (a reboot leaves the list).
        if (!d.present()) continue;
        if (byPort ? d.profile().port != info.port : d.sdkDeviceId() != info.sdkDeviceId) continue;
        *serial = d.profile().serial;
        return 0;
    }
    return USBSDK_ERR_NOT_FOUND;
}

int CamLayer::open(const USBSDK_DeviceInfo& info)
{
    const USBSDK_DeviceInfo wanted = info;  // the caller's record is read during the call only
    {
        Lock lock(mutex_);
        if (flashRunning(lock)) return USBSDK_ERR_BUSY;  // the camera is busy flashing
    }
    // The result of close is ignored, since NOT_OPEN is the normal case when nothing is open.
    close();  // a stale session must not block a reconnect

    Lock lock(mutex_);
    const bool byPort = connectType() == 1 || wanted.sdkDeviceId == 0;
    int index = -1;
    for (int i = 0; i < deviceCount_ && index < 0; ++i) {
        const SimDevice& d = devices_[size_t(i)];
        if (!d.present()) continue;
        if (byPort ? d.profile().port == wanted.port : d.sdkDeviceId() == wanted.sdkDeviceId) index = i;
    }
    if (index < 0) return USBSDK_ERR_NOT_FOUND;
    SimDevice& device = devices_[size_t(index)];
    // The attempt is counted before the fault check, so failed and timed-out opens are counted
    // too.
    ++device.openAttempts;
    // The fault is decided under the lock before the delay, so a failing attempt still costs
    // openMs on the real clock.
    const bool attemptFails = faults_.openAttemptFails();
    const int64_t waitMs = clock_.manual() ? 0 : int64_t(device.knobs().openMs);
    lock.unlock();

    // The deliberate delay of the camera, without the lock.
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    if (attemptFails) return USBSDK_ERR_TIMEOUT;

    std::shared_ptr<FrameStream> old;
    lock.lock();
    // This check repeats because unplug, setDeviceCount or a reboot may have run while the lock
    // was released.
    if (!device.present() || index >= deviceCount_) return USBSDK_ERR_NOT_FOUND;
    // Another thread may have opened meanwhile; the newest open wins.
    old = detachStream(lock);
    device.beginSession(clock_.nowUs());
    // A new session starts with the thermal function closed and no frame.
    HostRadiometry::instance().reset();
    auto session = std::make_unique<Session>();
    session->device = index;
    session->identity = device.profile();
    // A session opened by port gets no video: startRealPlay returns NOT_SUPPORTED when this flag
    // is set.
    session->serial = byPort;
    session->startUs = clock_.nowUs();
    // Opens that succeed are numbered from 1 across the process; reset does not restart the count.
    session->number = ++opens_;
    session->stream =
        std::make_shared<FrameStream>(clock_, std::make_unique<SceneFrameSource>(*this, device, clock_.nowUs()));
    session_ = std::move(session);
    confirmAtUs_.store(clock_.nowUs() + int64_t(device.knobs().connectConfirmMs * 1000.0));
    publishSession(lock);
    lock.unlock();
    // The stream of the session replaced here is stopped only after the lock is released.
    finishStream(std::move(old));
    return 0;
}

// While the session's device is flashing, this returns BUSY and leaves the session and its stream
// untouched.
int CamLayer::close()
{
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        if (!session_) return USBSDK_ERR_NOT_OPEN;
        if (devices_[size_t(session_->device)].flashing.load(std::memory_order_acquire)) return USBSDK_ERR_BUSY;
        // The session's background procedures end with it.
        stopDataCollection(devices_[size_t(session_->device)]);
        stream = detachStream(lock);
        session_.reset();
        publishSession(lock);
    }
    finishStream(std::move(stream));
    HostRadiometry::instance().reset();
    return 0;
}

// The checks run in a fixed order: session, then flashing, then arguments, then video support. A
// null user is rejected along with a null callback. AddResult kNoThread falls through to INTERNAL.
int CamLayer::startRealPlay(USBSDK_RealPlayCallback cb, void* user)
{
    Lock lock(mutex_);
    if (const int err = checkSession(lock)) return err;
    if (devices_[size_t(session_->device)].flashing.load(std::memory_order_acquire)) return USBSDK_ERR_BUSY;
    if (!cb || !user) return USBSDK_ERR_INVALID_ARG;
    if (session_->serial || !devices_[size_t(session_->device)].deliversVideo()) return USBSDK_ERR_NOT_SUPPORTED;
    switch (session_->stream->addSink(cb, user)) {
        case FrameStream::AddResult::kAdded:
        case FrameStream::AddResult::kReplaced:
            return 0;
        case FrameStream::AddResult::kFull:
            return USBSDK_ERR_BUSY;
        case FrameStream::AddResult::kNoThread:
            break;
    }
    return USBSDK_ERR_INTERNAL;
}

int CamLayer::stopRealPlay(void* user)
{
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        if (const int err = checkSession(lock)) return err;
        if (devices_[size_t(session_->device)].flashing.load(std::memory_order_acquire)) return USBSDK_ERR_BUSY;
        stream = session_->stream;
    }
    // removeSinks runs outside the lock, so a frame callback blocked on the layer cannot deadlock
    // it. NOT_FOUND means no sink was registered for user.
    return stream->removeSinks(user) > 0 ? 0 : int(USBSDK_ERR_NOT_FOUND);
}

void CamLayer::reset()
{
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        cancelFlash();
        stream = detachStream(lock);
        session_.reset();
        // session_ is already null here, so configure publishes no session.
        configure(lock);
    }
    finishStream(std::move(stream));
    clearProDebugScripts();
}

// Accepts 0 through kMaxDevices, and only while the simulator backend is enabled. Going from 3 to
// 1 drops slots 1 and 2, each posting event 0 if it was present. Going from 1 to 3 resets slots 1
// and 2 and posts event 1 for each.
bool CamLayer::setDeviceCount(int n)
{
    if (n < 0 || n > SimOptions::kMaxDevices || !simEnabled_) return false;
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        for (int i = n; i < deviceCount_; ++i) {
            SimDevice& d = devices_[size_t(i)];
            if (auto s = loseSessionOn(lock, i)) stream = std::move(s);
            if (d.present()) events_.post(0, d.listEntry(connectType()));
            d.setPresent(false);
        }
        for (int i = deviceCount_; i < n; ++i) {
            SimDevice& d = devices_[size_t(i)];
            d.reset(i, options_);
            forgetFamilies(d);
            events_.post(1, d.listEntry(connectType()));
        }
        deviceCount_ = n;
    }
    finishStream(std::move(stream));
    return true;
}

bool CamLayer::unplug(int index)
{
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        if (index < 0 || index >= deviceCount_) return false;
        SimDevice& d = devices_[size_t(index)];
        // Pulled while rebooting it is already off the list; the reboot's
        // return must not bring it back: only a replug does.
        d.rebooting = false;
        // Bumping the run makes any pending reboot events see a different run and do nothing. The
        // call returns true even when the device was already absent.
        ++d.rebootRun;
        if (!d.present()) return true;
        d.setPresent(false);
        stream = loseSessionOn(lock, index);
        events_.post(0, d.listEntry(connectType()));
    }
    finishStream(std::move(stream));
    return true;
}

bool CamLayer::replug(int index)
{
    Lock lock(mutex_);
    if (index < 0 || index >= deviceCount_) return false;
    SimDevice& d = devices_[size_t(index)];
    if (d.present()) return true;
    // rebooting is left as it is. A pending return event then finds the device present, posts
    // nothing, and only clears the flag.
    d.powerCycle();
    d.setPresent(true);
    events_.post(1, d.listEntry(connectType()));
    return true;
}

void CamLayer::setClockMode(bool manual)
{
    clock_.setManual(manual);
    std::shared_ptr<FrameStream> stream;
    {
        Lock lock(mutex_);
        if (session_) stream = session_->stream;
        // After notify_all, stream->wake() lets a frame thread that is waiting on the old mode
        // re-read it.
        timerCv_.notify_all();  // under the lock: the timer thread re-reads the mode
    }
    if (stream) stream->wake();
}

// Runs with advanceMutex_ held. An event wins a tie with a frame tick: with target 100000, an
// event at 40000 and a tick at 40000, the event runs first and then that frame is delivered. This
// always returns true.
bool CamLayer::advanceToLocked(int64_t targetUs)
{
    // Frames in time order: the clock stops at every due tick until that
    // frame reached every sink. Timed procedures of later command families
    // join this loop as scheduled events.
    for (;;) {
        std::shared_ptr<FrameStream> stream;
        int64_t event;
        {
            Lock lock(mutex_);
            if (session_) stream = session_->stream;
            event = nextEventUs(lock);
        }
        const int64_t tick = stream ? stream->nextTickUs() : INT64_MAX;
        if (event <= targetUs && event <= tick) {
            clock_.advanceTo(event);
            runDueEvents();
            continue;
        }
        if (tick > targetUs) break;
        clock_.advanceTo(tick);
        stream->wake();
        // mutex_ is not held during the wait, so sink callbacks may call back into the layer.
        stream->waitHandled(tick);
    }
    clock_.advanceTo(targetUs);
    return true;
}

// Refused on the real clock and for negative amounts.
bool CamLayer::advanceTime(int64_t us)
{
    if (!clock_.manual() || us < 0) return false;
    if (FrameStream::inFrameCallback()) {
        // Inside a frame callback we cannot wait for our own frame thread:
        // move the clock and let the thread catch up after we return.
        clock_.advanceTo(clock_.nowUs() + us);
        std::shared_ptr<FrameStream> stream;
        {
            Lock lock(mutex_);
            if (session_) stream = session_->stream;
        }
        if (stream) stream->wake();
        return true;
    }
    std::lock_guard<std::mutex> advancing(advanceMutex_);
    return advanceToLocked(clock_.nowUs() + us);
}

bool CamLayer::stepFrames(int n)
{
    if (!clock_.manual() || n < 0) return false;
    std::shared_ptr<FrameStream> stream;
    int fps = 25;
    {
        Lock lock(mutex_);
        if (session_) {
            stream = session_->stream;
            fps = devices_[size_t(session_->device)].live().fps.load();
        }
    }
    const int64_t tick = stream ? stream->nextTickUs() : INT64_MAX;
    // Without a stream this falls back to n frame periods: n=3 at 25 fps advances 3*1000000/25 =
    // 120000 us.
    if (tick == INT64_MAX || FrameStream::inFrameCallback()) return advanceTime(int64_t(n) * 1000000 / fps);
    std::lock_guard<std::mutex> advancing(advanceMutex_);
    // Tick by tick, so rates that do not divide a second never lose a frame.
    for (int i = 0; i < n; ++i) {
        const int64_t next = stream->nextTickUs();
        if (next == INT64_MAX) break;
        advanceToLocked(next);
    }
    return true;
}

// The timer thread starts on the first scheduled event. The multimap keeps events with the same
// due time in the order they were scheduled.
void CamLayer::schedule(const Lock&, int64_t dueUs, TimedEvent event)
{
    timed_.emplace(dueUs, std::move(event));
    if (!timer_.joinable()) timer_ = std::thread([this] { timerLoop(); });
    timerCv_.notify_all();
}

void CamLayer::runDueEvents()
{
    std::vector<std::shared_ptr<FrameStream>> stopped;
    {
        Lock lock(mutex_);
        const int64_t now = clock_.nowUs();
        // The due check runs again on each pass, so an event scheduled by another event and
        // already due, such as a reboot return with rebootMs 0, runs in this same call.
        while (!timed_.empty() && timed_.begin()->first <= now) {
            TimedEvent event = std::move(timed_.begin()->second);
            timed_.erase(timed_.begin());
            if (auto stream = event(lock)) stopped.push_back(std::move(stream));
        }
    }
    for (auto& stream : stopped) finishStream(std::move(stream));
}

// The lock is held except while waiting or while running events. After each wake-up the loop
// re-reads the queue and the clock mode, since an earlier event or a mode change may have arrived.
void CamLayer::timerLoop()
{
    pthread_setname_np(pthread_self(), "camsdk timer");
    Lock lock(mutex_);
    while (!timerStop_) {
        // On the manual clock advanceTime runs the events; we only sleep.
        if (timed_.empty() || clock_.manual()) {
            timerCv_.wait(lock);
            continue;
        }
        const int64_t due = nextEventUs(lock);
        if (clock_.nowUs() < due) {
            timerCv_.wait_until(lock, clock_.realInstantOf(due));
            continue;
        }
        lock.unlock();
        runDueEvents();
        lock.lock();
    }
}

// A second request while a reboot is running is ignored. The two stages capture run, so an unplug
// in between cancels both stages.
void CamLayer::startReboot(const Lock& lock, int index)
{
    SimDevice& d = devices_[size_t(index)];
    if (d.rebooting) return;
    d.rebooting = true;
    const uint64_t run = ++d.rebootRun;
    schedule(lock, clock_.nowUs() + kRebootLeaveUs, [this, index, run](const Lock& l) -> std::shared_ptr<FrameStream> {
        SimDevice& leaving = devices_[size_t(index)];
        if (leaving.rebootRun != run) return nullptr;  // unplugged or reset meanwhile
        // If the device was already off the list, or no longer rebooting, the leave stage only
        // clears the flag.
        if (!leaving.rebooting || !leaving.present()) {
            leaving.rebooting = false;
            return nullptr;
        }
        leaving.setPresent(false);
        leaving.powerCycle();
        std::shared_ptr<FrameStream> stream = loseSessionOn(l, index);
        events_.post(0, leaving.listEntry(connectType()));
        // The device returns rebootMs after leaving, so rebootMs 1500 brings it back 1,500,000 us
        // later.
        const int64_t backUs = clock_.nowUs() + int64_t(leaving.knobs().rebootMs * 1000.0);
        schedule(l, backUs, [this, index, run](const Lock&) -> std::shared_ptr<FrameStream> {
            SimDevice& back = devices_[size_t(index)];
            if (back.rebootRun != run) return nullptr;  // unplugged meanwhile: stays away
            // A replug during the reboot brought it back already.
            if (back.rebooting && !back.present() && index < deviceCount_) {
                back.setPresent(true);
                events_.post(1, back.listEntry(connectType()));
            }
            back.rebooting = false;
            return nullptr;
        });
        return stream;
    });
}

}  // namespace camsdk
