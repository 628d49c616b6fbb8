#include "ui/page_groups.h"

#include "ui/char_panel_group.h"

namespace dravnik::ui {

void RegisterGeneralGroups(GroupPage& page) { page.Add<CharPanelGroup>(8, 8); }

void RegisterOtherGroups(GroupPage& page) { (void)page; }

void RegisterStartGroups(GroupPage& page) { (void)page; }

}  // namespace dravnik::ui
