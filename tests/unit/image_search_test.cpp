// The colour and image searches over pictures in memory: the rules on small
// pictures, and every kernel the processor has against the plain reference
// on random ones.
#include "actions/image_search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>

#include "actions/image_search_kernels.h"
#include "unit/image_search_reference.h"

namespace dravnik::actions {
namespace {

using platform::Colour;
using platform::Image24;
using platform::Point;
using platform::Rect;
using platform::Rgb;

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kGrey = Rgb(90, 90, 90);

// Runs a test body once with every kernel this processor has.
class EachKernel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { ForceSearchKernel(GetParam().c_str()); }
    void TearDown() override { ForceSearchKernel(nullptr); }
};

std::vector<std::string> KernelNames() {
    std::vector<std::string> names;
    for (const auto* k : search_kernels::Available()) names.emplace_back(k->name);
    return names;
}

std::vector<Point> Colours(const Image24& image, const ScanGrid& grid, const ColourQuery& q, std::size_t max = 0,
                           std::vector<Rect> readable = {}) {
    std::vector<Point> hits;
    EXPECT_TRUE(FindColour({&image, std::move(readable)}, grid, q, {max, nullptr}, hits));
    return hits;
}

ColourQuery Exact(Colour c) { return {true, c, {}}; }
ColourQuery List(std::vector<ColourRange> ranges) { return {false, 0, std::move(ranges)}; }

TEST(ColourRanges, BetweenOrdersEachChannelAndWideningStopsAtTheEnds) {
    const ColourRange r = ColourRange::Between(Rgb(200, 10, 50), Rgb(100, 20, 40));
    EXPECT_EQ(r.minRed, 100);
    EXPECT_EQ(r.maxRed, 200);
    EXPECT_EQ(r.minGreen, 10);
    EXPECT_EQ(r.maxGreen, 20);
    EXPECT_EQ(r.minBlue, 40);
    EXPECT_EQ(r.maxBlue, 50);
    const ColourRange w = r.Widened(25);
    EXPECT_EQ(w.minRed, 75);
    EXPECT_EQ(w.maxRed, 225);
    EXPECT_EQ(w.minGreen, 0);
    EXPECT_EQ(w.maxBlue, 75);
    EXPECT_EQ(ColourRange::Between(Rgb(250, 250, 250), Rgb(250, 250, 250)).Widened(25).maxRed, 255);
}

TEST(ColourRanges, DeviationIsPercentTimesTwoPointFiveSixTruncated) {
    const std::pair<std::int64_t, std::int32_t> cases[] = {{-1, -1}, {0, 0}, {1, 2}, {10, 25}, {50, 128},
                                                           {99, 253}, {100, 255}, {5000, 255}};
    for (const auto& [percent, tolerance] : cases) EXPECT_EQ(ChannelTolerance(percent), tolerance) << percent;
}

TEST_P(EachKernel, HitsComeRowByRowInTopDownCoordinatesOfABottomUpPaddedImage) {
    // Width 5 pads every row with one byte: a row read at the wrong place
    // shows as a wrong hit.
    Image24 image(5, 4, kGrey);
    image.Set(4, 0, kRed);
    image.Set(0, 1, kRed);
    image.Set(2, 3, kRed);
    EXPECT_EQ(Colours(image, {{0, 0, 5, 4}}, Exact(kRed)), (std::vector<Point>{{4, 0}, {0, 1}, {2, 3}}));
    // Two of them, then the search ends.
    EXPECT_EQ(Colours(image, {{0, 0, 5, 4}}, Exact(kRed), 2), (std::vector<Point>{{4, 0}, {0, 1}}));
    // A colour with a fourth byte equals no pixel.
    EXPECT_TRUE(Colours(image, {{0, 0, 5, 4}}, Exact(0x01000000 | kRed)).empty());
}

TEST_P(EachKernel, StepsTestEveryNthColumnAndRowFromTheCorner) {
    Image24 image(100, 100, kRed);
    const auto hits = Colours(image, {{0, 0, 100, 100}, 2, 2}, Exact(kRed));
    ASSERT_EQ(hits.size(), 2500u);
    EXPECT_EQ(hits[1], (Point{2, 0}));
    EXPECT_EQ(hits[50], (Point{0, 2}));
    // The grid starts at the area's corner, also when it starts off the image.
    const auto shifted = Colours(image, {{-3, -3, 10, 10}, 3, 3}, Exact(kRed));
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(shifted.front(), (Point{0, 0}));
    EXPECT_EQ(shifted[1], (Point{3, 0}));
    // Wide steps take the one-by-one path.
    EXPECT_EQ(Colours(image, {{1, 1, 100, 100}, 10, 50}, Exact(kRed)).size(), 20u);
}

TEST_P(EachKernel, RangesHoldEachChannelInclusively) {
    Image24 image(40, 1, kGrey);
    image.Set(1, 0, Rgb(200, 50, 0));    // at both lower... and upper ends
    image.Set(2, 0, Rgb(255, 0, 255));
    image.Set(3, 0, Rgb(199, 0, 0));     // red one below
    image.Set(4, 0, Rgb(230, 51, 7));    // green one above
    image.Set(39, 0, Rgb(210, 20, 99));  // in the last step of the row
    ColourRange r;  // R(200-255) G(0-50), any blue
    r.minRed = 200;
    r.maxGreen = 50;
    EXPECT_EQ(Colours(image, {{0, 0, 40, 1}}, List({r})), (std::vector<Point>{{1, 0}, {2, 0}, {39, 0}}));
    // A second range adds its pixels; an empty list finds nothing.
    EXPECT_EQ(Colours(image, {{0, 0, 40, 1}}, List({r, ColourRange::Between(kGrey, kGrey)})).size(), 40u - 2);
    EXPECT_TRUE(Colours(image, {{0, 0, 40, 1}}, List({})).empty());
}

TEST_P(EachKernel, OnlyReadablePartsAreSearched) {
    Image24 image(30, 3, kRed);
    const auto hits = Colours(image, {{0, 0, 30, 3}}, Exact(kRed), 0, {{0, 0, 10, 3}, {20, 1, 30, 2}});
    EXPECT_EQ(hits.size(), 3u * 10 + 10);
    EXPECT_EQ(hits[20], (Point{20, 1}));
}

TEST(ImagePatterns, RarestColourFirstAndTheTopLeftColourIsTransparent) {
    const Colour t = Rgb(255, 0, 255);
    Image24 bitmap(4, 3, t);
    bitmap.Set(1, 0, kGrey);
    bitmap.Set(2, 0, kGrey);
    bitmap.Set(3, 1, kRed);
    bitmap.Set(0, 2, kGrey);
    bitmap.Set(1, 2, Rgb(1, 2, 3));
    const auto p = ImagePattern::FromBitmap(bitmap);
    ASSERT_TRUE(p);
    // kRed and (1,2,3) are equally rare: kRed shows first in the rows.
    EXPECT_EQ(p->Anchor(), (Point{3, 1}));
    ASSERT_EQ(p->Points().size(), 5u);
    EXPECT_EQ(p->Points()[0].colour, kRed);
    EXPECT_EQ(p->Points()[1].colour, Rgb(1, 2, 3));
    EXPECT_EQ(p->Points()[1].dx, -2);
    EXPECT_EQ(p->Points()[1].dy, 1);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(p->Points()[i].colour, kGrey);
    EXPECT_EQ(p->Points()[2].dx, -2);  // grey in row order
    EXPECT_EQ(p->Points()[2].dy, -1);
    EXPECT_EQ(p->Reach(), (Rect{-3, -1, 1, 2}));
    EXPECT_EQ(p->Width(), 4);

    EXPECT_FALSE(ImagePattern::FromBitmap(Image24(3, 3, t)));
    EXPECT_FALSE(ImagePattern::FromBitmap(Image24(2049, 2048, t)));
}

struct ImageCase {
    const char* name;
    int accuracy;
    int tolerance;
    std::size_t max;
    std::vector<Point> corners;
    std::vector<int> matches;
};

TEST_P(EachKernel, ImagesAreFoundByAccuracyAndTolerance) {
    // A 4x4 picture with a transparent border corner, and the scene: one
    // exact copy, one with a single wrong pixel, one with every pixel a bit
    // off, and one cut by the image's right edge.
    const Colour t = Rgb(255, 0, 255);
    Image24 bitmap(4, 4, kRed);
    bitmap.Set(0, 0, t);
    bitmap.Set(3, 3, t);
    bitmap.Set(1, 1, Rgb(0, 0, 200));  // the anchor
    for (int x = 0; x < 4; ++x) bitmap.Set(x, 2, Rgb(0, 180, 0));
    Image24 scene(40, 12, kGrey);
    scene.Blit(bitmap, 0, 0, 2, 1, 4, 4);
    scene.Blit(bitmap, 0, 0, 10, 1, 4, 4);
    scene.Set(13, 2, kGrey);  // 13 of 14 points
    Image24 off = bitmap;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Colour c = bitmap.At(x, y);
            off.Set(x, y, Rgb(static_cast<std::uint8_t>(platform::RedOf(c) ? 240 : 10), platform::GreenOf(c),
                              platform::BlueOf(c)));
        }
    scene.Blit(off, 0, 0, 20, 6, 4, 4);
    scene.Blit(bitmap, 0, 0, 38, 6, 4, 4);  // 2 columns, 8 of 14 points... minus the corner
    for (const Point p : {Point{2, 1}, Point{10, 1}, Point{38, 6}}) scene.Set(p.x, p.y, kGrey);  // corners stay scene
    scene.Set(20, 6, kGrey);

    const auto pattern = ImagePattern::FromBitmap(bitmap);
    ASSERT_TRUE(pattern);
    ASSERT_EQ(pattern->Points().size(), 14u);
    const ImageCase cases[] = {
        {"exact", 100, -1, 0, {{2, 1}}, {14}},
        {"85 percent", 85, -1, 0, {{2, 1}, {10, 1}}, {14, 13}},
        {"tolerance 15 takes the shaded copy", 100, 15, 0, {{2, 1}, {20, 6}}, {14, 14}},
        {"tolerance 14 is not enough", 100, 14, 0, {{2, 1}}, {14}},
        {"the cut copy counts only what lies inside", 50, -1, 0, {{2, 1}, {10, 1}, {38, 6}}, {14, 13, 7}},
        {"count", 50, -1, 2, {{2, 1}, {10, 1}}, {14, 13}},
        {"nothing above 100", 101, -1, 0, {}, {}},
    };
    for (const ImageCase& c : cases) {
        std::vector<ImageHit> hits;
        const Rect area{0, 0, 40, 12};
        ASSERT_TRUE(FindImage({&scene, {}}, area, *pattern, {c.accuracy, c.tolerance}, {c.max, nullptr}, hits));
        std::vector<Point> corners;
        std::vector<int> matches;
        for (const ImageHit& h : hits) {
            corners.push_back(h.topLeft);
            matches.push_back(h.matches);
        }
        EXPECT_EQ(corners, c.corners) << c.name;
        EXPECT_EQ(matches, c.matches) << c.name;
        const auto reference = test::ReferenceFindImage(scene, {}, area, bitmap, c.accuracy, c.tolerance, c.max);
        EXPECT_EQ(reference.size(), hits.size()) << c.name;
    }
}

TEST_P(EachKernel, AStopRequestEndsTheSearchBeforeTheNextRow) {
    Image24 image(10, 10, kRed);
    std::atomic<bool> stop{true};
    std::vector<Point> hits;
    EXPECT_FALSE(FindColour({&image, {}}, {{0, 0, 10, 10}}, Exact(kRed), {0, &stop}, hits));
    EXPECT_TRUE(hits.empty());
    const auto pattern = ImagePattern::FromBitmap(Image24(2, 1, kGrey));
    ASSERT_FALSE(pattern);
    Image24 bitmap(2, 1, kGrey);
    bitmap.Set(1, 0, kRed);
    std::vector<ImageHit> images;
    const auto dot = ImagePattern::FromBitmap(bitmap);
    EXPECT_FALSE(FindImage({&image, {}}, {0, 0, 10, 10}, *dot, {100, -1}, {0, &stop}, images));
    EXPECT_TRUE(images.empty());
}

// ---------------------------------------------------------------- random pictures

// Each channel takes one of a few values on its own, so that colours are
// found often and pixels that agree in one or two channels only are common.
Image24 RandomImage(std::mt19937& rng, int w, int h, int values) {
    constexpr std::uint8_t kValues[] = {0, 255, 7, 128, 200, 31};
    Image24 image(w, h);
    std::uniform_int_distribution<int> pick(0, values - 1);
    auto channel = [&] { return kValues[pick(rng)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.Set(x, y, Rgb(channel(), channel(), channel()));
    return image;
}

ColourRange RandomRange(std::mt19937& rng) {
    std::uniform_int_distribution<int> v(0, 255);
    return ColourRange::Between(Rgb(static_cast<std::uint8_t>(v(rng)), static_cast<std::uint8_t>(v(rng)),
                                    static_cast<std::uint8_t>(v(rng))),
                                Rgb(static_cast<std::uint8_t>(v(rng)), static_cast<std::uint8_t>(v(rng)),
                                    static_cast<std::uint8_t>(v(rng))));
}

TEST(SearchKernels, FindColourAgreesWithThePlainSearchOnRandomPictures) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        std::uniform_int_distribution<int> size(1, 90);
        const Image24 image = RandomImage(rng, size(rng), size(rng) / 3 + 1, 1 + round % 6);
        ColourQuery q;
        if (round % 3 == 0) {
            q = Exact(image.At(static_cast<int>(rng() % image.Width()), 0));
        } else {
            q.exact = false;
            for (unsigned n = rng() % 6; n > 0; --n) q.ranges.push_back(RandomRange(rng));
        }
        std::uniform_int_distribution<int> corner(-5, 95);
        const int left = corner(rng), top = corner(rng) / 3;
        const int stepX = 1 + static_cast<int>(rng() % 3) * (round % 5 == 0 ? 5 : 1);
        const int stepY = 1 + static_cast<int>(rng() % 2);
        const ScanGrid grid{{left, top, left + size(rng), top + size(rng)}, stepX, stepY};
        std::vector<Rect> readable;
        if (round % 4 == 1) readable = {{3, 0, 40, 50}, {50, 2, 70, 6}};
        const std::size_t max = round % 6 == 0 ? 5 : 0;
        const auto expected = test::ReferenceFindColour(image, readable, grid, q, max);
        for (const std::string& kernel : KernelNames()) {
            ForceSearchKernel(kernel.c_str());
            EXPECT_EQ(Colours(image, grid, q, max, readable), expected) << kernel << ", round " << round;
        }
    }
    ForceSearchKernel(nullptr);
}

TEST(SearchKernels, FindImageAgreesWithThePlainSearchOnRandomPictures) {
    std::mt19937 rng(99);
    for (int round = 0; round < 150; ++round) {
        std::uniform_int_distribution<int> size(20, 80);
        const Image24 image = RandomImage(rng, size(rng), size(rng), 2 + round % 3);
        // A piece of the picture, some of it made transparent, so that it is
        // found at least where it was cut.
        std::uniform_int_distribution<int> side(1, 19);
        const int w = side(rng), h = side(rng);
        const int cx = static_cast<int>(rng() % static_cast<unsigned>(image.Width() - w + 1));
        const int cy = static_cast<int>(rng() % static_cast<unsigned>(image.Height() - h + 1));
        Image24 bitmap(w, h);
        bitmap.Blit(image, cx, cy, 0, 0, w, h);
        for (int k = static_cast<int>(rng() % 6); k > 0; --k)
            bitmap.Set(static_cast<int>(rng() % static_cast<unsigned>(w)),
                       static_cast<int>(rng() % static_cast<unsigned>(h)), bitmap.At(0, 0));
        const auto pattern = ImagePattern::FromBitmap(bitmap);
        if (!pattern) continue;
        const int accuracies[] = {100, 90, 80, 50, 0};
        const int accuracy = accuracies[rng() % 5];
        const int tolerance = round % 3 == 0 ? static_cast<int>(rng() % 60) : -1;
        std::vector<Rect> readable;
        const int w2 = image.Width() / 2;
        if (round % 4 == 1) readable = {{0, 0, w2, image.Height()}, {w2 + 3, 4, image.Width(), image.Height()}};
        auto jitter = [&] { return static_cast<int>(rng() % 10) - 5; };
        const Rect area{jitter(), jitter(), image.Width() - jitter(), image.Height() - jitter()};
        const std::size_t max = round % 5 == 0 ? 3 : 0;
        const auto expected = test::ReferenceFindImage(image, readable, area, bitmap, accuracy, tolerance, max);
        std::vector<ImageHit> hits;
        for (const std::string& kernel : KernelNames()) {
            ForceSearchKernel(kernel.c_str());
            hits.clear();
            ASSERT_TRUE(FindImage({&image, readable}, area, *pattern, {accuracy, tolerance}, {max, nullptr}, hits));
            ASSERT_EQ(hits.size(), expected.size()) << kernel << ", round " << round;
            for (std::size_t i = 0; i < hits.size(); ++i) {
                EXPECT_EQ(hits[i].topLeft, expected[i].topLeft) << kernel << ", round " << round;
                EXPECT_EQ(hits[i].matches, expected[i].matches) << kernel << ", round " << round;
            }
        }
        const Point anchor{cx + pattern->Anchor().x, cy + pattern->Anchor().y};
        if (readable.empty() && max == 0 && area.left <= anchor.x && anchor.x < area.right && area.top <= anchor.y &&
            anchor.y < area.bottom) {
            bool cut = false;
            for (const ImageHit& hit : hits) cut |= hit.topLeft == Point{cx, cy};
            EXPECT_TRUE(cut) << "round " << round;
        }
    }
    ForceSearchKernel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kernels, EachKernel, ::testing::ValuesIn(KernelNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace dravnik::actions
