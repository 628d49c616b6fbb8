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
    kSaveTemplate,
    kScriptFontSelect,
    kGutterVisible,
    kAddSpaces,
    kShowCommandHint,
    kShowRunning,
    kShowRunningOnTaskbar,
    kShowMarks,
    kShowScriptNames,
    // Help
    kHistory = 1201,
    kScriptHelp,
    kLogWindow,
    kAbout,
    kPluginSample,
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
    kAddTab,
    kRemoveTab,
    kStepBox,
    kGauge,
    kTabStrip,
    kCharParams,
    kRenameEdit,
    kRenameOk,
    kRenameCancel,
    // The tab strip's menu
    kTabRemove = 1420,
    kTabClear,
    kTabRename,
    kTabClose,
    // Pages: General, Script, Misc., Add
    kShowPageFirst = 1450,
    // Reopen list items start here
    kReopenFirst = 1500,
    // Plugin functions of the Plugins menu
    kPluginFirst = 1600,
    kPluginLast = 2599,
};

}  // namespace dravnik::ui::cmd

namespace dravnik::ui::timer {

enum : unsigned {
    kTabs = 1,  // tab refresh, 250 ms
    kHint = 2,  // the file-name and command hints, 200 ms
};

}  // namespace dravnik::ui::timer
