/*
 * Ties global hotkeys to a hidden window and passes its messages on. Register and Unregister
 * attach combinations to this window's handle, and WM_HOTKEY and WM_TIMER reach onHotkey and
 * onTimer. Claim and Release hold a named mutex so copies of the program do not take the same
 * combination, and Key injects one key press or release.
 */
#include "ui/hotkey_system_win.h"

#include "platform/win32/text_win.h"

namespace dravnik::ui {

using platform::win32::Widen;

HotkeySystemWin::HotkeySystemWin(HINSTANCE instance) : FormWindow(instance, nullptr) {
    Class cls;
    cls.name = L"TDravnikHotkeys";
    Place place;
    // A zero-sized popup tool window: it is never shown and stays off the taskbar, yet gives
    // hotkeys and timers a handle to target.
    place.exStyle = WS_EX_TOOLWINDOW;
    place.style = WS_POPUP;
    place.x = place.y = 0;
    place.width = place.height = 0;
    // Without a title it stays out of the window list.
    Create(cls, L"", place);
}

HotkeySystemWin::~HotkeySystemWin() = default;

std::wstring HotkeySystemWin::ClaimName(const std::string& keyText) {
    std::string name = "Dnkmutex_";
    // "Ctrl + \" becomes "Dnkmutex_Ctrl + Backslash"; other characters pass unchanged.
    for (char c : keyText) name += c == '\\' ? std::string("Backslash") : std::string(1, c);
    return Widen(name);
}

// A combination another copy of the program holds exists as a mutex of
// that name already; this copy keeps its own open (not owned) for as long
// as the hotkey is registered.
std::uintptr_t HotkeySystemWin::Claim(const std::string& keyText) {
    const std::wstring name = ClaimName(keyText);
    // The open handle is only a probe: a mutex that already exists means another copy holds the
    // key, so it is closed and 0 returned.
    if (HANDLE existing = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())) {
        CloseHandle(existing);
        return 0;
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) return 0;
    // A mutex created by another copy since the probe comes back here as a handle to that same
    // mutex, so it is closed and the claim refused.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return 0;
    }
    return reinterpret_cast<std::uintptr_t>(mutex);
}

void HotkeySystemWin::Release(std::uintptr_t claim) {
    if (claim) CloseHandle(reinterpret_cast<HANDLE>(claim));
}

bool HotkeySystemWin::Register(int id, std::uint32_t systemModifiers, std::uint16_t virtualKey) {
    // False without a window or when the system refuses the combination, for example one another
    // program registered.
    return hwnd_ && RegisterHotKey(hwnd_, id, systemModifiers, virtualKey) != FALSE;
}

void HotkeySystemWin::Unregister(int id) {
    if (hwnd_) UnregisterHotKey(hwnd_, id);
}

void HotkeySystemWin::Key(std::uint16_t virtualKey, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = virtualKey;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    // These keys need the extended flag; without it the scan code names a different key, such as a
    // numeric-keypad one.
    switch (virtualKey) {
        case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK:
        case VK_SNAPSHOT: case VK_APPS:
            in.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
            break;
        default:
            break;
    }
    if (!down) in.ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof in);
}

void HotkeySystemWin::Sleep(std::uint32_t ms) { ::Sleep(ms); }

LRESULT HotkeySystemWin::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_HOTKEY:
            // wParam carries the registered hotkey id here and the timer id below; other messages
            // go to FormWindow.
            if (onHotkey) onHotkey(static_cast<int>(wp));
            return 0;
        case WM_TIMER:
            if (onTimer) onTimer(wp);
            return 0;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
