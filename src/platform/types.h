// Plain value types shared by the engine and the platform layer.
//
// Values keep the shape they have on Windows, so a test can assert exactly
// what reaches a window: window handles are 32-bit integers (user handles fit
// in 32 bits on every Windows, 64-bit processes included), colours have red
// in the low byte, and message parameters are pointer-sized integers.
#pragma once

#include <cstdint>

namespace dravnik::platform {

using Hwnd = std::uint32_t;       // 0 = no window
using Handle = std::uintptr_t;    // kernel object (process, file); 0 = none
using Colour = std::uint32_t;     // 0x00BBGGRR, as COLORREF
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr Colour Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// Mouse messages carry the point packed as two signed 16-bit halves.
constexpr LParam PackPoint(std::int32_t x, std::int32_t y) {
    return static_cast<LParam>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(x)) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16));
}
constexpr Point UnpackPoint(LParam lp) {
    auto v = static_cast<std::uint32_t>(lp);
    return {static_cast<std::int16_t>(v & 0xFFFF), static_cast<std::int16_t>(v >> 16)};
}

}  // namespace dravnik::platform
