// The strip of script tabs: its notifications and menu, the rename panel,
// and the hint below the strip that shows file names and command captions.
#include "ui/script_page.h"
// after windows.h
#include <commctrl.h>

#include <algorithm>

#include "core/codepage.h"
#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/script_files.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr UINT_PTR kHintTimer = timer::kStripHint;
constexpr int kHintTicks = 16;  // the hint's time: 16 ticks of 200 ms

}  // namespace

void ScriptPage::CreateStrip() {
    strip_.Create(hwnd_, cmd::kTabStrip, instance_, context_.font);
    context_.controls.Add("tScript", strip_.Handle());
    strip_.runState = [this](int slot) { return tabs_->RunState(slot); };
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
    renamePanel_ = CreatePanel(instance_, hwnd_, 0, 0, 240, 24);
    auto add = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int id, int x, int w, DWORD ex = 0) {
        HWND c = CreateWindowExW(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, 1, w, 22, renamePanel_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(context_.font), FALSE);
        return c;
    };
    renameLabel_ = add(L"STATIC", L"0 ->", SS_CENTERIMAGE, 0, 0, 40);
    renameEdit_ = add(L"EDIT", L"0", ES_NUMBER | WS_TABSTOP, cmd::kRenameEdit, 42, 40, WS_EX_CLIENTEDGE);
    renameUpDown_ = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                    WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 0, 0,
                                    renamePanel_, nullptr, instance_, nullptr);
    SendMessageW(renameUpDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(renameEdit_), 0);
    SendMessageW(renameUpDown_, UDM_SETRANGE32, 0, 98);
    add(L"BUTTON", L"Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, cmd::kRenameOk, 100, 60);
    add(L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, cmd::kRenameCancel, 164, 70);
}

bool ScriptPage::OnNotify(const NMHDR& n, LRESULT& result) {
    if (n.hwndFrom != strip_.Handle()) return false;
    if (n.code == TCN_SELCHANGING) {
        // The gate: a click on a run mark does not switch tabs.
        if (!tabs_->GateOpen()) {
            tabs_->SetGate(true);
            result = TRUE;
            return true;
        }
        result = FALSE;
        return true;
    }
    if (n.code == TCN_SELCHANGE) {
        const int index = static_cast<int>(SendMessageW(strip_.Handle(), TCM_GETCURSEL, 0, 0));
        if (!tabs_->Select(index)) TabsChanged();
        ShowRunState();
        result = 0;
        return true;
    }
    return false;
}

// The menu's items are commands of the main window; they act on the tab
// the menu was opened on.
void ScriptPage::OnTabMenu(int index, POINT at) {
    HMENU menu = context_.menus.Find(menu::kTabs);
    if (!menu) return;
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, context_.main, nullptr));
    tabMenuIndex_ = index;
    if (chosen) SendMessageW(context_.main, WM_COMMAND, chosen, 0);
    tabMenuIndex_ = -1;
    ShowRunState();
}

void ScriptPage::ShowRename(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_->Slots().size())) return;
    renameIndex_ = index;
    const int slot = tabs_->Slots()[static_cast<std::size_t>(index)];
    SetWindowTextW(renameLabel_, (std::to_wstring(slot) + L" ->").c_str());
    SendMessageW(renameUpDown_, UDM_SETPOS32, 0, std::min(slot, 98));
    ShowWindow(renamePanel_, SW_SHOW);
    SetWindowPos(renamePanel_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFocus(renameEdit_);
}

void ScriptPage::FinishRename(bool ok) {
    if (ok) {
        const auto number = core::ToInt(Narrow(WindowTextOf(renameEdit_)));
        // A number in use leaves the panel open.
        if (!number || !tabs_->Rename(renameIndex_, *number)) return;
    }
    ShowWindow(renamePanel_, SW_HIDE);
    renameIndex_ = -1;
}

// ---------------------------------------------------------------- hints

// The command hint and the file-name hints share one window 8 pixels below
// the tab strip and one timer, which takes the hint away again: the window
// itself keeps no time of its own.
void ScriptPage::ShowStripHint(const std::string& text) {
    if (!tabHint_) tabHint_ = std::make_unique<HintWindow>(instance_);
    RECT strip{};
    GetWindowRect(strip_.Handle(), &strip);
    tabHint_->Show(platform::win32::WidenUtf8(text), strip.left, strip.bottom + 8, -1, -1, 0);
    hintTicks_ = 0;
    pointerLeftStrip_ = false;
    if (!hintTimerOn_) hintTimerOn_ = SetTimer(hwnd_, kHintTimer, 200, nullptr) != 0;
}

POINT ScriptPage::BelowStrip() const {
    RECT strip{};
    GetWindowRect(strip_.Handle(), &strip);
    return {strip.left, strip.bottom};
}

void ScriptPage::ShowCommandHint(const std::string& caption) {
    if (tabHint_) tabHint_->Hide();
    // The tab whose file name was shown last shows it again.
    hintTab_ = -2;
    ShowStripHint(caption);
}

// File-name hints: the slot's file name below the strip while the pointer
// rests on its tab.
void ScriptPage::OnTabHover(int index) {
    if (index == -2) {
        // Left the strip: the next tick takes the hint away.
        pointerLeftStrip_ = true;
        return;
    }
    if (!context_.settings.dravnik.showScriptNames) return;
    if (index < 0) {
        if (tabHint_) tabHint_->Hide();
        hintTab_ = -1;
        return;
    }
    if (index == hintTab_) return;
    hintTab_ = index;
    auto s = context_.engine.Script(tabs_->Slots()[static_cast<std::size_t>(index)]);
    const std::string name = s ? core::Cp1251ToUtf8(FileNameOnly(s->ScriptFileName())) : std::string();
    ShowStripHint(name.empty() ? std::string(" ") : name);
}

// A command hint shown while the pointer is elsewhere stays its full time;
// a file-name hint goes once the pointer has left the strip.
void ScriptPage::OnHintTimer() {
    ++hintTicks_;
    if (hintTicks_ >= kHintTicks || pointerLeftStrip_) {
        if (tabHint_) tabHint_->Hide();
        KillTimer(hwnd_, kHintTimer);
        hintTimerOn_ = false;
        hintTab_ = -2;
    }
}

}  // namespace dravnik::ui
