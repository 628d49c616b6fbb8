// Text on the clipboard, in the engine's code page: the one way in and out
// for the scripts' clipboard service and the editor's Cut, Copy and Paste.
// The clipboard holds it as Unicode text (CF_UNICODETEXT), so other
// programs see the Cyrillic letters as they are.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::platform::win32 {

// The clipboard is shared with every program; another one may hold it open
// for a moment. Opening it is tried `attempts` times, `pauseMs` apart.
struct ClipboardWait {
    int attempts = 1;
    DWORD pauseMs = 0;
};

// Ok with the text up to its NUL, or up to the end of the block when a
// program left the NUL out; NoText when the clipboard holds no text; Busy
// when it stayed open in another program. `owner` may be null.
ClipboardRead ReadClipboardText(HWND owner, std::string& out, ClipboardWait wait = {});

// Replaces the clipboard's contents with the text; false when the clipboard
// stayed busy or refused it.
bool WriteClipboardText(HWND owner, std::string_view text, ClipboardWait wait = {});

}  // namespace dravnik::platform::win32
