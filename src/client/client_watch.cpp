#include "client/client_watch.h"

#include <array>

#include "client/character.h"
#include "platform/messages.h"

namespace dravnik::client {

namespace {

constexpr std::size_t kHead = 16;

std::optional<std::uint32_t> ReadU32(platform::ProcessService& processes, platform::Handle process,
                                     std::uint64_t address) {
    std::uint8_t b[4];
    if (address == 0 || processes.Read(process, address, b, sizeof b) != sizeof b) return std::nullopt;
    return static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

}  // namespace

std::optional<std::string> ReadMessageHead(platform::ProcessService& processes, platform::Handle process,
                                           std::uint32_t messageAddress) {
    const auto q1 = ReadU32(processes, process, messageAddress);
    if (!q1) return std::nullopt;
    const auto q2 = ReadU32(processes, process, *q1);
    if (!q2 || *q2 == 0) return std::nullopt;
    std::array<std::uint8_t, 2 * kHead> bytes{};
    if (processes.Read(process, *q2, bytes.data(), kHead) != kHead) return std::nullopt;
    if (bytes[1] >= 32) {
        std::string text;
        for (std::size_t i = 0; i < kHead && bytes[i] != 0; ++i) text.push_back(static_cast<char>(bytes[i]));
        return text;
    }
    // The second half may lie beyond what the client can be read at; the
    // first eight characters then stand alone.
    std::size_t have = kHead;
    if (processes.Read(process, std::uint64_t{*q2} + kHead, bytes.data() + kHead, kHead) == kHead) have = 2 * kHead;
    return NarrowUtf16(std::span<const std::uint8_t>(bytes.data(), have), have / 2);
}

bool BeginsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

void PostClick(platform::WindowService& windows, platform::Hwnd window, int x, int y) {
    const platform::LParam at = platform::PackPoint(x, y);
    windows.Post(window, platform::wm::kLButtonDown, 0, at);
    windows.Post(window, platform::wm::kLButtonUp, 0, at);
}

platform::Hwnd FirstVisibleWindowOf(platform::WindowService& windows, std::uint32_t processId) {
    if (processId == 0) return 0;
    for (platform::Hwnd w : windows.TopLevel()) {
        std::uint32_t pid = 0;
        windows.ThreadProcessId(w, &pid);
        if (pid == processId && windows.Visible(w)) return w;
    }
    return 0;
}

}  // namespace dravnik::client
