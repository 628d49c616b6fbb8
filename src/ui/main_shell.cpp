// The main window's shell behaviour: caption and renaming, stay on top, the
// tray icon, the tab refresh, and the shutdown order.
#include "ui/main_window.h"
// after windows.h
#include <shellapi.h>

#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/help_windows.h"
#include "ui/menu_ids.h"
#include "ui/options_window.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {
constexpr UINT kTrayCallback = WM_USER + 100;
}

void TfmMain::ApplyCaption() {
    const std::wstring caption = settings_.dravnik.renameSelf ? Widen(settings_.dravnik.renameSelfTo) : Widen(kWindowHint);
    SetWindowTextW(hwnd_, caption.c_str());
    if (trayAdded_) UpdateTray();
}

// Whenever the program loses activation the windows that stay on top are
// put back on top.
void TfmMain::ApplyStayOnTop() {
    if (StayOnTop()) SetTopmost(hwnd_, true);
    if (about_ && about_->Visible()) SetTopmost(about_->Handle(), true);
    if (settings_.dravnik.logWindowOnTop && host_->Log().Visible()) host_->Log().SetStayOnTop(true);
}

// The icon is there while "Minimize Dravnik into tray icon" is on.
void TfmMain::ShowTrayIcon(bool on) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hwnd_));
    if (on) {
        data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        data.uCallbackMessage = kTrayCallback;
        data.hIcon = trayIcons_[0];
        wchar_t caption[64]{};
        GetWindowTextW(hwnd_, caption, 64);
        wcsncpy(data.szTip, caption, 63);
        trayAdded_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE || trayAdded_;
        trayShown_ = 0;
    } else if (trayAdded_) {
        Shell_NotifyIconW(NIM_DELETE, &data);
        trayAdded_ = false;
    }
    // The window keeps its taskbar button either way.
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_APPWINDOW);
    if (startupComplete_ && IsWindowVisible(hwnd_)) {
        ShowWindow(hwnd_, SW_HIDE);
        ShowWindow(hwnd_, SW_SHOW);
    }
}

void TfmMain::SetTrayIcon(int which) {
    if (!trayAdded_ || which == trayShown_) return;
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hwnd_));
    data.uFlags = NIF_ICON;
    data.hIcon = trayIcons_[static_cast<std::size_t>(which)];
    Shell_NotifyIconW(NIM_MODIFY, &data);
    trayShown_ = which;
}

// The icon tells whether a script runs (or is paused); the tip lists them.
void TfmMain::UpdateTray() {
    if (!trayAdded_) return;
    const ScriptTabs::RefreshResult r = script_->Tabs().Summary();
    // Running: the icon alternates between idle and run (or pause) on each
    // refresh tick; idle again once every script has stopped.
    int icon = 0;
    if (r.anyRunning) icon = trayBlink_ ? 0 : (r.anyPaused ? 2 : 1);
    SetTrayIcon(icon);
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    data.uID = static_cast<UINT>(reinterpret_cast<UINT_PTR>(hwnd_));
    data.uFlags = NIF_TIP;
    std::wstring tip = Widen(r.trayTip);
    if (tip.empty()) {
        wchar_t caption[64]{};
        GetWindowTextW(hwnd_, caption, 64);
        tip = caption;
    }
    wcsncpy(data.szTip, tip.substr(0, 63).c_str(), 63);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TfmMain::OnTray(LPARAM lp) {
    switch (LOWORD(lp)) {
        case WM_LBUTTONDBLCLK:
            OnCommand(cmd::kTrayRestore, 0, nullptr);
            return;
        case WM_RBUTTONDOWN: {
            POINT at{};
            GetCursorPos(&at);
            SetForegroundWindow(hwnd_);
            TrackPopupMenu(menus_.Find(menu::kTray), TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
            return;
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------- tab refresh

void TfmMain::UpdateTabTimer() {
    const bool colours = settings_.dravnik.showRunningScripts;
    script_->SetStripOptions(colours, settings_.script.tabRunMarks);
    // The tray icon and tip follow the scripts too, so the timer runs while
    // the icon is shown as well.
    if (colours || settings_.dravnik.showRunningScriptsOnTaskbar || trayAdded_)
        SetTimer(hwnd_, timer::kTabs, 250, nullptr);
    else
        KillTimer(hwnd_, timer::kTabs);
}

void TfmMain::OnTabTimer() {
    const ScriptTabs::RefreshResult r = script_->RefreshTabs();
    trayBlink_ = !trayBlink_;
    UpdateTray();
    if (settings_.dravnik.showRunningScriptsOnTaskbar) {
        const std::wstring caption = r.runningNames.empty() ? Widen(kWindowHint) : Widen(r.runningNames);
        wchar_t now[256]{};
        GetWindowTextW(hwnd_, now, 255);
        if (caption != now) SetWindowTextW(hwnd_, caption.c_str());
    }
}

// ---------------------------------------------------------------- shutdown

void TfmMain::Shutdown(bool saveSettings) {
    if (shutDown_) return;
    shutDown_ = true;
    // Hotkeys go first: none may fire into a closing program.
    if (hotkeys_) hotkeys_->ReleaseAll();
    if (tools_) tools_->StopAll();

    // Modified scripts are kept: the old file becomes its ".bak", a script
    // without a file goes to "Scripts\autosaved_<slot>.txt". Every slot is
    // told to stop.
    KillTimer(hwnd_, timer::kTabs);
    script_->Tabs().SaveModifiedAtExit(settings_.script.saveScriptsOnExit);
    host_->CloseLogFile();
    if (saveSettings) SaveAtExit();
    script_->EnableEditor(false);

    // Script threads may be waiting for this thread: serve them until every
    // one has parked, then release them for good and join.
    for (int slot = 0; slot < core::ScriptEngine::kSlots; ++slot) {
        auto s = engine_->Script(slot);
        if (!s) continue;
        s->RequestStop();
        s->Wake();
        for (int i = 0; i < 5000 && !s->IsSuspended(); ++i) {
            dispatcher_.RunPending();
            Sleep(1);
        }
    }
    // The launcher's and the monitor's threads may wait for this thread.
    clientTools_->Close();
    dispatcher_.Close();
    engine_->ShutdownAll();
    // Only now: a script stopped inside a plugin call must have left it.
    plugins_->Unload();
    if (trayAdded_) ShowTrayIcon(false);
    first_.Destroy();
    if (hwnd_) DestroyWindow(hwnd_);
}

}  // namespace dravnik::ui
