/*
 * Edits the client's login server list in a small tool window: a path field names the client
 * folder, a report-style list view shows one row per server, and buttons reload, add a row, save
 * or hide. Reload reads the login file from that folder through the file service and parses it
 * into rows. Save commits any open cell edit, turns the grid back into rows and text, and writes
 * the file atomically. Cells are edited through one shared hidden edit box that BeginEdit lays
 * over a cell and EndEdit writes back and hides; editRow_ of -1 means no edit is open. A left
 * click in the list is posted back to the window as a private message, so toggling or editing
 * starts only after the list has handled the click itself.
 */
#include "ui/login_servers_window.h"

#include <commctrl.h>

#include "client/launcher.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"TfmSelectUOServer";
constexpr int kWidth = 360;
constexpr int kHeight = 240;
constexpr int kButtonWidth = 76;
// Private message posted by GridProc, carrying the clicked row in wParam and the clicked column in
// lParam.
constexpr UINT kBeginEdit = WM_APP + 1;
// Pixel widths of the mark, address, port and description columns. Open restores them each time,
// so widths the user drags last only until the next opening.
constexpr int kColumnWidths[] = {12, 144, 30, 144};
constexpr const wchar_t* kColumnTitles[] = {L"", L"Address", L"Port", L"Description"};  // texts 403 to 405

constexpr char kEnterPath[] = "Enter UO path and press Reload";        // texts 400 and 406
constexpr char kFileWord[] = "File ";                                  // text 401
constexpr char kNotFoundIn[] = " not found in ";                       // text 402
constexpr char kCantSave[] = "Can't save changes into file ";          // text 407

}  // namespace

LoginServersWindow::LoginServersWindow(HINSTANCE instance, HWND owner, platform::FileService& files,
                                       ControlDirectory& controls)
    : FloatingWindow(instance, owner, Placement::OwnerCentre), files_(files), controls_(controls) {
    SetFontHeight(-11);
}

bool LoginServersWindow::Build() {
    RECT frame{0, 0, kWidth, kHeight};
    Place place;
    place.exStyle = WS_EX_TOOLWINDOW;
    place.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
    // The 360 by 240 size is taken as the client area and grown by the caption and frame that
    // these styles add.
    AdjustWindowRectEx(&frame, place.style & ~WS_CLIPCHILDREN, FALSE, place.exStyle);
    place.width = frame.right - frame.left;
    place.height = frame.bottom - frame.top;
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, L"Select UO server", place)) return false;
    AddControl(L"STATIC", L"UO path", SS_LEFT, 8, 11, 50, 16);
    path_ = AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 60, 8, kWidth - 68, 22, cmd::kServerPath,
                       WS_EX_CLIENTEDGE);
    controls_.Add("edUOFolder", path_);
    grid_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_SINGLESEL |
                                LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                            8, 36, kWidth - 16, kHeight - 80, hwnd_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(cmd::kServerGrid)), instance_, nullptr);
    SendMessageW(grid_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    SendMessageW(grid_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    controls_.Add("sgLoginLine", grid_);
    controls_.SetHint("sgLoginLine", L"Select with cross, active addresses");
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = kColumnWidths[c];
        column.pszText = const_cast<wchar_t*>(kColumnTitles[c]);
        SendMessageW(grid_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    // The buttons are created at the origin; Layout, at the end of Build and on every WM_SIZE,
    // gives them their places.
    AddControl(L"BUTTON", L"Reload", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, 25, cmd::kServerReload);
    AddControl(L"BUTTON", L"Add Line", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, 25, cmd::kServerAddLine);
    AddControl(L"BUTTON", L"Save", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, 25, cmd::kServerSave);
    AddControl(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, 0, 0, kButtonWidth, 25, cmd::kServerClose);
    // The cell editor lies over the cell being edited; the window's child,
    // so its notifications come here.
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 10, 10, hwnd_, nullptr,
                            instance_, nullptr);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    // Both subclasses carry this window as their reference data, which EditProc and GridProc cast
    // back. The ids 1 and 2 must match the ones passed to RemoveWindowSubclass.
    SetWindowSubclass(edit_, &LoginServersWindow::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(grid_, &LoginServersWindow::GridProc, 2, reinterpret_cast<DWORD_PTR>(this));
    Layout();
    return true;
}

void LoginServersWindow::Layout() {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // The path field and the grid stretch with the client area, and the button row sits 36 pixels
    // above the bottom edge.
    MoveWindow(path_, 60, 8, r.right - 68, 22, TRUE);
    MoveWindow(grid_, 8, 36, r.right - 16, r.bottom - 80, TRUE);
    const int y = r.bottom - 36;
    const int ids[] = {cmd::kServerReload, cmd::kServerAddLine, cmd::kServerSave, cmd::kServerClose};
    for (int i = 0; i < 4; ++i) {
        // The first three buttons are packed from the left, 82 pixels apart (x = 8, 90, 172).
        // Close is held to the right edge: in a 360-wide client it lands at 360 - 8 - 76 = 276.
        const int x = i < 3 ? 8 + i * (kButtonWidth + 6) : r.right - 8 - kButtonWidth;
        MoveWindow(GetDlgItem(hwnd_, ids[i]), x, y, kButtonWidth, 25, TRUE);
    }
}

void LoginServersWindow::Open(const std::string& clientPath) {
    Show();
    SetWindowTextW(path_, Widen(client::FolderOf(clientPath)).c_str());
    // Column widths go back to the constants on every opening.
    for (int c = 0; c < 4; ++c) SendMessageW(grid_, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), kColumnWidths[c]);
    Reload();
}

std::string LoginServersWindow::Folder() const { return Narrow(WindowTextOf(path_)); }

void LoginServersWindow::ErrorBox(const std::string& text) {
    MessageBoxW(hwnd_, Widen(text).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_ICONERROR);
}

void LoginServersWindow::Reload() {
    // A pending cell edit is dropped rather than kept, since the rows are about to be replaced.
    EndEdit(false);
    const std::string folder = Folder();
    // With no folder the grid keeps its rows and only the error is shown.
    if (folder.empty()) {
        ErrorBox(kEnterPath);
        return;
    }
    const auto text = files_.ReadAll(client::LoginFilePath(folder));
    // A missing file and an empty file are treated alike. Both leave the grid with its single
    // blank row and give the "not found" message naming the file and the folder.
    if (!text || text->empty()) {
        ShowRows({});
        ErrorBox(std::string(kFileWord) + client::kLoginFileName + kNotFoundIn + folder);
        return;
    }
    ShowRows(client::ParseLoginServers(*text));
}

void LoginServersWindow::Save() {
    // Any open cell edit is committed first, so Rows sees its text.
    EndEdit(true);
    const std::string folder = Folder();
    if (folder.empty()) {
        ErrorBox(kEnterPath);
        return;
    }
    // The client reads the file at every start: it is replaced whole or not
    // at all.
    const std::string path = client::LoginFilePath(folder);
    if (!files_.WriteAllAtomic(path, client::FormatLoginServers(Rows()))) ErrorBox(kCantSave + path);
}

std::vector<client::LoginServerRow> LoginServersWindow::Rows() const {
    std::vector<client::LoginServerRow> rows;
    const int n = static_cast<int>(SendMessageW(grid_, LVM_GETITEMCOUNT, 0, 0));
    // Only a mark of exactly "X" counts as enabled; the other three cells are passed on as text.
    for (int i = 0; i < n; ++i) rows.push_back({Cell(i, 0) == "X", Cell(i, 1), Cell(i, 2), Cell(i, 3)});
    return rows;
}

void LoginServersWindow::ShowRows(const std::vector<client::LoginServerRow>& rows) {
    SendMessageW(grid_, LVM_DELETEALLITEMS, 0, 0);
    for (const client::LoginServerRow& row : rows) AddRow(row);
    // Without a server the grid shows one empty row.
    if (rows.empty()) AddRow({});
}

void LoginServersWindow::AddRow(const client::LoginServerRow& row) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // New rows go at the end, with the item index set to the current count. The sub-item texts use
    // the index that the list view returns.
    item.iItem = static_cast<int>(SendMessageW(grid_, LVM_GETITEMCOUNT, 0, 0));
    // pszText is a non-const pointer, so the mark is held in a local string that lives through the
    // insert call.
    std::wstring mark = row.enabled ? L"X" : L"";
    item.pszText = mark.data();
    const int at = static_cast<int>(SendMessageW(grid_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    SetCell(at, 1, row.address);
    SetCell(at, 2, row.port);
    SetCell(at, 3, row.description);
}

std::string LoginServersWindow::Cell(int row, int column) const {
    // Text is read into a fixed buffer of 1024 wide characters, so a longer cell comes back cut to
    // fit.
    wchar_t text[1024]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 1024;
    SendMessageW(grid_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return Narrow(text);
}

void LoginServersWindow::SetCell(int row, int column, const std::string& text) {
    std::wstring wide = Widen(text);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = wide.data();
    SendMessageW(grid_, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void LoginServersWindow::CellClicked(int row, int column) {
    if (row < 0) return;
    // Column 0 toggles between "X" and empty without opening the editor, after committing any edit
    // already open.
    if (column == 0) {
        EndEdit(true);
        SetCell(row, 0, Cell(row, 0) == "X" ? "" : "X");
        return;
    }
    BeginEdit(row, column);
}

void LoginServersWindow::BeginEdit(int row, int column) {
    EndEdit(true);
    RECT cell{};
    // On input, LVM_GETSUBITEMRECT takes the sub-item index in top and the kind of rectangle in
    // left. It returns the rectangle in the same structure.
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageW(grid_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    // The editor is a child of the window, not of the list, so both corners of the rectangle are
    // converted from list to window coordinates.
    MapWindowPoints(grid_, hwnd_, reinterpret_cast<POINT*>(&cell), 2);
    SetWindowTextW(edit_, Widen(Cell(row, column)).c_str());
    editRow_ = row;
    editColumn_ = column;
    // HWND_TOP raises the editor above the list, which it overlaps as a sibling.
    SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, SWP_SHOWWINDOW);
    SetFocus(edit_);
    SendMessageW(edit_, EM_SETSEL, 0, -1);
}

void LoginServersWindow::EndEdit(bool keep) {
    if (editRow_ < 0) return;
    const int row = editRow_;
    // editRow_ is cleared before the cell is written and the editor hidden. When focus leaves the
    // editor, its WM_KILLFOCUS calls EndEdit(true) again, and with the row already -1 that call
    // returns at once. Otherwise Escape, which calls EndEdit(false) and then focuses the grid,
    // would still write the typed text.
    editRow_ = -1;
    if (keep) SetCell(row, editColumn_, Narrow(WindowTextOf(edit_)));
    ShowWindow(edit_, SW_HIDE);
}

LRESULT CALLBACK LoginServersWindow::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<LoginServersWindow*>(data);
    switch (msg) {
        case WM_GETDLGCODE:
            // DLGC_WANTALLKEYS lets Enter and Escape reach the editor as WM_KEYDOWN instead of
            // being taken for dialog navigation.
            return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wp == VK_RETURN || wp == VK_ESCAPE) {
                // Enter keeps the text and Escape drops it. Either way focus goes back to the
                // grid, and the key is not passed on.
                self->EndEdit(wp == VK_RETURN);
                SetFocus(self->grid_);
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            // Leaving the editor any other way, such as clicking elsewhere, keeps what was typed.
            self->EndEdit(true);
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, &LoginServersWindow::EditProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The cell under a press of the left button is toggled or edited once the
// list has finished with the press (it takes the focus on its way out).
LRESULT CALLBACK LoginServersWindow::GridProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<LoginServersWindow*>(data);
    if (msg == WM_LBUTTONDOWN) {
        LVHITTESTINFO hit{};
        // The coordinates are read as signed 16-bit values in the list's client area, the form
        // LVM_SUBITEMHITTEST expects.
        hit.pt = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
        SendMessageW(hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // Only clicks on a row are posted. The window handles the message after the list's own
        // handling, so a column-0 click toggles the mark and a click on another column opens the
        // editor over that cell.
        if (hit.iItem >= 0) PostMessageW(self->hwnd_, kBeginEdit, static_cast<WPARAM>(hit.iItem), hit.iSubItem);
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &LoginServersWindow::GridProc, 2);
    // The press still reaches the list, so the row is selected as usual.
    return DefSubclassProc(hwnd, msg, wp, lp);
}

// The mark column is 12 pixels wide, too narrow for the list's own
// margins: its "X" is drawn here, centred.
LRESULT LoginServersWindow::DrawMark(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        // Requesting item and then sub-item notifications lets column 0 be drawn here while every
        // other cell keeps the default drawing.
        case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
            if (draw.iSubItem != 0) return CDRF_DODEFAULT;
            const int row = static_cast<int>(draw.nmcd.dwItemSpec);
            RECT cell{};
            cell.top = 0;
            cell.left = LVIR_LABEL;
            SendMessageW(grid_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            // The right edge is set from column 0's width, so the rectangle spans exactly the mark
            // column, 12 pixels at the default width.
            cell.right = cell.left + static_cast<LONG>(SendMessageW(grid_, LVM_GETCOLUMNWIDTH, 0, 0));
            // The cell is painted with the window background. DT_NOCLIP lets the "X" spill past
            // the 12 pixels instead of being cut.
            FillRect(draw.nmcd.hdc, &cell, GetSysColorBrush(COLOR_WINDOW));
            if (Cell(row, 0) == "X") {
                SetBkMode(draw.nmcd.hdc, TRANSPARENT);
                SetTextColor(draw.nmcd.hdc, GetSysColor(COLOR_WINDOWTEXT));
                DrawTextW(draw.nmcd.hdc, L"X", 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            }
            // CDRF_SKIPDEFAULT stops the list from drawing its own text over the mark cell.
            return CDRF_SKIPDEFAULT;
        }
        default: return CDRF_DODEFAULT;
    }
}

LRESULT LoginServersWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            // WM_SIZE can arrive while Create is still running, before the grid exists, so Layout
            // waits until the grid is built.
            if (grid_) Layout();
            return 0;
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            // Only the grid's custom-draw notifications are answered here; every other
            // notification gets 0.
            if (n->hwndFrom == grid_ && n->code == NM_CUSTOMDRAW)
                return DrawMark(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(n)));
            return 0;
        }
        case kBeginEdit:
            CellClicked(static_cast<int>(wp), static_cast<int>(lp));
            return 0;
        case WM_COMMAND:
            if (HIWORD(wp) == BN_CLICKED) {
                switch (LOWORD(wp)) {
                    case cmd::kServerReload: Reload(); return 0;
                    case cmd::kServerAddLine:
                        EndEdit(true);
                        // Add Line commits any open edit, then appends a blank row at the end.
                        AddRow({});
                        return 0;
                    case cmd::kServerSave: Save(); return 0;
                    // Close only hides the window; the rows and path stay until the next Open or
                    // Reload.
                    case cmd::kServerClose: Hide(); return 0;
                    default: break;
                }
            }
            // Other commands, including notifications from the path field, are consumed with 0.
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
