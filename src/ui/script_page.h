// The Script page of the main window (`tsScript`): the script editor, the
// strip of script tabs with its menu, rename panel and file-name hints, and
// the run controls (`edPause`, `cbDebug`, `sbPause`, `btStart`, `bAdd`,
// `bRemove`, the gauge and the current-line panel). It is the window side
// of ScriptTabs (the tabs' rules, script_tabs.h) and carries out the script
// commands (commands_script.h).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/capture_strip.h"
#include "ui/commands_script.h"
#include "ui/hint_window.h"
#include "ui/host_options.h"
#include "ui/page.h"
#include "ui/script_editor.h"
#include "ui/script_tabs.h"
#include "ui/slot_check.h"
#include "ui/tab_strip.h"
#include "ui/variables_window.h"

namespace dravnik::ui {

// What the Script page asks of the main window.
class ScriptPageHost {
public:
    virtual ~ScriptPageHost() = default;
    virtual bool ScriptPageShown() = 0;
    virtual void ShowScriptPage() = 0;
    // A slot started, stopped or paused: the tray follows.
    virtual void RunStateChanged() = 0;
    virtual bool MainStaysOnTop() = 0;
    // The game client found at start-up.
    virtual platform::Hwnd StartupClientWindow() = 0;
    virtual std::wstring TitleWord() = 0;
};

class ScriptPage final : public Page, public TabView, public ScriptCommandActions {
public:
    ScriptPage(PageContext& context, ScriptPageHost& host, VariablesWindow& variables);
    ~ScriptPage() override;

    bool Create() override;
    void Layout(int width, int height) override;
    // The smallest client size at which no two controls overlap.
    static SIZE MinimumSize();
    // The editor's options and font, and the tabs of the slot list.
    void Apply(const Settings& settings) override;
    // The slot list and the delay of the shown slot.
    void Capture(Settings& settings) override;
    // The defaults page Add sets: tab size, new scripts' delay and priority.
    void Refresh(const Settings& settings) override;

    ScriptTabs& Tabs() { return *tabs_; }
    // The capture tools above the editor.
    CaptureStrip& Capture() { return *capture_; }
    TabOptions& Options() { return options_; }
    ScriptEditor& Editor() { return editor_; }
    std::shared_ptr<core::TScanThread> Current();
    bool CurrentRuns();
    bool CurrentPaused();

    void FocusEditorIfShown();
    void SetStripOptions(bool colours, bool marks) { strip_.SetOptions(colours, marks); }
    // The editor's font, gutter, tab size and options from the settings.
    void ApplyEditorSettings(const Settings& settings);
    void InsertAtCaret(const std::string& text);
    void LoadIntoCurrent(const std::string& file);
    void RebuildReopenMenu();
    // The work window of the shown slot, in the label below the editor.
    void ShowWorkWindowHandle();
    // Where message hints go: just below the tab strip, on the screen.
    POINT BelowStrip() const;
    // The tab refresh: run marks of the strip and the run controls follow
    // the scripts that changed their state by themselves.
    ScriptTabs::RefreshResult RefreshTabs();
    void ShowRunState();
    void EnableEditor(bool on) { EnableWindow(editor_.Handle(), on); }

    // ---- for the host, on the user-interface thread
    void ShowPausedState(int slot);
    void RefreshRunButtons(int slot);
    void ShowCurrentLineOf(int slot, int line);
    std::vector<core::TabInfo> TabInfos();
    std::string ActiveScriptCaption();
    void ShowTimer(int slot, std::uint32_t ms);
    void VariableChanged(int slot, const std::string& name, const std::string& value);
    bool LoadScript(const std::string& slotText, const std::string& file);

    // ---- TabView (script_page_view.cpp)
    std::vector<std::string> EditorLines() override;
    void SetEditorLines(const std::vector<std::string>& lines) override;
    bool EditorModified() override;
    void SetEditorModified(bool on) override;
    std::pair<int, int> EditorCaret() override;
    void SetEditorCaret(int line, int column) override;
    void SetEditorAccess(bool enabled, bool readOnly) override;
    void ShowCurrentLine(int line) override;
    void SetGauge(int maximum, int position) override;
    void ShowLinePanel(int line) override;
    void FocusEditor() override;
    std::string DelayField() override;
    void SetDelayField(const std::string& text) override;
    bool StepBox() override;
    void SetStepBox(bool on) override;
    void SetStartButton(bool down) override;
    void SetPauseButton(bool enabled, bool down) override;
    void TabsChanged() override;
    void AddLogPage(int slot) override;
    void RemoveLogPage(int slot) override;
    void RenameLogPage(int from, int to) override;
    void ReopenListChanged() override { RebuildReopenMenu(); }
    void ShowLogPageOf(int slot) override;
    void ShowScriptPage() override;
    void ProcessMessages() override;
    bool Confirm(const std::string& question) override;
    void ShowError(const std::string& text, const std::string& title) override;
    std::optional<std::string> AskOpenName(const std::string& title) override;
    std::optional<std::string> AskSaveName(const std::string& proposed) override;
    platform::Hwnd ClientWindow() override;
    void ClearVariables() override;
    void RefreshVariables(int slot) override;
    void HotkeyRowAdded(int slot) override {
        if (hotkeyRows.added) hotkeyRows.added(slot);
    }
    void HotkeyRowRemoved(int slot) override {
        if (hotkeyRows.removed) hotkeyRows.removed(slot);
    }
    void HotkeyRowRenamed(int from, int to) override {
        if (hotkeyRows.renamed) hotkeyRows.renamed(from, to);
    }
    void HotkeyRowFile(int slot, const std::string& fileName) override {
        if (hotkeyRows.file) hotkeyRows.file(slot, fileName);
    }

    // Whoever shows the script-hotkey grid (the hotkey feature).
    struct HotkeyRows {
        std::function<void(int slot)> added;
        std::function<void(int slot)> removed;
        std::function<void(int from, int to)> renamed;
        std::function<void(int slot, const std::string& fileName)> file;
    };
    HotkeyRows hotkeyRows;

private:
    // ---- ScriptCommandActions
    void NewScript() override;
    void OpenScript() override;
    void Reopen(int index) override;
    void OpenProcedures() override;
    void SaveScript() override;
    void SaveScriptAs() override;
    void StartButton() override;
    void StartStopCurrent() override;
    void PauseButton() override;
    void PauseCurrent() override;
    void StepBoxClicked() override;
    void PauseAll() override;
    void PauseResumeAll() override;
    void StartAll() override;
    void StopAll() override;
    void AddTab() override;
    void RemoveTab() override;
    void RenameOk() override;
    void RenameCancel() override;
    void TabMenuRemove() override;
    void TabMenuClear() override;
    void TabMenuRename() override;
    void TabMenuClose() override;

    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    // The check of the editor's script: now, or when typing has stopped a
    // moment (script_page_check.cpp).
    void CheckShown();
    void ScheduleCheck();
    // Before a start by hand (ScriptTabs::mayStart).
    bool MayStart(int slot, const std::vector<std::string>& lines);
    void StartCurrent();
    void StopCurrent();
    void TogglePause();
    void RunStateShown();

    // The strip, its menu, the rename panel and the hints (script_page_strip.cpp).
    void CreateStrip();
    bool OnNotify(const NMHDR& n, LRESULT& result);
    void OnTabMenu(int index, POINT screen);
    void OnTabHover(int index);
    void ShowRename(int index);
    void FinishRename(bool ok);
    void OnHintTimer();
    void ShowStripHint(const std::string& text);  // UTF-8
    void ShowCommandHint(const std::string& caption);

    static constexpr int kControlsHeight = 28;
    static constexpr int kStripHeight = TabStrip::kTabHeight + 6;
    static constexpr int kGaugeHeight = 6;
    static constexpr int kLinePanelWidth = 50;
    static constexpr int kHandleWidth = 90;
    // bAdd to cbDebug on the left, sbPause and btStart on the right.
    static constexpr int kMinimumWidth = 360;
    static constexpr int kMinimumEditorHeight = 60;

    ScriptPageHost& host_;
    VariablesWindow& variables_;
    TabOptions options_;
    std::unique_ptr<ScriptTabs> tabs_;
    ScriptEditor editor_;
    TabStrip strip_;
    std::unique_ptr<CaptureStrip> capture_;
    HWND btStart_ = nullptr;
    HWND sbPause_ = nullptr;
    HWND edPause_ = nullptr;
    HWND msLabel_ = nullptr;
    HWND pPos_ = nullptr;
    HWND lWorkwindowHandle_ = nullptr;
    HWND bAdd_ = nullptr;
    HWND bRemove_ = nullptr;
    HWND cbDebug_ = nullptr;
    HWND gScript_ = nullptr;
    HWND renamePanel_ = nullptr;
    HWND renameLabel_ = nullptr;
    HWND renameEdit_ = nullptr;
    HWND renameUpDown_ = nullptr;
    int renameIndex_ = -1;
    int tabMenuIndex_ = -1;
    // The filters of the open and save dialogs (`odLoad`, `sdSave`), with
    // "|" between their parts.
    std::wstring loadFilter_;
    std::wstring saveFilter_;
    StartQuestion question_;
    std::unique_ptr<HintWindow> tabHint_;
    int hintTicks_ = 0;
    bool hintTimerOn_ = false;
    bool pointerLeftStrip_ = false;
    int hintTab_ = -2;
};

}  // namespace dravnik::ui
