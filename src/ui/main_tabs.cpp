// The Script page as the script tabs see it: the editor, the run controls,
// the tab strip with its menu, rename panel, hints and refresh timer, and
// the file dialogs.
#include "ui/main_window.h"
// after windows.h
#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/menu_ids.h"
#include "ui/script_files.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr char kClientClass[] = "Ultima Online";

// Reads the text in two steps: it asks for the length, then fills a buffer one character wider to
// hold the terminating null, and trims that null off. For example, a 5-character caption gives n =
// 5, a 6-character buffer and a result of size 5. A length of 0 gives an empty string.
std::wstring WindowTextOf(HWND w) {
    const int n = GetWindowTextLengthW(w);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(w, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

}  // namespace

// Forwards to the tab set, which decides how the file enters the current tab.
void TfmMain::LoadIntoCurrent(const std::string& file) { tabs_->LoadIntoCurrent(file); }

// ---------------------------------------------------------------- the editor

std::vector<std::string> TfmMain::EditorLines() {
    // The vector is a local copy, so clearing it below leaves the editor's own lines untouched.
    std::vector<std::string> lines = scriptEditor_.Lines();
    // The editor always holds one line; an empty script has none.
    if (lines.size() == 1 && lines.front().empty()) lines.clear();
    return lines;
}

void TfmMain::SetEditorLines(const std::vector<std::string>& lines) { scriptEditor_.SetLines(lines); }

bool TfmMain::EditorModified() { return scriptEditor_.Modified(); }

void TfmMain::SetEditorModified(bool on) { scriptEditor_.SetModified(on); }

// The pair holds the line first and the column second.
std::pair<int, int> TfmMain::EditorCaret() { return {scriptEditor_.CaretLine(), scriptEditor_.CaretColumn()}; }

void TfmMain::SetEditorCaret(int line, int column) { scriptEditor_.SetCaret(line, column); }

// The two switches are independent: disabling the window stops all input and focus, while the
// editor's read-only flag is set separately, so the editor can be enabled yet read-only.
void TfmMain::SetEditorAccess(bool enabled, bool readOnly) {
    EnableWindow(editor_, enabled);
    scriptEditor_.SetReadOnly(readOnly);
}

// One character at the start of the line is selected; the gauge counts
// lines from 1, the panel from 0.
void TfmMain::ShowCurrentLine(int line) {
    scriptEditor_.ShowCurrentLine(line);
    SendMessageW(gScript_, PBM_SETPOS, static_cast<WPARAM>(line + 1), 0);
    ShowLinePanel(line);
}

// The range is set before the position because a progress bar clamps its position to the current
// range, so a position above the old maximum would otherwise be cut short.
void TfmMain::SetGauge(int maximum, int position) {
    SendMessageW(gScript_, PBM_SETRANGE32, 0, maximum);
    SendMessageW(gScript_, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TfmMain::ShowLinePanel(int line) { SetWindowTextW(pPos_, std::to_wstring(line).c_str()); }

void TfmMain::FocusEditor() {
    // Focus moves only while the Script page (index 1 here) is shown and the editor can take it.
    // Otherwise the call does nothing, so a call made while another page is shown does not take
    // the focus.
    if (page_ == 1 && IsWindowVisible(editor_) && IsWindowEnabled(editor_)) SetFocus(editor_);
}

// The command hint and the file-name hints share one window 8 pixels below
// the tab strip and one timer, which takes the hint away again.
void TfmMain::ShowStripHint(const std::string& text) {
    // The hint window is created on first use and kept for every later hint.
    if (!tabHint_) tabHint_ = std::make_unique<HintWindow>(instance_);
    RECT strip{};
    GetWindowRect(strip_.Handle(), &strip);
    // The hint is placed in screen coordinates, because GetWindowRect gives the strip in screen
    // coordinates.
    tabHint_->Show(Widen(text), strip.left, strip.bottom + 8, -1, -1, 0);
    // Resetting the tick count restarts the hint's lifetime for each new text, because OnHintTimer
    // hides the hint after 16 ticks.
    hintTicks_ = 0;
    // The timer is started only when it is not running already. hintTimerOn_ records whether
    // SetTimer succeeded, so a SetTimer that failed is tried again with the next hint. At 200 ms a
    // tick, 16 ticks make about 3.2 seconds.
    if (!hintTimerOn_) hintTimerOn_ = SetTimer(hwnd_, timer::kHint, 200, nullptr) != 0;
}

void TfmMain::ShowCommandHint(const std::string& caption) {
    // The old text is hidden first, so the command caption replaces it.
    if (tabHint_) tabHint_->Hide();
    // The tab whose file name was shown last shows it again.
    hintTab_ = -2;
    ShowStripHint(caption);
}

// ---------------------------------------------------------------- run controls

std::string TfmMain::DelayField() { return Narrow(WindowTextOf(edPause_)).substr(0, 255); }

// The text is converted to UTF-16 before it is written into the pause field.
void TfmMain::SetDelayField(const std::string& text) { SetWindowTextW(edPause_, Widen(text).c_str()); }

// Only BST_CHECKED counts as on; an indeterminate state reads as off.
bool TfmMain::StepBox() { return SendMessageW(cbDebug_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TfmMain::SetStepBox(bool on) { SendMessageW(cbDebug_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }

void TfmMain::SetStartButton(bool down) {
    // The Start button is a check-style button, so "down" is its checked state.
    SendMessageW(btStart_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
    // The tray is refreshed after every change to the Start button.
    UpdateTray();
}

void TfmMain::SetPauseButton(bool enabled, bool down) {
    // The enabled state and the down state are set independently, so a disabled Pause button can
    // still show as down.
    EnableWindow(sbPause_, enabled);
    SendMessageW(sbPause_, BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---------------------------------------------------------------- neighbours

void TfmMain::TabsChanged() {
    // The strip is rebuilt from the tab set's slot list and current index. The work-window handle
    // is then shown again, because the current tab may now be a different one.
    strip_.SetTabs(tabs_->Slots(), tabs_->CurrentIndex());
    ShowWorkWindowHandle();
}

// The log pages are keyed by slot number, not by tab index.
void TfmMain::AddLogPage(int slot) { host_->Log().AddSlotPage(slot); }

void TfmMain::RemoveLogPage(int slot) { host_->Log().RemoveSlotPage(slot); }

void TfmMain::ShowLogPageOf(int slot) { host_->Log().FollowSlot(slot); }

void TfmMain::ShowScriptPage() {
    // Index 1 is the Script page here.
    if (page_ != 1) SelectPage(1);
}

// Queued dispatcher work runs first. Then the whole message queue is drained without blocking, so
// a long operation that calls this keeps the windows responsive. A WM_QUIT taken from the queue is
// posted again with its exit code, so the main loop in Run still sees it and ends. The loop also
// stops at once, so no further messages are handled after a quit.
void TfmMain::ProcessMessages() {
    dispatcher_.RunPending();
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

bool TfmMain::Confirm(const std::string& question) {
    // Only Yes returns true; No and closing the box both count as a refusal.
    return MessageBoxW(hwnd_, Widen(question).c_str(), TitleWord().c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void TfmMain::ShowError(const std::string& text, const std::string& title) {
    MessageBoxW(hwnd_, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_ICONERROR);
}

namespace {

// Each filter is a pair of a display name and a pattern, each ending in a null, and an extra null
// ends the list. The first pair, *.txt, is the one selected at the start.
constexpr wchar_t kFilter[] =
    L"Text files (*.txt)\0*.txt\0Script files (*.scr)\0*.scr\0Keymacros files (*.mac)\0*.mac\0All files (*.*)\0*.*\0";

// The script file dialogs: both start in the "Scripts" folder with the same
// filter and default extension.
struct FileDialog {
    // programFolder must end with a path separator, because "Scripts" is appended to it directly.
    FileDialog(HWND owner, const std::string& programFolder, const std::string& title, const std::string& proposed)
        : folder(Widen(programFolder + "Scripts")), caption(Widen(title)), name(32768, L'\0') {
        const std::wstring start = Widen(proposed);
        // At most size - 1 characters of the proposed name are copied. A longer name is cut short,
        // and the last null stays in place.
        std::copy_n(start.begin(), std::min(start.size(), name.size() - 1), name.begin());
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = owner;
        ofn.lpstrFilter = kFilter;
        // ofn points into this object's own members, so a FileDialog must stay where it was built:
        // a copy would still point into the original's buffers.
        ofn.lpstrFile = name.data();
        ofn.nMaxFile = static_cast<DWORD>(name.size());
        ofn.lpstrInitialDir = folder.c_str();
        ofn.lpstrTitle = caption.c_str();
        ofn.lpstrDefExt = L"txt";
        // OFN_NOCHANGEDIR leaves the process's current directory as it was after the dialog
        // closes.
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    }
    // The name is read up to the first null, which gives the single chosen path.
    std::string Chosen() const { return Narrow(name.data()); }

    std::wstring folder;
    std::wstring caption;
    std::vector<wchar_t> name;
    OPENFILENAMEW ofn{};
};

}  // namespace

// Pressing Cancel and a failing dialog both give nullopt.
std::optional<std::string> TfmMain::AskOpenName(const std::string& title) {
    FileDialog dialog(hwnd_, programFolder_, title, "");
    dialog.ofn.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameW(&dialog.ofn)) return std::nullopt;
    return dialog.Chosen();
}

std::optional<std::string> TfmMain::AskSaveName(const std::string& proposed) {
    // The proposed name fills the name field at the start.
    FileDialog dialog(hwnd_, programFolder_, kSaveScriptTitle, proposed);
    dialog.ofn.Flags |= OFN_OVERWRITEPROMPT;
    // The dialog must not open behind a main window that stays on top.
    const bool onTop = StayOnTop();
    if (onTop) SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const BOOL ok = GetSaveFileNameW(&dialog.ofn);
    // Topmost is restored whether or not the dialog succeeded.
    if (onTop) SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!ok) return std::nullopt;
    return dialog.Chosen();
}

// The client window is looked up by its class on every call. When none is found, the handle bound
// at start-up is returned instead.
platform::Hwnd TfmMain::ClientWindow() {
    const platform::Hwnd found = platform_.windows->Find(kClientClass, nullptr);
    return found ? found : clientWindow_;
}

// ---------------------------------------------------------------- variables

void TfmMain::ToggleVariables() {
    // The variables window is created on the first toggle. Its onEdit applies a typed value to the
    // current script's variables.
    if (!variables_) {
        variables_ = std::make_unique<VariablesWindow>(instance_, hwnd_);
        variables_->onEdit = [this](const std::string& name, const std::string& text) {
            // When no script is current, the edit is dropped.
            if (auto s = Current()) ApplyVariableEdit(s->Vars(), name, text);
        };
    }
    variables_->Toggle();
    // The option and the check button both follow the window's state after the toggle.
    hostOptions_.variablesShown = variables_->Visible();
    SendMessageW(charParamsButton_, BM_SETCHECK, variables_->Visible() ? BST_CHECKED : BST_UNCHECKED, 0);
    // The rows are filled only when the window has just been shown; a hidden window is not
    // refreshed.
    if (variables_->Visible()) RefreshVariables(tabs_->CurrentSlot());
}

void TfmMain::ClearVariables() {
    // A hidden or absent window is left as it is.
    if (variables_ && variables_->Visible()) variables_->SetRows({});
}

// Every row is rebuilt from the slot's script. When the slot has no script, the table is emptied.
// The timer option and the current tick count are passed along to build the rows.
void TfmMain::RefreshVariables(int slot) {
    if (!variables_ || !variables_->Visible()) return;
    auto s = engine_->Script(slot);
    if (!s) {
        variables_->SetRows({});
        return;
    }
    variables_->SetRows(VariableRows(*s, engine_->Options().showTimerVariable.load(), platform_.time->Ticks()));
}

void TfmMain::ShowTimer(int slot, std::uint32_t ms) {
    // Timers of slots other than the current one are ignored, and so is any update while the
    // window is absent or hidden.
    if (slot != tabs_->CurrentSlot() || !variables_ || !variables_->Visible()) return;
    // The "timer" row is updated only while the timer option is on.
    if (engine_->Options().showTimerVariable.load()) variables_->SetRow("timer", std::to_string(ms));
}

void TfmMain::VariableChanged(int slot, const std::string& name, const std::string& value) {
    // A single row is updated by name, and only for the current slot's shown table.
    if (slot == tabs_->CurrentSlot() && variables_ && variables_->Visible()) variables_->SetRow(name, value);
}

bool TfmMain::LoadScript(int callerSlot, const std::string& slotText, const std::string& file) {
    (void)callerSlot;
    // The tab set loads the file into the slot named by slotText, and its result is returned as it
    // is.
    return tabs_->LoadFromScript(slotText, file);
}

// ---------------------------------------------------------------- the strip

void TfmMain::CreateTabStrip(HWND panel) {
    strip_.Create(panel, cmd::kTabStrip, instance_, font_);
    // The strip reports through these callbacks. Clicking a run mark starts or stops that slot,
    // and the run controls are then refreshed.
    strip_.runState = [this](int slot) { return tabs_->RunState(slot); };
    // The gate set here is read by OnNotify when a tab change begins.
    strip_.onGate = [this](bool open) { tabs_->SetGate(open); };
    strip_.onStartMark = [this](int slot) {
        tabs_->StartSlot(slot);
        ShowRunState();
    };
    strip_.onStopMark = [this](int slot) {
        tabs_->StopSlot(slot);
        ShowRunState();
    };
    strip_.onTabMenu = [this](int index, POINT at) { OnTabMenu(index, at); };
    strip_.onHover = [this](int index) { OnTabHover(index); };

    // The rename panel: "N ->", a number 0..98, Ok and Cancel.
    renamePanel_ = CreateWindowExW(0, L"TDravnikPage", L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 240, 24, panel, nullptr,
                                   instance_, nullptr);
    // Each child is one row high, at y = 1 and at the given x and width, and uses the shared font.
    // id becomes the child's control id, which its commands arrive with.
    auto add = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int w, DWORD ex = 0) {
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, 1, w, 22, renamePanel_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return c;
    };
    renameLabel_ = add(L"STATIC", L"0 ->", SS_CENTERIMAGE, 0, 0, 40);
    // ES_NUMBER lets only digits be typed.
    renameEdit_ = add(L"EDIT", L"0", ES_NUMBER | WS_TABSTOP, cmd::kRenameEdit, 42, 40, WS_EX_CLIENTEDGE);
    // The up-down control is created with no size. UDM_SETBUDDY together with UDS_ALIGNRIGHT
    // places it at the edit's right edge, and UDS_SETBUDDYINT keeps the edit's text in step with
    // its position.
    renameUpDown_ = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0,
                                    renamePanel_, nullptr, instance_, nullptr);
    SendMessageW(renameUpDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(renameEdit_), 0);
    // This range keeps the arrows within 0..98, the same range as the panel.
    SendMessageW(renameUpDown_, UDM_SETRANGE32, 0, 98);
    add(L"BUTTON", L"Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, cmd::kRenameOk, 100, 60);
    add(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, cmd::kRenameCancel, 164, 70);
}

bool TfmMain::OnNotify(const NMHDR& n, LRESULT& result) {
    // Notifications from any other control return false, so the caller handles them.
    if (n.hwndFrom != strip_.Handle()) return false;
    if (n.code == TCN_SELCHANGING) {
        // The gate: a click on a run mark does not switch tabs.
        if (!tabs_->GateOpen()) {
            // A closed gate means the click landed on a run mark. Returning TRUE cancels the tab
            // change, and the gate is opened again so the next click switches tabs normally.
            tabs_->SetGate(true);
            result = TRUE;
            return true;
        }
        result = FALSE;
        return true;
    }
    if (n.code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(strip_.Handle(), TCM_GETCURSEL, 0, 0));
        // When Select reports false, TabsChanged redraws the strip from the tab set's own state.
        if (!tabs_->Select(index)) TabsChanged();
        ShowRunState();
        result = 0;
        return true;
    }
    return false;
}

void TfmMain::OnTabMenu(int index, POINT at) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, cmd::kTabRemove, L"Remove");
    AppendMenuW(menu, MF_STRING, cmd::kTabClear, L"Clear");
    AppendMenuW(menu, MF_STRING, cmd::kTabRename, L"Rename");
    AppendMenuW(menu, MF_STRING, cmd::kTabClose, L"Close");
    // TPM_RETURNCMD returns the chosen id directly instead of sending WM_COMMAND. Dismissing the
    // menu gives 0, which falls to the default case.
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr));
    // The menu is destroyed before any action runs.
    DestroyMenu(menu);
    switch (chosen) {
        case cmd::kTabRemove: tabs_->Remove(index); break;
        case cmd::kTabClear: tabs_->Clear(index); break;
        case cmd::kTabRename: ShowRename(index); break;
        case cmd::kTabClose: tabs_->Close(index); break;
        default: break;
    }
    // The run controls are refreshed after every choice, including none.
    ShowRunState();
}

void TfmMain::ShowRename(int index) {
    // An index outside the slot list is ignored.
    if (index < 0 || index >= static_cast<int>(tabs_->Slots().size())) return;
    // The tab index is kept for FinishRename.
    renameIndex_ = index;
    const int slot = tabs_->Slots()[static_cast<std::size_t>(index)];
    SetWindowTextW(renameLabel_, (std::to_wstring(slot) + L" ->").c_str());
    // The proposed number is clamped to the up-down range. For example, slot 120 shows "120 ->"
    // with 98 proposed.
    SendMessageW(renameUpDown_, UDM_SETPOS32, 0, std::min(slot, 98));
    ShowWindow(renamePanel_, SW_SHOW);
    // The panel is raised to the top of the z-order, so it lies over its sibling controls.
    SetWindowPos(renamePanel_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(renameEdit_);
}

void TfmMain::FinishRename(bool ok) {
    // Cancel only closes the panel. With Ok, text that is not a number also leaves the panel open,
    // with renameIndex_ kept.
    if (ok) {
        const auto number = core::ToInt(Narrow(WindowTextOf(renameEdit_)));
        // A number in use leaves the panel open.
        if (!number || !tabs_->Rename(renameIndex_, *number)) return;
    }
    ShowWindow(renamePanel_, SW_HIDE);
    renameIndex_ = -1;
}

// File-name hints: the slot's file name below the strip while the pointer
// rests on its tab.
void TfmMain::OnTabHover(int index) {
    // While file-name hints are turned off, hovering does nothing.
    if (!settings_.dravnik.showScriptNames) return;
    if (index == -2) return;  // the timer removes the hint after leaving
    // Any other negative index hides the hint at once and forgets the tab.
    if (index < 0) {
        if (tabHint_) tabHint_->Hide();
        hintTab_ = -1;
        return;
    }
    // Resting on the same tab shows nothing new, so the tick count is not reset and the hint still
    // goes away after 16 ticks.
    if (index == hintTab_) return;
    hintTab_ = index;
    auto s = engine_->Script(tabs_->Slots()[static_cast<std::size_t>(index)]);
    const std::string name = s ? FileNameOnly(s->ScriptFileName()) : std::string();
    // When there is no script or file name, a single space is shown instead of empty text.
    ShowStripHint(name.empty() ? std::string(" ") : name);
}

// On each 200 ms tick the hint is hidden once 16 ticks have passed, or as soon as the cursor is
// outside the strip's screen rectangle. hintTab_ = -2 matches no tab, so the next hover over any
// tab shows its hint again.
void TfmMain::OnHintTimer() {
    ++hintTicks_;
    POINT p{};
    GetCursorPos(&p);
    RECT strip{};
    GetWindowRect(strip_.Handle(), &strip);
    if (hintTicks_ >= 16 || !PtInRect(&strip, p)) {
        if (tabHint_) tabHint_->Hide();
        KillTimer(hwnd_, timer::kHint);
        hintTimerOn_ = false;
        hintTab_ = -2;
    }
}

// ---------------------------------------------------------------- refresh

void TfmMain::UpdateTabTimer() {
    const bool colours = settings_.dravnik.showRuningScript;
    // The strip's options are applied on every call, whether or not the timer runs.
    strip_.SetOptions(colours, settings_.script.knopusechki);
    // The tray icon and tip follow the scripts too, so the timer runs while
    // the icon is shown as well.
    if (colours || settings_.dravnik.showRuningScriptOnTaskbar || trayAdded_) SetTimer(hwnd_, timer::kTabs, 250, nullptr);
    else KillTimer(hwnd_, timer::kTabs);
}

void TfmMain::OnTabTimer() {
    const ScriptTabs::RefreshResult r = tabs_->Refresh();
    if (r.tabsChanged) {
        // The strip is redrawn only when the refresh reports a change.
        strip_.Redraw();
        if (auto s = Current()) {
            // A script that ended or paused by itself: the buttons follow.
            const bool down = SendMessageW(btStart_, BM_GETCHECK, 0, 0) == BST_CHECKED;
            // The Start button is compared with "running and not asked to stop", and the run
            // controls are refreshed only when the two disagree.
            if (down != (s->IsRunning() && !s->StopRequested())) ShowRunState();
        }
    }
    // The blink flag flips every 250 ms tick.
    trayBlink_ = !trayBlink_;
    UpdateTray();
    if (settings_.dravnik.showRuningScriptOnTaskbar) {
        // When no script runs, the window hint text is used as the caption.
        const std::wstring caption = r.runningNames.empty() ? Widen(kWindowHint) : Widen(r.runningNames);
        wchar_t now[256]{};
        GetWindowTextW(hwnd_, now, 255);
        // The caption is set only when it differs from the current one, so it is not rewritten on
        // every tick.
        if (caption != now) SetWindowTextW(hwnd_, caption.c_str());
    }
    ShowWorkWindowHandle();
}

void TfmMain::RebuildReopenMenu() {
    // Without a reopen menu, nothing is built.
    if (!reopenMenu_) return;
    while (GetMenuItemCount(reopenMenu_) > 0) DeleteMenu(reopenMenu_, 0, MF_BYPOSITION);
    const auto& list = tabOptions_.reopenList;
    for (std::size_t i = 0; i < list.size() && i < kReopenCount; ++i)
        AppendMenuW(reopenMenu_, MF_STRING, cmd::kReopenFirst + static_cast<UINT>(i), Widen(list[i]).c_str());
}

}  // namespace dravnik::ui
