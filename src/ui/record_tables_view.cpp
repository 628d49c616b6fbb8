/*
 * Builds two stacked blocks, each with a label, Add and Delete buttons and a three-column list
 * view. Each grid is kept in step with its RecordTable by clearing and refilling it through
 * RenderTable after every change. The parent forwards button clicks and list-view notifications to
 * OnCommand and OnNotify. A single hidden edit, subclassed by EditProc, is laid over a comment
 * cell for typing and writes back through EndComment. Fetching and inserting ids, and the pop-up
 * menu's commands, go through callbacks and handles the owner sets.
 */
#include "ui/record_tables_view.h"

#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/control_directory.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {

constexpr int kGridHeight = 92;
constexpr UINT kRefocus = WM_APP + 7;
// Each block is a 20-pixel row of label and buttons, the 92-high grid and a 2-pixel gap, which
// makes 114, so Height() is 228.
constexpr int kBlock = 20 + kGridHeight + 2;
constexpr std::array<int, 2> kGridIds{cmd::kLastObjectGrid, cmd::kLastTargetGrid};
constexpr std::array<int, 2> kAddIds{cmd::kLastObjectAdd, cmd::kLastTargetAdd};
constexpr std::array<int, 2> kDeleteIds{cmd::kLastObjectDelete, cmd::kLastTargetDelete};

}  // namespace

int RecordTablesView::Height() { return 2 * kBlock; }

void RecordTablesView::Create(HINSTANCE instance, HWND parent, HFONT font, ControlDirectory* controls) {
    parent_ = parent;
    const wchar_t* labels[] = {L"Last Object", L"Last Target"};
    const char* labelNames[] = {"Label25", "Label24"};
    const char* addNames[] = {"sbLOAdd", "sbLTAdd"};
    const char* deleteNames[] = {"sbLODel", "sbLTDel"};
    const char* gridNames[] = {"sgLastObject", "sgLastTarget"};
    for (int w = 0; w < 2; ++w) {
        const int top = w * kBlock;
        HWND label = Add(instance, parent, font, L"STATIC", labels[w], SS_LEFT, 2, top + 3, 90, 16, 0);
        HWND add = Add(instance, parent, font, L"BUTTON", L"Add", BS_PUSHBUTTON, 96, top, 48, 18, kAddIds[w]);
        HWND del = Add(instance, parent, font, L"BUTTON", L"Delete", BS_PUSHBUTTON, 146, top, 50, 18, kDeleteIds[w]);
        grids_[static_cast<std::size_t>(w)] =
            Add(instance, parent, font, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
                0, top + 20, kWidth, kGridHeight, kGridIds[static_cast<std::size_t>(w)], WS_EX_CLIENTEDGE);
        HWND grid = grids_[static_cast<std::size_t>(w)];
        SendMessageW(grid, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        // The columns are number, id and comment; their widths add up to kWidth - 4.
        AddColumn(grid, 0, 30);
        AddColumn(grid, 1, 76);
        AddColumn(grid, 2, kWidth - 110);
        if (controls) {
            controls->Add(labelNames[w], label);
            controls->Add(addNames[w], add);
            controls->Add(deleteNames[w], del);
            controls->Add(gridNames[w], grid);
        }
    }
    // One edit serves both grids; it is created hidden and only shown over a cell by BeginComment.
    // The subclass keeps a raw pointer to this view, so the view must outlive the edit window.
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kRecordCommentEdit)), instance, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(edit_, &RecordTablesView::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    Render();
}

void RecordTablesView::BeginComment(int which, int row) {
    // A comment still being typed is stored before another cell is opened.
    EndComment(true);
    HWND grid = grids_[static_cast<std::size_t>(which)];
    RECT cell{};
    // For LVM_GETSUBITEMRECT, top carries the subitem index (2, the comment column) and left the
    // kind of rectangle wanted. The result is then mapped into the parent's coordinates, where the
    // edit lives.
    cell.top = 2;
    cell.left = LVIR_BOUNDS;
    if (!SendMessageW(grid, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) return;
    MapWindowPoints(grid, parent_, reinterpret_cast<POINT*>(&cell), 2);
    editWhich_ = which;
    editRow_ = row;
    SetWindowTextW(edit_, Widen(tables_[static_cast<std::size_t>(which)].Rows()[static_cast<std::size_t>(row)].comment).c_str());
    SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, SWP_SHOWWINDOW);
    SetFocus(edit_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void RecordTablesView::EndComment(bool keep) {
    if (editWhich_ < 0) return;
    const int which = editWhich_;
    const int row = editRow_;
    // These are cleared before hiding, because hiding the focused edit sends it WM_KILLFOCUS; that
    // handler's EndComment call then returns at once instead of running a second time.
    editWhich_ = editRow_ = -1;
    ShowWindow(edit_, SW_HIDE);
    auto& rows = tables_[static_cast<std::size_t>(which)].Rows();
    // Escape (keep false) drops the text, and so does a row index no longer inside the table.
    if (!keep || row >= static_cast<int>(rows.size())) return;
    std::wstring text = WindowTextOf(edit_);
    // A comma would split the record in the file.
    for (wchar_t& c : text)
        if (c == L',') c = L' ';
    rows[static_cast<std::size_t>(row)].comment = platform::win32::Narrow(text);
    RenderTable(which);
}

LRESULT CALLBACK RecordTablesView::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<RecordTablesView*>(data);
    switch (msg) {
        case WM_GETDLGCODE:
            // All keys go to the edit, so Enter and Escape reach WM_KEYDOWN below instead of being
            // taken for dialog navigation.
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wp == VK_RETURN || wp == VK_ESCAPE) {
                self->EndComment(wp == VK_RETURN);
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            // The grid takes the focus back at the end of the click that
            // opened the cell; it is handed straight back. Anywhere else
            // ends the typing.
            if (self->editWhich_ >= 0 && reinterpret_cast<HWND>(wp) == self->grids_[static_cast<std::size_t>(self->editWhich_)])
                PostMessageW(hwnd, kRefocus, 0, 0);
            else
                self->EndComment(true);
            break;
        case kRefocus:
            // Refocus only if typing is still under way when the posted message arrives.
            if (self->editWhich_ >= 0) SetFocus(hwnd);
            return 0;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &RecordTablesView::EditProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

void RecordTablesView::Show(bool shown) {
    // Hiding stores a comment still being typed.
    if (!shown) EndComment(true);
    ShowAll(shown);
}

void RecordTablesView::Render() {
    RenderTable(0);
    RenderTable(1);
}

void RecordTablesView::RenderTable(int which) {
    HWND grid = grids_[static_cast<std::size_t>(which)];
    if (!grid) return;
    const int selected = Selected(which);
    SendMessageW(grid, LVM_DELETEALLITEMS, 0, 0);
    const auto& rows = tables_[static_cast<std::size_t>(which)].Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::wstring number = Widen(rows[i].number);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = number.data();
        SendMessageW(grid, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Subitems 1 and 2 take the id and the comment; the number is the item's own text.
        const std::string* cells[] = {&rows[i].id, &rows[i].comment};
        for (int c = 0; c < 2; ++c) {
            std::wstring text = Widen(*cells[c]);
            LVITEMW cell{};
            cell.iSubItem = c + 1;
            cell.pszText = text.data();
            SendMessageW(grid, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&cell));
        }
    }
    // The selection taken before the refill is restored, clamped to the last row: 5 with three
    // rows left selects row 2, and none selected selects row 0. With an empty table the row is -1,
    // which LVM_SETITEMSTATE applies to all items, here none.
    Select(which, std::min(selected < 0 ? 0 : selected, static_cast<int>(rows.size()) - 1));
}

int RecordTablesView::Selected(int which) const {
    return static_cast<int>(
        SendMessageW(grids_[static_cast<std::size_t>(which)], LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void RecordTablesView::Select(int which, int row) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(grids_[static_cast<std::size_t>(which)], LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
    SendMessageW(grids_[static_cast<std::size_t>(which)], LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void RecordTablesView::AddRecord(int which) {
    client::RecordTable& table = tables_[static_cast<std::size_t>(which)];
    // Add gives no row when the table takes no more. Otherwise the new row is shown and selected,
    // then filled with the client's current id through DoubleClick on column 1.
    const auto row = table.Add();
    if (!row) {
        if (tooMany) tooMany();
        return;
    }
    RenderTable(which);
    Select(which, *row);
    DoubleClick(which, *row, 1);
}

void RecordTablesView::DeleteRecord(int which) {
    // Selected is -1 when no row is selected, and that value is passed on as is.
    tables_[static_cast<std::size_t>(which)].Delete(Selected(which));
    RenderTable(which);
}

void RecordTablesView::DoubleClick(int which, int row, int column) {
    auto& rows = tables_[static_cast<std::size_t>(which)].Rows();
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        // Outside the cells: the comment of the current row goes.
        const int current = Selected(which);
        if (current >= 0 && current < static_cast<int>(rows.size())) rows[static_cast<std::size_t>(current)].comment.clear();
        RenderTable(which);
        return;
    }
    auto& record = rows[static_cast<std::size_t>(row)];
    // Column 0 hands the id to the editor. Column 1 asks fetchId for the client's id, passing true
    // for the last-target table. The comment column does nothing here, since a single click
    // already opened it.
    if (column == 0) {
        if (insertId) insertId(record.id);
    } else if (column == 1) {
        if (fetchId) record.id = fetchId(which == 1);
        RenderTable(which);
    }
}

void RecordTablesView::Open(bool lastTarget, const std::string& fileText) {
    // The current hex flag is passed along with the file text.
    Table(lastTarget) = client::RecordTable::FromFileText(fileText, hex);
    RenderTable(lastTarget ? 1 : 0);
}

void RecordTablesView::Clear(bool lastTarget) {
    Table(lastTarget).Clear();
    RenderTable(lastTarget ? 1 : 0);
}

bool RecordTablesView::OnCommand(int id, int code) {
    // Only button clicks are taken; anything else is left to the parent.
    if (code != BN_CLICKED) return false;
    for (int w = 0; w < 2; ++w) {
        if (id == kAddIds[static_cast<std::size_t>(w)]) {
            AddRecord(w);
            return true;
        }
        if (id == kDeleteIds[static_cast<std::size_t>(w)]) {
            DeleteRecord(w);
            return true;
        }
    }
    return false;
}

bool RecordTablesView::OnNotify(const NMHDR& n) {
    for (int w = 0; w < 2; ++w) {
        if (n.hwndFrom != grids_[static_cast<std::size_t>(w)]) continue;
        if (n.code == NM_CLICK) {
            // A click on a comment cell opens it for typing.
            const auto& item = reinterpret_cast<const NMITEMACTIVATE&>(n);
            LVHITTESTINFO hit{};
            hit.pt = item.ptAction;
            SendMessageW(n.hwndFrom, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // The hit test gives the subitem under the click; only the comment column (2) on an
            // existing row opens the edit.
            if ((hit.flags & LVHT_ONITEM) && hit.iSubItem == 2) BeginComment(w, hit.iItem);
            return true;
        }
        if (n.code == NM_DBLCLK) {
            const auto& item = reinterpret_cast<const NMITEMACTIVATE&>(n);
            LVHITTESTINFO hit{};
            hit.pt = item.ptAction;
            SendMessageW(n.hwndFrom, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            // A miss passes -1 as the row, which DoubleClick treats as clearing the selected row's
            // comment.
            DoubleClick(w, (hit.flags & LVHT_ONITEM) ? hit.iItem : -1, hit.iSubItem);
            return true;
        }
        if (n.code == NM_RCLICK) {
            // This is stored before the menu runs, so the Open, Save and Clear commands can ask
            // PopupTable which grid was clicked.
            popupTable_ = w == 1;
            if (!popupMenu) return true;
            POINT at{};
            GetCursorPos(&at);
            const int chosen =
                TrackPopupMenu(popupMenu, TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, n.hwndFrom, nullptr);
            if (chosen && commandTarget) SendMessageW(commandTarget, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
            return true;
        }
    }
    return false;
}

}  // namespace dravnik::ui
