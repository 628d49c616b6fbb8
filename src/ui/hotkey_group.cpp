/*
 * Builds and drives the hotkey controls of page Add: an enable box, a framed scrolling list with
 * one check box and one key-label button per named hotkey, and a list-view grid with one row per
 * script slot. ListPanel scrolls a taller content panel and forwards WM_COMMAND and WM_NOTIFY to
 * the page, so OnControl receives the list's clicks. GridPanel parents the list view, turns
 * NM_CLICK into a row and column and draws some columns bold. Grid rows are found by their lParam,
 * which holds the slot number. Clicks go out through HotkeyGroupEvents, and state comes back
 * through the setters.
 */
#include "ui/hotkey_group.h"
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {

// The group's place on the page, from its corner.
constexpr int kWidth = 200;
constexpr int kFrameTop = 20;
constexpr int kFrameHeight = 172;
constexpr int kRowHeight = 19;
// 20 + 172 + 4 = 196: the grid starts 4 pixels below the frame.
constexpr int kGridTop = kFrameTop + kFrameHeight + 4;
constexpr int kGridHeight = 100;

// The id travels in the HMENU argument as child controls require; the font is sent only when both
// window and font exist, and null is returned when creation fails.
HWND Make(HWND parent, HINSTANCE instance, HFONT font, const wchar_t* cls, const std::wstring& text, DWORD style,
          int x, int y, int w, int h, int id, DWORD exStyle = 0) {
    HWND c = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (c && font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return c;
}

}  // namespace

// ---------------------------------------------------------------- the scrolling list

// A window with a vertical scroll bar over a taller panel that holds the
// rows; commands go on to the page, a right click comes back to the group.
class HotkeyGroup::ListPanel final : public FormWindow {
public:
    // The content panel spans the client width, which excludes the scroll bar, and is
    // contentHeight tall. The scroll range 0..contentHeight-1 with a page of the client height
    // makes the thumb show the visible share.
    ListPanel(HINSTANCE instance, HWND page, int x, int y, int w, int h, int contentHeight)
        : FormWindow(instance, page), contentHeight_(contentHeight) {
        Class cls;
        cls.name = L"TDravnikHotkeyList";
        Place place;
        place.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN;
        // WS_EX_CONTROLPARENT lets dialog-style Tab navigation step into the child controls.
        place.exStyle = WS_EX_CONTROLPARENT;
        place.x = x;
        place.y = y;
        place.width = w;
        place.height = h;
        place.parent = page;
        Create(cls, L"", place);
        RECT inner{};
        GetClientRect(hwnd_, &inner);
        content_ = CreatePanel(instance, hwnd_, 0, 0, inner.right, contentHeight, WS_EX_CONTROLPARENT);
        ShowWindow(content_, SW_SHOW);
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMax = contentHeight - 1;
        si.nPage = static_cast<UINT>(inner.bottom);
        SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
    }
    HWND Content() const { return content_; }
    // Receives the window under a right click, taken from WM_CONTEXTMENU's wParam.
    std::function<void(HWND control)> onContextMenu;

private:
    // Clamps to 0..contentHeight minus client height; e.g. content 300 and client 140 allow
    // 0..160. The panel then moves up by pos so that band shows.
    void ScrollTo(int pos) {
        RECT inner{};
        GetClientRect(hwnd_, &inner);
        pos = std::clamp(pos, 0, std::max(0, contentHeight_ - static_cast<int>(inner.bottom)));
        SetScrollPos(hwnd_, SB_VERT, pos, TRUE);
        SetWindowPos(content_, nullptr, 0, -pos, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        switch (msg) {
            case WM_COMMAND:
            case WM_NOTIFY:
                // Forwarded to the page so its own command routing, and so HotkeyGroup::OnControl,
                // sees clicks from controls inside the list.
                return SendMessageW(GetParent(hwnd_), msg, wp, lp);
            case WM_CONTEXTMENU:
                if (onContextMenu) onContextMenu(reinterpret_cast<HWND>(wp));
                return 0;
            case WM_MOUSEWHEEL:
                // One notch (delta 120) scrolls three rows, 57 pixels, up for a positive delta and
                // down for a negative one; integer division makes a partial delta under 120 scroll
                // nothing.
                ScrollTo(GetScrollPos(hwnd_, SB_VERT) - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3 * kRowHeight);
                return 0;
            case WM_VSCROLL: {
                SCROLLINFO si{};
                si.cbSize = sizeof si;
                si.fMask = SIF_ALL;
                GetScrollInfo(hwnd_, SB_VERT, &si);
                int pos = si.nPos;
                switch (LOWORD(wp)) {
                    case SB_LINEUP: pos -= kRowHeight; break;
                    case SB_LINEDOWN: pos += kRowHeight; break;
                    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
                    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
                    case SB_THUMBTRACK:
                    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
                    case SB_TOP: pos = 0; break;
                    // contentHeight is past the last position; ScrollTo clamps it to the last
                    // valid one.
                    case SB_BOTTOM: pos = contentHeight_; break;
                    default: break;
                }
                ScrollTo(pos);
                return 0;
            }
            default:
                return FormWindow::OnMessage(msg, wp, lp);
        }
    }
    HWND content_ = nullptr;
    int contentHeight_;
};

// The list view of the grid with its own parent, which gets its
// notifications: clicks by column, and the bold number and marks.
class HotkeyGroup::GridPanel final : public FormWindow {
public:
    // Only a host window: the list view is created inside it by HotkeyGroup::Create, so the list
    // view's notifications arrive here.
    GridPanel(HINSTANCE instance, HWND page, int x, int y, int w, int h) : FormWindow(instance, page) {
        Class cls;
        cls.name = L"TDravnikHotkeyGrid";
        Place place;
        place.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
        place.x = x;
        place.y = y;
        place.width = w;
        place.height = h;
        place.parent = page;
        Create(cls, L"", place);
    }
    std::function<void(int row, int column)> onClick;
    // The font is borrowed: HotkeyGroup creates and deletes it.
    HFONT bold = nullptr;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg != WM_NOTIFY) return FormWindow::OnMessage(msg, wp, lp);
        const auto* n = reinterpret_cast<const NMHDR*>(lp);
        // A subitem hit test on the click point gives the column; clicks below the last row give
        // iItem -1 and are dropped.
        if (n->code == NM_CLICK) {
            const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lp);
            LVHITTESTINFO hit{};
            hit.pt = item->ptAction;
            SendMessageW(n->hwndFrom, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.iItem >= 0 && onClick) onClick(hit.iItem, hit.iSubItem);
            return 0;
        }
        if (n->code == NM_CUSTOMDRAW) {
            auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
            switch (draw->nmcd.dwDrawStage) {
                // Requesting item, then subitem, notifications lets each cell choose its font.
                case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
                case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
                case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
                    const int c = draw->iSubItem;
                    const bool strong =
                        c == hotkeygrid::kNumber || c == hotkeygrid::kStartMark || c == hotkeygrid::kPauseMark;
                    // The number and mark columns get the bold font when there is one. Every other
                    // cell reselects the list's own font, since the DC keeps the last one selected
                    // and bold would otherwise carry over.
                    SelectObject(draw->nmcd.hdc, strong && bold ? bold : reinterpret_cast<HFONT>(
                                                                             SendMessageW(n->hwndFrom, WM_GETFONT, 0, 0)));
                    return CDRF_NEWFONT;
                }
                default: return CDRF_DODEFAULT;
            }
        }
        // Other notifications are answered with 0 and never reach the base class.
        return 0;
    }
};

// ---------------------------------------------------------------- the group

HotkeyGroup::HotkeyGroup(HotkeyGroupEvents& events) : events_(events) {}

// The bold font is deleted here; the GridPanel holds only its handle.
HotkeyGroup::~HotkeyGroup() {
    if (bold_) DeleteObject(bold_);
}

// The enable box and frame go through site.Add. ListPanel and GridPanel are created straight on
// site.page, so site.origin is added to their positions by hand.
void HotkeyGroup::Create(const GroupSite& site) {
    PageContext& c = site.context;
    ControlDirectory& names = c.controls;
    const int x = site.origin.x;
    const int y = site.origin.y;
    enableBox_ = site.Add("cbEnableHK", L"BUTTON", L"Enable HotKeys", BS_AUTOCHECKBOX | WS_TABSTOP, 4, 0, 150, 18,
                          cmd::kEnableHotkeys);
    names.SetHint("cbEnableHK", L"React on HotKeys");
    frame_ = site.Add("gbHotKeyList", L"BUTTON", L"HotKeys list", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, kFrameTop, kWidth,
                      kFrameHeight);

    // The content is kNamedHotkeyCount rows of 19 plus 2 pixels, shown through a 150-pixel-high
    // window inside the frame.
    list_ = std::make_unique<ListPanel>(c.instance, site.page, x + 6, y + kFrameTop + 16, kWidth - 12,
                                        kFrameHeight - 22, kNamedHotkeyCount * kRowHeight + 2);
    list_->onContextMenu = [this](HWND control) { OnContextMenu(control); };
    // Raised to the top of the z-order so the group box, made earlier and clipping its siblings,
    // does not paint over the list.
    SetWindowPos(list_->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    RECT inner{};
    GetClientRect(list_->Content(), &inner);
    const int labelWidth = 70;
    // The box takes what the 70-pixel label and 6 pixels of gaps leave of the content width.
    const int boxWidth = inner.right - labelWidth - 6;
    for (int i = 0; i < kNamedHotkeyCount; ++i) {
        const NamedHotkeyControl& h = NamedHotkeyControls()[static_cast<std::size_t>(i)];
        // Row i sits at 1 + 19i, e.g. row 2 at 39; controls are 2 pixels shorter than a row for a
        // gap.
        const int top = 1 + i * kRowHeight;
        boxes_[i] = Make(list_->Content(), c.instance, c.font, L"BUTTON", Widen(h.caption), BS_AUTOCHECKBOX | WS_TABSTOP,
                         2, top, boxWidth, kRowHeight - 2, cmd::kHotkeyBoxFirst + i);
        // The tag of a named hotkey's box is its entry number + 1.
        SetWindowLongPtrW(boxes_[i], GWLP_USERDATA, i + 1);
        // The label button shows the key text written later by SetKeyText; its click opens the
        // editing.
        labels_[i] = Make(list_->Content(), c.instance, c.font, L"BUTTON", L"", BS_PUSHBUTTON | BS_FLAT,
                          boxWidth + 4, top, labelWidth, kRowHeight - 2, cmd::kHotkeyLabelFirst + i);
        names.Add(HotkeyBoxName(i), boxes_[i]);
        names.Add(HotkeyLabelName(i), labels_[i]);
        // Hints are set only for named hotkeys that define one.
        if (!h.hint.empty()) names.SetHint(HotkeyBoxName(i), Widen(h.hint));
    }

    grid_ = std::make_unique<GridPanel>(c.instance, site.page, x, y + kGridTop, kWidth, kGridHeight);
    // Parented to GridPanel so that NM_CLICK and NM_CUSTOMDRAW go to GridPanel::OnMessage.
    gridView_ = Make(grid_->Handle(), c.instance, c.font, WC_LISTVIEWW, L"",
                     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP, 0, 0, kWidth,
                     kGridHeight, cmd::kHotkeyGrid, WS_EX_CLIENTEDGE);
    SendMessageW(gridView_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    names.Add("sghkScriptHKList", gridView_);
    names.SetHint("sghkScriptHKList", L"Hotkeys for scripts");
    struct Column {
        const wchar_t* title;
        int width;
        int format;
    };
    // The order must match the hotkeygrid constants: number 0, file 1, start mark 2, start key 3,
    // pause key 4, pause mark 5.
    const Column columns[] = {{L"N", 22, LVCFMT_LEFT},     {L"File", 38, LVCFMT_LEFT},
                              {L"", 16, LVCFMT_CENTER},    {L"Start", 52, LVCFMT_LEFT},
                              {L"Pause", 52, LVCFMT_LEFT}, {L"", 16, LVCFMT_CENTER}};
    for (int i = 0; i < 6; ++i) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        col.pszText = const_cast<wchar_t*>(columns[i].title);
        col.cx = columns[i].width;
        col.fmt = columns[i].format;
        SendMessageW(gridView_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&col));
    }
    // A bold copy of the page font; the list view itself keeps the regular one.
    LOGFONTW font{};
    GetObjectW(c.font, sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&font);
    grid_->bold = bold_;
    grid_->onClick = [this](int row, int column) { OnGridClick(row, column); };
}

// Returns false on every path, also after handling a click.
bool HotkeyGroup::OnControl(HWND control, int code, Settings& s) {
    (void)s;
    if (code != BN_CLICKED) return false;
    if (control == enableBox_) {
        // Auto check boxes have already flipped their state on BN_CLICKED, so this reads the new
        // value.
        events_.EnableClicked(SendMessageW(enableBox_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return false;
    }
    // A box reports its new check; a label button asks for editing of the same entry.
    for (int i = 0; i < kNamedHotkeyCount; ++i) {
        if (control == boxes_[i]) events_.BoxClicked(i, Checked(i));
        else if (control == labels_[i]) events_.EditNamed(i);
    }
    return false;
}

// A right click on a box opens editing as its label button does; right clicks elsewhere in the
// list do nothing.
void HotkeyGroup::OnContextMenu(HWND control) {
    for (int i = 0; i < kNamedHotkeyCount; ++i)
        if (control == boxes_[i]) events_.EditNamed(i);
}

void HotkeyGroup::SetEnableBox(bool on) {
    if (enableBox_) SendMessageW(enableBox_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void HotkeyGroup::EnableControls(bool on) {
    for (int i = 0; i < kNamedHotkeyCount; ++i) {
        if (boxes_[i]) EnableWindow(boxes_[i], on);
        if (labels_[i]) EnableWindow(labels_[i], on);
    }
    if (gridView_) EnableWindow(gridView_, on);
}

void HotkeyGroup::SetChecked(int entry, bool on) {
    // Entries outside the named range, or boxes not yet created, are ignored.
    if (IsNamedEntry(entry) && boxes_[entry]) SendMessageW(boxes_[entry], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool HotkeyGroup::Checked(int entry) const {
    return IsNamedEntry(entry) && boxes_[entry] && SendMessageW(boxes_[entry], BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void HotkeyGroup::SetKeyText(int entry, const std::wstring& text) {
    // Named entries write their label button; slot entries write the start or pause key cell of
    // the slot's row, and nothing when the slot has no row.
    if (IsNamedEntry(entry)) {
        if (labels_[entry]) SetWindowTextW(labels_[entry], text.c_str());
        return;
    }
    const int row = RowOf(SlotOfEntry(entry));
    if (row >= 0) SetCell(row, IsPauseEntry(entry) ? hotkeygrid::kPauseKey : hotkeygrid::kStartKey, text);
}

HWND HotkeyGroup::Box(int entry) const { return IsNamedEntry(entry) ? boxes_[entry] : nullptr; }

// ---------------------------------------------------------------- grid rows

int HotkeyGroup::RowOf(int slot) const {
    // Searches by lParam from the start (index -1); the list view answers -1 when no row holds the
    // slot, and so does a missing grid.
    if (!gridView_) return -1;
    LVFINDINFOW find{};
    find.flags = LVFI_PARAM;
    find.lParam = slot;
    return static_cast<int>(SendMessageW(gridView_, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

void HotkeyGroup::SetCell(int row, int column, const std::wstring& text) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(gridView_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void HotkeyGroup::AddRow(int slot) {
    // A slot already in the grid is not added twice.
    if (!gridView_ || RowOf(slot) >= 0) return;
    const std::wstring number = std::to_wstring(slot);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // Appended after the last row; only the number cell is filled, the other cells stay empty
    // until set.
    item.iItem = static_cast<int>(SendMessageW(gridView_, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<wchar_t*>(number.c_str());
    item.lParam = slot;
    SendMessageW(gridView_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void HotkeyGroup::RemoveRow(int slot) {
    const int row = RowOf(slot);
    if (row >= 0) SendMessageW(gridView_, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
}

// The row keeps its place; both its lParam and its number cell change to the new slot.
void HotkeyGroup::RenameRow(int from, int to) {
    const int row = RowOf(from);
    if (row < 0) return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = to;
    SendMessageW(gridView_, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    SetCell(row, hotkeygrid::kNumber, std::to_wstring(to));
}

void HotkeyGroup::SetRowFile(int slot, const std::wstring& file) {
    const int row = RowOf(slot);
    if (row >= 0) SetCell(row, hotkeygrid::kFile, file);
}

// Reads at most MAX_PATH - 1 characters into the buffer; returns an empty string when the slot has
// no row.
std::wstring HotkeyGroup::RowFile(int slot) const {
    const int row = RowOf(slot);
    if (row < 0) return {};
    wchar_t text[MAX_PATH]{};
    LVITEMW item{};
    item.iSubItem = hotkeygrid::kFile;
    item.pszText = text;
    item.cchTextMax = MAX_PATH;
    SendMessageW(gridView_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

void HotkeyGroup::SetMark(int slot, bool pause, bool on) {
    const int row = RowOf(slot);
    // The shown cell is the whole state: "X" for on, empty for off, read back by Mark.
    if (row >= 0) SetCell(row, pause ? hotkeygrid::kPauseMark : hotkeygrid::kStartMark, on ? L"X" : L"");
}

bool HotkeyGroup::Mark(int slot, bool pause) const {
    const int row = RowOf(slot);
    if (row < 0) return false;
    // Four characters are enough, as only the first is compared with 'X'.
    wchar_t text[4]{};
    LVITEMW item{};
    item.iSubItem = pause ? hotkeygrid::kPauseMark : hotkeygrid::kStartMark;
    item.pszText = text;
    item.cchTextMax = 4;
    SendMessageW(gridView_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text[0] == L'X';
}

// The clicked row becomes its slot through lParam; when the item cannot be read the click is
// dropped.
void HotkeyGroup::OnGridClick(int row, int column) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(gridView_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return;
    events_.GridClicked(static_cast<int>(item.lParam), column);
}

}  // namespace dravnik::ui
