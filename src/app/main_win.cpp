// Entry point of dravnik.exe.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/main_window.h"

namespace {

// The parameters after the program's name, as the engine's 8-bit text.
std::vector<std::string> Arguments() {
    std::vector<std::string> args;
    int count = 0;
    // CommandLineToArgvW splits the whole command line, and element 0 is the program's own path,
    // so the loop starts at 1. The shell allocates the array, which is released with LocalFree
    // only when the call returned one; a failed split yields no arguments.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; argv && i < count; ++i) args.push_back(dravnik::platform::win32::Narrow(argv[i]));
    if (argv) LocalFree(argv);
    return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Registers the standard and Win95 common control classes before the main window is created.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    dravnik::platform::win32::Win32Platform platform;
    dravnik::ui::TfmMain main(instance, platform.Get(), Arguments());
    // A failed Create ends with exit status 1 without entering Run.
    if (!main.Create(showCommand)) return 1;
    return main.Run();
}
