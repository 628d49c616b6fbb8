/*
 * Parses the delay field and drags an item in the window under the mouse, using posted window
 * messages. PointUnderCursor finds the window under the real cursor and converts the cursor into
 * that window's client coordinates. Drag uses that point for one end of the drag and the order's
 * preset point for the other. It posts the press, the move, the typed count, Enter and the
 * release, pausing through the supplied wait between them. When moveMouse is on and the ends are
 * not swapped, the real cursor moves to the preset point and is put back afterwards.
 */
#include "tools/auto_move.h"

#include <string>

#include "core/text.h"
#include "platform/messages.h"

namespace dravnik::tools {

namespace wm = platform::wm;

std::optional<std::uint32_t> ParseDelay(std::string_view text) {
    // Empty text is an explicit zero delay, unlike the nullopt returned for text that is not a
    // number.
    if (text.empty()) return 0u;
    const auto ms = core::ToInt(text);
    if (!ms) return std::nullopt;
    // Negative numbers become 0: "-50" gives 0, and "200" gives 200.
    return *ms > 0 ? static_cast<std::uint32_t>(*ms) : 0u;
}

std::optional<PointedPoint> PointUnderCursor(platform::Platform& p) {
    const auto cursor = p.input->CursorPos();
    if (!cursor) return std::nullopt;
    const platform::Hwnd w = p.windows->FromPoint(*cursor);
    if (!w) return std::nullopt;
    // If the conversion to client coordinates fails, the screen point is used as it is.
    return PointedPoint{w, p.windows->ScreenToClient(w, *cursor).value_or(*cursor)};
}

bool Drag(platform::Platform& p, const DragOrder& o, const ResponsiveWait& wait) {
    // The screen position is kept on its own so the cursor can be restored at the end when it was
    // moved along.
    const auto cursor = p.input->CursorPos();
    const auto under = PointUnderCursor(p);
    if (!cursor || !under) return false;
    const platform::Hwnd w = under->window;
    // With swapEnds the press is at the preset point and the release at the mouse point; without
    // it, the other way round.
    const platform::Point press = o.swapEnds ? o.preset : under->client;
    const platform::Point release = o.swapEnds ? under->client : o.preset;
    // The real cursor only follows an unswapped drag, whose release point is the preset point it
    // is moved to.
    const bool cursorAlong = o.moveMouse && !o.swapEnds;
    auto pause = [&](std::uint32_t ms) {
        // A zero delay or a missing wait skips the pause entirely.
        if (ms > 0 && wait) wait(ms);
    };

    // The lParam carries hit-test 0 in its low word and the button-down message in its high word.
    p.windows->Post(w, wm::kSetCursor, w, static_cast<platform::LParam>(wm::kLButtonDown << 16));
    p.windows->Post(w, wm::kLButtonDown, 0, platform::PackPoint(press.x, press.y));
    // Without moveMouse the pick-up delay is waited twice, once after the press and once after the
    // move.
    if (!o.moveMouse) pause(o.pickUpDelay);
    p.windows->Post(w, wm::kMouseMove, platform::mk::kLButton, platform::PackPoint(release.x, release.y));
    if (cursorAlong) {
        if (const auto target = p.windows->ClientToScreen(w, o.preset)) p.input->SetCursorPos(*target);
    }
    pause(o.pickUpDelay);
    // Each character of the count's decimal text is posted: 25 posts '2' and then '5'.
    if (o.count != 0)
        for (const char digit : std::to_string(o.count)) p.windows->Post(w, wm::kChar, static_cast<unsigned char>(digit), 0);
    // Enter is posted even when no digits were typed.
    p.windows->Post(w, wm::kChar, platform::vk::kReturn, 0);
    pause(o.afterCountDelay);
    p.windows->Post(w, wm::kLButtonUp, 0, platform::PackPoint(release.x, release.y));
    // Puts the cursor back where it was before the drag.
    if (cursorAlong) p.input->SetCursorPos(*cursor);
    return true;
}

}  // namespace dravnik::tools
