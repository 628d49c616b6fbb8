#include "ui/slot_hotkeys.h"

#include <algorithm>
#include <string>
#include <utility>

namespace dravnik::ui {

namespace {

constexpr std::uint32_t kHintMs = 3000;

class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag), owner_(!flag) { flag_ = true; }
    ~Busy() {
        if (owner_) flag_ = false;
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    bool Owner() const { return owner_; }

private:
    bool& flag_;
    bool owner_;
};

}  // namespace

StartStopStep DecideStartStop(const SlotRun& run) {
    if (!run.exists) return StartStopStep::NotCreated;
    if (run.running && !run.paused) return StartStopStep::Stop;
    if (run.running) return StartStopStep::Resume;
    return StartStopStep::Start;
}

PauseStep DecidePause(const SlotRun& run) {
    if (!run.exists) return PauseStep::NotCreated;
    if (!run.running) return PauseStep::Nothing;
    return run.paused ? PauseStep::Resume : PauseStep::Pause;
}

SlotRun SlotHotkeys::RunOf(int slot) const {
    SlotRun run;
    const auto& slots = tabs_.Slots();
    auto s = engine_.Script(slot);
    run.exists = s && std::find(slots.begin(), slots.end(), slot) != slots.end();
    if (!run.exists) return run;
    run.running = s->IsRunning() && !s->StopRequested();
    run.paused = run.running && s->IsPaused();
    return run;
}

// Through slot 0's message output, as a script's own message would go.
void SlotHotkeys::ReportNotCreated() {
    if (auto first = engine_.Script(0)) host_.ShowMessage(*first, kScriptNotCreated);
    else host_.ShowErrorBox(kScriptNotCreated);
}

void SlotHotkeys::StartStop(int slot) {
    Busy busy(busy_);
    if (!busy.Owner()) return;
    switch (DecideStartStop(RunOf(slot))) {
        case StartStopStep::NotCreated: ReportNotCreated(); return;
        case StartStopStep::Stop: tabs_.StopSlot(slot); break;
        case StartStopStep::Resume: Resume(slot); break;
        case StartStopStep::Start: Start(slot); break;
    }
    view_.TabsChanged();
}

void SlotHotkeys::Pause(int slot) {
    Busy busy(busy_);
    if (!busy.Owner()) return;
    const bool shown = slot == tabs_.CurrentSlot();
    auto s = engine_.Script(slot);
    switch (DecidePause(RunOf(slot))) {
        case PauseStep::NotCreated: ReportNotCreated(); return;
        case PauseStep::Nothing: return;
        case PauseStep::Resume: Resume(slot); break;
        case PauseStep::Pause:
            if (shown) {
                view_.SetPauseButton(true, true);
                tabs_.PauseDown();
            } else {
                s->Pause();
            }
            break;
    }
    view_.TabsChanged();
}

// The shown slot resumes as its pause button coming up does, taking the
// edits made while it was paused; an empty editor stops it instead.
void SlotHotkeys::Resume(int slot) {
    if (slot != tabs_.CurrentSlot()) {
        if (auto s = engine_.Script(slot)) s->Resume();
        return;
    }
    if (view_.EditorLines().empty()) {
        tabs_.StopSlot(slot);
        return;
    }
    view_.SetPauseButton(true, false);
    tabs_.PauseUp();
    view_.SetStartButton(true);
}

void SlotHotkeys::Start(int slot) {
    tabs_.StartSlot(slot);
    auto s = engine_.Script(slot);
    if (s && s->IsRunning() && !s->Binding().window)
        host_.ShowHint(std::string(kNoWorkWindowHint) + " (" + std::to_string(slot) + ")", kHintMs);
}

}  // namespace dravnik::ui
