// The "Char parameters" tool window, for now in its layout with the
// variables table (`sgVar`, hint "Current variable value") alone: two
// columns "Name" and "Value" (83 pixels), one row per variable of the shown
// script. Only the value column can be edited; every keystroke is handed
// on at once (onEdit), and the row keeps what was typed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control_directory.h"
#include "ui/floating_window.h"
#include "ui/variables_rows.h"

namespace dravnik::ui {

class VariablesWindow final : public FloatingWindow {
public:
    VariablesWindow(HINSTANCE instance, HWND owner, ControlDirectory* controls = nullptr);

    void Hide() override;
    HWND Table() const { return list_; }
    void SetStayOnTop(bool on);

    // The whole table (a refresh); an empty list leaves the header alone.
    void SetRows(const std::vector<VariableRow>& rows);
    // One row's value: the row with that name, appended when new.
    void SetRow(const std::string& name, const std::string& value);

    // The user typed into the value cell of a row.
    std::function<void(const std::string& name, const std::string& text)> onEdit;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    void Layout();
    void BeginEdit(int row);
    void EndEdit();
    int FindRow(const std::string& name) const;
    std::string CellText(int row, int column) const;

    ControlDirectory* controls_;
    HWND list_ = nullptr;
    HWND edit_ = nullptr;
    int editRow_ = -1;
};

}  // namespace dravnik::ui
