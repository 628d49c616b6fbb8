// The colour at a point, as the color function and get color read it: the
// screen first, and for black (or nothing read) the window's own image,
// which it draws itself, so a covered window still reads right.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/types.h"

namespace dravnik::core {

class TScanThread;

// (x, y) are client coordinates of the window (the handle, else the line's
// work window), or screen coordinates when absolute. A handle reads only
// from that window's image. -1 when nothing could be read; then, with
// logging and the colour-error option on, "pixel not found" is logged under
// logName (the statement's own name when empty).
std::int64_t ReadPointColour(TScanThread& script, std::int32_t x, std::int32_t y, platform::Hwnd handle,
                             bool absolute, std::string_view logName);

}  // namespace dravnik::core
