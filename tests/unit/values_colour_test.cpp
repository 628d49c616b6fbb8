// Colour constants and the functions that split colours.
#include <gtest/gtest.h>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class ColourFunctions : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s2 = AddScript(2);
        s0->Vars().SetNumeric("slot", 2);
    }

    std::string Value(std::string_view call) { return Substitution(*s0).Param("msg " + std::string(call), -1); }
    std::vector<ArrayRow> Rows(TScanThread& s, std::string_view name) {
        const auto a = s.Vars().Array(name);
        return a ? a->Rows() : std::vector<ArrayRow>{};
    }

    std::shared_ptr<TScanThread> s0, s2;
};

struct Case {
    const char* call;
    const char* expected;
};

TEST_F(ColourFunctions, Constants) {
    const Case cases[] = {
        {"claqua", "16776960"},  {"clblack", "0"},         {"clblue", "16711680"}, {"cldkgray", "8421504"},
        {"clfuchsia", "16711935"}, {"clgray", "8421504"}, {"clgreen", "32768"},   {"cllime", "65280"},
        {"clltgray", "12632256"}, {"clmaroon", "128"},    {"clnavy", "8388608"},  {"clolive", "32896"},
        {"clpurple", "8388736"}, {"clred", "255"},        {"clsilver", "12632256"}, {"clteal", "8421376"},
        {"clwhite", "16777215"}, {"clyellow", "65535"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value(c.call), c.expected) << c.call;
}

TEST_F(ColourFunctions, Splitters) {
    s0->Logging = true;
    struct LogCase {
        const char* call;
        const char* expected;
        bool logs;
    };
    const LogCase cases[] = {
        {"colortored (0x123456)", "86", false},
        {"colortogreen (0x123456)", "52", false},
        {"colortoblue (0x123456)", "18", false},
        {"colortoblue (clteal)", "128", false},
        {"colortored (-1)", "255", false},
        {"colortored (red)", "-1", true},
        {"colortogreen ()", "-1", true},
    };
    for (const LogCase& c : cases) {
        host.logs.clear();
        EXPECT_EQ(Value(c.call), c.expected) << c.call;
        EXPECT_EQ(host.Logs(),
                  c.logs ? std::vector<std::string>{"0: Wrong parameter specified"} : std::vector<std::string>{})
            << c.call;
    }
    EXPECT_EQ(Substitution(*s0).Param("supoponly if colortored (255) = 255", -1), "if \"255\" = 255");
}

TEST_F(ColourFunctions, ColourToRgbGrowsTheArray) {
    s0->Vars().EnsureArray("keep")->Assign({{"a", "b", "c", "d"}, {"e"}});
    struct RgbCase {
        const char* call;
        const char* name;
        std::vector<ArrayRow> rows;
    };
    const RgbCase cases[] = {
        {"colortorgb (0x123456 %c)", "c", {{"86", "52", "18"}}},
        {"colortorgb (clred %c2 3)", "c2", {{"", "", ""}, {"", "", ""}, {"255", "0", "0"}}},
        // Wider rows stay as they are; a shorter row is widened.
        {"colortorgb (0xFF0000 %keep 1)", "keep", {{"0", "0", "255", "d"}, {"e"}}},
        {"colortorgb (0xFF0000 %keep 2)", "keep", {{"0", "0", "255", "d"}, {"0", "0", "255"}}},
    };
    for (const RgbCase& c : cases) {
        EXPECT_EQ(Value(c.call), "") << c.call;
        EXPECT_EQ(Rows(*s0, c.name), c.rows) << c.call;
    }
}

TEST_F(ColourFunctions, ColourToRgbOfAnotherSlot) {
    EXPECT_EQ(Value("colortorgb (65280 %g.#slot)"), "");
    EXPECT_EQ(Rows(*s2, "g"), (std::vector<ArrayRow>{{"0", "255", "0"}}));
    EXPECT_TRUE(Rows(*s0, "g").empty());
}

TEST_F(ColourFunctions, ColourToRgbFailures) {
    s0->Logging = true;
    for (const char* call : {"colortorgb (x %c)", "colortorgb (255)", "colortorgb (255 c)", "colortorgb (255 %c 0)",
                             "colortorgb (255 %c x)", "colortorgb (255 %c.7)"}) {
        host.logs.clear();
        EXPECT_EQ(Value(call), "-1") << call;
        EXPECT_EQ(host.Logs(), std::vector<std::string>{"0: Wrong parameter specified"}) << call;
    }
    EXPECT_EQ(s0->Vars().Array("c"), nullptr) << "a failed call makes no array";
}

}  // namespace
}  // namespace dravnik::core
