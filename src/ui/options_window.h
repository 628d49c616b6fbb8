// The Options window: a stay-on-top tool window holding the options panel
// (`pOptions`: "Output messages to..." and the other options that have no
// menu item). "Settings" in the Settings menu and its own "Close" button
// toggle it.
#pragma once

#include "ui/control_directory.h"
#include "ui/floating_window.h"
#include "ui/host_options.h"

namespace dravnik::ui {

class OptionsWindow final : public FloatingWindow {
public:
    OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options, ControlDirectory& controls);

    void Show() override;
    // Shows the options' current values in the controls.
    void Refresh();

    enum Id : int { kMessageBox = 2001, kHint, kNowhere, kLogAlso, kClose };

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCommand(int id);
    HostOptions& options_;
    ControlDirectory& controls_;
};

}  // namespace dravnik::ui
