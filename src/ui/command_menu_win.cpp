#include "ui/command_menu_win.h"

#include <string>

#include "platform/win32/text_win.h"

namespace dravnik::ui {

using platform::win32::WidenUtf8;

namespace {

// Menus read "&" as the mark of an access key; captions (plugin names
// among them) show it as written.
std::wstring MenuCaption(const std::string& caption) {
    std::wstring out;
    for (wchar_t c : WidenUtf8(caption)) {
        out += c;
        if (c == L'&') out += L'&';
    }
    return out;
}

}  // namespace

CommandPopup::~CommandPopup() {
    if (menu_) DestroyMenu(menu_);
}

void CommandPopup::Build(const CommandMenu& menu) {
    if (menu_) DestroyMenu(menu_);
    leaves_.clear();
    menu_ = CreatePopupMenu();
    Add(menu_, menu.Items());
}

void CommandPopup::Add(HMENU into, const std::vector<CommandItem>& items) {
    for (const CommandItem& item : items) {
        if (item.hidden) continue;
        const std::wstring caption = MenuCaption(item.caption);
        if (item.kind == CommandKind::Submenu || item.kind == CommandKind::Plugins) {
            HMENU sub = CreatePopupMenu();
            Add(sub, item.items);
            const UINT flags = MF_POPUP | (item.items.empty() ? MF_GRAYED : 0u);
            AppendMenuW(into, flags, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
            continue;
        }
        const UINT id = firstId_ + static_cast<UINT>(leaves_.size());
        leaves_.push_back(&item);
        AppendMenuW(into, MF_STRING, id, caption.c_str());
    }
}

const CommandItem* CommandPopup::ItemOf(UINT id) const {
    if (id < firstId_ || id - firstId_ >= leaves_.size()) return nullptr;
    return leaves_[id - firstId_];
}

}  // namespace dravnik::ui
