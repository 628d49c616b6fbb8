// The colour and image searches behind findcolor and findimage, over a
// 24-bit picture in memory (Image24: bottom-up rows of blue, green, red,
// padded). Nothing here knows the screen: the value functions capture the
// picture and turn image coordinates into the script's coordinates.
//
// Both searches visit rows from the top and pixels from the left, so hits
// come in the order a script sees them, and a count limit keeps the first
// ones. The scans use SSE2 or AVX2 where the processor has them (chosen at
// run time) and plain loops elsewhere; all give the same hits.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image.h"
#include "platform/types.h"

namespace dravnik::actions {

// Minimum and maximum of each channel, inclusive.
struct ColourRange {
    std::uint8_t minRed = 0, maxRed = 255;
    std::uint8_t minGreen = 0, maxGreen = 255;
    std::uint8_t minBlue = 0, maxBlue = 255;

    bool Contains(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
        return red >= minRed && red <= maxRed && green >= minGreen && green <= maxGreen && blue >= minBlue &&
               blue <= maxBlue;
    }
    // The range c1 to c2: each channel from the smaller to the larger value.
    static ColourRange Between(platform::Colour a, platform::Colour b);
    // Every channel widened by `by` on both sides, kept within 0 and 255.
    ColourRange Widened(int by) const;
};

// What findcolor looks for: one colour that a pixel must equal, or a list
// of ranges of which one must hold the pixel.
struct ColourQuery {
    bool exact = true;
    std::int64_t colour = 0;  // exact: nothing outside 0 to 0xFFFFFF equals a pixel
    std::vector<ColourRange> ranges;

    bool Matches(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
};

// A picture to search and the regions of it that hold real pixels: a screen
// capture across monitors has gaps that are no pixels at all, and a window
// image ends where the window ends. Nothing outside `readable` matches.
struct SearchImage {
    const platform::Image24* image = nullptr;
    std::vector<platform::Rect> readable;  // half-open, image coordinates; empty means the whole image
};

// The tested positions: from the area's top-left corner in steps, within
// the area (half-open, image coordinates; it may reach past the image).
struct ScanGrid {
    platform::Rect area;
    std::int32_t stepX = 1;
    std::int32_t stepY = 1;
};

struct SearchLimits {
    std::size_t maxHits = 0;                      // 0: no limit
    const std::atomic<bool>* stop = nullptr;      // looked at before every row
};

// findcolor: every tested pixel that matches, up to the limit. False when
// the search was stopped (the hits found until then are kept).
bool FindColour(const SearchImage& source, const ScanGrid& grid, const ColourQuery& query, const SearchLimits& limits,
                std::vector<platform::Point>& hits);

struct PatternPoint {
    std::int32_t dx = 0;  // from the anchor
    std::int32_t dy = 0;
    platform::Colour colour = 0;
};

// The points of a bitmap that findimage compares: every pixel but those of
// the transparent colour (the top-left pixel's), the points of the rarest
// colour first. Colours equally rare keep the order in which the rows, read
// from the top, first show them; within a colour the points follow the rows.
// The first point is the anchor; every point is kept as its offset from it.
class ImagePattern {
public:
    // Bitmaps beyond this many pixels are refused (a corrupt header, or no
    // picture anybody searches a screen for).
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 22;

    // Nothing when every pixel is transparent or the bitmap is too large.
    static std::optional<ImagePattern> FromBitmap(const platform::Image24& bitmap);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    platform::Point Anchor() const { return anchor_; }  // the anchor's place in the bitmap
    const std::vector<PatternPoint>& Points() const { return points_; }
    // The reach of the points around the anchor.
    platform::Rect Reach() const { return reach_; }  // half-open

    // A run of at most 16 neighbouring pixels of one bitmap row, compared as
    // a whole by the vector kernels; `mask` has bit 3k set for every pixel k
    // of the run that is a point.
    struct Run {
        std::int32_t dx = 0;  // first pixel, from the anchor
        std::int32_t dy = 0;
        std::uint64_t mask = 0;
        std::int32_t points = 0;
        std::uint8_t bytes[64] = {};  // blue, green, red of each pixel
    };
    const std::vector<Run>& Runs() const { return runs_; }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    platform::Point anchor_;
    platform::Rect reach_;
    std::vector<PatternPoint> points_;
    std::vector<Run> runs_;
};

struct ImageHit {
    platform::Point topLeft;  // of the bitmap, image coordinates
    std::int32_t matches = 0;
};

struct ImageQuery {
    std::int32_t accuracy = 80;  // percent of the points that must match
    std::int32_t tolerance = -1; // per channel; -1: colours must be equal
};

// The tolerance of a deviation in percent: deviation x 2.56, truncated, at
// most 255 (a negative deviation is none: -1).
std::int32_t ChannelTolerance(std::int64_t deviationPercent);

// findimage: every pixel of the area (half-open, image coordinates) that
// matches the anchor's colour is tried as the anchor; it is a hit when
// matches x 100 div points reaches the accuracy. Points outside the
// readable parts never match. False when the search was stopped.
bool FindImage(const SearchImage& source, const platform::Rect& anchorArea, const ImagePattern& pattern,
               const ImageQuery& query, const SearchLimits& limits, std::vector<ImageHit>& hits);

// Which vector kernels run here ("avx2", "sse2" or "scalar"); tests and
// benchmarks can force a lower one to compare them.
const char* SearchKernelName();
void ForceSearchKernel(const char* name);  // null: the best the processor has

}  // namespace dravnik::actions
