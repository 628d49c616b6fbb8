#include "core/run_state.h"

namespace dravnik::core {

template <typename Apply>
auto RunState::Change(Apply apply) {
    std::lock_guard lock(mutex_);
    // Signalled after the change, still under the lock.
    struct Signal {
        std::condition_variable& wakeUp;
        RunSignal* all;
        ~Signal() {
            wakeUp.notify_all();
            if (all) all->Notify();
        }
    } signal{wakeUp_, signal_};
    return apply();
}

void RunState::Nudge() {
    std::lock_guard lock(mutex_);
    wakeUp_.notify_all();
}

bool RunState::ShuttingDown() const {
    std::lock_guard lock(mutex_);
    return shuttingDown_;
}

void RunState::WakeLocked() {
    if (shuttingDown_) return;
    wakePending_.store(true);
    // Counted as running from now on, not from when the thread gets the CPU.
    if (threadStarted_) parked_ = false;
}

void RunState::StopLocked() {
    stopRequested_.store(true);
    running_.store(false);
    paused_.store(false);
}

// The running flag goes up before the stop request comes down: a thread on
// its way to park sees either the old stop or the new start, never a script
// that is neither stopped nor running.
void RunState::Start(bool stepping, bool wake) {
    Change([&] {
        if (shuttingDown_) return;
        stoppedByError_.store(false);
        running_.store(true);
        paused_.store(stepping);
        stopRequested_.store(false);
        if (wake) WakeLocked();
    });
}

bool RunState::RequestStop() {
    return Change([&] {
        const bool wasPaused = paused_.load();
        const bool inPrompt = promptOpen_.load();
        StopLocked();
        // A paused script, or one waiting in its prompt, must be woken to
        // see the stop.
        if (wasPaused || inPrompt) WakeLocked();
        return inPrompt;
    });
}

void RunState::StopWithError() {
    Change([&] {
        StopLocked();
        stoppedByError_.store(true);
    });
}

void RunState::Idle() {
    Change([&] { running_.store(false); });
}

bool RunState::Pause() {
    return Change([&] { return !paused_.exchange(true); });
}

bool RunState::Resume() {
    return Change([&] {
        const bool was = paused_.exchange(false);
        WakeLocked();
        return was;
    });
}

void RunState::Step() {
    Change([&] {
        paused_.store(true);
        WakeLocked();
    });
}

void RunState::Shutdown() {
    Change([&] {
        StopLocked();
        shuttingDown_ = true;
    });
}

void RunState::SetStepMode(bool on) {
    Change([&] { stepMode_.store(on); });
}

void RunState::SetDisplayed(bool on) {
    Change([&] { displayed_.store(on); });
}

void RunState::SetPromptOpen(bool open) {
    Change([&] { promptOpen_.store(open); });
}

void RunState::Wake() {
    Change([&] { WakeLocked(); });
}

void RunState::ThreadStarting() {
    Change([&] {
        threadStarted_ = true;
        parked_ = false;
    });
}

bool RunState::Park() {
    std::unique_lock lock(mutex_);
    if (!wakePending_.load() && !shuttingDown_) {
        parked_ = true;
        wakeUp_.notify_all();
        if (signal_) signal_->Notify();
        wakeUp_.wait(lock, [this] { return wakePending_.load() || shuttingDown_; });
        parked_ = false;
    }
    wakePending_.store(false);
    return !shuttingDown_;
}

}  // namespace dravnik::core
