// Everything of the main window that reads or writes the game client
// outside scripts: the Char Parameters window's refresh (character, skills,
// last message, values, caption, drink timer) and its record tables, the
// client option toggles ("UO properties"), the copy-console-text hotkey and
// the Custom Client window of the custom profile.
//
// The texts come from client/char_panel.h; this class chooses the client,
// opens its process, reads through a CharacterReader and shows the result.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/char_panel.h"
#include "client/profiles.h"
#include "ui/commands_client_panel.h"
#include "ui/file_dialog.h"
#include "ui/page.h"
#include "ui/variables_window.h"

namespace dravnik::ui {

class ScriptPage;
class GroupPage;
class CustomClientWindow;
class ClientOptionsGroup;

class ClientPanel final : private ClientPanelCommandActions {
public:
    ClientPanel(PageContext& context, client::ClientProfiles& profiles, VariablesWindow& window, ScriptPage& script);
    ~ClientPanel();

    // The commands of the panel, the options and the custom profile.
    void RegisterCommands();
    // The "UO properties" group on page Misc.
    void AddGroups(GroupPage& miscPage);

    // Settings in and out: the tables, the caption boxes, the layout.
    void Apply(const Settings& s);
    void Capture(Settings& s);

    // One refresh of the Char Parameters window.
    void Refresh();
    // The id of a record of the last-object (or last-target) table.
    std::optional<std::uint32_t> TableRecordId(bool lastTarget, int record);

    // The option flag of a row of the top client: toggled (read, inverted,
    // written as one byte); the new state, or nothing when it cannot be read.
    std::optional<bool> ToggleOption(client::Row row);
    // The five flags read from a process (the group's click, a new binding).
    void ReadOptions(platform::Handle process);
    void ReadOptionsOfTopClient();

private:
    // ---- ClientPanelCommandActions
    // Hex display changed: ids in the tables and the grid are shown again.
    void HexChanged() override;
    void SortChanged() override;
    void ToggleOptionOfTopClient(client::Row row) override { ToggleOption(row); }
    void CopyConsoleText() override;
    void CopyLastMessage() override;
    void OpenTable() override { OpenTable(window_.Tables().PopupTable()); }
    void SaveTable() override { SaveTable(window_.Tables().PopupTable()); }
    void ClearTable() override { window_.Tables().Clear(window_.Tables().PopupTable()); }
    void ShowCustomClient() override;

    struct Source;
    std::unique_ptr<Source> OpenSource(int choice);
    std::string FetchId(bool lastTarget);
    void OpenTable(bool lastTarget);
    void SaveTable(bool lastTarget);
    FileDialogAsk TableFiles(int title, std::string_view english);
    int Version() const { return context_.settings.client.versionIndex; }

    PageContext& context_;
    client::ClientProfiles& profiles_;
    VariablesWindow& window_;
    ScriptPage& script_;
    client::DrinkTimer drink_;
    std::unique_ptr<CustomClientWindow> custom_;
    ClientOptionsGroup* options_ = nullptr;
};

}  // namespace dravnik::ui
