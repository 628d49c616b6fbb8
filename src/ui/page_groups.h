// The groups of the pages General, Misc. and Add, one line per group: a new
// group is one line in its page's function.
#pragma once

#include "ui/group.h"

namespace dravnik::ui {

void RegisterGeneralGroups(GroupPage& page);
void RegisterOtherGroups(GroupPage& page);
void RegisterStartGroups(GroupPage& page);

}  // namespace dravnik::ui
