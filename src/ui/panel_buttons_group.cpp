/*
 * Makes the six panel buttons of the Add page and keeps each one tied to the command of its name.
 * Create makes them disabled, each with the fallback id kPanelButtonFirst plus its index. The
 * commands are registered later, so FindCommands runs after every Apply and Refresh. It gives each
 * button its command's id and enables it, or, when the name has no command, puts the fallback id
 * back and disables the button.
 */
#include "ui/panel_buttons_group.h"

#include "ui/control_directory.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

const std::array<PanelButtonsGroup::Button, 6>& PanelButtonsGroup::Buttons() {
    static const std::array<Button, 6> buttons{{
        {"sbCharParams", L"Char Parameters", 81, L"Character panel"},
        {"sbMacros", L"Macros", 77, L"Macros panel"},
        {"sbSControl", L"Ship control", 78, L"Ship control panel"},
        {"sbHouseControl", L"House control", 79, L"House control panel"},
        {"sbAnimalControl", L"Animals", 85, L"Animal control panel"},
        {"sbEditHK", L"Hot keys", 80, L"Edit Hot Keys"},
    }};
    return buttons;
}

void PanelButtonsGroup::Create(const GroupSite& site) {
    commands_ = &site.context.commands;
    constexpr int kWidth = 116, kHeight = 24, kGap = 4;
    for (std::size_t i = 0; i < Buttons().size(); ++i) {
        const Button& b = Buttons()[i];
        // Two columns: button 3 sits at x 120, y 28 within the group.
        const int x = static_cast<int>(i % 2) * (kWidth + kGap);
        const int y = static_cast<int>(i / 2) * (kHeight + kGap);
        // Push-like check boxes that a click does not toggle: a panel's
        // owner shows its panel's state in it (the character window does).
        handles_[i] = site.Add(b.name, L"BUTTON", b.caption, BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP | WS_DISABLED, x, y,
                               kWidth, kHeight, cmd::kPanelButtonFirst + static_cast<int>(i));
        site.context.controls.SetHint(b.name, b.hintText);
    }
}

void PanelButtonsGroup::Apply(const Settings& s) {
    Group::Apply(s);
    FindCommands();
}

void PanelButtonsGroup::Refresh(const Settings& s) {
    Group::Refresh(s);
    FindCommands();
}

// A button takes its command's id, so its click runs the command as a menu
// item's does.
void PanelButtonsGroup::FindCommands() {
    // Nothing to do before Create has stored the command table.
    if (!commands_) return;
    for (std::size_t i = 0; i < Buttons().size(); ++i) {
        HWND button = handles_[i];
        if (!button) continue;
        const Command* command = commands_->Find(Buttons()[i].name);
        const int id = command ? command->id : cmd::kPanelButtonFirst + static_cast<int>(i);
        // The id and the enabled state are written only when they differ from the button's current
        // ones.
        if (GetDlgCtrlID(button) != id) SetWindowLongPtrW(button, GWLP_ID, id);
        if ((IsWindowEnabled(button) != FALSE) != (command != nullptr)) EnableWindow(button, command != nullptr);
    }
}

}  // namespace dravnik::ui
