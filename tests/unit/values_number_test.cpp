// Numeric functions: real numbers with the system's decimal separator.
#include <gtest/gtest.h>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class NumberFunctions : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s2 = AddScript(2);
        s0->Vars().SetString("half", "2,5");
        // 3 | a | 1,5
        // 1 | b
        // 2 |   | 4
        s0->Vars().EnsureArray("m")->Assign({{"3", "a", "1,5"}, {"1", "b"}, {"2", "", "4"}});
        s2->Vars().EnsureArray("m")->Assign({{"7", "x"}, {"-1", "8"}});
    }

    std::string Value(std::string_view call) { return Substitution(*s0).Param("msg " + std::string(call), -1); }

    std::shared_ptr<TScanThread> s0, s2;
};

struct Case {
    const char* call;
    const char* expected;
};

TEST_F(NumberFunctions, OneArgument) {
    const Case cases[] = {
        {"abs (-2,5)", "2,5"},
        {"abs ($half)", "2,5"},
        {"abs (x)", "-1"},
        {"abs ()", "-1"},
        {"abs (2.5)", "-1"},  // only the system's separator counts
        {"round (2,5)", "2"},
        {"round (3,5)", "4"},
        {"round (-2,5)", "-2"},
        {"round (-0,5)", "0"},
        {"round (2,6)", "3"},
        {"round (1E30)", "-1"},  // no 64-bit integer
        {"floor (-2,5)", "-3"},
        {"ceil (-2,5)", "-2"},
        {"ceil (2,1)", "3"},
        {"trunc (-2,7)", "-2"},
        {"frac (3,25)", "25"},
        {"frac (-3,25)", "25"},
        {"frac (3)", "0"},
        {"sqrt (-16)", "4"},
        {"sqrt (2,25)", "1,5"},
        {"exp (0)", "1"},
        {"ln (1)", "0"},
        {"sin (0)", "0"},
        {"cos (0)", "1"},
        {"tan (0)", "0"},
        {"arcsin (1)", "1,5707963267949"},
        {"arccos (1)", "0"},
        {"arctan (1)", "0,785398163397448"},
        {"degtorad (180)", "3,14159265358979"},
        {"radtodeg (pi)", "180"},
        {"pi", "3,1415926535897932385"},
        {"is_real (2,5)", "1"},
        {"is_real (abc)", "0"},
        {"is_string (abc)", "1"},
        {"is_string (-12)", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.call), c.expected) << c.call;
}

TEST_F(NumberFunctions, SeveralArguments) {
    const Case cases[] = {
        {"power (2 10)", "1024"},
        {"power (2,5 2)", "6,25"},
        {"power (2)", "-1"},
        {"power (2 x)", "-1"},
        {"log (2 8)", "3"},
        {"log (10 1000)", "3"},
        {"point_distance (0 0 3 4)", "5"},
        {"point_distance (1 1 -2 -3)", "5"},
        {"point_distance (1 2 3)", "-1"},
        {"point_direction (0 0 10 0)", "0"},
        {"point_direction (0 0 0 10)", "90"},
        {"point_direction (0 0 -10 0)", "180"},
        {"point_direction (0 0 1 1)", "45"},
        {"point_direction (0 0 -1 -1)", "225"},
        {"point_direction (0 0 0 -5)", "270"},
        {"point_direction (5 5 5 5)", "0"},
        {"point_direction (2,5 0 3,5 1)", "45"},
        {"lengthdir_x (10 90)", "10"},
        {"lengthdir_y (10 0)", "10"},
        {"lengthdir_x (10 0)", "0"},
        {"lengthdir_x (2,5 90)", "2,5"},
        {"lengthdir_x (x 0)", "-1"},
        {"lengthdir_y (10)", "-1"},
        {"minx (3 1 2)", "1"},
        {"maxx (3 1 2)", "3"},
        {"mean (1 2 3)", "2"},
        {"mean (1 2)", "1,5"},
        {"mean (1 x)", "-1"},
        {"minx ()", "-1"},
        {"minx (1,5 2)", "1,5"},
        {"maxx (-7 -5,5)", "-5,5"},
        {"minx (%m [1 1] 5)", "3"},  // an element is a number like any other
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.call), c.expected) << c.call;
}

// Each starts from its first number, not from the ends of the 64-bit range,
// so numbers beyond that range still give their own value.
TEST_F(NumberFunctions, MinAndMaxBeyondTheIntegerRange) {
    EXPECT_EQ(Value("minx (1E19 2E19)"), "1E19");
    EXPECT_EQ(Value("maxx (-1E19 -2E19)"), "-1E19");
}

TEST_F(NumberFunctions, ArrayColumnsReducedOnTheirOwn) {
    const Case cases[] = {
        {"minx (%m)", "1||1,5"},
        {"maxx (%m)", "3||4"},
        {"mean (%m)", "2||2,75"},
        {"maxx (%m.2)", "7|8"},
        {"minx (%none)", "-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.call), c.expected) << c.call;
}

TEST_F(NumberFunctions, DecimalPointSystem) {
    platform.time.decimalSeparator = '.';
    const Case cases[] = {
        {"abs (-2.5)", "2.5"},
        {"abs (-2,5)", "-1"},
        {"frac (3.25)", "0.25"},  // only a comma is cut off
        {"mean (1 2)", "1.5"},
        {"power (2,5 2)", "-1"},  // commas stay in their words still
        {"pi", "3.1415926535897932385"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.call), c.expected) << c.call;
}

TEST_F(NumberFunctions, NoLogLines) {
    s0->Logging = true;
    for (const char* call : {"abs (x)", "power (x 2)", "minx (a b)", "point_distance (1)"}) EXPECT_EQ(Value(call), "-1");
    EXPECT_TRUE(host.Logs().empty());
}

}  // namespace
}  // namespace dravnik::core
