// Screenshots of the whole screen, the active window or a script's work
// window, saved as BMP or JPEG under a numbered or time-stamped name
// (screenshot_names.h). The file is written to a temporary name and renamed,
// so a failed save (a full disk, say) never leaves half a picture under a
// numbered name that the next press would count and skip.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::tools {

enum class ScreenshotSource { AllScreen, ActiveWindow, WorkWindow };

struct ScreenshotOptions {
    std::string pathField;  // the folder field as typed; its folder part is used
    bool timeStamped = false;
    bool jpeg = true;
    int quality = 75;
    ScreenshotSource source = ScreenshotSource::AllScreen;
};

// The step that failed; each has its own fixed message.
enum class ScreenshotFailure { None, Name, Capture, Save, Other };

struct ScreenshotResult {
    ScreenshotFailure failure = ScreenshotFailure::None;
    std::string file;  // the file written, with its extension
};

// workWindow: the active script's work window (0 none: the foreground
// window is taken instead).
ScreenshotResult TakeScreenshot(platform::Platform& platform, const ScreenshotOptions& options,
                                platform::Hwnd workWindow);

// The message of a failure, in code page 1251; these texts are the same in
// every interface language.
std::string ScreenshotFailureText(ScreenshotFailure failure);

}  // namespace dravnik::tools
