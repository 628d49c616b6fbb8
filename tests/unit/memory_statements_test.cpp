// readmem and writemem against the fake process memory, and the typed
// values they move (the 6-byte real in particular).
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "actions/memory_values.h"
#include "statement_fixture.h"

namespace dravnik {
namespace {

using actions::MemoryType;

// ---------------------------------------------------------------- values

TEST(MemoryValues, TypeWordsByTheirFirstLetters) {
    // Type words map by their leading letters, ignoring case. "b" and "BYTE" give Byte, "d" alone
    // gives Dword but "DO" gives Double, and "q" and the empty word give None.
    const std::pair<const char*, MemoryType> cases[] = {
        {"b", MemoryType::Byte},     {"BYTE", MemoryType::Byte},  {"char", MemoryType::Char},
        {"double", MemoryType::Double}, {"DO", MemoryType::Double}, {"dword", MemoryType::Dword},
        {"d", MemoryType::Dword},    {"float", MemoryType::Single}, {"real", MemoryType::Real48},
        {"string", MemoryType::String}, {"word", MemoryType::Word}, {"q", MemoryType::None},
        {"", MemoryType::None},
    };
    // MemoryTypeOf is checked for each word, with the word printed on failure.
    for (const auto& [word, type] : cases) EXPECT_EQ(actions::MemoryTypeOf(word), type) << word;
}

TEST(MemoryValues, Real48Layout) {
    using Bytes = std::array<std::uint8_t, 6>;
    // In these cases the first byte carries the exponent: 0.5 gives 0x80 and 1.0 gives 0x81, so
    // each doubling adds one. -2.0 sets the top bit of the last byte, 1.5 and 3.0 add 0x40 to that
    // byte, and zero is all zero bytes.
    const std::pair<double, Bytes> cases[] = {
        {1.0, {0x81, 0, 0, 0, 0, 0}},    {0.5, {0x80, 0, 0, 0, 0, 0}}, {-2.0, {0x82, 0, 0, 0, 0, 0x80}},
        {1.5, {0x81, 0, 0, 0, 0, 0x40}}, {0.0, {0, 0, 0, 0, 0, 0}},   {3.0, {0x82, 0, 0, 0, 0, 0x40}},
    };
    // Each exact case is checked in both directions: encoding must give the bytes, and decoding
    // must give the value back.
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(actions::DoubleToReal48(value), bytes) << value;
        EXPECT_EQ(actions::Real48ToDouble(bytes), value) << value;
    }
    // Values that are not exact in the format must round-trip to within a relative error of 1e-11.
    for (double v : {3.14159265358979, -1e-30, 1.7e38, 123456.789}) {
        const auto r = actions::DoubleToReal48(v);
        ASSERT_TRUE(r) << v;
        EXPECT_NEAR(actions::Real48ToDouble(*r), v, std::abs(v) * 1e-11) << v;
    }
    EXPECT_FALSE(actions::DoubleToReal48(1e39));  // beyond the type
    EXPECT_EQ(actions::DoubleToReal48(1e-40), Bytes{});  // below it: zero
    // Infinity, like 1e39, has no encoding and gives an empty result rather than bytes.
    EXPECT_FALSE(actions::DoubleToReal48(std::numeric_limits<double>::infinity()));
}

TEST(MemoryValues, TextsToBytesAndBack) {
    // One conversion case: the bytes EncodeMemory should give for text, and the text DecodeMemory
    // gives back.
    struct Case {
        MemoryType type;
        const char* text;
        std::vector<std::uint8_t> bytes;  // empty: the text does not convert
        const char* back;
    };
    // Byte 300 wraps to 300 − 256 = 44, and -1 reads back unsigned as 255. Word 70000 = 0x11170
    // keeps its low 16 bits 0x1170 = 4464. Dword reads back signed, so 0xFFFFFFFF gives -1. "1.5"
    // is no Dword, "1,5" fails with '.' as separator, Char keeps only the first character, and
    // 1e39 overflows Single.
    const Case cases[] = {
        {MemoryType::Byte, "300", {44}, "44"},
        {MemoryType::Byte, "-1", {255}, "255"},
        {MemoryType::Word, "70000", {0x70, 0x11}, "4464"},
        {MemoryType::Dword, "-5", {0xFB, 0xFF, 0xFF, 0xFF}, "-5"},
        {MemoryType::Dword, "0xFFFFFFFF", {0xFF, 0xFF, 0xFF, 0xFF}, "-1"},
        {MemoryType::Dword, "abc", {}, ""},
        {MemoryType::Dword, "1.5", {}, ""},
        {MemoryType::Char, "xyz", {'x'}, "x"},
        {MemoryType::Char, "", {}, ""},
        {MemoryType::Single, "0.25", {0, 0, 0x80, 0x3E}, "0.25"},
        {MemoryType::Single, "1e39", {}, ""},
        {MemoryType::Double, "1.5", {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, "1.5"},
        {MemoryType::Double, "1,5", {}, ""},
        {MemoryType::Real48, "2.5", {0x82, 0, 0, 0, 0, 0x20}, "2.5"},
        {MemoryType::String, "hello", {'h', 'e', 'l', 'l', 'o'}, "hello"},
        {MemoryType::None, "1", {}, ""},
    };
    for (const Case& c : cases) {
        // The last argument is the decimal separator used for parsing real types; '.' here.
        const auto bytes = actions::EncodeMemory(c.type, c.text, '.');
        // An empty expected byte list means the text must not convert at all.
        if (c.bytes.empty()) {
            EXPECT_FALSE(bytes) << c.text;
            continue;
        }
        ASSERT_TRUE(bytes) << c.text;
        EXPECT_EQ(*bytes, c.bytes) << c.text;
        EXPECT_EQ(actions::DecodeMemory(c.type, bytes->data(), bytes->size(), '.').value_or("<none>"), c.back) << c.text;
    }
    // A text is cut at 255 characters on the way in, and at its zero byte on the way out.
    EXPECT_EQ(actions::EncodeMemory(MemoryType::String, std::string(300, 'a'), '.')->size(), 255u);
    // The zero byte ends the decoded text even though the length passed is 4.
    const std::uint8_t text[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(actions::DecodeMemory(MemoryType::String, text, 4, '.'), "ab");
}

// ---------------------------------------------------------------- statements

class MemoryStatements : public test::StatementTest {
protected:
    // Maps one typed value per page of the client process. The fake system is set to '.' as
    // decimal separator, and s0 is bound to the client so readmem and writemem reach that process.
    void SetUp() override {
        StatementTest::SetUp();
        // 0x1234 here lets the tests read the whole word (4660) or only its low byte 0x34 (52).
        platform.processes.Put<std::uint16_t>(kClientPid, 0x1000, 0x1234);
        // "Hello", a zero byte and "World" fill 12 of the 16 bytes; the rest are zero.
        const char text[16] = "Hello\0World";
        platform.processes.Map(kClientPid, 0x2000, std::vector<std::uint8_t>(text, text + sizeof text));
        platform.processes.Put<double>(kClientPid, 0x3000, 1.5);
        platform.processes.Put<std::int32_t>(kClientPid, 0x4000, -5);
        platform.processes.Put<float>(kClientPid, 0x5000, 0.25f);
        platform.processes.Map(kClientPid, 0x6000, {0x82, 0, 0, 0, 0, 0x20});  // 2.5 as a 6-byte real
        // 16 zero bytes at 0x7000 are the target of the write tests.
        platform.processes.Map(kClientPid, 0x7000, std::vector<std::uint8_t>(16, 0));
        platform.time.decimalSeparator = '.';
        s0->Bind(client);
    }
    // Reads n bytes back through the script's own client access, so a test sees what a write left
    // in memory.
    std::vector<std::uint8_t> At(std::uint64_t address, std::size_t n) {
        std::vector<std::uint8_t> out(n);
        s0->ReadClient(address, out.data(), n);
        return out;
    }
};

TEST_F(MemoryStatements, ReadMemGivesTheValueOrMinusOne) {
    struct Case {
        std::string line;
        const char* var;
        const char* expected;
    };
    // A w read at 0x1000 gives 0x1234 = 4660; byte gives 0x34 = 52, and c gives the character '4'.
    // A string read stops at the zero byte or the given length, and without a length gives -1.
    // $1000 is read as hexadecimal 0x1000, and #addr holds 4096 = 0x1000. $s.3 names variable s of
    // the script in slot 3.
    const Case cases[] = {
        {"readmem #hp 0x1000 w", "#hp", "4660"},
        {"readmem #v 0x1000 byte", "#v", "52"},
        {"readmem $v 0x1000 c", "$v", "4"},
        {"readmem $t 0x2000 s 12", "$t", "Hello"},
        {"readmem $t 0x2000 s 3", "$t", "Hel"},
        {"readmem $t 0x2000 s", "$t", "-1"},  // no length
        {"readmem $x 0x3000 double", "$x", "1.5"},
        {"readmem #d 0x4000 dword", "#d", "-5"},
        {"readmem $f 0x5000 f", "$f", "0.25"},
        {"readmem $r 0x6000 real", "$r", "2.5"},
        {"readmem #m 0x9000 dword", "#m", "-1"},    // unreadable
        {"readmem #q 0x1000 quad", "#q", "-1"},     // no such type
        {"readmem #h $1000 w", "#h", "4660"},       // hexadecimal as StrToInt reads it
        {"readmem #a #addr w", "#a", "4660"},       // the address from a variable
        {"readmem $s.3 0x2000 s 5", "", "Hello"},   // another slot's variable
    };
    // A script in slot 3 must exist for $s.3 to have somewhere to go.
    auto s3 = engine.CreateScript(3);
    for (const Case& c : cases) {
        // #addr is set before each line so the variable-address case can use it.
        Run({"set #addr 4096", c.line});
        const std::string var = c.var;
        // An empty var name means the value went to slot 3's s. '#' reads a number, and anything
        // else reads a string.
        const std::string value = var.empty()       ? s3->Vars().String("s").value_or("<none>")
                                  : var[0] == '#' ? std::to_string(Num(var.c_str() + 1))
                                                  : Str(var.c_str() + 1);
        EXPECT_EQ(value, c.expected) << c.line;
    }
    // Every case, including the -1 results, completes without a host message.
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(MemoryStatements, ReadMemErrors) {
    struct Case {
        const char* line;
        const char* message;
    };
    // A name without '#' or '$', or a bare '#', cannot be defined. A non-integer address raises a
    // conversion error, and so does reading 1.5 into a numeric variable.
    const Case cases[] = {
        {"readmem hp 0x1000 w", "0: (0): Can't define variable name"},
        {"readmem # 0x1000 w", "0: (0): Can't define variable name"},
        {"readmem #hp zz w", "EConvertError"},
        {"readmem #x 0x3000 double", "EConvertError"},  // 1.5 is no integer
    };
    for (const Case& c : cases) {
        // Messages are cleared so each case is judged by exactly one new message.
        host.messages.clear();
        Run({c.line, "set #after 1"});
        ASSERT_EQ(host.Messages().size(), 1u) << c.line;
        EXPECT_NE(host.Messages()[0].find(c.message), std::string::npos) << host.Messages()[0];
        // Each error stops the script, so the set line after it never runs.
        EXPECT_FALSE(s0->IsRunning()) << c.line;
    }
}

TEST_F(MemoryStatements, WriteMemWritesTheTypeAndCountsTheBytes) {
    struct Case {
        const char* line;
        std::int32_t count;
        std::uint64_t address;
        std::vector<std::uint8_t> bytes;  // what lies there afterwards
    };
    // The count is the number of bytes written, and 0 leaves memory untouched. That happens on
    // text that does not convert, overflow, an unknown type or an unmapped address. 300 as a byte
    // writes 44, and the zero after each expected value shows nothing spilled past it. $s holds
    // "abc def", which is 7 bytes.
    const Case cases[] = {
        {"writemem 5 0x7000 dword #n", 4, 0x7000, {5, 0, 0, 0}},
        {"writemem abc 0x7000 dword #n", 0, 0x7000, {0, 0, 0, 0}},
        {"writemem 1.5 0x7000 double #n", 8, 0x7000, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        {"writemem 300 0x7000 b #n", 1, 0x7000, {44, 0}},
        {"writemem 70000 0x7000 word #n", 2, 0x7000, {0x70, 0x11, 0}},
        {"writemem 2.5 0x7000 real #n", 6, 0x7000, {0x82, 0, 0, 0, 0, 0x20}},
        {"writemem 0.25 0x7000 float #n", 4, 0x7000, {0, 0, 0x80, 0x3E}},
        {"writemem 1e39 0x7000 float #n", 0, 0x7000, {0, 0, 0, 0}},
        {"writemem xyz 0x7000 char #n", 1, 0x7000, {'x', 0}},
        {"writemem hello 0x7000 s #n", 5, 0x7000, {'h', 'e', 'l', 'l', 'o', 0}},
        {"writemem #v 0x7000 dword #n", 4, 0x7000, {77, 0, 0, 0}},
        {"writemem $s 0x7000 s #n", 7, 0x7000, {'a', 'b', 'c', ' ', 'd', 'e', 'f', 0}},
        {"writemem 5 0x9000 dword #n", 0, 0x7000, {0, 0, 0, 0}},  // nothing mapped there
        {"writemem 5 0x7000 quad #n", 0, 0x7000, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // 0x7000 is zeroed again before each case so a previous write cannot show through.
        platform.processes.Map(kClientPid, 0x7000, std::vector<std::uint8_t>(16, 0));
        // #n holds a value: the result variable is taken as written.
        Run({"set #v 77", "set $s abc def", "set #n 99", c.line});
        EXPECT_EQ(Num("n"), c.count) << c.line;
        EXPECT_EQ(At(c.address, c.bytes.size()), c.bytes) << c.line;
    }
    // A string result variable gets the count as text ("4"). Without a result variable the write
    // still happens, and 6 lands at 0x7000.
    Run({"writemem 5 0x7000 dword $text", "writemem 6 0x7000 dword"});
    EXPECT_EQ(Str("text"), "4");
    EXPECT_EQ(At(0x7000, 1), std::vector<std::uint8_t>{6});
    EXPECT_TRUE(host.Messages().empty());
}

// With no bound client, a read gives -1 and a write counts 0 bytes.
TEST_F(MemoryStatements, WithoutABoundClientReadsGiveMinusOneAndWritesNothing) {
    s0->Unbind();
    Run({"readmem #hp 0x1000 w", "writemem 5 0x7000 dword #n"});
    EXPECT_EQ(Num("hp"), -1);
    EXPECT_EQ(Num("n"), 0);
}

}  // namespace
}  // namespace dravnik
