// The variables table's rows and the edits typed into its value column.
#include "ui/variables_rows.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace dravnik::ui {
namespace {

class VariableRowsTest : public ::testing::Test, public test::EngineFixture {
protected:
    VariableRowsTest() : script(AddScript(0)) {
        script->Vars().SetNumeric("count", 3);
        script->Vars().SetString("name", "Bob");
        script->Vars().SetNumeric("hp", -5);
        script->TimerBase = 1000;
    }
    std::shared_ptr<core::TScanThread> script;
};

TEST_F(VariableRowsTest, RowsFollowTheDisplayListWithTheTimerFirst) {
    EXPECT_EQ(VariableRows(*script, true, 1250),
              (std::vector<VariableRow>{{"timer", "250"}, {"#count", "3"}, {"$name", "Bob"}, {"#hp", "-5"}}));
    EXPECT_EQ(VariableRows(*script, false, 1250).front(), (VariableRow{"#count", "3"}));
}

TEST_F(VariableRowsTest, EditsApplyOnlyToKnownNamesAndIntegers) {
    struct Case {
        const char* row;
        const char* text;
        bool applied;
    };
    const Case cases[] = {
        {"#count", "7", true},   {"#count", "x", false}, {"#count", "", false}, {"#missing", "1", false},
        {"$name", "Al", true},   {"$name", "", true},    {"$nobody", "z", false}, {"timer", "5", false},
        {"#hp", "-12", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyVariableEdit(script->Vars(), c.row, c.text), c.applied) << c.row << " " << c.text;
    EXPECT_EQ(script->Vars().Numeric("count"), 7);
    EXPECT_EQ(script->Vars().String("name"), "");
    EXPECT_EQ(script->Vars().Numeric("hp"), -12);
}

}  // namespace
}  // namespace dravnik::ui
