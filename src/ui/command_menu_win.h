// The Win32 pop-up menu of the command menu tree (command_menu.h).
#pragma once

#include <windows.h>

#include <vector>

#include "ui/command_menu.h"

namespace dravnik::ui {

class CommandPopup {
public:
    // Leaves get the command ids firstId, firstId + 1, ... in tree order.
    explicit CommandPopup(UINT firstId) : firstId_(firstId) {}
    ~CommandPopup();
    CommandPopup(const CommandPopup&) = delete;
    CommandPopup& operator=(const CommandPopup&) = delete;

    // (Re)builds the menu. Hidden items are left out; an empty Plugins
    // submenu is shown greyed. The items are referenced, not copied: build
    // again whenever the tree changes.
    void Build(const CommandMenu& menu);
    HMENU Handle() const { return menu_; }
    // The item of a command id, or nullptr.
    const CommandItem* ItemOf(UINT id) const;

private:
    void Add(HMENU into, const std::vector<CommandItem>& items);

    UINT firstId_;
    HMENU menu_ = nullptr;
    std::vector<const CommandItem*> leaves_;
};

}  // namespace dravnik::ui
