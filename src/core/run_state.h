// The run state of a script slot: its run flags and the place where its
// thread parks. The main window, other scripts, a caller of a procedure and
// the console runner change it only through the transitions below, so the
// rules of the flags live in this one class.
//
//   transition        stop   running  paused    error  wakes the thread
//   Start(stepping)   clear  set      stepping  clear  yes, unless the caller runs the lines itself
//   RequestStop       set    clear    clear     -      when it was paused or in its prompt
//   StopWithError     set    clear    clear     set    no: its own thread calls it
//   Idle              -      clear    -         -      no: its own thread, which has no lines
//   Pause             -      -        set       -      no: it parks before its next line
//   Resume            -      -        clear     -      yes
//   Step              -      -        set       -      yes: one line runs, then it parks again
//   Shutdown          set    clear    clear     -      yes, for good: Park returns false
//
// A new state asks for a stop and is parked: its thread has not started.
// The error mark stays after a stop, so whoever started the script can tell
// an error from its own end, until the next start.
//
// Who may call what:
// - Any thread: the queries, Start, RequestStop, Pause, Resume, Step,
//   SetCurrentLine, SetStepMode, SetDisplayed, Wake and Nudge. A pause or
//   start from another thread takes effect at the script's next check,
//   before every line; a stop also ends the wait the script is in at once.
// - The script's own thread only (or whoever runs its statements, see
//   Start without a wake): StopWithError, Idle, Park, WaitFor, ForgetWake
//   and SetPromptOpen.
// - The owner of the thread: ThreadStarting once, as it starts the thread,
//   and Shutdown once, when it goes.
//
// Readers never lock: the flags are atomics the run loop reads before every
// line. Every change takes the lock and signals the wake-up that Park and
// WaitFor block on, so a waiting script sleeps until its time is up or
// something changes, and costs nothing meanwhile. Every change (and every
// park) is also told to the engine's RunSignal, on which waits for another
// script block (a caller for its procedure, start_script for its target).
// SetCurrentLine is no change of state: the run loop publishes every line
// with it, so it neither locks nor signals.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/platform.h"

namespace dravnik::core {

// A wait of WaitUntil without a time limit.
constexpr std::uint32_t kNoTimeLimit = 0xFFFFFFFFu;

// How a wait ended.
enum class WaitEnd { TimeUp, Done, Stopped };

// Blocks on `wake` (its lock held by the caller) until done() holds or ms
// milliseconds of the clock have passed since `start`. done() is looked at
// under the lock, at the start and after every wake-up. The last
// milliseconds are slept in steps of one: a timed wait of the system may
// overshoot by a millisecond or more (mingw's, under Wine, by 1.5), while a
// script's wait and its click delays must end on time as they always did.
template <typename Done>
WaitEnd WaitUntil(platform::TimeService& time, std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                  std::uint32_t start, std::uint32_t ms, Done&& done) {
    constexpr std::uint32_t kFinalSteps = 2;
    for (;;) {
        if (done()) return WaitEnd::Done;
        if (ms == kNoTimeLimit) {
            time.WaitFor(wake, lock, 60000);
            continue;
        }
        const std::uint32_t elapsed = time.Ticks() - start;
        if (elapsed >= ms) return WaitEnd::TimeUp;
        const std::uint32_t left = ms - elapsed;
        if (left > kFinalSteps) {
            time.WaitFor(wake, lock, left - kFinalSteps);
        } else {
            lock.unlock();
            time.Sleep(1);
            lock.lock();
        }
    }
}

// Told of every change of every script's run state of an engine, and of
// every park: waits that depend on another script block on it. Its lock is
// taken last (with a run state's lock held), so what a wait looks at must
// be atomics, never anything that locks.
class RunSignal {
public:
    void Notify() {
        std::lock_guard lock(mutex_);
        wake_.notify_all();
    }
    // Until done() holds, or ms (kNoTimeLimit: no limit) have passed; false
    // when the time ran out.
    template <typename Done>
    bool WaitFor(platform::TimeService& time, std::uint32_t ms, Done&& done) {
        const std::uint32_t start = time.Ticks();
        std::unique_lock lock(mutex_);
        return WaitUntil(time, wake_, lock, start, ms, done) == WaitEnd::Done;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
};

class RunState {
public:
    // Changes are told to `signal` as well (none: only to this state's own
    // waits).
    explicit RunState(RunSignal* signal = nullptr) : signal_(signal) {}

    // ---- queries
    bool StopRequested() const { return stopRequested_.load(); }
    bool Running() const { return running_.load(); }
    bool Paused() const { return paused_.load(); }
    // The last run ended on an error (a failed statement under the error
    // policy, an exception, a bad delay), not by its own end or a stop.
    bool StoppedByError() const { return stoppedByError_.load(); }
    // Step by step: the main window sets the pause again after every resume.
    bool StepMode() const { return stepMode_.load(); }
    // The slot is the one shown in the main window.
    bool Displayed() const { return displayed_.load(); }
    // The line the script runs, or goes on from when it is woken.
    int CurrentLine() const { return currentLine_.load(std::memory_order_relaxed); }
    // The stop request itself, for loops that look at it without a call (the
    // image search, once per row).
    const std::atomic<bool>& StopFlag() const { return stopRequested_; }
    // The thread is parked (or was never started).
    bool Parked() const { return parked_.load(); }
    bool ShuttingDown() const;

    // ---- transitions (the table above)
    // Without wake the thread stays parked: whoever starts the script runs
    // its statements on a thread of its own (a test running single lines).
    void Start(bool stepping, bool wake = true);
    // True when the script was in its prompt dialog: the caller closes it.
    bool RequestStop();
    void StopWithError();
    void Idle();
    // True when the script was not paused before.
    bool Pause();
    // True when the script was paused before.
    bool Resume();
    void Step();
    void Shutdown();

    void SetCurrentLine(int line) { currentLine_.store(line, std::memory_order_relaxed); }
    void SetStepMode(bool on);
    void SetDisplayed(bool on);
    // The script waits in its prompt dialog (a stop then closes it).
    void SetPromptOpen(bool open);

    // ---- parking
    // Lets a parked thread look at its flags again; changes none of them. A
    // wake that comes while the thread is on its way to park is kept, so the
    // park returns at once. A thread not started yet counts as parked until
    // it starts.
    void Wake();
    // The thread is about to be started: from now on it runs until it parks.
    void ThreadStarting();
    // Parks the calling thread, which must be the script's own, until a wake
    // (or Shutdown); false when shutting down.
    bool Park();
    // Forgets a wake that came before the line started: the line reads the
    // flags afresh.
    void ForgetWake() { wakePending_.store(false, std::memory_order_relaxed); }

    // ---- waiting
    // Blocks the script's own thread until ms milliseconds of the clock have
    // passed since `start`, a stop is requested (or the state shuts down) or
    // done() holds. Every change of the state, and Nudge, make it look
    // again; a pause does not end it. done() is looked at under the lock:
    // it may read atomics only.
    template <typename Done>
    WaitEnd WaitFor(platform::TimeService& time, std::uint32_t start, std::uint32_t ms, Done&& done) {
        std::unique_lock lock(mutex_);
        const WaitEnd end = WaitUntil(time, wakeUp_, lock, start, ms, [&] {
            return stopRequested_.load() || shuttingDown_ || done();
        });
        return end == WaitEnd::Done && (stopRequested_.load() || shuttingDown_) ? WaitEnd::Stopped : end;
    }
    WaitEnd WaitFor(platform::TimeService& time, std::uint32_t ms) {
        return WaitFor(time, time.Ticks(), ms, [] { return false; });
    }
    // Makes a wait look at its condition again; changes nothing.
    void Nudge();

private:
    // The one place every change goes through: under the lock, then the
    // wake-up is signalled.
    template <typename Apply>
    auto Change(Apply apply);
    // With the lock held.
    void WakeLocked();
    void StopLocked();

    std::atomic<bool> stopRequested_{true};
    std::atomic<bool> running_{false};
    std::atomic<bool> paused_{false};
    std::atomic<bool> stoppedByError_{false};
    std::atomic<bool> stepMode_{false};
    std::atomic<bool> displayed_{false};
    std::atomic<bool> promptOpen_{false};
    std::atomic<int> currentLine_{0};

    RunSignal* signal_;
    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::atomic<bool> wakePending_{false};
    std::atomic<bool> parked_{true};
    bool threadStarted_ = false;
    bool shuttingDown_ = false;
};

}  // namespace dravnik::core
