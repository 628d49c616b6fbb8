// The settings file and the main window: the model read at start-up and
// applied to the program, taken back from it before a save, and the writes
// of "Save settings" and of shutdown.
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/font_choice.h"
#include "ui/main_window.h"
#include "ui/menu_ids.h"
#include "ui/settings_file.h"

namespace dravnik::ui {

using platform::win32::Widen;

void TfmMain::LoadSettings() {
    const LoadResult result = LoadSettingsFile(*platform_.files, settingsPath_, settings_);
    // A damaged file starts with defaults for what could not be read; the
    // user learns which file and what happened.
    if (!result.Clean() && result.status != LoadStatus::Missing) {
        const std::string text = DescribeLoad(result, settingsPath_);
        MessageBoxW(nullptr, Widen(text).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
    }
    ApplySettings();
}

void TfmMain::ApplySettings() {
    const DravnikSettings& d = settings_.dravnik;
    hostOptions_.output = static_cast<int>(MessageOutputOf(d.outputMessagesTo));
    hostOptions_.messagesToLogAlso = d.outputMessagesToLogAlso;
    hostOptions_.autoOpenLog = d.autoOpenLog;
    hostOptions_.logToFile = d.logging;
    hostOptions_.logLimitMb = static_cast<std::uint32_t>(d.logLimitMb);

    core::EngineOptions& e = engine_->Options();
    e.readErrorPolicy = d.errorReadCP;
    e.stopOnUnknownCommand = d.stopUnknownCommand;
    e.moveMouseBack = d.moveMouseBack;
    e.moveMouseBeforeClick = d.moveMouseBeforeClick;
    e.showAllWindows = d.showAllWindows;
    e.showRemainingWait = d.showRemainingWait;
    e.logColourErrors = settings_.loggingErrors.clrInvalid;
    e.logFileErrors = settings_.loggingErrors.fileOpError;
    const ScriptSettings& s = settings_.script;
    e.showScriptProcessing = s.showScriptProcessing;
    e.showTimerVariable = s.showTimerVariable;
    e.pauseOnClientClose = s.pauseSOnClientClose;
    e.sendExDelay = s.sendExDelayDef;
    e.mouseClickDelay = s.mouseClicksDelay;
    e.SetEmptyLinePause(s.pauseNil);
    e.clientVersion = settings_.client.number;
    e.screenshotQuality = settings_.screenSaver.jpgQuality;
    ApplyCustomClient(settings_.customClient, profiles_);
    ApplyEditorSettings();
    const FontSpec logFont = ParseFontString(d.logFont);
    host_->Log().SetFont(ToLogFont(logFont), ColourOf(logFont), false);

    // The Script page's size and, when it is remembered, the window's place.
    if (d.scriptWidth > 0 && d.scriptHeight > 0) {
        scriptWidth_ = d.scriptWidth;
        scriptHeight_ = d.scriptHeight;
    }
    if ((d.saveWinPosition & winpos::kMainWindow) && d.top >= 0 && d.left >= 0)
        SetWindowPos(hwnd_, nullptr, d.left, d.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The tabs: slot 0 with its file or the template, the other slots with
    // their files, slot 99 as the procedures file; then the selected tab.
    tabOptions_.newScriptDelay = s.scriptDelayDef;
    tabOptions_.newScriptPriority = s.scriptPriority;
    tabOptions_.scriptTemplate = settings_.scriptTemplate;
    tabOptions_.reopenList = settings_.lastScripts;
    for (const ScriptTab& tab : s.tabs) {
        const std::string delay = tab.delay.empty() ? s.scriptDelayDef : tab.delay;
        if (tab.number == 0) {
            if (!tab.fileName.empty()) tabs_->LoadIntoCurrent(tab.fileName, true);
            else if (!settings_.scriptTemplate.empty()) SetEditorLines(settings_.scriptTemplate);
        } else if (tab.number == core::ScriptEngine::kProceduresSlot) {
            tabs_->OpenProcedures(tab.fileName);
        } else {
            if (tabs_->Add(tab.number) < 0) continue;
            if (!tab.fileName.empty()) tabs_->LoadIntoCurrent(tab.fileName, true);
        }
        SetDelayField(delay);
    }
    if (s.currentScript >= 0 && s.currentScript < static_cast<int>(tabs_->Slots().size())) {
        tabs_->SetGate(true);
        tabs_->Select(s.currentScript);
    }
    // Every slot gets the game client found at start-up.
    if (clientWindow_) {
        for (int slot : tabs_->Slots())
            if (auto script = engine_->Script(slot); script && !script->Binding().window) script->Bind(clientWindow_);
    }
    RebuildReopenMenu();
    UpdateTabTimer();
    RefreshMenuChecks();
}

void TfmMain::ApplyEditorSettings() {
    const ScriptSettings& s = settings_.script;
    FontSpec font;
    font.name = s.fontNameSyn;
    font.size = s.fontSizeSyn;
    font.colour = s.fontColor;
    font.style = EditorFontStyleFromBits(s.fontStyle);
    scriptEditor_.SetFont(ToLogFont(font), ColourOf(font));
    scriptEditor_.SetGutterVisible(s.gutterVisible);
    scriptEditor_.SetTabSize(s.tabSize);
    scriptEditor_.SetAddSpaces(s.addSpace);
    scriptEditor_.SetShowCommandHints(s.showCommandHint);
    scriptEditor_.Refresh();
}

void TfmMain::RefreshMenuChecks() {
    CheckMenu(cmd::kMinToTray, settings_.dravnik.minToTray);
    CheckMenu(cmd::kRenameSelf, settings_.dravnik.renameSelf);
    CheckMenu(cmd::kStayOnTopMain, StayOnTop());
    CheckMenu(cmd::kStayOnTopLog, settings_.dravnik.sotLogWindow);
    CheckMenu(cmd::kLogging, hostOptions_.logToFile.load());
    CheckMenu(cmd::kAutoOpenLog, hostOptions_.autoOpenLog.load());
    CheckMenu(cmd::kColourErrors, engine_->Options().logColourErrors.load());
    CheckMenu(cmd::kFileOpErrors, engine_->Options().logFileErrors.load());
    CheckMenu(cmd::kShowHelpOnTaskbar, settings_.dravnik.showHelpOnTaskbar);
    CheckMenu(cmd::kSaveOnExit, settings_.dravnik.saveOnExit);
    CheckMenu(cmd::kSaveScriptsOnExit, settings_.script.saveScriptsOnExit);
    CheckMenu(cmd::kShowRunning, settings_.dravnik.showRuningScript);
    CheckMenu(cmd::kShowRunningOnTaskbar, settings_.dravnik.showRuningScriptOnTaskbar);
    CheckMenu(cmd::kShowMarks, settings_.script.knopusechki);
    CheckMenu(cmd::kShowScriptNames, settings_.dravnik.showScriptNames);
    CheckMenu(cmd::kGutterVisible, settings_.script.gutterVisible);
    CheckMenu(cmd::kAddSpaces, settings_.script.addSpace);
    CheckMenu(cmd::kShowCommandHint, settings_.script.showCommandHint);
}

// Before a save: what the user changed through the program's controls goes
// back into the model.
void TfmMain::CaptureSettings() {
    DravnikSettings& d = settings_.dravnik;
    d.outputMessagesTo = hostOptions_.output.load();
    d.outputMessagesToLogAlso = hostOptions_.messagesToLogAlso.load();
    d.autoOpenLog = hostOptions_.autoOpenLog.load();
    d.logging = hostOptions_.logToFile.load();
    const core::EngineOptions& e = engine_->Options();
    settings_.loggingErrors.clrInvalid = e.logColourErrors.load();
    settings_.loggingErrors.fileOpError = e.logFileErrors.load();

    RECT r{};
    GetWindowRect(hwnd_, &r);
    d.top = r.top;
    d.left = r.left;
    if (page_ == 1 && !IsZoomed(hwnd_)) {
        scriptWidth_ = r.right - r.left;
        scriptHeight_ = r.bottom - r.top;
    }
    d.scriptWidth = scriptWidth_;
    d.scriptHeight = scriptHeight_;
    if (host_->Log().Exists()) {
        const RECT frame = host_->Log().Frame();
        d.logPos = FormatLogPos({static_cast<int>(frame.left), static_cast<int>(frame.top),
                                 static_cast<int>(frame.right), static_cast<int>(frame.bottom)});
    }

    // The slot list: every tab with its file and delay, the current slot's
    // delay from the field.
    ScriptSettings& s = settings_.script;
    if (auto script = Current(); script && !script->IsRunning()) script->SetLineDelay(DelayField());
    s.tabs.clear();
    for (int slot : tabs_->Slots()) {
        auto script = engine_->Script(slot);
        if (!script) continue;
        s.tabs.push_back({slot, script->ScriptFileName(),
                          slot == tabs_->CurrentSlot() ? DelayField() : script->LineDelay()});
    }
    s.currentScript = tabs_->CurrentIndex();
    settings_.lastScripts = tabOptions_.reopenList;
    settings_.scriptTemplate = tabOptions_.scriptTemplate;
}

SaveContext TfmMain::Context() const {
    SaveContext c;
    c.startupComplete = startupComplete_;
    c.logWindowExists = host_->Log().Exists();
    c.clientPath = commandLine_.clientPath;
    return c;
}

void TfmMain::SaveSettings() {
    CaptureSettings();
    const SaveStatus status = SaveAllSettings(platform_, settingsPath_, settings_, Context());
    if (status == SaveStatus::Refused) {
        SetForegroundWindow(hwnd_);
        MessageBoxW(hwnd_, Widen(kSettingsNotSavedMessage).c_str(), Widen(kErrorTitle).c_str(), MB_OK);
    } else if (status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed) {
        ShowError(std::string(kCantSaveSettingsMessage) + "\r" + settingsPath_, kErrorTitle);
    }
}

void TfmMain::SaveAtExit() {
    CaptureSettings();
    const SaveStatus status = SaveSettingsAtExit(platform_, settingsPath_, settings_, Context());
    if (status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed)
        MessageBoxW(nullptr, Widen(kErrorOnExitMessage).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
}

}  // namespace dravnik::ui
