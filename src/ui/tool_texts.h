// The numbered texts the tools show, in the language in force; the English
// text where that language lacks one.
#pragma once

#include <string>
#include <string_view>

#include "core/texts.h"

namespace dravnik::ui {

inline std::string ToolText(int number, std::string_view english) {
    std::string text = core::Text(number);
    return text.empty() ? std::string(english) : text;
}

}  // namespace dravnik::ui
