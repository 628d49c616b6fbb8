// The commands of the tools: where they sit in the Macros and Settings
// menus, that the named hotkeys of this family find them, and the screenshot
// source and "Infinitely" rows.
#include "ui/commands_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/commands_hotkeys.h"
#include "ui/hotkey_table.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "support/all_commands.h"

namespace dravnik::ui {
namespace {

// Records each tool action with its argument, in call order.
class Calls final : public ToolCommandActions {
public:
    std::vector<std::string> calls;
    // Clicker rows arrive numbered as their buttons are: btS1 to btS5 give 1 to 5. Auto-move
    // points arrive zero-based: acAutoMove1 gives 0.
    void FlipClickerRow(int row) override { calls.push_back("Row " + std::to_string(row)); }
    void Screenshot() override { calls.push_back("Screenshot"); }
    void AutoMove(int point) override { calls.push_back("Move " + std::to_string(point)); }
    void SetAutoMovePoint(int point) override { calls.push_back("SetMove " + std::to_string(point)); }
    void ToggleMacroStrip() override { calls.push_back("Strip"); }
    void LoadMacroFile() override { calls.push_back("Load"); }
    void SaveMacroFile() override { calls.push_back("Save"); }
    void SaveMacroMessages() override { calls.push_back("SaveMessages"); }
    void ToggleMacroPlayer() override { calls.push_back("Player"); }
    void MacroEndlessChanged() override { calls.push_back("Endless"); }
};

// Registers the hotkey family first, because the Macros menu nxxx holds items from both families;
// the tool rows are then checked to fit around them without conflicts.
class ToolCommands : public ::testing::Test {
protected:
    // The bar and Settings menus must exist before either family places items into them.
    ToolCommands() {
        table.AddMenu({menu::kBar, {}, 0, ""});
        table.AddMenu({menu::kSettings, {menu::kBar, 20}, 184, "Settings"});
        RegisterHotkeyCommands(table, others.actions);
        RegisterToolCommands(table, calls);
    }
    std::vector<std::string> NamesOf(std::string_view menu) const { return test::MenuItemNames(table, menu); }
    bool Run(std::string_view name) { return table.Run(name, settings, CommandState{settings}); }

    Settings settings;
    Calls calls;
    // Supplies the hotkey family's actions, which these tests never inspect.
    test::AllCommands others;
    CommandTable table;
};

TEST_F(ToolCommands, TheMacrosMenuAndTheSettingsItems) {
    EXPECT_TRUE(table.Conflicts().empty());
    // The tool rows sit around the hotkey rows miRec, miStopRec and miPlay, so the places of the
    // two families interleave in one menu.
    EXPECT_EQ(NamesOf("nxxx"), (std::vector<std::string>{"miLMkeymouse", "miSMkeymouse", "miRec", "miStopRec", "miPlay",
                                                         "miSpeed"}));
    EXPECT_EQ(NamesOf("N27"),
              (std::vector<std::string>{"miSaveScrActiweWindow", "miSaveScrWorkWindow", "miSaveScrAllScreen"}));
    const std::vector<std::string> settingsItems = NamesOf(menu::kSettings);
    // Checks only that these rows are present in Settings, not where they sit.
    for (const char* name : {"miAMoveCount", "N27", "miSaveMacros"})
        EXPECT_NE(std::find(settingsItems.begin(), settingsItems.end(), name), settingsItems.end()) << name;
    EXPECT_EQ(table.Find("miLMkeymouse")->text, 172);
    EXPECT_EQ(table.Find("miSaveMacros")->text, 236);
    // Only rows from 4900 up are tool rows; the hotkey rows, from 4200 to 4399, are skipped.
    for (const Command& c : table.Commands()) {
        if (c.id >= 4900) {
            EXPECT_LT(c.id, 5100) << c.name;
        }
    }
}

TEST_F(ToolCommands, NamedHotkeysOfThisFamilyFindTheirCommands) {
    const char* names[] = {"acScreenshot", "btS1", "btS2", "btS3", "btS4", "btS5", "sbMacros",
                           "acAutoMove1", "acAutoMove2", "acAutoMove3", "acSetAutoMove1", "acSetAutoMove2", "acSetAutoMove3"};
    for (const char* name : names) {
        const bool named = std::any_of(NamedHotkeyControls().begin(), NamedHotkeyControls().end(),
                                       [&](const NamedHotkeyControl& h) { return h.command == name; });
        EXPECT_TRUE(named) << name;
        EXPECT_TRUE(Run(name)) << name;
    }
    // The order matches the names, so each name ran its own action once with the argument shown.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Screenshot", "Row 1", "Row 2", "Row 3", "Row 4", "Row 5", "Strip",
                                                     "Move 0", "Move 1", "Move 2", "SetMove 0", "SetMove 1",
                                                     "SetMove 2"}));
}

// Any stored value but 2 and 4 is the whole screen, ticked as such.
TEST_F(ToolCommands, TheScreenshotSourceIsOneOfThree) {
    // Evaluates the tick against the current settings each time it is called, so later changes to
    // settings are seen.
    const auto ticked = [&](const char* name) { return CommandTable::Checked(*table.Find(name), CommandState{settings}); };
    // The default screenType ticks the whole-screen row.
    EXPECT_TRUE(ticked("miSaveScrAllScreen"));
    // The active-window row stores 4 and the work-window row stores 2; the radio rows set the
    // value and do not flip it.
    EXPECT_TRUE(Run("miSaveScrActiweWindow"));
    EXPECT_EQ(settings.screenshots.screenType, 4);
    EXPECT_TRUE(ticked("miSaveScrActiweWindow"));
    EXPECT_FALSE(ticked("miSaveScrAllScreen"));
    EXPECT_TRUE(Run("miSaveScrWorkWindow"));
    EXPECT_EQ(settings.screenshots.screenType, 2);
    // 7 is neither 2 nor 4, so the whole-screen row counts as chosen again.
    settings.screenshots.screenType = 7;
    EXPECT_TRUE(ticked("miSaveScrAllScreen"));
    EXPECT_TRUE(Run("miAMoveCount"));
    EXPECT_TRUE(settings.autoMove.saveCount);
    // A negative repeat count ticks N20.
    settings.dravnik.macrosRepCount = -4;
    EXPECT_TRUE(ticked("N20"));
}

}  // namespace
}  // namespace dravnik::ui
