// Small pieces every window of the program needs.
#pragma once

#include <windows.h>

namespace dravnik::ui {

// Registers a window class of the program: arrow cursor, button-face
// background. Registering a class twice is harmless.
void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

// The system's message font; at `height` pixels (a negative LOGFONT height)
// when not 0. Null when the system gives no metrics.
HFONT CreateMessageFont(LONG height = 0);

}  // namespace dravnik::ui
