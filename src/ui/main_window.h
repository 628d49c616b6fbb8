// The main window of the program (`TfmMain`): the shell around the script
// engine. It creates the engine and its host, the pages (General, Script,
// Misc., Add), the menus, the tray icon and the floating windows, runs the
// start-up and shutdown orders, and shows the run state of the scripts.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "actions/plugins.h"
#include "client/profiles.h"
#include "core/script_engine.h"
#include "platform/platform.h"
#include "ui/command_line.h"
#include "ui/hint_window.h"
#include "ui/script_editor.h"
#include "ui/script_tabs.h"
#include "ui/settings.h"
#include "ui/tab_strip.h"
#include "ui/variables_window.h"
#include "ui/ui_dispatch.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

class TextWindow;
class AboutWindow;
class OptionsWindow;

class TfmMain final : public ShellView, public TabView {
public:
    TfmMain(HINSTANCE instance, platform::Platform& platform, std::vector<std::string> args);
    ~TfmMain() override;
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    // Runs the start-up order; false when the windows could not be made.
    bool Create(int showCommand);
    // The message loop; returns the exit code.
    int Run();

    HWND Handle() const { return hwnd_; }
    core::ScriptEngine& Engine() { return *engine_; }
    UiHost& Host() { return *host_; }

    // The game client found at start-up: the default work window of new
    // slots, with its process opened for reading and writing memory.
    platform::Hwnd ClientWindow() const { return clientWindow_; }
    platform::Handle ClientProcess() const { return clientProcess_; }

    // ---- ShellView
    HWND MainHandle() override { return hwnd_; }
    std::wstring TitleWord() override;
    POINT HintPlace() override;
    LogWindowPlacement LogPlacement() override;
    void ShowPausedState(int slot) override;
    void RefreshRunButtons(int slot) override;
    void ShowCurrentLine(int slot, int line) override;
    std::vector<core::TabInfo> Tabs() override;
    std::string ActiveScriptCaption() override;
    void ShowTimer(int slot, std::uint32_t ms) override;
    void VariableChanged(int slot, const std::string& name, const std::string& value) override;
    bool LoadScript(int callerSlot, const std::string& slotText, const std::string& file) override;

    ScriptTabs& ScriptTabList() { return *tabs_; }

    // Commands (menus, buttons, tests driving the window by messages).
    void StartCurrent();
    void StopCurrent();
    void TogglePause();
    void ToggleLogWindow();
    void Shutdown(bool saveSettings);

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK FakeWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    bool CreateFakeWindow();
    void OnCreate();
    void CreatePages();
    void CreateScriptPage();
    void BuildMenu();
    void OnCommand(int id);
    void OnSize(int width, int height);
    void OnPageChanged();
    void SelectPage(int page);
    void ApplyCaption();
    void ApplyStayOnTop();
    void SetMinToTray(bool on);
    void OnTray(LPARAM lp);
    void SetTrayIcon(int which);
    void UpdateTray();
    void OnDropFiles(WPARAM drop);  // an HDROP
    void BindClientWindow();
    void ShowWorkWindowHandle();
    void LoadIntoCurrent(const std::string& file);
    void RunCommandLine();
    void CheckMenu(int id, bool on);
    // ---- TabView (main_tabs.cpp)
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
    void ToggleVariables();

    // The tab strip, its menu, the rename panel and the refresh timer.
    void CreateTabStrip(HWND panel);
    void OnTabMenu(int index, POINT screen);
    void OnTabHover(int index);
    void ShowRename(int index);
    void FinishRename(bool ok);
    void OnTabTimer();
    void OnHintTimer();
    void UpdateTabTimer();
    void RebuildReopenMenu();
    // Plugins: loaded at start-up, their menu, the sample window.
    void LoadPlugins();
    void RebuildPluginsMenu();
    void InsertAtCaret(const std::string& text);
    // The editor's options and font from the settings, and its command hint.
    void ApplyEditorSettings();
    void ShowCommandHint(const std::string& caption);
    void ShowStripHint(const std::string& text);
    bool OnNotify(const NMHDR& n, LRESULT& result);
    std::shared_ptr<core::TScanThread> Current();
    bool StayOnTop() const { return (settings_.dravnik.sot & sot::kMainWindow) != 0; }
    // Settings: the model to the program at start-up, and back before a save.
    void LoadSettings();
    void ApplySettings();
    void CaptureSettings();
    void SaveSettings();
    void SaveAtExit();
    SaveContext Context() const;
    void RefreshMenuChecks();
    void ShowRunState();

    HINSTANCE instance_;
    platform::Platform& platform_;
    std::vector<std::string> args_;
    CommandLine commandLine_;
    std::string programFolder_;
    std::string settingsPath_;
    Settings settings_;
    HostOptions hostOptions_;
    UiDispatcher dispatcher_;
    std::unique_ptr<UiHost> host_;
    client::ClientProfiles profiles_;
    // The engine with every family, the input journal and the plugin host;
    // engine_ and plugins_ are its parts.
    std::unique_ptr<actions::ReadyEngine> ready_;
    core::ScriptEngine* engine_ = nullptr;
    actions::PluginManager* plugins_ = nullptr;
    HMENU pluginsMenu_ = nullptr;
    std::vector<std::string> pluginInserts_;
    std::unique_ptr<TextWindow> pluginSample_;
    std::unique_ptr<VariablesWindow> variables_;
    HWND charParamsButton_ = nullptr;

    HWND fake_ = nullptr;
    HWND hwnd_ = nullptr;
    HMENU menu_ = nullptr;
    HWND pages_ = nullptr;
    std::array<HWND, 4> pagePanels_{};
    int page_ = 1;
    // The script editor; editor_ is its window.
    ScriptEditor scriptEditor_;
    HWND editor_ = nullptr;
    HWND btStart_ = nullptr;
    HWND sbPause_ = nullptr;
    HWND edPause_ = nullptr;
    HWND pPos_ = nullptr;
    HWND lWorkwindowHandle_ = nullptr;
    HFONT font_ = nullptr;

    std::unique_ptr<TextWindow> history_;
    std::unique_ptr<TextWindow> manual_;
    std::unique_ptr<AboutWindow> about_;
    std::unique_ptr<OptionsWindow> optionsWindow_;

    std::array<HICON, 3> trayIcons_{};
    bool trayAdded_ = false;
    int trayShown_ = 0;
    bool trayBlink_ = false;
    bool startupComplete_ = false;
    bool shutDown_ = false;
    bool maximized_ = false;
    int scriptWidth_ = 0;
    int scriptHeight_ = 0;
    TabOptions tabOptions_;
    std::unique_ptr<ScriptTabs> tabs_;
    TabStrip strip_;
    HWND bAdd_ = nullptr;
    HWND bRemove_ = nullptr;
    HWND cbDebug_ = nullptr;
    HWND gScript_ = nullptr;
    HWND renamePanel_ = nullptr;
    HWND renameLabel_ = nullptr;
    HWND renameEdit_ = nullptr;
    HWND renameUpDown_ = nullptr;
    int renameIndex_ = -1;
    HMENU reopenMenu_ = nullptr;
    std::unique_ptr<HintWindow> tabHint_;
    int hintTicks_ = 0;
    bool hintTimerOn_ = false;
    int hintTab_ = -2;
    bool pausedAll_ = false;

    platform::Hwnd clientWindow_ = 0;
    platform::Handle clientProcess_ = 0;
};

}  // namespace dravnik::ui
