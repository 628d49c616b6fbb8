/*
 * Takes and saves a screenshot in three steps, each with its own failure kind. FileName chooses
 * the name without an extension, and Capture fills a 24-bit image from the screen or a window.
 * TakeScreenshot then encodes the image as JPEG or BMP and writes it atomically under the name
 * plus the extension. ScreenshotFailureText turns a failure into a fixed message converted to code
 * page 1251.
 */
#include "tools/screenshot.h"

#include <array>
#include <string_view>

#include "core/codepage.h"
#include "tools/screenshot_names.h"

namespace dravnik::tools {

namespace {

// An empty folder part is listed as ".", the current folder, which is also where a bare name is
// saved.
std::string FileName(platform::Platform& p, const ScreenshotOptions& o) {
    const std::string folder = FolderOfField(o.pathField);
    if (!o.timeStamped) {
        // A folder that cannot be listed holds no pictures: the save says
        // whether it exists.
        return NumberedName(folder, p.files->List(folder.empty() ? "." : folder).value_or(std::vector<platform::DirEntry>{}));
    }
    const platform::LocalTime now = p.time->Now();
    const std::string name = TimeStampedName(folder, now);
    // Only one second later is tried: a third press within the second
    // replaces the second picture.
    if (p.files->Exists(name + ".bmp") || p.files->Exists(name + ".jpg")) return TimeStampedName(folder, NextSecond(now));
    return name;
}

bool Capture(platform::Platform& p, ScreenshotSource source, platform::Hwnd workWindow, platform::Image24& image) {
    if (source == ScreenshotSource::AllScreen) return p.screen->CaptureScreen(p.screen->PrimaryScreen(), image);
    // Only the WorkWindow source uses the work window. ActiveWindow starts from 0 and so always
    // falls through to the foreground window.
    platform::Hwnd w = source == ScreenshotSource::WorkWindow ? workWindow : 0;
    if (!w || !p.windows->Exists(w)) w = p.windows->Foreground();
    if (!w) return false;
    // The capture counts as failed when the window image kind is None or the image comes back
    // empty.
    return p.screen->CaptureWindow(w, image) != platform::WindowImage::None && !image.Empty();
}

}  // namespace

ScreenshotResult TakeScreenshot(platform::Platform& p, const ScreenshotOptions& o, platform::Hwnd workWindow) {
    ScreenshotResult result;
    const std::string name = FileName(p, o);
    // Naming comes before capturing, so a naming failure captures nothing.
    if (name.empty()) {
        result.failure = ScreenshotFailure::Name;
        return result;
    }
    platform::Image24 image;
    if (!Capture(p, o.source, workWindow, image)) {
        result.failure = ScreenshotFailure::Capture;
        return result;
    }
    std::string bytes;
    if (o.jpeg) {
        if (!p.screen->EncodeJpeg(image, o.quality, bytes)) {
            result.failure = ScreenshotFailure::Other;
            return result;
        }
    } else {
        bytes = platform::EncodeBmp(image);
    }
    // The file name is set before writing, so a Save failure still reports which file was
    // attempted.
    result.file = name + (o.jpeg ? ".jpg" : ".bmp");
    if (!p.files->WriteAllAtomic(result.file, bytes)) result.failure = ScreenshotFailure::Save;
    return result;
}

std::string ScreenshotFailureText(ScreenshotFailure failure) {
    // By ScreenshotFailure, in its order (UTF-8 here).
    constexpr std::array<std::string_view, 5> kTexts{
        "",
        "Не удалось определить путь или имя файла",
        "Не удалось создать копию экрана",
        "Не удалось сохранить копию экрана",
        "Ошибка при создпнии или очистке мусора",
    };
    const auto i = static_cast<std::size_t>(failure);
    // None maps to the empty text, and any value outside the table also gives an empty string.
    return i < kTexts.size() ? core::Utf8ToCp1251(kTexts[i]) : std::string();
}

}  // namespace dravnik::tools
