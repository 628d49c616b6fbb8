// The commands of the hotkeys and the pointing keys: their menus, what the
// rows run, and that the named hotkeys this family answers for find their
// commands by name.
#include "ui/commands_hotkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/hotkey_table.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "support/all_commands.h"

namespace dravnik::ui {
namespace {

// Records each hotkey-family action as a short name, in call order, for the whole-vector
// comparisons below.
class Calls final : public HotkeyCommandActions {
public:
    std::vector<std::string> calls;
    void ToggleEditHotkeys() override { calls.push_back("EditHotkeys"); }
    void RecordMacro() override { calls.push_back("Record"); }
    void StopMacro() override { calls.push_back("Stop"); }
    void PlayMacro() override { calls.push_back("Play"); }
    void SwitchDravnikClient() override { calls.push_back("Switch"); }
    void LockAllScripts() override { calls.push_back("LockAll"); }
    // The flag tells the caller apart: running acSetWorkWindow by name records "CtrlA key", so
    // that row passes false.
    void SetWorkWindow(bool fromMenu) override { calls.push_back(fromMenu ? "CtrlA menu" : "CtrlA key"); }
    void DefineColour() override { calls.push_back("CtrlB"); }
    // The mode is recorded as passed; miSKRel must arrive as 1.
    void ToggleCoordsInCaption(int mode) override { calls.push_back("Coords " + std::to_string(mode)); }
    void InsertRelative() override { calls.push_back("InsertRelative"); }
    void InsertAbsolute() override { calls.push_back("InsertAbsolute"); }
    void InsertColour() override { calls.push_back("InsertColour"); }
    void InsertKey() override { calls.push_back("InsertKey"); }
    void OpenWindowList() override { calls.push_back("WindowList"); }
    // The mode is recorded as passed; cbInsertXYabs must arrive as 2.
    void ToggleAutoInsert(int mode) override { calls.push_back("AutoInsert " + std::to_string(mode)); }
    void CaptureOptionsChanged() override { calls.push_back("CaptureOptions"); }
};

// Builds a table with only this family, so the menus and ids checked below are the family's own.
class HotkeyCommands : public ::testing::Test {
protected:
    // The bar and Settings menus are added before registration because this family places its
    // items into Settings.
    HotkeyCommands() {
        table.AddMenu({menu::kBar, {}, 0, ""});
        table.AddMenu({menu::kSettings, {menu::kBar, 20}, 184, "Settings"});
        RegisterHotkeyCommands(table, calls);
    }
    std::vector<std::string> NamesOf(std::string_view menu) const { return test::MenuItemNames(table, menu); }
    // Runs a row by name with a state made from the settings alone.
    bool Run(std::string_view name) { return table.Run(name, settings, CommandState{settings}); }

    Settings settings;
    Calls calls;
    CommandTable table;
};

TEST_F(HotkeyCommands, MenusAndIdsOfTheirOwn) {
    EXPECT_TRUE(table.Conflicts().empty());
    // nxxx and miShowCoords are submenus the family registers itself; nothing else adds items to
    // them here.
    EXPECT_EQ(NamesOf("nxxx"), (std::vector<std::string>{"miRec", "miStopRec", "miPlay"}));
    EXPECT_EQ(NamesOf("miShowCoords"), (std::vector<std::string>{"miSKRel", "miSKAbs"}));
    EXPECT_EQ(NamesOf(menu::kSettings), (std::vector<std::string>{"miLockOnStartup", "miShowCoords",
                                                                  "miShowAllWindows", "miTransparentHotKeys"}));
    EXPECT_EQ(table.Find("miRec")->text, 174);
    EXPECT_EQ(table.Find("miTransparentHotKeys")->text, 385);
    // Every row of the family must take an id from 4200 up to, but not including, 4400.
    for (const Command& c : table.Commands()) EXPECT_TRUE(c.id >= 4200 && c.id < 4400) << c.name;
}

TEST_F(HotkeyCommands, NamedHotkeysOfThisFamilyFindTheirCommands) {
    // Each name must be listed among the named hotkey controls and must also run, so a hotkey
    // bound by name can find its command.
    for (const char* name : {"acSwitchDravnikUO", "acLockAllScripts", "acSetWorkWindow", "miRec", "miStopRec",
                             "miPlay"}) {
        const bool named = std::any_of(NamedHotkeyControls().begin(), NamedHotkeyControls().end(),
                                       [&](const NamedHotkeyControl& h) { return h.command == name; });
        EXPECT_TRUE(named) << name;
        EXPECT_TRUE(Run(name)) << name;
    }
    // The order matches the loop, so each name ran exactly its own action once.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"Switch", "LockAll", "CtrlA key", "Record", "Stop", "Play"}));
}

TEST_F(HotkeyCommands, SettingRowsAndTheirTicks) {
    // The three settings rows before CBInsertColor flip their fields from false to true and call
    // no action; only CBInsertColor records "CaptureOptions".
    EXPECT_TRUE(Run("miTransparentHotKeys"));
    EXPECT_TRUE(settings.hotkeys.transparentHotKeys);
    EXPECT_TRUE(Run("miShowAllWindows"));
    EXPECT_TRUE(settings.dravnik.showAllWindows);
    EXPECT_TRUE(Run("miLockOnStartup"));
    EXPECT_TRUE(settings.script.lockOnStartup);
    EXPECT_TRUE(Run("CBInsertColor"));
    // CBInsertColor flips determineColour, so its default must be true for this to read false.
    EXPECT_FALSE(settings.script.determineColour);

    // With the value set to 2, miSKAbs is the ticked radio item and miSKRel is not.
    settings.dravnik.showCoordsInCaption = 2;
    const CommandState state{settings};
    EXPECT_TRUE(CommandTable::Checked(*table.Find("miSKAbs"), state));
    EXPECT_FALSE(CommandTable::Checked(*table.Find("miSKRel"), state));
    EXPECT_TRUE(Run("miSKRel"));
    EXPECT_TRUE(Run("cbInsertXYabs"));
    // "Coords 1" and "AutoInsert 2" show that these rows pass their own fixed modes to the action.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{"CaptureOptions", "Coords 1", "AutoInsert 2"}));
}

}  // namespace
}  // namespace dravnik::ui
