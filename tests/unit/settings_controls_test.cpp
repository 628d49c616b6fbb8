// Every key of the settings file has a way for the user to change it, and
// the commands named for a key change it (the Windows tests work the same
// rows in dravnik.exe).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/text.h"
#include "support/all_commands.h"
#include "support/settings_controls.h"
#include "ui/ini_file.h"
#include "ui/settings.h"

namespace dravnik::test {
namespace {

bool Matches(std::string_view pattern, std::string_view text) {
    if (!pattern.empty() && pattern.back() == '*') {
        const std::string_view stem = pattern.substr(0, pattern.size() - 1);
        return text.size() >= stem.size() && core::EqualsNoCase(text.substr(0, stem.size()), stem);
    }
    return core::EqualsNoCase(pattern, text);
}

const SettingControl* RowOf(std::string_view section, std::string_view key) {
    for (const SettingControl& row : kSettingControls)
        if (Matches(row.section, section) && Matches(row.key, key)) return &row;
    return nullptr;
}

// Everything a run writes: the full save, the exit keys, the template and
// the macros, with a few tabs.
ui::IniFile WrittenFile(const ui::Settings& s) {
    ui::IniFile ini;
    ui::SaveContext context;
    context.startupComplete = true;
    context.logWindowExists = true;
    ui::WriteAllSettings(ini, s, context);
    ui::WriteExitSettings(ini, s);
    ui::WriteScriptTemplate(ini, s.scriptTemplate);
    ui::WriteMacros(ini, s.macros, ui::kMacroCount);
    return ini;
}

ui::Settings WithTabs() {
    ui::Settings s;
    s.script.tabs = {{0, "a.txt", "100"}, {3, "b.txt", "99"}, {99, "p.txt", "100"}};
    s.scriptTemplate = {"msg template"};
    s.lastScripts = {"a.txt", "b.txt"};
    // Keys of this program's own are written once they differ from the default.
    s.script.askOnScriptErrors = false;
    return s;
}

TEST(SettingControls, EveryKeyTheProgramWritesHasARow) {
    const ui::IniFile ini = WrittenFile(WithTabs());
    int keys = 0;
    for (const std::string& section : ini.SectionNames()) {
        for (const auto& [key, value] : ini.Entries(section)) {
            ++keys;
            EXPECT_NE(RowOf(section, key), nullptr) << "[" << section << "] " << key << ": who changes it?";
        }
    }
    EXPECT_GT(keys, 150);
}

TEST(SettingControls, EveryRowNamesKeysTheProgramWrites) {
    const ui::IniFile ini = WrittenFile(WithTabs());
    for (const SettingControl& row : kSettingControls) {
        bool found = false;
        for (const std::string& section : ini.SectionNames()) {
            if (!Matches(row.section, section)) continue;
            for (const auto& [key, value] : ini.Entries(section)) found = found || Matches(row.key, key);
        }
        EXPECT_TRUE(found) << "[" << row.section << "] " << row.key << " is never written";
    }
}

// A command of a row flips, sets or ticks its key: running it once writes
// another value than before. Rows whose control is still to come are
// listed, so the feature that brings them knows what to complete.
TEST(SettingControls, EveryCommandOfARowChangesItsKey) {
    AllCommands commands;
    const auto check = [&](std::string_view section, std::string_view key, std::string_view command) {
        SCOPED_TRACE(std::string(command));
        ASSERT_NE(commands.table.Find(command), nullptr) << "no command " << command;
        const std::string before(WrittenFile(commands.settings).Get(section, key).value_or("<none>"));
        EXPECT_TRUE(commands.table.Run(command, commands.settings, ui::CommandState{commands.settings}));
        const std::string after(WrittenFile(commands.settings).Get(section, key).value_or("<none>"));
        EXPECT_NE(before, after) << "[" << section << "] " << key;
    };
    std::string elsewhere;
    for (const SettingControl& row : kSettingControls) {
        if (!row.owner.empty()) {
            elsewhere += "\n  [" + std::string(row.section) + "] " + std::string(row.key) + ": " +
                         std::string(row.control) + " (" + std::string(row.owner) + ")";
            continue;
        }
        // A command that does its work through the window (not a flip of
        // the table's own) is worked in dravnik.exe by the Windows test.
        const ui::Command* command = row.by == ChangedBy::Command ? commands.table.Find(row.control) : nullptr;
        if (row.by == ChangedBy::Command && (command == nullptr || command->toggle)) check(row.section, row.key, row.control);
        EXPECT_TRUE(row.by == ChangedBy::Nothing || row.by == ChangedBy::File || !row.control.empty()) << row.key;
    }
    for (const ExtraCommand& extra : kMoreCommands) check(extra.section, extra.key, extra.command);
    RecordProperty("owned_elsewhere", elsewhere);
    std::printf("Controls still to come:%s\n", elsewhere.c_str());
}

// Every setting command of the table is some key's: a flip that reaches no
// row would be a setting without a way to see it saved.
TEST(SettingControls, EverySettingCommandIsARowsCommand) {
    AllCommands commands;
    for (const ui::Command& c : commands.table.Commands()) {
        if (!c.toggle) continue;
        const bool listed =
            std::any_of(std::begin(kSettingControls), std::end(kSettingControls),
                        [&](const SettingControl& row) { return row.by == ChangedBy::Command && row.control == c.name; }) ||
            std::any_of(std::begin(kMoreCommands), std::end(kMoreCommands),
                        [&](const ExtraCommand& extra) { return extra.command == c.name; });
        EXPECT_TRUE(listed) << c.name;
    }
}

}  // namespace
}  // namespace dravnik::test
