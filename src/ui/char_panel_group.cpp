/*
 * Adds to the group's site one push-like toggle button that sends the Char Parameters command.
 */
#include "ui/char_panel_group.h"

#include "ui/menu_ids.h"

namespace dravnik::ui {

void CharPanelGroup::Create(const GroupSite& site) {
    site.Add("sbCharParams", L"BUTTON", L"Char Parameters", BS_AUTOCHECKBOX | BS_PUSHLIKE, 0, 0, 120, 24,
             cmd::kCharParams);
}

}  // namespace dravnik::ui
