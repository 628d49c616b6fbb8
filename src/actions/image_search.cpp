/*
 * Runs the colour and image searches over a 24-bit image whose readable regions are given as
 * rectangles. FindColour clips those rectangles and visits the grid rows from the top, merging
 * each row's readable stretches. It then either tests grid pixels one by one or lets the active
 * kernel's scanRow report matches and drops the off-grid ones. ImagePattern::FromBitmap turns a
 * bitmap into points ordered rarest colour first, with the first point as anchor, plus 16-pixel
 * runs of each row. FindImage scans each row of its area for the anchor's colour and counts each
 * candidate's matches, through byte offsets and countRuns when all points lie in one readable
 * part, or by looking each point up near edges. Both searches check the stop flag before each row
 * and end at the hit limit.
 */
#include "actions/image_search.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "actions/image_search_kernels.h"

namespace dravnik::actions {

using platform::Colour;
using platform::Image24;
using platform::Point;
using platform::Rect;
namespace kernels = search_kernels;

// ---------------------------------------------------------------- colours

ColourRange ColourRange::Between(Colour a, Colour b) {
    ColourRange r;
    // Each channel is ordered on its own, so red 200 and 10 give minRed 10 and maxRed 200
    // whichever colour holds which.
    r.minRed = std::min(platform::RedOf(a), platform::RedOf(b));
    r.maxRed = std::max(platform::RedOf(a), platform::RedOf(b));
    r.minGreen = std::min(platform::GreenOf(a), platform::GreenOf(b));
    r.maxGreen = std::max(platform::GreenOf(a), platform::GreenOf(b));
    r.minBlue = std::min(platform::BlueOf(a), platform::BlueOf(b));
    r.maxBlue = std::max(platform::BlueOf(a), platform::BlueOf(b));
    return r;
}

ColourRange ColourRange::Widened(int by) const {
    // v - by is worked out in int after promotion, so it can leave 0 to 255 and clamp pins it:
    // with by 10, a minimum of 5 becomes 0 and a maximum of 250 becomes 255 instead of wrapping.
    auto lower = [by](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v - by, 0, 255)); };
    auto upper = [by](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v + by, 0, 255)); };
    ColourRange r;
    r.minRed = lower(minRed);
    r.maxRed = upper(maxRed);
    r.minGreen = lower(minGreen);
    r.maxGreen = upper(maxGreen);
    r.minBlue = lower(minBlue);
    r.maxBlue = upper(maxBlue);
    return r;
}

bool ColourQuery::Matches(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    // The query colour is compared as a 64-bit value, so one outside 0 to 0xFFFFFF never equals
    // the packed pixel; the ranges are not looked at in this case.
    if (exact) return colour == static_cast<std::int64_t>(platform::Rgb(red, green, blue));
    for (const ColourRange& r : ranges)
        if (r.Contains(red, green, blue)) return true;
    return false;
}

std::int32_t ChannelTolerance(std::int64_t deviationPercent) {
    // A negative deviation gives -1, which the image search reads as: channels must be equal.
    if (deviationPercent < 0) return -1;
    if (deviationPercent >= 100) return 255;
    // Truncating: 10 gives 2560 / 100 = 25, and 99 gives 253; 100 and above were already mapped to
    // 255.
    return static_cast<std::int32_t>(std::min<std::int64_t>(deviationPercent * 256 / 100, 255));
}

namespace {

// The readable rectangles clipped to the image; the whole image when none
// are given.
std::vector<Rect> ReadableParts(const SearchImage& source) {
    const Image24& image = *source.image;
    const Rect whole{0, 0, image.Width(), image.Height()};
    // With no readable list the whole image is one part, and an empty image has none, so both
    // searches then return at once with no hits.
    if (source.readable.empty()) return image.Empty() ? std::vector<Rect>{} : std::vector<Rect>{whole};
    std::vector<Rect> parts;
    for (const Rect& r : source.readable) {
        // Each rectangle is clipped to the image; one lying wholly outside ends with left >= right
        // or top >= bottom and is dropped, so every part kept holds a pixel. Parts may still
        // overlap each other.
        const Rect c{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, whole.right),
                     std::min(r.bottom, whole.bottom)};
        if (c.left < c.right && c.top < c.bottom) parts.push_back(c);
    }
    return parts;
}

// A half-open stretch [begin, end) of one row, in image x.
struct Span {
    std::int32_t begin, end;
};

// The readable stretches of row y, left to right, joined where they touch.
void RowSpans(const std::vector<Rect>& parts, std::int32_t y, std::vector<Span>& spans) {
    // The spans of y are gathered from every part covering the row, then sorted by start and
    // merged in place; merging keeps a pixel under two overlapping parts from being scanned, and
    // reported, twice.
    spans.clear();
    for (const Rect& r : parts)
        if (y >= r.top && y < r.bottom) spans.push_back({r.left, r.right});
    if (spans.size() < 2) return;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    std::size_t out = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Touching spans merge too: [0,10) and [10,20) become [0,20); a span wholly inside the
        // current one leaves its end unchanged through the max.
        if (spans[i].begin <= spans[out].end) spans[out].end = std::max(spans[out].end, spans[i].end);
        else spans[++out] = spans[i];
    }
    spans.resize(out + 1);
}

// True when any part holds (x, y); the coordinates are 64-bit because they come from an anchor
// plus pattern offsets and may lie far outside the image.
bool Readable(const std::vector<Rect>& parts, std::int64_t x, std::int64_t y) {
    for (const Rect& r : parts)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

// The first value >= from that lies on the grid origin + k * step.
std::int64_t OnGrid(std::int64_t from, std::int64_t origin, std::int64_t step) {
    // A start before the origin rounds to the origin itself, the grid's first value.
    if (from <= origin) return origin;
    // Rounds up to the next multiple of step from the origin: origin 3, step 5, from 10 gives 3 +
    // (7 + 4) / 5 * 5 = 13.
    return origin + (from - origin + step - 1) / step * step;
}

bool Stopped(const SearchLimits& limits) {
    // A null stop pointer means the search cannot be stopped; only the flag itself is read, so a
    // relaxed load is enough.
    return limits.stop && limits.stop->load(std::memory_order_relaxed);
}

std::size_t Limit(const SearchLimits& limits) {
    // maxHits 0 means no limit and maps to the largest size, so the hit checks need no special
    // case.
    return limits.maxHits ? limits.maxHits : std::numeric_limits<std::size_t>::max();
}

// Steps this wide are cheaper tested one by one than scanned and thinned.
constexpr std::int32_t kWideStep = 8;

}  // namespace

// ---------------------------------------------------------------- findcolor

bool FindColour(const SearchImage& source, const ScanGrid& grid, const ColourQuery& query, const SearchLimits& limits,
                std::vector<Point>& hits) {
    const Image24& image = *source.image;
    const std::vector<Rect> parts = ReadableParts(source);
    // Nothing readable or a step below 1 gives no positions; true is returned because the search
    // was not stopped.
    if (parts.empty() || grid.stepX < 1 || grid.stepY < 1) return true;
    const kernels::RowQuery q(query);
    // A query no pixel can match (an exact colour outside 0 to 0xFFFFFF, or no ranges) ends the
    // search before any row is read.
    if (q.never) return true;
    const kernels::Kernels& k = kernels::Active();
    const std::size_t limit = Limit(limits);
    // scanRow writes one x per matching pixel of a span, and spans lie within the image width, so
    // Width() entries are enough.
    std::vector<std::int32_t> xs(static_cast<std::size_t>(image.Width()));
    std::vector<Span> spans;
    const Rect& area = grid.area;
    // The area may reach past the image: the bottom is clipped here, the top by OnGrid, which
    // starts at the first grid row at or below 0; area.top -5 with stepY 3 starts at row 1.
    const std::int64_t bottom = std::min<std::int64_t>(area.bottom, image.Height());
    for (std::int64_t y = OnGrid(0, area.top, grid.stepY); y < bottom; y += grid.stepY) {
        // Checked before every row; hits already pushed stay in the vector when false is returned.
        if (Stopped(limits)) return false;
        const auto row = static_cast<std::int32_t>(y);
        RowSpans(parts, row, spans);
        const std::uint8_t* bytes = image.Row(row);
        for (const Span& s : spans) {
            // The first grid column inside both the span and the area.
            const std::int64_t begin = OnGrid(std::max(s.begin, area.left), area.left, grid.stepX);
            // The span end already lies within the image, so clipping to area.right keeps the scan
            // inside the row.
            const std::int64_t end = std::min(s.end, area.right);
            if (begin >= end) continue;
            // With wide steps each grid pixel is tested on its own, three bytes per pixel in blue,
            // green, red order.
            if (grid.stepX >= kWideStep) {
                for (std::int64_t x = begin; x < end; x += grid.stepX) {
                    if (!q.Matches(bytes + x * 3)) continue;
                    hits.push_back({static_cast<std::int32_t>(x), row});
                    // Reaching the limit ends the whole search with true: it was not stopped, and
                    // the first hits in row order are kept.
                    if (hits.size() >= limit) return true;
                }
                continue;
            }
            // The kernel reports every matching x of the span in rising order; with steps below
            // kWideStep the off-grid ones are dropped afterwards.
            const std::size_t n = k.scanRow(q, bytes, static_cast<std::int32_t>(begin),
                                            static_cast<std::int32_t>(end), xs.data());
            for (std::size_t i = 0; i < n; ++i) {
                // Kept only where x - area.left is a multiple of stepX, worked in 64 bits as
                // area.left may be negative: area.left 2 with stepX 4 keeps x 6 and drops x 7.
                if (grid.stepX > 1 && (xs[i] - static_cast<std::int64_t>(area.left)) % grid.stepX != 0) continue;
                hits.push_back({xs[i], row});
                if (hits.size() >= limit) return true;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------- pattern

std::optional<ImagePattern> ImagePattern::FromBitmap(const Image24& bitmap) {
    // Width times height in 64 bits, so a huge header cannot overflow before the size check.
    const std::int64_t pixels = static_cast<std::int64_t>(bitmap.Width()) * bitmap.Height();
    if (bitmap.Empty() || pixels > kMaxPixels) return std::nullopt;
    const std::int32_t w = bitmap.Width();
    // The top-left pixel's colour marks the pixels left out of comparison, wherever they lie in
    // the bitmap.
    const Colour transparent = bitmap.At(0, 0);

    // Colour and place of every point, sorted by colour and then by place
    // (row-major from the top), so each colour is one stretch in row order.
    std::vector<std::uint64_t> keys;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* p = bitmap.Row(y);
        for (std::int32_t x = 0; x < w; ++x, p += 3) {
            // Bytes are blue, green, red, so the colour is packed from p[2], p[1], p[0].
            const Colour c = platform::Rgb(p[2], p[1], p[0]);
            if (c == transparent) continue;
            // Colour in the high 32 bits, place y * w + x in the low 32, so sorting the keys sorts
            // by colour, then place; the place fits as kMaxPixels is far below 2^32. With w 10,
            // pixel (3, 2) has place 23.
            keys.push_back((static_cast<std::uint64_t>(c) << 32) | static_cast<std::uint32_t>(y * w + x));
        }
    }
    // A bitmap all of the transparent colour has no points.
    if (keys.empty()) return std::nullopt;
    std::sort(keys.begin(), keys.end());

    struct Group {
        std::size_t begin, end;
        std::uint32_t first;  // place of its first point
    };
    std::vector<Group> groups;
    // Cuts the sorted keys into one group per colour; since they are sorted, a group's first key
    // holds its earliest place.
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t j = i + 1;
        while (j < keys.size() && (keys[j] >> 32) == (keys[i] >> 32)) ++j;
        groups.push_back({i, j, static_cast<std::uint32_t>(keys[i])});
        i = j;
    }
    // Fewest points first, ties broken by the earliest place, so equally rare colours follow the
    // order the rows from the top first show them.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        const std::size_t na = a.end - a.begin;
        const std::size_t nb = b.end - b.begin;
        return na != nb ? na < nb : a.first < b.first;
    });

    ImagePattern pattern;
    pattern.width_ = w;
    pattern.height_ = bitmap.Height();
    pattern.points_.reserve(keys.size());
    const auto placeOf = [w](std::uint64_t key) {
        const auto place = static_cast<std::uint32_t>(key);
        return Point{static_cast<std::int32_t>(place % static_cast<std::uint32_t>(w)),
                     static_cast<std::int32_t>(place / static_cast<std::uint32_t>(w))};
    };
    // The anchor is the earliest point of the rarest colour; FindImage scans rows for this colour,
    // so a rare one leaves few candidates.
    pattern.anchor_ = placeOf(keys[groups.front().begin]);
    const Point a = pattern.anchor_;
    // Starts as the anchor's own pixel, so the reach always contains offset (0, 0).
    Rect reach{0, 0, 1, 1};
    for (const Group& g : groups) {
        for (std::size_t i = g.begin; i < g.end; ++i) {
            const Point p = placeOf(keys[i]);
            const PatternPoint point{p.x - a.x, p.y - a.y, static_cast<Colour>(keys[i] >> 32)};
            pattern.points_.push_back(point);
            reach.left = std::min(reach.left, point.dx);
            reach.top = std::min(reach.top, point.dy);
            // Right and bottom are half-open: points with dx from -2 to 3 give reach.left -2 and
            // reach.right 4.
            reach.right = std::max(reach.right, point.dx + 1);
            reach.bottom = std::max(reach.bottom, point.dy + 1);
        }
    }
    pattern.reach_ = reach;

    // Runs of up to 16 pixels, each starting at a point of its row.
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.Row(y);
        auto isPoint = [&](std::int32_t x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
            return platform::Rgb(p[2], p[1], p[0]) != transparent;
        };
        for (std::int32_t x = 0; x < w;) {
            // A run only starts at a point; transparent pixels before it are skipped one at a
            // time.
            if (!isPoint(x)) {
                ++x;
                continue;
            }
            Run run;
            run.dx = x - a.x;
            run.dy = y - a.y;
            // The run takes the next 16 pixels, or fewer at the row's end, points or not;
            // transparent ones inside it are copied but left out of the mask.
            const std::int32_t end = std::min(x + 16, w);
            std::memcpy(run.bytes, row + static_cast<std::size_t>(x) * 3, static_cast<std::size_t>(end - x) * 3);
            for (std::int32_t k = x; k < end; ++k) {
                if (!isPoint(k)) continue;
                // Bit 3 * (k - x) is the bit of pixel k's blue byte in the kernels' byte masks; 16
                // pixels use bits up to 45.
                run.mask |= std::uint64_t{1} << (3 * (k - x));
                ++run.points;
            }
            pattern.runs_.push_back(run);
            // The next run starts after this one, so runs never overlap and each point lies in
            // exactly one run; countRuns thus counts every point, the anchor included.
            x = end;
        }
    }
    // Full runs first: a position that misses everywhere is given up after
    // the fewest runs.
    std::stable_sort(pattern.runs_.begin(), pattern.runs_.end(),
                     [](const Run& l, const Run& r) { return l.points > r.points; });
    return pattern;
}

// ---------------------------------------------------------------- findimage

namespace {

// Up to this many misses allowed, a position is checked point by point in
// the pattern's order (rarest colours first); beyond, run by run.
constexpr std::int64_t kPointByPoint = 16;

// Everything one FindImage call works out once for all candidate anchors; it refers to the pattern
// and the image, which must outlive it.
struct Placed {
    const ImagePattern& pattern;
    const Image24& image;
    std::int32_t tolerance;
    // Total points minus those needed: one more miss and the position cannot reach the accuracy.
    std::int64_t allowedMisses;
    std::vector<std::ptrdiff_t> pointOffsets;    // bytes from the anchor's first byte
    std::vector<kernels::PlacedRun> runs;
    // Lowest and highest byte offset from the anchor that any run load touches; CountInside uses
    // them to keep run loads inside the image's bytes.
    std::ptrdiff_t runLow = 0, runHigh = 0;      // bytes the runs read around the anchor

    bool Same(const std::uint8_t* p, Colour c) const {
        // A negative tolerance compares exactly; p is blue, green, red, so p[0] is set against
        // BlueOf.
        if (tolerance < 0)
            return p[0] == platform::BlueOf(c) && p[1] == platform::GreenOf(c) && p[2] == platform::RedOf(c);
        // Otherwise each channel may differ by up to tolerance: tolerance 12 accepts 100 against
        // 110.
        auto near = [this](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) <= tolerance; };
        return near(p[0], platform::BlueOf(c)) && near(p[1], platform::GreenOf(c)) && near(p[2], platform::RedOf(c));
    }
};

// Matches at an anchor whose points all lie in readable pixels; -1 when
// the position cannot reach the accuracy.
std::int64_t CountInside(const Placed& s, const kernels::Kernels& k, const std::uint8_t* anchor,
                         std::ptrdiff_t anchorIndex) {
    const auto& points = s.pattern.Points();
    const auto bytes = static_cast<std::ptrdiff_t>(s.image.Bits().size());
    // The run path is taken only when at least kPointByPoint misses are allowed and every run
    // load, which reads whole vectors past the points, stays inside Bits(); otherwise points are
    // checked one by one.
    if (s.allowedMisses >= kPointByPoint && anchorIndex + s.runLow >= 0 && anchorIndex + s.runHigh <= bytes)
        return k.countRuns(s.runs.data(), s.runs.size(), anchor, s.tolerance, s.allowedMisses);
    // The anchor pixel was found by scanRow with the anchor colour and tolerance, so it counts as
    // a match without another comparison.
    std::int64_t matches = 1;  // the anchor
    std::int64_t misses = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (s.Same(anchor + s.pointOffsets[i], points[i].colour)) ++matches;
        else if (++misses > s.allowedMisses) return -1;
    }
    return matches;
}

// The same near the edge of what can be read: each point is looked up.
std::int64_t CountAtEdge(const Placed& s, const std::vector<Rect>& parts, Point at) {
    const auto& points = s.pattern.Points();
    std::int64_t matches = 1;
    std::int64_t misses = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // 64-bit sums, so anchor plus offset cannot overflow.
        const std::int64_t x = std::int64_t{at.x} + points[i].dx;
        const std::int64_t y = std::int64_t{at.y} + points[i].dy;
        // An unreadable point counts as a miss; the short circuit keeps Row from being called for
        // a y outside the readable parts.
        const bool same = Readable(parts, x, y) &&
                          s.Same(s.image.Row(static_cast<std::int32_t>(y)) + x * 3, points[i].colour);
        if (same) ++matches;
        else if (++misses > s.allowedMisses) return -1;
    }
    return matches;
}

}  // namespace

bool FindImage(const SearchImage& source, const Rect& anchorArea, const ImagePattern& pattern,
               const ImageQuery& query, const SearchLimits& limits, std::vector<ImageHit>& hits) {
    const Image24& image = *source.image;
    const std::vector<Rect> parts = ReadableParts(source);
    const auto total = static_cast<std::int64_t>(pattern.Points().size());
    // No readable part, no points, or an accuracy above 100 that no count reaches: no hits, and
    // true since the search was not stopped.
    if (parts.empty() || total == 0 || query.accuracy > 100) return true;
    // The fewest matches whose matches * 100 div points reaches the accuracy.
    const std::int64_t need = query.accuracy <= 0 ? 0 : (std::int64_t{query.accuracy} * total + 99) / 100;

    Placed s{pattern, image, query.tolerance, total - need, {}, {}, 0, 0};
    const auto stride = static_cast<std::ptrdiff_t>(image.Stride());
    // Rows are stored bottom-up: a row further down lies at a lower address.
    auto offset = [stride](std::int32_t dx, std::int32_t dy) {
        // Offsets in bytes from the anchor's first byte: with stride 12, dx 2 and dy 1 give -12 +
        // 6 = -6.
        return -static_cast<std::ptrdiff_t>(dy) * stride + static_cast<std::ptrdiff_t>(dx) * 3;
    };
    s.pointOffsets.reserve(pattern.Points().size());
    for (const PatternPoint& p : pattern.Points()) s.pointOffsets.push_back(offset(p.dx, p.dy));
    // Start at the extremes so the first run sets both bounds.
    s.runLow = std::numeric_limits<std::ptrdiff_t>::max();
    s.runHigh = std::numeric_limits<std::ptrdiff_t>::min();
    for (const ImagePattern::Run& r : pattern.Runs()) {
        const std::ptrdiff_t o = offset(r.dx, r.dy);
        s.runs.push_back({o, &r});
        s.runLow = std::min(s.runLow, o);
        // A run's loads reach kRunBytes past its start, which is its upper bound.
        s.runHigh = std::max(s.runHigh, o + kernels::kRunBytes);
    }

    // Where the anchor finds every point inside one readable part.
    const Rect reach = pattern.Reach();
    std::vector<Rect> inside;
    for (const Rect& r : parts)
        inside.push_back(
            {r.left - reach.left, r.top - reach.top, r.right - reach.right + 1, r.bottom - reach.bottom + 1});
    // True when the anchor lies in some part's rectangle; all its points are then readable pixels
    // of that part.
    auto wholly = [&inside](std::int32_t x, std::int32_t y) {
        for (const Rect& r : inside)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    };

    // With no miss allowed, a position whose points leave the readable part
    // cannot match: only the positions inside are scanned.
    Rect area = anchorArea;
    // Only with one part: with several, points leaving one part may still land in a neighbour and
    // match.
    if (s.allowedMisses == 0 && parts.size() == 1) {
        area.left = std::max(area.left, inside[0].left);
        area.top = std::max(area.top, inside[0].top);
        area.right = std::min(area.right, inside[0].right);
        area.bottom = std::min(area.bottom, inside[0].bottom);
    }

    ColourQuery anchorColour;
    const Colour a = pattern.Points().front().colour;
    // The anchor query accepts exactly what Same accepts for the anchor: equality, or a range
    // widened by the tolerance on each channel; a ColourQuery is exact by default.
    if (query.tolerance < 0) {
        anchorColour.colour = a;
    } else {
        anchorColour.exact = false;
        anchorColour.ranges.push_back(ColourRange::Between(a, a).Widened(query.tolerance));
    }
    const kernels::RowQuery q(anchorColour);
    const kernels::Kernels& k = kernels::Active();
    const std::size_t limit = Limit(limits);
    // One slot per pixel of a row, as scanRow reports at most one x per pixel of a span.
    std::vector<std::int32_t> xs(static_cast<std::size_t>(image.Width()));
    std::vector<Span> spans;
    const Point anchor = pattern.Anchor();
    // Every row of the area, clipped to the image; unlike findcolor there is no grid step.
    for (std::int32_t y = std::max(area.top, 0); y < std::min(area.bottom, image.Height()); ++y) {
        if (Stopped(limits)) return false;
        RowSpans(parts, y, spans);
        const std::uint8_t* row = image.Row(y);
        // Byte index of the row in Bits(), used with the run bounds to see whether run loads stay
        // in the buffer.
        const auto rowIndex = row - image.Bits().data();
        for (const Span& span : spans) {
            const std::int32_t begin = std::max(span.begin, area.left);
            const std::int32_t end = std::min(span.end, area.right);
            if (begin >= end) continue;
            const std::size_t n = k.scanRow(q, row, begin, end, xs.data());
            for (std::size_t i = 0; i < n; ++i) {
                const std::int32_t x = xs[i];
                const std::int64_t matches =
                    wholly(x, y) ? CountInside(s, k, row + x * 3, rowIndex + x * 3) : CountAtEdge(s, parts, {x, y});
                if (matches < need) continue;
                // The hit is the bitmap's top-left corner: the anchor's position minus its place
                // in the bitmap.
                hits.push_back({{x - anchor.x, y - anchor.y}, static_cast<std::int32_t>(matches)});
                if (hits.size() >= limit) return true;
            }
        }
    }
    return true;
}

}  // namespace dravnik::actions
