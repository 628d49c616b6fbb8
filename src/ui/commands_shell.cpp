/*
 * Registers the menu bar, the exit rows at the end of the Script menu, the Plugins range, the Help
 * menu, the tray menu, the four page actions and the character parameter toggle. Each row forwards
 * to one ShellCommandActions call. The page rows get their tick from OnPage, so the row whose
 * number equals CommandState::page is the ticked one.
 */
#include "ui/commands_shell.h"

#include "ui/menu_ids.h"

namespace dravnik::ui {

namespace {

// One predicate per page, fixed at compile time, so each row can pass a plain function to
// TickedWhen; OnPage<2> is true only while state.page is 2.
template <int Page>
bool OnPage(const CommandState& state) {
    return state.page == Page;
}

}  // namespace

void RegisterShellCommands(CommandTable& t, ShellCommandActions& a) {
    // The bar has no place or text; it is the root that Script (10), Settings (20), Plugins (30)
    // and Help (40) hang from.
    t.AddMenu({menu::kBar, {}, 0, ""});
    // At the end of the Script menu.
    t.Add(Command::Item(cmd::kExit, "miExit", {menu::kScript, 100, true}, 169, "Exit").Does([&a] { a.Exit(); }));
    // Exit at 100 and Exit without save at 110 come after Pause all scripts at 90 in the Script
    // menu.
    t.Add(Command::Item(cmd::kExitWithoutSave, "miExitWoSave", {menu::kScript, 110}, 170, "Exit without save")
              .Does([&a] { a.ExitWithoutSave(); }));

    t.AddMenu({menu::kPlugins, {menu::kBar, 30}, 0, "Plugins"});
    // The count includes both ends: for example, ids 5 to 9 would give 9 - 5 + 1 = 5 items. The
    // index each item receives goes to InsertPluginItem.
    t.AddRange({cmd::kPluginFirst, cmd::kPluginLast - cmd::kPluginFirst + 1, "miPluginsItem",
                [&a](int index) { a.InsertPluginItem(index); }});

    using menu::kHelp;
    t.AddMenu({kHelp, {menu::kBar, 40}, 0, "Help"});
    t.Add(Command::Item(cmd::kHistory, "mmHelp", {kHelp, 10}, 238, "History").Does([&a] { a.ToggleHistory(); }));
    t.Add(Command::Item(cmd::kScriptHelp, "miScriptHelp", {kHelp, 20}, 320, "Script language manual")
              .Does([&a] { a.ToggleManual(); }));
    t.Add(Command::Item(cmd::kLogWindow, "miLogWindow", {kHelp, 30}, 0, "Log Window").Does([&a] { a.ToggleLogWindow(); }));
    t.Add(Command::Item(cmd::kPluginSample, "miPluginSample", {kHelp, 40}, 382, "Plugin Sample")
              .Does([&a] { a.TogglePluginSample(); }));
    t.Add(Command::Item(cmd::kAbout, "miAbout", {kHelp, 50, true}, 239, "About...").Does([&a] { a.ToggleAbout(); }));

    // The same two captions in every language.
    t.AddMenu({menu::kTray, {}, 0, ""});
    t.Add(Command::Item(cmd::kTrayRestore, "miTrayRestore", {menu::kTray, 10}, 0, "Развернуть")
              .Does([&a] { a.RestoreFromTray(); }));
    // Closing from the tray calls Exit, the same action as the Script menu's Exit, not
    // ExitWithoutSave.
    t.Add(Command::Item(cmd::kTrayClose, "miTrayClose", {menu::kTray, 20, true}, 0, "Закрыть").Does([&a] { a.Exit(); }));

    // Page rows have no place. The offset added to kShowPageFirst, the ShowPage argument and the
    // OnPage argument must match: 0 General, 1 Script, 2 Misc., 3 Add.
    t.Add(Command::Item(cmd::kShowPageFirst + 0, "acPageGeneral", {}, 6, "General")
              .Does([&a] { a.ShowPage(0); })
              .TickedWhen(OnPage<0>));
    t.Add(Command::Item(cmd::kShowPageFirst + 1, "acPageScript", {}, 34, "Script")
              .Does([&a] { a.ShowPage(1); })
              .TickedWhen(OnPage<1>));
    t.Add(Command::Item(cmd::kShowPageFirst + 2, "acPageOther", {}, 49, "Misc.")
              .Does([&a] { a.ShowPage(2); })
              .TickedWhen(OnPage<2>));
    t.Add(Command::Item(cmd::kShowPageFirst + 3, "acPageStart", {}, 76, "Add")
              .Does([&a] { a.ShowPage(3); })
              .TickedWhen(OnPage<3>));

    t.Add(Command::Item(cmd::kCharParams, "sbCharParams", {}, 0, "Char Parameters")
              .Does([&a] { a.ToggleCharParams(); }));
}

}  // namespace dravnik::ui
