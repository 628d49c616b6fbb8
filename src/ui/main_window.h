// The main window of the program (`TfmMain`): the shell around the script
// engine. It creates the engine and its host, the command table with the
// menus made from it, the pages (General, Script, Misc., Add), the tray
// icon and the floating windows, runs the start-up and shutdown orders, and
// shows the run state of the scripts.
//
// Where things go: a menu item, button or hotkey action is a row in a
// command family (commands_*.cpp); a control is named in the control
// directory where it is made; a group of controls on a page is a Group
// (group.h) with one line in page_groups.cpp; a floating window is a
// FloatingWindow (floating_window.h); an option the engine or host reads is
// a row in option_bindings.cpp.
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
#include "client/window_bindings.h"
#include "core/script_engine.h"
#include "platform/platform.h"
#include "ui/command_line.h"
#include "ui/client_tools.h"
#include "ui/command_table.h"
#include "ui/commands_options.h"
#include "ui/commands_settings.h"
#include "ui/commands_shell.h"
#include "ui/control_directory.h"
#include "ui/first_window.h"
#include "ui/form_window.h"
#include "ui/group.h"
#include "ui/hotkey_feature.h"
#include "ui/language_switch.h"
#include "ui/menu_view.h"
#include "ui/option_bindings.h"
#include "ui/script_page.h"
#include "ui/settings.h"
#include "ui/tools_feature.h"
#include "ui/ui_dispatch.h"
#include "ui/ui_host.h"
#include "ui/variables_window.h"

namespace dravnik::ui {

class ClientPanel;
class TextWindow;
class AboutWindow;
class OptionsWindow;

class TfmMain final : public FormWindow,
                      public ShellView,
                      public ScriptPageHost,
                      private ShellCommandActions,
                      private SettingsCommandActions,
                      private OptionCommandActions {
public:
    TfmMain(HINSTANCE instance, platform::Platform& platform, std::vector<std::string> args);
    ~TfmMain() override;

    // Runs the start-up order; false when the windows could not be made.
    bool Create(int showCommand);
    // The message loop; returns the exit code.
    int Run();

    core::ScriptEngine& Engine() { return *engine_; }
    UiHost& Host() { return *host_; }
    const CommandTable& Commands() const { return commands_; }
    ControlDirectory& Controls() { return controls_; }

    // ---- ShellView
    HWND MainHandle() override { return hwnd_; }
    std::wstring TitleWord() override;
    POINT HintPlace() override;
    LogWindowPlacement LogPlacement() override;
    void ShowPausedState(int slot) override { script_->ShowPausedState(slot); }
    void RefreshRunButtons(int slot) override { script_->RefreshRunButtons(slot); }
    void ShowCurrentLine(int slot, int line) override { script_->ShowCurrentLineOf(slot, line); }
    std::vector<core::TabInfo> Tabs() override { return script_->TabInfos(); }
    std::string ActiveScriptCaption() override { return script_->ActiveScriptCaption(); }
    void ShowTimer(int slot, std::uint32_t ms) override { script_->ShowTimer(slot, ms); }
    void VariableChanged(int slot, const std::string& name, const std::string& value) override {
        script_->VariableChanged(slot, name, value);
    }
    bool LoadScript(int callerSlot, const std::string& slotText, const std::string& file) override;
    std::string CapturedPointCaption(bool absolute) override { return hotkeys_->Capture().PointCaption(absolute); }
    std::string CapturedColourCaption() override { return hotkeys_->Capture().ColourCaption(); }
    std::optional<std::uint32_t> TableRecordId(bool lastTarget, int record) override;

    // ---- ScriptPageHost
    bool ScriptPageShown() override { return page_ == kScriptPage; }
    void ShowScriptPage() override;
    void RunStateChanged() override { UpdateTray(); }
    bool MainStaysOnTop() override { return StayOnTop(); }
    platform::Hwnd StartupClientWindow() override { return clientWindow_; }

private:
    static constexpr int kScriptPage = 1;

    // ---- ShellCommandActions (main_commands.cpp)
    void Exit() override { Shutdown(true); }
    void ExitWithoutSave() override { Shutdown(false); }
    void RestoreFromTray() override;
    void ShowPage(int page) override { SelectPage(page); }
    void ToggleHistory() override { ToggleHelp(true); }
    void ToggleManual() override { ToggleHelp(false); }
    void ToggleLogWindow() override;
    void TogglePluginSample() override;
    void ToggleAbout() override;
    void ToggleCharParams() override;
    void InsertPluginItem(int index) override;
    // ---- SettingsCommandActions (main_commands.cpp)
    void TrayChanged() override { ShowTrayIcon(settings_.dravnik.minToTray); }
    void CaptionChanged() override { ApplyCaption(); }
    void TaskbarCaptionChanged() override;
    void MainOnTopChanged() override;
    void LogOnTopChanged() override;
    void TabIndicatorsChanged() override { UpdateTabTimer(); }
    void EditorOptionsChanged() override { script_->ApplyEditorSettings(settings_); }
    void HelpOnTaskbarChanged() override;
    void ChooseLogFont() override;
    void ChooseScriptFont() override;
    void SaveTemplate() override;
    void SaveSettings() override;
    void ToggleOptionsWindow() override;
    // ---- OptionCommandActions (main_options.cpp)
    void OpenOnlineManual() override;
    void OpenStartupWindows();

    // ---- the window (main_window.cpp)
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCreate();
    void CreatePages();
    void OnSize(int width, int height);
    void LimitScriptPageSize(MINMAXINFO& limits);
    void SelectPage(int page);
    void OnDropFiles(WPARAM drop);  // an HDROP
    void BindClientWindow();
    void RunCommandLine();
    void FocusFromFirstWindow();
    // ---- commands (main_commands.cpp)
    void RegisterCommands();
    void OnCommand(int id, int code, HWND control);
    CommandState State();
    // After a command changed settings: options, menu ticks and bound
    // controls follow.
    void SettingsChanged();
    void RefreshTicks();
    void ToggleHelp(bool history);
    void LoadPlugins();
    void RebuildPluginsMenu();
    // ---- shell (main_shell.cpp)
    void ApplyCaption();
    void ApplyStayOnTop();
    void ShowTrayIcon(bool on);
    void OnTray(LPARAM lp);
    void SetTrayIcon(int which);
    void UpdateTray();
    void UpdateTabTimer();
    void OnTabTimer();
    void Shutdown(bool saveSettings);
    bool StayOnTop() const { return (settings_.dravnik.stayOnTop & sot::kMainWindow) != 0; }
    // ---- settings (main_settings.cpp)
    void LoadSettings();
    void ApplySettings();
    void CaptureSettings();
    void SaveAtExit();
    SaveContext Context() const;
    OptionTargets Targets();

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
    std::vector<std::string> pluginInserts_;

    CommandTable commands_;
    MenuView menus_{commands_};
    ControlDirectory controls_;
    FirstWindow first_;
    HFONT font_ = nullptr;
    HWND pages_ = nullptr;
    std::unique_ptr<PageContext> context_;
    std::unique_ptr<VariablesWindow> variables_;
    std::unique_ptr<ScriptPage> script_;
    std::array<std::unique_ptr<GroupPage>, 3> groupPages_;  // General, Misc., Add
    std::array<Page*, 4> pageWindows_{};                    // in page order
    int page_ = kScriptPage;

    std::unique_ptr<TextWindow> history_;
    std::unique_ptr<TextWindow> manual_;
    std::unique_ptr<TextWindow> pluginSample_;
    std::unique_ptr<AboutWindow> about_;
    std::unique_ptr<OptionsWindow> optionsWindow_;
    std::unique_ptr<LanguageSwitch> language_;

    std::array<HICON, 3> trayIcons_{};
    bool trayAdded_ = false;
    int trayShown_ = 0;
    bool trayBlink_ = false;
    bool startupComplete_ = false;
    bool shutDown_ = false;
    bool maximized_ = false;
    int scriptWidth_ = 0;
    int scriptHeight_ = 0;

    platform::Hwnd clientWindow_ = 0;
    // The main client, second, GM page and login windows; the hotkeys and
    // the pointing keys that set them.
    std::unique_ptr<client::WindowBindings> bindings_;
    std::unique_ptr<HotkeyFeature> hotkeys_;
    // The Char Parameters window's content, the client options and the
    // custom profile.
    std::unique_ptr<ClientPanel> clientPanel_;
    // The clicker rows, screenshots, auto-move and the macros.
    std::unique_ptr<ToolsFeature> tools_;
    // The launcher, GM page, alarm, server editor and command panels.
    std::unique_ptr<ClientTools> clientTools_;
};

}  // namespace dravnik::ui
