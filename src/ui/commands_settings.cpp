#include "ui/commands_settings.h"

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

void RegisterSettingsCommands(CommandTable& t, SettingsCommandActions& a) {
    using menu::kSettings;
    t.AddMenu({kSettings, {menu::kBar, 20}, 184, "Settings"});

    t.Add(Command::Item(cmd::kMinToTray, "miMinToTray", {kSettings, 10}, 210, "Minimize Dravnik into tray icon")
              .Flips(DRAVNIK_FLAG(dravnik.minToTray))
              .Does([&a] { a.TrayChanged(); }));
    t.Add(Command::Item(cmd::kRenameSelf, "miRenameSelf", {kSettings, 20}, 376, "Rename Dravnik")
              .Flips(DRAVNIK_FLAG(dravnik.renameSelf))
              .Does([&a] { a.CaptionChanged(); }));
    t.AddMenu({menu::kStayOnTop, {kSettings, 30}, 211, "Stay on top..."});
    t.Add(Command::Item(cmd::kStayOnTopMain, "cbSOT", {menu::kStayOnTop, 10}, 212, "Dravnik")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kMainWindow))
              .Does([&a] { a.MainOnTopChanged(); }));
    t.Add(Command::Item(cmd::kStayOnTopLog, "miSOTLogWindow", {menu::kStayOnTop, 20}, 0, "Log window")
              .Flips(DRAVNIK_FLAG(dravnik.logWindowOnTop))
              .Does([&a] { a.LogOnTopChanged(); }));

    // The log; these options act through their bindings alone.
    t.Add(Command::Item(cmd::kLogging, "miLogging", {kSettings, 40, true}, 378, "Logging to file")
              .Flips(DRAVNIK_FLAG(dravnik.logging)));
    t.Add(Command::Item(cmd::kAutoOpenLog, "miAutoOpenLog", {kSettings, 50}, 491, "Automatically open log window")
              .Flips(DRAVNIK_FLAG(dravnik.autoOpenLog)));
    t.Add(Command::Item(cmd::kLogFontSelect, "miLogFontSelect", {kSettings, 60}, 384, "Select font for log window")
              .Does([&a] { a.ChooseLogFont(); }));
    t.AddMenu({menu::kErrorLogging, {kSettings, 70}, 390, "Output to a log"});
    t.Add(Command::Item(cmd::kColourErrors, "miELclrinvalid", {menu::kErrorLogging, 10}, 391, "Error determining color")
              .Flips(DRAVNIK_FLAG(loggingErrors.colourErrors)));
    t.Add(Command::Item(cmd::kFileOpErrors, "miFileOpError", {menu::kErrorLogging, 20}, 490, "File operation errors")
              .Flips(DRAVNIK_FLAG(loggingErrors.fileErrors)));

    // The script tabs and the editor.
    t.Add(Command::Item(cmd::kShowRunning, "miShowRuningScript", {kSettings, 80, true}, 188, "Indicate running scripts")
              .Flips(DRAVNIK_FLAG(dravnik.showRunningScripts))
              .Does([&a] { a.TabIndicatorsChanged(); }));
    t.Add(Command::Item(cmd::kShowRunningOnTaskbar, "miShowRuningScriptOnTaskbar", {kSettings, 90}, 188,
                        "Indicate running scripts on taskbar")
              .AlsoText(493)
              .Flips(DRAVNIK_FLAG(dravnik.showRunningScriptsOnTaskbar))
              .Does([&a] { a.TaskbarCaptionChanged(); }));
    t.Add(Command::Item(cmd::kShowMarks, "miKnopusechki_onoff", {kSettings, 100}, 375,
                        "Display the scripts start\\stop buttons")
              .Flips(DRAVNIK_FLAG(script.tabRunMarks))
              .Does([&a] { a.TabIndicatorsChanged(); }));
    t.Add(Command::Item(cmd::kShowScriptNames, "miShowSFNames", {kSettings, 110}, 187, "Show filenames of scripts")
              .Flips(DRAVNIK_FLAG(dravnik.showScriptNames)));
    t.Add(Command::Item(cmd::kSaveTemplate, "miSaveScriptTemplate", {kSettings, 120}, 488, "Save script template")
              .Does([&a] { a.SaveTemplate(); }));
    t.Add(Command::Item(cmd::kScriptFontSelect, "miScriptFontSelect", {kSettings, 130}, 233, "Select font for scripts")
              .Does([&a] { a.ChooseScriptFont(); }));
    t.Add(Command::Item(cmd::kGutterVisible, "miGutterVisible", {kSettings, 140}, 386, "Show line number in script")
              .Flips(DRAVNIK_FLAG(script.gutterVisible))
              .Does([&a] { a.EditorOptionsChanged(); }));
    t.Add(Command::Item(cmd::kAddSpaces, "miAddSp", {kSettings, 150}, 185, "Add spaces")
              .Flips(DRAVNIK_FLAG(script.addSpaces))
              .Does([&a] { a.EditorOptionsChanged(); }));
    t.Add(Command::Item(cmd::kShowCommandHint, "miShowCommandHint", {kSettings, 160}, 500, "Show tooltip for commands")
              .Flips(DRAVNIK_FLAG(script.showCommandHint))
              .Does([&a] { a.EditorOptionsChanged(); }));

    // Windows and saving.
    t.Add(Command::Item(cmd::kShowHelpOnTaskbar, "miShowHelpOnTaskbar", {kSettings, 170, true}, 389,
                        "Show help window on taskbar")
              .Flips(DRAVNIK_FLAG(dravnik.showHelpOnTaskbar))
              .Does([&a] { a.HelpOnTaskbarChanged(); }));
    t.Add(Command::Item(cmd::kSaveOptions, "miSaveOptions", {kSettings, 180}, 235, "Save settings")
              .Does([&a] { a.SaveSettings(); }));
    t.Add(Command::Item(cmd::kSaveOnExit, "miSaveOnExit", {kSettings, 190}, 237, "Save settings on exit")
              .Flips(DRAVNIK_FLAG(dravnik.saveOnExit)));
    t.Add(Command::Item(cmd::kSaveScriptsOnExit, "miSaveScriptsOnExit", {kSettings, 200}, 388, "Save scripts on exit")
              .Flips(DRAVNIK_FLAG(script.saveScriptsOnExit)));
    t.Add(Command::Item(cmd::kOptions, "miOptions", {kSettings, 210, true}, 184, "Settings")
              .Does([&a] { a.ToggleOptionsWindow(); }));
}

}  // namespace dravnik::ui
