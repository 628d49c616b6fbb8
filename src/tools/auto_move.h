// Auto-move: drags the item under the mouse to a preset point of the same
// window (or, swapped, from the preset point to the mouse), typing the
// amount into the game's quantity prompt between the press and the
// release. Meant for moving loot and stacks in a game client quickly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "tools/text_macro.h"

namespace dravnik::tools {

struct DragOrder {
    platform::Point preset;        // client coordinates of the window under the mouse
    std::int32_t count = 0;        // typed into the prompt; 0 types nothing
    bool swapEnds = false;         // from the preset point to the mouse
    bool moveMouse = false;        // the real cursor goes along
    std::uint32_t pickUpDelay = 350;
    std::uint32_t afterCountDelay = 0;
};

// A delay field: empty is none; nothing for a text that is no number.
std::optional<std::uint32_t> ParseDelay(std::string_view text);

// The drag at the cursor; false (nothing posted) when no window is under
// it.
bool Drag(platform::Platform& platform, const DragOrder& order, const ResponsiveWait& wait);

// The point of the window under the cursor in its client coordinates, and
// that window; nothing when no window is there.
struct PointedPoint {
    platform::Hwnd window = 0;
    platform::Point client;
};
std::optional<PointedPoint> PointUnderCursor(platform::Platform& platform);

}  // namespace dravnik::tools
