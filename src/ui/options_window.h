// The Options window: a stay-on-top tool window holding the options panel
// ("Output messages to..." and the other options that have no menu item).
// "Settings" in the Settings menu and its own "Close" button toggle it.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/ui_host.h"

namespace dravnik::ui {

class OptionsWindow {
public:
    OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options);
    ~OptionsWindow();
    OptionsWindow(const OptionsWindow&) = delete;
    OptionsWindow& operator=(const OptionsWindow&) = delete;

    void Toggle();
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // Shows the options' current values in the controls.
    void Refresh();
    HWND Handle() const { return hwnd_; }

    enum Id : int { kMessageBox = 2001, kHint, kNowhere, kLogAlso, kClose };

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void OnCommand(int id);
    HINSTANCE instance_;
    HWND owner_;
    HostOptions& options_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
};

}  // namespace dravnik::ui
