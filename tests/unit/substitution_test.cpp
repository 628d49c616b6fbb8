#include "core/substitution.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class SubstitutionTest : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s2 = AddScript(2);
        // A client value that tells which script it was read for.
        engine.Values().Register(Reserved::Hits, {ValueForm::Plain, false, [](ValueCall& c) {
                                                      return std::to_string(80 + c.target.Slot());
                                                  }});
        SetValue(Reserved::Hitsmax, "90");
        SetValue(Reserved::Name, "Bob");
        SetValue(Reserved::Lastmsg, "You see: a door", true);
        s0->Vars().SetNumeric("i", 4);
        s0->Vars().SetNumeric("x", 7);
        s0->Vars().SetNumeric("n", 2);
        s2->Vars().SetNumeric("hp", 77);
    }

    std::string Param(std::string_view line, int n) { return Substitution(*s0).Param(line, n); }

    std::shared_ptr<TScanThread> s0, s2;
};

struct ParamCase {
    const char* line;
    int n;
    const char* expected;
};

TEST_F(SubstitutionTest, WordsAndTheirRules) {
    const ParamCase cases[] = {
        {"say Hello,world", 1, "Hello"},
        {"say Hello,world", 2, "world"},
        {"say \"Hello, world\"", 1, "Hello, world"},
        {"msg one two  three", -2, "two  three"},
        {"LEFT 10 20", 0, "left"},
        // A leading zero makes a number hexadecimal, but not in the rest-of-line form.
        {"left 0100 20", 1, "0x0100"},
        {"left 100 20", 1, "100"},
        {"left 0x10 20", 1, "0x10"},
        {"wait 0100", -1, "0100"},
        {"left 0 20", 1, "0"},
        // get takes every word as written, quotes included.
        {"get number #v #p hits", 2, "#v"},
        {"get word \"a b\" x", 2, "\"a b\""},
        {"get word #i", 0, "get"},
        // set, for, readmem and writemem take word 1 as written.
        {"set #i 5", 1, "#i"},
        {"for #i 1 hits", 1, "#i"},
        {"for #i 1 hits", 3, "80"},
        {"set $s #i + 1", -2, "4 + 1"},
        // Words 5 and beyond stay as written, except for a few statements.
        {"msg a b c d #x", 5, "#x"},
        {"msg a b c d #x", -5, "#x"},
        {"calc a b c d #x", 5, "7"},
        {"call a b c d #x", 5, "7"},
        {"drag a b c d #x", 5, "7"},
        {"msg a b c #x", 4, "7"},
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

// Every statement whose row takes some words as written, and the internal
// words, in any case of letters.
TEST_F(SubstitutionTest, EachRuleOfTheStatementRows) {
    const ParamCase cases[] = {
        {"Get word #i", 2, "#i"},
        {"SET #i 5", 1, "#i"},
        {"readmem #i 5", 1, "#i"},
        {"writemem #i 5", 1, "#i"},
        {"readmem #i #i", 2, "4"},
        {"save_array a b c d #x", 5, "7"},
        {"Load_Array a b c d #x", 5, "7"},
        {"terminate #name", 1, "Bob"},
        {"terminate name", 1, "name"},  // reserved words only where written #name
        {"macro_load #i", 1, "#i"},     // and word 1 without variables
        {"macro_load a #i", 2, "4"},
        {"supvaronly a b c d #x", 5, "7"},
        {"SupOpOnly a b c d hits", 5, "80"},
        {"exp a b c d #x", 5, "#x"},  // a placeholder only
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

TEST_F(SubstitutionTest, ReservedWords) {
    const ParamCase cases[] = {
        {"set #a hits", -2, "80"},
        {"set #a #hits", -2, "#hits"},  // a user variable, not the reserved word
        {"set #a hitsmax", -2, "90"},   // not hits followed by max
        {"set #a HITS + 1", -2, "80 + 1"},
        {"set #a (hits)", -2, "(80)"},
        {"set #a hits.2", -2, "82"},    // read for the script of slot 2
        {"set #a hits.#n", -2, "82"},
        {"set #a hits.7", -2, "hits.7"},  // no script in slot 7
        {"set #a xhits hits_ hits", -2, "xhits hits_ 80"},
        {"msg \"hits\" hits", -1, "\"hits\" 80"},  // quoted stretches are skipped
        {"msg a.hits", 1, "a.80"},
        {"msg random", 1, "random"},  // a function without parentheses stays its name
        {"msg eval(2+3)", 1, "5"},
        {"msg eval (2 + #i)", -1, "6"},
        {"msg eval(2+", 1, "2+"},  // unclosed: the rest of the word; not a number: the text
        {"msg eval(eval(1+1)*3)", 1, "6"},
        {"exec c:\\games\\name.exe #name", -1, "c:\\games\\name.exe Bob"},
        {"exec c:\\games\\name.exe #name", 2, "Bob"},
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

TEST_F(SubstitutionTest, ValuesInsertedEarlierMeetLaterWordsOnly) {
    // Each reserved word is searched in turn over the whole word, in table
    // order: a value inserted for lastmsg (7) is searched for timer (17),
    // but no longer for hits (4).
    SetValue(Reserved::Lastmsg, "hits timer", true);
    platform.time.ticks = 5000;
    s0->TimerBase = 1000;
    EXPECT_EQ(Param("msg lastmsg", -1), "hits 4000");
}

TEST_F(SubstitutionTest, ConditionModeQuotesTextValues) {
    EXPECT_EQ(Param("supoponly if lastmsg <= wor", -1), "if \"You see: a door\" <= wor");
    EXPECT_EQ(Param("supoponly if hits > #i", -1), "if 80 > #i") << "no variables in condition mode";
    EXPECT_EQ(Param("supvaronly msg hits #i", -1), "msg hits 4") << "no reserved words in the variable mode";
}

TEST_F(SubstitutionTest, Variables) {
    s0->Vars().SetString("v", "#n");
    s0->Vars().SetString("\xF1\xE8\xEB\xE0", "power");  // "сила"
    s0->Vars().SetString("q", "a \"#i\" b");
    const ParamCase cases[] = {
        {"msg $v", 1, "2"},  // a string value is expanded in turn
        {"msg #hp.2", 1, "77"},
        {"msg #hp.#n", 1, "77"},
        {"msg #hp.9", 1, "#hp.9"},
        {"msg #zz", 1, "#zz"},
        {"msg #i#x", 1, "47"},
        {"msg \"#i\"", -1, "#i"},  // inside quotes: not substituted, then unquoted
        {"msg $\xD1\xC8\xCB\xC0", 1, "power"},  // "$СИЛА"
        {"msg $q", -1, "a \"#i\" b"},
        {"msg #(", 1, "#("},
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

// A word that is one variable and nothing else has a shorter way to its
// value; it must give what the passes give.
TEST_F(SubstitutionTest, AWordThatIsOneVariable) {
    auto& v = s0->Vars();
    v.SetString("zeros", "0100");
    v.SetString("blanks", "a b");
    v.SetString("empty", "");
    v.SetString("named", "#n");
    v.SetString("quoted", "\"x\"");
    v.SetString("hitsname", "hits");
    v.SetNumeric("neg", -5);
    const ParamCase cases[] = {
        {"msg $zeros", 1, "0x0100"},  // a parameter word with a leading zero is hexadecimal
        {"msg $zeros", -1, "0100"},   // the rest of the line is not
        {"msg $blanks", 1, "a b"},
        {"msg $blanks", -1, "a b"},
        {"msg $empty", 1, ""},
        {"msg $named", 1, "2"},        // the value is read further
        {"msg $quoted", 1, "x"},       // and its quotes come off
        {"msg $hitsname", 1, "hits"},  // a value is no reserved word
        {"msg #I", 1, "4"},
        {"msg #neg", 1, "-5"},
        {"msg $missing", 1, "$missing"},
        {"msg #missing", 1, "#missing"},
        {"set $blanks 1", 1, "$blanks"},  // set takes its target as written
        {"exec #i", 1, "#i"},             // and exec reads #name as a reserved word
        {"msg a b c d #i", 5, "#i"},       // words from the fifth on are taken as written
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

TEST_F(SubstitutionTest, SelfReferencingStringsEnd) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"$a", ""}, "$a"},
        {{"x$a", ""}, "x$a"},
        {{"$b", "$a"}, "$a"},        // $a -> $b -> $a: stops there
        {{"$b$b", "y"}, "yy"},       // repeated, not recursive: expanded
        {{"#i $a #i", ""}, "4 $a 4"},
    };
    for (const auto& [values, expected] : cases) {
        s0->Vars().SetString("a", values.first);
        s0->Vars().SetString("b", values.second);
        EXPECT_EQ(Param("msg $a", -1), expected) << values.first;
    }
    // Exponential but finite growth is cut at a size, not followed forever.
    s0->Vars().SetString("e0", "xxxxxxxxxxxxxxxx");
    for (int i = 1; i <= 30; ++i)
        s0->Vars().SetString("e" + std::to_string(i), "$e" + std::to_string(i - 1) + "$e" + std::to_string(i - 1));
    EXPECT_LE(Param("msg $e30", -1).size(), std::size_t{1} << 21);
}

TEST_F(SubstitutionTest, Arrays) {
    auto a = s0->Vars().SetArraySize("a", 3, 3);
    a->Set(1, 1, "a11");
    a->Set(2, 2, "a22");
    s0->Vars().SetArraySize("b", 1, 1)->Set(1, 1, "2");
    auto m = s0->Vars().SetArraySize("m", 2, 3);
    m->Set(1, 1, "a");
    m->Set(1, 3, "b");
    m->Set(2, 3, "b");
    s2->Vars().ShareArray("m", m);
    s0->delimiter = ",";
    s0->Vars().SetNumeric("one", 1);
    const ParamCase cases[] = {
        {"msg %a [2 2]", -1, "a22"},
        {"msg %a [2 2]", 1, "%a"},  // the bracket is another word
        {"msg %a [%b [1] 2]", -1, "a22"},  // the inner element first
        {"msg %a [#one+1 2]", -1, "a11"},   // no arithmetic: row #one, column 1
        {"msg %m [3 2]", -1, ""},
        {"msg %m [1 9]", -1, ""},
        {"msg %m [0 1]", -1, ""},
        {"msg %nothing [1 1]", -1, ""},
        {"msg %a [2 2", -1, "%a [2 2"},  // without "]" left alone
        {"msg x%a [1 1]y", -1, "xa11y"},
        {"msg \"%a [1 1]\"", -1, "%a [1 1]"},
        // A whole row, joined with the delimiter. Read from another slot,
        // leading empty elements leave no delimiter behind.
        {"msg %m [1]", -1, "a,,b"},
        {"msg %m.2 [1]", -1, "a,,b"},
        {"msg %m [2]", -1, ",,b"},
        {"msg %m.2 [2]", -1, "b"},
    };
    for (const ParamCase& c : cases) EXPECT_EQ(Param(c.line, c.n), c.expected) << c.line;
}

TEST_F(SubstitutionTest, NoVariablesAfterTheScriptWasToldToStop) {
    s0->RequestStop();
    EXPECT_EQ(Param("msg #i", 1), "#i");
}

TEST_F(SubstitutionTest, BasicValueFunctions) {
    platform.time.ticks = 2500;
    s0->TimerBase = 1000;
    EXPECT_EQ(Param("msg timer", 1), "1500");
    s2->TimerBase = 2000;
    EXPECT_EQ(Param("msg timer.2", 1), "500");
    for (int i = 0; i < 50; ++i) {
        const auto v = ToInt(Param("msg random(3)", 1));
        ASSERT_TRUE(v);
        EXPECT_TRUE(*v >= 0 && *v < 3) << *v;
    }
    EXPECT_EQ(Param("msg random(0)", 1), "-1");
    EXPECT_EQ(Param("msg random(x)", 1), "-1");
    EXPECT_EQ(Param("msg random(1)", 1), "0");
}

TEST_F(SubstitutionTest, ReadFailurePolicy) {
    // A value whose client read fails.
    engine.Values().Register(Reserved::Gold, {ValueForm::Plain, false, [](ValueCall& c) {
                                                  c.cache.readFailed = true;
                                                  return std::string("-1");
                                              }});
    SetLanguageBase(kNoLanguage);
    s0->SetDisplayed(true);

    engine.Options().readErrorPolicy = 0;
    EXPECT_EQ(Param("msg gold", 1), "-1");
    EXPECT_FALSE(s0->StopRequested());
    EXPECT_TRUE(host.errorBoxes.empty());

    engine.Options().readErrorPolicy = 2 | 4;  // pause, inform
    EXPECT_EQ(Param("msg gold gold", -1), "-1 -1");
    EXPECT_TRUE(s0->IsPaused());
    EXPECT_EQ(host.pausedShown, std::vector<int>{0});
    ASSERT_EQ(host.errorBoxes.size(), 1u) << "inform at most once per line";
    EXPECT_EQ(host.errorBoxes[0], BuiltInText(456));
    Param("msg gold", 1);
    EXPECT_EQ(host.errorBoxes.size(), 1u);
    s0->readErrorShownThisLine = false;  // the run loop does this at each line
    Param("msg gold", 1);
    EXPECT_EQ(host.errorBoxes.size(), 2u);

    engine.Options().readErrorPolicy = 1;  // stop
    Param("msg gold", 1);
    EXPECT_TRUE(s0->StopRequested());
}

TEST_F(SubstitutionTest, DeepNestingEndsWithoutExhaustingTheStack) {
    std::string line = "msg ";
    for (int i = 0; i < 2000; ++i) line += "eval(";
    line += "1";
    EXPECT_NO_THROW(Param(line, 1));
}

TEST_F(SubstitutionTest, PluginFunctionsAreReservedWordsToo) {
    engine.Values().AddFunction("MyPlug.Function1", {ValueForm::Function, false, [](ValueCall& c) {
                                                         return "<" + SubstitutedArgument(c) + ">";
                                                     }});
    EXPECT_EQ(Param("msg myplug.function1(abc)", 1), "<abc>");
    EXPECT_EQ(Param("msg MyPlug.Function1(#i)", 1), "<4>");
    EXPECT_EQ(Param("msg myplug.function12(abc)", 1), "myplug.function12(abc)");
    EXPECT_EQ(Param("msg xmyplug.function1(abc)", 1), "xmyplug.function1(abc)");
}

}  // namespace
}  // namespace dravnik::core
