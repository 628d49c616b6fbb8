// Entry point of dravnik.exe.
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include "platform/win32/platform_win.h"
#include "ui/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    dravnik::platform::win32::Win32Platform platform;
    dravnik::ui::TfmMain main(instance, platform.Get());
    if (!main.Create(showCommand)) return 1;

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
