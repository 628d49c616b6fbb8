#include <windows.h>

#include <string>

#include "platform/win32/handles_win.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

bool SendOne(INPUT& input) { return SendInput(1, &input, sizeof(INPUT)) == 1; }

bool RunningUnderWine() {
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

}  // namespace

std::optional<Point> Win32Input::CursorPos() {
    POINT p;
    if (!GetCursorPos(&p)) return std::nullopt;
    return Point{p.x, p.y};
}

bool Win32Input::SetCursorPos(Point screen) {
    if (!::SetCursorPos(screen.x, screen.y)) return false;
    if (!RunningUnderWine()) return true;
    // Under Wine the display reports cursor moves back asynchronously, and a
    // late report of an earlier move can undo this one a few milliseconds
    // later. Look again once the display has caught up, and move again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        Sleep(15);
        POINT now;
        if (!GetCursorPos(&now) || (now.x == screen.x && now.y == screen.y)) return true;
        ::SetCursorPos(screen.x, screen.y);
    }
    return true;
}

bool Win32Input::MouseButtonEvent(MouseButton b, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    switch (b) {
        case MouseButton::Left: input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
        case MouseButton::Right: input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
        case MouseButton::Middle: input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    }
    // The extra information is what the system reports for the current message.
    input.mi.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    return SendOne(input);
}

bool Win32Input::MouseWheelEvent(int amount) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(amount);
    input.mi.dwExtraInfo = static_cast<ULONG_PTR>(GetMessageExtraInfo());
    return SendOne(input);
}

bool Win32Input::KeyEvent(std::uint16_t vk, std::uint16_t scan, bool down, bool extended) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = (down ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return SendOne(input);
}

std::uintptr_t Win32Input::LayoutOfThread(std::uint32_t threadId) {
    return reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(threadId));
}

std::string Win32Input::LayoutName() {
    char name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameA(name)) return {};
    return name;
}

std::uintptr_t Win32Input::LoadLayout(std::string_view name, bool activate) {
    const std::string id(name);
    return reinterpret_cast<std::uintptr_t>(LoadKeyboardLayoutA(id.c_str(), activate ? KLF_ACTIVATE : 0));
}

std::uintptr_t Win32Input::ActivateLayout(std::uintptr_t hkl) {
    return reinterpret_cast<std::uintptr_t>(::ActivateKeyboardLayout(reinterpret_cast<HKL>(hkl), 0));
}

// The Unicode forms: the A ones would read the code page 1251 character in
// the system's ANSI code page, and find no key for Cyrillic where that is
// not 1251.
std::int16_t Win32Input::KeyForChar(char c) {
    const std::wstring wide = Widen(std::string_view(&c, 1));
    return wide.size() == 1 ? ::VkKeyScanW(wide[0]) : -1;
}

std::uint32_t Win32Input::MapKey(std::uint32_t code, std::uint32_t mapType) {
    return ::MapVirtualKeyW(code, mapType);
}

}  // namespace dravnik::platform::win32
