// The "Char parameters" tool window, for now in its layout with the
// variables table (`sgVar`, hint "Current variable value") alone: two
// columns "Name" and "Value" (83 pixels), one row per variable of the shown
// script. Only the value column can be edited; every keystroke is handed
// on at once (onEdit), and the row keeps what was typed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/variables_rows.h"

namespace dravnik::ui {

class VariablesWindow {
public:
    VariablesWindow(HINSTANCE instance, HWND owner);
    ~VariablesWindow();
    VariablesWindow(const VariablesWindow&) = delete;
    VariablesWindow& operator=(const VariablesWindow&) = delete;

    void Toggle();
    void Show();
    void Hide();
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    HWND Handle() const { return hwnd_; }
    HWND Table() const { return list_; }
    void SetStayOnTop(bool on);

    // The whole table (a refresh); an empty list leaves the header alone.
    void SetRows(const std::vector<VariableRow>& rows);
    // One row's value: the row with that name, appended when new.
    void SetRow(const std::string& name, const std::string& value);

    // The user typed into the value cell of a row.
    std::function<void(const std::string& name, const std::string& text)> onEdit;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void Create();
    void Layout();
    void BeginEdit(int row);
    void EndEdit();
    int FindRow(const std::string& name) const;
    std::string CellText(int row, int column) const;

    HINSTANCE instance_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND list_ = nullptr;
    HWND edit_ = nullptr;
    HFONT font_ = nullptr;
    int editRow_ = -1;
};

}  // namespace dravnik::ui
