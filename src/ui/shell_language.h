// Which language the shell's own long texts take: the help windows and the
// prompt dialog's label come in English and Russian only.
#pragma once

#include "core/texts.h"

namespace dravnik::ui {

// Russian under the Russian interface language alone. Without an applied
// language (base 0) the menus and captions show their English texts, so
// these follow them.
inline bool RussianShellTexts(int languageBase) { return languageBase == core::kRussian; }

}  // namespace dravnik::ui
