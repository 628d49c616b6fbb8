// The inner loops of the colour and image searches, one set per instruction
// set (plain, SSE2, AVX2), chosen once at run time. Only image_search.cpp
// and the tests that compare the sets use this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "actions/image_search.h"

namespace dravnik::actions::search_kernels {

// Channel values laid out for a run of pixel bytes: byte i holds the value
// for channel i % 3 (blue, green, red), so a vector load p bytes into the
// table lines up with a load p bytes into a run of pixels.
struct alignas(32) ChannelTable {
    std::uint8_t bytes[96];
};

// A colour query ready for the row kernels.
struct RowQuery {
    bool exact = true;
    bool never = false;          // nothing can match (a colour above 0xFFFFFF, an empty list)
    std::uint8_t blue = 0, green = 0, red = 0;
    ChannelTable exactBytes{};
    // For each range the bytes of minimum - 0x80 and of span ^ 0x80: a byte
    // b is outside when (b - low) as a signed byte is greater than span, one
    // subtraction and one signed comparison per vector.
    std::vector<ChannelTable> low;
    std::vector<ChannelTable> span;
    std::vector<ColourRange> ranges;  // the same ranges for the plain loop

    explicit RowQuery(const ColourQuery& query);
    bool Matches(const std::uint8_t* pixel) const;  // blue, green, red
};

// A run of the pattern placed at an anchor address: its bytes lie at
// anchor + offset.
struct PlacedRun {
    std::ptrdiff_t offset = 0;
    const ImagePattern::Run* run = nullptr;
};

struct Kernels {
    const char* name;
    // Writes the x of every pixel of row[begin, end) that matches, in order,
    // to out (room for end - begin); returns how many.
    std::size_t (*scanRow)(const RowQuery& query, const std::uint8_t* row, std::int32_t begin, std::int32_t end,
                           std::int32_t* out);
    // The points of the runs that match at the anchor address, reading 48
    // bytes at every run; -1 as soon as more than allowedMisses missed.
    std::int64_t (*countRuns)(const PlacedRun* runs, std::size_t count, const std::uint8_t* anchor,
                              std::int32_t tolerance, std::int64_t allowedMisses);
};

// Bytes a run reads from its first pixel.
constexpr std::ptrdiff_t kRunBytes = 48;

const Kernels& Active();
// Every set this processor can run, the best first.
std::vector<const Kernels*> Available();

}  // namespace dravnik::actions::search_kernels
