#include "ui/page_groups.h"

#include "ui/panel_buttons_group.h"
#include "ui/script_defaults_group.h"

namespace dravnik::ui {

void RegisterGeneralGroups(GroupPage& page) { (void)page; }

void RegisterOtherGroups(GroupPage& page) { (void)page; }

// The left column; the hotkeys take the right part (from x 260).
void RegisterStartGroups(GroupPage& page) {
    page.Add<PanelButtonsGroup>(8, 8);
    page.Add<ScriptDefaultsGroup>(8, 104);
}

}  // namespace dravnik::ui
