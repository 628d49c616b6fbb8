// The script tabs of the Script page: one tab per slot, the text moving
// between the editor and the slots, script files, and the run controls up
// to handing a slot to its thread.
//
// ScriptTabs is the whole behaviour without a window: the main window
// implements TabView with its controls (editor, tab strip, delay field, step
// box, start and pause buttons, gauge, line panel, log pages, dialogs), the
// tests with a plain record. Everything here runs on the user-interface
// thread; script threads are reached only through their flags, their
// locked text and Resume.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/script_engine.h"
#include "platform/platform.h"

namespace dravnik::ui {

class TabView {
public:
    virtual ~TabView() = default;

    // ---- the editor
    virtual std::vector<std::string> EditorLines() = 0;
    virtual void SetEditorLines(const std::vector<std::string>& lines) = 0;
    virtual bool EditorModified() = 0;
    virtual void SetEditorModified(bool on) = 0;
    virtual std::pair<int, int> EditorCaret() = 0;  // line, column
    virtual void SetEditorCaret(int line, int column) = 0;
    // A stopped script is editable, a running one locked, a paused one can
    // be read and scrolled (and edited, resuming takes the edit).
    virtual void SetEditorAccess(bool enabled, bool readOnly) = 0;
    // The running script's line: selected in the editor, the gauge at
    // line + 1, the line panel at line.
    virtual void ShowCurrentLine(int line) = 0;
    virtual void SetGauge(int maximum, int position) = 0;
    virtual void ShowLinePanel(int line) = 0;
    virtual void FocusEditor() {}

    // ---- the run controls
    virtual std::string DelayField() = 0;
    virtual void SetDelayField(const std::string& text) = 0;
    virtual bool StepBox() = 0;
    virtual void SetStepBox(bool on) = 0;
    virtual void SetStartButton(bool down) = 0;
    virtual void SetPauseButton(bool enabled, bool down) = 0;

    // ---- the strip and its neighbours
    // Captions, order, selection or run marks changed: draw the strip again.
    virtual void TabsChanged() = 0;
    virtual void AddLogPage(int slot) { (void)slot; }
    virtual void RemoveLogPage(int slot) { (void)slot; }
    virtual void RenameLogPage(int from, int to) { (void)from; (void)to; }
    virtual void ShowLogPageOf(int slot) { (void)slot; }
    // The script-hotkey grid's row of a slot (not slot 99).
    virtual void HotkeyRowAdded(int slot) { (void)slot; }
    virtual void HotkeyRowRemoved(int slot) { (void)slot; }
    virtual void HotkeyRowRenamed(int from, int to) { (void)from; (void)to; }
    virtual void HotkeyRowFile(int slot, const std::string& fileName) { (void)slot; (void)fileName; }
    // A name went to the top of the reopen list.
    virtual void ReopenListChanged() {}
    // The variables table of the character window, when it is open.
    virtual void ClearVariables() {}
    virtual void RefreshVariables(int slot) { (void)slot; }

    // ---- the rest of the window
    virtual void ShowScriptPage() {}
    virtual void HideRemainingWait() {}
    // Keeps the window alive while waiting for a script thread.
    virtual void ProcessMessages() {}
    // Questions, errors and dialog titles are UTF-8 (interface texts).
    virtual bool Confirm(const std::string& question) = 0;
    virtual void ShowError(const std::string& text, const std::string& title) = 0;
    // File dialogs; nothing when cancelled. The names are code page 1251.
    virtual std::optional<std::string> AskOpenName(const std::string& title) = 0;
    virtual std::optional<std::string> AskSaveName(const std::string& proposed) = 0;
    // The game client window a slot gets when it starts without one.
    virtual platform::Hwnd ClientWindow() { return 0; }
};

// What the tabs read from the settings and the option controls.
struct TabOptions {
    std::string programFolder;               // ends with a backslash
    std::string newScriptDelay = "100";      // "Delay between lines for new scripts"
    int newScriptPriority = 2;               // 0 lowest, 1 normal, 2 highest, 3 time-critical
    std::vector<std::string> scriptTemplate;
    std::vector<std::string> reopenList;     // newest first, at most 10
};

// Messages and dialog titles of this part: interface texts, in the language
// in force when they are shown.
namespace tabtext {
constexpr int kCantLoadScript = 418;
constexpr int kLoadScriptTitle = 419;
constexpr int kSaveScriptTitle = 420;
constexpr int kClearQuestion = 421;
constexpr int kLoadProceduresTitle = 431;
}  // namespace tabtext
// No text is given for a failed save, which must not pass silently.
inline constexpr char kCantSaveScript[] = "Can't save script";

// THREAD_PRIORITY_* of the "New scripts priority" positions 0 to 3.
int ThreadPriorityOf(int position);

class ScriptTabs {
public:
    ScriptTabs(core::ScriptEngine& engine, platform::FileService& files, TabView& view, TabOptions& options);

    // ---- tabs
    // The slot numbers in strip order (the tab captions).
    const std::vector<int>& Slots() const { return slots_; }
    int CurrentIndex() const { return current_; }
    int CurrentSlot() const { return slots_.empty() ? -1 : slots_[static_cast<std::size_t>(current_)]; }
    int IndexOf(int slot) const;
    std::shared_ptr<core::TScanThread> Script(int slot) const { return engine_.Script(slot); }

    // The first tab "0", made at start-up.
    void CreateFirst();
    // "+": a slot with the next number, or the given one (settings). Returns
    // its index, or -1 when the number is taken or out of range.
    int Add(std::optional<int> number = std::nullopt);
    // "-" and the tab menu's "Remove": nothing when one tab is left.
    void Remove(int index);
    // The tab menu's "Close": saves the tab, then removes it.
    void Close(int index);
    // Selects a tab: leaves the current one and enters the new one. False
    // when the tab-change gate refused it.
    bool Select(int index);
    // A tab's new number, 0 to 98; false (nothing changes) when the number
    // is in use, the same or out of range.
    bool Rename(int index, int number);

    // The tab-change gate: closed while the pointer is over the run marks
    // of the strip, so a click on a mark does not switch tabs. A refused
    // change opens it again.
    void SetGate(bool open) { gateOpen_ = open; }
    bool GateOpen() const { return gateOpen_; }

    // Stores the current slot from the editor (before a save or a close)
    // and shows it again.
    void Leave();
    void Enter();

    // ---- files
    // Loads a file into the current tab; false (with the message) when it
    // cannot be read. While the settings restore the tabs the reopen list
    // is left alone.
    bool LoadIntoCurrent(const std::string& file, bool restoring = false);
    // "Open": the open dialog, then loads into the current tab.
    void Open();
    // The files named on the command line: the first into the current tab,
    // each further one into the next tab after it (not the procedures
    // file's), or into a new tab when none is left.
    void OpenFiles(const std::vector<std::string>& files);
    // "Save" of the current tab, or of the tab under the pointer ("Close").
    // False when nothing was written (cancelled or failed).
    bool Save(std::optional<int> index = std::nullopt);
    bool SaveAs(std::optional<int> index = std::nullopt);
    // "New" and the tab menu's "Clear".
    void Clear(std::optional<int> index = std::nullopt);
    // Creates or selects tab 99 and loads a file into it: the given one
    // (settings) or the one the dialog gives.
    void OpenProcedures(std::optional<std::string> file = std::nullopt);
    // "Save script template": the editor's lines become the template.
    void SaveTemplate();
    // load_script of a script: the tab captioned `slotText` (made when it
    // is a free number) is shown and the file loaded into it; a running
    // script there takes the new lines. False when there is no such tab
    // and none can be made.
    bool LoadFromScript(const std::string& slotText, const std::string& file);
    // Shutdown: the editor's text goes to the current slot; with
    // `saveScripts` every modified slot is saved, its old file kept as
    // ".bak" (a slot without a file becomes "Scripts\autosaved_N.txt").
    // Every slot is told to stop.
    void SaveModifiedAtExit(bool saveScripts);
    bool SlotModified(int slot) const;

    // ---- run controls
    // Starts the shown slot. By the user's hand (`byHand`) it first asks
    // mayStart, which may refuse; a start of the program's own (the command
    // line, start all) does not ask.
    void StartCurrent(bool byHand = true);
    std::function<bool(int slot, const std::vector<std::string>& lines)> mayStart;
    void StopCurrent();
    // The pause button went down or up.
    void PauseDown();
    void PauseUp();
    // A run mark of the strip: start or stop a slot, the current one as the
    // start button does, another one without switching to it.
    void StartSlot(int slot, bool byHand = true);
    void StopSlot(int slot);
    void PauseAll();
    // The pause/resume-all hotkey: pauses every running slot, the next use
    // resumes them.
    void TogglePauseAll();
    void StartAll();
    void StopAll();

    // A script thread changed its own run state (ended, paused itself):
    // the controls of the shown slot follow.
    void ShowRunState();

    // ---- tab refresh (every 250 ms)
    struct RefreshResult {
        bool tabsChanged = false;  // a run or pause mark changed
        bool anyRunning = false;
        bool anyPaused = false;
        std::string trayTip;       // at most 64 characters
        std::string runningNames;  // for the caption: names, paused ones in parentheses
    };
    RefreshResult Refresh();
    // The same without noting the run states (the tray between ticks).
    RefreshResult Summary() const;

    // Run state of a slot for the strip: 0 idle, 1 running, 2 paused.
    int RunState(int slot) const;

private:
    struct SlotUi {
        bool modified = false;
        int caretLine = 0;
        int caretColumn = 0;
        int lastState = 0;  // run state at the last refresh
    };
    std::shared_ptr<core::TScanThread> NewSlot(int number, const std::string& delay);
    void WaitSuspended(core::TScanThread& s);
    void BindToClient(core::TScanThread& s);
    void Release(core::TScanThread& s);
    bool WriteSlot(int index, const std::string& file, bool quiet = false);
    void ShowEditorAccess(const core::TScanThread* s);

    core::ScriptEngine& engine_;
    platform::FileService& files_;
    TabView& view_;
    TabOptions& options_;
    std::vector<int> slots_;
    int current_ = 0;
    std::map<int, SlotUi> ui_;
    bool gateOpen_ = true;
    bool addingTab_ = false;
    bool busy_ = false;
    bool pausedAll_ = false;
};

}  // namespace dravnik::ui
