// The commands of the global hotkeys, the window binding and the point
// capture: the Edit HotKeys window (`sbEditHK`), "'Transparent' hotkeys",
// the "Macros" menu (`nxxx`) with "Record ", "Stop " and "Play ", "Attach
// all scripts on startup", "Show cursor coordinates" with "Relative" and
// "Absolute", "Show all windows", the actions only hotkeys reach (Ctrl+A,
// the lock-all and the Dravnik <-> client switch), and the capture tools
// of the Script page. The hotkey feature carries them out.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class HotkeyCommandActions {
public:
    virtual ~HotkeyCommandActions() = default;
    virtual void ToggleEditHotkeys() = 0;
    virtual void RecordMacro() = 0;
    virtual void StopMacro() = 0;
    virtual void PlayMacro() = 0;
    virtual void SwitchDravnikClient() = 0;
    virtual void LockAllScripts() = 0;
    // Ctrl+A from the menu (the program's own key) or from the global hotkey.
    virtual void SetWorkWindow(bool fromMenu) = 0;
    // Ctrl+B and its button.
    virtual void DefineColour() = 0;
    // "Relative" (1) or "Absolute" (2): the ticked one switches the readout off.
    virtual void ToggleCoordsInCaption(int mode) = 0;
    virtual void InsertRelative() = 0;
    virtual void InsertAbsolute() = 0;
    virtual void InsertColour() = 0;
    virtual void InsertKey() = 0;
    virtual void OpenWindowList() = 0;
    // The insertion boxes of the Script page (1 relative, 2 absolute)
    // exclude each other; the colour box flips its setting.
    virtual void ToggleAutoInsert(int mode) = 0;
    virtual void CaptureOptionsChanged() = 0;
};

void RegisterHotkeyCommands(CommandTable& table, HotkeyCommandActions& actions);

}  // namespace dravnik::ui
