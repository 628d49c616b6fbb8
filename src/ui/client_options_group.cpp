/*
 * Puts the five "UO properties" boxes in a child panel of their own on the page and lets a click
 * on that panel read the top client's options through ClientPanel. The boxes are matched to client
 * rows by index, with Rows() giving the rows in kBoxes' order, so Show can tick the one box of a
 * row.
 */
#include "ui/client_options_group.h"

#include <commctrl.h>

#include "ui/client_panel.h"
#include "ui/control_directory.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

namespace {

struct Box {
    const char* name;
    const wchar_t* caption;
    int id;
};
// Same order as Rows(): Show pairs box i with Rows()[i].
constexpr Box kBoxes[] = {
    {"cbName", L"Names ", cmd::kOptionNames},          {"cbTrans", L"Transparency", cmd::kOptionTrans},
    {"cbPathF", L"Pathfinding", cmd::kOptionPathF},    {"cbCrim", L"Criminal Actions", cmd::kOptionCrim},
    {"cbRun", L"Always run", cmd::kOptionRun},
};
constexpr int kWidth = 240, kHeight = 78;

}  // namespace

const std::array<client::Row, 5>& ClientOptionsGroup::Rows() {
    static const std::array<client::Row, 5> rows{client::Row::Name, client::Row::Trans, client::Row::PathF,
                                                 client::Row::Crim, client::Row::AlwaysRun};
    return rows;
}

void ClientOptionsGroup::Create(const GroupSite& site) {
    // A panel of its own, so a click on the group (not on a box) reaches it.
    panelWindow_ = CreatePanel(site.context.instance, site.page, site.origin.x, site.origin.y, kWidth, kHeight);
    SetWindowLongPtrW(panelWindow_, GWLP_ID, cmd::kClientOptionsPanel);
    ShowWindow(panelWindow_, SW_SHOW);
    auto add = [&](const wchar_t* cls, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
        HWND hwnd = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, panelWindow_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), site.context.instance, nullptr);
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(site.context.font), FALSE);
        return hwnd;
    };
    site.context.controls.Add("N01", add(L"BUTTON", L"UO properties", BS_GROUPBOX, 0, 0, kWidth, kHeight, 0));
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Two boxes to a row, 116 pixels apart, with 19 pixels between rows: the fifth box, i = 4,
        // sits at x 10, y 56.
        const int x = 10 + static_cast<int>(i % 2) * 116;
        const int y = 18 + static_cast<int>(i / 2) * 19;
        boxes_[i] = add(L"BUTTON", kBoxes[i].caption, BS_CHECKBOX | WS_TABSTOP, x, y, 112, 17, kBoxes[i].id);
        site.context.controls.Add(kBoxes[i].name, boxes_[i]);
    }
    site.context.controls.SetHint("cbName", L"Show names of approaching players");
    // The subclass carries `this` as its data, so the group has to outlive the panel window.
    SetWindowSubclass(panelWindow_, &ClientOptionsGroup::PanelProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

void ClientOptionsGroup::Show(client::Row row, bool on) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (Rows()[i] == row && boxes_[i]) SendMessageW(boxes_[i], BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Clicks on a box go to the box itself, so only clicks on the panel's bare area arrive here; the
// subclass is removed on WM_NCDESTROY, the last message the window receives.
LRESULT CALLBACK ClientOptionsGroup::PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<ClientOptionsGroup*>(data);
    if (msg == WM_LBUTTONDOWN) self->panel_.ReadOptionsOfTopClient();
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &ClientOptionsGroup::PanelProc, 1);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace dravnik::ui
