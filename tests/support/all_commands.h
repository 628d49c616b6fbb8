// The main window's command table with every family registered and actions
// that do nothing: for tests that look commands up by name, run their
// setting flips, or drive dravnik.exe by the ids the names have.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/command_table.h"
#include "ui/commands_client_panel.h"
#include "ui/commands_check.h"
#include "ui/commands_hotkeys.h"
#include "ui/commands_language.h"
#include "ui/commands_options.h"
#include "ui/commands_panels.h"
#include "ui/commands_script.h"
#include "ui/commands_settings.h"
#include "ui/commands_shell.h"
#include "ui/commands_tools.h"
#include "ui/settings.h"

namespace dravnik::test {

// Implements every action interface the command families need, each with an empty body. Any
// registered command can therefore be invoked in a test without touching windows, files or
// settings.
class NoCommandActions : public ui::ScriptCommandActions,
                         public ui::SettingsCommandActions,
                         public ui::ShellCommandActions,
                         public ui::OptionCommandActions,
                         public ui::HotkeyCommandActions,
                         public ui::ClientPanelCommandActions,
                         public ui::ToolCommandActions,
                         public ui::LanguageCommandActions,
                         public ui::PanelCommandActions {
public:
    void NewScript() override {}
    void OpenScript() override {}
    void Reopen(int) override {}
    void OpenProcedures() override {}
    void SaveScript() override {}
    void SaveScriptAs() override {}
    void StartButton() override {}
    void StartStopCurrent() override {}
    void PauseButton() override {}
    void PauseCurrent() override {}
    void StepBoxClicked() override {}
    void PauseAll() override {}
    void PauseResumeAll() override {}
    void StartAll() override {}
    void StopAll() override {}
    void AddTab() override {}
    void RemoveTab() override {}
    void RenameOk() override {}
    void RenameCancel() override {}
    void TabMenuRemove() override {}
    void TabMenuClear() override {}
    void TabMenuRename() override {}
    void TabMenuClose() override {}
    void TrayChanged() override {}
    void CaptionChanged() override {}
    void TaskbarCaptionChanged() override {}
    void MainOnTopChanged() override {}
    void LogOnTopChanged() override {}
    void TabIndicatorsChanged() override {}
    void EditorOptionsChanged() override {}
    void HelpOnTaskbarChanged() override {}
    void ChooseLogFont() override {}
    void ChooseScriptFont() override {}
    void SaveTemplate() override {}
    void SaveSettings() override {}
    void ToggleOptionsWindow() override {}
    // Empty, so running the Exit commands does not end the test process.
    void Exit() override {}
    void ExitWithoutSave() override {}
    void RestoreFromTray() override {}
    void ShowPage(int) override {}
    void ToggleHistory() override {}
    void ToggleManual() override {}
    void ToggleLogWindow() override {}
    void TogglePluginSample() override {}
    void ToggleAbout() override {}
    void ToggleCharParams() override {}
    void InsertPluginItem(int) override {}
    void OpenOnlineManual() override {}
    void ToggleEditHotkeys() override {}
    void RecordMacro() override {}
    void StopMacro() override {}
    void PlayMacro() override {}
    void SwitchDravnikClient() override {}
    void LockAllScripts() override {}
    void SetWorkWindow(bool) override {}
    void DefineColour() override {}
    void ToggleCoordsInCaption(int) override {}
    void InsertRelative() override {}
    void InsertAbsolute() override {}
    void InsertColour() override {}
    void InsertKey() override {}
    void OpenWindowList() override {}
    void ToggleAutoInsert(int) override {}
    void CaptureOptionsChanged() override {}
    void HexChanged() override {}
    void SortChanged() override {}
    // The row argument is ignored, as are the arguments of every other override here.
    void ToggleOptionOfTopClient(client::Row) override {}
    void CopyConsoleText() override {}
    void CopyLastMessage() override {}
    void OpenTable() override {}
    void SaveTable() override {}
    void ClearTable() override {}
    void ShowCustomClient() override {}
    void FlipClickerRow(int) override {}
    void Screenshot() override {}
    void AutoMove(int) override {}
    void SetAutoMovePoint(int) override {}
    void ToggleMacroStrip() override {}
    void LoadMacroFile() override {}
    void SaveMacroFile() override {}
    void SaveMacroMessages() override {}
    void ToggleMacroPlayer() override {}
    void MacroEndlessChanged() override {}
    void ChooseLanguage(ui::LanguageItem) override {}
    void ToggleShipPanel() override {}
    void ToggleHousePanel() override {}
    void ToggleAnimalPanel() override {}
    void OpenServerEditor() override {}
};

// The names of a menu's items, in their order (a submenu by its own name).
inline std::vector<std::string> MenuItemNames(const ui::CommandTable& table, std::string_view menu) {
    // An item names its command when it has one and otherwise its submenu, so each item must carry
    // one of the two.
    std::vector<std::string> names;
    for (const ui::CommandTable::Item& item : table.ItemsOf(menu))
        names.emplace_back(item.command ? item.command->name : item.menu->name);
    return names;
}

struct AllCommands {
    // Every family registers into the one table. The options family also receives `settings`, and
    // the check commands take no actions at all.
    AllCommands() {
        ui::RegisterScriptCommands(table, actions);
        ui::RegisterSettingsCommands(table, actions);
        ui::RegisterShellCommands(table, actions);
        ui::RegisterOptionCommands(table, actions, settings);
        ui::RegisterHotkeyCommands(table, actions);
        ui::RegisterClientPanelCommands(table, actions);
        ui::RegisterToolCommands(table, actions);
        ui::RegisterCheckCommands(table);
        ui::RegisterLanguageCommands(table, actions);
        ui::RegisterPanelCommands(table, actions);
    }
    // Returns 0 for a name the table does not know, so a test can tell a missing command from a
    // real id.
    int IdOf(std::string_view name) const {
        const ui::Command* c = table.Find(name);
        return c ? c->id : 0;
    }
    // All three members are constructed before the constructor body runs, so the registrations can
    // use them. Being declared last, the table is destroyed first.
    ui::Settings settings;
    NoCommandActions actions;
    ui::CommandTable table;
};

}  // namespace dravnik::test
