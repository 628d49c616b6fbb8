// The script commands: the file and run items of the Script menu, the run
// controls and the tab strip's menu of the Script page, and the run actions
// that only hotkeys reach. The Script page carries them out.
#pragma once

#include "ui/command_table.h"

namespace dravnik::ui {

class ScriptCommandActions {
public:
    virtual ~ScriptCommandActions() = default;
    // ---- files
    virtual void NewScript() = 0;
    virtual void OpenScript() = 0;
    virtual void Reopen(int index) = 0;  // an item of the reopen list
    virtual void OpenProcedures() = 0;
    virtual void SaveScript() = 0;
    virtual void SaveScriptAs() = 0;
    // ---- the shown slot
    virtual void StartButton() = 0;        // btStart was clicked: its state says start or stop
    virtual void StartStopCurrent() = 0;   // the menu: stops a running script, else starts it
    virtual void PauseButton() = 0;        // sbPause was clicked
    virtual void PauseCurrent() = 0;       // the menu: as pressing sbPause
    virtual void StepBoxClicked() = 0;
    // ---- every slot
    virtual void PauseAll() = 0;
    virtual void PauseResumeAll() = 0;
    virtual void StartAll() = 0;
    virtual void StopAll() = 0;
    // ---- tabs
    virtual void AddTab() = 0;
    virtual void RemoveTab() = 0;
    virtual void RenameOk() = 0;
    virtual void RenameCancel() = 0;
    // The tab strip's menu acts on the tab it was opened on.
    virtual void TabMenuRemove() = 0;
    virtual void TabMenuClear() = 0;
    virtual void TabMenuRename() = 0;
    virtual void TabMenuClose() = 0;
};

void RegisterScriptCommands(CommandTable& table, ScriptCommandActions& actions);

// The rules of the shown slot's run controls: pausing needs a running
// script, as the pause button does.
bool ScriptRuns(const CommandState& state);

}  // namespace dravnik::ui
