// The controls of every window by the names the language table, the hotkey
// hints and the tests use: "btStart", "edPause", "cbDebug", "tsScript",
// "gbOutputMessagesTo", ... Each window registers its controls when it
// makes them; captions, hints (tooltips), list items and header cells are
// then set by name. Names of menu items and submenus (the command table's)
// reach the menus; a text that is no window (a dialog's filter or title)
// is registered as a named text its owner reads when it needs it.
//
// To name a control: controls.Add("btStart", hwnd) where it is made; a page
// of a tab control: controls.AddTab("tsScript", tabControl, index); a text:
// controls.AddText("odLoad", filter).
//
// The language in force (language_switch.h) leaves its texts here by name.
// They replace what a window gave its controls, and a control named later
// (a floating window made on first use, a panel) takes them when it is
// named, so no window needs to know the language. A window that names a
// control before it has its columns or items calls ApplyLanguageTexts(its
// handle) once it is complete.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::ui {

class MenuView;

class ControlDirectory {
public:
    ControlDirectory() = default;
    ~ControlDirectory();
    ControlDirectory(const ControlDirectory&) = delete;
    ControlDirectory& operator=(const ControlDirectory&) = delete;

    // A later Add of the same name replaces the earlier one.
    void Add(std::string_view name, HWND control);
    void AddTab(std::string_view name, HWND tabs, int index);
    // The text must outlive the directory's use of the name.
    void AddText(std::string_view name, std::wstring& text);
    // The menus whose items and submenus answer by name (menu_view.h).
    void SetMenus(MenuView* menus) { menus_ = menus; }

    // Null when no control has the name (or its window is gone).
    HWND Find(std::string_view name) const;
    // Caption: the window text, a tab's text, or a menu item's caption.
    // False when nothing has the name.
    bool SetCaption(std::string_view name, const std::wstring& text);
    std::wstring Caption(std::string_view name) const;
    // The tooltip shown over the control; empty removes it.
    bool SetHint(std::string_view name, const std::wstring& text);
    // A hint that tells the control's present state (a captured colour's
    // values): it shows whatever the language's hint for the name is.
    bool SetStateHint(std::string_view name, const std::wstring& text);
    std::wstring Hint(std::string_view name) const;
    // The items of a combo box or list box, in order (the selection goes).
    bool SetListItems(std::string_view name, const std::vector<std::wstring>& items);
    // A column header of a list view.
    bool SetHeaderCell(std::string_view name, int column, const std::wstring& text);

    // ---- the texts of the language in force
    // Each sets the text now when something has the name, and keeps it for
    // a control of that name made later. A window's own SetHint of such a
    // name gives way to the language's hint.
    void SetLanguageCaption(std::string_view name, const std::wstring& text);
    void SetLanguageHint(std::string_view name, const std::wstring& text);
    void SetLanguageListItems(std::string_view name, const std::vector<std::wstring>& items);
    void SetLanguageHeaderCell(std::string_view name, int column, const std::wstring& text);
    // Writes the kept texts again into the named controls of one window
    // (the window itself or its children).
    void ApplyLanguageTexts(HWND window);

private:
    struct LanguageTexts {
        std::optional<std::wstring> caption;
        std::optional<std::wstring> hint;
        std::optional<std::vector<std::wstring>> items;
        std::map<int, std::wstring> headerCells;
    };
    void ApplyLanguageTexts(std::string_view name, const LanguageTexts& texts);
    void ApplyLanguageTextsOf(std::string_view name);

    struct Entry {
        HWND hwnd = nullptr;  // the control, or the tab control of a page
        int tab = -1;         // the page's index, -1 for a control
        std::wstring hint;
        std::wstring* text = nullptr;  // a named text instead of a window
    };
    const Entry* Get(std::string_view name) const;
    HWND TooltipFor(HWND control);

    std::map<std::string, Entry, std::less<>> entries_;
    std::map<HWND, HWND> tooltips_;  // one per top-level window
    MenuView* menus_ = nullptr;
    std::map<std::string, LanguageTexts, std::less<>> language_;
};

}  // namespace dravnik::ui
