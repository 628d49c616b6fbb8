// The commands of the tools that need no script: the clicker rows' start
// buttons (`btS0` .. `btS5`, which the hotkeys hk1 .. hk5 also run), the
// screenshot (`acScreenshot`) and its source in the Settings menu ("Save
// screenshot of ..."), auto-move (`acAutoMove1` .. 3 and the set-point
// actions `acSetAutoMove1` .. 3, "Store number of dragging items"), the
// macro strip (`sbMacros`), the Macros menu's "Load", "Save" and "Macros"
// (the player's speed and repeat), "Infinitely", and "Save macro messages".
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class ToolCommandActions {
public:
    virtual ~ToolCommandActions() = default;
    // Row 0 to 5 of the clicker: started when stopped, stopped when running.
    virtual void FlipClickerRow(int row) = 0;
    virtual void Screenshot() = 0;
    // Auto-move point 0 to 2.
    virtual void AutoMove(int point) = 0;
    virtual void SetAutoMovePoint(int point) = 0;
    virtual void ToggleMacroStrip() = 0;
    virtual void LoadMacroFile() = 0;
    virtual void SaveMacroFile() = 0;
    virtual void SaveMacroMessages() = 0;
    virtual void ToggleMacroPlayer() = 0;
    // "Infinitely": the repeat count's sign flips; the player shows it.
    virtual void MacroEndlessChanged() = 0;
};

void RegisterToolCommands(CommandTable& table, ToolCommandActions& actions);

}  // namespace dravnik::ui
