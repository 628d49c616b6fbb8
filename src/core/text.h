// Character classes and conversions of the script language. Script text is
// 8-bit, code page 1251, everywhere in the engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dravnik::core {

// Word characters: printable ASCII other than the double quote, &, ', the
// comma, ;, [, ], the backquote and |, plus the Cyrillic letters of code
// page 1251 (0xA8, 0xB8, 0xC0 to 0xFF). Every other byte separates words.
// The splitter also lets the double quote into words; that is its business.
constexpr bool IsWordCharSlow(unsigned char c) {
    if (c >= 0x21 && c <= 0x7E) {
        switch (c) {
            case '"': case '&': case '\'': case ',': case ';': case '[': case ']': case '`': case '|':
                return false;
            default:
                return true;
        }
    }
    return c == 0xA8 || c == 0xB8 || c >= 0xC0;
}
// The splitter asks for every character of every line: a table.
struct WordCharTable {
    bool is[256];
    constexpr WordCharTable() : is{} {
        for (int c = 0; c < 256; ++c) is[c] = IsWordCharSlow(static_cast<unsigned char>(c));
    }
};
inline constexpr WordCharTable kWordChars{};
constexpr bool IsWordChar(unsigned char c) { return kWordChars.is[c]; }
constexpr bool IsWordChar(char c) { return IsWordChar(static_cast<unsigned char>(c)); }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Case folding of code page 1251: Latin and Cyrillic letters, Ё/ё and the
// letters of the other Cyrillic alphabets the code page carries.
char ToLower(char c);
char ToUpper(char c);
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);
void LowerInPlace(std::string& s);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Integers as the Delphi runtime reads them (StrToInt): optional leading
// blanks, a sign, then decimal digits, or hexadecimal after "$" or "0x".
// Hexadecimal may use all 32 (64) bits; decimal must fit the signed range.
std::optional<std::int32_t> ToInt(std::string_view s);
std::optional<std::int64_t> ToInt64(std::string_view s);

std::string TrimRightBlanks(std::string_view s);  // blanks and tabs
// Removes spaces and control characters at both ends (Delphi Trim).
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

}  // namespace dravnik::core
