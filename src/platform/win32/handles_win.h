// Conversions between the engine's integer handles and the Win32 types.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/types.h"

namespace dravnik::platform::win32 {

// User handles are 32-bit values on every Windows; a 64-bit process gets
// them sign-extended.
inline HWND ToHwnd(Hwnd h) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(h))); }
inline Hwnd FromHwnd(HWND h) { return static_cast<Hwnd>(reinterpret_cast<std::uintptr_t>(h)); }
inline HANDLE ToHandle(Handle h) { return reinterpret_cast<HANDLE>(h); }
inline Handle FromHandle(HANDLE h) { return reinterpret_cast<Handle>(h); }

}  // namespace dravnik::platform::win32
