// Code page 1251 <-> UTF-8, for texts written in UTF-8 in the source (the
// message tables) and for consoles and files outside Windows; and single
// characters as UTF-16, as character messages carry them.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::core {

// Characters outside code page 1251 become "?"; malformed UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);
// One character as UTF-16, as the system converts it (0x98, which has no
// character, stays U+0098).
char16_t Cp1251ToUtf16(char c);

}  // namespace dravnik::core
