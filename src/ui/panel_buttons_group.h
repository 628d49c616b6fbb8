// The buttons of page Add that open the panels: macros, ship, house,
// animals and vendors, the character window and the hotkey editor. Each
// runs the command of its own name, wherever that is registered; while no
// command has the name the button is there but disabled.
#pragma once

#include <array>
#include <string_view>

#include "ui/group.h"

namespace dravnik::ui {

class PanelButtonsGroup final : public Group {
public:
    struct Button {
        std::string_view name;      // the button's and its command's name
        const wchar_t* caption;
        int hint;                   // text number of the tooltip
        const wchar_t* hintText;    // its English text
    };
    static const std::array<Button, 6>& Buttons();

    void Create(const GroupSite& site) override;
    // The commands are registered after the pages are made: the buttons
    // find theirs when the settings are applied, and again on every refresh.
    void Apply(const Settings& s) override;
    void Refresh(const Settings& s) override;

private:
    void FindCommands();
    CommandTable* commands_ = nullptr;
    std::array<HWND, 6> handles_{};
};

}  // namespace dravnik::ui
