// The texts a player types into the tools' fields, read as the tools use
// them: a clicker row's interval ("1000+500": 1001 to 1500 ms, drawn anew
// on every tick) and count, and a text macro's pause between lines ("2S",
// "1M", "800").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace dravnik::tools {

// A number from 0 to n - 1 (n > 0).
using RandomBelow = std::function<std::int32_t(std::int32_t n)>;

// A clicker interval in milliseconds, or -1 when the text is none. A whole
// integer is the interval. Otherwise the text must begin with digits a;
// whatever follows up to the next digit is skipped, and the rest must be an
// integer b (0 when nothing is left): a + 1 + a random number below b. An
// interval below 1 ms is refused too, as the row's timer would never tick.
std::int32_t ParseInterval(std::string_view text, const RandomBelow& random);

// A clicker row's count: the integer, or -1 (endless) for anything else.
std::int32_t ParseCount(std::string_view text);

// A text macro's pause in milliseconds: empty or "0" is none, an integer
// is milliseconds, else the last letter H, M or S (any case) is the unit of
// the integer before it. Nothing for any other text.
std::optional<std::int64_t> ParsePause(std::string_view text);

}  // namespace dravnik::tools
