#include "core/window_image.h"

#include <algorithm>
#include <string>

#include "core/script_thread.h"

namespace dravnik::core {

bool CaptureWindowImage(TScanThread& script, platform::Hwnd w, platform::Image24& out) {
    const platform::WindowImage got = script.Platform().screen->CaptureWindow(w, out);
    if (got == platform::WindowImage::ScreenCopy) {
        std::vector<platform::Hwnd>& noted = script.screenCopiedWindows;
        if (std::find(noted.begin(), noted.end(), w) == noted.end()) {
            noted.push_back(w);
            script.Host().Log(script, "window " + std::to_string(w) + " drew nothing; the screen under it was used");
        }
    }
    return got != platform::WindowImage::None;
}

}  // namespace dravnik::core
