// The command table of the main window: its rows found by id and name, the
// menus built from their places, the settings they flip and tick, the
// availability rules, and what runs when.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "ui/command_table.h"
#include "ui/commands_check.h"
#include "ui/commands_options.h"
#include "ui/commands_script.h"
#include "ui/commands_settings.h"
#include "ui/commands_shell.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {
namespace {

// Every action of the three families, written down as it is called; the
// flip of a setting row must have happened before its action runs, so the
// calls of RenameSelf and MinToTray note the setting they see.
class Recorder final : public ScriptCommandActions,
                       public SettingsCommandActions,
                       public ShellCommandActions,
                       public OptionCommandActions {
public:
    // Holds a reference rather than a copy, so TrayChanged and CaptionChanged read the fixture's
    // settings as they are at the moment the table calls them.
    explicit Recorder(const Settings& s) : settings_(s) {}
    // Every action appends here in call order, and tests compare the whole vector, so an
    // unexpected extra action from any row makes those checks fail.
    std::vector<std::string> calls;

    void NewScript() override { calls.push_back("NewScript"); }
    void OpenScript() override { calls.push_back("OpenScript"); }
    // The index is recorded as received; running cmd::kReopenFirst + 3 must give "Reopen 3", which
    // shows the table passes the offset from the start of the range.
    void Reopen(int index) override { calls.push_back("Reopen " + std::to_string(index)); }
    void OpenProcedures() override { calls.push_back("OpenProcedures"); }
    void SaveScript() override { calls.push_back("SaveScript"); }
    void SaveScriptAs() override { calls.push_back("SaveScriptAs"); }
    void StartButton() override { calls.push_back("StartButton"); }
    void StartStopCurrent() override { calls.push_back("StartStopCurrent"); }
    void PauseButton() override { calls.push_back("PauseButton"); }
    void PauseCurrent() override { calls.push_back("PauseCurrent"); }
    void StepBoxClicked() override { calls.push_back("StepBox"); }
    void PauseAll() override { calls.push_back("PauseAll"); }
    void PauseResumeAll() override { calls.push_back("PauseResumeAll"); }
    void StartAll() override { calls.push_back("StartAll"); }
    void StopAll() override { calls.push_back("StopAll"); }
    void AddTab() override { calls.push_back("AddTab"); }
    void RemoveTab() override { calls.push_back("RemoveTab"); }
    void RenameOk() override { calls.push_back("RenameOk"); }
    void RenameCancel() override { calls.push_back("RenameCancel"); }
    void TabMenuRemove() override { calls.push_back("TabMenuRemove"); }
    void TabMenuClear() override { calls.push_back("TabMenuClear"); }
    void TabMenuRename() override { calls.push_back("TabMenuRename"); }
    void TabMenuClose() override { calls.push_back("TabMenuClose"); }

    // Prints the value of minToTray seen during the call; "on" after the first run of the row
    // proves the table flips the setting before it calls the action.
    void TrayChanged() override { calls.push_back(std::string("TrayChanged ") + (settings_.dravnik.minToTray ? "on" : "off")); }
    void CaptionChanged() override {
        calls.push_back(std::string("CaptionChanged ") + (settings_.dravnik.renameSelf ? "on" : "off"));
    }
    void TaskbarCaptionChanged() override { calls.push_back("TaskbarCaptionChanged"); }
    void MainOnTopChanged() override { calls.push_back("MainOnTopChanged"); }
    void LogOnTopChanged() override { calls.push_back("LogOnTopChanged"); }
    void TabIndicatorsChanged() override { calls.push_back("TabIndicatorsChanged"); }
    void EditorOptionsChanged() override { calls.push_back("EditorOptionsChanged"); }
    void HelpOnTaskbarChanged() override { calls.push_back("HelpOnTaskbarChanged"); }
    void ChooseLogFont() override { calls.push_back("ChooseLogFont"); }
    void ChooseScriptFont() override { calls.push_back("ChooseScriptFont"); }
    void SaveTemplate() override { calls.push_back("SaveTemplate"); }
    void SaveSettings() override { calls.push_back("SaveSettings"); }
    void ToggleOptionsWindow() override { calls.push_back("ToggleOptionsWindow"); }

    void Exit() override { calls.push_back("Exit"); }
    void ExitWithoutSave() override { calls.push_back("ExitWithoutSave"); }
    void RestoreFromTray() override { calls.push_back("RestoreFromTray"); }
    // Receives the page offset from cmd::kShowPageFirst, so running kShowPageFirst + 2 records
    // "ShowPage 2".
    void ShowPage(int page) override { calls.push_back("ShowPage " + std::to_string(page)); }
    void ToggleHistory() override { calls.push_back("ToggleHistory"); }
    void ToggleManual() override { calls.push_back("ToggleManual"); }
    void ToggleLogWindow() override { calls.push_back("ToggleLogWindow"); }
    void TogglePluginSample() override { calls.push_back("TogglePluginSample"); }
    void ToggleAbout() override { calls.push_back("ToggleAbout"); }
    void ToggleCharParams() override { calls.push_back("ToggleCharParams"); }
    // Receives the offset from cmd::kPluginFirst: kPluginFirst records 0 and kPluginLast records
    // kPluginLast - kPluginFirst.
    void InsertPluginItem(int index) override { calls.push_back("InsertPluginItem " + std::to_string(index)); }

    void OpenOnlineManual() override { calls.push_back("OpenOnlineManual"); }

private:
    // A reference member, so the Recorder must not outlive the Settings it was given; in the
    // fixture, settings is declared first and therefore outlives it.
    const Settings& settings_;
};

// Builds one table the way the main window does, from all five families, so a clash of id or name
// between families shows up in Conflicts().
class MainCommands : public ::testing::Test {
protected:
    // Each test starts from default Settings and an empty recorder; only the option family is also
    // given the settings.
    MainCommands() {
        RegisterScriptCommands(table, actions);
        RegisterSettingsCommands(table, actions);
        RegisterShellCommands(table, actions);
        RegisterOptionCommands(table, actions, settings);
        RegisterCheckCommands(table);
    }
    // The running flag and the page feed the Enabled and Checked rules; the default page is 1, and
    // the third flag is always false here.
    CommandState State(bool running = false, int page = 1) const {
        return CommandState{settings, running, false, page};
    }
    // Returns the table's answer, which the tests show is false for an unknown id, an id past a
    // range, or a row disabled by the given state.
    bool Run(int id, bool running = false) { return table.Run(id, settings, State(running)); }
    // Flattens a menu into the names of its items, putting "-" before each item whose place asks
    // for a separator and using the submenu's name when the item is a menu, not a command.
    std::vector<std::string> NamesOf(std::string_view menu) const {
        std::vector<std::string> names;
        for (const CommandTable::Item& item : table.ItemsOf(menu)) {
            // For example, the tray menu gives {"miTrayRestore", "-", "miTrayClose"} because only
            // miTrayClose carries separatorBefore.
            if (item.Place().separatorBefore) names.push_back("-");
            names.emplace_back(item.command ? item.command->name : item.menu->name);
        }
        return names;
    }

    // The order matters: settings must be built before actions, which binds to it in its
    // initializer.
    Settings settings;
    Recorder actions{settings};
    CommandTable table;
};

// Checks three things: ids and names are unique across all registered rows, every place names a
// menu that exists, and lookups by name and by id both return the stored row itself.
TEST_F(MainCommands, EveryRowHasItsOwnIdAndNameAndAMenuThatExists) {
    // The first conflict is streamed only when the check fails, so the message shows which row
    // clashed.
    EXPECT_TRUE(table.Conflicts().empty()) << table.Conflicts().front();
    for (const Command& c : table.Commands()) {
        // An empty menu name marks a row that sits in no menu, such as a button or a hotkey
        // action, so it needs no menu entry.
        if (!c.place.menu.empty()) {
            EXPECT_NE(table.FindMenu(c.place.menu), nullptr) << c.name;
        }
        // This compares pointers, so Find must hand back the row inside the table, not an equal
        // copy.
        EXPECT_EQ(table.Find(c.name), &c);
        EXPECT_EQ(table.Find(c.id), &c);
    }
    // Menus nest by the same place rule: a submenu names its parent menu, and the bar names none.
    for (const MenuEntry& m : table.Menus()) {
        if (!m.place.menu.empty()) {
            EXPECT_NE(table.FindMenu(m.place.menu), nullptr) << m.name;
        }
    }
    // Names the language table and the hotkeys use.
    EXPECT_EQ(table.Find("miSaveAs")->id, cmd::kSaveAs);
    EXPECT_EQ(table.Find("btStart")->id, cmd::kStartButton);
    // text and text2 are separate numeric ids into the language table; both are checked because
    // the language table addresses rows by these exact numbers.
    EXPECT_EQ(table.Find("miMinToTray")->text, 210);
    EXPECT_EQ(table.Find("miShowRuningScriptOnTaskbar")->text2, 493);
}

TEST_F(MainCommands, MenusHoldTheirItemsInOrderWithSeparators) {
    // The bar holds only submenus, so these are MenuEntry names taken through item.menu.
    EXPECT_EQ(NamesOf(menu::kBar), (std::vector<std::string>{"ddd1", "N8", "miPlugins", "mnHelp"}));
    EXPECT_EQ(NamesOf(menu::kScript),
              (std::vector<std::string>{"miNew", "miOpen", "miReOpen", "miProcOpen", "miSave", "miSaveAs", "-",
                                        "miStartStopCurrentScript", "miPauseCurrentScript", "miPauseAllScript", "-",
                                        "miExit", "miExitWoSave"}));
    EXPECT_EQ(NamesOf(menu::kStayOnTop),
              (std::vector<std::string>{"cbSOT", "miSOTShipControl", "miSOTHouseControl", "miSOTAnimalVendor",
                                        "miSOTCharParameters", "miSOTScriptWindow", "miSOTLogWindow"}));
    EXPECT_EQ(NamesOf(menu::kReadErrors),
              (std::vector<std::string>{"miStopSErrorRead", "miPauseSErrorRead", "miInformErrorRead"}));
    EXPECT_EQ(NamesOf(menu::kHelp), (std::vector<std::string>{"mmHelp", "miScriptHelp", "miOnlineManual",
                                                              "miLogWindow", "miPluginSample", "-", "miAbout"}));
    // The Settings menu in the order of the interface text table.
    const std::vector<std::string> settingsMenu = NamesOf(menu::kSettings);
    // Returns true only when both names are present and a comes before b, so a missing row makes
    // the check fail rather than pass.
    const auto before = [&](const char* a, const char* b) {
        const auto ia = std::find(settingsMenu.begin(), settingsMenu.end(), a);
        const auto ib = std::find(settingsMenu.begin(), settingsMenu.end(), b);
        return ia != settingsMenu.end() && ib != settingsMenu.end() && ia < ib;
    };
    // The Settings menu is checked through pairs of rows, so rows may be added between them
    // without breaking the test.
    EXPECT_TRUE(before("miAddSp", "miShowScriptProcessing"));
    EXPECT_TRUE(before("miMoveMouseBack", "miStopSUncC"));
    EXPECT_TRUE(before("miErrorReadCP", "miMinToTray"));
    EXPECT_TRUE(before("N11", "N22"));
    EXPECT_TRUE(before("N22", "N23"));
    EXPECT_TRUE(before("miShowTimerVar", "miMoveMouseBeforeClick"));
    EXPECT_TRUE(before("miShowRemainingWait", "miOptions"));
    EXPECT_TRUE(before("miStopSUncC", "miAskOnScriptErrors"));
    EXPECT_EQ(NamesOf(menu::kTray), (std::vector<std::string>{"miTrayRestore", "-", "miTrayClose"}));
    // Rows with an empty menu must not be listed under the name "", so ItemsOf only returns items
    // that are really placed.
    EXPECT_TRUE(NamesOf("").empty()) << "buttons and hotkey actions sit in no menu";
}

// Each setting row flips its own field and is ticked from it.
TEST_F(MainCommands, SettingRowsFlipTheirFieldAndTickFromIt) {
    // Pairs a row name with a reader of the field it should flip, so every case is checked the
    // same way.
    struct Case {
        const char* name;
        bool (*field)(const Settings&);
    };
    // Rows backed by a mask field are read as "bit set"; the rest are plain bools.
    const Case cases[] = {
        {"miMinToTray", [](const Settings& s) { return s.dravnik.minToTray; }},
        {"miRenameSelf", [](const Settings& s) { return s.dravnik.renameSelf; }},
        {"cbSOT", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kMainWindow) != 0; }},
        {"miSOTLogWindow", [](const Settings& s) { return s.dravnik.logWindowOnTop; }},
        {"miLogging", [](const Settings& s) { return s.dravnik.logging; }},
        {"miAutoOpenLog", [](const Settings& s) { return s.dravnik.autoOpenLog; }},
        {"miELclrinvalid", [](const Settings& s) { return s.loggingErrors.colourErrors; }},
        {"miFileOpError", [](const Settings& s) { return s.loggingErrors.fileErrors; }},
        {"miShowRuningScript", [](const Settings& s) { return s.dravnik.showRunningScripts; }},
        {"miShowRuningScriptOnTaskbar", [](const Settings& s) { return s.dravnik.showRunningScriptsOnTaskbar; }},
        {"miKnopusechki_onoff", [](const Settings& s) { return s.script.tabRunMarks; }},
        {"miShowSFNames", [](const Settings& s) { return s.dravnik.showScriptNames; }},
        {"miGutterVisible", [](const Settings& s) { return s.script.gutterVisible; }},
        {"miAddSp", [](const Settings& s) { return s.script.addSpaces; }},
        {"miShowCommandHint", [](const Settings& s) { return s.script.showCommandHint; }},
        {"miShowHelpOnTaskbar", [](const Settings& s) { return s.dravnik.showHelpOnTaskbar; }},
        {"miSaveOnExit", [](const Settings& s) { return s.dravnik.saveOnExit; }},
        {"miSaveScriptsOnExit", [](const Settings& s) { return s.script.saveScriptsOnExit; }},
        {"miShowScriptProcessing", [](const Settings& s) { return s.script.showScriptProcessing; }},
        {"miShowTimerVar", [](const Settings& s) { return s.script.showTimerVariable; }},
        {"miMoveMouseBack", [](const Settings& s) { return s.dravnik.moveMouseBack; }},
        {"miMoveMouseBeforeClick", [](const Settings& s) { return s.dravnik.moveMouseBeforeClick; }},
        {"miStopSUncC", [](const Settings& s) { return s.dravnik.stopUnknownCommand; }},
        {"miPauseSOnClientClose", [](const Settings& s) { return s.script.pauseOnClientClose; }},
        {"miShowRemainingWait", [](const Settings& s) { return s.dravnik.showRemainingWait; }},
        {"miStopSErrorRead", [](const Settings& s) { return (s.dravnik.readErrorPolicy & readerror::kStop) != 0; }},
        {"miPauseSErrorRead", [](const Settings& s) { return (s.dravnik.readErrorPolicy & readerror::kPause) != 0; }},
        {"miInformErrorRead",
         [](const Settings& s) { return (s.dravnik.readErrorPolicy & readerror::kShowMessage) != 0; }},
        {"miSOTShipControl", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kShipPanel) != 0; }},
        {"miSOTHouseControl", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kHousePanel) != 0; }},
        {"miSOTAnimalVendor", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kAnimalPanel) != 0; }},
        {"miSOTCharParameters", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kCharPanel) != 0; }},
        {"miSOTScriptWindow", [](const Settings& s) { return (s.dravnik.stayOnTop & sot::kScriptWindow) != 0; }},
        {"miSPosDnk", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kMainWindow) != 0; }},
        {"miSPosS", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kScriptWindow) != 0; }},
        {"miSPosCP", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kCharPanel) != 0; }},
        {"miSPosHC", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kHousePanel) != 0; }},
        {"miSPosSC", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kShipPanel) != 0; }},
        {"miSPosAC", [](const Settings& s) { return (s.dravnik.saveWinPosition & winpos::kAnimalPanel) != 0; }},
        {"miAutoOpenCP", [](const Settings& s) { return (s.dravnik.autoOpenWin & autoopen::kCharPanel) != 0; }},
        {"miAskOnScriptErrors", [](const Settings& s) { return s.script.askOnScriptErrors; }},
    };
    // All cases run on one shared Settings. A row that also clears another field, as the stop and
    // pause read-error rows do, still passes because each case reads only its own field, right
    // around its own run.
    for (const Case& c : cases) {
        const Command* row = table.Find(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        // Read before the run, so both the starting tick and the flip are compared with the
        // field's real starting value rather than with an assumed default.
        const bool before = c.field(settings);
        EXPECT_EQ(CommandTable::Checked(*row, State()), before) << c.name;
        // Passes State() built after the flip, so the second Checked call sees the new value.
        EXPECT_TRUE(table.Run(row->id, settings, State())) << c.name;
        EXPECT_EQ(c.field(settings), !before) << c.name;
        EXPECT_EQ(CommandTable::Checked(*row, State()), !before) << c.name;
    }
    // Counts every row marked as a toggle across all families; it must equal the number of cases,
    // so a new setting row without a case here fails.
    int toggles = 0;
    for (const Command& c : table.Commands()) toggles += c.toggle ? 1 : 0;
    EXPECT_EQ(toggles, static_cast<int>(std::size(cases))) << "a new setting row wants a case here";
}

TEST_F(MainCommands, TheStayOnTopItemFlipsOnlyTheMainWindowsBit) {
    // The later expectations need kMainWindow to be outside the bits of this default: the first
    // run must change the value, and the second must bring back exactly 31.
    ASSERT_EQ(settings.dravnik.stayOnTop, 31);
    Run(cmd::kStayOnTopMain);
    EXPECT_EQ(settings.dravnik.stayOnTop, 31 | sot::kMainWindow);
    Run(cmd::kStayOnTopMain);
    EXPECT_EQ(settings.dravnik.stayOnTop, 31);
}

// On a read error a script stops or pauses, never both; the message goes
// with either.
TEST_F(MainCommands, StopAndPauseOnReadErrorsExcludeEachOther) {
    // Trace: message on gives kShowMessage; stop adds kStop; pause replaces kStop with kPause;
    // stop replaces kPause again; a second stop clears kStop. The message bit survives every step.
    Run(cmd::kReadErrorMessage);
    Run(cmd::kReadErrorStop);
    EXPECT_EQ(settings.dravnik.readErrorPolicy, readerror::kStop | readerror::kShowMessage);
    Run(cmd::kReadErrorPause);
    EXPECT_EQ(settings.dravnik.readErrorPolicy, readerror::kPause | readerror::kShowMessage);
    Run(cmd::kReadErrorStop);
    EXPECT_EQ(settings.dravnik.readErrorPolicy, readerror::kStop | readerror::kShowMessage);
    Run(cmd::kReadErrorStop);
    EXPECT_EQ(settings.dravnik.readErrorPolicy, readerror::kShowMessage) << "unticking leaves neither";
    // The recorder ends with this single call, which shows that none of the read-error rows above
    // called an action of their own.
    Run(cmd::kOnlineManual);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"OpenOnlineManual"}));
}

TEST_F(MainCommands, TheActionOfASettingRowSeesTheSettingAlreadyFlipped) {
    // RenameSelf flips from off, so its action prints "on". MinToTray runs twice and prints "on"
    // then "off". Logging adds nothing to the record.
    Run(cmd::kRenameSelf);
    Run(cmd::kMinToTray);
    Run(cmd::kMinToTray);
    Run(cmd::kLogging);  // acts through its binding alone
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"CaptionChanged on", "TrayChanged on", "TrayChanged off"}));
}

TEST_F(MainCommands, PausingTheShownScriptNeedsItToRun) {
    // The same rule is checked for both the menu row and the button row.
    for (int id : {cmd::kPauseCurrent, cmd::kPauseButton}) {
        // Taken before the disabled run, so the size comparison proves a refused run called no
        // action at all.
        const std::size_t calls = actions.calls.size();
        EXPECT_FALSE(CommandTable::Enabled(*table.Find(id), State(false))) << id;
        EXPECT_FALSE(Run(id, false)) << id;
        EXPECT_EQ(actions.calls.size(), calls) << id;
        EXPECT_TRUE(CommandTable::Enabled(*table.Find(id), State(true))) << id;
        EXPECT_TRUE(Run(id, true)) << id;
    }
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"PauseCurrent", "PauseButton"}));
    // Starting and stopping are always there.
    EXPECT_TRUE(Run(cmd::kStartStopCurrent, false));
    EXPECT_TRUE(Run(cmd::kStartButton, false));
}

TEST_F(MainCommands, RunTimeItemsRunWithTheirIndex) {
    // The range rows have no entry of their own per id; the table maps an id inside a range to the
    // range's action with its offset.
    EXPECT_TRUE(Run(cmd::kReopenFirst + 3));
    EXPECT_TRUE(Run(cmd::kPluginFirst));
    // kPluginLast is accepted, so the plugin range includes both of its ends.
    EXPECT_TRUE(Run(cmd::kPluginLast));
    // The offsets of the reopen range run from 0 to 9, so kReopenFirst + 10 is outside it and is
    // refused.
    EXPECT_FALSE(Run(cmd::kReopenFirst + 10)) << "the list holds ten";
    EXPECT_FALSE(Run(999));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"Reopen 3", "InsertPluginItem 0",
                                                        "InsertPluginItem " + std::to_string(cmd::kPluginLast -
                                                                                             cmd::kPluginFirst)}));
}

TEST_F(MainCommands, FoundAndRunByName) {
    // Lookup by name reaches rows of any family, including hotkey actions such as acStopAllScript
    // and tray items; miTrayClose runs the same Exit action as the main exit item.
    EXPECT_TRUE(table.Run("miSaveAs", settings, State()));
    EXPECT_TRUE(table.Run("acStopAllScript", settings, State()));
    EXPECT_TRUE(table.Run("miTrayClose", settings, State()));
    EXPECT_FALSE(table.Run("miNoSuchItem", settings, State()));
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"SaveScriptAs", "StopAll", "Exit"}));
}

TEST_F(MainCommands, PageItemsAreTickedOnTheirPage) {
    // For each page from 0 to 3, exactly one of the four page rows is ticked: the one whose offset
    // equals the page in the state.
    for (int page = 0; page < 4; ++page) {
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(CommandTable::Checked(*table.Find(cmd::kShowPageFirst + other), State(false, page)),
                      page == other);
    }
    Run(cmd::kShowPageFirst + 2);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"ShowPage 2"}));
}

// Builds a bare table to show that a rejected add leaves the first row in place and records a
// conflict.
TEST(CommandTable, AClashKeepsTheFirstRowAndIsReported) {
    CommandTable table;
    int ran = 0;
    // Does attaches the action, which here writes the capture so the test can tell which row
    // actually ran.
    EXPECT_TRUE(table.Add(Command::Item(10, "one").Does([&] { ran = 1; })));
    EXPECT_FALSE(table.Add(Command::Item(10, "two").Does([&] { ran = 2; })));
    // A clash of name alone is enough to refuse the row, so id 11 never enters the table.
    EXPECT_FALSE(table.Add(Command::Item(11, "one")));
    // The range starts at 5 and covers 10 ids, 5 to 14, so it overlaps row 10 and is refused.
    EXPECT_FALSE(table.AddRange({5, 10, "range", nullptr})) << "ids 5 to 14 take 10";
    // Menu names share one namespace with command names, so a menu called "one" clashes with the
    // command "one".
    EXPECT_FALSE(table.AddMenu({"one", {}, 0, ""}));
    // There are four rejected adds and four conflicts, one each.
    EXPECT_EQ(table.Conflicts().size(), 4u);
    Settings s;
    // A CommandState built from settings alone is enough to run a row that has no enable rule.
    EXPECT_TRUE(table.Run(10, s, CommandState{s}));
    // 1 shows that the first row's action ran, not the action of the refused second row.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(table.Find(11), nullptr);
}

TEST(SettingToggle, BitsAndValues) {
    Settings s;
    // Radio items: choosing sets the value; the item of the value is ticked.
    const SettingToggle relative = DRAVNIK_VALUE(dravnik.showCoordsInCaption, 1);
    const SettingToggle absolute = DRAVNIK_VALUE(dravnik.showCoordsInCaption, 2);
    absolute.Apply(s);
    EXPECT_EQ(s.dravnik.showCoordsInCaption, 2);
    EXPECT_TRUE(absolute.On(s));
    EXPECT_FALSE(relative.On(s));
    absolute.Apply(s);
    EXPECT_EQ(s.dravnik.showCoordsInCaption, 2) << "choosing it again keeps it";
    // A mask of several bits is on only when all are set.
    s.dravnik.saveWinPosition = winpos::kMainWindow;
    const SettingToggle both = DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kMainWindow | winpos::kCharPanel);
    // Only kMainWindow of the two-bit mask is set, so the toggle is not on.
    EXPECT_FALSE(both.On(s));
    // Each bit of the mask flips, as with exclusive or: kMainWindow is cleared and kCharPanel is
    // set, which leaves kCharPanel alone.
    both.Apply(s);
    EXPECT_EQ(s.dravnik.saveWinPosition, winpos::kCharPanel);
    // A default-constructed toggle tests as false, which marks a row that has no setting.
    EXPECT_FALSE(SettingToggle());
}

}  // namespace
}  // namespace dravnik::ui
