// The main window's menus and the commands behind them and behind the run
// controls of the Script page.
#include "ui/main_window.h"
// after windows.h
#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/font_choice.h"
#include "ui/help_windows.h"
#include "ui/options_window.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::Widen;

void TfmMain::BuildMenu() {
    menu_ = CreateMenu();
    HMENU script = CreatePopupMenu();
    AppendMenuW(script, MF_STRING, cmd::kNew, L"New");
    AppendMenuW(script, MF_STRING, cmd::kOpen, L"Open");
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
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(help, MF_STRING, cmd::kAbout, L"About...");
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
        case cmd::kStartStopCurrent: {
            auto s = Current();
            if (s && s->Running.load() && !s->StopRequested.load()) StopCurrent();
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
            for (int slot = 0; slot < core::ScriptEngine::kSlots; ++slot) {
                auto s = engine_->Script(slot);
                if (s && s->Running.load() && !s->Paused.load()) s->Paused = true;
            }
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
            if (id >= cmd::kShowPageFirst && id < cmd::kShowPageFirst + 4) SelectPage(id - cmd::kShowPageFirst);
            return;
    }
}

void TfmMain::ToggleLogWindow() {
    if (!host_->Log().Exists() || !host_->Log().Visible()) host_->OpenLogWindowNow();
    else host_->Log().Hide();
}

// ---------------------------------------------------------------- run controls

void TfmMain::StartCurrent() {
    auto s = Current();
    if (!s) s = engine_->CreateScript(currentSlot_);
    // A paused script is restarted: it is made to stop and park first.
    if (s->Paused.load() && s->Running.load()) {
        s->Paused = false;
        SendMessageW(sbPause_, BM_SETCHECK, BST_UNCHECKED, 0);
        s->Running = false;
        s->StopRequested = true;
        s->Resume();
        while (!s->IsSuspended()) {
            dispatcher_.RunPending();
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(1);
        }
    }
    EnableWindow(sbPause_, TRUE);
    if (!s->Binding().window && clientWindow_) s->Bind(clientWindow_);
    const std::vector<std::string> lines = EditorLines();
    if (lines.empty()) {
        SendMessageW(btStart_, BM_SETCHECK, BST_UNCHECKED, 0);
        StopCurrent();
        return;
    }
    s->SetLines(lines);
    wchar_t delay[256]{};
    GetWindowTextW(edPause_, delay, 255);
    s->SetLineDelay(platform::win32::Narrow(delay));
    s->Running = true;
    s->Displayed = true;
    s->StopRequested = false;
    SendMessageW(btStart_, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(editor_, FALSE);
    SendMessageW(editor_, EM_SETREADONLY, TRUE, 0);
    s->Resume();
    ShowWorkWindowHandle();
    UpdateTray();
}

void TfmMain::StopCurrent() {
    EnableWindow(sbPause_, FALSE);
    EnableWindow(editor_, TRUE);
    SendMessageW(editor_, EM_SETREADONLY, FALSE, 0);
    SendMessageW(btStart_, BM_SETCHECK, BST_UNCHECKED, 0);
    auto s = Current();
    if (s) {
        s->StopRequested = true;
        s->Running = false;
        if (s->Paused.load() || s->PromptOpen.load()) {
            s->Paused = false;
            SendMessageW(sbPause_, BM_SETCHECK, BST_UNCHECKED, 0);
            if (s->PromptOpen.load()) host_->CancelPrompt(*s);
            s->Resume();
        }
    }
    dispatcher_.RunPending();
    if (page_ == 1) SetFocus(editor_);
    UpdateTray();
}

void TfmMain::TogglePause() {
    auto s = Current();
    if (!s) return;
    const bool down = SendMessageW(sbPause_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (down) {
        s->Paused = true;
        SendMessageW(editor_, EM_SETMODIFY, FALSE, 0);
    } else {
        s->Paused = false;
        if (!s->LineDelaySetByScript.load()) {
            wchar_t delay[256]{};
            GetWindowTextW(edPause_, delay, 255);
            s->SetLineDelay(platform::win32::Narrow(delay));
        }
        if (SendMessageW(editor_, EM_GETMODIFY, 0, 0)) s->SetLines(EditorLines());
        // The script goes on from the caret's line.
        DWORD start = 0;
        SendMessageW(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        s->CurrentLine = static_cast<int>(SendMessageW(editor_, EM_LINEFROMCHAR, start, 0));
        s->Resume();
    }
    const bool running = s->Running.load();
    EnableWindow(editor_, down || !running);
    SendMessageW(editor_, EM_SETREADONLY, !down && running, 0);
    if (down && page_ == 1) SetFocus(editor_);
    UpdateTray();
}

}  // namespace dravnik::ui
