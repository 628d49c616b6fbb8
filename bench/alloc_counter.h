// Counts heap allocations of the whole benchmark program (operator new is
// replaced in alloc_counter.cpp), so a benchmark can report allocations per
// unit of work.
#pragma once

#include <cstdint>

namespace dravnik::bench {

std::uint64_t Allocations();

}  // namespace dravnik::bench
