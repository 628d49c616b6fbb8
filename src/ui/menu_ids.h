// Command identifiers of the main window's menus and buttons. Tests drive
// the window by sending WM_COMMAND with these.
#pragma once

namespace dravnik::ui::cmd {

enum : int {
    // Script
    kNew = 1001,
    kOpen,
    kProcOpen,
    kSave,
    kSaveAs,
    kStartStopCurrent,
    kPauseCurrent,
    kPauseAll,
    kExit,
    kExitWithoutSave,
    // Settings
    kMinToTray = 1101,
    kRenameSelf,
    kSaveOptions,
    kSaveOnExit,
    kSaveScriptsOnExit,
    kShowHelpOnTaskbar,
    kOptions,
    kLogging,
    kAutoOpenLog,
    kLogFontSelect,
    kColourErrors,
    kFileOpErrors,
    kStayOnTopMain,
    kStayOnTopLog,
    // Help
    kHistory = 1201,
    kScriptHelp,
    kLogWindow,
    kAbout,
    // Tray
    kTrayRestore = 1301,
    kTrayClose,
    // Script page controls
    kStartButton = 1401,
    kPauseButton,
    kEditor,
    kDelayField,
    kWorkWindowLabel,
    kLinePanel,
    // Pages: General, Script, Misc., Add
    kShowPageFirst = 1450,
    // Reopen list items start here
    kReopenFirst = 1500,
};

}  // namespace dravnik::ui::cmd
