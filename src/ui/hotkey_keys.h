// The keys of global hotkeys: the names a hotkey can be registered with,
// each standing for one Windows virtual key; the longer list the editing
// window offers; the key text users read ("Ctrl + Alt + A"); and the
// modifier flags the system's hotkey service takes.
//
// Portable: the virtual keys and flags are the Windows values as numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/settings_values.h"

namespace dravnik::ui {

struct HotkeyKey {
    std::string_view name;
    std::uint16_t virtualKey;
};

constexpr int kRegistrableKeyCount = 95;

// The 95 names a hotkey can be registered with.
std::span<const HotkeyKey> RegistrableKeys();
// The virtual key of a registrable name, compared without regard to letter
// case; nothing for any other name (WindowsLeft, Esc, Space, "{" ... are
// offered by the editing list but cannot be registered).
std::optional<std::uint16_t> HotkeyVirtualKey(std::string_view name);

// The editing window's list: the 101 names of the key name table, in its
// order.
std::vector<std::string_view> HotkeyEditKeyNames();

// "Ctrl + ", "Alt + ", "Shift + " in this order for the modifiers present,
// then the key: Ctrl + Alt + A.
std::string HotkeyKeyText(std::uint8_t modifiers, std::string_view key);
inline std::string HotkeyKeyText(const HotkeyValue& h) { return HotkeyKeyText(h.modifiers, h.key); }

// The system's modifier flags (MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4) of
// the program's bits (Shift 1, Alt 2, Ctrl 4).
std::uint32_t HotkeySystemModifiers(std::uint8_t modifiers);

// The key shown on a control that starts the hotkey's action. A menu
// caption keeps its text up to the first blank: "Record " becomes
// "Record (Alt + Insert)". A hint keeps its text up to the first ".":
// "Macros panel" becomes "Macros panel (Ctrl + M)". A key shown earlier is
// replaced, not added to.
std::string CaptionWithKey(std::string_view caption, std::string_view keyText);
std::string HintWithKey(std::string_view hint, std::string_view keyText);

}  // namespace dravnik::ui
