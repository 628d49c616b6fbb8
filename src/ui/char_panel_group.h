// The button that opens the Char Parameters window (`sbCharParams`); its
// command is the shell's, so it stays down while the window is shown.
#pragma once

#include "ui/group.h"

namespace dravnik::ui {

class CharPanelGroup final : public Group {
public:
    void Create(const GroupSite& site) override;
};

}  // namespace dravnik::ui
