#include "core/text.h"

#include <array>
#include <limits>

namespace dravnik::core {

namespace {

struct CaseTables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
    constexpr CaseTables() {
        for (int i = 0; i < 256; ++i) lower[static_cast<std::size_t>(i)] = upper[static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(i);
        auto pair = [this](int up, int low) {
            lower[static_cast<std::size_t>(up)] = static_cast<unsigned char>(low);
            upper[static_cast<std::size_t>(low)] = static_cast<unsigned char>(up);
        };
        for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 32);
        for (int c = 0xC0; c <= 0xDF; ++c) pair(c, c + 32);  // А..Я, а..я
        pair(0xA8, 0xB8);  // Ё ё
        pair(0x80, 0x90);  // Ђ ђ
        pair(0x81, 0x83);  // Ѓ ѓ
        pair(0x8A, 0x9A);  // Љ љ
        pair(0x8C, 0x9C);  // Њ њ
        pair(0x8D, 0x9D);  // Ќ ќ
        pair(0x8E, 0x9E);  // Ћ ћ
        pair(0x8F, 0x9F);  // Џ џ
        pair(0xA1, 0xA2);  // Ў ў
        pair(0xA3, 0xBC);  // Ј ј
        pair(0xA5, 0xB4);  // Ґ ґ
        pair(0xAA, 0xBA);  // Є є
        pair(0xAF, 0xBF);  // Ї ї
        pair(0xB2, 0xB3);  // І і
        pair(0xBD, 0xBE);  // Ѕ ѕ
    }
};

constexpr CaseTables kCase;

template <typename T>
std::optional<T> ParseInt(std::string_view s) {
    using U = std::make_unsigned_t<T>;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    bool hex = false;
    if (i < s.size() && s[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    U value = 0;
    const U base = hex ? 16 : 10;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (IsDigit(c)) digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        if (value > (std::numeric_limits<U>::max() - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    if (!hex) {
        // Decimal must fit the signed range; the negative end one further.
        const U limit = static_cast<U>(std::numeric_limits<T>::max()) + (negative ? 1u : 0u);
        if (value > limit) return std::nullopt;
    }
    const T result = static_cast<T>(value);
    return negative ? static_cast<T>(U{0} - static_cast<U>(result)) : result;
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

char ToLower(char c) { return static_cast<char>(kCase.lower[static_cast<unsigned char>(c)]); }
char ToUpper(char c) { return static_cast<char>(kCase.upper[static_cast<unsigned char>(c)]); }

std::string Lower(std::string_view s) {
    std::string out(s);
    LowerInPlace(out);
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ToUpper(c);
    return out;
}

void LowerInPlace(std::string& s) {
    for (char& c : s) c = ToLower(c);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    return true;
}

std::optional<std::int32_t> ToInt(std::string_view s) { return ParseInt<std::int32_t>(s); }
std::optional<std::int64_t> ToInt64(std::string_view s) { return ParseInt<std::int64_t>(s); }

std::string TrimRightBlanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsTrimmed(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && IsTrimmed(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

}  // namespace dravnik::core
