/*
 * Turns the command table's items into Win32 menus and keeps track of where each item went. Build
 * makes a bar or popup menu once per root name, and BuildMenu builds nested submenus recursively.
 * Along the way it records each command's parent menu by id and each submenu's parent and
 * position. Refresh uses those records to set check marks and graying from a CommandState.
 * SetCaption and Caption rewrite or read an item's text by command or menu name.
 */
#include "ui/menu_view.h"

namespace dravnik::ui {

namespace {

// Captions are kept as UTF-8.
std::wstring Wide(std::string_view text) {
    // Returns early because a zero-length conversion would fail rather than give an empty result.
    if (text.empty()) return {};
    // The first call, with no buffer, measures the wide length; the second call fills a string of
    // exactly that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::wstring ItemText(HMENU menu, UINT item, bool byPosition) {
    // Captions longer than 255 characters come back cut short; if the lookup fails, the zeroed
    // buffer yields an empty string.
    wchar_t text[256]{};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 255;
    GetMenuItemInfoW(menu, item, byPosition, &info);
    return text;
}

bool SetItemText(HMENU menu, UINT item, bool byPosition, const std::wstring& text) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(text.c_str());
    return SetMenuItemInfoW(menu, item, byPosition, &info) != FALSE;
}

}  // namespace

MenuView::~MenuView() {
    // Only popup roots made by Build are destroyed here, and each one takes its submenus with it;
    // the bar is not in this list.
    for (HMENU m : popupRoots_) DestroyMenu(m);
}

HMENU MenuView::Build(std::string_view root) {
    // Building the same root again returns the menu already made, so each root is built once.
    if (HMENU built = Find(root)) return built;
    HMENU menu = BuildMenu(root, root == menu::kBar);
    if (menu && root != menu::kBar) popupRoots_.push_back(menu);
    return menu;
}

HMENU MenuView::BuildMenu(std::string_view name, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    if (!menu) return nullptr;
    menus_.insert_or_assign(std::string(name), menu);
    UINT position = 0;
    for (const CommandTable::Item& item : table_.ItemsOf(name)) {
        // A separator is never put first, and it counts toward position because submenus are later
        // found by position.
        if (item.Place().separatorBefore && position > 0) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            ++position;
        }
        if (item.command) {
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.command->id), Wide(item.command->caption).c_str());
            if (item.command->radio) {
                MENUITEMINFOW info{};
                info.cbSize = sizeof info;
                info.fMask = MIIM_FTYPE;
                info.fType = MFT_STRING | MFT_RADIOCHECK;
                SetMenuItemInfoW(menu, static_cast<UINT>(item.command->id), FALSE, &info);
            }
            // Keyed by id, so a command placed in two menus keeps only the last parent.
            itemParents_[item.command->id] = menu;
        } else {
            HMENU sub = BuildMenu(item.menu->name, false);
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), Wide(item.menu->caption).c_str());
            // Submenus have no id and are addressed by place; for example, items A, a separator,
            // then the submenu give it position 2.
            submenus_.insert_or_assign(std::string(item.menu->name), Place{menu, position});
        }
        ++position;
    }
    return menu;
}

HMENU MenuView::Find(std::string_view menu) const {
    auto it = menus_.find(menu);
    return it == menus_.end() ? nullptr : it->second;
}

void MenuView::Refresh(const CommandState& state) const {
    for (const auto& [id, parent] : itemParents_) {
        const Command* c = table_.Find(id);
        // Ids the table no longer knows are skipped.
        if (!c) continue;
        if (CommandTable::Checkable(*c))
            CheckMenuItem(parent, static_cast<UINT>(id),
                          MF_BYCOMMAND | (CommandTable::Checked(*c, state) ? MF_CHECKED : MF_UNCHECKED));
        EnableMenuItem(parent, static_cast<UINT>(id),
                       MF_BYCOMMAND | (CommandTable::Enabled(*c, state) ? MF_ENABLED : MF_GRAYED));
    }
}

bool MenuView::SetCaption(std::string_view name, const std::wstring& text) {
    if (const Command* c = table_.Find(name)) {
        auto it = itemParents_.find(c->id);
        return it != itemParents_.end() && SetItemText(it->second, static_cast<UINT>(c->id), false, text);
    }
    // Names that are not commands are looked up as submenus, by parent and position.
    auto sub = submenus_.find(name);
    return sub != submenus_.end() && SetItemText(sub->second.parent, sub->second.position, true, text);
}

std::wstring MenuView::Caption(std::string_view name) const {
    if (const Command* c = table_.Find(name)) {
        auto it = itemParents_.find(c->id);
        return it == itemParents_.end() ? std::wstring() : ItemText(it->second, static_cast<UINT>(c->id), false);
    }
    auto sub = submenus_.find(name);
    return sub == submenus_.end() ? std::wstring() : ItemText(sub->second.parent, sub->second.position, true);
}

}  // namespace dravnik::ui
