/*
 * Converts between code page 1251 and Unicode through one table of the 128 high bytes; bytes below
 * 0x80 stand for themselves. UTF-8 input is decoded into code points, which Cp1251FromUnicode maps
 * back through the same table. The other direction encodes table entries with AppendUtf8. IsUtf8
 * and Utf8Head work on raw UTF-8 alone.
 */
#include "core/codepage.h"

#include <array>
#include <cstdint>

namespace dravnik::core {

namespace {

// Unicode of the bytes 0x80 to 0xFF; 0x98 has none.
constexpr std::array<std::uint16_t, 128> kHigh{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Writes one, two or three bytes, which covers every table entry, since all lie below U+10000:
// 0x0410 gives D0 90.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Checked at compile time: entries 0x40 to 0x7F (bytes 0xC0 to 0xFF) must run on from U+0410.
// Cp1251FromUnicode computes this range instead of searching it.
constexpr bool CyrillicInOrder() {
    for (std::size_t i = 0x40; i < kHigh.size(); ++i)
        if (kHigh[i] != 0x0410 + (i - 0x40)) return false;
    return true;
}
static_assert(CyrillicInOrder());

}  // namespace

char Cp1251FromUnicode(std::uint32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    // The Cyrillic letters A to ya are 0xC0 to 0xFF in order.
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
    // Only the first 64 entries need searching. The zero entry of 0x98 is never matched, since cp
    // is at least 0x80 here.
    for (std::size_t i = 0; i < 0x40; ++i)
        if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes that a sequence needs; -1 for a byte that starts none.
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        // The whole sequence must fit. With 3 bytes and a lead needing two continuations at index
        // 1, 1 + 2 >= 3 gives "?". The added (extra == 0) keeps an ASCII byte from ever failing
        // this test.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead byte for sequences of 2, 3 or 4
        // bytes.
        std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? Cp1251FromUnicode(cp) : '?');
        // After a bad continuation byte only the lead is consumed, so the following bytes are
        // decoded afresh.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    // Most high bytes grow to two UTF-8 bytes and a few punctuation ones to three, so twice the
    // size is reserved.
    out.reserve(text.size() * 2);
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out.push_back(c);
        else if (const std::uint16_t cp = kHigh[b - 0x80]) AppendUtf8(out, cp);
        else out.push_back('?');
    }
    return out;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0, min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1Fu, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0Fu, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07u, min = 0x10000;
        } else {
            return false;
        }
        // Fewer than extra bytes after the lead means a cut sequence.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // cp < min catches overlong forms: C0 80 decodes to 0, which is below 0x80.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string_view Utf8Head(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < chars && i < text.size(); ++n) {
        // A character ends before the next byte that is no continuation byte.
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        // Each non-continuation byte starts one character. For two-byte Cyrillic letters,
        // Utf8Head(text, 2) returns 4 bytes; a stray continuation byte at i counts as one
        // character.
        i = next;
    }
    return text.substr(0, i);
}

char16_t Cp1251ToUtf16(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) return b;
    const std::uint16_t cp = kHigh[b - 0x80];
    // The table's zero for 0x98 maps to U+0098 instead of "?".
    return cp ? static_cast<char16_t>(cp) : static_cast<char16_t>(b);
}

}  // namespace dravnik::core
