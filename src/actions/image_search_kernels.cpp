// Row scans and run counts for the colour and image searches.
//
// A pixel is three bytes, so a vector holds pixels that straddle its ends.
// The vector loops compare bytes, turn the comparison into one bit per byte
// (movemask) and join the bits of several loads into one 64-bit word; a
// pixel matches where its three bits are all set, which three shifts and
// two ands find at once for every pixel of the word. SSE2 takes 48 bytes
// (16 pixels) a step with three loads, AVX2 63 bytes (21 pixels) with two
// loads that overlap by a byte. The last step of a row overlaps the one
// before it instead of falling back to a pixel loop.
//
// The x86 sets are compiled with target attributes, so this file builds for
// plain x86-64 and i686 alike; Active() asks the processor once.
#include "actions/image_search_kernels.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
// Set only on x86 builds, the only ones that compile the SSE2 and AVX2 paths and ask the processor
// for them.
#define DRAVNIK_SEARCH_X86 1
#include <immintrin.h>
#endif

namespace dravnik::actions::search_kernels {

namespace {

// Repeats one pixel's blue, green, red over 96 bytes, 32 pixels, so a table load taken 0, 1 or 2
// bytes in lines up with a row load starting at that byte of a pixel.
void Spread(ChannelTable& t, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    for (int i = 0; i < 96; i += 3) {
        t.bytes[i] = blue;
        t.bytes[i + 1] = green;
        t.bytes[i + 2] = red;
    }
}

}  // namespace

RowQuery::RowQuery(const ColourQuery& query) : exact(query.exact) {
    if (exact) {
        // An exact colour outside 0 to 0xFFFFFF can equal no pixel; never makes Matches and every
        // scan return before the channels below are read.
        never = query.colour < 0 || query.colour > 0xFFFFFF;
        const auto c = static_cast<platform::Colour>(query.colour);
        red = platform::RedOf(c);
        green = platform::GreenOf(c);
        blue = platform::BlueOf(c);
        // The exact table: the pixel's bytes repeated, compared byte for byte with the row.
        Spread(exactBytes, blue, green, red);
        return;
    }
    ranges = query.ranges;
    // An empty range list matches nothing.
    never = ranges.empty();
    for (const ColourRange& r : ranges) {
        ChannelTable lo{};
        ChannelTable sp{};
        // Both tables are offset by 0x80 so a signed byte compare does an unsigned range test: (p
        // - lo) read signed is (p - min) mod 256 - 128, sp read signed is (max - min) - 128, so
        // greater means p outside [min, max]. With min 100 and max 150, p 160 gives 60 > 50 and p
        // 90 gives 246 > 50, both outside; p 120 gives 20, inside.
        Spread(lo, static_cast<std::uint8_t>(r.minBlue - 0x80), static_cast<std::uint8_t>(r.minGreen - 0x80),
               static_cast<std::uint8_t>(r.minRed - 0x80));
        Spread(sp, static_cast<std::uint8_t>((r.maxBlue - r.minBlue) ^ 0x80),
               static_cast<std::uint8_t>((r.maxGreen - r.minGreen) ^ 0x80),
               static_cast<std::uint8_t>((r.maxRed - r.minRed) ^ 0x80));
        low.push_back(lo);
        span.push_back(sp);
    }
}

// The one-pixel test of the plain scan and the wide-step path; p holds blue, green, red, so the
// channels reach Contains reversed.
bool RowQuery::Matches(const std::uint8_t* p) const {
    if (never) return false;
    if (exact) return p[0] == blue && p[1] == green && p[2] == red;
    for (const ColourRange& r : ranges)
        if (r.Contains(p[2], p[1], p[0])) return true;
    return false;
}

namespace {

// ---------------------------------------------------------------- plain

std::size_t ScanRowPlain(const RowQuery& q, const std::uint8_t* row, std::int32_t begin, std::int32_t end,
                         std::int32_t* out) {
    // Tests each pixel of [begin, end) and writes the matching x in rising order; out needs room
    // for end - begin entries.
    std::size_t n = 0;
    if (q.never) return 0;
    const std::uint8_t* p = row + static_cast<std::size_t>(begin) * 3;
    for (std::int32_t x = begin; x < end; ++x, p += 3)
        if (q.Matches(p)) out[n++] = x;
    return n;
}

// Channel difference within tolerance, worked in int so it cannot wrap.
bool Near(std::uint8_t a, std::uint8_t b, std::int32_t tolerance) {
    return std::abs(static_cast<int>(a) - static_cast<int>(b)) <= tolerance;
}

// Counts the matching points of every placed run and checks misses after each run, so a position
// may be compared up to one run past where it is lost; the vector versions stop at the same run
// boundaries and return the same value.
std::int64_t CountRunsPlain(const PlacedRun* runs, std::size_t count, const std::uint8_t* anchor,
                            std::int32_t tolerance, std::int64_t allowedMisses) {
    std::int64_t matches = 0;
    std::int64_t misses = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ImagePattern::Run& run = *runs[i].run;
        const std::uint8_t* p = anchor + runs[i].offset;
        for (int k = 0; k < 16; ++k) {
            // Only pixels marked in the mask are points; the other bytes of the run are never
            // compared.
            if (!((run.mask >> (3 * k)) & 1)) continue;
            const std::uint8_t* a = p + 3 * k;
            const std::uint8_t* b = run.bytes + 3 * k;
            const bool same = tolerance < 0 ? (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                                            : (Near(a[0], b[0], tolerance) && Near(a[1], b[1], tolerance) &&
                                               Near(a[2], b[2], tolerance));
            if (same) ++matches;
            else ++misses;
        }
        if (misses > allowedMisses) return -1;
    }
    return matches;
}

// The kernel table: name, row scan, run count, the same shape for every instruction set.
constexpr Kernels kPlain{"scalar", ScanRowPlain, CountRunsPlain};

#if DRAVNIK_SEARCH_X86

// Bit 3k for every pixel k that starts in a word of n bytes.
constexpr std::uint64_t StartBits(int pixels) {
    // Sets bit 3k for pixels 0 to pixels - 1, the bit of each pixel's first byte in a byte mask.
    std::uint64_t m = 0;
    for (int k = 0; k < pixels; ++k) m |= std::uint64_t{1} << (3 * k);
    return m;
}
// kStart16 marks the 16 pixels of an SSE2 step (bits 0 to 45), kStart21 the 21 of an AVX2 step
// (bits 0 to 60).
constexpr std::uint64_t kStart16 = StartBits(16);
constexpr std::uint64_t kStart21 = StartBits(21);

// Bits at pixel starts whose three bytes are all set.
inline std::uint64_t AllThree(std::uint64_t m) { return m & (m >> 1) & (m >> 2); }
// Bits at pixel starts where none of the three bytes is set.
inline std::uint64_t NoneOfThree(std::uint64_t m) { return ~(m | (m >> 1) | (m >> 2)); }

// Appends the pixels of a hit word (bit 3k: pixel x + k).
inline std::size_t Emit(std::uint64_t bits, std::int32_t x, std::int32_t* out, std::size_t n) {
    // Takes the lowest set bit each time, so pixels come out left to right; bits must sit at
    // multiples of 3, as the start masks ensure, for bit / 3 to be a pixel.
    while (bits) {
        const int bit = __builtin_ctzll(bits);
        out[n++] = x + bit / 3;
        bits &= bits - 1;
    }
    return n;
}

// ---------------------------------------------------------------- SSE2

#define DRAVNIK_SSE2 __attribute__((target("sse2")))
#define DRAVNIK_SSE2_INLINE __attribute__((target("sse2"), always_inline)) inline

// Three 16-bit movemasks, for bytes 0-15, 16-31 and 32-47, become bits 0 to 47 of one word, bit i
// for byte i.
DRAVNIK_SSE2_INLINE std::uint64_t Join16(int a, int b, int c) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 16) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 32);
}

// Unaligned load, since row positions fall at any multiple of 3 bytes.
DRAVNIK_SSE2_INLINE __m128i Load16(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The tables of a query held in registers for a whole row. Loads 16 and
// 32 bytes into a run start 1 and 2 bytes into a pixel, so they compare
// with the tables 1 and 2 bytes in.
struct ExactSse2 {
    __m128i t[3];
    DRAVNIK_SSE2_INLINE explicit ExactSse2(const RowQuery& q) {
        for (int k = 0; k < 3; ++k) t[k] = Load16(q.exactBytes.bytes + k);
    }
    // Hits among the 16 pixels at p.
    DRAVNIK_SSE2_INLINE std::uint64_t operator()(const std::uint8_t* p) const {
        // Byte i of the 48 sets bit i when it equals the colour's byte for its channel; a pixel
        // hits when all three of its bits are set, and only bits at pixel starts are kept.
        const std::uint64_t m = Join16(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p), t[0])),
                                       _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p + 16), t[1])),
                                       _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p + 32), t[2])));
        return AllThree(m) & kStart16;
    }
};

DRAVNIK_SSE2_INLINE std::uint64_t Outside16(const std::uint8_t* p, const __m128i* lo, const __m128i* sp) {
    // A byte's sign bit comes out set when it lies outside its channel's range, through the signed
    // compare set up in RowQuery.
    return Join16(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_sub_epi8(Load16(p), lo[0]), sp[0])),
                  _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_sub_epi8(Load16(p + 16), lo[1]), sp[1])),
                  _mm_movemask_epi8(_mm_cmpgt_epi8(_mm_sub_epi8(Load16(p + 32), lo[2]), sp[2])));
}

// N ranges (0: as many as the query has, tables read from memory).
template <int N>
struct RangesSse2 {
    // At least one set of registers is declared, so the arrays are never of size 0 when N is 0.
    static constexpr int kHeld = N > 0 ? N : 1;
    const RowQuery& q;
    __m128i lo[kHeld][3], sp[kHeld][3];
    DRAVNIK_SSE2_INLINE explicit RangesSse2(const RowQuery& query) : q(query) {
        // With N fixed, its tables are loaded into registers once for the row; N 0 loads nothing
        // here.
        for (int r = 0; r < N; ++r)
            for (int k = 0; k < 3; ++k) {
                lo[r][k] = Load16(q.low[static_cast<std::size_t>(r)].bytes + k);
                sp[r][k] = Load16(q.span[static_cast<std::size_t>(r)].bytes + k);
            }
    }
    DRAVNIK_SSE2_INLINE std::uint64_t operator()(const std::uint8_t* p) const {
        std::uint64_t hits = 0;
        if constexpr (N > 0) {
            // A pixel is inside a range when none of its three bytes is outside; it hits when
            // inside any range.
            for (int r = 0; r < N; ++r) hits |= NoneOfThree(Outside16(p, lo[r], sp[r]));
        } else {
            // For any count of ranges, each range's tables are loaded again on every step.
            for (std::size_t r = 0; r < q.low.size(); ++r) {
                const __m128i l[3] = {Load16(q.low[r].bytes), Load16(q.low[r].bytes + 1), Load16(q.low[r].bytes + 2)};
                const __m128i s[3] = {Load16(q.span[r].bytes), Load16(q.span[r].bytes + 1),
                                      Load16(q.span[r].bytes + 2)};
                hits |= NoneOfThree(Outside16(p, l, s));
            }
        }
        return hits & kStart16;
    }
};

// Walks row[begin, end) in steps of 16 pixels; the last step ends with the
// row and skips what the step before covered.
template <class Hits>
DRAVNIK_SSE2_INLINE std::size_t Walk16(const Hits& hits, const std::uint8_t* row, std::int32_t begin,
                                       std::int32_t end, std::int32_t* out) {
    constexpr std::int32_t kStep = 16;
    std::size_t n = 0;
    std::int32_t x = begin;
    // Full steps of 16 pixels; each reads exactly its own 48 bytes, so nothing past end is read.
    for (; x + kStep <= end; x += kStep) {
        const std::uint64_t h = hits(row + static_cast<std::size_t>(x) * 3);
        if (h) n = Emit(h, x, out, n);
    }
    if (x < end) {
        // The last partial step is moved back to end with the row; it needs end - begin >= 16,
        // which ScanRowSse2 ensures, or it would start before begin.
        const std::int32_t at = end - kStep;
        // Clears pixels before x that full steps already reported: begin 0, end 20 leaves x 16 and
        // at 4, masking bits 0 to 35, pixels 4 to 15, and keeping 16 to 19. Hits stay in rising
        // order.
        const std::uint64_t done = (std::uint64_t{1} << (3 * (x - at))) - 1;
        const std::uint64_t h = hits(row + static_cast<std::size_t>(at) * 3) & ~done;
        if (h) n = Emit(h, at, out, n);
    }
    return n;
}

DRAVNIK_SSE2 std::size_t ScanRowSse2(const RowQuery& q, const std::uint8_t* row, std::int32_t begin,
                                     std::int32_t end, std::int32_t* out) {
    if (q.never) return 0;
    // Spans shorter than one step have no room for the backed-up last step and use the plain loop.
    if (end - begin < 16) return ScanRowPlain(q, row, begin, end, out);
    if (q.exact) return Walk16(ExactSse2(q), row, begin, end, out);
    // One or two ranges keep their tables in registers; more are read from memory each step.
    switch (q.low.size()) {
        case 1: return Walk16(RangesSse2<1>(q), row, begin, end, out);
        case 2: return Walk16(RangesSse2<2>(q), row, begin, end, out);
        default: return Walk16(RangesSse2<0>(q), row, begin, end, out);
    }
}

DRAVNIK_SSE2_INLINE __m128i Near16(__m128i a, __m128i b, __m128i tolerance) {
    // Saturating subtraction both ways leaves |a - b| in one and 0 in the other, so their or is
    // the difference.
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    // diff - tolerance saturates at 0 exactly when diff <= tolerance: a 100, b 110, tolerance 12
    // gives 10 - 12 = 0, near.
    return _mm_cmpeq_epi8(_mm_subs_epu8(diff, tolerance), _mm_setzero_si128());
}

DRAVNIK_SSE2 std::int64_t CountRunsSse2(const PlacedRun* runs, std::size_t count, const std::uint8_t* anchor,
                                        std::int32_t tolerance, std::int64_t allowedMisses) {
    std::int64_t matches = 0;
    std::int64_t misses = 0;
    // The tolerance fills every byte; a negative one becomes 0, which the exact path below does
    // not use.
    const __m128i tol = _mm_set1_epi8(static_cast<char>(tolerance < 0 ? 0 : tolerance));
    for (std::size_t i = 0; i < count; ++i) {
        const ImagePattern::Run& run = *runs[i].run;
        const std::uint8_t* p = anchor + runs[i].offset;
        // 48 bytes from each side: the run's 16 pixels at its place in the image, and the run's
        // stored bytes.
        const __m128i a0 = Load16(p), a1 = Load16(p + 16), a2 = Load16(p + 32);
        const __m128i b0 = Load16(run.bytes), b1 = Load16(run.bytes + 16), b2 = Load16(run.bytes + 32);
        std::uint64_t m;
        if (tolerance < 0) {
            m = Join16(_mm_movemask_epi8(_mm_cmpeq_epi8(a0, b0)), _mm_movemask_epi8(_mm_cmpeq_epi8(a1, b1)),
                       _mm_movemask_epi8(_mm_cmpeq_epi8(a2, b2)));
        } else {
            m = Join16(_mm_movemask_epi8(Near16(a0, b0, tol)), _mm_movemask_epi8(Near16(a1, b1, tol)),
                       _mm_movemask_epi8(Near16(a2, b2, tol)));
        }
        // Pixels whose three bytes all matched, limited to the run's points by the mask.
        const int hit = __builtin_popcountll(AllThree(m) & run.mask);
        matches += hit;
        // Every point of the run that is not a hit is a miss; the check after each run ends the
        // count once the position is lost.
        misses += run.points - hit;
        if (misses > allowedMisses) return -1;
    }
    return matches;
}

constexpr Kernels kSse2{"sse2", ScanRowSse2, CountRunsSse2};

// ---------------------------------------------------------------- AVX2

#define DRAVNIK_AVX2 __attribute__((target("avx2,popcnt,bmi")))
#define DRAVNIK_AVX2_INLINE __attribute__((target("avx2,popcnt,bmi"), always_inline)) inline

DRAVNIK_AVX2_INLINE __m256i Load32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Two 32-byte masks of loads at 0 and 31: 63 bytes, 21 pixels.
DRAVNIK_AVX2_INLINE std::uint64_t Join31(int a, int b) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) << 31);
}

struct ExactAvx2 {
    __m256i t0, t1;  // the second load starts one byte into a pixel
    DRAVNIK_AVX2_INLINE explicit ExactAvx2(const RowQuery& q)
        : t0(Load32(q.exactBytes.bytes)), t1(Load32(q.exactBytes.bytes + 1)) {}
    // Hits among the 21 pixels at p.
    DRAVNIK_AVX2_INLINE std::uint64_t operator()(const std::uint8_t* p) const {
        // Byte 31 lies one byte into a pixel (31 = 3 * 10 + 1), hence the table loaded one byte in
        // for the second load.
        const std::uint64_t m = Join31(_mm256_movemask_epi8(_mm256_cmpeq_epi8(Load32(p), t0)),
                                       _mm256_movemask_epi8(_mm256_cmpeq_epi8(Load32(p + 31), t1)));
        return AllThree(m) & kStart21;
    }
};

DRAVNIK_AVX2_INLINE std::uint64_t Outside21(const std::uint8_t* p, const __m256i* lo, const __m256i* sp) {
    // The signed range test of Outside16 over bytes 0 to 62, with tables taken 0 and 1 byte in.
    return Join31(_mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_sub_epi8(Load32(p), lo[0]), sp[0])),
                  _mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_sub_epi8(Load32(p + 31), lo[1]), sp[1])));
}

// N ranges (0: as many as the query has, tables read from memory).
template <int N>
struct RangesAvx2 {
    static constexpr int kHeld = N > 0 ? N : 1;
    const RowQuery& q;
    __m256i lo[kHeld][2], sp[kHeld][2];
    DRAVNIK_AVX2_INLINE explicit RangesAvx2(const RowQuery& query) : q(query) {
        for (int r = 0; r < N; ++r)
            for (int k = 0; k < 2; ++k) {
                // Table k is loaded k bytes in to match the row loads at 0 and 31.
                lo[r][k] = Load32(q.low[static_cast<std::size_t>(r)].bytes + k);
                sp[r][k] = Load32(q.span[static_cast<std::size_t>(r)].bytes + k);
            }
    }
    DRAVNIK_AVX2_INLINE std::uint64_t operator()(const std::uint8_t* p) const {
        std::uint64_t hits = 0;
        if constexpr (N > 0) {
            for (int r = 0; r < N; ++r) hits |= NoneOfThree(Outside21(p, lo[r], sp[r]));
        } else {
            // Any number of ranges: tables reloaded on every step.
            for (std::size_t r = 0; r < q.low.size(); ++r) {
                const __m256i l[2] = {Load32(q.low[r].bytes), Load32(q.low[r].bytes + 1)};
                const __m256i s[2] = {Load32(q.span[r].bytes), Load32(q.span[r].bytes + 1)};
                hits |= NoneOfThree(Outside21(p, l, s));
            }
        }
        return hits & kStart21;
    }
};

template <class Hits>
DRAVNIK_AVX2_INLINE std::size_t Walk21(const Hits& hits, const std::uint8_t* row, std::int32_t begin,
                                       std::int32_t end, std::int32_t* out) {
    constexpr std::int32_t kStep = 21;
    std::size_t n = 0;
    std::int32_t x = begin;
    // Steps of 21 pixels read exactly their own 63 bytes; the tail is the same backed-up step as
    // in Walk16.
    for (; x + kStep <= end; x += kStep) {
        const std::uint64_t h = hits(row + static_cast<std::size_t>(x) * 3);
        if (h) n = Emit(h, x, out, n);
    }
    if (x < end) {
        const std::int32_t at = end - kStep;
        const std::uint64_t done = (std::uint64_t{1} << (3 * (x - at))) - 1;
        const std::uint64_t h = hits(row + static_cast<std::size_t>(at) * 3) & ~done;
        if (h) n = Emit(h, at, out, n);
    }
    return n;
}

DRAVNIK_AVX2 std::size_t ScanRowAvx2(const RowQuery& q, const std::uint8_t* row, std::int32_t begin,
                                     std::int32_t end, std::int32_t* out) {
    if (q.never) return 0;
    // Spans under 21 pixels go to the SSE2 scan, which passes spans under 16 on to the plain loop.
    if (end - begin < 21) return ScanRowSse2(q, row, begin, end, out);
    if (q.exact) return Walk21(ExactAvx2(q), row, begin, end, out);
    // Up to three ranges are held in registers; four or more are read from memory.
    switch (q.low.size()) {
        case 1: return Walk21(RangesAvx2<1>(q), row, begin, end, out);
        case 2: return Walk21(RangesAvx2<2>(q), row, begin, end, out);
        case 3: return Walk21(RangesAvx2<3>(q), row, begin, end, out);
        default: return Walk21(RangesAvx2<0>(q), row, begin, end, out);
    }
}

DRAVNIK_AVX2_INLINE __m256i Near32(__m256i a, __m256i b, __m256i tolerance) {
    const __m256i diff = _mm256_or_si256(_mm256_subs_epu8(a, b), _mm256_subs_epu8(b, a));
    return _mm256_cmpeq_epi8(_mm256_subs_epu8(diff, tolerance), _mm256_setzero_si256());
}

DRAVNIK_AVX2 std::int64_t CountRunsAvx2(const PlacedRun* runs, std::size_t count, const std::uint8_t* anchor,
                                        std::int32_t tolerance, std::int64_t allowedMisses) {
    std::int64_t matches = 0;
    std::int64_t misses = 0;
    const __m256i tol = _mm256_set1_epi8(static_cast<char>(tolerance < 0 ? 0 : tolerance));
    for (std::size_t i = 0; i < count; ++i) {
        const ImagePattern::Run& run = *runs[i].run;
        const std::uint8_t* p = anchor + runs[i].offset;
        // Bytes 0-31 and 16-47: the halves overlap, which the or of the
        // masks does not mind.
        const __m256i a0 = Load32(p), a1 = Load32(p + 16);
        const __m256i b0 = Load32(run.bytes), b1 = Load32(run.bytes + 16);
        std::uint64_t m;
        if (tolerance < 0) {
            // The second mask shifts 16 so bit i stands for byte i; bytes 16 to 31 appear in both
            // masks with the same result, giving bits 0 to 47.
            m = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a0, b0))) |
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a1, b1))))
                 << 16);
        } else {
            m = static_cast<std::uint32_t>(_mm256_movemask_epi8(Near32(a0, b0, tol))) |
                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(Near32(a1, b1, tol))))
                 << 16);
        }
        const int hit = __builtin_popcountll(AllThree(m) & run.mask);
        matches += hit;
        misses += run.points - hit;
        if (misses > allowedMisses) return -1;
    }
    return matches;
}

constexpr Kernels kAvx2{"avx2", ScanRowAvx2, CountRunsAvx2};

bool HasSse2() {
    // __builtin_cpu_init makes __builtin_cpu_supports valid even when called during static
    // initialisation.
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse2");
}

bool HasAvx2() {
    __builtin_cpu_init();
    // The AVX2 functions are compiled with popcnt and bmi as well, so all three must be present.
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
}

#endif  // DRAVNIK_SEARCH_X86

// The best set the processor runs: AVX2, then SSE2, then the plain loops.
const Kernels* Best() {
#if DRAVNIK_SEARCH_X86
    if (HasAvx2()) return &kAvx2;
    if (HasSse2()) return &kSse2;
#endif
    return &kPlain;
}

std::atomic<const Kernels*>& Chosen() {
    // Chosen once on first use; a function-local static is initialised thread-safely, and it
    // changes afterwards only through ForceSearchKernel.
    static std::atomic<const Kernels*> chosen{Best()};
    return chosen;
}

}  // namespace

// Relaxed load: the kernel tables are constants, so only the pointer has to be read whole.
const Kernels& Active() { return *Chosen().load(std::memory_order_relaxed); }

// Best first, the plain kernels always last; only sets this processor runs are listed.
std::vector<const Kernels*> Available() {
    std::vector<const Kernels*> all;
#if DRAVNIK_SEARCH_X86
    if (HasAvx2()) all.push_back(&kAvx2);
    if (HasSse2()) all.push_back(&kSse2);
#endif
    all.push_back(&kPlain);
    return all;
}

}  // namespace dravnik::actions::search_kernels

namespace dravnik::actions {

const char* SearchKernelName() { return search_kernels::Active().name; }

void ForceSearchKernel(const char* name) {
    const search_kernels::Kernels* pick = nullptr;
    for (const search_kernels::Kernels* k : search_kernels::Available())
        if (!name || std::string_view(k->name) == name) {
            pick = k;
            break;
        }
    // A search takes the kernel table once at its start, so one already running keeps its set and
    // later searches use the new one.
    if (pick) search_kernels::Chosen().store(pick, std::memory_order_relaxed);
}

}  // namespace dravnik::actions
