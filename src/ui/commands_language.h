// The Language menu under Settings: seven radio items, one per language
// and "Default", whose captions are the same in every language. Choosing
// one ticks it (the Language setting takes its value) and the language
// switch does the rest (language_switch.h).
#pragma once

#include "ui/command_table.h"
#include "ui/settings_values.h"

namespace dravnik::ui {

class LanguageCommandActions {
public:
    virtual ~LanguageCommandActions() = default;
    virtual void ChooseLanguage(LanguageItem item) = 0;
};

// The submenu's name.
inline constexpr std::string_view kLanguageMenu = "miLang";

void RegisterLanguageCommands(CommandTable& table, LanguageCommandActions& actions);

}  // namespace dravnik::ui
