/*
 * Shows a topmost popup holding a list box of window entries, placed right under a given control.
 * Open builds the popup and its list on first use, then refills and resizes them on every call.
 * The list's subclass procedure and the popup's own handler both pass choices to Choose, which
 * copies the entry, hides the popup and only then calls onChoose. Losing activation hides the
 * popup too, so the same window is reused on the next open.
 */
#include "ui/window_list_popup.h"
// after windows.h
#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {
constexpr int kRows = 17;
constexpr int kWidth = 200;
}  // namespace

WindowListPopup::WindowListPopup(HINSTANCE instance, HWND owner, HFONT font) : FormWindow(instance, owner), font_(font) {}

void WindowListPopup::Open(HWND under, std::vector<WindowListEntry> entries) {
    // Popup and list are made once; later opens reuse them, so the subclass is installed only
    // once.
    if (!hwnd_) {
        Class cls;
        cls.name = L"TDravnikWindowList";
        Place place;
        place.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
        place.style = WS_POPUP | WS_BORDER;
        place.width = kWidth;
        place.height = 100;
        if (!Create(cls, L"", place)) return;
        list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                0, 0, kWidth, 100, hwnd_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kWindowListBox)), instance_, nullptr);
        if (font_) SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SetWindowSubclass(list_, &WindowListPopup::ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    // Kept so a chosen index can be mapped back to the whole entry, not just its text.
    entries_ = std::move(entries);
    SendMessageW(list_, LB_RESETCONTENT, 0, 0);
    for (const WindowListEntry& e : entries_)
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(e.text).c_str()));
    const int rowHeight = static_cast<int>(SendMessageW(list_, LB_GETITEMHEIGHT, 0, 0));
    // The client area is 17 rows of the list's item height, or of 16 pixels when the list reports
    // none; 15-pixel rows give 255 pixels.
    RECT frame{0, 0, kWidth, kRows * (rowHeight > 0 ? rowHeight : 16)};
    // Grows the client rectangle to the outer size that the popup's border needs.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    RECT button{};
    GetWindowRect(under, &button);
    SetWindowPos(hwnd_, HWND_TOPMOST, button.left, button.bottom, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_SHOWWINDOW);
    RECT inner{};
    GetClientRect(hwnd_, &inner);
    MoveWindow(list_, 0, 0, inner.right, inner.bottom, TRUE);
    SetForegroundWindow(hwnd_);
    SetFocus(list_);
}

void WindowListPopup::Close() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void WindowListPopup::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    // Copied before the callback runs: if the handler calls Open again, entries_ is replaced and a
    // reference into it would no longer hold.
    const WindowListEntry entry = entries_[static_cast<std::size_t>(index)];
    // A negative key state means Shift is held at the moment of choosing.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    Close();
    if (onChoose) onChoose(entry, shift);
}

LRESULT CALLBACK WindowListPopup::ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* popup = reinterpret_cast<WindowListPopup*>(self);
    switch (msg) {
        case WM_LBUTTONUP: {
            // The list handles the release first so its selection moves; LB_ITEMFROMPOINT sets the
            // high word when the point lies outside every item, and then nothing is chosen.
            const LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
            const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lp);
            if (HIWORD(hit) == 0) popup->Choose(LOWORD(hit));
            return r;
        }
        case WM_KEYDOWN:
            if (wp == VK_RETURN) {
                popup->Choose(static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0)));
                return 0;
            }
            if (wp == VK_ESCAPE) {
                popup->Close();
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            // Asks for every key, so Enter and Escape reach this procedure instead of being used
            // for dialog navigation.
            return DLGC_WANTALLKEYS;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &WindowListPopup::ListProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT WindowListPopup::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ACTIVATE:
            // Clicking anywhere else deactivates the popup, which hides it.
            if (LOWORD(wp) == WA_INACTIVE) Close();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == cmd::kWindowListBox && HIWORD(wp) == LBN_DBLCLK)
                Choose(static_cast<int>(SendMessageW(list_, LB_GETCURSEL, 0, 0)));
            return 0;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
