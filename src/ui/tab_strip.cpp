#include "ui/tab_strip.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace dravnik::ui {

TabStrip::~TabStrip() {
    if (hwnd_ && IsWindow(hwnd_)) RemoveWindowSubclass(hwnd_, &TabStrip::SubclassProc, 1);
}

bool TabStrip::Create(HWND parent, int id, HINSTANCE instance, HFONT font) {
    hwnd_ = CreateWindowExW(0, WC_TABCONTROLW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_BOTTOM | TCS_FIXEDWIDTH | TCS_OWNERDRAWFIXED |
                                TCS_FOCUSNEVER,
                            0, 0, 10, kTabHeight + 4, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            instance, nullptr);
    if (!hwnd_) return false;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(hwnd_, TCM_SETITEMSIZE, 0, MAKELPARAM(kTabWidth, kTabHeight));
    SendMessageW(hwnd_, TCM_SETPADDING, 0, MAKELPARAM(0, 0));
    SetWindowSubclass(hwnd_, &TabStrip::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

void TabStrip::SetTabs(const std::vector<int>& slots, int current) {
    if (slots != slots_) {
        slots_ = slots;
        SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            std::wstring caption = std::to_wstring(slots_[i]);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(hwnd_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        // The captions as the strip's window text too, for screen readers
        // and for tests that look from another process.
        std::wstring all;
        for (std::size_t i = 0; i < slots_.size(); ++i) all += (i ? L"," : L"") + std::to_wstring(slots_[i]);
        SetWindowTextW(hwnd_, all.c_str());
    }
    if (SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0) != current) SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
    Redraw();
}

void TabStrip::SetOptions(bool colours, bool marks) {
    colours_ = colours;
    marks_ = marks;
    Redraw();
}

void TabStrip::Redraw() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

int TabStrip::TabAt(POINT p) const {
    TCHITTESTINFO hit{};
    hit.pt = p;
    return static_cast<int>(SendMessageW(hwnd_, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

int TabStrip::MarkAt(int index, POINT p) const {
    if (!marks_ || index < 0) return 0;
    RECT r{};
    if (!SendMessageW(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) return 0;
    if (p.y < r.bottom - kMarkHeight || p.y >= r.bottom) return 0;
    if (p.x >= r.left + 2 && p.x < r.left + 10) return 1;
    if (p.x >= r.right - 10 && p.x < r.right - 2) return 2;
    return 0;
}

void TabStrip::Draw(const DRAWITEMSTRUCT& item) {
    const int index = static_cast<int>(item.itemID);
    if (index < 0 || index >= static_cast<int>(slots_.size())) return;
    const int slot = slots_[static_cast<std::size_t>(index)];
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_WINDOW : COLOR_BTNFACE));

    // The control hands an unselected tab a rectangle a few pixels high
    // inside its frame and clips to it: too low for a caption above the
    // marks. Captions and marks are laid out on the whole tab instead, as
    // the mouse finds the marks there too.
    RECT tab{};
    if (!SendMessageW(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab))) tab = item.rcItem;
    const int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom);

    const int state = colours_ && runState ? runState(slot) : 0;
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (state == 1) text = kRunningColour;
    else if (state == 2) text = RGB(255, 0, 0);
    SetTextColor(dc, text);
    SetBkMode(dc, TRANSPARENT);
    const std::wstring caption = std::to_wstring(slot);
    RECT above{tab.left + 1, tab.top + 1, tab.right - 1, tab.bottom};
    if (marks_) {
        const RECT green{tab.left + 2, tab.bottom - kMarkHeight, tab.left + 10, tab.bottom};
        const RECT red{tab.right - 10, tab.bottom - kMarkHeight, tab.right - 2, tab.bottom};
        HBRUSH g = CreateSolidBrush(kRunningColour);
        HBRUSH rd = CreateSolidBrush(kStopMarkColour);
        FillRect(dc, &green, g);
        FillRect(dc, &red, rd);
        DeleteObject(g);
        DeleteObject(rd);
        above.bottom = tab.bottom - kMarkHeight;
    }
    // The digits stand on the marks' band: the marks never cover them; only
    // the leading above the digits may be cut. Without marks they are
    // centred in the tab.
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int digits = static_cast<int>(tm.tmAscent - tm.tmInternalLeading);
    const int baseline = marks_ ? above.bottom : std::min<int>(above.bottom, (above.top + above.bottom + digits) / 2);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    ExtTextOutW(dc, (tab.left + tab.right) / 2, baseline, ETO_CLIPPED, &above, caption.c_str(),
                static_cast<UINT>(caption.size()), nullptr);
    RestoreDC(dc, saved);
}

LRESULT CALLBACK TabStrip::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<TabStrip*>(data);
    if (msg == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, &TabStrip::SubclassProc, 1);
        self->hwnd_ = nullptr;
        return DefSubclassProc(hwnd, msg, wp, lp);
    }
    return self->Handle(msg, wp, lp);
}

LRESULT TabStrip::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_MOUSEMOVE: {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            const int index = TabAt(p);
            RECT r{};
            bool band = false;
            if (index >= 0 && SendMessageW(hwnd_, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)))
                band = p.y >= r.bottom - kMarkHeight && p.y < r.bottom;
            if (onGate) onGate(!(marks_ && band));
            if (index != hover_) {
                hover_ = index;
                if (onHover) onHover(index);
            }
            if (!tracking_) {
                TRACKMOUSEEVENT t{};
                t.cbSize = sizeof t;
                t.dwFlags = TME_LEAVE;
                t.hwndTrack = hwnd_;
                tracking_ = TrackMouseEvent(&t) != FALSE;
            }
            break;
        }
        case WM_MOUSELEAVE:
            tracking_ = false;
            hover_ = -2;
            if (onGate) onGate(true);
            if (onHover) onHover(-2);
            break;
        case WM_LBUTTONUP: {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            const int index = TabAt(p);
            const int mark = MarkAt(index, p);
            const LRESULT result = DefSubclassProc(hwnd_, msg, wp, lp);
            if (mark == 1 && onStartMark) onStartMark(slots_[static_cast<std::size_t>(index)]);
            else if (mark == 2 && onStopMark) onStopMark(slots_[static_cast<std::size_t>(index)]);
            return result;
        }
        case WM_RBUTTONUP: {
            const POINT p{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            const int index = TabAt(p);
            if (index >= 0 && onTabMenu) {
                POINT screen = p;
                ClientToScreen(hwnd_, &screen);
                onTabMenu(index, screen);
                return 0;
            }
            break;
        }
        default:
            break;
    }
    return DefSubclassProc(hwnd_, msg, wp, lp);
}

}  // namespace dravnik::ui
