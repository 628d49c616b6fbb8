// A fake of input capture and replay: the test plays the system, handing
// events to the running capture, and reads back what was replayed, with the
// fake clock's tick at each hand-over.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace dravnik::test {

struct InjectedEvent {
    platform::JournalEvent event;
    std::uint32_t tick = 0;  // the clock when it was handed over
};

class FakeJournal final : public platform::JournalService {
public:
    explicit FakeJournal(platform::TimeService* clock = nullptr) : clock_(clock) {}

    bool StartCapture(platform::JournalSink& sink, platform::CaptureKind kind, std::string& error) override;
    void StopCapture() override;
    bool Inject(const platform::JournalEvent& event) override;

    // ---- the system's side

    // An input event while a recording capture runs (the time is the
    // system's tick); false when none runs.
    bool Feed(const platform::JournalEvent& event);
    // The user's Ctrl+Esc while a cancel watch runs; false when none runs.
    bool PressCtrlEsc();

    std::optional<platform::CaptureKind> Capturing() const;
    std::vector<InjectedEvent> Injected() const;
    std::size_t InjectedCount() const;
    void ClearInjected();
    int CapturesStarted() const { return started_.load(); }

    // When not empty, captures fail with this text.
    std::string failCaptureWith;
    // The system refuses every event from this hand-over on (counted from
    // 0); -1 never.
    std::atomic<int> refuseFrom{-1};

private:
    platform::TimeService* clock_;
    mutable std::mutex mutex_;
    platform::JournalSink* sink_ = nullptr;
    platform::CaptureKind kind_ = platform::CaptureKind::Record;
    std::vector<InjectedEvent> injected_;
    std::atomic<int> started_{0};
    int handedOver_ = 0;
};

}  // namespace dravnik::test
