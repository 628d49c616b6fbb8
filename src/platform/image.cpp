#include "platform/image.h"

#include <algorithm>
#include <cstring>

namespace dravnik::platform {

Image24::Image24(std::int32_t width, std::int32_t height, Colour fill) { Reset(width, height, fill); }

void Image24::Reset(std::int32_t width, std::int32_t height, Colour fill) {
    if (width <= 0 || height <= 0) {
        width_ = height_ = 0;
        stride_ = 0;
        bits_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bits_.assign(stride_ * static_cast<std::size_t>(height), 0);
    if (fill != 0) Fill(fill);
}

void Image24::Fill(Colour c) { FillRect({0, 0, width_, height_}, c); }

const std::uint8_t* Image24::Row(std::int32_t y) const {
    return bits_.data() + stride_ * static_cast<std::size_t>(height_ - 1 - y);
}

std::uint8_t* Image24::Row(std::int32_t y) {
    return bits_.data() + stride_ * static_cast<std::size_t>(height_ - 1 - y);
}

Colour Image24::At(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) return 0;
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    return Rgb(p[2], p[1], p[0]);
}

void Image24::Set(std::int32_t x, std::int32_t y, Colour c) {
    if (!Contains(x, y)) return;
    std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
    p[0] = BlueOf(c);
    p[1] = GreenOf(c);
    p[2] = RedOf(c);
}

void Image24::FillRect(Rect r, Colour c) {
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width_);
    r.bottom = std::min(r.bottom, height_);
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        std::uint8_t* p = Row(y) + static_cast<std::size_t>(r.left) * 3;
        for (std::int32_t x = r.left; x < r.right; ++x, p += 3) {
            p[0] = BlueOf(c);
            p[1] = GreenOf(c);
            p[2] = RedOf(c);
        }
    }
}

void Image24::Blit(const Image24& src, std::int32_t sx, std::int32_t sy, std::int32_t dx, std::int32_t dy,
                   std::int32_t w, std::int32_t h) {
    // Clip against the source, then against the destination.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min({w, src.width_ - sx, width_ - dx});
    h = std::min({h, src.height_ - sy, height_ - dy});
    if (w <= 0 || h <= 0) return;
    for (std::int32_t row = 0; row < h; ++row) {
        std::memcpy(Row(dy + row) + static_cast<std::size_t>(dx) * 3,
                    src.Row(sy + row) + static_cast<std::size_t>(sx) * 3, static_cast<std::size_t>(w) * 3);
    }
}

namespace {

void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Get32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

std::uint16_t Get16(std::string_view s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(s[at]) |
                                      (static_cast<std::uint8_t>(s[at + 1]) << 8));
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;

}  // namespace

std::string EncodeBmp(const Image24& image) {
    std::string out;
    const auto dataSize = static_cast<std::uint32_t>(image.Bits().size());
    out.reserve(kFileHeader + kInfoHeader + dataSize);
    out += "BM";
    Put32(out, static_cast<std::uint32_t>(kFileHeader + kInfoHeader) + dataSize);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(kFileHeader + kInfoHeader));
    Put32(out, static_cast<std::uint32_t>(kInfoHeader));
    Put32(out, static_cast<std::uint32_t>(image.Width()));
    Put32(out, static_cast<std::uint32_t>(image.Height()));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // BI_RGB
    Put32(out, dataSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.append(reinterpret_cast<const char*>(image.Bits().data()), image.Bits().size());
    return out;
}

bool DecodeBmp(std::string_view file, Image24& out, std::string* error) {
    // A search pattern or capture beyond this is a corrupt header, not a picture.
    constexpr std::int64_t kMaxSide = 32768;
    if (file.size() < kFileHeader + kInfoHeader) return Fail(error, "file too short for a bitmap header");
    if (file[0] != 'B' || file[1] != 'M') return Fail(error, "not a bitmap file");
    const std::uint32_t dataOffset = Get32(file, 10);
    const std::uint32_t headerSize = Get32(file, 14);
    if (headerSize < kInfoHeader) return Fail(error, "unsupported bitmap header");
    const auto width = static_cast<std::int32_t>(Get32(file, 18));
    const auto rawHeight = static_cast<std::int32_t>(Get32(file, 22));
    const std::uint16_t bpp = Get16(file, 28);
    const std::uint32_t compression = Get32(file, 30);
    if (bpp != 24) return Fail(error, "not a 24-bit bitmap");
    if (compression != 0) return Fail(error, "compressed bitmaps are not supported");
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Fail(error, "bitmap size out of range");
    const std::size_t stride = Image24::StrideFor(width);
    const std::size_t need = stride * static_cast<std::size_t>(height);
    if (dataOffset > file.size() || file.size() - dataOffset < need) return Fail(error, "bitmap data truncated");

    out.Reset(width, static_cast<std::int32_t>(height));
    const char* data = file.data() + dataOffset;
    if (!topDown) {
        std::memcpy(out.Bits().data(), data, need);
    } else {
        for (std::int32_t y = 0; y < out.Height(); ++y)
            std::memcpy(out.Row(y), data + stride * static_cast<std::size_t>(y), stride);
    }
    return true;
}

}  // namespace dravnik::platform
