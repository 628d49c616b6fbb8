// A window's own picture, for the statements that read one: color with a
// handle, findcolor and findimage of a window, printscreen of a window.
#pragma once

#include "platform/image.h"
#include "platform/types.h"

namespace dravnik::core {

class TScanThread;

// The window's image as the platform gives it; false when there is none.
// When the window drew nothing and the screen under it stood in, its pixels
// are those of whatever covers the window: the script's log says so, once
// per window and run.
bool CaptureWindowImage(TScanThread& script, platform::Hwnd w, platform::Image24& out);

}  // namespace dravnik::core
