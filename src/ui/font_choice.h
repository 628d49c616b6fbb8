// Fonts as the settings keep them (name, size in points, colour, style) and
// the system's font dialog for them.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "ui/settings_values.h"

namespace dravnik::ui {

LOGFONTW ToLogFont(const FontSpec& font);
COLORREF ColourOf(const FontSpec& font);  // a system colour reference resolved
FontSpec FromLogFont(const LOGFONTW& font, COLORREF colour);

// The font dialog with an "Apply" button, which calls `apply` with the
// font chosen so far; the chosen font on OK, nothing on Cancel.
std::optional<FontSpec> ChooseFontWithApply(HWND owner, const FontSpec& current,
                                            std::function<void(const FontSpec&)> apply);

}  // namespace dravnik::ui
