// What the launcher, the auto-login and the GM page monitor do to a client
// from their own threads: read the head of its last system message, click
// at a point of its client area, and find the window a new process shows.
//
// Portable: windows and processes come from the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::client {

// The first 16 bytes of the last system message (`LMess` -> q1 -> q2), as
// 8-bit text up to its first 0, or as UTF-16 when the second byte is below
// 32. Sixteen bytes of UTF-16 hold only eight characters, too few for
// "GM Page from", so a wide message takes the next 16 bytes as well.
// Nothing when a read comes back short or the address is 0.
std::optional<std::string> ReadMessageHead(platform::ProcessService& processes, platform::Handle process,
                                           std::uint32_t messageAddress);

bool BeginsWith(std::string_view text, std::string_view head);

// A click as the login screens take it: WM_LBUTTONDOWN and WM_LBUTTONUP
// posted with wParam 0 and the client point in lParam.
void PostClick(platform::WindowService& windows, platform::Hwnd window, int x, int y);

// The first visible top-level window of a process, in z-order; 0 for none.
platform::Hwnd FirstVisibleWindowOf(platform::WindowService& windows, std::uint32_t processId);

}  // namespace dravnik::client
