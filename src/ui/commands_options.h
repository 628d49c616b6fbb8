// The Settings menu's options for scripts and windows: what a script shows
// while it runs, how it treats clicks, unknown words, a closed client and
// unreadable character values; which panels stay on top, which remember
// their place and which open at start-up; and the online manual of the
// Help menu. Every option is a flip of its setting; the engine and the
// windows take it through their bindings.
#pragma once

#include <string_view>

#include "ui/command_table.h"

namespace dravnik::ui {

namespace menu {
inline constexpr std::string_view kReadErrors = "miErrorReadCP";  // "On error reading character parameters..."
inline constexpr std::string_view kSavePositions = "N22";         // "Save positions of..."
inline constexpr std::string_view kStartupWindows = "N23";        // "On startup, turn on windows... "
}  // namespace menu

class OptionCommandActions {
public:
    virtual ~OptionCommandActions() = default;
    // Opens the manual's web address in the browser; a box with the address
    // when it cannot.
    virtual void OpenOnlineManual() = 0;
};

// The web address of the online manual.
inline constexpr char kOnlineManualAddress[] = "https://github.com/dravnik/dravnik/wiki/Script-language";

// `settings` is the model the table flips; the read-error items keep stop
// and pause apart through it.
void RegisterOptionCommands(CommandTable& table, OptionCommandActions& actions, Settings& settings);

}  // namespace dravnik::ui
