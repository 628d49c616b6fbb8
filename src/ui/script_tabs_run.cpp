// The run controls: start, stop and pause of the shown slot, of a slot
// through the marks of the strip, of every slot, and the tab refresh.
#include <algorithm>

#include "core/host.h"
#include "core/text.h"
#include "ui/script_files.h"
#include "ui/script_tabs.h"

namespace dravnik::ui {

namespace {

// Start and stop of the shown slot never interleave: a second press while
// the first waits for its thread (and so runs the message loop) is dropped.
class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : busy_(busy), owner_(!busy) { busy_ = true; }
    ~BusyGuard() {
        if (owner_) busy_ = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
    bool Owner() const { return owner_; }

private:
    bool& busy_;
    bool owner_;
};

}  // namespace

// A slot that starts without a work window gets the game client.
void ScriptTabs::BindToClient(core::TScanThread& s) {
    if (s.Binding().window) return;
    if (const platform::Hwnd client = view_.ClientWindow()) s.Bind(client);
}

void ScriptTabs::StartCurrent(bool byHand) {
    BusyGuard guard(busy_);
    if (!guard.Owner()) return;
    const int slot = CurrentSlot();
    if (slot < 0) return;
    auto s = Script(slot);
    // Asked before anything changes: a no leaves the slot as it was.
    if (byHand && mayStart) {
        const std::vector<std::string> lines = view_.EditorLines();
        if (!lines.empty() && !mayStart(slot, lines)) {
            view_.SetStartButton(s && s->IsRunning() && !s->StopRequested());
            return;
        }
    }
    if (!s) s = NewSlot(slot, options_.newScriptDelay);
    // A paused script starts again from the top: it is stopped and parked
    // first.
    if (s->IsPaused()) {
        view_.SetPauseButton(true, false);
        s->RequestStop();
        WaitSuspended(*s);
    }
    view_.SetPauseButton(true, false);
    view_.ClearVariables();
    BindToClient(*s);
    std::vector<std::string> lines = view_.EditorLines();
    if (lines.empty()) {
        view_.SetStartButton(false);
        view_.SetPauseButton(false, false);
        return;
    }
    const int count = static_cast<int>(lines.size());
    s->SetLines(std::move(lines));
    s->SetLineDelay(view_.DelayField());
    s->SetDisplayed(true);
    view_.SetGauge(count, 0);
    view_.SetStartButton(true);
    view_.SetEditorAccess(false, true);
    s->SetStepMode(view_.StepBox());
    if (s->StepMode()) {
        view_.SetPauseButton(true, true);
        view_.SetEditorAccess(true, true);
    }
    // Step by step, it starts paused before its first line.
    s->Start(s->StepMode());
    view_.TabsChanged();
}

void ScriptTabs::StopCurrent() {
    BusyGuard guard(busy_);
    if (!guard.Owner()) return;
    view_.SetPauseButton(false, false);
    view_.SetEditorAccess(true, false);
    view_.SetStartButton(false);
    if (auto s = Script(CurrentSlot())) s->RequestStop();
    view_.ProcessMessages();
    view_.FocusEditor();
    view_.TabsChanged();
}

void ScriptTabs::PauseDown() {
    auto s = Script(CurrentSlot());
    if (!s) return;
    s->Pause();
    view_.FocusEditor();
    view_.SetEditorModified(false);
    ShowEditorAccess(s.get());
    view_.TabsChanged();
}

void ScriptTabs::PauseUp() {
    auto s = Script(CurrentSlot());
    if (!s) return;
    if (!s->LineDelaySetByScript.load()) s->SetLineDelay(view_.DelayField());
    // Step by step: one more line, then paused again.
    const bool step = view_.StepBox() && !s->StopRequested();
    if (step) view_.SetPauseButton(true, true);
    if (view_.EditorModified()) {
        std::vector<std::string> lines = view_.EditorLines();
        view_.SetGauge(static_cast<int>(lines.size()), 0);
        s->SetLines(std::move(lines));
        view_.SetEditorModified(false);
    }
    // The script goes on from the caret's line.
    s->SetCurrentLine(view_.EditorCaret().first);
    if (step) s->Step();
    else s->Resume();
    ShowEditorAccess(s.get());
    view_.TabsChanged();
}

void ScriptTabs::StartSlot(int slot, bool byHand) {
    if (slot == CurrentSlot()) {
        view_.SetStartButton(true);
        StartCurrent(byHand);
        return;
    }
    auto s = Script(slot);
    if (!s) return;
    BindToClient(*s);
    s->Start();
    view_.TabsChanged();
}

void ScriptTabs::StopSlot(int slot) {
    if (slot == CurrentSlot()) {
        view_.SetStartButton(false);
        StopCurrent();
        return;
    }
    if (auto s = Script(slot)) s->RequestStop();
    view_.TabsChanged();
}

void ScriptTabs::PauseAll() {
    for (int slot : slots_) {
        auto s = Script(slot);
        if (s && s->IsRunning()) s->Pause();
    }
    ShowRunState();
    view_.TabsChanged();
}

void ScriptTabs::TogglePauseAll() {
    pausedAll_ = !pausedAll_;
    const int shown = CurrentSlot();
    for (int slot : std::vector<int>(slots_)) {
        auto s = Script(slot);
        if (!s || !s->IsRunning()) continue;
        if (pausedAll_ && !s->IsPaused()) {
            if (slot == shown) {
                view_.SetPauseButton(true, true);
                PauseDown();
            } else {
                s->Pause();
            }
        } else if (!pausedAll_ && s->IsPaused()) {
            if (slot == shown) {
                view_.SetPauseButton(true, false);
                PauseUp();
            } else {
                s->Resume();
            }
        }
    }
    view_.TabsChanged();
}

void ScriptTabs::StartAll() {
    const std::vector<int> slots = slots_;
    // Every script stops and parks first.
    for (int slot : slots) {
        auto s = Script(slot);
        if (!s) continue;
        if ((s->IsSuspended() && s->IsPaused()) || s->IsRunning()) s->RequestStop();
    }
    for (int slot : slots)
        if (auto s = Script(slot)) WaitSuspended(*s);
    const int shown = CurrentSlot();
    for (int slot : slots) {
        auto s = Script(slot);
        if (!s || slot == shown) continue;
        BindToClient(*s);
        s->Start();
    }
    view_.SetStartButton(true);
    // Every slot starts at once: no question holds up the others.
    StartCurrent(false);
}

void ScriptTabs::StopAll() {
    const int shown = CurrentSlot();
    view_.SetStartButton(false);
    StopCurrent();
    for (int slot : slots_) {
        if (slot == shown) continue;
        if (auto s = Script(slot)) s->RequestStop();
    }
    view_.TabsChanged();
}

ScriptTabs::RefreshResult ScriptTabs::Refresh() {
    RefreshResult r = Summary();
    for (int slot : slots_) {
        const int state = RunState(slot);
        SlotUi& u = ui_[slot];
        if (state != u.lastState) {
            u.lastState = state;
            r.tabsChanged = true;
        }
    }
    return r;
}

ScriptTabs::RefreshResult ScriptTabs::Summary() const {
    RefreshResult r;
    std::string tip;
    for (int slot : slots_) {
        const int state = RunState(slot);
        if (state == 0) continue;
        auto s = Script(slot);
        if (!s) continue;
        r.anyRunning = true;
        if (state == 2) r.anyPaused = true;
        const std::string name = state == 2 ? "(" + s->ScriptName() + ")" : s->ScriptName();
        std::string file = FileNameOnly(s->ScriptFileName());
        if (file.size() >= 4 && core::EqualsNoCase(std::string_view(file).substr(file.size() - 4), ".txt"))
            file.resize(file.size() - 4);
        if (!tip.empty()) tip += '\n';
        tip += name + " " + file;
        if (!r.runningNames.empty()) r.runningNames += ' ';
        r.runningNames += name;
    }
    if (tip.size() > 64) tip.resize(64);
    r.trayTip = tip;
    return r;
}

}  // namespace dravnik::ui
