// Typing a text macro of the macro strip into a window: up to three lines,
// each as posted characters with an optional Enter after it, the macro's
// pause between lines, in the player's national keyboard layout, and the
// window brought forward at the end (usually a game client's chat line).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::tools {

// The macro strip's buttons: 67 pixels each, as many as fit the screen's
// width, at most 22.
constexpr int kMacroButtonWidth = 67;
constexpr int kMaxMacroButtons = 22;
constexpr int MacroButtonCount(int screenWidth) {
    const int n = screenWidth / kMacroButtonWidth;
    return n < 0 ? 0 : n > kMaxMacroButtons ? kMaxMacroButtons : n;
}

struct TextMacro {
    bool enter = true;
    std::string pause = "800";
    std::array<std::string, 3> lines;  // empty lines are skipped
};

// Waits that long, keeping the user interface responsive.
using ResponsiveWait = std::function<void(std::uint32_t ms)>;

// One line: WM_CHAR per character (lParam: the scan code of the character
// taken as a virtual key, repeat count 1, bits 30 and 31 set), then
// WM_CHAR 13 with lParam 0 when enter is on; typed in `layout` when the
// active one differs, then "00000409" is activated.
void TypeLine(platform::Platform& platform, platform::Hwnd target, std::string_view line, bool enter,
              std::string_view layout);

// The whole macro. False when its pause is no pause text: the lines typed
// before it stay typed, nothing more is, and the window is not brought
// forward.
bool TypeMacro(platform::Platform& platform, platform::Hwnd target, const TextMacro& macro, std::string_view layout,
               const ResponsiveWait& wait);

}  // namespace dravnik::tools
