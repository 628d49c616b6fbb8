#include "ui/variables_window.h"

#include <commctrl.h>

#include "core/texts.h"
#include "platform/win32/text_win.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"TfmCharParams";
constexpr int kValueWidth = 83;
constexpr int kNameWidth = 110;
constexpr UINT kBeginEdit = WM_APP + 1;
constexpr UINT kFocusEdit = WM_APP + 2;

}  // namespace

VariablesWindow::VariablesWindow(HINSTANCE instance, HWND owner, ControlDirectory* controls)
    : FloatingWindow(instance, owner, Placement::WorkAreaRight), controls_(controls) {
    SetFontHeight(-11);
}

bool VariablesWindow::Build() {
    RECT frame{0, 0, kNameWidth + kValueWidth + 24, 300};
    Place place;
    place.exStyle = WS_EX_TOOLWINDOW;
    place.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, place.style & ~WS_CLIPCHILDREN, FALSE, place.exStyle);
    place.width = frame.right - frame.left;
    place.height = frame.bottom - frame.top;
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, platform::win32::WidenUtf8(core::Text(433)), place)) return false;  // "Char parameters"
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_NOSORTHEADER,
                            0, 0, 10, 10, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SendMessageW(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kNameWidth;
    column.pszText = const_cast<wchar_t*>(L"Name");
    SendMessageW(list_, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.cx = kValueWidth;
    column.pszText = const_cast<wchar_t*>(L"Value");
    SendMessageW(list_, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    // Named once its columns exist: the language's header cells reach them.
    if (controls_) controls_->Add("sgVar", list_);
    // The cell editor: one edit box laid over the value cell being edited.
    // It is the window's child, not the list's, so its notifications come
    // here.
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd_, nullptr,
                            instance_, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SetWindowSubclass(edit_, &VariablesWindow::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(list_, &VariablesWindow::ListProc, 2, reinterpret_cast<DWORD_PTR>(this));
    Layout();
    return true;
}

void VariablesWindow::Hide() {
    if (!hwnd_) return;
    EndEdit();
    FloatingWindow::Hide();
}

void VariablesWindow::SetStayOnTop(bool on) {
    if (hwnd_) SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void VariablesWindow::Layout() {
    RECT r{};
    GetClientRect(hwnd_, &r);
    MoveWindow(list_, 0, 0, r.right, r.bottom, TRUE);
}

std::string VariablesWindow::CellText(int row, int column) const {
    wchar_t text[1024]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Narrow(text);
}

int VariablesWindow::FindRow(const std::string& name) const {
    const int n = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (CellText(i, 0) == name) return i;
    return -1;
}

void VariablesWindow::SetRows(const std::vector<VariableRow>& rows) {
    if (!hwnd_) return;
    EndEdit();
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list_, LVM_DELETEALLITEMS, 0, 0);
    for (const VariableRow& row : rows) SetRow(row.name, row.value);
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void VariablesWindow::SetRow(const std::string& name, const std::string& value) {
    if (!hwnd_) return;
    int row = FindRow(name);
    if (row == editRow_ && row >= 0) return;  // the user is typing there
    std::wstring wname = Widen(name);
    std::wstring wvalue = Widen(value);
    if (row < 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
        item.pszText = wname.data();
        row = static_cast<int>(SendMessageW(list_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    LVITEMW cell{};
    cell.iSubItem = 1;
    cell.pszText = wvalue.data();
    SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

void VariablesWindow::BeginEdit(int row) {
    if (row < 0) return;
    editRow_ = row;
    RECT cell{};
    cell.top = 1;  // the value column
    cell.left = LVIR_BOUNDS;
    SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    MapWindowPoints(list_, hwnd_, reinterpret_cast<POINT*>(&cell), 2);
    editRow_ = -1;  // setting the text is no edit of the user's
    SetWindowTextW(edit_, Widen(CellText(row, 1)).c_str());
    editRow_ = row;
    SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, 0);
    ShowWindow(edit_, SW_SHOW);
    SetFocus(edit_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void VariablesWindow::EndEdit() {
    if (editRow_ < 0) return;
    editRow_ = -1;
    ShowWindow(edit_, SW_HIDE);
}

LRESULT CALLBACK VariablesWindow::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<VariablesWindow*>(data);
    switch (msg) {
        case WM_GETDLGCODE:
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wp == VK_RETURN || wp == VK_ESCAPE) {
                self->EndEdit();
                SetFocus(self->list_);
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            // The list takes the focus back at the end of the click that
            // began the edit; it is handed straight back (ListProc). Any
            // other place ends the edit.
            if (reinterpret_cast<HWND>(wp) != self->list_) self->EndEdit();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &VariablesWindow::EditProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT CALLBACK VariablesWindow::ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<VariablesWindow*>(data);
    if (msg == WM_SETFOCUS && self->editRow_ >= 0) PostMessageW(self->hwnd_, kFocusEdit, 0, 0);
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &VariablesWindow::ListProc, 2);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT VariablesWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            if (list_) Layout();
            return 0;
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            if (n->hwndFrom == list_ && (n->code == NM_CLICK || n->code == NM_DBLCLK)) {
                // Only the value column is edited, whichever cell was hit.
                // After the list has finished with the click (it takes the
                // focus back on its way out).
                const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lp);
                if (item->iItem >= 0) PostMessageW(hwnd_, kBeginEdit, static_cast<WPARAM>(item->iItem), 0);
            }
            return 0;
        }
        case kBeginEdit:
            BeginEdit(static_cast<int>(wp));
            return 0;
        case kFocusEdit:
            if (editRow_ >= 0) SetFocus(edit_);
            return 0;
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lp) == edit_ && HIWORD(wp) == EN_CHANGE && editRow_ >= 0) {
                const int n = GetWindowTextLengthW(edit_);
                std::wstring wtext(static_cast<std::size_t>(n) + 1, L'\0');
                GetWindowTextW(edit_, wtext.data(), n + 1);
                wtext.resize(static_cast<std::size_t>(n));
                const std::string text = Narrow(wtext);
                LVITEMW cell{};
                cell.iSubItem = 1;
                cell.pszText = wtext.data();
                SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(editRow_), reinterpret_cast<LPARAM>(&cell));
                if (onEdit) onEdit(CellText(editRow_, 0), text);
            }
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
