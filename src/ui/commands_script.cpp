/*
 * Fills the command table with the Script menu, the Script page's run and tab controls, the tab
 * strip's menu and the hotkey-only run commands, and each row forwards to one ScriptCommandActions
 * call. Each menu is added before its items. Orders step by ten within a menu, so the shell's exit
 * rows at 100 and 110 land after Pause all scripts at 90. Both pause rows of the shown slot share
 * ScriptRuns as their enable rule, read from the CommandState.
 */
#include "ui/commands_script.h"

#include "ui/menu_ids.h"
#include "ui/script_files.h"

namespace dravnik::ui {

// Reads only the shown slot's flag, so a script running in another slot does not enable the pause
// rows.
bool ScriptRuns(const CommandState& state) { return state.scriptRunning; }

void RegisterScriptCommands(CommandTable& t, ScriptCommandActions& a) {
    using menu::kScript;
    using menu::kTabs;
    // The Script menu; the exit items of the shell sit at its end (100 on).
    t.AddMenu({menu::kScript, {menu::kBar, 10}, 162, "Script"});
    t.Add(Command::Item(cmd::kNew, "miNew", {kScript, 10}, 163, "New").Does([&a] { a.NewScript(); }));
    t.Add(Command::Item(cmd::kOpen, "miOpen", {kScript, 20}, 164, "Open").Does([&a] { a.OpenScript(); }));
    // Reopen is a submenu: its items come from the range below, not from single rows.
    t.AddMenu({menu::kReopen, {kScript, 30}, 165, "Reopen ..."});
    // One block of kReopenCount consecutive ids from cmd::kReopenFirst, all named miReOpenItem;
    // the lambda passes the index it receives to Reopen unchanged.
    t.AddRange({cmd::kReopenFirst, static_cast<int>(kReopenCount), "miReOpenItem", [&a](int index) { a.Reopen(index); }});
    t.Add(Command::Item(cmd::kProcOpen, "miProcOpen", {kScript, 40}, 166, "Open procedures file")
              .Does([&a] { a.OpenProcedures(); }));
    t.Add(Command::Item(cmd::kSave, "miSave", {kScript, 50}, 167, "Save").Does([&a] { a.SaveScript(); }));
    t.Add(Command::Item(cmd::kSaveAs, "miSaveAs", {kScript, 60}, 168, "Save as...").Does([&a] { a.SaveScriptAs(); }));
    // Start/stop has no enable rule, because it must also start an idle slot; the action decides
    // which way to go.
    t.Add(Command::Item(cmd::kStartStopCurrent, "miStartStopCurrentScript", {kScript, 70, true}, 497,
                        "Start\\stop current script")
              .Does([&a] { a.StartStopCurrent(); }));
    t.Add(Command::Item(cmd::kPauseCurrent, "miPauseCurrentScript", {kScript, 80}, 351, "Pause\\resume current script")
              .Does([&a] { a.PauseCurrent(); })
              .EnabledWhen(ScriptRuns));
    // Pause all has no enable rule: it acts on every slot, so the shown slot's state says nothing
    // about it.
    t.Add(Command::Item(cmd::kPauseAll, "miPauseAllScript", {kScript, 90}, 352, "Pause all scripts")
              .Does([&a] { a.PauseAll(); }));

    // The run controls and the tab buttons of the Script page.
    t.Add(Command::Item(cmd::kStartButton, "btStart", {}, 0, "Start").Does([&a] { a.StartButton(); }));
    // Rows with an empty place hang in no menu; the Script page's controls reach them by name.
    // sbPause is gated by ScriptRuns like the menu row, so button and menu agree.
    t.Add(Command::Item(cmd::kPauseButton, "sbPause", {}, 0, "Pause").Does([&a] { a.PauseButton(); })
              .EnabledWhen(ScriptRuns));
    t.Add(Command::Item(cmd::kStepBox, "cbDebug", {}, 0, "Step").Does([&a] { a.StepBoxClicked(); }));
    t.Add(Command::Item(cmd::kAddTab, "bAdd", {}, 0, "+").Does([&a] { a.AddTab(); }));
    t.Add(Command::Item(cmd::kRemoveTab, "bRemove", {}, 0, "-").Does([&a] { a.RemoveTab(); }));
    t.Add(Command::Item(cmd::kRenameOk, "btRenameOk", {}, 0, "Ok").Does([&a] { a.RenameOk(); }));
    t.Add(Command::Item(cmd::kRenameCancel, "btRenameCancel", {}, 0, "Cancel").Does([&a] { a.RenameCancel(); }));

    // The tab strip's menu.
    t.AddMenu({menu::kTabs, {}, 0, ""});
    // The tab menu hangs in no bar, so its orders 10 to 40 only rank its four items among
    // themselves.
    t.Add(Command::Item(cmd::kTabRemove, "miTabRemove", {kTabs, 10}, 485, "Remove").Does([&a] { a.TabMenuRemove(); }));
    t.Add(Command::Item(cmd::kTabClear, "miTabClear", {kTabs, 20}, 300, "Clear").Does([&a] { a.TabMenuClear(); }));
    t.Add(Command::Item(cmd::kTabRename, "miTabRename", {kTabs, 30}, 487, "Rename").Does([&a] { a.TabMenuRename(); }));
    t.Add(Command::Item(cmd::kTabClose, "miTabClose", {kTabs, 40}, 486, "Close").Does([&a] { a.TabMenuClose(); }));

    // Hotkeys only.
    t.Add(Command::Item(cmd::kStartAll, "acStartAllScript", {}, 0, "Start All Script").Does([&a] { a.StartAll(); }));
    // Hotkey-only rows have no place, so no menu shows them.
    t.Add(Command::Item(cmd::kStopAll, "acStopAllScript", {}, 0, "Stop All Script").Does([&a] { a.StopAll(); }));
    // The hotkey runs PauseResumeAll, while the menu's Pause all scripts runs PauseAll; the two
    // stay separate actions.
    t.Add(Command::Item(cmd::kPauseResumeAll, "acPauseAllScript", {}, 0, "Pause All Script")
              .Does([&a] { a.PauseResumeAll(); }));
}

}  // namespace dravnik::ui
