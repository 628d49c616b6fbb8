// The commands of the launcher's window and the command panels: the
// toggles of page Add that open the Ship, House and Animal & Vendor panels
// (`sbSControl`, `sbHouseControl`, `sbAnimalControl`, each also the command
// of its name, so a hotkey or another button can run it), and "Select UO
// server" (`SelectUOserver1`) in the Settings menu.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class PanelCommandActions {
public:
    virtual ~PanelCommandActions() = default;
    virtual void ToggleShipPanel() = 0;
    virtual void ToggleHousePanel() = 0;
    virtual void ToggleAnimalPanel() = 0;
    virtual void OpenServerEditor() = 0;
};

void RegisterPanelCommands(CommandTable& table, PanelCommandActions& actions);

}  // namespace dravnik::ui
