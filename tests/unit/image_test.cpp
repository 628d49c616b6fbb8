#include "platform/image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace dravnik::platform {
namespace {

TEST(Image24, RowsArePaddedToFourBytes) {
    const std::pair<int, std::size_t> cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {1920, 5760}};
    for (const auto& [width, stride] : cases) {
        EXPECT_EQ(Image24::StrideFor(width), stride) << width;
        Image24 image(width, 3);
        EXPECT_EQ(image.Bits().size(), stride * 3);
    }
}

TEST(Image24, StoresRowsBottomUpAsBlueGreenRed) {
    Image24 image(2, 3);
    image.Set(1, 2, Rgb(10, 20, 30));  // bottom row, second pixel
    image.Set(0, 0, Rgb(1, 2, 3));      // top row, first pixel
    const auto& bits = image.Bits();
    EXPECT_EQ(bits[3], 30);  // first stored row is the bottom one: blue, green, red
    EXPECT_EQ(bits[4], 20);
    EXPECT_EQ(bits[5], 10);
    EXPECT_EQ(bits[2 * image.Stride() + 0], 3);
    EXPECT_EQ(image.At(1, 2), Rgb(10, 20, 30));
    EXPECT_EQ(image.At(0, 0), Rgb(1, 2, 3));
    EXPECT_EQ(image.At(5, 5), 0u) << "outside reads as black";
    image.Set(-1, 0, Rgb(9, 9, 9));  // ignored
}

TEST(Image24, BlitClipsAgainstBothImages) {
    Image24 src(4, 4, Rgb(200, 0, 0));
    Image24 dst(3, 3, Rgb(0, 0, 200));
    dst.Blit(src, -1, 2, 1, 0, 4, 4);
    // Source column -1 does not exist: copying starts at source (0, 2) into (2, 0).
    EXPECT_EQ(dst.At(1, 0), Rgb(0, 0, 200));
    EXPECT_EQ(dst.At(2, 0), Rgb(200, 0, 0));
    EXPECT_EQ(dst.At(2, 1), Rgb(200, 0, 0));
    EXPECT_EQ(dst.At(2, 2), Rgb(0, 0, 200));
}

TEST(Bmp, RoundTripKeepsEveryPixel) {
    Image24 image(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) image.Set(x, y, Rgb(static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 80), 7));
    const std::string file = EncodeBmp(image);
    EXPECT_EQ(file.size(), 54u + 16u * 3u);
    Image24 back;
    ASSERT_TRUE(DecodeBmp(file, back));
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.Height(), 3);
    EXPECT_EQ(back.Bits(), image.Bits());
}

TEST(Bmp, ReadsTopDownFiles) {
    Image24 image(2, 2);
    image.Set(0, 0, Rgb(255, 0, 0));
    std::string file = EncodeBmp(image);
    // Rewrite as top-down: negative height, rows in reading order.
    const int32_t negative = -2;
    std::memcpy(&file[22], &negative, 4);
    std::string rows = file.substr(54);
    file = file.substr(0, 54) + rows.substr(8, 8) + rows.substr(0, 8);
    Image24 back;
    ASSERT_TRUE(DecodeBmp(file, back));
    EXPECT_EQ(back.At(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(back.At(0, 1), 0u);
}

std::string Patched(std::string file, std::size_t at, uint32_t value) {
    std::memcpy(&file[at], &value, 4);
    return file;
}

TEST(Bmp, RejectsBrokenFilesWithoutReadingPastThem) {
    const std::string good = EncodeBmp(Image24(4, 4, Rgb(1, 2, 3)));
    std::string eightBit = good;
    eightBit[28] = 8;
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a bitmap", "PNG" + good.substr(3)},
        {"truncated header", good.substr(0, 40)},
        {"truncated pixels", good.substr(0, good.size() - 1)},
        {"8-bit", eightBit},
        {"compressed", Patched(good, 30, 1)},
        {"huge width", Patched(good, 18, 0x7FFFFFFF)},
        {"zero height", Patched(good, 22, 0)},
        {"height -2^31", Patched(good, 22, 0x80000000u)},
        {"data offset past the end", Patched(good, 10, 0xFFFFFFF0u)},
    };
    for (const auto& [name, file] : cases) {
        Image24 out;
        std::string error;
        EXPECT_FALSE(DecodeBmp(file, out, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(PackedPoint, HalvesAreSigned16Bit) {
    EXPECT_EQ(PackPoint(100, 200), 100 + 200 * 65536);
    EXPECT_EQ(static_cast<uint32_t>(PackPoint(-5, -20)), 0xFFECFFFBu);
    EXPECT_EQ(UnpackPoint(PackPoint(-5, -20)), (Point{-5, -20}));
    EXPECT_EQ(UnpackPoint(PackPoint(70000, 1)), (Point{70000 - 65536, 1})) << "only 16 bits travel";
}

}  // namespace
}  // namespace dravnik::platform
