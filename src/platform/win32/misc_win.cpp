// Clipboard, global atoms and sounds.
#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include <cstring>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

ClipboardRead Win32Clipboard::GetText(std::string& out) {
    out.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return ClipboardRead::NoText;
    if (!OpenClipboard(nullptr)) return ClipboardRead::Busy;
    ClipboardRead result = ClipboardRead::NoText;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            out = Narrow(text);
            GlobalUnlock(data);
            result = ClipboardRead::Ok;
        }
    }
    CloseClipboard();
    return result;
}

bool Win32Clipboard::SetText(std::string_view text) {
    const std::wstring wide = Widen(text);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!memory) return false;
    auto* dest = static_cast<wchar_t*>(GlobalLock(memory));
    std::memcpy(dest, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!ok) GlobalFree(memory);
    return ok;
}

std::uint16_t Win32Atoms::AddGlobal(std::string_view text) { return GlobalAddAtomW(Widen(text).c_str()); }

bool Win32Sound::PlayFile(std::string_view path) {
    return PlaySoundW(Widen(path).c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT);
}

bool Win32Sound::PlayWave(const std::vector<std::uint8_t>& wave) {
    if (wave.empty()) return false;
    return PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
}

// The raw wave file stored as "MSGWAV"; programs built without it (the test
// runners) have no alert sound.
bool Win32Sound::PlayAlert() {
    HRSRC found = FindResourceW(nullptr, L"MSGWAV", reinterpret_cast<LPCWSTR>(RT_RCDATA));
    if (!found) return false;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return false;
    return PlaySoundW(static_cast<LPCWSTR>(data), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT);
}

}  // namespace dravnik::platform::win32
