// The one table of key names, shared by the keyboard statements, the key
// strings of recorded macros and the auto-key panel.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dravnik::actions {

struct KeyName {
    std::string_view name;
    std::uint16_t code;
};

constexpr int kKeyNameCount = 101;

// The table in its fixed order (positions matter: a position says whether
// the code is a virtual-key code or a character code).
std::span<const KeyName> KeyNames();

// The first entry whose whole name equals `name` in any letter case; -1
// when none does.
int FindKeyName(std::string_view name);

// Entries 0 to 28 and 65 to 85 carry virtual-key codes; the others (29 to
// 64, 86 to 100) character codes.
constexpr bool IsVirtualKeyEntry(int index) { return (index >= 0 && index <= 28) || (index >= 65 && index <= 85); }

}  // namespace dravnik::actions
