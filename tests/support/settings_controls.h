// Every key of the settings file with what the user changes it with: a
// command (menu item or check-like button, by its command name), a control
// (by its component name), a window the user moves or sizes, or nothing for
// keys that have no effect or that the file alone sets. Keys whose control
// belongs to a feature still to come name that feature as owner;
// when it comes, it sets the owner to "" and the tests check its control.
//
// The native test checks that the table covers every key the program
// writes and that each command of a row flips its key; the Windows test
// works every command and control of the rows in dravnik.exe and finds the
// key changed in the file saved.
#pragma once

#include <array>
#include <string_view>

namespace dravnik::test {

enum class ChangedBy {
    Command,  // a command of the command table
    Control,  // a control of a page or of the Options window
    Window,   // moving, sizing or using a window (positions, the tabs, the reopen list)
    File,     // the settings file alone: the user edits it (the colouring)
    Nothing,  // kept in the file, no effect: written back as read
};

struct SettingControl {
    std::string_view section;
    std::string_view key;      // ending in "*": every key that begins so
    ChangedBy by;
    std::string_view control;  // the command's or control's name
    std::string_view owner;    // "" when the control is there; else the feature still to bring it
};

using C = ChangedBy;

inline constexpr SettingControl kSettingControls[] = {
    // Dravnik
    {"Dravnik", "SaveWinPosition", C::Command, "miSPosDnk", ""},
    {"Dravnik", "SOT", C::Command, "cbSOT", ""},
    {"Dravnik", "SOTLogWindow", C::Command, "miSOTLogWindow", ""},
    {"Dravnik", "Top", C::Window, "main window", ""},
    {"Dravnik", "Left", C::Window, "main window", ""},
    {"Dravnik", "CParamsTop", C::Window, "Char Parameters window", ""},
    {"Dravnik", "CParamsLeft", C::Window, "Char Parameters window", ""},
    {"Dravnik", "SEditorTop", C::Nothing, "", ""},
    {"Dravnik", "SEditorLeft", C::Nothing, "", ""},
    {"Dravnik", "SEditorHeight", C::Nothing, "", ""},
    {"Dravnik", "SEditorWidth", C::Nothing, "", ""},
    {"Dravnik", "HouseControlTop", C::Window, "house panel", ""},
    {"Dravnik", "HouseControlLeft", C::Window, "house panel", ""},
    {"Dravnik", "ShipControlTop", C::Window, "ship panel", ""},
    {"Dravnik", "ShipControlLeft", C::Window, "ship panel", ""},
    {"Dravnik", "AnimalControlTop", C::Window, "animal panel", ""},
    {"Dravnik", "AnimalControlLeft", C::Window, "animal panel", ""},
    {"Dravnik", "LogPos", C::Window, "log window", ""},
    {"Dravnik", "AutoOpenWin", C::Command, "miAutoOpenCP", ""},
    {"Dravnik", "ShowScriptNames", C::Command, "miShowSFNames", ""},
    {"Dravnik", "ShowRuningScript", C::Command, "miShowRuningScript", ""},
    {"Dravnik", "ShowRuningScriptOnTaskbar", C::Command, "miShowRuningScriptOnTaskbar", ""},
    {"Dravnik", "ShowStat", C::Control, "pCPchekbokses", ""},
    {"Dravnik", "MacrosRepCount", C::Command, "N20", ""},
    {"Dravnik", "ShowCoordsInCaption", C::Command, "miSKRel", ""},
    {"Dravnik", "SaveOnExit", C::Command, "miSaveOnExit", ""},
    {"Dravnik", "StopUnknownCommand", C::Command, "miStopSUncC", ""},
    {"Dravnik", "ShowCharParamsScript", C::Command, "miSCPtopuo", ""},
    {"Dravnik", "ShowHex", C::Command, "miShowHex", ""},
    {"Dravnik", "MoveMouseBack", C::Command, "miMoveMouseBack", ""},
    {"Dravnik", "MoveMouseBeforeClick", C::Command, "miMoveMouseBeforeClick", ""},
    {"Dravnik", "TypeCharParamsForm", C::Control, "Char Parameters window", ""},
    {"Dravnik", "ErrorReadCP", C::Command, "miStopSErrorRead", ""},
    {"Dravnik", "MinToTray", C::Command, "miMinToTray", ""},
    {"Dravnik", "StartMinimized", C::Nothing, "", ""},
    {"Dravnik", "GMPageAlarm", C::Control, "cbGMPageAlarm", ""},
    {"Dravnik", "Language", C::Command, "miLangRus", ""},
    {"Dravnik", "Fl", C::Window, "About window", ""},
    {"Dravnik", "ScriptHeight", C::Window, "main window", ""},
    {"Dravnik", "ScriptWidth", C::Window, "main window", ""},
    {"Dravnik", "ShowAllWindows", C::Command, "miShowAllWindows", ""},
    {"Dravnik", "SortSkillList", C::Command, "miSortSkillList", ""},
    // The posted-input service is found by name in this program, not by
    // the Windows version.
    {"Dravnik", "WivVer", C::Nothing, "", ""},
    {"Dravnik", "RenameSelf", C::Command, "miRenameSelf", ""},
    {"Dravnik", "RenameSelfTo", C::Control, "edRenameSelfTo", ""},
    {"Dravnik", "Logging", C::Command, "miLogging", ""},
    {"Dravnik", "LogFont", C::Window, "miLogFontSelect", ""},
    {"Dravnik", "LogLimitMb", C::Control, "edLogLimitMb", ""},
    {"Dravnik", "miShowHelpOnTaskbar", C::Command, "miShowHelpOnTaskbar", ""},
    {"Dravnik", "ShowRemainingWait", C::Command, "miShowRemainingWait", ""},
    {"Dravnik", "AutoOpenLog", C::Command, "miAutoOpenLog", ""},
    {"Dravnik", "OutputMessagesTo", C::Control, "gbOutputMessagesTo", ""},
    {"Dravnik", "OutputMessagesToLogAlso", C::Control, "cbOutputMessagesToLogAlso", ""},
    // Client
    {"Client", "Version", C::Control, "cbClientVersion", ""},
    {"Client", "Number", C::Control, "cbClientVersion", ""},
    {"Client", "UOPriority", C::Control, "tbUOPriority", ""},
    {"Client", "StartUOMinimized", C::Control, "cbSUOMin", ""},
    {"Client", "StartUOOnly", C::Control, "StartUOOnly", ""},
    // Click, Screen_saver
    {"Click", "*", C::Control, "ed0", ""},
    {"Screen_saver", "ScreenType", C::Command, "miSaveScrActiweWindow", ""},
    {"Screen_saver", "*", C::Control, "edScr", ""},
    // Script
    {"Script", "ScriptPriority", C::Control, "tbScriptPriority", ""},
    {"Script", "InsertXY", C::Command, "cbInsertXY", ""},
    {"Script", "Det_color", C::Command, "CBInsertColor", ""},
    {"Script", "Add_Space", C::Command, "miAddSp", ""},
    {"Script", "LastObject*", C::Control, "last-object table", ""},
    {"Script", "LastTarget*", C::Control, "last-target table", ""},
    {"Script", "Current_script", C::Window, "tScript", ""},
    {"Script", "Last_script*", C::Window, "tScript", ""},
    {"Script", "Script_delay*", C::Window, "edPause", ""},
    {"Script", "FontColor", C::Window, "miScriptFontSelect", ""},
    {"Script", "FontName", C::Nothing, "", ""},
    {"Script", "FontSize", C::Nothing, "", ""},
    {"Script", "FontNameSyn", C::Window, "miScriptFontSelect", ""},
    {"Script", "FontSizeSyn", C::Window, "miScriptFontSelect", ""},
    {"Script", "FontStyle", C::Window, "miScriptFontSelect", ""},
    {"Script", "TabSize", C::Control, "seTabSize", ""},
    {"Script", "ScriptDelayDef", C::Control, "eScriptDelayDef", ""},
    {"Script", "PauseNil", C::Control, "edPauseNil", ""},
    {"Script", "ShowScriptProcessing", C::Command, "miShowScriptProcessing", ""},
    {"Script", "LockOnStartup", C::Command, "miLockOnStartup", ""},
    {"Script", "PauseSOnClientClose", C::Command, "miPauseSOnClientClose", ""},
    {"Script", "ShowTimerVariable", C::Command, "miShowTimerVar", ""},
    {"Script", "SendExDelayDef", C::Control, "seSendExDelayDef", ""},
    {"Script", "MouseClicksDelay", C::Control, "seMouseClicksDelay", ""},
    {"Script", "Knopusechki", C::Command, "miKnopusechki_onoff", ""},
    {"Script", "GutterVisible", C::Command, "miGutterVisible", ""},
    {"Script", "SaveScriptsOnExit", C::Command, "miSaveScriptsOnExit", ""},
    {"Script", "SaveScriptsOnRun", C::Nothing, "", ""},
    {"Script", "ShowCommandHint", C::Command, "miShowCommandHint", ""},
    {"Script", "AskOnScriptErrors", C::Command, "miAskOnScriptErrors", ""},
    // Hotkeys
    {"Hotkeys", "EnableHK", C::Control, "cbEnableHK", ""},
    {"Hotkeys", "TransparentHotKeys", C::Command, "miTransparentHotKeys", ""},
    {"Hotkeys", "*", C::Window, "Edit HotKeys window", ""},
    // Written by their own commands and windows.
    {"ScriptTemplate", "*", C::Window, "miSaveScriptTemplate", ""},
    {"LastScripts", "*", C::Window, "miReOpen", ""},
    {"Alarm", "*", C::Control, "SEHour", ""},
    {"Auto_Move", "SaveCount", C::Command, "miAMoveCount", ""},
    {"Auto_Move", "*", C::Control, "Edit1", ""},
    {"HouseMenu", "*", C::Window, "Edit House commands window", ""},
    {"CustomClient", "*", C::Control, "Custom Client window", ""},
    // The colouring is changed in the file only.
    {"Highlighter", "*", C::File, "", ""},
    {"LoggingErrors", "clrinvalid", C::Command, "miELclrinvalid", ""},
    {"LoggingErrors", "FileOpError", C::Command, "miFileOpError", ""},
    // Edited in the macro strip's Options window, written by "Save macro messages".
    {"Makros_*", "*", C::Window, "macro strip", ""},
};

// Further commands that change a key of a row above: each must change it too.
struct ExtraCommand {
    std::string_view section;
    std::string_view key;
    std::string_view command;
    // The command says something in a message box: the Windows test, which
    // cannot answer it, leaves it to the native one.
    bool asks = false;
};
inline constexpr ExtraCommand kMoreCommands[] = {
    {"Dravnik", "SaveWinPosition", "miSPosS"},
    {"Dravnik", "SaveWinPosition", "miSPosCP"},
    {"Dravnik", "SaveWinPosition", "miSPosHC"},
    {"Dravnik", "SaveWinPosition", "miSPosSC"},
    {"Dravnik", "SaveWinPosition", "miSPosAC"},
    {"Dravnik", "SOT", "miSOTShipControl"},
    {"Dravnik", "SOT", "miSOTHouseControl"},
    {"Dravnik", "SOT", "miSOTAnimalVendor"},
    {"Dravnik", "SOT", "miSOTCharParameters"},
    {"Dravnik", "SOT", "miSOTScriptWindow"},
    {"Dravnik", "ErrorReadCP", "miPauseSErrorRead"},
    {"Dravnik", "ErrorReadCP", "miInformErrorRead"},
    {"Dravnik", "ShowCharParamsScript", "miSCPdnk"},
    {"Dravnik", "ShowCharParamsScript", "miSCPscript"},
    {"Screen_saver", "ScreenType", "miSaveScrWorkWindow"},
    {"Screen_saver", "ScreenType", "miSaveScrAllScreen"},
    // Every language once, English last, so the tests after read English.
    {"Dravnik", "Language", "miLangDefault", true},
    {"Dravnik", "Language", "miLangPor"},
    {"Dravnik", "Language", "miLangBy"},
    {"Dravnik", "Language", "miLangUkr"},
    {"Dravnik", "Language", "miLangGer"},
    {"Dravnik", "Language", "miLangEng"},
};

}  // namespace dravnik::test
