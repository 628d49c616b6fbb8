// The main window's part of the Settings menu's options: the online manual,
// and the windows that open at start-up.
#include "ui/main_window.h"
// after windows.h
#include <shellapi.h>

#include "platform/win32/text_win.h"

namespace dravnik::ui {

using platform::win32::Widen;

void TfmMain::OpenOnlineManual() {
    const std::wstring address = Widen(kOnlineManualAddress);
    // ShellExecute answers 32 or less when nothing could take the address.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(hwnd_, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) MessageBoxW(hwnd_, address.c_str(), L"Error launch link", MB_OK | MB_ICONERROR);
}

void TfmMain::OpenStartupWindows() {
    // The character window opens as its button opens it, so its button
    // shows it open.
    if (settings_.dravnik.autoOpenWin & autoopen::kCharPanel) commands_.Run("sbCharParams", settings_, State());
}

}  // namespace dravnik::ui
