// The main window's menus and the commands behind them and behind the run
// controls of the Script page.
#include "ui/main_window.h"
// after windows.h
#include <commctrl.h>

#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/font_choice.h"
#include "ui/help_windows.h"
#include "ui/options_window.h"
#include "ui/menu_ids.h"
#include "ui/script_files.h"
#include "ui/settings_file.h"

namespace dravnik::ui {

using platform::win32::Widen;

void TfmMain::BuildMenu() {
    menu_ = CreateMenu();
    HMENU script = CreatePopupMenu();
    AppendMenuW(script, MF_STRING, cmd::kNew, L"New");
    AppendMenuW(script, MF_STRING, cmd::kOpen, L"Open");
    reopenMenu_ = CreatePopupMenu();
    AppendMenuW(script, MF_POPUP, reinterpret_cast<UINT_PTR>(reopenMenu_), L"Reopen ...");
    AppendMenuW(script, MF_STRING, cmd::kProcOpen, L"Open procedures file");
    AppendMenuW(script, MF_STRING, cmd::kSave, L"Save");
    AppendMenuW(script, MF_STRING, cmd::kSaveAs, L"Save as...");
    AppendMenuW(script, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(script, MF_STRING, cmd::kStartStopCurrent, L"Start\\stop current script");
    AppendMenuW(script, MF_STRING, cmd::kPauseCurrent, L"Pause\\resume current script");
    AppendMenuW(script, MF_STRING, cmd::kPauseAll, L"Pause all scripts");
    AppendMenuW(script, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(script, MF_STRING, cmd::kExit, L"Exit");
    AppendMenuW(script, MF_STRING, cmd::kExitWithoutSave, L"Exit without save");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(script), L"Script");

    HMENU settings = CreatePopupMenu();
    AppendMenuW(settings, MF_STRING, cmd::kMinToTray, L"Minimize Dravnik into tray icon");
    AppendMenuW(settings, MF_STRING, cmd::kRenameSelf, L"Rename Dravnik");
    HMENU onTop = CreatePopupMenu();
    AppendMenuW(onTop, MF_STRING, cmd::kStayOnTopMain, L"Dravnik");
    AppendMenuW(onTop, MF_STRING, cmd::kStayOnTopLog, L"Log window");
    AppendMenuW(settings, MF_POPUP, reinterpret_cast<UINT_PTR>(onTop), L"Stay on top...");
    AppendMenuW(settings, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(settings, MF_STRING, cmd::kLogging, L"Logging to file");
    AppendMenuW(settings, MF_STRING, cmd::kAutoOpenLog, L"Automatically open log window");
    AppendMenuW(settings, MF_STRING, cmd::kLogFontSelect, L"Select font for log window");
    HMENU errors = CreatePopupMenu();
    AppendMenuW(errors, MF_STRING, cmd::kColourErrors, L"Error determining color");
    AppendMenuW(errors, MF_STRING, cmd::kFileOpErrors, L"File operation errors");
    AppendMenuW(settings, MF_POPUP, reinterpret_cast<UINT_PTR>(errors), L"Output to a log");
    AppendMenuW(settings, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(settings, MF_STRING, cmd::kShowRunning, L"Indicate running scripts");
    AppendMenuW(settings, MF_STRING, cmd::kShowRunningOnTaskbar, L"Indicate running scripts on taskbar");
    AppendMenuW(settings, MF_STRING, cmd::kShowMarks, L"Display the scripts start\\stop buttons");
    AppendMenuW(settings, MF_STRING, cmd::kShowScriptNames, L"Show filenames of scripts");
    AppendMenuW(settings, MF_STRING, cmd::kSaveTemplate, L"Save script template");
    AppendMenuW(settings, MF_STRING, cmd::kScriptFontSelect, L"Select font for scripts");
    AppendMenuW(settings, MF_STRING, cmd::kGutterVisible, L"Show line number in script");
    AppendMenuW(settings, MF_STRING, cmd::kAddSpaces, L"Add spaces");
    AppendMenuW(settings, MF_STRING, cmd::kShowCommandHint, L"Show tooltip for commands");
    AppendMenuW(settings, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(settings, MF_STRING, cmd::kShowHelpOnTaskbar, L"Show help window on taskbar");
    AppendMenuW(settings, MF_STRING, cmd::kSaveOptions, L"Save settings");
    AppendMenuW(settings, MF_STRING, cmd::kSaveOnExit, L"Save settings on exit");
    AppendMenuW(settings, MF_STRING, cmd::kSaveScriptsOnExit, L"Save scripts on exit");
    AppendMenuW(settings, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(settings, MF_STRING, cmd::kOptions, L"Settings");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(settings), L"Settings");

    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, cmd::kHistory, L"History");
    AppendMenuW(help, MF_STRING, cmd::kScriptHelp, L"Script language manual");
    AppendMenuW(help, MF_STRING, cmd::kLogWindow, L"Log Window");
    AppendMenuW(help, MF_STRING, cmd::kPluginSample, L"Plugin Sample");
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, cmd::kAbout, L"About...");
    pluginsMenu_ = CreatePopupMenu();
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(pluginsMenu_), L"Plugins");
    AppendMenuW(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Help");
    SetMenu(hwnd_, menu_);
}

void TfmMain::CheckMenu(int id, bool on) {
    CheckMenuItem(menu_, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void TfmMain::OnCommand(int id) {
    switch (id) {
        case cmd::kStartButton:
            if (SendMessageW(btStart_, BM_GETCHECK, 0, 0) == BST_CHECKED) StartCurrent();
            else StopCurrent();
            return;
        case cmd::kCharParams:
            ToggleVariables();
            return;
        case cmd::kNew:
            tabs_->Clear();
            return;
        case cmd::kOpen:
            tabs_->Open();
            RebuildReopenMenu();
            return;
        case cmd::kProcOpen:
            tabs_->OpenProcedures();
            RebuildReopenMenu();
            return;
        case cmd::kSave:
            tabs_->Save();
            RebuildReopenMenu();
            return;
        case cmd::kSaveAs:
            tabs_->SaveAs();
            RebuildReopenMenu();
            return;
        case cmd::kAddTab:
            tabs_->Add();
            ShowRunState();
            return;
        case cmd::kRemoveTab:
            tabs_->Remove(tabs_->CurrentIndex());
            ShowRunState();
            return;
        case cmd::kRenameOk:
            FinishRename(true);
            return;
        case cmd::kRenameCancel:
            FinishRename(false);
            return;
        case cmd::kStepBox:
            if (auto s = Current()) s->SetStepMode(StepBox());
            return;
        case cmd::kSaveTemplate:
            tabs_->SaveTemplate();
            settings_.scriptTemplate = tabOptions_.scriptTemplate;
            if (const SaveStatus status = ui::SaveScriptTemplate(*platform_.files, settingsPath_, settings_.scriptTemplate);
                status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed)
                ShowError(std::string(kCantSaveSettingsMessage) + "\r" + settingsPath_, kErrorTitle);
            return;
        case cmd::kShowRunning:
            settings_.dravnik.showRuningScript = !settings_.dravnik.showRuningScript;
            CheckMenu(cmd::kShowRunning, settings_.dravnik.showRuningScript);
            UpdateTabTimer();
            return;
        case cmd::kShowRunningOnTaskbar:
            settings_.dravnik.showRuningScriptOnTaskbar = !settings_.dravnik.showRuningScriptOnTaskbar;
            CheckMenu(cmd::kShowRunningOnTaskbar, settings_.dravnik.showRuningScriptOnTaskbar);
            if (!settings_.dravnik.showRuningScriptOnTaskbar) ApplyCaption();
            UpdateTabTimer();
            return;
        case cmd::kShowMarks:
            settings_.script.knopusechki = !settings_.script.knopusechki;
            CheckMenu(cmd::kShowMarks, settings_.script.knopusechki);
            UpdateTabTimer();
            return;
        case cmd::kScriptFontSelect: {
            ScriptSettings& sc = settings_.script;
            FontSpec current;
            current.name = sc.fontNameSyn;
            current.size = sc.fontSizeSyn;
            current.colour = sc.fontColor;
            current.style = EditorFontStyleFromBits(sc.fontStyle);
            const auto chosen = ChooseFontWithApply(hwnd_, current, [this](const FontSpec& f) {
                settings_.script.fontNameSyn = f.name;
                settings_.script.fontSizeSyn = f.size;
                scriptEditor_.SetFont(ToLogFont(f), ColourOf(f));
            });
            if (chosen) {
                sc.fontNameSyn = chosen->name;
                sc.fontSizeSyn = chosen->size;
                sc.fontColor = chosen->colour;
                sc.fontStyle = EditorFontStyleBits(chosen->style);
                scriptEditor_.SetFont(ToLogFont(*chosen), ColourOf(*chosen));
            }
            return;
        }
        case cmd::kGutterVisible:
            settings_.script.gutterVisible = !settings_.script.gutterVisible;
            ApplyEditorSettings();
            RefreshMenuChecks();
            return;
        case cmd::kAddSpaces:
            settings_.script.addSpace = !settings_.script.addSpace;
            ApplyEditorSettings();
            RefreshMenuChecks();
            return;
        case cmd::kShowCommandHint:
            settings_.script.showCommandHint = !settings_.script.showCommandHint;
            ApplyEditorSettings();
            RefreshMenuChecks();
            return;
        case cmd::kShowScriptNames:
            settings_.dravnik.showScriptNames = !settings_.dravnik.showScriptNames;
            CheckMenu(cmd::kShowScriptNames, settings_.dravnik.showScriptNames);
            return;
        case cmd::kStartStopCurrent: {
            auto s = Current();
            if (s && s->IsRunning() && !s->StopRequested()) StopCurrent();
            else StartCurrent();
            return;
        }
        case cmd::kPauseButton:
        case cmd::kPauseCurrent:
            if (id == cmd::kPauseCurrent)
                SendMessageW(sbPause_, BM_SETCHECK,
                             SendMessageW(sbPause_, BM_GETCHECK, 0, 0) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
            TogglePause();
            return;
        case cmd::kPauseAll:
            tabs_->PauseAll();
            ShowRunState();
            return;
        case cmd::kExit:
        case cmd::kTrayClose:
            Shutdown(true);
            return;
        case cmd::kExitWithoutSave:
            Shutdown(false);
            return;
        case cmd::kMinToTray:
            SetMinToTray(!settings_.dravnik.minToTray);
            return;
        case cmd::kRenameSelf:
            settings_.dravnik.renameSelf = !settings_.dravnik.renameSelf;
            ApplyCaption();
            return;
        case cmd::kStayOnTopMain:
            settings_.dravnik.sot ^= sot::kMainWindow;
            CheckMenu(cmd::kStayOnTopMain, StayOnTop());
            if (!StayOnTop())
                SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ApplyStayOnTop();
            return;
        case cmd::kStayOnTopLog:
            settings_.dravnik.sotLogWindow = !settings_.dravnik.sotLogWindow;
            CheckMenu(cmd::kStayOnTopLog, settings_.dravnik.sotLogWindow);
            host_->Log().SetStayOnTop(settings_.dravnik.sotLogWindow);
            return;
        case cmd::kLogging:
            hostOptions_.logToFile = !hostOptions_.logToFile.load();
            CheckMenu(cmd::kLogging, hostOptions_.logToFile.load());
            return;
        case cmd::kAutoOpenLog:
            hostOptions_.autoOpenLog = !hostOptions_.autoOpenLog.load();
            CheckMenu(cmd::kAutoOpenLog, hostOptions_.autoOpenLog.load());
            return;
        case cmd::kLogFontSelect: {
            const FontSpec current = ParseFontString(settings_.dravnik.logFont);
            const auto chosen = ChooseFontWithApply(hwnd_, current, [this](const FontSpec& f) {
                host_->Log().SetFont(ToLogFont(f), ColourOf(f), true);
            });
            if (chosen) {
                settings_.dravnik.logFont = FormatFontString(*chosen);
                host_->Log().SetFont(ToLogFont(*chosen), ColourOf(*chosen), false);
            }
            return;
        }
        case cmd::kColourErrors: {
            auto& o = engine_->Options().logColourErrors;
            o = !o.load();
            CheckMenu(cmd::kColourErrors, o.load());
            return;
        }
        case cmd::kFileOpErrors: {
            auto& o = engine_->Options().logFileErrors;
            o = !o.load();
            CheckMenu(cmd::kFileOpErrors, o.load());
            return;
        }
        case cmd::kSaveOptions:
            SaveSettings();
            return;
        case cmd::kSaveOnExit:
            settings_.dravnik.saveOnExit = !settings_.dravnik.saveOnExit;
            CheckMenu(cmd::kSaveOnExit, settings_.dravnik.saveOnExit);
            return;
        case cmd::kSaveScriptsOnExit:
            settings_.script.saveScriptsOnExit = !settings_.script.saveScriptsOnExit;
            CheckMenu(cmd::kSaveScriptsOnExit, settings_.script.saveScriptsOnExit);
            return;
        case cmd::kShowHelpOnTaskbar:
            settings_.dravnik.showHelpOnTaskbar = !settings_.dravnik.showHelpOnTaskbar;
            CheckMenu(cmd::kShowHelpOnTaskbar, settings_.dravnik.showHelpOnTaskbar);
            if (history_) history_->SetOnTaskbar(settings_.dravnik.showHelpOnTaskbar);
            if (manual_) manual_->SetOnTaskbar(settings_.dravnik.showHelpOnTaskbar);
            return;
        case cmd::kHistory:
        case cmd::kScriptHelp: {
            const bool russian = hostOptions_.russianPromptLabel.load();
            auto& window = id == cmd::kHistory ? history_ : manual_;
            if (!window) {
                const wchar_t* resource = id == cmd::kHistory ? (russian ? L"HELP_README_RU" : L"HELP_README_EN")
                                                              : (russian ? L"HELP_MANUAL_RU" : L"HELP_MANUAL_EN");
                const int width = id == cmd::kHistory ? 482 : GetSystemMetrics(SM_CXSCREEN) / 2;
                const int height = id == cmd::kHistory ? 514 : GetSystemMetrics(SM_CYSCREEN) / 2;
                window = std::make_unique<TextWindow>(instance_, hwnd_,
                                                      id == cmd::kHistory ? L"Help" : L"Script language manual",
                                                      ResourceText(instance_, resource), width, height);
                if (settings_.dravnik.showHelpOnTaskbar) window->SetOnTaskbar(true);
            }
            window->Toggle();
            return;
        }
        case cmd::kOptions:
            if (!optionsWindow_) optionsWindow_ = std::make_unique<OptionsWindow>(instance_, hwnd_, hostOptions_);
            optionsWindow_->Toggle();
            return;
        case cmd::kLogWindow:
            ToggleLogWindow();
            return;
        case cmd::kPluginSample: {
            if (!pluginSample_) {
                std::string text;
                for (char c : actions::PluginManager::SampleText()) {
                    if (c == '\n') text += '\r';
                    text += c;
                }
                pluginSample_ = std::make_unique<TextWindow>(instance_, hwnd_, L"Plugin Sample", Widen(text), 452, 584);
            }
            pluginSample_->Toggle();
            return;
        }
        case cmd::kAbout:
            if (!about_) about_ = std::make_unique<AboutWindow>(instance_, hwnd_);
            about_->Toggle();
            return;
        case cmd::kTrayRestore:
            ShowWindow(hwnd_, SW_SHOW);
            ShowWindow(hwnd_, SW_RESTORE);
            SetForegroundWindow(hwnd_);
            return;
        default:
            if (id >= cmd::kShowPageFirst && id < cmd::kShowPageFirst + 4) {
                SelectPage(id - cmd::kShowPageFirst);
            } else if (id >= cmd::kPluginFirst && id <= cmd::kPluginLast) {
                const auto i = static_cast<std::size_t>(id - cmd::kPluginFirst);
                if (i < pluginInserts_.size()) InsertAtCaret(pluginInserts_[i]);
            } else if (id >= cmd::kReopenFirst && id < cmd::kReopenFirst + static_cast<int>(kReopenCount)) {
                const auto i = static_cast<std::size_t>(id - cmd::kReopenFirst);
                if (i < tabOptions_.reopenList.size()) {
                    const std::string file = tabOptions_.reopenList[i];
                    tabs_->LoadIntoCurrent(file);
                    RebuildReopenMenu();
                }
            }
            return;
    }
}

void TfmMain::ToggleLogWindow() {
    if (!host_->Log().Exists() || !host_->Log().Visible()) host_->OpenLogWindowNow();
    else host_->Log().Hide();
}

// ---------------------------------------------------------------- run controls

void TfmMain::LoadPlugins() {
    plugins_->LoadProgramPlugins(platform::win32::FromHwnd(fake_ ? fake_ : hwnd_),
                                 [this](std::string_view line) { host_->LogNotice(line); });
    RebuildPluginsMenu();
    scriptEditor_.SetPlugins(plugins_->Menu());
}

void TfmMain::RebuildPluginsMenu() {
    while (GetMenuItemCount(pluginsMenu_) > 0) DeleteMenu(pluginsMenu_, 0, MF_BYPOSITION);
    pluginInserts_.clear();
    for (const actions::PluginMenu& library : plugins_->Menu()) {
        HMENU sub = CreatePopupMenu();
        for (const actions::PluginMenuItem& item : library.items) {
            if (cmd::kPluginFirst + static_cast<int>(pluginInserts_.size()) > cmd::kPluginLast) break;
            AppendMenuW(sub, MF_STRING, static_cast<UINT_PTR>(cmd::kPluginFirst + static_cast<int>(pluginInserts_.size())),
                        Widen(item.caption).c_str());
            pluginInserts_.push_back(item.insertText);
        }
        AppendMenuW(pluginsMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Widen(library.caption).c_str());
    }
    DrawMenuBar(hwnd_);
}

// Text from a menu goes where the caret is, unless the script is locked.
void TfmMain::InsertAtCaret(const std::string& text) {
    if (!IsWindowEnabled(editor_)) return;
    if (scriptEditor_.InsertAtCaret(text)) SetFocus(editor_);
}

void TfmMain::StartCurrent() {
    SetStartButton(true);
    tabs_->StartCurrent();
    ShowWorkWindowHandle();
    strip_.Redraw();
    UpdateTray();
}

void TfmMain::StopCurrent() {
    SetStartButton(false);
    tabs_->StopCurrent();
    strip_.Redraw();
    UpdateTray();
}

void TfmMain::TogglePause() {
    if (SendMessageW(sbPause_, BM_GETCHECK, 0, 0) == BST_CHECKED) tabs_->PauseDown();
    else tabs_->PauseUp();
    strip_.Redraw();
    UpdateTray();
}

}  // namespace dravnik::ui
