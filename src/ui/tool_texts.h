// The numbered texts the tools show, in the language in force; the English
// text where that language lacks one.
#pragma once

#include <string>
#include <string_view>

#include "core/codepage.h"
#include "core/texts.h"

namespace dravnik::ui {

inline std::string ToolText(int number, std::string_view english) {
    std::string text = core::Text(number);
    return text.empty() ? std::string(english) : text;
}

// The host's error box takes UTF-8; the tools' texts are code page 1251.
inline std::string ErrorBoxText(std::string_view cp1251) { return core::Cp1251ToUtf8(cp1251); }

}  // namespace dravnik::ui
