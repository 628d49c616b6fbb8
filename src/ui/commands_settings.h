// The Settings menu: options that flip a setting (the row does the flip and
// the tick; the action says what must follow on screen), the font choices,
// the script template, saving the settings and the Options window. The
// main window carries them out.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class SettingsCommandActions {
public:
    virtual ~SettingsCommandActions() = default;
    // After a flip: what shows the setting follows it.
    virtual void TrayChanged() = 0;              // MinToTray
    virtual void CaptionChanged() = 0;           // RenameSelf
    virtual void TaskbarCaptionChanged() = 0;    // ShowRuningScriptOnTaskbar
    virtual void MainOnTopChanged() = 0;         // SOT bit of the main window
    virtual void LogOnTopChanged() = 0;          // SOTLogWindow
    virtual void TabIndicatorsChanged() = 0;     // ShowRuningScript, Knopusechki
    virtual void EditorOptionsChanged() = 0;     // GutterVisible, Add_Space, ShowCommandHint
    virtual void HelpOnTaskbarChanged() = 0;     // miShowHelpOnTaskbar
    // Commands of their own.
    virtual void ChooseLogFont() = 0;
    virtual void ChooseScriptFont() = 0;
    virtual void SaveTemplate() = 0;
    virtual void SaveSettings() = 0;
    virtual void ToggleOptionsWindow() = 0;
};

void RegisterSettingsCommands(CommandTable& table, SettingsCommandActions& actions);

}  // namespace dravnik::ui
