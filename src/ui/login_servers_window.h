// "Select UO server": the client's login servers (login.cfg) in a grid of
// four columns, the mark ("X" = enabled), "Address", "Port" and
// "Description", with Reload, Add Line, Save and Close. A click on a mark
// toggles it; a click on another cell edits it in place. Saving replaces
// the file whole (client/login_servers.h).
#pragma once

#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <string>
#include <vector>

#include "client/login_servers.h"
#include "platform/platform.h"
#include "ui/control_directory.h"
#include "ui/floating_window.h"

namespace dravnik::ui {

class LoginServersWindow final : public FloatingWindow {
public:
    LoginServersWindow(HINSTANCE instance, HWND owner, platform::FileService& files, ControlDirectory& controls);

    // Shows it with the folder of the client path and reads the file.
    void Open(const std::string& clientPath);
    void Reload();
    void Save();
    // The rows as the grid holds them.
    std::vector<client::LoginServerRow> Rows() const;

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK GridProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    void Layout();
    LRESULT DrawMark(NMLVCUSTOMDRAW& draw);
    void ShowRows(const std::vector<client::LoginServerRow>& rows);
    void AddRow(const client::LoginServerRow& row);
    std::string Cell(int row, int column) const;
    void SetCell(int row, int column, const std::string& text);
    void CellClicked(int row, int column);
    void BeginEdit(int row, int column);
    void EndEdit(bool keep);
    std::string Folder() const;
    void ErrorBox(const std::string& text);

    platform::FileService& files_;
    ControlDirectory& controls_;
    HWND path_ = nullptr;
    HWND grid_ = nullptr;
    HWND edit_ = nullptr;
    int editRow_ = -1;
    int editColumn_ = -1;
};

}  // namespace dravnik::ui
