// The check of the shown script on the Script page: the editor's marks,
// renewed when typing has stopped a moment and when another text comes in,
// and the question before the shown slot starts by the user's hand.
#include "ui/script_page.h"

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {

// Long enough to fall between two keystrokes of a typist; short enough that
// the marks seem to follow the text.
constexpr UINT kCheckDelayMs = 400;

}  // namespace

void ScriptPage::ScheduleCheck() {
    if (hwnd_) SetTimer(hwnd_, timer::kCheck, kCheckDelayMs, nullptr);  // a second call restarts it
}

void ScriptPage::CheckShown() {
    if (hwnd_) KillTimer(hwnd_, timer::kCheck);
    const core::CheckOptions options = CheckOptionsOf(context_.settings, DelayField());
    editor_.SetLineNotes(NotesOf(CheckLines(context_.engine, EditorLines(), options)));
}

bool ScriptPage::MayStart(int slot, const std::vector<std::string>& lines) {
    if (!context_.settings.script.askOnScriptErrors) return true;
    const core::CheckOptions options = CheckOptionsOf(context_.settings, DelayField());
    return question_.MayStart(slot, lines, CheckLines(context_.engine, lines, options), [this](const std::string& q) {
        // Started by a hotkey the program may be behind the game: the box
        // comes to the front. No is the default, so Enter runs nothing.
        return MessageBoxW(context_.main, Widen(q).c_str(), host_.TitleWord().c_str(),
                           MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SETFOREGROUND) == IDYES;
    });
}

}  // namespace dravnik::ui
