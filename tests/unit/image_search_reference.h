// The colour and image searches written the plain way, pixel by pixel
// through Image24::At, straight from their rules. The fast searches must
// give exactly these hits (tests and benchmarks compare against them).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "actions/image_search.h"

namespace dravnik::test {

using platform::Colour;
using platform::Image24;
using platform::Point;
using platform::Rect;

inline bool ReferenceReadable(const Image24& image, const std::vector<Rect>& readable, std::int64_t x,
                              std::int64_t y) {
    if (x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return false;
    if (readable.empty()) return true;
    for (const Rect& r : readable)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

inline std::vector<Point> ReferenceFindColour(const Image24& image, const std::vector<Rect>& readable,
                                              const actions::ScanGrid& grid, const actions::ColourQuery& query,
                                              std::size_t maxHits) {
    std::vector<Point> hits;
    for (std::int64_t y = grid.area.top; y < grid.area.bottom; y += grid.stepY)
        for (std::int64_t x = grid.area.left; x < grid.area.right; x += grid.stepX) {
            if (!ReferenceReadable(image, readable, x, y)) continue;
            const Colour c = image.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
            if (!query.Matches(platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c))) continue;
            hits.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            if (maxHits && hits.size() == maxHits) return hits;
        }
    return hits;
}

inline bool ReferenceSame(Colour pattern, Colour pixel, int tolerance) {
    if (tolerance < 0) return pattern == pixel;
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return near(platform::RedOf(pattern), platform::RedOf(pixel)) &&
           near(platform::GreenOf(pattern), platform::GreenOf(pixel)) &&
           near(platform::BlueOf(pattern), platform::BlueOf(pixel));
}

// The anchor: the first pixel (rows from the top) of the rarest colour
// other than the top-left one; of colours equally rare, the one seen first.
inline bool ReferenceAnchor(const Image24& bitmap, Point& anchor) {
    const Colour transparent = bitmap.At(0, 0);
    std::map<Colour, std::pair<int, int>> seen;  // colour -> count, first place
    int place = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x, ++place) {
            const Colour c = bitmap.At(x, y);
            if (c == transparent) continue;
            auto [it, added] = seen.try_emplace(c, 0, place);
            ++it->second.first;
        }
    if (seen.empty()) return false;
    auto best = seen.begin();
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (it->second < best->second) best = it;
    anchor = {best->second.second % bitmap.Width(), best->second.second / bitmap.Width()};
    return true;
}

inline std::vector<actions::ImageHit> ReferenceFindImage(const Image24& image, const std::vector<Rect>& readable,
                                                         const Rect& area, const Image24& bitmap, int accuracy,
                                                         int tolerance, std::size_t maxHits) {
    std::vector<actions::ImageHit> hits;
    Point anchor;
    if (!ReferenceAnchor(bitmap, anchor)) return hits;
    const Colour transparent = bitmap.At(0, 0);
    const Colour anchorColour = bitmap.At(anchor.x, anchor.y);
    std::int64_t points = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) points += bitmap.At(x, y) != transparent;
    for (std::int64_t y = area.top; y < area.bottom; ++y)
        for (std::int64_t x = area.left; x < area.right; ++x) {
            if (!ReferenceReadable(image, readable, x, y)) continue;
            if (!ReferenceSame(anchorColour, image.At(static_cast<int>(x), static_cast<int>(y)), tolerance)) continue;
            std::int64_t matches = 0;
            for (int by = 0; by < bitmap.Height(); ++by)
                for (int bx = 0; bx < bitmap.Width(); ++bx) {
                    const Colour c = bitmap.At(bx, by);
                    if (c == transparent) continue;
                    const std::int64_t ix = x - anchor.x + bx;
                    const std::int64_t iy = y - anchor.y + by;
                    if (ReferenceReadable(image, readable, ix, iy) &&
                        ReferenceSame(c, image.At(static_cast<int>(ix), static_cast<int>(iy)), tolerance))
                        ++matches;
                }
            if (matches * 100 / points < accuracy) continue;
            hits.push_back({{static_cast<int>(x) - anchor.x, static_cast<int>(y) - anchor.y},
                            static_cast<std::int32_t>(matches)});
            if (maxHits && hits.size() == maxHits) return hits;
        }
    return hits;
}

}  // namespace dravnik::test
