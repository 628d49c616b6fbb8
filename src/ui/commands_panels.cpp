/*
 * Registers the launcher's panel toggles and the server editor item. Each row forwards to one
 * PanelCommandActions call. The lambdas hold `a` by reference, so the actions object must outlive
 * the table that keeps them.
 */
#include "ui/commands_panels.h"

#include "ui/menu_ids.h"

namespace dravnik::ui {

void RegisterPanelCommands(CommandTable& t, PanelCommandActions& a) {
    t.Add(Command::Item(cmd::kShipPanel, "sbSControl", {}, 0, "Ship control").Does([&a] { a.ToggleShipPanel(); }));
    t.Add(Command::Item(cmd::kHousePanel, "sbHouseControl", {}, 0, "House control").Does([&a] { a.ToggleHousePanel(); }));
    t.Add(Command::Item(cmd::kAnimalPanel, "sbAnimalControl", {}, 0, "Animals").Does([&a] { a.ToggleAnimalPanel(); }));
    // Between "Select font for scripts" and "Save settings".
    t.Add(Command::Item(cmd::kSelectServer, "SelectUOserver1", {menu::kSettings, 2230}, 234, "Select UO server")
              .Does([&a] { a.OpenServerEditor(); }));
}

}  // namespace dravnik::ui
