// Command identifiers of the main window's menus, buttons and actions.
// Tests drive the window by sending WM_COMMAND with these, so they stay as
// they are; the rows behind them are in the command families
// (commands_*.cpp). Portable: no window here.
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
    // Actions without a control or menu item of their own (hotkeys)
    kStartAll = 1470,
    kStopAll,
    kPauseResumeAll,
    // Reopen list items start here
    kReopenFirst = 1500,
    // Plugin functions of the Plugins menu
    kPluginFirst = 1600,
    kPluginLast = 2599,
    // Controls of the groups on the General, Misc. and Add pages: each
    // group takes its ids from its own block of 20.
    kGroupFirst = 3000,
    kGroupBlock = 20,
};

// Languages: the seven items of the Language menu, in its order.
enum : int {
    kLanguageFirst = 4400,
    kLanguageLast = 4406,
};

}  // namespace dravnik::ui::cmd

namespace dravnik::ui::timer {

enum : unsigned {
    kTabs = 1,  // tab refresh, 250 ms
};

}  // namespace dravnik::ui::timer
