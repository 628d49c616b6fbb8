// Every user setting with its type and default, and the reading and writing
// of the settings file's sections in their fixed order.
//
// One struct per section; a member's initializer is the key's default (the
// value a missing key takes) and its comment names the key. The main window
// binds its controls to these members: it fills the model from the settings
// file at start-up (ReadSettings) and applies it to the controls, and before
// a save it puts the controls' state back into the model and writes it.
//
// Reading never gives up: a value that cannot be converted takes its
// default and is listed in the result; a value outside the range of its
// control is brought into it the way the control would (said per key).
// Keys the program does not know are left in the file untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/profiles.h"
#include "ui/highlighter.h"
#include "ui/ini_file.h"
#include "ui/settings_values.h"

namespace dravnik::ui {

// Section "Dravnik": window layout and general options.
struct DravnikSettings {
    std::int32_t saveWinPosition = 0;  // SaveWinPosition, winpos bits
    std::int32_t stayOnTop = 31;       // SOT, sot bits
    bool logWindowOnTop = true;        // SOTLogWindow
    std::int32_t top = -1;             // Top; the main window's position, used only when
    std::int32_t left = -1;            // Left  winpos::kMainWindow is set and both are 0 or more
    std::int32_t charParamsTop = -1;   // CParamsTop
    std::int32_t charParamsLeft = -1;  // CParamsLeft
    // SEditorTop, SEditorLeft, SEditorHeight, SEditorWidth: kept and written
    // back, nothing uses them.
    std::int32_t scriptWindowTop = -1;
    std::int32_t scriptWindowLeft = -1;
    std::int32_t scriptWindowHeight = -1;
    std::int32_t scriptWindowWidth = -1;
    std::int32_t houseControlTop = -1;   // HouseControlTop
    std::int32_t houseControlLeft = -1;  // HouseControlLeft
    std::int32_t shipControlTop = -1;    // ShipControlTop
    std::int32_t shipControlLeft = -1;   // ShipControlLeft
    std::int32_t animalControlTop = -1;  // AnimalControlTop
    std::int32_t animalControlLeft = -1; // AnimalControlLeft
    std::string logPos = "-1,-1,-1,-1";  // LogPos (ParseLogPos); written only while the log window exists
    std::int32_t autoOpenWin = 0;        // AutoOpenWin, autoopen bits
    bool showScriptNames = false;        // ShowScriptNames
    bool showRunningScripts = false;     // ShowRuningScript
    bool showRunningScriptsOnTaskbar = false;  // ShowRuningScriptOnTaskbar
    std::int32_t showStat = 0;               // ShowStat, showstat bits
    std::int32_t macrosRepCount = 1;     // MacrosRepCount, see MacroRepeatCount; magnitude held to 1..1000
    std::int32_t showCoordsInCaption = 0;  // ShowCoordsInCaption: 0 off, 1 relative, 2 absolute (else 0)
    bool saveOnExit = false;               // SaveOnExit
    bool stopUnknownCommand = true;        // StopUnknownCommand
    std::int32_t showCharParamsScript = 0; // ShowCharParamsScript: 0, 1 or 2 (else 0)
    bool showHex = false;                  // ShowHex
    bool moveMouseBack = true;             // MoveMouseBack
    bool moveMouseBeforeClick = false;     // MoveMouseBeforeClick
    std::int32_t charPanelLayout = 16;     // TypeCharParamsForm: one of kCharPanelLayouts (else 16)
    std::int32_t readErrorPolicy = 0;      // ErrorReadCP, readerror bits
    bool minToTray = false;                // MinToTray
    bool startMinimized = false;           // StartMinimized: kept, nothing acts on it
    bool gmPageAlarm = true;               // GMPageAlarm
    std::int32_t language = 99;            // Language: StartupLanguage / LanguageValue
    std::int32_t shownVersion = 0;         // Fl: the version whose About window was shown, times 100
    std::int32_t scriptHeight = 0;         // ScriptHeight
    std::int32_t scriptWidth = 0;          // ScriptWidth
    bool showAllWindows = false;           // ShowAllWindows
    bool sortSkillList = true;             // SortSkillList
    std::int32_t windowsVersion = 0;       // WivVer: 0 to 2 (else 0)
    bool renameSelf = false;               // RenameSelf
    std::string renameSelfTo = "Program Manager";  // RenameSelfTo
    bool logging = false;                          // Logging
    std::string logFont = "Microsoft Sans Serif,8,-1,0";  // LogFont (ParseFontString)
    std::int32_t logLimitMb = 10;          // LogLimitMb, 0 no limit; held to 0..262143 (the limit in
                                           //   128-byte blocks must fit 32 bits)
    bool showHelpOnTaskbar = false;        // miShowHelpOnTaskbar
    bool showRemainingWait = false;        // ShowRemainingWait
    bool autoOpenLog = true;               // AutoOpenLog
    std::int32_t outputMessagesTo = 2;     // OutputMessagesTo: MessageOutput (anything else reads as 0)
    bool outputMessagesToLogAlso = true;   // OutputMessagesToLogAlso
};

// Section "Client". "Version", the selector's text, is written from `versionIndex`
// and never read.
struct ClientSettings {
    std::int32_t versionIndex = 1;    // Number: version index 0 to 21 (else 1)
    std::int32_t clientPriority = 2;  // UOPriority: slider 1 to 3 (held to it)
    bool startUOMinimized = false;    // StartUOMinimized
    bool startUOOnly = false;         // StartUOOnly
};

// Section "Click": the auto-clicker row and the five key rows.
struct ClickSettings {
    std::int32_t mouse = -1;          // Mouse: click kind -1 (none) to 3 (else -1)
    std::string intervalM = "5000";   // Interval_m
    std::string coords = "0,0";       // Coords (ParseCoords)
    std::array<std::int32_t, 5> keys{-1, -1, -1, -1, -1};  // Key_1 .. Key_5: key index -1 (none) to 98 (else -1)
    std::array<std::string, 5> intervalsK{"5000", "1200", "900", "5000", "1200"};  // Interval_k1 .. Interval_k5
    std::array<bool, 5> sendBS{};                                              // SendBS_k1 .. SendBS_k5
    std::string quantityM = "-1";                                              // Quantity_m
    std::array<std::string, 5> quantityK{"-1", "-1", "-1", "-1", "-1"};        // Quantity_k1 .. Quantity_k5
};

// Section "Screen_saver": screenshots.
struct ScreenshotSettings {
    bool date = false;            // Date
    bool jpg = true;              // Jpg
    std::int32_t jpgQuality = 75;  // Jpg_quality: 1 to 100 (held to it)
    std::string path = "C:\\";    // Path
    std::int32_t screenType = 0;  // ScreenType (ScreenshotSourceOf)
};

// One script tab as the slot list keeps it.
struct ScriptTab {
    std::int32_t number = 0;  // the slot, 0 to 99, the tab's caption
    std::string fileName;     // empty: no file, nothing stored for the tab
    std::string delay;        // the slot delay text
    friend bool operator==(const ScriptTab&, const ScriptTab&) = default;
};

// Section "Script": the editor, the scripts and the slot list.
struct ScriptSettings {
    std::int32_t scriptPriority = 2;  // ScriptPriority: 0 to 3 (held to it)
    std::int32_t insertXY = 0;        // InsertXY: 0 none, 1 relative, 2 absolute (else 0)
    bool determineColour = true;      // Det_color
    bool addSpaces = true;            // Add_Space
    std::string lastObjectNum = ",";  // LastObjectNum
    std::string lastObject = ",";     // LastObject
    std::string lastObjectDesc = ",";  // LastObjectDesc
    std::string lastTargetNum = ",";  // LastTargetNum
    std::string lastTarget = ",";     // LastTarget
    std::string lastTargetDesc = ",";  // LastTargetDesc

    // The slot list: the tabs in strip order and the selected one.
    // Read: tab 0 always ("Last_script0", where "x" means the template goes
    // into the editor and is given as an empty file name), then 1 to 98 for
    // every "Last_scriptN", then 99 when "Last_script99" is not "x"; each
    // with "Script_delayN" (default "100" for 0, "99" for the others).
    // Written: "Current_script", then "Last_scriptN" and "Script_delayN" for
    // every tab that has a file, in tab order; the keys of other tabs go.
    std::vector<ScriptTab> tabs{ScriptTab{0, "", "100"}};
    std::int32_t currentScript = 0;  // Current_script: index of the selected tab

    std::int32_t editorFontColour = 0;            // FontColor
    std::string fontName = "Microsoft Sans Serif";  // FontName: kept, nothing uses it
    std::int32_t fontSize = 8;                    // FontSize: kept, nothing uses it
    std::string editorFontName = "Courier New";   // FontNameSyn
    std::int32_t editorFontSize = 9;              // FontSizeSyn
    std::int32_t editorFontStyle = 0;             // FontStyle (EditorFontStyleFromBits)
    std::int32_t tabSize = 4;                     // TabSize: 1 to 32 (held to it)
    std::string newScriptDelay = "100";           // ScriptDelayDef
    std::string emptyLineDelay = "0";             // PauseNil
    bool showScriptProcessing = true;             // ShowScriptProcessing
    bool lockOnStartup = false;                   // LockOnStartup
    bool pauseOnClientClose = false;              // PauseSOnClientClose
    bool showTimerVariable = true;                // ShowTimerVariable
    std::int32_t sendExDelay = 0;                 // SendExDelayDef: 0 or more (held to it)
    std::int32_t mouseClicksDelay = 10;           // MouseClicksDelay: 0 or more (held to it)
    bool tabRunMarks = true;                      // Knopusechki
    bool gutterVisible = true;                    // GutterVisible
    bool saveScriptsOnExit = true;                // SaveScriptsOnExit
    bool saveScriptsOnRun = false;                // SaveScriptsOnRun: kept, nothing acts on it
    bool showCommandHint = false;                 // ShowCommandHint
    bool askOnScriptErrors = true;                // AskOnScriptErrors: ask before starting a script the check
                                                  // finds stopping (a key of this program's own)
};

std::array<HotkeyValue, kNamedHotkeyCount> DefaultNamedHotkeys();

// Section "Hotkeys". The stored values are always read, whether hotkeys are
// on or not, so switching them on later brings back the user's keys; they
// are written only while hotkeys are on.
struct HotkeySettings {
    bool enableHK = true;  // EnableHK
    // One per NamedHotkeys() entry, key = the entry name without "hk".
    std::array<HotkeyValue, kNamedHotkeyCount> named = DefaultNamedHotkeys();
    // Slots 0 to 98: ScriptHKList_N and ScriptHKList_Pause_N, written for the
    // slots that have a tab.
    std::array<HotkeyValue, kScriptHotkeySlots> scriptStart = Filled(DefaultScriptHotkey(false));
    std::array<HotkeyValue, kScriptHotkeySlots> scriptPause = Filled(DefaultScriptHotkey(true));
    bool transparentHotKeys = false;  // TransparentHotKeys

private:
    static std::array<HotkeyValue, kScriptHotkeySlots> Filled(const HotkeyValue& v) {
        std::array<HotkeyValue, kScriptHotkeySlots> a;
        a.fill(v);
        return a;
    }
};

// Section "Alarm".
struct AlarmSettings {
    std::int32_t hour = 0;       // Hour: 0 to 23, wrapping like the field (24 is 0, -1 is 23)
    std::int32_t min = 0;        // Min: 0 to 59, wrapping
    std::string delay = "1000";  // Delay (AlarmIntervalMs)
};

// Section "Auto_Move".
struct AutoMoveSettings {
    std::array<std::string, 3> coords{"300, 240", "300, 240", "300, 240"};  // Coords, Coords2, Coords3
    bool moveMouse = false;               // MoveMouse
    std::string delay = "350";            // Delay
    std::string delayAfterEnter = "0";    // DelayAfterEnter
    bool saveCount = false;               // SaveCount
    std::array<std::int32_t, 3> moveCount{};  // MoveCount1 .. 3: 0 to 65535 (held to it); read and
                                              //   written only with saveCount
    std::array<bool, 3> swapEnds{};           // StoD1 .. StoD3
};

// Section "HouseMenu": the phrases of the house panel's buttons.
constexpr int kHousePhraseCount = 7;
struct HouseMenuSettings {
    // LockDown, Secure, Release, Ban, Trash, Remove, Strongbox
    std::array<std::string, kHousePhraseCount> phrases{
        "I wish to lock this down",       "I wish to secure this", "I wish to release this", "I ban thee",
        "I wish to place a trash barrel", "Remove thyself",        "I wish to place a strongbox"};
};

// Section "CustomClient": the custom client profile, by the field each key
// fills (client::CustomClientKeys(); seven keys fill another field than
// their name says, as stored files expect). Addresses are 0 or more; a
// negative stored value reads as 0.
struct CustomClientSettings {
    std::array<std::uint32_t, client::kRowCount> rows{};  // by client::Row; Hidden and War share "Hidden_War"
    std::int32_t clientKind = -1;  // ClVer: index of the kind selector, -1 (none) to 5 (else -1)
};
// The profile's custom column from the model and back.
void ApplyCustomClient(const CustomClientSettings& custom, client::ClientProfiles& profiles);
CustomClientSettings CaptureCustomClient(const client::ClientProfiles& profiles, std::int32_t clientKind);

// Section "LoggingErrors".
struct LoggingErrorsSettings {
    bool colourErrors = true;  // clrinvalid
    bool fileErrors = true;    // FileOpError
};

// Sections "Makros_1" .. "Makros_22": the text macros of the macro panel.
constexpr int kMacroCount = 22;
constexpr int kSavedMacroCount = 11;  // "Save macro messages" writes 1 to 11, and later ones that hold something
struct MacroSettings {
    std::string name;                 // Name
    bool enter = true;                // Enter
    std::string pause = "800";        // Pause
    std::array<std::string, 3> lines;  // String_1 .. String_3
    friend bool operator==(const MacroSettings&, const MacroSettings&) = default;
};

constexpr int kLastScriptCount = 10;

struct Settings {
    DravnikSettings dravnik;
    ClientSettings client;
    ClickSettings click;
    ScreenshotSettings screenshots;
    ScriptSettings script;
    HotkeySettings hotkeys;
    // Section "ScriptTemplate": "line0", "line1", ... each a line in double quotes.
    std::vector<std::string> scriptTemplate;
    // Section "LastScripts": "Line_0" .. "Line_9", the reopen list, newest first.
    std::vector<std::string> lastScripts;
    AlarmSettings alarm;
    AutoMoveSettings autoMove;
    HouseMenuSettings houseMenu;
    CustomClientSettings customClient;
    // Section "Highlighter": one key per attribute (THighlighter::ReadSettings).
    THighlighter highlighter;
    LoggingErrorsSettings loggingErrors;
    std::array<MacroSettings, kMacroCount> macros;
};

// A value that could not be converted; the key kept its default.
struct BadValue {
    std::string section;
    std::string key;
    std::string text;
    friend bool operator==(const BadValue&, const BadValue&) = default;
};

// Reads every section in the order start-up applies them: Dravnik, Client,
// Click, Screen_saver, Hotkeys, ScriptTemplate, Script, LastScripts, Alarm,
// Auto_Move, HouseMenu, CustomClient, Highlighter, LoggingErrors, Makros_N.
// Missing keys take their defaults. Returns the values that could not be
// converted, in that order.
std::vector<BadValue> ReadSettings(const IniFile& ini, Settings& s);

// What a full save takes from the running program besides the model.
struct SaveContext {
    bool startupComplete = false;  // saves are refused until start-up ran to its end
    bool logWindowExists = false;  // LogPos is written only then
    std::string clientPath;        // the launcher's client path, for the game's registry key
};

// "Save settings", in this order: Dravnik, Client, Click, Screen_saver,
// Script (with the slot list), Alarm, Auto_Move, HouseMenu, Hotkeys,
// CustomClient, Highlighter, LoggingErrors. Keys already in the file change
// in place; new ones are added at the end of their section.
void WriteAllSettings(IniFile& ini, const Settings& s, const SaveContext& context);

// The pieces written on their own.
void WriteSlotList(IniFile& ini, const ScriptSettings& script);
void WriteLastScripts(IniFile& ini, const std::vector<std::string>& lastScripts);
void WriteScriptTemplate(IniFile& ini, const std::vector<std::string>& lines);
void ReadMacros(const IniFile& ini, std::array<MacroSettings, kMacroCount>& macros);
void WriteMacros(IniFile& ini, const std::array<MacroSettings, kMacroCount>& macros, int count = kSavedMacroCount);
// The keys written at every exit (unless "Exit without save"): LastScripts;
// the slot list and Language unless SaveOnExit is on (the full save then
// writes them); Fl.
void WriteExitSettings(IniFile& ini, const Settings& s);

}  // namespace dravnik::ui
