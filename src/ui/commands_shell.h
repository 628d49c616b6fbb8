// The shell's commands: leaving the program, the Help and Plugins menus,
// the tray icon's menu, the pages and the floating windows the main window
// opens. The main window carries them out.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class ShellCommandActions {
public:
    virtual ~ShellCommandActions() = default;
    virtual void Exit() = 0;
    virtual void ExitWithoutSave() = 0;
    virtual void RestoreFromTray() = 0;
    virtual void ShowPage(int page) = 0;  // 0 General, 1 Script, 2 Misc., 3 Add
    virtual void ToggleHistory() = 0;
    virtual void ToggleManual() = 0;
    virtual void ToggleLogWindow() = 0;
    virtual void TogglePluginSample() = 0;
    virtual void ToggleAbout() = 0;
    virtual void ToggleCharParams() = 0;
    virtual void InsertPluginItem(int index) = 0;
};

void RegisterShellCommands(CommandTable& table, ShellCommandActions& actions);

}  // namespace dravnik::ui
