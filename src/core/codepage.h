// Code page 1251 <-> Unicode: UTF-8 for texts written in UTF-8 in the source
// (the message tables) and for consoles and files outside Windows, single
// characters for the UTF-16 texts of files, of the game client and of the
// character messages sent to windows. The one table of the code page lives
// behind these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dravnik::core {

// Characters outside code page 1251 become "?"; malformed UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);
// One character as UTF-16, as the system converts it (0x98, which has no
// character, stays U+0098).
char16_t Cp1251ToUtf16(char c);

// The code page 1251 byte of a Unicode character; "?" when the code page has
// none (UTF-16 surrogates among them).
char Cp1251FromUnicode(std::uint32_t codePoint);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);
// The first `chars` characters of a UTF-8 text, never a character cut in
// two (continuation bytes go with the character before them).
std::string_view Utf8Head(std::string_view text, std::size_t chars);

}  // namespace dravnik::core
