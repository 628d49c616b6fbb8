// Tabs and the text moving between the editor and the slots.
#include "ui/script_tabs.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/host.h"
#include "core/script_text.h"
#include "ui/script_files.h"

namespace dravnik::ui {

int ThreadPriorityOf(int position) {
    // Positions 0 to 3 as listed in TabOptions; position 1 and any value out of range give normal
    // priority.
    switch (position) {
        case 0: return -2;   // THREAD_PRIORITY_LOWEST
        case 2: return 2;    // THREAD_PRIORITY_HIGHEST
        case 3: return 15;   // THREAD_PRIORITY_TIME_CRITICAL
        default: return 0;   // THREAD_PRIORITY_NORMAL
    }
}

ScriptTabs::ScriptTabs(core::ScriptEngine& engine, platform::FileService& files, TabView& view, TabOptions& options)
    : engine_(engine), files_(files), view_(view), options_(options) {}

int ScriptTabs::IndexOf(int slot) const {
    // A linear search; slot numbers are kept unique by Add and Rename, so the first match is the
    // only one.
    const auto it = std::find(slots_.begin(), slots_.end(), slot);
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

std::shared_ptr<core::TScanThread> ScriptTabs::NewSlot(int number, const std::string& delay) {
    auto s = engine_.CreateScript(number);
    s->SetScriptName(std::to_string(number));
    s->SetLineDelay(delay);
    s->StartPriority = ThreadPriorityOf(options_.newScriptPriority);
    // A fresh SlotUi replaces whatever state the number held before, so a reused number starts
    // unmodified with the caret at 0.
    ui_[number] = SlotUi{};
    return s;
}

void ScriptTabs::CreateFirst() {
    // Runs once: any existing tab makes it a no-op. Slot 0 gets its log page and hotkey row, then
    // Enter shows it.
    if (!slots_.empty()) return;
    NewSlot(0, options_.newScriptDelay);
    slots_.push_back(0);
    current_ = 0;
    view_.AddLogPage(0);
    view_.HotkeyRowAdded(0);
    Enter();
}

int ScriptTabs::Add(std::optional<int> number) {
    int n = number.value_or(NextSlotNumber(slots_));
    if (number) {
        // A given number must lie in 0 to kSlots - 1 and be free; the search below is skipped.
        if (n < 0 || n >= core::ScriptEngine::kSlots || IndexOf(n) >= 0) return -1;
    } else {
        // Renamed tabs can leave the next number taken (tabs "1", "0"
        // give "1" again): take the next free one instead.
        for (int tries = 0; tries < core::ScriptEngine::kProceduresSlot && (n > 98 || IndexOf(n) >= 0); ++tries)
            n = n >= 98 ? 0 : n + 1;
        // Every try taken leaves n unusable: -1, and nothing has changed yet.
        if (n > 98 || IndexOf(n) >= 0) return -1;
    }
    // Leave runs before the new slot is made so the shown tab's editor text is stored in its own
    // slot before the editor is replaced.
    Leave();
    NewSlot(n, options_.newScriptDelay);
    slots_.push_back(n);
    // The procedures slot gets neither a log page nor a hotkey row, matching Remove below.
    if (n != core::ScriptEngine::kProceduresSlot) {
        view_.AddLogPage(n);
        view_.HotkeyRowAdded(n);
    }
    current_ = static_cast<int>(slots_.size()) - 1;
    Enter();
    // The template, when set, replaces the empty text Enter just showed.
    if (!options_.scriptTemplate.empty()) view_.SetEditorLines(options_.scriptTemplate);
    view_.TabsChanged();
    return current_;
}

bool ScriptTabs::Select(int index) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) return false;
    // A closed gate refuses once and opens again; OnNotify then redraws the strip so the selection
    // returns to the current tab.
    if (!gateOpen_) {
        gateOpen_ = true;
        return false;
    }
    // Selecting the shown tab again neither stores nor reloads it.
    if (index == current_) return true;
    Leave();
    current_ = index;
    Enter();
    return true;
}

void ScriptTabs::Remove(int index) {
    // The last tab is never removed; an index out of range is ignored.
    if (slots_.size() <= 1 || index < 0 || index >= static_cast<int>(slots_.size())) return;
    const int slot = slots_[static_cast<std::size_t>(index)];
    if (index == current_) {
        Leave();
        // The new current index still counts the removed tab: removing tab 0 while shown sets 1,
        // and the erase below shifts it back to 0.
        current_ = index > 0 ? index - 1 : 1;
        Enter();
    } else {
        // The shown tab stays: its edits are kept before it is shown again.
        Leave();
    }
    if (slot != core::ScriptEngine::kProceduresSlot) view_.RemoveLogPage(slot);
    if (auto s = Script(slot)) {
        // The thread is stopped and parked before the engine drops the slot; the local reference
        // goes first.
        Release(*s);
        s.reset();
        engine_.RemoveScript(slot);
    }
    if (slot != core::ScriptEngine::kProceduresSlot) view_.HotkeyRowRemoved(slot);
    slots_.erase(slots_.begin() + index);
    if (index < current_) --current_;
    ui_.erase(slot);
    // Enter reloads the current tab from its slot, which holds the edits Leave stored.
    Enter();
    view_.TabsChanged();
}

void ScriptTabs::Close(int index) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) return;
    Leave();
    // Leave first so Save writes the editor's latest text; Remove runs whatever Save returns.
    Save(index);
    Remove(index);
}

bool ScriptTabs::Rename(int index, int number) {
    if (index < 0 || index >= static_cast<int>(slots_.size())) return false;
    // 98 is the top; 99 is not offered, being the procedures tab's number.
    if (number < 0 || number > 98) return false;
    const int old = slots_[static_cast<std::size_t>(index)];
    if (number == old || IndexOf(number) >= 0) return false;
    const bool isCurrent = index == current_;
    // The editor's text is stored under the old number before the script moves.
    if (isCurrent) Leave();
    engine_.MoveScript(old, number);
    slots_[static_cast<std::size_t>(index)] = number;
    // The tab state is copied to the new number before the old entry is erased.
    ui_[number] = ui_[old];
    ui_.erase(old);
    view_.RenameLogPage(old, number);
    view_.HotkeyRowRenamed(old, number);
    if (isCurrent) Enter();
    view_.TabsChanged();
    return true;
}

void ScriptTabs::Leave() {
    view_.HideRemainingWait();
    auto s = Script(CurrentSlot());
    if (!s) return;
    SlotUi& u = ui_[CurrentSlot()];
    const bool modified = view_.EditorModified();
    // Only a stopped script takes the editor's lines and the delay field; a running, unpaused one
    // keeps its own lines.
    if (!s->IsRunning()) {
        s->SetLines(view_.EditorLines());
        s->SetLineDelay(view_.DelayField());
    } else if (s->IsPaused() && modified) {
        // A paused script's edits would be lost when the tab is shown again
        // from the slot's lines; resuming takes them as pausing up does.
        s->SetLines(view_.EditorLines());
    }
    // The flag is only ever raised here, never cleared.
    if (modified) u.modified = true;
    s->SetDisplayed(false);
    s->SetStepMode(view_.StepBox());
    const auto [line, column] = view_.EditorCaret();
    u.caretLine = line;
    u.caretColumn = column;
}

void ScriptTabs::Enter() {
    const int slot = CurrentSlot();
    auto s = Script(slot);
    if (!s) return;
    view_.ShowLogPageOf(slot);
    const bool running = s->IsRunning();
    const bool paused = s->IsPaused();
    view_.SetStartButton(running);
    view_.SetPauseButton(running, running && paused);
    const bool enabled = paused || !running;
    // Stopped: enabled and editable; running: disabled and read-only; paused: enabled but
    // read-only, since running stays true.
    view_.SetEditorAccess(enabled, !enabled || running);
    const auto text = s->Lines();
    // A slot without text shows an empty editor and a gauge range of 0.
    const std::vector<std::string> lines = text ? text->RawLines() : std::vector<std::string>{};
    view_.SetEditorLines(lines);
    view_.SetGauge(static_cast<int>(lines.size()), 0);
    const SlotUi& u = ui_[slot];
    // A running slot shows its current line; a stopped one gets its stored caret back.
    if (running) view_.ShowCurrentLine(s->CurrentLine());
    else view_.SetEditorCaret(u.caretLine, u.caretColumn);
    // The stored flag is set after the text and caret so it is what remains.
    view_.SetEditorModified(u.modified);
    view_.SetDelayField(s->LineDelay());
    view_.SetStepBox(s->StepMode());
    view_.RefreshVariables(slot);
    // The slot is marked displayed only once the view holds its state.
    s->SetDisplayed(true);
    view_.ShowLinePanel(running ? s->CurrentLine() : u.caretLine);
    view_.TabsChanged();
}

// ---------------------------------------------------------------- threads

// Waits, keeping the window alive, until the thread has parked itself.
void ScriptTabs::WaitSuspended(core::TScanThread& s) {
    // Waits at most 10 seconds and then returns, suspended or not, without a report.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!s.IsSuspended() && std::chrono::steady_clock::now() < end) {
        // Messages are pumped about every millisecond, so the window keeps answering while the
        // thread winds down.
        view_.ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Stops a slot that is being removed and waits for it to park, so that
// freeing it never waits on a thread that waits for this one.
void ScriptTabs::Release(core::TScanThread& s) {
    s.RequestStop();
    s.SetScriptFileName("");
    // Woken even when parked, so that it resets before it is freed.
    s.Wake();
    WaitSuspended(s);
}

int ScriptTabs::RunState(int slot) const {
    auto s = engine_.Script(slot);
    // No script or not running gives 0; paused 2, else 1.
    if (!s || !s->IsRunning()) return 0;
    return s->IsPaused() ? 2 : 1;
}

void ScriptTabs::ShowEditorAccess(const core::TScanThread* s) {
    // A null script counts as stopped: enabled and editable.
    const bool running = s && s->IsRunning();
    const bool paused = s && s->IsPaused();
    view_.SetEditorAccess(paused || !running, running && !paused);
}

void ScriptTabs::ShowRunState() {
    auto s = Script(CurrentSlot());
    // A requested stop counts as not running, so the controls show stopped before the thread has
    // ended.
    const bool running = s && s->IsRunning() && !s->StopRequested();
    const bool paused = running && s->IsPaused();
    view_.SetStartButton(running);
    view_.SetPauseButton(running, paused);
    // Unlike Enter, a paused script is left editable here; read-only holds only while running and
    // unpaused.
    view_.SetEditorAccess(!running || paused, running && !paused);
}

}  // namespace dravnik::ui
