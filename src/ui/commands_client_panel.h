// The commands of the Char Parameters window, the client options and the
// custom profile: Settings menu items, the option boxes and the actions of
// their hotkeys ("cbName", "cbTrans", "cbPathF", "cbCrim", "cbRun",
// "acCopyConsoleText"), and the Custom Client window's opener.
#pragma once

#include "client/profiles.h"
#include "ui/command_table.h"

namespace dravnik::ui {

class ClientPanelCommandActions {
public:
    virtual ~ClientPanelCommandActions() = default;
    virtual void HexChanged() = 0;
    virtual void SortChanged() = 0;
    virtual void ToggleOptionOfTopClient(client::Row row) = 0;
    virtual void CopyConsoleText() = 0;
    virtual void CopyLastMessage() = 0;
    // The table the pop-up menu was opened on.
    virtual void OpenTable() = 0;
    virtual void SaveTable() = 0;
    virtual void ClearTable() = 0;
    virtual void ShowCustomClient() = 0;
};

void RegisterClientPanelCommands(CommandTable& t, ClientPanelCommandActions& a);

}  // namespace dravnik::ui
