// "UO properties": the five option flags of the top client (names,
// transparency, pathfinding, criminal actions, always run). A click on the
// group reads them; a box (or its hotkey) runs the command that toggles the
// flag in the client, and the box then shows what the client holds. The
// boxes do not tick themselves, so showing a flag never toggles it again.
#pragma once

#include <array>

#include "client/profiles.h"
#include "ui/group.h"

namespace dravnik::ui {

class ClientPanel;

class ClientOptionsGroup final : public Group {
public:
    explicit ClientOptionsGroup(ClientPanel& panel) : panel_(panel) {}
    static const std::array<client::Row, 5>& Rows();

    void Create(const GroupSite& site) override;
    void Show(client::Row row, bool on);

private:
    static LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data);
    ClientPanel& panel_;
    HWND panelWindow_ = nullptr;
    std::array<HWND, 5> boxes_{};
};

}  // namespace dravnik::ui
