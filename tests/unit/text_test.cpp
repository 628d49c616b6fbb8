/*
 * Tests for the text helpers: integer parsing, case folding and word characters in code page 1251,
 * conversion between that code page and UTF-8 or single code points, and trimming. Each test
 * checks one helper against a table of inputs and expected results.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include "core/codepage.h"

namespace dravnik::core {
namespace {

TEST(Text, ReadsIntegersAsStrToIntDoes) {
    // An optional sign, leading blanks and a "$" or "0x" hex prefix are accepted. Trailing blanks,
    // fractions and bare hex digits are refused. Hex up to 32 bits wraps into the signed range
    // (0xFFFFFFFF gives -1), but decimal past INT32_MAX fails.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"0", 0},           {"-15", -15},          {"+7", 7},           {"  42", 42},
        {"$1f", 31},        {"0x1F", 31},          {"-$10", -16},       {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},                {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},              {"0x100000000", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt},   {"12a", std::nullopt}, {"42 ", std::nullopt},
        {"1.5", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt}, {"ff", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ToInt(text), value) << text;
    // ToInt64 takes values that ToInt refuses, up to the 64-bit range; one past INT64_MAX fails in
    // the same way.
    EXPECT_EQ(ToInt64("4294967296"), 4294967296LL);
    EXPECT_EQ(ToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ToInt64("9223372036854775808"), std::nullopt);
}

TEST(Text, FoldsCaseInCodePage1251) {
    // "СИЛА Ёж" and "сила ёж"
    EXPECT_EQ(Lower("\xD1\xC8\xCB\xC0 \xA8\xE6"), "\xF1\xE8\xEB\xE0 \xB8\xE6");
    // ASCII letters fold along with the code page letters.
    EXPECT_EQ(Upper("\xF1\xE8\xEB\xE0 abc"), "\xD1\xC8\xCB\xC0 ABC");
    // Whole strings are compared, so a prefix does not match.
    EXPECT_TRUE(EqualsNoCase("Hits", "hITS"));
    EXPECT_FALSE(EqualsNoCase("hit", "hits"));
}

TEST(Text, WordCharacters) {
    // Quotes, "&", comma, semicolon, brackets, backtick, pipe and blanks split words. The symbols
    // used in variable names and expressions stay inside a word.
    for (char c : std::string("\"&',;[]`| \t")) EXPECT_FALSE(IsWordChar(c)) << c;
    for (char c : std::string("aZ09#$%().!<=>:_\\/{}@^~*+-")) EXPECT_TRUE(IsWordChar(c)) << c;
    // High bytes count only where they hold letters; DEL and dash bytes separate.
    EXPECT_TRUE(IsWordChar('\xA8'));
    EXPECT_TRUE(IsWordChar('\xE0'));
    EXPECT_FALSE(IsWordChar('\x97'));  // an em dash separates
    EXPECT_FALSE(IsWordChar('\x7F'));
}

TEST(Text, CodePageConversionRoundTrips) {
    std::string all;
    // Zero and 0x98 are left out, since 0x98 holds no character in this code page.
    for (int c = 1; c < 256; ++c)
        if (c != 0x98) all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
    EXPECT_EQ(Utf8ToCp1251("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
    EXPECT_EQ(Utf8ToCp1251("日本"), "??") << "characters outside the code page";
    // Each bad byte becomes one "?": \xFF can start no sequence, and \xC3 starts a sequence that
    // is cut off.
    EXPECT_EQ(Utf8ToCp1251("a\xFF\xC3"), "a??") << "malformed bytes";
}

TEST(Text, SingleCharactersIntoTheCodePage) {
    const std::pair<std::uint32_t, char> cases[] = {
        {'A', 'A'},        {0x0000, '\0'},    {0x0410, '\xC0'},  // А, the first of the letters in order
        {0x044F, '\xFF'},  {0x0401, '\xA8'},  {0x0451, '\xB8'},  // я, Ё, ё
        {0x2116, '\xB9'},  {0x20AC, '\x88'},  {0x0402, '\x80'},  // №, €, Ђ
        {0x0098, '?'},     {0x00E9, '?'},     {0xD83D, '?'},     // no byte: a C1 control, é, a surrogate
        {0x4E2D, '?'},
    };
    for (const auto& [unicode, byte] : cases) EXPECT_EQ(Cp1251FromUnicode(unicode), byte) << unicode;
}

// Trim and TrimRight also drop control characters such as \x01.
TEST(Text, Trims) {
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a \x01"), "  a");
    // TrimRightBlanks strips only trailing spaces and tabs, stopping at any other character, so
    // "\r" keeps the blanks before it.
    EXPECT_EQ(TrimRightBlanks("a \t\r"), "a \t\r");
    EXPECT_EQ(TrimRightBlanks("a \t "), "a");
}

}  // namespace
}  // namespace dravnik::core
