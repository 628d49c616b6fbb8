// The main window's commands: the table they are registered in, WM_COMMAND
// run through it, the ticks refreshed from it, and what the shell and the
// Settings menu do.
#include "ui/main_window.h"
// after windows.h
#include <commctrl.h>

#include "core/codepage.h"
#include "core/texts.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/client_panel.h"
#include "ui/commands_check.h"
#include "ui/commands_script.h"
#include "ui/font_choice.h"
#include "ui/help_windows.h"
#include "ui/menu_ids.h"
#include "ui/options_window.h"
#include "ui/settings_file.h"

namespace dravnik::ui {

using platform::win32::Widen;
using platform::win32::WidenUtf8;

// Fills commands_ from every group, then reports each clash that Conflicts returns in its own
// system-modal box.
void TfmMain::RegisterCommands() {
    RegisterScriptCommands(commands_, *script_);
    RegisterSettingsCommands(commands_, *this);
    RegisterShellCommands(commands_, *this);
    RegisterCheckCommands(commands_);
    RegisterOptionCommands(commands_, *this, settings_);
    RegisterHotkeyCommands(commands_, *hotkeys_);
    clientPanel_->RegisterCommands();
    RegisterToolCommands(commands_, *tools_);
    // language_ is created here because RegisterLanguageCommands below needs it. After each
    // language switch, the hotkeys describe their keys again.
    language_ = std::make_unique<LanguageSwitch>(hwnd_, controls_, settings_, script_->Editor());
    language_->afterApply = [this] {
        if (hotkeys_) hotkeys_->MentionKeys();
    };
    RegisterLanguageCommands(commands_, *language_);
    RegisterPanelCommands(commands_, *clientTools_);
    // Two rows with one id or name are a mistake of the program's own.
    for (const std::string& clash : commands_.Conflicts())
        MessageBoxW(nullptr, Widen("Command registered twice: " + clash).c_str(), Widen(kErrorTitle).c_str(),
                    MB_OK | MB_SYSTEMMODAL);
}

// Snapshot used to run commands and set menu ticks. With no script_, both running and paused read
// false.
CommandState TfmMain::State() {
    CommandState state{settings_};
    state.scriptRunning = script_ && script_->CurrentRuns();
    state.scriptPaused = script_ && script_->CurrentPaused();
    state.page = page_;
    return state;
}

// Menus, accelerators and button clicks run commands; the other
// notifications of controls belong to the pages' groups.
void TfmMain::OnCommand(int id, int code, HWND control) {
    // Codes 0 and 1 come from menus and accelerators. A toggle command that ran leads to
    // SettingsChanged, except once shutdown has begun.
    if (code <= 1) {
        const Command* command = commands_.Find(id);
        const bool flips = command && command->toggle;
        if (commands_.Run(id, settings_, State())) {
            if (flips && !shutDown_) SettingsChanged();
            return;
        }
    }
    // A command that was not handled and has no control handle stops here. Otherwise every page is
    // offered the notification, and each page that takes it triggers its own SettingsChanged.
    if (!control) return;
    for (Page* page : pageWindows_)
        if (page && page->OnControl(control, code)) SettingsChanged();
}

// Pushes the model into the engine, host and profile targets, then updates every tick to match.
void TfmMain::SettingsChanged() {
    OptionTargets targets = Targets();
    ApplyOptions(settings_, targets);
    RefreshTicks();
}

// The menu ticks come from State(); client tools and pages refresh from the settings, and the
// variables window is put back on top.
void TfmMain::RefreshTicks() {
    menus_.Refresh(State());
    if (clientTools_) clientTools_->Refresh();
    if (variables_) variables_->KeepOnTop();
    for (Page* page : pageWindows_)
        if (page) page->Refresh(settings_);
}

// ---------------------------------------------------------------- the shell's commands

void TfmMain::RestoreFromTray() {
    // SW_SHOW brings back a window that was hidden, and SW_RESTORE then undoes minimising.
    ShowWindow(hwnd_, SW_SHOW);
    ShowWindow(hwnd_, SW_RESTORE);
    SetForegroundWindow(hwnd_);
}

void TfmMain::ToggleLogWindow() {
    // Opens the log when it does not exist or is hidden; otherwise hides it.
    if (!host_->Log().Exists() || !host_->Log().Visible()) host_->OpenLogWindowNow();
    else host_->Log().Hide();
}

void TfmMain::ToggleHelp(bool history) {
    // window is a reference to the member, so creating it below stores it in history_ or manual_.
    auto& window = history ? history_ : manual_;
    // Title and text of the language in force when it opens.
    const bool russian = core::HelpInRussian();
    const wchar_t* resource = history ? (russian ? L"HELP_README_RU" : L"HELP_README_EN")
                                      : (russian ? L"HELP_MANUAL_RU" : L"HELP_MANUAL_EN");
    std::wstring title = WidenUtf8(core::Text(history ? 423 : 320));  // "Help", "Script language manual"
    // The history window is a fixed 482x514; the manual takes half the screen each way. A hidden
    // window is reloaded in the current language, while a visible one keeps its text and is hidden
    // by Toggle.
    if (!window) {
        const int width = history ? 482 : GetSystemMetrics(SM_CXSCREEN) / 2;
        const int height = history ? 514 : GetSystemMetrics(SM_CYSCREEN) / 2;
        window = std::make_unique<TextWindow>(instance_, hwnd_, std::move(title), ResourceText(instance_, resource),
                                              width, height);
        if (settings_.dravnik.showHelpOnTaskbar) window->SetOnTaskbar(true);
    } else if (!window->Visible()) {
        window->SetContent(std::move(title), ResourceText(instance_, resource));
    }
    window->Toggle();
}

void TfmMain::TogglePluginSample() {
    // Built once. Each "\n" of the sample becomes "\r\n" for display, so "a\nb" shows as "a\r\nb".
    if (!pluginSample_) {
        std::string text;
        for (char c : actions::PluginManager::SampleText()) {
            if (c == '\n') text += '\r';
            text += c;
        }
        pluginSample_ = std::make_unique<TextWindow>(instance_, hwnd_, WidenUtf8(core::Text(382)), Widen(text), 452, 584);
    }
    pluginSample_->Toggle();
}

void TfmMain::ToggleAbout() {
    if (!about_) about_ = std::make_unique<AboutWindow>(instance_, hwnd_);
    about_->Toggle();
}

// hostOptions_ records whether the variables window is visible, and the button's check mirrors it.
// The current slot's variables are refreshed only when the window is shown.
void TfmMain::ToggleCharParams() {
    variables_->Toggle();
    hostOptions_.variablesShown = variables_->Visible();
    SendMessageW(controls_.Find("sbCharParams"), BM_SETCHECK, variables_->Visible() ? BST_CHECKED : BST_UNCHECKED, 0);
    if (variables_->Visible()) script_->RefreshVariables(script_->Tabs().CurrentSlot());
}

// An index outside pluginInserts_ is ignored.
void TfmMain::InsertPluginItem(int index) {
    if (index >= 0 && index < static_cast<int>(pluginInserts_.size()))
        script_->InsertAtCaret(pluginInserts_[static_cast<std::size_t>(index)]);
}

void TfmMain::LoadPlugins() {
    // Plugins receive first_'s handle when that window exists, and the main window's handle
    // otherwise.
    plugins_->LoadProgramPlugins(platform::win32::FromHwnd(first_.Handle() ? first_.Handle() : hwnd_),
                                 [this](std::string_view line) { host_->LogNotice(line); });
    RebuildPluginsMenu();
    script_->Editor().SetPlugins(plugins_->Menu());
}

// Clears the menu and pluginInserts_, then gives item n the id kPluginFirst + n, which is how
// InsertPluginItem maps a command back to its text. Once the id range is used up, remaining items
// are skipped, but every library still gets its submenu, which may be empty.
void TfmMain::RebuildPluginsMenu() {
    HMENU plugins = menus_.Find(menu::kPlugins);
    if (!plugins) return;
    while (GetMenuItemCount(plugins) > 0) DeleteMenu(plugins, 0, MF_BYPOSITION);
    pluginInserts_.clear();
    for (const actions::PluginMenu& library : plugins_->Menu()) {
        HMENU sub = CreatePopupMenu();
        for (const actions::PluginMenuItem& item : library.items) {
            if (cmd::kPluginFirst + static_cast<int>(pluginInserts_.size()) > cmd::kPluginLast) break;
            AppendMenuW(sub, MF_STRING, static_cast<UINT_PTR>(cmd::kPluginFirst + static_cast<int>(pluginInserts_.size())),
                        Widen(item.caption).c_str());
            pluginInserts_.push_back(item.insertText);
        }
        AppendMenuW(plugins, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Widen(library.caption).c_str());
    }
    DrawMenuBar(hwnd_);
}

// ---------------------------------------------------------------- the Settings menu

void TfmMain::TaskbarCaptionChanged() {
    // When running-script names are shown on the taskbar, the tab timer sets the caption instead.
    if (!settings_.dravnik.showRunningScriptsOnTaskbar) ApplyCaption();
    UpdateTabTimer();
}

void TfmMain::MainOnTopChanged() {
    // Turning the option off drops topmost here; ApplyStayOnTop sets it again when the option is
    // on.
    if (!StayOnTop()) SetTopmost(hwnd_, false);
    ApplyStayOnTop();
}

void TfmMain::LogOnTopChanged() { host_->Log().SetStayOnTop(settings_.dravnik.logWindowOnTop); }

void TfmMain::HelpOnTaskbarChanged() {
    if (history_) history_->SetOnTaskbar(settings_.dravnik.showHelpOnTaskbar);
    if (manual_) manual_->SetOnTaskbar(settings_.dravnik.showHelpOnTaskbar);
}

void TfmMain::ChooseLogFont() {
    // The apply callback previews the font with the flag true. A confirmed choice is stored and
    // applied with false; without one, logFont keeps its text.
    const FontSpec current = ParseFontString(settings_.dravnik.logFont);
    const auto chosen = ChooseFontWithApply(
        hwnd_, current, [this](const FontSpec& f) { host_->Log().SetFont(ToLogFont(f), ColourOf(f), true); });
    if (chosen) {
        settings_.dravnik.logFont = FormatFontString(*chosen);
        host_->Log().SetFont(ToLogFont(*chosen), ColourOf(*chosen), false);
    }
}

void TfmMain::ChooseScriptFont() {
    ScriptSettings& sc = settings_.script;
    FontSpec current;
    current.name = sc.editorFontName;
    current.size = sc.editorFontSize;
    current.colour = sc.editorFontColour;
    current.style = EditorFontStyleFromBits(sc.editorFontStyle);
    // The preview already writes the name and size into the settings; colour and style are stored
    // only when a font is confirmed.
    const auto chosen = ChooseFontWithApply(hwnd_, current, [this](const FontSpec& f) {
        settings_.script.editorFontName = f.name;
        settings_.script.editorFontSize = f.size;
        script_->Editor().SetFont(ToLogFont(f), ColourOf(f));
    });
    if (chosen) {
        sc.editorFontName = chosen->name;
        sc.editorFontSize = chosen->size;
        sc.editorFontColour = chosen->colour;
        sc.editorFontStyle = EditorFontStyleBits(chosen->style);
        script_->Editor().SetFont(ToLogFont(*chosen), ColourOf(*chosen));
    }
}

// The template is taken from the tabs, copied into the settings and written. A read or write
// failure shows the settings path, converted from CP1251.
void TfmMain::SaveTemplate() {
    script_->Tabs().SaveTemplate();
    settings_.scriptTemplate = script_->Options().scriptTemplate;
    if (const SaveStatus status = ui::SaveScriptTemplate(*platform_.files, settingsPath_, settings_.scriptTemplate);
        status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed)
        script_->ShowError(std::string(kCantSaveSettingsMessage) + "\r" + core::Cp1251ToUtf8(settingsPath_), kErrorTitle);
}

// Created once. Closing sends kOptions through WM_COMMAND, so it runs the same command as the menu
// item. Each changed setting is applied and the caption is set again.
void TfmMain::ToggleOptionsWindow() {
    if (!optionsWindow_) {
        optionsWindow_ = std::make_unique<OptionsWindow>(instance_, hwnd_, hostOptions_, settings_, controls_);
        optionsWindow_->onClose = [this] { SendMessageW(hwnd_, WM_COMMAND, cmd::kOptions, 0); };
        optionsWindow_->onSettingChanged = [this] {
            SettingsChanged();
            ApplyCaption();
        };
    }
    optionsWindow_->Toggle();
}

}  // namespace dravnik::ui
