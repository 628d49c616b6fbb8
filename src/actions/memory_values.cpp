#include "actions/memory_values.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/text.h"
#include "core/values.h"

namespace dravnik::actions {

namespace {

template <typename T>
T Load(const std::uint8_t* bytes) {
    T v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

template <typename T>
std::vector<std::uint8_t> Store(T v) {
    std::vector<std::uint8_t> out(sizeof v);
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

constexpr int kReal48Bias = 129;
constexpr int kReal48MantissaBits = 39;

}  // namespace

MemoryType MemoryTypeOf(std::string_view typeWord) {
    const std::string w = core::Lower(typeWord);
    if (w.empty()) return MemoryType::None;
    switch (w[0]) {
        case 'b': return MemoryType::Byte;
        case 'c': return MemoryType::Char;
        case 'd': return w.size() > 1 && w[1] == 'o' ? MemoryType::Double : MemoryType::Dword;
        case 'f': return MemoryType::Single;
        case 'r': return MemoryType::Real48;
        case 's': return MemoryType::String;
        case 'w': return MemoryType::Word;
        default: return MemoryType::None;
    }
}

std::size_t MemorySize(MemoryType type, std::int64_t length) {
    switch (type) {
        case MemoryType::Byte:
        case MemoryType::Char: return 1;
        case MemoryType::Word: return 2;
        case MemoryType::Dword:
        case MemoryType::Single: return 4;
        case MemoryType::Real48: return 6;
        case MemoryType::Double: return 8;
        case MemoryType::String:
            return length < 1 ? 0 : static_cast<std::size_t>(std::min<std::int64_t>(length, kMaxMemoryText));
        case MemoryType::None: break;
    }
    return 0;
}

double Real48ToDouble(const std::array<std::uint8_t, 6>& b) {
    if (b[0] == 0) return 0.0;
    std::uint64_t mantissa = 0;
    for (int i = 5; i >= 1; --i) mantissa = (mantissa << 8) | b[static_cast<std::size_t>(i)];
    mantissa &= (std::uint64_t{1} << kReal48MantissaBits) - 1;
    const double fraction = 1.0 + std::ldexp(static_cast<double>(mantissa), -kReal48MantissaBits);
    const double magnitude = std::ldexp(fraction, b[0] - kReal48Bias);
    return (b[5] & 0x80) ? -magnitude : magnitude;
}

std::optional<std::array<std::uint8_t, 6>> DoubleToReal48(double value) {
    std::array<std::uint8_t, 6> out{};
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0.0) return out;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    // value = 1.f * 2^(exponent - 1); the mantissa keeps f in 39 bits.
    auto mantissa = static_cast<std::uint64_t>(
        std::llround(std::ldexp(fraction * 2.0 - 1.0, kReal48MantissaBits)));
    int biased = exponent - 1 + kReal48Bias;
    if (mantissa >> kReal48MantissaBits) {  // rounded up to 2.0
        mantissa = 0;
        ++biased;
    }
    if (biased > 255) return std::nullopt;
    if (biased < 1) return out;
    out[0] = static_cast<std::uint8_t>(biased);
    for (std::size_t i = 1; i <= 5; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * (i - 1)));
    if (value < 0) out[5] |= 0x80;
    return out;
}

std::optional<std::string> DecodeMemory(MemoryType type, const std::uint8_t* bytes, std::size_t size,
                                        char decimalSeparator) {
    if (size < MemorySize(type, static_cast<std::int64_t>(size)) || (type == MemoryType::String && size == 0))
        return std::nullopt;
    switch (type) {
        case MemoryType::Byte: return std::to_string(bytes[0]);
        case MemoryType::Char: return std::string(1, static_cast<char>(bytes[0]));
        case MemoryType::Word: return std::to_string(Load<std::uint16_t>(bytes));
        case MemoryType::Dword: return std::to_string(Load<std::int32_t>(bytes));
        case MemoryType::Single:
            return core::WriteReal(static_cast<double>(Load<float>(bytes)), decimalSeparator);
        case MemoryType::Double: return core::WriteReal(Load<double>(bytes), decimalSeparator);
        case MemoryType::Real48: {
            std::array<std::uint8_t, 6> b{};
            std::memcpy(b.data(), bytes, b.size());
            return core::WriteReal(Real48ToDouble(b), decimalSeparator);
        }
        case MemoryType::String: {
            const auto* text = reinterpret_cast<const char*>(bytes);
            const std::size_t n = std::min(size, kMaxMemoryText);
            return std::string(text, std::find(text, text + n, '\0'));
        }
        case MemoryType::None: break;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> EncodeMemory(MemoryType type, std::string_view value,
                                                      char decimalSeparator) {
    switch (type) {
        case MemoryType::Byte:
        case MemoryType::Word:
        case MemoryType::Dword: {
            const auto v = core::ToInt(value);
            if (!v) return std::nullopt;
            const auto bits = static_cast<std::uint32_t>(*v);
            if (type == MemoryType::Byte) return Store(static_cast<std::uint8_t>(bits));
            if (type == MemoryType::Word) return Store(static_cast<std::uint16_t>(bits));
            return Store(bits);
        }
        case MemoryType::Char:
            if (value.empty()) return std::nullopt;
            return std::vector<std::uint8_t>{static_cast<std::uint8_t>(value[0])};
        case MemoryType::Double:
        case MemoryType::Single:
        case MemoryType::Real48: {
            const auto v = core::ReadReal(value, decimalSeparator);
            if (!v) return std::nullopt;
            if (type == MemoryType::Double) return Store(*v);
            if (type == MemoryType::Single) {
                // A value beyond the single's range overflows, as the runtime's
                // conversion does; nothing is written then.
                if (std::fabs(*v) > static_cast<double>(FLT_MAX)) return std::nullopt;
                return Store(static_cast<float>(*v));
            }
            const auto r = DoubleToReal48(*v);
            if (!r) return std::nullopt;
            return std::vector<std::uint8_t>(r->begin(), r->end());
        }
        case MemoryType::String: {
            const std::size_t n = std::min(value.size(), kMaxMemoryText);
            return std::vector<std::uint8_t>(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(n));
        }
        case MemoryType::None: break;
    }
    return std::nullopt;
}

}  // namespace dravnik::actions
