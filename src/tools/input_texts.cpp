/*
 * Reads the clicker interval, the clicker count and the text-macro pause from field text through
 * core's integer conversions. Text that cannot be read comes back as -1 or nullopt.
 */
#include "tools/input_texts.h"

#include <array>
#include <limits>

#include "core/text.h"

namespace dravnik::tools {

std::int32_t ParseInterval(std::string_view text, const RandomBelow& random) {
    // A whole integer is taken as it is: "1000" gives 1000, while "0" or "-5" gives -1.
    if (const auto whole = core::ToInt(text)) return *whole >= 1 ? *whole : -1;
    std::size_t i = 0;
    while (i < text.size() && core::IsDigit(text[i])) ++i;
    if (i == 0) return -1;
    const auto a = core::ToInt(text.substr(0, i));
    if (!a) return -1;
    while (i < text.size() && !core::IsDigit(text[i])) ++i;
    std::int32_t b = 0;
    if (i < text.size()) {
        const auto rest = core::ToInt(text.substr(i));
        // The rest must be an integer in full, so "1000+5x" gives -1.
        if (!rest) return -1;
        b = *rest;
    }
    // The spread is drawn only when b is positive and a random source is given. With b = 500 it is
    // 0 to 499, so "1000+500" gives 1001 to 1500.
    const std::int64_t spread = b > 0 && random ? random(b) : 0;
    const std::int64_t ms = std::int64_t{*a} + 1 + spread;
    // The 64-bit sum catches overflow: an a equal to the int32 maximum, plus 1, gives -1.
    return ms <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(ms) : -1;
}

std::int32_t ParseCount(std::string_view text) { return core::ToInt(text).value_or(-1); }

std::optional<std::int64_t> ParsePause(std::string_view text) {
    if (text.empty()) return 0;
    // Reading as 64-bit first lets plain millisecond values beyond the int32 range through.
    if (const auto ms = core::ToInt64(text)) return *ms;
    struct Unit {
        char letter;
        std::int64_t ms;
    };
    constexpr std::array<Unit, 3> kUnits{{{'H', 3600000}, {'M', 60000}, {'S', 1000}}};
    const char last = core::ToUpper(text.back());
    for (const Unit& u : kUnits) {
        if (u.letter != last) continue;
        const auto count = core::ToInt(text.substr(0, text.size() - 1));
        if (!count) return std::nullopt;
        // "2S" gives 2000 and "1m" gives 60000. The count is read as 32-bit and the product is
        // 64-bit.
        return *count * u.ms;
    }
    return std::nullopt;
}

}  // namespace dravnik::tools
