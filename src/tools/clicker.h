// What one tick of an auto-clicker row sends: row 0 clicks at its point of
// the main client window in one of four ways, rows 1 to 5 press their key in
// the main client window (1 to 3) or the second window (4 and 5). All of it
// is window messages, so the target need not have the focus.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace dravnik::tools {

// The items of row 0's list, in its order.
enum class ClickKind { DoubleLeft = 0, DoubleRight = 1, LeftClick = 2, RightClick = 3 };
constexpr int kClickKindCount = 4;
// The key lists offer the key name table without its last two names ("Esc"
// and "Space", which repeat "Escape" and "Spacebar").
constexpr int kClickerKeyCount = 99;
constexpr int kClickerRows = 6;

// The messages of a click at a client point (lParam x + 65536 y), each
// mouse message after a WM_SETCURSOR that carries the window itself and
// HTCLIENT with the mouse message.
void Click(platform::WindowService& windows, platform::Hwnd w, ClickKind kind, platform::Point at);

// A key press of a key-name entry: key down, its character (when the key
// has one), key up, and a backspace character after it when asked and the
// key has a character.
void PressKey(platform::InputService& input, platform::WindowService& windows, platform::Hwnd w, int keyEntry,
              bool backspace);

// What a row's tick does with its remaining count (-1 endless): Stop when
// none is left, else Act (the count goes down by one when it is positive).
enum class TickStep { Act, Stop };
TickStep CountDown(std::int32_t& remaining);

}  // namespace dravnik::tools
