// The rules of pointing at a window: which of its five cases Ctrl+A takes,
// the colour under the cursor, how captured points and colours are written
// on their buttons and into scripts, the window list of the "W" button, and
// the cursor readout in the caption.
//
// Portable: the windows and the screen come from the platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dravnik::ui {

// ---------------------------------------------------------------- Ctrl+A

enum class CtrlACase {
    SelectAll,   // from the menu on the Script page while the global hotkey does the capture
    GmPage,      // the GM page's select button is down
    Login,       // the launcher's Login button is down
    ScriptPage,  // bind the shown slot (or all of them) and capture the point
    OtherPage,   // the main client window, and the page's own use of the point
};

struct CtrlAState {
    bool fromMenu = false;            // the key reached the program's window (not the global hotkey)
    bool globalHotkeyOn = false;      // "Set work window" is registered
    bool scriptPageShown = false;
    bool gmPageSelecting = false;
    bool loginSelecting = false;
};

// The first case that applies, in this order.
CtrlACase ChooseCtrlACase(const CtrlAState& state);

// ---------------------------------------------------------------- points and colours

// The screen pixel with GetPixel; when that reads 0 (black, or a window the
// screen cannot read from), the pixel copied into a 1x1 picture instead.
platform::Colour CaptureColour(platform::ScreenService& screen, platform::Point at);

// "812, 440".
std::string PointText(platform::Point p);
// The same back; nothing unless it is two integers around a comma.
std::optional<platform::Point> ParsePointText(std::string_view text);
// Decimal, or "0x" and six hexadecimal digits.
std::string ColourText(platform::Colour c, bool hex);
// "rgb- 255 255 255".
std::string ColourHint(platform::Colour c);

// What the insert buttons put into a script.
std::string RelativeInsert(std::string_view caption);  // "300, 250 "
std::string AbsoluteInsert(std::string_view caption);  // "812, 440 abs"
std::string ColourInsert(std::string_view caption);    // "16777215 "
std::string KeyInsert(std::string_view keyName);       // "{Enter} "

// ---------------------------------------------------------------- the window list

struct WindowListEntry {
    platform::Hwnd window = 0;
    std::string text;   // as listed: "  456 > * Tooltip"
    std::string title;  // the window's title alone
};

// Top-level windows in z-order, topmost first, without those with an empty
// title and, unless `all`, the invisible ones. Each entry is the owning
// process id padded with blanks to four characters, a blank, "> " for an
// owned window, "* " for an invisible one, and the title (at most 79
// characters).
std::vector<WindowListEntry> ListTopWindows(platform::WindowService& windows, bool all);

// ---------------------------------------------------------------- the caption readout

// "r." (relative) or "a." (absolute), x "," y, two blanks, and the colour
// as "0x" with six hexadecimal digits or in decimal.
std::string CursorReadout(bool relative, platform::Point p, platform::Colour c, bool hex);

}  // namespace dravnik::ui
