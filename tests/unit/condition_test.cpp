/*
 * Tests how a script line beginning with "if" evaluates through Condition, using a Substitution
 * built over one script. The cases cover and/or/xor chains read left to right with parentheses,
 * integer and text comparisons, containment, reserved values and script variables, and
 * pixel-colour clauses read from a fake screen. SetUp builds script 0 with its variables, a work
 * window whose client area starts at screen point (100, 100), and three painted pixels. Valid
 * lines must leave no error box and no stop request; syntax errors must show one box and request a
 * stop; a non-integer where an integer belongs throws ScriptError.
 */
#include "core/condition.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

using platform::Rgb;

class ConditionTest : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        SetValue(Reserved::Hits, "80");
        SetValue(Reserved::Lastmsg, "You see: a door", true);
        // These values back the $s, #i, #x and %a cases; %a is a 1 by 1 array whose only cell
        // holds a text with a space.
        s0->Vars().SetNumeric("i", 4);
        s0->Vars().SetNumeric("x", 7);
        s0->Vars().SetString("s", "Hello");
        s0->Vars().SetArraySize("a", 1, 1)->Set(1, 1, "x y");
        // The work window's client area starts at screen point (100, 100).
        work = platform.windows.Add({"Ultima Online", "UO", {96, 70, 800, 600}, {100, 100}, {}, 1, 1});
        // Makes this window the origin for the client-point colour clauses.
        s0->LineWorkWindow = work;
        // With the client origin at (100, 100), this pixel is client point (10, 20), the point the
        // colour cases read.
        platform.screen.screen.Set(110, 120, Rgb(255, 0, 0));
        platform.screen.screen.Set(101, 101, Rgb(64, 64, 64));
        platform.screen.screen.Set(102, 102, Rgb(64, 64, 144));
        // Makes errors use the built-in texts, so the expected box can be taken from
        // BuiltInText(465).
        SetLanguageBase(kNoLanguage);
    }

    // Builds a new Substitution for every line, so no state carries over from one case to the
    // next.
    bool If(std::string_view line) {
        Substitution s(*s0);
        return Condition(s, line);
    }

    std::shared_ptr<TScanThread> s0;
    platform::Hwnd work = 0;
};

struct Case {
    const char* line;
    bool expected;
};

TEST_F(ConditionTest, ChainsAndComparisons) {
    const Case cases[] = {
        {"if 1 = 1 or 1 = 2 and 1 = 2", false},  // left to right, no priorities
        {"if (1 = 1 or 1 = 2) and 2 = 2", true},
        {"if 1 = 2 or (1 = 1 and 2 = 2)", true},
        {"if ((1 = 1) and (2 = 3)) or 5 > 4", true},
        {"if 1 = 1 xor 1 = 1", false},
        {"if abc < abd", true},     // text order
        {"if 10 < 9", false},       // integers
        {"if 10 < 9a", true},       // 9a is no integer: text order
        {"if \"Hello world\" <= wor", true},  // contains
        {"if wor >= \"Hello world\"", true},
        {"if abc <= abd", false},
        {"if 5 <> 6", true},
        {"if 5 != 6", true},
        {"if 5 => 5", false},       // => is not-equal
        {"if 5 =< 5", false},
        {"if 5 == 5", true},
        {"if 5 >= 5", true},
        {"if 1", true},
        {"if 0", false},
        {"if a", false},
        {"if 0x10 = 16", true},
        {"if 010 = 16", true},      // a leading zero is hexadecimal
        {"if (1 = 1", false},       // an unmatched "(" is text: "(1" = "1"
        {"if hits > 50", true},
        {"if hits.3 = 80", false},  // no script 3: the text hits.3 stays
        {"if lastmsg <= door", true},
        {"if lastmsg = \"you see: a door\"", true},
        {"if $s = hello", true},    // texts compare in lower case
        {"if %a [1 1] = \"x y\"", true},
        {"if #i = 4 && #x = 7", true},
        {"if #i = 5 || #x = 7", true},
        {"if #i = 4 and $s = hello and 3 > 2", true},
    };
    // Every line in this table is valid, so each one must also leave no error box and no stop
    // request.
    for (const Case& c : cases) {
        EXPECT_EQ(If(c.line), c.expected) << c.line;
        EXPECT_TRUE(host.errorBoxes.empty()) << c.line;
        EXPECT_FALSE(s0->StopRequested()) << c.line;
    }
}

TEST_F(ConditionTest, SyntaxErrorsShowABoxAndStop) {
    const std::pair<const char*, std::string> cases[] = {
        {"if 10", "Syntax error (Exp1)"},
        {"if 1 = 1 foo", "Syntax error (Exp1)"},
        {"if 1 = 1)", std::string(BuiltInText(465))},
        {"if 1 = 1 and", ""},  // a trailing operator reads a missing value as false
    };
    // An empty expected box means the line fails without a box or a stop.
    for (const auto& [line, box] : cases) {
        host.errorBoxes.clear();
        // Each line runs on a freshly started script, so a stop request seen afterwards comes from
        // that line.
        s0->StartOnCallingThread();
        EXPECT_FALSE(If(line)) << line;
        if (box.empty()) {
            EXPECT_TRUE(host.errorBoxes.empty()) << line;
        } else {
            ASSERT_EQ(host.errorBoxes.size(), 1u) << line;
            EXPECT_EQ(host.errorBoxes[0], box) << line;
            EXPECT_TRUE(s0->StopRequested()) << line;
        }
    }
}

TEST_F(ConditionTest, ParenthesesInsideQuotedTextsAreText) {
    // The value holds an unmatched ")" and "(" inside the text; evaluating lastmsg must not treat
    // them as grouping, so no box appears.
    SetValue(Reserved::Lastmsg, "x) (y", true);
    EXPECT_TRUE(If("if lastmsg <= y"));
    EXPECT_TRUE(host.errorBoxes.empty());
}

TEST_F(ConditionTest, ColourClauses) {
    const Case cases[] = {
        {"if 10 20 255", true},              // client point of the work window
        {"if 10 20 254", false},
        {"if 10 20 255 and 1 = 1", true},
        {"if 110 120 255 abs", true},        // a screen point
        {"if 10 20 255 abs", false},
        {"if 1 1 0 8421504", true},          // grey 64 lies between black and grey 128
        {"if 1 1 8421504 0", true},          // either bound first
        {"if 2 2 0 8421504", false},         // blue 144 is out
        {"if 2 2 8421504 0", false},
        {"if 5000 5000 0", false},           // off the screen
    };
    // A clause of three numbers compares one pixel with one colour. Four numbers give a range
    // whose bounds may come in either order. "abs" reads a screen point instead of a client point.
    for (const Case& c : cases) EXPECT_EQ(If(c.line), c.expected) << c.line;
}

TEST_F(ConditionTest, NonIntegersWhereIntegersBelongRaiseConversionErrors) {
    // Each line puts a non-integer where an integer is needed: in a colour clause, or where %zz
    // must stand for a number.
    for (const char* line : {"if a b c", "if 1 2 red", "if %zz = 1"})
        EXPECT_THROW(If(line), ScriptError) << line;
}

TEST_F(ConditionTest, PixelErrorsAreLoggedWhenAskedTo) {
    // With logging on, a failed pixel read writes one log line.
    s0->Logging = true;
    If("if 5000 5000 0");
    ASSERT_EQ(host.logs.size(), 1u);
    EXPECT_EQ(host.logs[0], "0: pixel not found");
    // Turning off the colour-error option suppresses the second log, so the count stays at 1.
    engine.Options().logColourErrors = false;
    If("if 5000 5000 0");
    EXPECT_EQ(host.logs.size(), 1u);
}

}  // namespace
}  // namespace dravnik::core
