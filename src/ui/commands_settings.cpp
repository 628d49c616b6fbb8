/*
 * Registers the Settings menu. An option row flips its setting through a DRAVNIK_FLAG or
 * DRAVNIK_BITS binding and, where the screen must follow, then calls one SettingsCommandActions
 * method; rows without Does act through their binding alone. Plain command rows choose fonts, save
 * the template or the settings, or toggle the Options window. Submenus are added before their
 * items. Rows from the tool and panel families, at orders such as 1830, 2230, 2250 and 2360, fall
 * between these rows.
 */
#include "ui/commands_settings.h"

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

// The items of the Settings menu, and of its submenus, go in the order of
// the interface text table: an item's order is ten times its place there,
// so the families registered elsewhere interleave by the same rule.
void RegisterSettingsCommands(CommandTable& t, SettingsCommandActions& a) {
    using menu::kSettings;
    // The menu sits at 20 on the bar, after Script at 10 and before Plugins at 30 and Help at 40.
    t.AddMenu({kSettings, {menu::kBar, 20}, 184, "Settings"});

    // Registration order does not fix a row's place: this row at 2000 is shown after Add spaces at
    // 1770, which is registered much later.
    t.Add(Command::Item(cmd::kMinToTray, "miMinToTray", {kSettings, 2000, true}, 210, "Minimize Dravnik into tray icon")
              .Flips(DRAVNIK_FLAG(dravnik.minToTray))
              .Does([&a] { a.TrayChanged(); }));
    // CaptionChanged runs after dravnik.renameSelf flips, so the window caption follows the new
    // value.
    t.Add(Command::Item(cmd::kRenameSelf, "miRenameSelf", {kSettings, 2560}, 376, "Rename Dravnik")
              .Flips(DRAVNIK_FLAG(dravnik.renameSelf))
              .Does([&a] { a.CaptionChanged(); }));
    // Stay on top is a submenu at 2010. Its items keep the same global numbering, 2020 and 2080,
    // although they live under menu::kStayOnTop.
    t.AddMenu({menu::kStayOnTop, {kSettings, 2010}, 211, "Stay on top..."});
    // The log window has a flag of its own, but the main window's option is the sot::kMainWindow
    // bit of dravnik.stayOnTop, bound through DRAVNIK_BITS.
    t.Add(Command::Item(cmd::kStayOnTopMain, "cbSOT", {menu::kStayOnTop, 2020}, 212, "Dravnik")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kMainWindow))
              .Does([&a] { a.MainOnTopChanged(); }));
    t.Add(Command::Item(cmd::kStayOnTopLog, "miSOTLogWindow", {menu::kStayOnTop, 2080}, 0, "Log window")
              .Flips(DRAVNIK_FLAG(dravnik.logWindowOnTop))
              .Does([&a] { a.LogOnTopChanged(); }));

    // The log; these options act through their bindings alone.
    t.Add(Command::Item(cmd::kLogging, "miLogging", {kSettings, 2580, true}, 378, "Logging to file")
              .Flips(DRAVNIK_FLAG(dravnik.logging)));
    // Auto-open is registered next to Logging but sits at 2770, well after Logging at 2580.
    t.Add(Command::Item(cmd::kAutoOpenLog, "miAutoOpenLog", {kSettings, 2770}, 491, "Automatically open log window")
              .Flips(DRAVNIK_FLAG(dravnik.autoOpenLog)));
    // The log font is a command, not an option: it has no binding and so no tick.
    t.Add(Command::Item(cmd::kLogFontSelect, "miLogFontSelect", {kSettings, 2620}, 384, "Select font for log window")
              .Does([&a] { a.ChooseLogFont(); }));
    // Output to a log is a submenu whose items flip fields of loggingErrors, not of dravnik.
    t.AddMenu({menu::kErrorLogging, {kSettings, 2670}, 390, "Output to a log"});
    t.Add(Command::Item(cmd::kColourErrors, "miELclrinvalid", {menu::kErrorLogging, 2680}, 391, "Error determining color")
              .Flips(DRAVNIK_FLAG(loggingErrors.colourErrors)));
    t.Add(Command::Item(cmd::kFileOpErrors, "miFileOpError", {menu::kErrorLogging, 2760}, 490, "File operation errors")
              .Flips(DRAVNIK_FLAG(loggingErrors.fileErrors)));

    // The script tabs and the editor.
    t.Add(Command::Item(cmd::kShowRunning, "miShowRuningScript", {kSettings, 1800}, 188, "Indicate running scripts")
              .Flips(DRAVNIK_FLAG(dravnik.showRunningScripts))
              .Does([&a] { a.TabIndicatorsChanged(); }));
    // Shares text id 188 with Indicate running scripts and names a second id through AlsoText. Its
    // action updates the taskbar caption, not the tabs.
    t.Add(Command::Item(cmd::kShowRunningOnTaskbar, "miShowRuningScriptOnTaskbar", {kSettings, 2790}, 188,
                        "Indicate running scripts on taskbar")
              .AlsoText(493)
              .Flips(DRAVNIK_FLAG(dravnik.showRunningScriptsOnTaskbar))
              .Does([&a] { a.TaskbarCaptionChanged(); }));
    // This row and Indicate running scripts both call TabIndicatorsChanged, since either flag
    // changes what the tabs show.
    t.Add(Command::Item(cmd::kShowMarks, "miKnopusechki_onoff", {kSettings, 2550}, 375,
                        "Display the scripts start\\stop buttons")
              .Flips(DRAVNIK_FLAG(script.tabRunMarks))
              .Does([&a] { a.TabIndicatorsChanged(); }));
    // No action: the filenames option acts through its binding alone.
    t.Add(Command::Item(cmd::kShowScriptNames, "miShowSFNames", {kSettings, 1790}, 187, "Show filenames of scripts")
              .Flips(DRAVNIK_FLAG(dravnik.showScriptNames)));
    t.Add(Command::Item(cmd::kSaveTemplate, "miSaveScriptTemplate", {kSettings, 2750}, 488, "Save script template")
              .Does([&a] { a.SaveTemplate(); }));
    // Script font at 2220 precedes Select UO server at 2230, registered with the panel commands,
    // and Save settings at 2240.
    t.Add(Command::Item(cmd::kScriptFontSelect, "miScriptFontSelect", {kSettings, 2220, true}, 233, "Select font for scripts")
              .Does([&a] { a.ChooseScriptFont(); }));
    // Line numbers, added spaces and command tooltips all end in EditorOptionsChanged, so one
    // action refreshes the editor for any of the three.
    t.Add(Command::Item(cmd::kGutterVisible, "miGutterVisible", {kSettings, 2640}, 386, "Show line number in script")
              .Flips(DRAVNIK_FLAG(script.gutterVisible))
              .Does([&a] { a.EditorOptionsChanged(); }));
    t.Add(Command::Item(cmd::kAddSpaces, "miAddSp", {kSettings, 1770}, 185, "Add spaces")
              .Flips(DRAVNIK_FLAG(script.addSpaces))
              .Does([&a] { a.EditorOptionsChanged(); }));
    t.Add(Command::Item(cmd::kShowCommandHint, "miShowCommandHint", {kSettings, 2840}, 500, "Show tooltip for commands")
              .Flips(DRAVNIK_FLAG(script.showCommandHint))
              .Does([&a] { a.EditorOptionsChanged(); }));

    // Windows and saving.
    t.Add(Command::Item(cmd::kShowHelpOnTaskbar, "miShowHelpOnTaskbar", {kSettings, 2660}, 389,
                        "Show help window on taskbar")
              .Flips(DRAVNIK_FLAG(dravnik.showHelpOnTaskbar))
              .Does([&a] { a.HelpOnTaskbarChanged(); }));
    // Save settings at 2240 and Save settings on exit at 2260 leave 2250 to Save macro messages,
    // registered with the tools.
    t.Add(Command::Item(cmd::kSaveOptions, "miSaveOptions", {kSettings, 2240}, 235, "Save settings")
              .Does([&a] { a.SaveSettings(); }));
    t.Add(Command::Item(cmd::kSaveOnExit, "miSaveOnExit", {kSettings, 2260}, 237, "Save settings on exit")
              .Flips(DRAVNIK_FLAG(dravnik.saveOnExit)));
    // Flips script.saveScriptsOnExit, a field apart from dravnik.saveOnExit, so either can be on
    // without the other.
    t.Add(Command::Item(cmd::kSaveScriptsOnExit, "miSaveScriptsOnExit", {kSettings, 2650}, 388, "Save scripts on exit")
              .Flips(DRAVNIK_FLAG(script.saveScriptsOnExit)));
    // Text id 184 is also the Settings menu's own; this row flips no setting and only calls
    // ToggleOptionsWindow.
    t.Add(Command::Item(cmd::kOptions, "miOptions", {kSettings, 2800, true}, 184, "Settings")
              .Does([&a] { a.ToggleOptionsWindow(); }));
}

}  // namespace dravnik::ui
