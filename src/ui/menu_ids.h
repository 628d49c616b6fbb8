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

    // The shell's options and pages (4000 to 4199).
    // Settings menu options
    kShowScriptProcessing = 4000,
    kShowTimerVar,
    kMoveMouseBack,
    kMoveMouseBeforeClick,
    kStopUnknownCommand,
    kPauseOnClientClose,
    kReadErrorStop,
    kReadErrorPause,
    kReadErrorMessage,
    kShowRemainingWait,
    // "Stay on top..." for the panels
    kStayOnTopShip = 4010,
    kStayOnTopHouse,
    kStayOnTopAnimal,
    kStayOnTopCharParams,
    kStayOnTopScriptWindow,
    // "Save positions of..."
    kSavePosMain = 4020,
    kSavePosScriptWindow,
    kSavePosCharParams,
    kSavePosHouse,
    kSavePosShip,
    kSavePosAnimal,
    // "On startup, turn on windows..."
    kAutoOpenCharParams = 4030,
    // Help
    kOnlineManual = 4040,
    // Page Add: the panel buttons while their commands are not there...
    kPanelButtonFirst = 4100,
    // ...and the defaults for the editor and new scripts.
    kTabSizeField = 4110,
    kNewScriptDelayField,
    kEmptyLineDelayField,
    kSendExDelayField,
    kMouseClicksDelayField,
    kPrioritySlider,
    kClientVersionList,
    // The Options window's own controls
    kLogLimitField = 4150,
    kRenameToField,
    // Hotkeys, window binding and point capture (4200-4399).
    kEnableHotkeys = 4200,           // cbEnableHK
    kHotkeyBoxFirst = 4210,          // cbhk...: 4210 + named entry (32)
    kHotkeyLabelFirst = 4250,        // lhk...: 4250 + named entry (32)
    kHotkeyGrid = 4290,              // sghkScriptHKList
    kEditHotkeysKeys = 4300,         // the Edit HotKeys window: key list,
    kEditHotkeysShift,               //   modifier boxes,
    kEditHotkeysAlt,
    kEditHotkeysCtrl,
    kEditHotkeysApply,               //   Apply
    kEditHotkeysClose,               //   and Close
    kEditHotkeys = 4310,             // sbEditHK
    kTransparentHotkeys,             // miTransparentHotKeys
    kSwitchDravnikClient,            // acSwitchDravnikUO
    kLockAllScripts,                 // acLockAllScripts
    kSetWorkWindow,                  // acSetWorkWindow (Ctrl+A)
    kRecordMacro,                    // miRec
    kStopMacro,                      // miStopRec
    kPlayMacro,                      // miPlay
    kLockOnStartup,                  // miLockOnStartup
    kShowCoordsRelative,             // miSKRel
    kShowCoordsAbsolute,             // miSKAbs
    kShowAllWindows,                 // miShowAllWindows
    kDefineColour,                   // sbDefineColor (Ctrl+B)
    kInsertRelative,                 // btXY
    kInsertAbsolute,                 // btXYabs
    kInsertColour,                   // btColor
    kInsertKey,                      // btAddM
    kWindowList,                     // sbWindowList ("W")
    kAutoInsertRelative,             // cbInsertXY
    kAutoInsertAbsolute,             // cbInsertXYabs
    kAutoColour,                     // CBInsertColor
    kInsertKeyList,                  // cbM
    kColourSwatch,                   // shColor
    kWindowListBox,                  // lbWindowList
    // The character panel, the client options and the custom profile (4500-4699).
    kCustomClient = 4500,            // acCustomClient: the Custom Client window
    kShowCharParamsScript,           // miSCPscript
    kShowCharParamsTop,              // miSCPtopuo
    kShowCharParamsMain,             // miSCPdnk
    kShowHex,                        // miShowHex
    kSortSkillList,                  // miSortSkillList
    kOptionNames,                    // cbName
    kOptionTrans,                    // cbTrans
    kOptionPathF,                    // cbPathF
    kOptionCrim,                     // cbCrim
    kOptionRun,                      // cbRun
    kCopyConsoleText,                // acCopyConsoleText
    kCopyLastMessage,                // miCopyLM
    kOpenTable,                      // miLoadLO
    kSaveTable,                      // miSaveLO
    kClearTable,                     // miClesrLO
    kClientOptionsPanel,             // the "UO properties" group
    kCharLayoutFirst = 4520,         // the seven layout buttons of the Char Parameters window
    kCharSkills = 4530,              // its Skills button
    kCharName,
    kCharLines,
    kCharSkillGrid,
    kCharMessage,
    kCharValues,
    kCharVariables,                  // sgVar, the variables table
    kCharVariableEdit,               // its cell editor
    kCaptionBoxFirst = 4540,         // hits, mana, stam, gold, weight, armor, coordinates
    kDrinkTimer = 4548,              // cbDrinkTimer
    kDrinkDelay,                     // SpinEdit2
    kLastObjectGrid,
    kLastTargetGrid,
    kLastObjectAdd,                  // sbLOAdd
    kLastObjectDelete,               // sbLODel
    kLastTargetAdd,                  // sbLTAdd
    kLastTargetDelete,               // sbLTDel
    kRecordCommentEdit,              // the comment cell's editor of either table
    kCustomFieldFirst = 4600,        // the 25 fields of the Custom Client window
    kCustomKind = 4630,              // "Client Ver "
    kGoldField,
    kGoldStart,
    kBlockResult,
    kMessageField,
    kMessageStart,
    kMessageResult,

    // The tools without scripts: clicker rows, screenshots, auto-move and
    // the macros (4900-5099).
    kClickerStartFirst = 4900,       // btS0 .. btS5: a row's start button
    kScreenshot = 4910,              // acScreenshot
    kAutoMoveFirst = 4911,           // acAutoMove1 .. 3
    kSetAutoMoveFirst = 4914,        // acSetAutoMove1 .. 3
    kAutoMovePointFirst = 4917,      // btAMove1 .. 3: the point buttons
    kMacroStrip = 4920,              // sbMacros
    kLoadMacro,                      // miLMkeymouse
    kSaveMacro,                      // miSMkeymouse
    kSaveMacroMessages,              // miSaveMacros
    kMacroPlayer,                    // miSpeed
    kMacroEndless,                   // N20 ("Infinitely")
    kScreenshotActiveWindow,         // miSaveScrActiweWindow
    kScreenshotWorkWindow,           // miSaveScrWorkWindow
    kScreenshotAllScreen,            // miSaveScrAllScreen
    kStoreMoveCount,                 // miAMoveCount
    // Controls of the General page: the clicker rows...
    kClickKindList = 4940,           // cb0
    kClickerKeyFirst = 4941,         // cbKey1 .. 5
    kClickerIntervalFirst = 4946,    // ed0 .. ed5
    kClickerCountFirst = 4952,       // ec0 .. ec5
    kClickerBackspaceFirst = 4958,   // cbS1 .. 5
    // ...and the screenshot options.
    kScreenshotPath = 4963,          // edScr
    kScreenshotDate,                 // cbDate
    kScreenshotBmp,                  // rbBmp
    kScreenshotJpg,                  // rbJpg
    kScreenshotQuality,              // SpinEdit1
    // Controls of the AutoMove group (Misc.).
    kAutoMoveCountFirst = 4973,      // seAmove1 .. 3
    kAutoMoveSwapFirst = 4976,       // cbStoD1 .. 3
    kAutoMoveDelay = 4979,           // Edit1
    kAutoMoveDelayAfterCount,        // Edit2
    kAutoMoveMouse,                  // cbMoveLeftCl
    // The macro player's window.
    kMacroSpeed = 4990,              // tbSpeed
    kMacroRepeat,                    // seRepeat
    // The macro strip's buttons and its Options window.
    kMacroButtonFirst = 5000,        // 22 buttons
    kMacroOptionsName = 5030,
    kMacroOptionsLines,
    kMacroOptionsEnter,
    kMacroOptionsPause,
    kMacroOptionsOk,
    kMacroOptionsCancel,
    // Launcher, GM page, alarm, login servers and command panels (4700-4899).
    kShipPanel = 4700,               // sbSControl
    kHousePanel,                     // sbHouseControl
    kAnimalPanel,                    // sbAnimalControl
    kSelectServer,                   // SelectUOserver1
    kStartClient = 4710,             // sbStartUO ("Start UO")
    kLoginClient,                    // sbLoginUO ("Login")
    kStartMinimized,                 // cbSUOMin ("Min")
    kStartOnly,                      // StartUOOnly ("SO")
    kClientPriority,                 // tbUOPriority
    kClientPath,                     // edUOPath
    kGmPageSelect = 4720,            // sbGMPage
    kGmPageFlash,                    // cbGMPage
    kGmPageBeep,                     // cbGMPageAlarm
    kAlarmHour = 4730,               // SEHour
    kAlarmMinute,                    // SEMinutes
    kAlarmInterval,                  // eBudilnikDelay
    kAlarmScript,                    // cbScript
    kAlarmOnOff,                     // sbAlarm ("On\Off")
    kServerPath = 4740,              // the "Select UO server" window: edUOFolder,
    kServerGrid,                     //   sgLoginLine,
    kServerReload,                   //   Reload, Add Line, Save, Close
    kServerAddLine,
    kServerSave,
    kServerClose,
    kHouseEditText = 4750,           // the "Edit House commands" window
    kHouseEditOk,
    kHouseEditCancel,
    kShipSpeedFirst = 4760,          // Normal, Slow, One, Full
    kShipButtonFirst = 4770,         // client::kShipButtons, 15
    kShipHide = 4790,                // sbMfHS
    kHouseButtonFirst = 4800,        // client::kHouseButtons, 7
    kHouseHide = 4810,               // sbMfHH
    kAnimalButtonFirst = 4820,       // client::kAnimalOrders, 19
    kAnimalPrefixBox = 4840,         // cbPref
    kAnimalPrefix,                   // ePref
    kAnimalSuffixBox,                // cbSuff
    kAnimalSuffix,                   // eSuff
    // The check of scripts
    kAskOnScriptErrors = 5100,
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
    kStripHint = 140,  // the hint below the script tabs, 200 ms
    kCursorReadout = 150,  // the cursor readout in the caption, 100 ms
    kCharPanel = 170,      // the Char Parameters window's refresh, 500 ms
    kOffsetSearch = 171,   // a slice of a Custom Client search
    kClickerRowFirst = 220,  // the clicker rows 0 to 5: 220 to 225
    kMacroStripCollapse = 226,  // the macro strip's countdown, 100 ms
    kCheck = 200,  // the check of the shown script, when typing has stopped a moment
    kAlarm = 180,          // the alarm clock, its interval field's milliseconds
};

}  // namespace dravnik::ui::timer
