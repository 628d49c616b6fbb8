// The Options window: a stay-on-top tool window holding the options panel
// (`pOptions`): "Output messages to...", and the options that have no menu
// item: the log file's size limit and the caption "Rename Dravnik" uses.
// "Settings" in the Settings menu and its own "Close" button toggle it.
#pragma once

#include <functional>

#include "ui/control_directory.h"
#include "ui/floating_window.h"
#include "ui/host_options.h"
#include "ui/settings.h"

namespace dravnik::ui {

class OptionsWindow final : public FloatingWindow {
public:
    OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options, Settings& settings, ControlDirectory& controls);

    void Show() override;
    // Shows the options' current values in the controls.
    void Refresh();

    // A setting of the model changed (the limit or the renaming text).
    std::function<void()> onSettingChanged;

    enum Id : int { kMessageBox = 2001, kHint, kNowhere, kLogAlso, kClose };

private:
    bool Build() override;
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void OnCommand(int id, int code);
    HostOptions& options_;
    Settings& settings_;
    ControlDirectory& controls_;
    bool refreshing_ = false;
};

}  // namespace dravnik::ui
