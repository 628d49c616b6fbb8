// The Script page as the script tabs see it (TabView): the editor, the run
// controls, the log pages, the file dialogs and the variables table.
#include "ui/script_page.h"
// after windows.h
#include <commctrl.h>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/file_dialog.h"
#include "ui/ui_dispatch.h"
#include "ui/ui_host.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;
using platform::win32::WidenUtf8;

namespace {

// The window class ClientWindow searches for first; only when no window of this class is found
// does it fall back to the host's start-up client window.
constexpr char kClientClass[] = "Ultima Online";

}  // namespace

// ---------------------------------------------------------------- the editor

std::vector<std::string> ScriptPage::EditorLines() {
    std::vector<std::string> lines = editor_.Lines();
    // The editor always holds one line; an empty script has none.
    if (lines.size() == 1 && lines.front().empty()) lines.clear();
    // Only the lone empty line is dropped, so one line with text, or two empty lines, come back
    // unchanged.
    return lines;
}

void ScriptPage::SetEditorLines(const std::vector<std::string>& lines) {
    editor_.SetLines(lines);
    CheckShown();
}

bool ScriptPage::EditorModified() { return editor_.Modified(); }

void ScriptPage::SetEditorModified(bool on) { editor_.SetModified(on); }

std::pair<int, int> ScriptPage::EditorCaret() { return {editor_.CaretLine(), editor_.CaretColumn()}; }

void ScriptPage::SetEditorCaret(int line, int column) { editor_.SetCaret(line, column); }

void ScriptPage::SetEditorAccess(bool enabled, bool readOnly) {
    // Enabling and read-only are set separately; ScriptTabs derives both from the run state, so a
    // paused script can be enabled and read-only at once.
    EnableWindow(editor_.Handle(), enabled);
    editor_.SetReadOnly(readOnly);
}

// One character at the start of the line is selected; the gauge counts
// lines from 1, the panel from 0.
void ScriptPage::ShowCurrentLine(int line) {
    editor_.ShowCurrentLine(line);
    SendMessageW(gScript_, PBM_SETPOS, static_cast<WPARAM>(line + 1), 0);
    ShowLinePanel(line);
}

void ScriptPage::SetGauge(int maximum, int position) {
    // The range is set before the position so the new position is not clamped to the old range.
    SendMessageW(gScript_, PBM_SETRANGE32, 0, maximum);
    SendMessageW(gScript_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void ScriptPage::ShowLinePanel(int line) { SetWindowTextW(pPos_, std::to_wstring(line).c_str()); }

void ScriptPage::FocusEditor() {
    // Focus moves only while the host reports the Script page shown.
    if (host_.ScriptPageShown()) FocusEditorIfShown();
}

// ---------------------------------------------------------------- run controls

std::string ScriptPage::DelayField() { return Narrow(WindowTextOf(edPause_)).substr(0, 255); }

void ScriptPage::SetDelayField(const std::string& text) { SetWindowTextW(edPause_, Widen(text).c_str()); }

// Anything but BST_CHECKED, an indeterminate state included, reads as off.
bool ScriptPage::StepBox() { return SendMessageW(cbDebug_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ScriptPage::SetStepBox(bool on) { SendMessageW(cbDebug_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void ScriptPage::SetStartButton(bool down) {
    SendMessageW(btStart_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    // The host hears of it on every call, even when the button's state did not change.
    host_.RunStateChanged();
}

void ScriptPage::SetPauseButton(bool enabled, bool down) {
    // Enabled and down are independent; ScriptTabs passes running as enabled, so a stopped slot
    // shows a disabled, raised pause button.
    EnableWindow(sbPause_, enabled);
    SendMessageW(sbPause_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---------------------------------------------------------------- neighbours

void ScriptPage::TabsChanged() {
    // The strip is rebuilt from the slot list and the selected index each time, not patched.
    strip_.SetTabs(tabs_->Slots(), tabs_->CurrentIndex());
    ShowWorkWindowHandle();
}

void ScriptPage::AddLogPage(int slot) { context_.host.Log().AddSlotPage(slot); }

void ScriptPage::RemoveLogPage(int slot) { context_.host.Log().RemoveSlotPage(slot); }

void ScriptPage::RenameLogPage(int from, int to) { context_.host.Log().RenameSlotPage(from, to); }

void ScriptPage::ShowLogPageOf(int slot) { context_.host.Log().FollowSlot(slot); }

void ScriptPage::ShowScriptPage() { host_.ShowScriptPage(); }

void ScriptPage::ProcessMessages() {
    // Work queued for the interface thread runs before the window messages are drained.
    context_.dispatcher.RunPending();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // WM_QUIT is posted again so the outer message loop still sees it and ends, and
            // draining stops at once rather than swallowing the quit.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool ScriptPage::Confirm(const std::string& question) {
    // Any answer but Yes, closing the box included, counts as no.
    return MessageBoxW(context_.main, WidenUtf8(question).c_str(), host_.TitleWord().c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ScriptPage::ShowError(const std::string& text, const std::string& title) {
    MessageBoxW(context_.main, WidenUtf8(text).c_str(), WidenUtf8(title).c_str(), MB_OK | MB_ICONERROR);
}

namespace {

// The script file dialogs: both start in the "Scripts" folder with the same
// default extension.
FileDialogAsk ScriptFiles(HWND owner, const std::string& programFolder, const std::string& title,
                          const std::wstring& filter, const std::string& proposed = {}) {
    FileDialogAsk ask;
    ask.owner = owner;
    // The program folder ends with a backslash, so "Scripts" is appended directly: a folder "X\"
    // gives "X\Scripts".
    ask.folder = Widen(programFolder + "Scripts");
    ask.title = WidenUtf8(title);
    ask.filter = filter;
    ask.extension = L"txt";
    // The proposed name defaults to empty, which the open dialog always gets.
    ask.proposed = Widen(proposed);
    return ask;
}

}  // namespace

std::optional<std::string> ScriptPage::AskOpenName(const std::string& title) {
    return AskOpenFile(ScriptFiles(context_.main, options_.programFolder, title, loadFilter_));
}

std::optional<std::string> ScriptPage::AskSaveName(const std::string& proposed) {
    const FileDialogAsk ask = ScriptFiles(context_.main, options_.programFolder,
                                          core::Text(tabtext::kSaveScriptTitle), saveFilter_, proposed);
    // The dialog must not open behind a main window that stays on top.
    const bool onTop = host_.MainStaysOnTop();
    HWND main = context_.main;
    // Topmost is lowered only when it was on and restored after the dialog returns, whether a name
    // was chosen or not.
    if (onTop) SetTopmost(main, false);
    auto chosen = AskSaveFile(ask);
    if (onTop) SetTopmost(main, true);
    return chosen;
}

platform::Hwnd ScriptPage::ClientWindow() {
    // The lookup is by class only, with no window title.
    const platform::Hwnd found = context_.platform.windows->Find(kClientClass, nullptr);
    return found ? found : host_.StartupClientWindow();
}

// ---------------------------------------------------------------- variables

void ScriptPage::ClearVariables() {
    if (variables_.Visible()) variables_.SetRows({});
}

void ScriptPage::RefreshVariables(int slot) {
    // A hidden table is never filled; a slot without a script empties it.
    if (!variables_.Visible()) return;
    auto s = context_.engine.Script(slot);
    if (!s) {
        variables_.SetRows({});
        return;
    }
    // Whether the timer row appears follows the engine option, and the current tick count is
    // passed in for it.
    variables_.SetRows(
        VariableRows(*s, context_.engine.Options().showTimerVariable.load(), context_.platform.time->Ticks()));
}

void ScriptPage::ShowTimer(int slot, std::uint32_t ms) {
    // Only the shown slot's timer reaches the table, and only while the table is visible.
    if (slot != tabs_->CurrentSlot() || !variables_.Visible()) return;
    if (context_.engine.Options().showTimerVariable.load()) variables_.SetRow("timer", std::to_string(ms));
}

void ScriptPage::VariableChanged(int slot, const std::string& name, const std::string& value) {
    // One row is updated in place instead of refilling the table.
    if (slot == tabs_->CurrentSlot() && variables_.Visible()) variables_.SetRow(name, value);
}

}  // namespace dravnik::ui
