// Conversion between the engine's 8-bit text (code page 1251) and the UTF-16
// of the Windows API. The engine never sees UTF-16; every Win32 call that
// takes or returns text goes through these.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::platform::win32 {

constexpr unsigned kEngineCodePage = 1251;

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// FormatMessage text of a system error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace dravnik::platform::win32
