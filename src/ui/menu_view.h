// The menus of the main window made from the command table: the menu bar
// and the pop-up menus (tray, tab strip), each item at its place with its
// caption; ticks and enabled states refreshed from the rows' rules; items
// and submenus found by name (the language table sets their captions).
// Nothing here to change when a command is added.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/command_table.h"

namespace dravnik::ui {

class MenuView {
public:
    explicit MenuView(const CommandTable& table) : table_(table) {}
    ~MenuView();
    MenuView(const MenuView&) = delete;
    MenuView& operator=(const MenuView&) = delete;

    // Makes the root menu with that name and everything below it (once):
    // the bar as a menu bar, any other as a pop-up menu. The bar belongs to
    // the window it is given to; the pop-up roots are destroyed with this.
    HMENU Build(std::string_view root);
    // A built menu or submenu by name, or null.
    HMENU Find(std::string_view menu) const;

    // Ticks and enabled states of every built item from the rules.
    void Refresh(const CommandState& state) const;

    bool SetCaption(std::string_view name, const std::wstring& text);
    std::wstring Caption(std::string_view name) const;

private:
    struct Place {
        HMENU parent = nullptr;
        UINT position = 0;  // of a submenu in its parent
    };
    HMENU BuildMenu(std::string_view name, bool bar);

    const CommandTable& table_;
    std::map<std::string, HMENU, std::less<>> menus_;
    std::map<std::string, Place, std::less<>> submenus_;
    std::map<int, HMENU> itemParents_;  // command id -> the menu holding it
    std::vector<HMENU> popupRoots_;
};

}  // namespace dravnik::ui
