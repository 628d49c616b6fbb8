// The last-object and last-target tables of the Char Parameters window:
// two grids of record number, id and comment, each with Add and Delete,
// double-clicks that fetch an id from the client or insert one into the
// editor, and a pop-up menu (Open, Save, Clear) of the table file.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/record_table.h"
#include "ui/control_block.h"

namespace dravnik::ui {

class ControlDirectory;

class RecordTablesView : public ControlBlock {
public:
    static constexpr int kWidth = 196;
    static int Height();

    void Create(HINSTANCE instance, HWND parent, HFONT font, ControlDirectory* controls);
    void Show(bool shown);

    client::RecordTable& Table(bool lastTarget) { return tables_[lastTarget ? 1 : 0]; }
    // The grids show their tables again (after a load or a hex switch).
    void Render();

    // The parent hands its WM_COMMAND and WM_NOTIFY here; true when taken.
    bool OnCommand(int id, int code);
    bool OnNotify(const NMHDR& n);

    // The table the pop-up menu was opened on, for Open, Save and Clear.
    bool PopupTable() const { return popupTable_; }
    void Open(bool lastTarget, const std::string& fileText);
    std::string FileText(bool lastTarget) const { return tables_[lastTarget ? 1 : 0].FileText(); }
    void Clear(bool lastTarget);

    bool hex = false;
    // The id at the table's row of the client (LastOb or LastTar), as shown.
    std::function<std::string(bool lastTarget)> fetchId;
    // Column 0 double-clicked: the row's id goes into the script editor.
    std::function<void(const std::string& id)> insertId;
    // "Too much strings..."
    std::function<void()> tooMany;
    // The pop-up menu (the program's, in the language in force); its items
    // run as commands of the main window.
    HMENU popupMenu = nullptr;
    HWND commandTarget = nullptr;

private:
    void RenderTable(int which);
    void AddRecord(int which);
    void DeleteRecord(int which);
    void DoubleClick(int which, int row, int column);
    // The comment cell is typed into in place.
    void BeginComment(int which, int row);
    void EndComment(bool keep);
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    int Selected(int which) const;
    void Select(int which, int row);

    std::array<HWND, 2> grids_{};
    std::array<client::RecordTable, 2> tables_;
    bool popupTable_ = false;
    HWND parent_ = nullptr;
    HWND edit_ = nullptr;
    int editWhich_ = -1;
    int editRow_ = -1;
};

}  // namespace dravnik::ui
