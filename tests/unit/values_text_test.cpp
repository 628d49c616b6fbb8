// Text functions as a script line meets them: substituted through Param.
#include <gtest/gtest.h>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class TextFunctions : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s2 = AddScript(2);
        s0->Vars().SetString("s", "a b c");
        s0->Vars().SetString("e", "");
        s0->Vars().SetString("p", "  hello");
        s0->Vars().SetString("w", "\t a \t");
        s0->Vars().SetString("find", "pear");
        s0->Vars().SetNumeric("n", -123);
        s0->Vars().SetNumeric("slot", 2);
        s0->Vars().EnsureArray("a")->Assign({{"1", "x y z", "3"}, {"4"}, {"7"}, {"8"}, {"9"}});
        s2->Vars().EnsureArray("a")->Assign({{"only"}});
    }

    // The value of a call as the rest of a msg line.
    std::string Value(std::string_view call) { return Substitution(*s0).Param("msg " + std::string(call), -1); }

    std::shared_ptr<TScanThread> s0, s2;
};

struct Case {
    const char* call;
    const char* expected;
};

void ExpectValues(const std::function<std::string(std::string_view)>& value, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(value(c.call), c.expected) << c.call;
}

TEST_F(TextFunctions, Pieces) {
    ExpectValues([this](std::string_view c) { return Value(c); },
                 {
                     {"posex (cd abcdef)", "3"},
                     {"posex (c abcabc 4)", "6"},
                     {"posex (cd abcdef 4)", "0"},
                     {"posex (x abc)", "0"},
                     {"posex (a abc 0)", "0"},
                     {"posex (a abc x)", "-1"},
                     {"copy (abcdef 2 3)", "bcd"},
                     {"copy (abcdef 2)", ""},  // the count defaults to 0
                     {"copy (abcdef 0 2)", "ab"},
                     {"copy (abcdef 5 10)", "ef"},
                     {"copy (abcdef 7 1)", ""},
                     {"copy (abcdef x 1)", "-1"},
                     {"delete (abcdef 2 3)", "aef"},
                     {"delete (abcdef 2)", "abcdef"},
                     {"delete (abcdef 5 10)", "abcd"},
                     {"delete (abcdef 0 2)", "abcdef"},
                     {"delete (abcdef 7 1)", "abcdef"},
                     {"insert (XY abcdef 3)", "abXYcdef"},
                     {"insert (XY abc)", "XYabc"},
                     {"insert (XY abc 10)", "abcXY"},
                     {"insert (XY abc -5)", "XYabc"},
                 });
}

// Words 1 and 2 of posex, copy, delete and insert stay one argument each,
// whatever separators their values hold.
TEST_F(TextFunctions, FirstTwoWordsTakenAsWritten) {
    ExpectValues([this](std::string_view c) { return Value(c); },
                 {
                     {"posex (c $s)", "5"},
                     {"copy ($s 3 3)", "b c"},
                     {"copy (\"a b c\" 1 3)", "a b"},
                     {"copy (%a [1 2] 1 3)", "x y"},
                     {"copy (%a[1 2] 3 1)", "y"},
                     {"delete ($s 2 1)", "ab c"},
                     {"insert (\"- \" $s 2)", "a-  b c"},
                     {"insert ($e $s 2)", "a b c"},
                     // A nested call keeps its argument, separators and all.
                     {"copy (trim ($p) 1 2)", "he"},
                     {"copy (string_upper($s) 1 3)", "A B"},
                 });
}

TEST_F(TextFunctions, Sizes) {
    ExpectValues([this](std::string_view c) { return Value(c); },
                 {
                     {"size ($e)", "0"},
                     {"size ($s)", "5"},
                     {"size (#n)", "4"},
                     {"size (%a)", "5"},
                     {"size (%a [1])", "3"},
                     {"size (%a [2])", "1"},
                     {"size (%a [9])", "0"},
                     {"size (%a [1 2])", "5"},
                     {"size (%none)", "0"},
                     {"size (%none [1 1])", "0"},
                     {"size (%a.2)", "1"},
                     {"size (%a.#slot [1 1])", "4"},
                     {"size (hello)", "5"},
                 });
}

TEST_F(TextFunctions, Texts) {
    ExpectValues([this](std::string_view c) { return Value(c); },
                 {
                     {"string_replace (aXa x y)", "aya"},
                     {"string_replace (aXa x y all)", "aya"},
                     {"string_replace (axax x y all)", "ayay"},
                     {"string_replace (axax X y)", "ayax"},
                     {"string_replace (axax x)", "aax"},  // a missing new text removes
                     {"string_replace (abc \"\" y)", "abc"},
                     // Case is ignored in code page 1251 too: "дом" in "ДОМИК".
                     {"string_replace (\xC4\xCE\xCC\xC8\xCA \xE4\xEE\xEC x)", "x\xC8\xCA"},
                     {"string_count (aa aaa)", "2"},
                     {"string_count (A aaa)", "0"},
                     {"string_count (b abcb)", "2"},
                     {"string_lower (AbC \xC4\xCE\xCC \xA8)", "abc \xE4\xEE\xEC \xB8"},
                     {"string_upper (AbC \xE4\xEE\xEC)", "ABC \xC4\xCE\xCC"},
                     {"string_letters (a1b2 c3)", "ab c"},
                     {"string_digits (a1b2 c3)", "123"},
                     {"ltrim ($w)", "a \t"},
                     {"rtrim ($w)", "\t a"},
                     {"trim ($w)", "a"},
                 });
}

TEST_F(TextFunctions, Codes) {
    ExpectValues([this](std::string_view c) { return Value(c); },
                 {
                     {"chr (65)", "A"},
                     {"chr (321)", "A"},  // the low byte
                     {"chr (0x42)", "B"},
                     {"chr (x)", ""},
                     {"ord (A)", "65"},
                     {"ord (Abc)", "65"},
                     {"ord (\xFF)", "255"},
                     {"ord ()", "0"},
                     {"ord ($e)", "0"},
                 });
}

TEST_F(TextFunctions, HexadecimalLogsOnlyItsFailures) {
    s0->Logging = true;
    struct LogCase {
        const char* call;
        const char* expected;
        bool logs;
    };
    const LogCase cases[] = {
        {"hex2dec (ff)", "255", false},
        {"hex2dec (0x10)", "16", false},
        {"hex2dec (FFFFFFFF)", "-1", false},  // all 32 bits, read as signed
        {"hex2dec (zz)", "-1", true},
        {"hex2dec (100000000)", "-1", true},
        {"hex2dec ()", "-1", true},
        {"dec2hex (255)", "0x000000FF", false},
        {"dec2hex (-1)", "0xFFFFFFFF", false},
        {"dec2hex (0x1f)", "0x0000001F", false},
        {"dec2hex (2,5)", "-1", true},
        {"dec2hex (x)", "-1", true},
    };
    for (const LogCase& c : cases) {
        host.logs.clear();
        EXPECT_EQ(Value(c.call), c.expected) << c.call;
        EXPECT_EQ(host.Logs(), c.logs ? std::vector<std::string>{"0: Convert error"} : std::vector<std::string>{})
            << c.call;
    }
    s0->Logging = false;
    host.logs.clear();
    EXPECT_EQ(Value("hex2dec (zz)"), "-1");
    EXPECT_TRUE(host.Logs().empty()) << "nothing is logged while logging is off";
}

TEST_F(TextFunctions, TextResultsAreQuotedInConditions) {
    const Case cases[] = {
        {"supoponly if copy ($s 1 3) = x", "if \"a b\" = x"},
        {"supoponly if posex (b abc) > 1", "if \"2\" > 1"},
        {"supoponly if trim (a) = a", "if \"a\" = a"},
        {"supoponly if size (abc) = 3", "if 3 = 3"},
        {"supoponly if string_upper (a) = A", "if A = A"},
    };
    for (const Case& c : cases) EXPECT_EQ(Substitution(*s0).Param(c.call, -1), c.expected) << c.call;
}

// indexof over this table:
//   apple      | Pear  | x
//   pear       | apple | y
//   Apple pie  | z     | apple
//   kiwi       | apple | pear
class IndexOf : public TextFunctions {
protected:
    void SetUp() override {
        TextFunctions::SetUp();
        const std::vector<ArrayRow> rows = {
            {"apple", "Pear", "x"}, {"pear", "apple", "y"}, {"Apple pie", "z", "apple"}, {"kiwi", "apple", "pear"}};
        s0->Vars().EnsureArray("t")->Assign(rows);
        s2->Vars().EnsureArray("t")->Assign(rows);
    }
    // The value while a set statement assigns to `target`.
    std::string ValueFor(std::string_view target, std::string_view call) {
        s0->setTarget = target;
        std::string v = Value(call);
        s0->setTarget.clear();
        return v;
    }
};

TEST_F(IndexOf, AllMatchesColumnByColumn) {
    ExpectValues([this](std::string_view c) { return ValueFor("$r", c); },
                 {
                     {"indexof (%t (apple))", "1|1/2|2/4|2/3|3/"},
                     {"indexof (%t (APPLE))", "1|1/2|2/4|2/3|3/"},
                     {"indexof (%t (Apple) case)", ""},
                     {"indexof (%t (apple) noabs)", "1|1/3|1/2|2/4|2/3|3/"},
                     {"indexof (%t (Apple) noabs case)", "3|1/"},
                     {"indexof (%t (app) noabs case)", "1|1/2|2/4|2/3|3/"},
                     {"indexof (%t () noabs)", ""},
                     {"indexof (%t ($find))", "2|1/1|2/4|3/"},
                     {"indexof (%t.2 (pear))", "2|1/1|2/4|3/"},
                     {"indexof (%t.#slot (pear))", "2|1/1|2/4|3/"},
                     {"indexof (%t (banana))", ""},
                     {"indexof (%none (apple))", ""},
                 });
}

TEST_F(IndexOf, RowsAndWantedNumbers) {
    ExpectValues([this](std::string_view c) { return ValueFor("%r", c); },
                 {
                     {"indexof (%t (apple) 2)", "1|1/2|2/"},
                     {"indexof (%t (apple) -2)", "1|1/4|2/"},  // rows from the last one
                     {"indexof (%t (apple) 0)", "1|1/2|2/4|2/3|3/"},
                     {"indexof (%t (apple) 2 3 0)", "2|2/3|3/"},
                     {"indexof (%t (apple) 2 99 1)", "2|2/"},  // beyond the array: its last row
                     {"indexof (%t (apple) 2 -1 0)", "2|2/4|2/3|3/"},
                     {"indexof (%t (apple) 3 2 0)", ""},
                     // Two integers: the first row and the wanted number, whatever the options.
                     {"indexof (%t (apple) 3 0)", "4|2/3|3/"},
                     {"indexof (%t (apple) noabs 3 1)", "3|1/"},
                     {"indexof (%t (apple) noabs case 2 -1)", "4|2/"},
                 });
}

TEST_F(IndexOf, ArgumentsThatAreNoSearch) {
    ExpectValues([this](std::string_view c) { return ValueFor("", c); },
                 {
                     {"indexof (%t (apple) x)", "-1"},
                     {"indexof (%t (apple) case noabs)", "-1"},  // options in their order only
                     {"indexof (%t (apple) 1 2 3 4)", "-1"},
                     {"indexof (t (apple))", "-1"},
                     {"indexof (%t apple)", "-1"},
                 });
}

TEST_F(IndexOf, NumericTargetTakesTheRowOfTheWantedMatch) {
    ExpectValues([this](std::string_view c) { return ValueFor("#v", c); },
                 {
                     {"indexof (%t (pear))", "2"},
                     {"indexof (%t (apple))", "1"},
                     {"indexof (%t (apple) 2)", "2"},
                     {"indexof (%t (apple) 0)", "1"},
                     {"indexof (%t (apple) noabs -1)", "3"},
                     {"indexof (%t (apple) 3 1)", "4"},
                     {"indexof (%t (apple) 9)", "-1"},
                     {"indexof (%t (banana))", "-1"},
                     {"indexof (%none (apple))", "-1"},
                 });
}

TEST_F(IndexOf, SetStatementAssignsTheRow) {
    Start(*s0, {"set %t apple|x/pear|apple/", "set #v indexof (%t (apple) 2)", "set $r indexof (%t (apple))",
                "log #v $r", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(host.Logs(), std::vector<std::string>{"0: 2 1|1/2|2/"});
}

}  // namespace
}  // namespace dravnik::core
