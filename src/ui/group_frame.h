// The frame of a group of controls on a page: a group box that paints its
// inside too. A page clips its children out of its own painting, and a
// group box draws only its edge and caption, so without this whatever was
// on the screen before stays visible inside the frame. The frame lies
// below the group's controls and paints around them.
#pragma once

#include <string>
#include <string_view>

#include "ui/group.h"

namespace dravnik::ui {

HWND AddGroupFrame(const GroupSite& site, std::string_view name, const std::wstring& caption, int x, int y, int width,
                   int height);
// Below every control of the page again: a control made later goes below
// the ones before it, so a group lowers its frames once its controls are
// all made.
void LowerGroupFrame(HWND frame);

}  // namespace dravnik::ui
