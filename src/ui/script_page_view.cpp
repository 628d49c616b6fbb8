// The Script page as the script tabs see it (TabView): the editor, the run
// controls, the log pages, the file dialogs and the variables table.
#include "ui/script_page.h"
// after windows.h
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/ui_dispatch.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;
using platform::win32::WidenUtf8;

namespace {

constexpr char kClientClass[] = "Ultima Online";

std::wstring WindowTextOf(HWND w) {
    const int n = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(w, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

}  // namespace

// ---------------------------------------------------------------- the editor

std::vector<std::string> ScriptPage::EditorLines() {
    std::vector<std::string> lines = editor_.Lines();
    // The editor always holds one line; an empty script has none.
    if (lines.size() == 1 && lines.front().empty()) lines.clear();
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
    SendMessageW(gScript_, PBM_SETRANGE32, 0, maximum);
    SendMessageW(gScript_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void ScriptPage::ShowLinePanel(int line) { SetWindowTextW(pPos_, std::to_wstring(line).c_str()); }

void ScriptPage::FocusEditor() {
    if (host_.ScriptPageShown()) FocusEditorIfShown();
}

// ---------------------------------------------------------------- run controls

std::string ScriptPage::DelayField() { return Narrow(WindowTextOf(edPause_)).substr(0, 255); }

void ScriptPage::SetDelayField(const std::string& text) { SetWindowTextW(edPause_, Widen(text).c_str()); }

bool ScriptPage::StepBox() { return SendMessageW(cbDebug_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ScriptPage::SetStepBox(bool on) { SendMessageW(cbDebug_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void ScriptPage::SetStartButton(bool down) {
    SendMessageW(btStart_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    host_.RunStateChanged();
}

void ScriptPage::SetPauseButton(bool enabled, bool down) {
    EnableWindow(sbPause_, enabled);
    SendMessageW(sbPause_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---------------------------------------------------------------- neighbours

void ScriptPage::TabsChanged() {
    strip_.SetTabs(tabs_->Slots(), tabs_->CurrentIndex());
    ShowWorkWindowHandle();
}

void ScriptPage::AddLogPage(int slot) { context_.host.Log().AddSlotPage(slot); }

void ScriptPage::RemoveLogPage(int slot) { context_.host.Log().RemoveSlotPage(slot); }

void ScriptPage::RenameLogPage(int from, int to) { context_.host.Log().RenameSlotPage(from, to); }

void ScriptPage::ShowLogPageOf(int slot) { context_.host.Log().FollowSlot(slot); }

void ScriptPage::ShowScriptPage() { host_.ShowScriptPage(); }

void ScriptPage::ProcessMessages() {
    context_.dispatcher.RunPending();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool ScriptPage::Confirm(const std::string& question) {
    return MessageBoxW(context_.main, WidenUtf8(question).c_str(), host_.TitleWord().c_str(),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void ScriptPage::ShowError(const std::string& text, const std::string& title) {
    MessageBoxW(context_.main, WidenUtf8(text).c_str(), WidenUtf8(title).c_str(), MB_OK | MB_ICONERROR);
}

namespace {

// The script file dialogs: both start in the "Scripts" folder with the same
// filter and default extension. The filter's parts are kept with "|"
// between them; the dialog wants them ended by nulls.
struct FileDialog {
    FileDialog(HWND owner, const std::string& programFolder, const std::string& title, const std::string& proposed,
               const std::wstring& filterText)
        : folder(Widen(programFolder + "Scripts")), caption(WidenUtf8(title)), filter(filterText + L"|"),
          name(32768, L'\0') {
        std::replace(filter.begin(), filter.end(), L'|', L'\0');
        const std::wstring start = Widen(proposed);
        std::copy_n(start.begin(), std::min(start.size(), name.size() - 1), name.begin());
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = filter.c_str();
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size());
        ofn.lpstrInitialDir = folder.c_str();
        ofn.lpstrTitle = caption.c_str();
        ofn.lpstrDefExt = L"txt";
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    }
    std::string Chosen() const { return Narrow(name.data()); }

    std::wstring folder;
    std::wstring caption;
    std::wstring filter;
    std::vector<wchar_t> name;
    OPENFILENAMEW ofn{};
};

}  // namespace

std::optional<std::string> ScriptPage::AskOpenName(const std::string& title) {
    FileDialog dialog(context_.main, options_.programFolder, title, "", loadFilter_);
    dialog.ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameW(&dialog.ofn)) return std::nullopt;
    return dialog.Chosen();
}

std::optional<std::string> ScriptPage::AskSaveName(const std::string& proposed) {
    FileDialog dialog(context_.main, options_.programFolder, core::Text(tabtext::kSaveScriptTitle), proposed,
                      saveFilter_);
    dialog.ofn.Flags |= OFN_OVERWRITEPROMPT;
    // The dialog must not open behind a main window that stays on top.
    const bool onTop = host_.MainStaysOnTop();
    HWND main = context_.main;
    if (onTop) SetWindowPos(main, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const BOOL ok = GetSaveFileNameW(&dialog.ofn);
    if (onTop) SetWindowPos(main, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!ok) return std::nullopt;
    return dialog.Chosen();
}

platform::Hwnd ScriptPage::ClientWindow() {
    const platform::Hwnd found = context_.platform.windows->Find(kClientClass, nullptr);
    return found ? found : host_.StartupClientWindow();
}

// ---------------------------------------------------------------- variables

void ScriptPage::ClearVariables() {
    if (variables_.Visible()) variables_.SetRows({});
}

void ScriptPage::RefreshVariables(int slot) {
    if (!variables_.Visible()) return;
    auto s = context_.engine.Script(slot);
    if (!s) {
        variables_.SetRows({});
        return;
    }
    variables_.SetRows(
        VariableRows(*s, context_.engine.Options().showTimerVariable.load(), context_.platform.time->Ticks()));
}

void ScriptPage::ShowTimer(int slot, std::uint32_t ms) {
    if (slot != tabs_->CurrentSlot() || !variables_.Visible()) return;
    if (context_.engine.Options().showTimerVariable.load()) variables_.SetRow("timer", std::to_string(ms));
}

void ScriptPage::VariableChanged(int slot, const std::string& name, const std::string& value) {
    if (slot == tabs_->CurrentSlot() && variables_.Visible()) variables_.SetRow(name, value);
}

}  // namespace dravnik::ui
