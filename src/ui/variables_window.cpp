/*
 * A floating tool window that places up to four blocks (character panel, record tables,
 * drink-timer controls and the variables list) in one of seven layouts picked by radio buttons,
 * and lets the user edit variable values in place. Build makes every control and applies the
 * stored layout; SetLayout turns the sizing frame on or off and calls Arrange, which places blocks
 * column by column and, when resizing, fits the window and keeps it on the work area. Show starts
 * a half-second timer that calls onRefresh, and Hide stops it. A click on a row posts kBeginEdit,
 * which lays one edit box over the value cell; each keystroke is copied into the cell and passed
 * to onEdit.
 */
#include "ui/variables_window.h"

#include <commctrl.h>

#include <algorithm>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"TfmCharParams";
// The name and value columns together take 193 pixels, inside one 196-pixel column.
constexpr int kValueWidth = 83;
constexpr int kNameWidth = 110;
// Posted rather than handled at once, so they run after the list has finished with the click that
// caused them.
constexpr UINT kBeginEdit = WM_APP + 1;
constexpr UINT kFocusEdit = WM_APP + 2;

// The layouts by their buttons, left to right, with their bits.
constexpr std::array<int, 7> kLayoutBits{16, 8, 4, 2, 1, 32, 64};
// Same order as kLayoutBits: button i shows caption i and selects layout kLayoutBits[i].
constexpr const wchar_t* kLayoutCaptions[] = {L"1", L"2", L"3", L"4", L"5", L"7", L"8"};
constexpr int kColumn = 196;
// Blocks start below the row of layout buttons, which are 18 pixels high at the top.
constexpr int kTop = 22;
constexpr int kGap = 2;
constexpr int kDrinkHeight = 24;
// The smallest height given to the variables table when its height follows the window.
constexpr int kMinTable = 60;

enum class Block { Panel, Tables, Drink, Variables };
// Blocks of one column, listed from top to bottom.
struct Column {
    std::vector<Block> blocks;
};

// Bit 2 is the only two-column layout; any bit not listed, including 64, gets the variables table
// alone.
std::vector<Column> ColumnsOf(int bit) {
    switch (bit) {
        case 16: return {{{Block::Panel, Block::Tables, Block::Drink}}};
        case 8: return {{{Block::Panel, Block::Variables, Block::Drink}}};
        case 4: return {{{Block::Panel, Block::Drink}}};
        case 2: return {{{Block::Panel}}, {{Block::Variables, Block::Tables, Block::Drink}}};
        case 1: return {{{Block::Variables, Block::Tables, Block::Drink}}};
        case 32: return {{{Block::Tables, Block::Drink}}};
        default: return {{{Block::Variables}}};
    }
}

int FixedHeight(Block p) {
    switch (p) {
        case Block::Panel: return CharPanelView::Height();
        case Block::Tables: return RecordTablesView::Height();
        case Block::Drink: return kDrinkHeight;
        // The table's height is not fixed: Arrange picks it from the remembered height, the window
        // or the panel.
        case Block::Variables: return 0;
    }
    return 0;
}

// These layouts get a sizing frame so the user can set the table's height (layout 64 also its
// width).
bool SizedVertically(int bit) { return bit == 8 || bit == 1 || bit == 64; }

// The height of the blocks of a layout that do not stretch, in its tallest
// column.
int FixedHeightOf(const std::vector<Column>& columns) {
    int fixed = 0;
    for (const Column& c : columns) {
        int h = 0;
        // Every block adds a gap, the table only its gap; for bit 8 that is the panel's height + 0
        // + 24 + 3 * 2.
        for (Block p : c.blocks) h += FixedHeight(p) + kGap;
        fixed = std::max(fixed, h);
    }
    return fixed;
}

}  // namespace

VariablesWindow::VariablesWindow(HINSTANCE instance, HWND owner, ControlDirectory* controls, Binding binding)
    : FloatingWindow(instance, owner, Placement::WorkAreaRight, std::move(binding)), controls_(controls) {
    SetFontHeight(-11);
}

// Only the seven bits of the layout buttons are accepted.
bool VariablesWindow::KnownLayout(int bit) {
    return std::find(kLayoutBits.begin(), kLayoutBits.end(), bit) != kLayoutBits.end();
}

bool VariablesWindow::SetLayout(int bit) {
    if (!KnownLayout(bit)) return false;
    // Stored even before the window exists, so Build applies it later.
    layout_ = bit;
    if (!hwnd_) return true;
    for (std::size_t i = 0; i < layoutButtons_.size(); ++i)
        SendMessageW(layoutButtons_[i], BM_SETCHECK, kLayoutBits[i] == bit ? BST_CHECKED : BST_UNCHECKED, 0);
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE));
    // The frame style decides whether the user can size the window; Arrange with resize then sizes
    // it to the layout.
    style = SizedVertically(bit) ? (style | WS_THICKFRAME) : (style & ~static_cast<DWORD>(WS_THICKFRAME));
    SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style));
    Arrange(true);
    return true;
}

bool VariablesWindow::DrinkTimerOn() const { return SendMessageW(drinkBox_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void VariablesWindow::SetDrinkTimerOn(bool on) {
    if (drinkBox_) SendMessageW(drinkBox_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
// Before Build the spin handle is null and the call fails, so the default is returned.
int VariablesWindow::DrinkDelay() const {
    // The flag tells of a failure: the field holds no number.
    BOOL failed = TRUE;
    const int v = static_cast<int>(SendMessageW(drinkSpin_, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)));
    // 18 is also the field's starting text and position.
    return failed ? 18 : v;
}

void VariablesWindow::Show() {
    const bool was = Visible();
    FloatingWindow::Show();
    // Only a change from hidden to shown starts the timer and the first refresh, so repeated Show
    // calls do not restart it.
    if (!hwnd_ || was) return;
    SetTimer(hwnd_, timer::kCharPanel, 500, nullptr);
    if (onRefresh) onRefresh();
}

// Places the blocks of the layout; `resize` sizes the window to them, else
// the window's size (the user's) sets the variables table's height.
void VariablesWindow::Arrange(bool resize) {
    // The SetWindowPos calls below send WM_SIZE and WM_GETMINMAXINFO back to this window; the flag
    // stops Arrange from running again inside itself and lifts the size limits meanwhile.
    if (!hwnd_ || arranging_) return;
    arranging_ = true;
    const std::vector<Column> columns = ColumnsOf(layout_);
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Two heights are remembered: slot 1 for layout 1, slot 0 for every other layout.
    std::size_t heightSlot = layout_ == 1 ? 1 : 0;
    int tableHeight = tableHeights_[heightSlot];
    const int fixed = FixedHeightOf(columns);
    if (layout_ == 2) {
        // Beside the panel the table takes what the tables leave.
        tableHeight = std::max(kMinTable, CharPanelView::Height() - RecordTablesView::Height() - kDrinkHeight - 2 * kGap);
    } else if (!resize && SizedVertically(layout_)) {
        // With a 400-pixel client area and 150 pixels of fixed blocks, the table gets 400 - 22 -
        // 150 = 228 pixels; a smaller result is raised to 60.
        tableHeight = std::max(kMinTable, static_cast<int>(client.bottom) - kTop - fixed);
        // Layout 64's height is used but not remembered.
        if (layout_ != 64) tableHeights_[heightSlot] = tableHeight;
    }
    const bool hasTable = std::any_of(columns.begin(), columns.end(), [](const Column& c) {
        return std::find(c.blocks.begin(), c.blocks.end(), Block::Variables) != c.blocks.end();
    });
    // After the user sizes layout 64 its width follows the client area, at least one column;
    // otherwise each column takes 198 pixels, so layout 2 is 396 wide.
    const int width = layout_ == 64 && !resize ? std::max<int>(kColumn, client.right)
                                               : static_cast<int>(columns.size()) * (kColumn + kGap);
    bool panel = false, tables = false, drink = false;
    int bottom = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int x = static_cast<int>(c) * (kColumn + kGap);
        int y = kTop;
        for (Block p : columns[c].blocks) {
            switch (p) {
                case Block::Panel:
                    panel_.Place(x, y);
                    panel = true;
                    break;
                case Block::Tables:
                    tables_.Place(x, y);
                    tables = true;
                    break;
                case Block::Drink:
                    SetWindowPos(drinkBox_, nullptr, x + 2, y + 4, 100, 16, SWP_NOZORDER);
                    SetWindowPos(drinkDelay_, nullptr, x + 110, y + 2, 44, 20, SWP_NOZORDER);
                    // The up-down control is attached to the edit field again, which places it at
                    // the field's new right edge.
                    SendMessageW(drinkSpin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(drinkDelay_), 0);
                    drink = true;
                    break;
                case Block::Variables:
                    // In layout 64 the table spans the whole width.
                    MoveWindow(list_, x, y, layout_ == 64 ? width : kColumn, tableHeight, TRUE);
                    break;
            }
            // The next block starts below this one plus a gap; the lowest column end sets the
            // window's height.
            y += (p == Block::Variables ? tableHeight : FixedHeight(p)) + kGap;
        }
        bottom = std::max(bottom, y);
    }
    panel_.Show(panel);
    tables_.Show(tables);
    for (HWND h : {drinkBox_, drinkDelay_, drinkSpin_}) ShowWindow(h, drink ? SW_SHOW : SW_HIDE);
    ShowWindow(list_, hasTable ? SW_SHOW : SW_HIDE);
    // With no table shown, an open cell editor would be left over nothing.
    if (!hasTable) EndEdit();
    if (resize) {
        // The block area as a client rectangle, turned into a frame size for the current styles.
        RECT frame{0, 0, std::max(width, 7 * 24), bottom};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // A wider layout stays on the desktop: it grows to the left when
        // the window sits at the right edge.
        RECT now{}, work{};
        GetWindowRect(hwnd_, &now);
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        // Window at 1000..1500 on a 0..1400 work area: min(0, -100) = -100 and 0 - 1000 = -1000,
        // so it moves 100 left; a left edge at -30 gives max(..., 30) and it moves 30 right.
        const LONG dx = std::max(std::min(0L, work.right - now.right), work.left - now.left);
        const LONG dy = std::max(std::min(0L, work.bottom - now.bottom), work.top - now.top);
        if (dx || dy)
            SetWindowPos(hwnd_, nullptr, now.left + dx, now.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The frame is redrawn too, since SetLayout may have changed its style.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    arranging_ = false;
}

bool VariablesWindow::Build() {
    Place place;
    place.exStyle = WS_EX_TOOLWINDOW;
    // Not clipping its children: the caption boxes' frame leaves its inside
    // to the window.
    place.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    place.width = 220;
    place.height = 300;
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, platform::win32::WidenUtf8(core::Text(433)), place)) return false;  // "Char parameters"
    // Buttons are 23 by 18 at 24-pixel steps from the left edge, with consecutive command
    // identifiers from kCharLayoutFirst.
    for (std::size_t i = 0; i < layoutButtons_.size(); ++i)
        layoutButtons_[i] = AddControl(L"BUTTON", kLayoutCaptions[i], BS_AUTORADIOBUTTON | BS_PUSHLIKE,
                                       static_cast<int>(i) * 24, 0, 23, 18, cmd::kCharLayoutFirst + static_cast<int>(i));
    panel_.Create(instance_, hwnd_, Font(), controls_);
    tables_.Create(instance_, hwnd_, Font(), controls_);
    // Created at the origin; Arrange moves them into the drink block.
    drinkBox_ = AddControl(L"BUTTON", L"Drink Timer", BS_AUTOCHECKBOX, 0, 0, 100, 16, cmd::kDrinkTimer);
    drinkDelay_ = AddControl(L"EDIT", L"18", ES_NUMBER, 0, 0, 44, 20, cmd::kDrinkDelay, WS_EX_CLIENTEDGE);
    drinkSpin_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT |
                                 UDS_ARROWKEYS, 0, 0, 0, 0, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(drinkSpin_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(drinkDelay_), 0);
    // The delay runs from 0 to 3600 and starts at 18.
    SendMessageW(drinkSpin_, UDM_SETRANGE32, 0, 3600);
    SendMessageW(drinkSpin_, UDM_SETPOS32, 0, 18);
    // Without a control directory the controls get no names or hints.
    if (controls_) {
        controls_->Add("cbDrinkTimer", drinkBox_);
        controls_->Add("SpinEdit2", drinkDelay_);
        controls_->SetHint("cbDrinkTimer", L"Show in UO caption");
        controls_->SetHint("SpinEdit2", L"Drinking potion delay");
        controls_->SetHint("pCPchekbokses", L"Show in UO caption");
    }
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                LVS_NOSORTHEADER,
                            0, 0, 10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kCharVariables)), instance_,
                            nullptr);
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
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kCharVariableEdit)), instance_, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    // Both procedures reach the window through the pointer passed here; ids 1 and 2 are used again
    // to remove them.
    SetWindowSubclass(edit_, &VariablesWindow::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(list_, &VariablesWindow::ListProc, 2, reinterpret_cast<DWORD_PTR>(this));
    if (onBuilt) onBuilt();
    // A stored layout that is not known falls back to 16.
    const int layout = layout_;
    layout_ = 0;
    if (!SetLayout(layout)) SetLayout(16);
    return true;
}

void VariablesWindow::Hide() {
    if (!hwnd_) return;
    // The cell editor is closed before the window goes.
    EndEdit();
    KillTimer(hwnd_, timer::kCharPanel);
    FloatingWindow::Hide();
}

std::string VariablesWindow::CellText(int row, int column) const {
    // Texts longer than 1023 characters come back cut short.
    wchar_t text[1024]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Narrow(text);
}

// A linear search of the name column; the first match wins, and -1 means no such row.
int VariablesWindow::FindRow(const std::string& name) const {
    const int n = static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
        if (CellText(i, 0) == name) return i;
    return -1;
}

void VariablesWindow::SetRows(const std::vector<VariableRow>& rows) {
    if (!hwnd_) return;
    // Rebuilding the rows changes their indices, so an open edit could no longer find its row.
    EndEdit();
    // Drawing is held back while the rows are rebuilt, then the list is repainted once.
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
        // A new name goes at the end of the list; its value is set below like that of an existing
        // row.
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
    // LVM_GETSUBITEMRECT reads the column from top and the kind of rectangle from left.
    cell.top = 1;  // the value column
    cell.left = LVIR_BOUNDS;
    SendMessageW(list_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    // The rectangle is in the list's coordinates; the editor is the window's child, so it is moved
    // into the window's.
    MapWindowPoints(list_, hwnd_, reinterpret_cast<POINT*>(&cell), 2);
    editRow_ = -1;  // setting the text is no edit of the user's
    // Setting the text sends EN_CHANGE; with editRow_ at -1 the WM_COMMAND handler ignores it and
    // onEdit is not called.
    SetWindowTextW(edit_, Widen(CellText(row, 1)).c_str());
    editRow_ = row;
    SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, 0);
    ShowWindow(edit_, SW_SHOW);
    SetFocus(edit_);
    // The whole value is selected so typing replaces it.
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void VariablesWindow::EndEdit() {
    // Nothing is written back here: each keystroke has already been applied.
    if (editRow_ < 0) return;
    editRow_ = -1;
    ShowWindow(edit_, SW_HIDE);
}

LRESULT CALLBACK VariablesWindow::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<VariablesWindow*>(data);
    switch (msg) {
        case WM_GETDLGCODE:
            // Enter and Escape reach the editor instead of being taken as dialog keys.
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            // Both keys only close the editor; since every keystroke was already applied, Escape
            // undoes nothing.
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
    // While an edit is open, focus given to the list is handed back to the editor once the list's
    // click handling ends.
    if (msg == WM_SETFOCUS && self->editRow_ >= 0) PostMessageW(self->hwnd_, kFocusEdit, 0, 0);
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &VariablesWindow::ListProc, 2);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

LRESULT VariablesWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            // Before Build has made the list there is nothing to place.
            if (list_) Arrange(false);
            return 0;
        case WM_GETMINMAXINFO: {
            // The user's sizing: layouts 2 and 5 only in height, 8 both
            // ways; never smaller than the fixed blocks and a short table.
            // The window's own sizing to a layout is not limited.
            if (!hwnd_ || arranging_ || !SizedVertically(layout_)) return FloatingWindow::OnMessage(msg, wp, lp);
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            // The least height holds the button row, the fixed blocks and a 60-pixel table.
            RECT least{0, 0, kColumn, kTop + FixedHeightOf(ColumnsOf(layout_)) + kMinTable};
            AdjustWindowRectEx(&least, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                               static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
            info->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
            // Every layout but 64 keeps its width: the least and the greatest width both equal the
            // current one.
            if (layout_ != 64) {
                RECT now{};
                GetWindowRect(hwnd_, &now);
                info->ptMinTrackSize.x = info->ptMaxTrackSize.x = now.right - now.left;
            }
            return 0;
        }
        case WM_TIMER:
            if (wp == timer::kCharPanel && onRefresh) onRefresh();
            return 0;
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            // The record tables get the first look at notifications.
            if (tables_.OnNotify(*n)) return 0;
            if (n->hwndFrom == list_ && (n->code == NM_CLICK || n->code == NM_DBLCLK)) {
                // Only the value column is edited, whichever cell was hit.
                // After the list has finished with the click (it takes the
                // focus back on its way out).
                const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lp);
                // A click outside any row (iItem -1) opens no editor.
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
            // The record tables get the first look at commands.
            if (tables_.OnCommand(LOWORD(wp), HIWORD(wp))) return 0;
            if (LOWORD(wp) >= cmd::kCharLayoutFirst && LOWORD(wp) < cmd::kCharLayoutFirst + 7 && HIWORD(wp) == BN_CLICKED) {
                // The button's identifier less kCharLayoutFirst indexes kLayoutBits, which has
                // seven entries.
                const int bit = kLayoutBits[static_cast<std::size_t>(LOWORD(wp) - cmd::kCharLayoutFirst)];
                SetLayout(bit);
                // SetLayout comes first so onLayout sees the window already in the new layout.
                if (onLayout) onLayout(bit);
                return 0;
            }
            if (LOWORD(wp) == cmd::kCharSkills && HIWORD(wp) == BN_CLICKED) {
                // Passes the panel's current SkillsShown state to ShowSkills, then asks for fresh
                // data through onRefresh.
                panel_.ShowSkills(panel_.SkillsShown());
                if (onRefresh) onRefresh();
                return 0;
            }
            // Only changes from the editor while a row is being edited count; the text set in
            // BeginEdit arrives with editRow_ at -1.
            if (reinterpret_cast<HWND>(lp) == edit_ && HIWORD(wp) == EN_CHANGE && editRow_ >= 0) {
                std::wstring wtext = WindowTextOf(edit_);
                const std::string text = Narrow(wtext);
                LVITEMW cell{};
                cell.iSubItem = 1;
                cell.pszText = wtext.data();
                SendMessageW(list_, LVM_SETITEMTEXTW, static_cast<WPARAM>(editRow_), reinterpret_cast<LPARAM>(&cell));
                // The handler gets the row's name with its prefix and the new text, on every
                // keystroke.
                if (onEdit) onEdit(CellText(editRow_, 0), text);
            }
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
