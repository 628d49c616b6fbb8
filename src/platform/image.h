// A 24-bit image in the layout of a Windows device-independent bitmap:
// rows stored bottom-up, each row blue, green, red per pixel and padded to a
// multiple of 4 bytes (3 * width + width % 4). Captures from the screen or a
// window arrive in this layout, and the colour and image searches read it
// directly, so it is kept as is instead of being flipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace dravnik::platform {

class Image24 {
public:
    Image24() = default;
    Image24(std::int32_t width, std::int32_t height, Colour fill = 0);

    static constexpr std::size_t StrideFor(std::int32_t width) {
        return static_cast<std::size_t>(width) * 3 + static_cast<std::size_t>(width % 4);
    }

    void Reset(std::int32_t width, std::int32_t height, Colour fill = 0);
    void Fill(Colour c);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::size_t Stride() const { return stride_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    // Pixel access in top-down coordinates (y = 0 is the top row).
    Colour At(std::int32_t x, std::int32_t y) const;
    void Set(std::int32_t x, std::int32_t y, Colour c);
    void FillRect(Rect r, Colour c);

    // Copies the w x h area at (sx, sy) of src to (dx, dy); parts outside
    // either image are skipped.
    void Blit(const Image24& src, std::int32_t sx, std::int32_t sy, std::int32_t dx, std::int32_t dy,
              std::int32_t w, std::int32_t h);

    // The top-down row y as a pointer to its first blue byte.
    const std::uint8_t* Row(std::int32_t y) const;
    std::uint8_t* Row(std::int32_t y);

    std::vector<std::uint8_t>& Bits() { return bits_; }
    const std::vector<std::uint8_t>& Bits() const { return bits_; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> bits_;  // bottom-up rows
};

// BMP files (24-bit, uncompressed, bottom-up), the format printscreen writes
// and findimage reads. Decoding checks every size against the data it has, so
// a truncated or hostile file gives an error and never reads past the buffer.
std::string EncodeBmp(const Image24& image);
bool DecodeBmp(std::string_view file, Image24& out, std::string* error = nullptr);

}  // namespace dravnik::platform
