// Typed values in another process's memory, as readmem and writemem see
// them: the type word's first letter picks the type ("do" the double), and
// values travel as script texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::actions {

enum class MemoryType { None, Byte, Char, Double, Dword, Single, Real48, String, Word };

MemoryType MemoryTypeOf(std::string_view typeWord);

// Texts are at most this long in memory.
constexpr std::size_t kMaxMemoryText = 255;

// Bytes a read of the type takes; `length` counts for String only (at most
// 255; 0 when it is below 1).
std::size_t MemorySize(MemoryType type, std::int64_t length);

// The text of bytes read: integers in decimal, reals in the system's float
// format, a text up to its first zero byte. Nothing for MemoryType::None.
std::optional<std::string> DecodeMemory(MemoryType type, const std::uint8_t* bytes, std::size_t size,
                                        char decimalSeparator);
// The bytes for a value text, or nothing when the text does not convert
// (not a number, a real out of the type's range, an empty character).
std::optional<std::vector<std::uint8_t>> EncodeMemory(MemoryType type, std::string_view value, char decimalSeparator);

// The 6-byte real of the Delphi runtime (Real48): exponent byte biased by
// 129 (0 is zero), 39-bit mantissa with a hidden leading 1, sign in the top
// bit of the last byte.
double Real48ToDouble(const std::array<std::uint8_t, 6>& bytes);
// Rounded to the nearest Real48; too small a value becomes 0, too large or
// not finite gives nothing.
std::optional<std::array<std::uint8_t, 6>> DoubleToReal48(double value);

}  // namespace dravnik::actions
