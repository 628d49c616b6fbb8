#include "ui/commands_check.h"

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

void RegisterCheckCommands(CommandTable& t) {
    // After "Stop script on unknown command", with the other options of how
    // a script meets its faults; the flip alone does it, the start reads
    // the setting when it asks.
    t.Add(Command::Item(cmd::kAskOnScriptErrors, "miAskOnScriptErrors", {menu::kSettings, 1945}, 0,
                        "Ask before running a script with errors")
              .Flips(DRAVNIK_FLAG(script.askOnScriptErrors)));
}

}  // namespace dravnik::ui
