// The fast forms must give what the full way gives, or decline.
#include "core/fast_lines.h"

#include <gtest/gtest.h>

#include "core/condition.h"
#include "core/expression.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/text.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class FastLines : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        auto& v = s0->Vars();
        v.SetNumeric("i", 41);
        v.SetNumeric("neg", -5);
        v.SetNumeric("zero", 0);
        v.SetNumeric("min", INT32_MIN);
        v.SetNumeric("max", INT32_MAX);
        v.SetString("up", "FOX");
        v.SetString("s", "x");
        v.SetString("long", "a text longer than any short string keeps inline");
        v.SetString("num", "41");
        v.SetString("zeros", "0100");
        v.SetString("empty", "");
        v.SetString("cyr", "\xC0\xC1");  // two capital Cyrillic letters of code page 1251
    }
    std::shared_ptr<TScanThread> s0;
};

TEST_F(FastLines, ConditionsAgreeWithTheFullWay) {
    const char* lines[] = {
        "if #i < 100",  "if #i > 100",      "if #i = 41",        "if #i == 41",       "if #i <> 41",
        "if #i != 41",  "if #i => 41",      "if #i <= 41",       "if #i >= 42",       "if 010 = 16",
        "if #neg < 0",  "if #min < #max",   "if #i = 0x29",      "while #i < 20000",  "if_not #i = 41",
        "if -1 < #i",   "if #i = -1",       "if #i < 1000000",   "if 2147483647 > #i",
        // Texts, string variables and chains, compared as texts where either
        // side is no number.
        "if #i < 5 and 1 = 1",   "if $s = x",              "if $up = fox and #i > 0", "if $up = FOX AND #i < 0",
        "if $up <> fox or #i = 41", "if $up = fox xor #i = 41", "if $long <> $up or #i = 1",
        "if $long <= text",      "if $long >= text",       "if text <= $long",        "if $up < fox",
        "if $up > fo",           "if $num = #i",           "if $num = 41",            "if $num < 5",
        "if $zeros = 256",       "if $zeros = 0100",       "if $empty = x",           "if $empty <> x",
        "if $cyr = \xE0\xE1",   "if #i = abc",            "if #i < abc",             "if abc > #neg",
        "if 0abc = 2748",        "if -5 = #neg",           "if $s == X or $s != x and 1 = 2",
        "while_not $up = dog",   "if $up = fox and #i > 0 and #neg < 0 or #zero = 1",
        // A number against a text compares as the word it is written as.
        "if pl <= 92",           "if 92 >= pl",            "if x9 <= 9",
    };
    for (const char* line : lines) {
        const auto fast = AnalyseFastLine(line, LookupStatement(StatementWord(line)));
        ASSERT_TRUE(fast && fast->condition) << line;
        const auto value = TryFastCondition(*fast->condition, s0->Vars());
        ASSERT_TRUE(value) << line;
        Substitution s(*s0);
        EXPECT_EQ(*value, Condition(s, line)) << line;
    }
}

TEST_F(FastLines, ConditionsDeclineWhatTheyCannotDecide) {
    // Not a fast form at all.
    for (const char* line : {"if hits < 5", "if (#i < 5)", "if #i.2 < 5", "if 10 20 255", "if #i",
                             "if \"a\" = a", "if #i+1 < 5", "if %a [1] = 1", "if $s.2 = x", "if $s = x and",
                             "if $s = x && 1 = 1", "if $s = x nand 1 = 1", "if $up = hits", "if a.b = c",
                             "if $s = x 1", "if 10 20 255 and 1 = 1", "if a+b = c",
                             // An operator with more after it, words that begin like
                             // numbers but are none.
                             "while 06 <\xFF" "cb", "while 04\xC0" "cbc < 1", "while 0x < 0xb", "if 9a = 9"}) {
        const auto fast = AnalyseFastLine(line, LookupStatement(StatementWord(line)));
        EXPECT_FALSE(fast && fast->condition) << line;
    }
    // A fast form that declines: the variable does not exist (its name is
    // compared), or the string's value is read further (it names a
    // variable, or holds a quote that ends the word it is put in).
    s0->Vars().SetString("named", "#i");
    s0->Vars().SetString("quoted", "a\"b");
    for (const char* line : {"if #missing < 5", "if $missing = x", "if x = $missing", "if $named = 41",
                             "if $quoted = a", "if $up = fox and #missing = 1"}) {
        const auto fast = AnalyseFastLine(line, static_cast<int>(Stmt::If));
        ASSERT_TRUE(fast && fast->condition) << line;
        EXPECT_FALSE(TryFastCondition(*fast->condition, s0->Vars())) << line;
    }
}

// The full way of set #name: the substituted rest evaluated, its text read
// as a 64-bit integer, the low 32 bits kept.
std::optional<std::int32_t> FullAssign(TScanThread& s, const std::string& line) {
    Substitution sub(s);
    const EvalResult r = Evaluate(sub.Param(line, -2));
    if (!r.Ok()) return std::nullopt;
    const auto v = ToInt64(r.text);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

TEST_F(FastLines, AssignmentsAgreeWithTheFullWayOrDecline) {
    const char* lines[] = {
        "set #x #i + 1",     "set #x #i+1",          "set #x #i - #neg",    "set #x #neg - #i",
        "set #x #i * 2 + 3", "set #x 2 + #i * 3",    "set #x #i / 2",       "set #x #neg / 2",
        "set #x #max + 1",   "set #x #max * #max",   "set #x #i * #neg",    "set #x #i / #neg",
        "set #x #i / #zero", "set #x #i - #min",     "set #x #min - 1",     "set #x #min",
        "set #x 007",        "set #x #i + #missing", "set #x 5",            "set #x #i - 3 - 4",
        "set #x 100 / 7 * 7", "set #x #neg * 2",     "set #x 2147483647 + 1",
    };
    for (const char* line : lines) {
        const auto fast = AnalyseFastLine(line, static_cast<int>(Stmt::Set));
        ASSERT_TRUE(fast && fast->assign) << line;
        VariableStore& v = s0->Vars();
        v.SetNumeric("x", 12345);
        const bool done = TryFastAssign(*fast->assign, v);
        const auto full = FullAssign(*s0, line);
        if (done) {
            ASSERT_TRUE(full) << line << ": the fast form must decline where the full way fails";
            EXPECT_EQ(v.Numeric("x"), *full) << line;
        } else {
            EXPECT_EQ(v.Numeric("x"), 12345) << line << ": a declining fast form changes nothing";
        }
    }
}

TEST_F(FastLines, AssignmentsThatAreNoFastForm) {
    for (const char* line : {"set #x timer", "set #x (#i + 1)", "set #x -#i", "set #x #i.2 + 1", "set $s #i",
                             "set #x 1 2", "set #x #i + ", "set #x 0x10 + 1", "set %a 1|2", "set #x #i,2",
                             // A tab keeps "+" and a negative value apart: two operators to the evaluator.
                             "set #x 1 +\t#neg"}) {
        const auto fast = AnalyseFastLine(line, static_cast<int>(Stmt::Set));
        EXPECT_FALSE(fast && fast->assign) << line;
    }
}

}  // namespace
}  // namespace dravnik::core
