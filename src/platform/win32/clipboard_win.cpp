#include "platform/win32/clipboard_win.h"

#include <algorithm>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

bool OpenClipboardWaiting(HWND owner, ClipboardWait wait) {
    for (int attempt = 0; attempt < std::max(wait.attempts, 1); ++attempt) {
        if (attempt > 0) Sleep(wait.pauseMs);
        if (OpenClipboard(owner)) return true;
    }
    return false;
}

}  // namespace

ClipboardRead ReadClipboardText(HWND owner, std::string& out, ClipboardWait wait) {
    out.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return ClipboardRead::NoText;
    if (!OpenClipboardWaiting(owner, wait)) return ClipboardRead::Busy;
    ClipboardRead result = ClipboardRead::NoText;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(memory))) {
            const std::size_t room = GlobalSize(memory) / sizeof(wchar_t);
            std::size_t n = 0;
            while (n < room && p[n]) ++n;
            out = Narrow(std::wstring_view(p, n));
            GlobalUnlock(memory);
            result = ClipboardRead::Ok;
        }
    }
    CloseClipboard();
    return result;
}

bool WriteClipboardText(HWND owner, std::string_view text, ClipboardWait wait) {
    const std::wstring wide = Widen(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory) return false;
    auto* p = static_cast<wchar_t*>(GlobalLock(memory));
    if (!p) {
        GlobalFree(memory);
        return false;
    }
    std::copy(wide.begin(), wide.end(), p);
    p[wide.size()] = L'\0';
    GlobalUnlock(memory);
    if (!OpenClipboardWaiting(owner, wait)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    const bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!ok) GlobalFree(memory);
    return ok;
}

// One attempt each: the scripts wait for a busy clipboard themselves and
// give up when they are told to stop.
ClipboardRead Win32Clipboard::GetText(std::string& out) { return ReadClipboardText(nullptr, out); }

bool Win32Clipboard::SetText(std::string_view text) { return WriteClipboardText(nullptr, text); }

}  // namespace dravnik::platform::win32
