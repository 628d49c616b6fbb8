/*
 * Builds the Edit HotKeys tool window lazily on the first Edit and reports a chosen key through
 * onApply. Edit fixes which entry is being edited and sets the list and boxes; ClearChoice forgets
 * that entry. Apply fires only with an entry, a selected key and the Apply button enabled, and
 * selecting a key in the list is what enables the button. Before the window is built, the reading
 * methods give an empty key, no modifiers and a disabled Apply.
 */
#include "ui/edit_hotkeys_window.h"

#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/hotkey_keys.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {
// Client-area size; the controls below are placed inside this 200 × 262 box.
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 262;
}  // namespace

EditHotkeysWindow::EditHotkeysWindow(HINSTANCE instance, HWND owner)
    : FloatingWindow(instance, owner, Placement::OwnerCentre) {}

bool EditHotkeysWindow::Build() {
    Class cls;
    cls.name = L"TfmEditHotKeys";
    Place place = Place::Sized(WS_CAPTION | WS_SYSMENU | WS_POPUP | WS_CLIPCHILDREN,
                               WS_EX_TOOLWINDOW, kClientWidth, kClientHeight);
    if (!Create(cls, L"Edit HotKeys", place)) return false;
    caption_ = AddControl(L"STATIC", L"", SS_LEFTNOWORDWRAP, 8, 6, kClientWidth - 16, 16);
    keys_ = AddControl(L"LISTBOX", L"", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_BORDER, 8, 26, 110, 196,
                       cmd::kEditHotkeysKeys);
    // The list holds the names from HotkeyEditKeyNames in their order; ChosenKey reads the
    // selected name back as the key.
    for (std::string_view name : HotkeyEditKeyNames())
        SendMessageW(keys_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    shift_ = AddControl(L"BUTTON", L"Shift", BS_AUTOCHECKBOX | WS_TABSTOP, 128, 30, 64, 18, cmd::kEditHotkeysShift);
    alt_ = AddControl(L"BUTTON", L"Alt", BS_AUTOCHECKBOX | WS_TABSTOP, 128, 52, 64, 18, cmd::kEditHotkeysAlt);
    ctrl_ = AddControl(L"BUTTON", L"Ctrl", BS_AUTOCHECKBOX | WS_TABSTOP, 128, 74, 64, 18, cmd::kEditHotkeysCtrl);
    // Apply starts disabled; a key selection, or Edit with applyEnabled, turns it on.
    apply_ = AddControl(L"BUTTON", L"Apply", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 128, 170, 64, 24,
                        cmd::kEditHotkeysApply);
    AddControl(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, 128, 198, 64, 24, cmd::kEditHotkeysClose);
    return true;
}

void EditHotkeysWindow::Edit(int entry, const std::wstring& caption, const std::string& key, std::uint8_t modifiers,
                             bool showKey, bool applyEnabled) {
    // The window is built on first use; if building fails, the entry is not taken.
    if (!hwnd_ && !Build()) return;
    entry_ = entry;
    SetWindowTextW(caption_, caption.c_str());
    if (showKey) {
        // Searches the whole list from the top for the exact name, compared the way list boxes
        // compare, without regard to case. A key that is not in the list leaves nothing selected.
        const LRESULT at = SendMessageW(keys_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(Widen(key).c_str()));
        SendMessageW(keys_, LB_SETCURSEL, static_cast<WPARAM>(at == LB_ERR ? -1 : at), 0);
    } else {
        SendMessageW(keys_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // Without a key the boxes are cleared too, whatever modifiers were passed in.
        modifiers = 0;
    }
    SendMessageW(shift_, BM_SETCHECK, (modifiers & hotkeymod::kShift) ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(alt_, BM_SETCHECK, (modifiers & hotkeymod::kAlt) ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(ctrl_, BM_SETCHECK, (modifiers & hotkeymod::kCtrl) ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableApply(applyEnabled);
}

void EditHotkeysWindow::ClearChoice() {
    // The entry is forgotten even when the window was never built, so a later Apply has nothing to
    // apply to.
    entry_ = -1;
    if (!hwnd_) return;
    SetWindowTextW(caption_, L"");
    SendMessageW(keys_, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    for (HWND box : {shift_, alt_, ctrl_}) SendMessageW(box, BM_SETCHECK, BST_UNCHECKED, 0);
    EnableApply(false);
}

void EditHotkeysWindow::EnableApply(bool on) {
    // Before Build there is no button and this does nothing; Build creates the button disabled.
    if (apply_) EnableWindow(apply_, on);
}

bool EditHotkeysWindow::ApplyEnabled() const { return apply_ && IsWindowEnabled(apply_); }

std::string EditHotkeysWindow::ChosenKey() const {
    if (!keys_) return {};
    const LRESULT at = SendMessageW(keys_, LB_GETCURSEL, 0, 0);
    if (at == LB_ERR) return {};
    wchar_t text[64]{};
    // A name too long for the 64-character buffer comes back as no key rather than cut short.
    if (SendMessageW(keys_, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >= 63) return {};
    SendMessageW(keys_, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return Narrow(text);
}

std::uint8_t EditHotkeysWindow::ChosenModifiers() const {
    std::uint8_t m = 0;
    if (shift_ && SendMessageW(shift_, BM_GETCHECK, 0, 0) == BST_CHECKED) m |= hotkeymod::kShift;
    if (alt_ && SendMessageW(alt_, BM_GETCHECK, 0, 0) == BST_CHECKED) m |= hotkeymod::kAlt;
    if (ctrl_ && SendMessageW(ctrl_, BM_GETCHECK, 0, 0) == BST_CHECKED) m |= hotkeymod::kCtrl;
    return m;
}

void EditHotkeysWindow::Apply() {
    const std::string key = ChosenKey();
    // No entry, no selected key or a disabled Apply button means no call.
    if (entry_ < 0 || key.empty() || !ApplyEnabled()) return;
    if (onApply) onApply(entry_, key, ChosenModifiers());
}

LRESULT EditHotkeysWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        switch (LOWORD(wp)) {
            case cmd::kEditHotkeysApply: Apply(); return 0;
            // Close goes through WM_CLOSE, so it is handled like closing from the caption.
            case cmd::kEditHotkeysClose: SendMessageW(hwnd_, WM_CLOSE, 0, 0); return 0;
            // Choosing another key for the hotkey being edited is what
            // Apply is for, registered or not: a key another program holds
            // could otherwise never be replaced.
            case cmd::kEditHotkeysKeys:
                // Only a change of the selected key turns Apply on, and only while an entry is
                // being edited; ticking a modifier box alone does not.
                if (HIWORD(wp) == LBN_SELCHANGE && entry_ >= 0) EnableApply(true);
                return 0;
            default: break;
        }
    }
    return FloatingWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
