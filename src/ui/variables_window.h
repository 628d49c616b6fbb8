// The "Char parameters" tool window. Its content is one of seven layouts,
// chosen by seven exclusive buttons at its top (settings key
// "TypeCharParamsForm", the layout's bit):
//
//   1 (16) character panel, last-object tables, drink timer
//   2 (8)  character panel, variables table, drink timer   (sized vertically)
//   3 (4)  character panel, drink timer
//   4 (2)  character panel | variables table, tables, drink timer
//   5 (1)  variables table, last-object tables, drink timer (sized vertically)
//   7 (32) last-object tables, drink timer
//   8 (64) variables table                                  (sized freely)
//
// The variables table (`sgVar`, hint "Current variable value") has two
// columns "Name" and "Value", one row per variable of the shown script.
// Only the value column can be edited; every keystroke is handed on at
// once (onEdit), and the row keeps what was typed.
//
// While the window is shown a 500 ms timer asks for a refresh (onRefresh);
// the character panel and the tables are filled by their owner
// (client_panel.h).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ui/char_panel_view.h"
#include "ui/control_directory.h"
#include "ui/floating_window.h"
#include "ui/record_tables_view.h"
#include "ui/variables_rows.h"

namespace dravnik::ui {

class VariablesWindow final : public FloatingWindow {
public:
    VariablesWindow(HINSTANCE instance, HWND owner, ControlDirectory* controls = nullptr, Binding binding = {});

    void Show() override;
    void Hide() override;
    HWND Table() const { return list_; }

    // The whole table (a refresh); an empty list leaves the header alone.
    void SetRows(const std::vector<VariableRow>& rows);
    // One row's value: the row with that name, appended when new.
    void SetRow(const std::string& name, const std::string& value);

    // The layout by its bit; false (nothing changes) for a bit of none.
    static bool KnownLayout(int bit);
    bool SetLayout(int bit);
    int Layout() const { return layout_; }

    CharPanelView& Panel() { return panel_; }
    RecordTablesView& Tables() { return tables_; }
    bool DrinkTimerOn() const;
    void SetDrinkTimerOn(bool on);
    int DrinkDelay() const;

    // The user typed into the value cell of a row.
    std::function<void(const std::string& name, const std::string& text)> onEdit;
    // Every 500 ms while shown, once at once when it opens, and when the
    // Skills button is pressed.
    std::function<void()> onRefresh;
    // A layout button was pressed (its bit).
    std::function<void(int bit)> onLayout;
    // Made: the panel's controls exist now.
    std::function<void()> onBuilt;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    void Arrange(bool resize);
    void BeginEdit(int row);
    void EndEdit();
    int FindRow(const std::string& name) const;
    std::string CellText(int row, int column) const;

    ControlDirectory* controls_;
    HWND list_ = nullptr;
    HWND edit_ = nullptr;
    int editRow_ = -1;
    CharPanelView panel_;
    RecordTablesView tables_;
    std::array<HWND, 7> layoutButtons_{};
    HWND drinkBox_ = nullptr;
    HWND drinkDelay_ = nullptr;
    HWND drinkSpin_ = nullptr;
    int layout_ = 16;
    // The variables table's height in the layouts sized vertically (2, 5),
    // kept while the program runs.
    std::array<int, 2> tableHeights_{200, 200};
    bool arranging_ = false;
};

}  // namespace dravnik::ui
