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
//   SetCurrentLine, SetStepMode, SetDisplayed and Wake. A stop, pause or
//   start from another thread takes effect at the script's next check: before
//   every line, and every millisecond inside a wait.
// - The script's own thread only (or whoever runs its statements, see
//   Start without a wake): StopWithError, Idle, Park, ForgetWake and
//   SetPromptOpen.
// - The owner of the thread: ThreadStarting once, as it starts the thread,
//   and Shutdown once, when it goes.
//
// Readers never lock: the flags are atomics the run loop reads before every
// line. Every change takes the lock and signals the wake-up that Park waits
// on, so a wait of the script can be made to wake on any change instead of
// polling. SetCurrentLine is no change of state: the run loop publishes every
// line with it, so it neither locks nor signals.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace dravnik::core {

class RunState {
public:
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
    bool Parked() const;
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

    mutable std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::atomic<bool> wakePending_{false};
    bool parked_ = true;
    bool threadStarted_ = false;
    bool shuttingDown_ = false;
};

}  // namespace dravnik::core
