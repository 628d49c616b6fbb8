// The Script page: its controls and their layout, the settings it shows,
// the script commands and the run controls.
#include "ui/script_page.h"
// after windows.h
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/script_files.h"
#include "ui/font_choice.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {
// Pairs of a description and its pattern, separated by "|". Both the open and the save filter
// start from this text, and Create publishes them as "odLoad" and "sdSave".
constexpr wchar_t kScriptFilter[] =
    L"Text files (*.txt)|*.txt|Script files (*.scr)|*.scr|Keymacros files (*.mac)|*.mac|All files (*.*)|*.*";
}  // namespace

ScriptPage::ScriptPage(PageContext& context, ScriptPageHost& host, VariablesWindow& variables)
    : Page(context), host_(host), variables_(variables), loadFilter_(kScriptFilter), saveFilter_(kScriptFilter) {
    // The program folder goes into the options before the tabs are built from them. options_ is
    // declared before tabs_, so it is already constructed here.
    options_.programFolder = context.platform.files->ProgramFolder();
    tabs_ = std::make_unique<ScriptTabs>(context.engine, *context.platform.files, *this, options_);
}

ScriptPage::~ScriptPage() = default;

bool ScriptPage::Create() {
    // The children below need the page's own window as their parent, so nothing is made if it
    // fails.
    if (!Page::Create()) return false;
    ControlDirectory& names = context_.controls;
    // The rename panel lies over the row of controls: none of them may paint
    // over it when it repaints (a hovered button does).
    auto add = [&](const char* name, const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD ex = 0) {
        // Every control starts at 10×10 at the origin. Its real place comes only from Layout.
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 10, 10, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(context_.font), FALSE);
        // An empty name, as for the "ms" label, keeps the control out of the control directory.
        if (*name) names.Add(name, c);
        return c;
    };
    capture_ = std::make_unique<CaptureStrip>(context_, hwnd_);
    editor_.Create(hwnd_, cmd::kEditor);
    editor_.SetHighlighter(&context_.settings.highlighter);
    editor_.onLinePanel = [this](int line) { ShowLinePanel(line); };
    editor_.onShowCommandHint = [this](const std::string& caption) { ShowCommandHint(caption); };
    editor_.onHideHint = [this] {
        if (tabHint_) tabHint_->Hide();
    };
    // Each edit restarts the check timer, so the marks are renewed only once typing pauses.
    editor_.onModified = [this] { ScheduleCheck(); };
    tabs_->mayStart = [this](int slot, const std::vector<std::string>& lines) { return MayStart(slot, lines); };
    // ES_NUMBER lets only digits into the delay field, which starts at "100".
    edPause_ = add("edPause", L"EDIT", L"100", ES_NUMBER | WS_TABSTOP, cmd::kDelayField, WS_EX_CLIENTEDGE);
    msLabel_ = add("", L"STATIC", L"ms", 0, 0);
    // The pause button starts disabled and stays so until the tabs enable it through
    // SetPauseButton.
    sbPause_ = add("sbPause", L"BUTTON", L"Pause", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_DISABLED,
                   cmd::kPauseButton);
    btStart_ = add("btStart", L"BUTTON", L"Start", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, cmd::kStartButton);
    pPos_ = add("pPos", L"STATIC", L"0", SS_RIGHT, cmd::kLinePanel);
    lWorkwindowHandle_ = add("lWorkwindowHandle", L"STATIC", L"0", SS_RIGHT, cmd::kWorkWindowLabel);
    bAdd_ = add("bAdd", L"BUTTON", L"+", BS_PUSHBUTTON, cmd::kAddTab);
    bRemove_ = add("bRemove", L"BUTTON", L"-", BS_PUSHBUTTON, cmd::kRemoveTab);
    cbDebug_ = add("cbDebug", L"BUTTON", L"Step", BS_AUTOCHECKBOX | WS_TABSTOP, cmd::kStepBox);
    gScript_ = add("gScript", PROGRESS_CLASSW, L"", PBS_SMOOTH, cmd::kGauge);
    names.AddText("odLoad", loadFilter_);
    names.AddText("sdSave", saveFilter_);
    CreateStrip();
    // The script dialogs start in it.
    context_.platform.files->CreateFolders(options_.programFolder + "Scripts");
    return true;
}

SIZE ScriptPage::MinimumSize() {
    // The capture tools, the row of controls below the strip, the strip
    // itself and a few lines of the editor.
    return {kMinimumWidth,
            CaptureStrip::kHeight + kControlsHeight + kStripHeight + kGaugeHeight + kMinimumEditorHeight};
}

// The capture tools, the editor, the gauge, the tab strip and below it a
// row of controls. The line panel and the work window's handle sit just
// below the editor's bottom-right corner, at the strip's right end: over
// the editor they would cover its scroll bar, or be painted over by it.
void ScriptPage::Layout(int w, int h) {
    constexpr int kTools = CaptureStrip::kHeight;
    capture_->Layout(0, 0, w);
    // Clamped at 0 so a page shorter than the fixed bands gives an empty editor, not a negative
    // height.
    const int editorHeight = std::max(0, h - kTools - kControlsHeight - kStripHeight - kGaugeHeight);
    const int editorBottom = kTools + editorHeight;
    MoveWindow(editor_.Handle(), 0, kTools, w, editorHeight, TRUE);
    MoveWindow(gScript_, 0, editorBottom, w, kGaugeHeight, TRUE);
    const int stripTop = editorBottom + kGaugeHeight;
    // The strip leaves room for the line panel (50), the handle label (90) and 8 px of gaps. For w
    // = 600 it is 452 wide, the line panel starts at 456 and the handle label at 510, 86 wide.
    const int stripWidth = std::max(0, w - kLinePanelWidth - kHandleWidth - 8);
    MoveWindow(strip_.Handle(), 0, stripTop, stripWidth, kStripHeight, TRUE);
    MoveWindow(pPos_, stripWidth + 4, stripTop + 4, kLinePanelWidth, 16, TRUE);
    MoveWindow(lWorkwindowHandle_, stripWidth + kLinePanelWidth + 8, stripTop + 4, kHandleWidth - 4, 16, TRUE);
    // The control row sits 3 px below the top of the bottom band of kControlsHeight (28) px.
    const int y = h - kControlsHeight + 3;
    MoveWindow(bAdd_, 4, y, 22, 22, TRUE);
    MoveWindow(bRemove_, 28, y, 22, 22, TRUE);
    MoveWindow(edPause_, 56, y, 50, 21, TRUE);
    MoveWindow(msLabel_, 110, y + 3, 20, 16, TRUE);
    MoveWindow(cbDebug_, 134, y + 2, 60, 18, TRUE);
    // The rename panel takes the same row as bAdd to cbDebug, at most 240 px wide, so it covers
    // them while shown.
    MoveWindow(renamePanel_, 4, y - 1, std::min(w - 8, 240), 24, TRUE);
    // Anchored to the right edge: pause spans w−150 to w−80, start spans w−76 to w−4.
    MoveWindow(sbPause_, w - 150, y, 70, 22, TRUE);
    MoveWindow(btStart_, w - 76, y, 72, 22, TRUE);
}

LRESULT ScriptPage::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NOTIFY: {
            LRESULT result = 0;
            // OnNotify reports whether it handled the note. Only then is its result returned;
            // otherwise Page gets the message.
            if (OnNotify(*reinterpret_cast<const NMHDR*>(lp), result)) return result;
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            // Owner-drawn items of any other control fall through to Page.
            if (item->hwndItem != strip_.Handle()) break;
            strip_.Draw(*item);
            return TRUE;
        }
        case WM_TIMER:
            // The check timer is one-shot: it is killed before the check runs. Every other timer
            // id is taken as the hint timer, and none reaches Page.
            if (wp == timer::kCheck) {
                KillTimer(hwnd_, timer::kCheck);
                CheckShown();
            } else {
                OnHintTimer();
            }
            return 0;
        default:
            break;
    }
    return Page::OnMessage(msg, wp, lp);
}

// ---------------------------------------------------------------- settings

void ScriptPage::ApplyEditorSettings(const Settings& settings) {
    const ScriptSettings& s = settings.script;
    FontSpec font;
    font.name = s.editorFontName;
    font.size = s.editorFontSize;
    font.colour = s.editorFontColour;
    font.style = EditorFontStyleFromBits(s.editorFontStyle);
    editor_.SetFont(ToLogFont(font), ColourOf(font));
    editor_.SetGutterVisible(s.gutterVisible);
    editor_.SetTabSize(s.tabSize);
    editor_.SetAddSpaces(s.addSpaces);
    editor_.SetShowCommandHints(s.showCommandHint);
    // Repainted once, after every option is set.
    editor_.Refresh();
}

// The tabs: slot 0 with its file or the template, the other slots with
// their files, slot 99 as the procedures file; then the selected tab.
void ScriptPage::Apply(const Settings& settings) {
    ApplyEditorSettings(settings);
    const ScriptSettings& s = settings.script;
    options_.newScriptDelay = s.newScriptDelay;
    options_.newScriptPriority = s.scriptPriority;
    options_.scriptTemplate = settings.scriptTemplate;
    options_.reopenList = settings.lastScripts;
    for (const ScriptTab& tab : s.tabs) {
        // A tab saved without a delay gets the default for new scripts.
        const std::string delay = tab.delay.empty() ? s.newScriptDelay : tab.delay;
        if (tab.number == 0) {
            // Slot 0 is never added here. It is filled with its file, or else with the template
            // when one is set.
            if (!tab.fileName.empty()) tabs_->LoadIntoCurrent(tab.fileName, true);
            else if (!settings.scriptTemplate.empty()) SetEditorLines(settings.scriptTemplate);
        } else if (tab.number == core::ScriptEngine::kProceduresSlot) {
            tabs_->OpenProcedures(tab.fileName);
        } else {
            // A negative result means the slot could not be added. The tab is skipped, its delay
            // included.
            if (tabs_->Add(tab.number) < 0) continue;
            if (!tab.fileName.empty()) tabs_->LoadIntoCurrent(tab.fileName, true);
        }
        // The delay field is set after each tab, so the last tab processed leaves its delay in the
        // field.
        SetDelayField(delay);
    }
    // currentScript is a tab index, checked against the slot count before it is selected.
    if (s.currentScript >= 0 && s.currentScript < static_cast<int>(tabs_->Slots().size())) {
        tabs_->SetGate(true);
        tabs_->Select(s.currentScript);
    }
    // Every slot gets the game client found at start-up.
    if (const platform::Hwnd client = host_.StartupClientWindow()) {
        // Only scripts not yet bound to a window get the client, so a saved binding is kept.
        for (int slot : tabs_->Slots())
            if (auto script = context_.engine.Script(slot); script && !script->Binding().window) script->Bind(client);
    }
    RebuildReopenMenu();
}

void ScriptPage::Refresh(const Settings& settings) {
    options_.newScriptDelay = settings.script.newScriptDelay;
    options_.newScriptPriority = settings.script.scriptPriority;
    editor_.SetTabSize(settings.script.tabSize);
}

// The slot list: every tab with its file and delay, the current slot's
// delay from the field.
void ScriptPage::Capture(Settings& settings) {
    ScriptSettings& s = settings.script;
    // The field's delay reaches the script only while it is not running.
    if (auto script = Current(); script && !script->IsRunning()) script->SetLineDelay(DelayField());
    s.tabs.clear();
    for (int slot : tabs_->Slots()) {
        auto script = context_.engine.Script(slot);
        if (!script) continue;
        s.tabs.push_back(
            {slot, script->ScriptFileName(), slot == tabs_->CurrentSlot() ? DelayField() : script->LineDelay()});
    }
    s.currentScript = tabs_->CurrentIndex();
    settings.lastScripts = options_.reopenList;
    settings.scriptTemplate = options_.scriptTemplate;
}

void ScriptPage::RebuildReopenMenu() {
    HMENU reopen = context_.menus.Find(menu::kReopen);
    if (!reopen) return;
    while (GetMenuItemCount(reopen) > 0) DeleteMenu(reopen, 0, MF_BYPOSITION);
    const auto& list = options_.reopenList;
    // At most kReopenCount items. Item i gets the command kReopenFirst + i, and Reopen(i) maps it
    // back to the list.
    for (std::size_t i = 0; i < list.size() && i < kReopenCount; ++i)
        AppendMenuW(reopen, MF_STRING, cmd::kReopenFirst + static_cast<UINT>(i), Widen(list[i]).c_str());
}

// ---------------------------------------------------------------- commands

void ScriptPage::NewScript() { tabs_->Clear(); }

void ScriptPage::OpenScript() { tabs_->Open(); }

void ScriptPage::Reopen(int index) {
    // An index past the list, as from a stale menu, does nothing.
    if (index < 0 || index >= static_cast<int>(options_.reopenList.size())) return;
    // A copy, so the name does not depend on the list staying unchanged during the load.
    const std::string file = options_.reopenList[static_cast<std::size_t>(index)];
    tabs_->LoadIntoCurrent(file);
}

void ScriptPage::OpenProcedures() { tabs_->OpenProcedures(); }

void ScriptPage::SaveScript() { tabs_->Save(); }

void ScriptPage::SaveScriptAs() { tabs_->SaveAs(); }

void ScriptPage::StartButton() {
    // The auto check box has already toggled when the click arrives. Checked therefore means the
    // user pressed it down to start.
    if (SendMessageW(btStart_, BM_GETCHECK, 0, 0) == BST_CHECKED) StartCurrent();
    else StopCurrent();
}

void ScriptPage::StartStopCurrent() {
    if (CurrentRuns()) StopCurrent();
    else StartCurrent();
}

void ScriptPage::PauseButton() { TogglePause(); }

// As pressing the pause button.
void ScriptPage::PauseCurrent() {
    const bool down = SendMessageW(sbPause_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    // The button is flipped first, because TogglePause reads its new state.
    SendMessageW(sbPause_, BM_SETCHECK, down ? BST_UNCHECKED : BST_CHECKED, 0);
    TogglePause();
}

void ScriptPage::StepBoxClicked() {
    if (auto s = Current()) s->SetStepMode(StepBox());
}

void ScriptPage::PauseAll() {
    tabs_->PauseAll();
    ShowRunState();
}

void ScriptPage::PauseResumeAll() {
    tabs_->TogglePauseAll();
    ShowRunState();
}

void ScriptPage::StartAll() {
    tabs_->StartAll();
    ShowRunState();
}

void ScriptPage::StopAll() {
    tabs_->StopAll();
    ShowRunState();
}

void ScriptPage::AddTab() {
    tabs_->Add();
    ShowRunState();
}

void ScriptPage::RemoveTab() {
    tabs_->Remove(tabs_->CurrentIndex());
    ShowRunState();
}

void ScriptPage::RenameOk() { FinishRename(true); }

void ScriptPage::RenameCancel() { FinishRename(false); }

// The tab menu's items act on the tab the menu was opened on.
void ScriptPage::TabMenuRemove() {
    // tabMenuIndex_ is −1 when no tab was under the menu, and then the item does nothing.
    if (tabMenuIndex_ >= 0) tabs_->Remove(tabMenuIndex_);
}

void ScriptPage::TabMenuClear() {
    if (tabMenuIndex_ >= 0) tabs_->Clear(tabMenuIndex_);
}

void ScriptPage::TabMenuRename() {
    if (tabMenuIndex_ >= 0) ShowRename(tabMenuIndex_);
}

void ScriptPage::TabMenuClose() {
    if (tabMenuIndex_ >= 0) tabs_->Close(tabMenuIndex_);
}

// ---------------------------------------------------------------- run controls

std::shared_ptr<core::TScanThread> ScriptPage::Current() { return context_.engine.Script(tabs_->CurrentSlot()); }

// A script already asked to stop counts as not running.
bool ScriptPage::CurrentRuns() {
    auto s = Current();
    return s && s->IsRunning() && !s->StopRequested();
}

bool ScriptPage::CurrentPaused() {
    auto s = Current();
    // The running check comes first, so a stopping script never shows as paused.
    return CurrentRuns() && s->IsPaused();
}

void ScriptPage::StartCurrent() {
    // The button goes down before the start. Each run-control change ends in RunStateShown, so the
    // strip and the host follow.
    SetStartButton(true);
    tabs_->StartCurrent();
    ShowWorkWindowHandle();
    RunStateShown();
}

void ScriptPage::StopCurrent() {
    SetStartButton(false);
    tabs_->StopCurrent();
    RunStateShown();
}

void ScriptPage::TogglePause() {
    if (SendMessageW(sbPause_, BM_GETCHECK, 0, 0) == BST_CHECKED) tabs_->PauseDown();
    else tabs_->PauseUp();
    RunStateShown();
}

void ScriptPage::RunStateShown() {
    strip_.Redraw();
    host_.RunStateChanged();
}

void ScriptPage::ShowRunState() {
    tabs_->ShowRunState();
    RunStateShown();
}

ScriptTabs::RefreshResult ScriptPage::RefreshTabs() {
    // The refresh result is returned unchanged. Only its tabsChanged flag is used here.
    const ScriptTabs::RefreshResult r = tabs_->Refresh();
    if (r.tabsChanged) {
        strip_.Redraw();
        // A script that ended or paused by itself: the buttons follow.
        const bool down = SendMessageW(btStart_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // When the start button's state no longer matches the script, as with one that ended by
        // itself, the whole run state is shown again.
        if (Current() && down != CurrentRuns()) ShowRunState();
    }
    ShowWorkWindowHandle();
    return r;
}

void ScriptPage::ShowWorkWindowHandle() {
    auto s = Current();
    // 0 is shown when the slot has no script.
    const platform::Hwnd w = s ? s->Binding().window : 0;
    if (!lWorkwindowHandle_) return;
    // The tab refresh calls this four times a second: redraw on changes only.
    const std::wstring text = std::to_wstring(w);
    wchar_t shown[32]{};
    // 32 characters hold the decimal text of any handle value.
    GetWindowTextW(lWorkwindowHandle_, shown, 32);
    if (text != shown) SetWindowTextW(lWorkwindowHandle_, text.c_str());
}

void ScriptPage::LoadIntoCurrent(const std::string& file) { tabs_->LoadIntoCurrent(file); }

// Text from a menu goes where the caret is, unless the script is locked.
void ScriptPage::InsertAtCaret(const std::string& text) {
    // A disabled editor means a locked script, and nothing is inserted.
    if (!IsWindowEnabled(editor_.Handle())) return;
    if (editor_.InsertAtCaret(text)) SetFocus(editor_.Handle());
}

void ScriptPage::FocusEditorIfShown() {
    // Focus goes only to an editor that exists, is visible and accepts input.
    if (editor_.Handle() && IsWindowVisible(editor_.Handle()) && IsWindowEnabled(editor_.Handle()))
        SetFocus(editor_.Handle());
}

// ---------------------------------------------------------------- the host's calls

void ScriptPage::ShowPausedState(int slot) {
    // Other slots' pauses show only through the strip, when it is next redrawn.
    if (slot != tabs_->CurrentSlot()) return;
    // Paused by the script itself: as the pause button going down.
    SetPauseButton(true, true);
    // The editor is enabled and editable while the script is paused.
    SetEditorAccess(true, false);
    strip_.Redraw();
}

void ScriptPage::RefreshRunButtons(int slot) {
    // A slot that is not shown only changes its mark on the strip.
    if (slot == tabs_->CurrentSlot()) ShowRunState();
    else strip_.Redraw();
}

void ScriptPage::ShowCurrentLineOf(int slot, int line) {
    if (slot == tabs_->CurrentSlot()) ShowCurrentLine(line);
}

std::vector<core::TabInfo> ScriptPage::TabInfos() {
    std::vector<core::TabInfo> tabs;
    for (int slot : tabs_->Slots()) {
        auto s = context_.engine.Script(slot);
        // A slot without a script gets an empty name but still keeps its entry.
        tabs.push_back({slot, s ? FileNameOnly(s->ScriptFileName()) : std::string()});
    }
    return tabs;
}

// The caption is the slot number, not the file name.
std::string ScriptPage::ActiveScriptCaption() { return std::to_string(tabs_->CurrentSlot()); }

bool ScriptPage::LoadScript(const std::string& slotText, const std::string& file) {
    // The slot arrives as text, from a script's own command.
    return tabs_->LoadFromScript(slotText, file);
}

}  // namespace dravnik::ui
