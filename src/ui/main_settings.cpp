// The settings file and the main window: the model read at start-up and
// applied to the program, taken back from it before a save, and the writes
// of "Save settings" and of shutdown. The options the engine and the host
// read follow the model through their bindings (option_bindings.h); the
// pages show and give back their own fields.
#include "core/codepage.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/client_panel.h"
#include "ui/font_choice.h"
#include "ui/main_window.h"
#include "ui/settings_file.h"

namespace dravnik::ui {

using platform::win32::Widen;

OptionTargets TfmMain::Targets() { return OptionTargets{engine_->Options(), hostOptions_, profiles_}; }

void TfmMain::LoadSettings() {
    const LoadResult result = LoadSettingsFile(*platform_.files, settingsPath_, settings_);
    // A damaged file starts with defaults for what could not be read; the
    // user learns which file and what happened.
    if (!result.Clean() && result.status != LoadStatus::Missing) {
        const std::string text = DescribeLoad(result, settingsPath_);
        MessageBoxW(nullptr, Widen(text).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
    }
    // The language comes first, as its key does: the pages' settings (a
    // selected click type among them) go into controls that have their texts.
    language_->ApplyAtStartup(platform_.time->UserLanguage());
    ApplySettings();
}

void TfmMain::ApplySettings() {
    OptionTargets targets = Targets();
    ApplyOptions(settings_, targets);
    const DravnikSettings& d = settings_.dravnik;
    const FontSpec logFont = ParseFontString(d.logFont);
    host_->Log().SetFont(ToLogFont(logFont), ColourOf(logFont), false);

    // The Script page's size and, when it is remembered, the window's place.
    if (d.scriptWidth > 0 && d.scriptHeight > 0) {
        scriptWidth_ = d.scriptWidth;
        scriptHeight_ = d.scriptHeight;
    }
    if ((d.saveWinPosition & winpos::kMainWindow) && d.top >= 0 && d.left >= 0)
        SetWindowPos(hwnd_, nullptr, d.left, d.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    for (Page* page : pageWindows_)
        if (page) page->Apply(settings_);
    clientPanel_->Apply(settings_);
    UpdateTabTimer();
    RefreshTicks();
}

// Before a save: what the user changed through the program's controls goes
// back into the model.
void TfmMain::CaptureSettings() {
    CaptureOptions(settings_, Targets());
    DravnikSettings& d = settings_.dravnik;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    d.top = r.top;
    d.left = r.left;
    if (page_ == kScriptPage && !IsZoomed(hwnd_)) {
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
    for (Page* page : pageWindows_)
        if (page) page->Capture(settings_);
    clientPanel_->Capture(settings_);
    clientTools_->Capture(settings_);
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
        script_->ShowError(std::string(kCantSaveSettingsMessage) + "\r" + core::Cp1251ToUtf8(settingsPath_), kErrorTitle);
    }
}

void TfmMain::SaveAtExit() {
    CaptureSettings();
    const SaveStatus status = SaveSettingsAtExit(platform_, settingsPath_, settings_, Context());
    if (status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed)
        MessageBoxW(nullptr, Widen(kErrorOnExitMessage).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
}

}  // namespace dravnik::ui
