#include "platform/win32/platform_win.h"

namespace dravnik::platform::win32 {

Win32Platform::Win32Platform() {
    platform_.windows = &windows_;
    platform_.input = &input_;
    platform_.screen = &screen_;
    platform_.processes = &processes_;
    platform_.registry = &registry_;
    platform_.clipboard = &clipboard_;
    platform_.atoms = &atoms_;
    platform_.sound = &sound_;
    platform_.files = &files_;
    platform_.time = &time_;
    platform_.journal = &journal_;
    platform_.libraries = &libraries_;
}

}  // namespace dravnik::platform::win32
