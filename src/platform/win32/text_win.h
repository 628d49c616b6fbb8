// Conversion between the engine's 8-bit text and the UTF-16 of the Windows
// API. The engine never sees UTF-16; every Win32 call that takes or returns
// text goes through these. Script text is code page 1251 (Widen, Narrow);
// the interface texts and what the engine hands its host to show or log
// are UTF-8 (WidenUtf8, NarrowUtf8), see core/texts.h.
#pragma once

#include <string>
#include <string_view>

namespace dravnik::platform::win32 {

constexpr unsigned kEngineCodePage = 1251;

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);
std::wstring WidenUtf8(std::string_view text);
std::string NarrowUtf8(std::wstring_view text);

// FormatMessage text of a system error code, without the trailing line break.
std::string SystemErrorText(unsigned long code);

}  // namespace dravnik::platform::win32
