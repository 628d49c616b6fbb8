// The client tools of the Misc. page and the command panels, held by the
// main window as one piece: the "Run and login" group with the launcher and
// the auto-login, the GM page monitor ("For GM`s"), the alarm clock, the
// "Select UO server" window and the Ship, House and Animal & Vendor panels,
// with the commands that open them.
//
// The main window makes it with its pages, lets it add its groups to the
// Misc. page, registers its commands, hands it the settings before a save,
// and closes it at shutdown before the dispatcher closes (its threads may
// be waiting for the interface thread).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/profiles.h"
#include "ui/commands_panels.h"
#include "ui/group.h"
#include "ui/page.h"

namespace dravnik::ui {

class CommandPanels;
class LoginServersWindow;
class LauncherGroup;
class GmPageGroup;
class AlarmGroup;

// What the groups of the client tools share.
struct ClientToolsContext {
    PageContext& page;
    const client::ClientProfiles& profiles;
    // The launcher's client path (the /c switch or the game's registry
    // value), written back to that registry value by "Save settings".
    std::string& clientPath;
    // Runs a command of the main window by name, as its button would.
    std::function<void(std::string_view)> runCommand;
    // The current script runs.
    std::function<bool()> scriptRuns;

    // `LMess` of the selected client version (interface thread).
    std::uint32_t MessageAddress() const;
    // A box titled "Dravnik Error Message" over the main window.
    void ErrorBox(const std::string& text) const;
    // The same asked for by a thread: shown later on the interface thread,
    // the thread going on (one that waited for the box could hold up the
    // program's exit). While `shown` is set, further boxes are dropped;
    // `before` runs first.
    void PostErrorBox(const std::string& text, std::atomic<bool>& shown, std::function<void()> before = {}) const;
};

class ClientTools final : public PanelCommandActions {
public:
    explicit ClientTools(ClientToolsContext context);
    ~ClientTools() override;

    void AddGroups(GroupPage& miscPage);
    // Before a save: the panels' places.
    void Capture(Settings& settings);
    // After a command changed settings: the panels' stay-on-top.
    void Refresh();
    // Shutdown: the threads end and are waited for.
    void Close();

    // ---- PanelCommandActions
    void ToggleShipPanel() override;
    void ToggleHousePanel() override;
    void ToggleAnimalPanel() override;
    void OpenServerEditor() override;

private:
    ClientToolsContext context_;
    std::unique_ptr<CommandPanels> panels_;
    std::unique_ptr<LoginServersWindow> servers_;
    LauncherGroup* launcher_ = nullptr;
    GmPageGroup* gmPage_ = nullptr;
    AlarmGroup* alarm_ = nullptr;
};

}  // namespace dravnik::ui
