// Global atoms and sounds.
#include <windows.h>
// after windows.h
#include <mmsystem.h>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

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
