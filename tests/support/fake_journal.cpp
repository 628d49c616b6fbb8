/*
 * Fakes the system's input capture and replay. StartCapture stores the sink and its kind under the
 * lock. Feed and PressCtrlEsc reach that sink only while the matching kind runs. Inject stores
 * each replayed event with the clock's tick until refuseFrom makes the system refuse.
 * ClearInjected resets both the list and the hand-over count that refuseFrom is compared with.
 */
#include "support/fake_journal.h"

namespace dravnik::test {

bool FakeJournal::StartCapture(platform::JournalSink& sink, platform::CaptureKind kind, std::string& error) {
    std::lock_guard lock(mutex_);
    // A set failure text fails the capture before anything changes, so the earlier sink and the
    // start count stay as they were.
    if (!failCaptureWith.empty()) {
        error = failCaptureWith;
        return false;
    }
    sink_ = &sink;
    kind_ = kind;
    ++started_;
    return true;
}

void FakeJournal::StopCapture() {
    std::lock_guard lock(mutex_);
    // kind_ keeps its value, but with no sink both Feed and PressCtrlEsc return false.
    sink_ = nullptr;
}

bool FakeJournal::Inject(const platform::JournalEvent& event) {
    std::lock_guard lock(mutex_);
    const int refuse = refuseFrom.load();
    // With refuseFrom 2, hand-overs 0 and 1 are stored and every later one is refused, neither
    // counted nor stored.
    if (refuse >= 0 && handedOver_ >= refuse) return false;
    ++handedOver_;
    injected_.push_back({event, clock_ ? clock_->Ticks() : 0});
    return true;
}

// The sink is called without the lock, as the system calls a hook: it may
// end the capture from inside.
bool FakeJournal::Feed(const platform::JournalEvent& event) {
    platform::JournalSink* sink = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (kind_ != platform::CaptureKind::Record) return false;
        sink = sink_;
    }
    if (!sink) return false;
    sink->OnInput(event);
    return true;
}

bool FakeJournal::PressCtrlEsc() {
    platform::JournalSink* sink = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (kind_ != platform::CaptureKind::WatchCancel) return false;
        sink = sink_;
    }
    if (!sink) return false;
    sink->OnCancel();
    return true;
}

std::optional<platform::CaptureKind> FakeJournal::Capturing() const {
    std::lock_guard lock(mutex_);
    if (!sink_) return std::nullopt;
    return kind_;
}

std::vector<InjectedEvent> FakeJournal::Injected() const {
    std::lock_guard lock(mutex_);
    return injected_;
}

std::size_t FakeJournal::InjectedCount() const {
    std::lock_guard lock(mutex_);
    return injected_.size();
}

void FakeJournal::ClearInjected() {
    std::lock_guard lock(mutex_);
    injected_.clear();
    handedOver_ = 0;
}

}  // namespace dravnik::test
