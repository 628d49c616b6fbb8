// The main window of the program (`TfmMain`).
#pragma once

#include <windows.h>

#include "client/profiles.h"
#include "platform/platform.h"

namespace dravnik::ui {

class TfmMain {
public:
    TfmMain(HINSTANCE instance, platform::Platform& platform);
    ~TfmMain();
    TfmMain(const TfmMain&) = delete;
    TfmMain& operator=(const TfmMain&) = delete;

    bool Create(int showCommand);
    HWND Handle() const { return hwnd_; }

    // The game client found at start-up: the default work window of new
    // slots, with its process opened for reading and writing memory.
    platform::Hwnd ClientWindow() const { return clientWindow_; }
    platform::Handle ClientProcess() const { return clientProcess_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void OnCreate();
    void OnSize(int width, int height);
    void BindClientWindow();
    void ShowWorkWindowHandle();

    HINSTANCE instance_;
    platform::Platform& platform_;
    HWND hwnd_ = nullptr;
    HWND lWorkwindowHandle_ = nullptr;
    HFONT font_ = nullptr;
    platform::Hwnd clientWindow_ = 0;
    platform::Handle clientProcess_ = 0;
};

}  // namespace dravnik::ui
