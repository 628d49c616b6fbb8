// Code page 1251 <-> UTF-8, for texts written in UTF-8 in the source (the
// message tables) and for consoles and files outside Windows.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::core {

// Characters outside code page 1251 become "?"; malformed UTF-8 bytes too.
std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view text);

}  // namespace dravnik::core
