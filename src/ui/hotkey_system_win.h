// The system's side of the global hotkeys: a hidden window of the program
// that holds the registrations (RegisterHotKey) and receives WM_HOTKEY, the
// named mutex ("Dnkmutex_" and the key text) by which copies of the program
// claim a key combination from each other, and the key a transparent
// hotkey hands on to the window in front (SendInput).
#pragma once

#include <functional>
#include <string>

#include "ui/form_window.h"
#include "ui/hotkey_board.h"

namespace dravnik::ui {

class HotkeySystemWin final : public FormWindow, public HotkeySystem {
public:
    explicit HotkeySystemWin(HINSTANCE instance);
    ~HotkeySystemWin() override;

    // The hotkey message's id, on the user-interface thread.
    std::function<void(int id)> onHotkey;
    // Timers set on this window (SetTimer with its handle) arrive here.
    std::function<void(UINT_PTR id)> onTimer;

    std::uintptr_t Claim(const std::string& keyText) override;
    void Release(std::uintptr_t claim) override;
    bool Register(int id, std::uint32_t systemModifiers, std::uint16_t virtualKey) override;
    void Unregister(int id) override;
    void Key(std::uint16_t virtualKey, bool down) override;
    void Sleep(std::uint32_t ms) override;

    // The mutex name of a key text; a backslash, which object names cannot
    // hold, is written out.
    static std::wstring ClaimName(const std::string& keyText);

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace dravnik::ui
