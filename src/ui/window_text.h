// The text of a window or control, as the Win32 API gives it.
#pragma once

#include <windows.h>

#include <string>

namespace dravnik::ui {

inline std::wstring WindowTextOf(HWND w) {
    const int n = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(w, text.data(), n + 1)));
    return text;
}

}  // namespace dravnik::ui
