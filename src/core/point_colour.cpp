#include "core/point_colour.h"

#include <optional>
#include <string>
#include <utility>

#include "core/script_engine.h"
#include "core/window_image.h"

namespace dravnik::core {

namespace {

using platform::Hwnd;
using platform::Point;

// One read from the window's image; -1 when it fails. The image holds the
// whole window, frame included, so a client point is moved by the client
// area's place in it.
std::int64_t WindowPixel(TScanThread& script, Hwnd w, Point client) {
    platform::Platform& p = script.Platform();
    platform::Image24 image;
    if (!CaptureWindowImage(script, w, image)) return -1;
    const auto frame = p.windows->WindowRect(w);
    const auto origin = p.windows->ClientToScreen(w, {0, 0});
    if (!frame || !origin) return -1;
    const Point at{client.x + origin->x - frame->left, client.y + origin->y - frame->top};
    if (!image.Contains(at.x, at.y)) return -1;
    return image.At(at.x, at.y);
}

constexpr int kImageTries = 10;

}  // namespace

std::int64_t ReadPointColour(TScanThread& script, std::int32_t x, std::int32_t y, Hwnd handle, bool absolute,
                             std::string_view logName) {
    platform::Platform& p = script.Platform();
    const Hwnd window = handle ? handle : script.LineWorkWindow.load();
    std::optional<Point> client;
    if (!handle) {
        const auto screen = absolute ? std::optional<Point>(Point{x, y}) : p.windows->ClientToScreen(window, {x, y});
        const auto colour = screen ? p.screen->Pixel(*screen) : std::nullopt;
        if (colour && *colour != 0) return *colour;
    }
    client = absolute ? p.windows->ScreenToClient(window, {x, y}) : std::optional<Point>(Point{x, y});
    if (client) {
        for (int attempt = 0; attempt < kImageTries; ++attempt) {
            const std::int64_t colour = WindowPixel(script, window, *client);
            if (colour >= 0) return colour;
        }
    }
    if (script.Logging.load() && script.Engine().Options().logColourErrors.load()) {
        std::string saved = script.commandWord;
        if (!logName.empty()) script.commandWord = std::string(logName);
        script.Host().Log(script, "pixel not found");
        script.commandWord = std::move(saved);
    }
    return -1;
}

}  // namespace dravnik::core
