/*
 * Turns an auto-clicker row's tick into window messages. Click looks up a plan by ClickKind in
 * kPlans, which holds a step table, a repeat count and whether to post or send. It plays the
 * plan's steps, putting a set-cursor message before each marked step. PressKey turns a key-name
 * entry into a virtual key and scan bits, then sends key down, the character, key up and
 * optionally a backspace character. CountDown decides whether a row's tick acts and uses up one of
 * its remaining count.
 */
#include "tools/clicker.h"

#include <array>
#include <span>

#include "actions/key_input.h"
#include "actions/key_names.h"
#include "platform/messages.h"

namespace dravnik::tools {

namespace wm = platform::wm;

namespace {

// One message of a click: its message id, its wParam (1 while the left button is down, 2 for the
// right), and whether a set-cursor message goes first.
struct ClickStep {
    std::uint32_t message;
    platform::WParam wParam;
    bool setCursorFirst;
};

// Row 0's four kinds as data; one routine plays them.
constexpr std::array<ClickStep, 3> kDoubleLeft{{
    {wm::kMouseMove, 0, true},
    {wm::kLButtonDown, 1, true},
    {wm::kLButtonUp, 0, false},
}};
// Unlike the left-button tables, the release here is also preceded by a set-cursor message.
constexpr std::array<ClickStep, 3> kDoubleRight{{
    {wm::kMouseMove, 0, true},
    {wm::kRButtonDown, 2, true},
    {wm::kRButtonUp, 0, true},
}};
constexpr std::array<ClickStep, 3> kLeftClick{{
    {wm::kMouseMove, 0, true},
    {wm::kLButtonDown, 1, true},
    {wm::kLButtonUp, 0, false},
}};
// The extra move, with wParam 2, reports the pointer moving while the right button is held.
constexpr std::array<ClickStep, 4> kRightClick{{
    {wm::kMouseMove, 0, true},
    {wm::kRButtonDown, 2, true},
    {wm::kMouseMove, 2, true},  // dragged with the right button held
    {wm::kRButtonUp, 0, true},
}};

// times is how often the whole step list is played, so a double click is its list played twice.
struct ClickPlan {
    std::span<const ClickStep> steps;
    int times;
    bool posted;  // the double left click is posted, the others sent
};

// By ClickKind, in the order of row 0's list.
const std::array<ClickPlan, kClickKindCount> kPlans{{
    {kDoubleLeft, 2, true},
    {kDoubleRight, 2, false},
    {kLeftClick, 1, false},
    {kRightClick, 1, false},
}};

}  // namespace

void Click(platform::WindowService& windows, platform::Hwnd w, ClickKind kind, platform::Point at) {
    const auto index = static_cast<std::size_t>(kind);
    // A kind outside the table sends nothing.
    if (index >= kPlans.size()) return;
    const ClickPlan& plan = kPlans[index];
    const platform::LParam point = platform::PackPoint(at.x, at.y);
    auto deliver = [&](std::uint32_t msg, platform::WParam wp, platform::LParam lp) {
        if (plan.posted) windows.Post(w, msg, wp, lp);
        else windows.Send(w, msg, wp, lp);
    };
    for (int i = 0; i < plan.times; ++i) {
        for (const ClickStep& step : plan.steps) {
            // The set-cursor lParam puts HTCLIENT in the low word and the mouse message in the
            // high word; its wParam is the window itself.
            if (step.setCursorFirst)
                deliver(wm::kSetCursor, w,
                        static_cast<platform::LParam>(platform::ht::kClient | (step.message << 16)));
            deliver(step.message, step.wParam, point);
        }
    }
}

void PressKey(platform::InputService& input, platform::WindowService& windows, platform::Hwnd w, int keyEntry,
              bool backspace) {
    // Only the low byte of the message key code is kept as the virtual key.
    const std::uint16_t key = actions::MessageKeyCode(input, keyEntry) & 0xFFu;
    const std::uint32_t scan = actions::ScanBits(input, key);
    // Key down carries the scan bits with repeat count 1. Key up also sets bits 30 and 31, marking
    // the key as previously down and now being released.
    const auto down = static_cast<platform::LParam>(scan | 1u);
    const auto up = static_cast<platform::LParam>(scan | 0xC0000001u);
    const auto character = static_cast<char16_t>(input.MapKey(key, actions::kMapVkToChar) & 0xFFFFu);
    // A key whose mapped character has a zero low byte gets neither a character message nor the
    // backspace.
    const bool hasCharacter = (character & 0xFFu) != 0;
    windows.Send(w, wm::kKeyDown, key, down);
    if (hasCharacter) windows.SendUnicode(w, wm::kChar, character, up);
    windows.Send(w, wm::kKeyUp, key, up);
    if (backspace && hasCharacter) windows.SendUnicode(w, wm::kChar, platform::vk::kBack, up);
}

// A negative count is never decremented, so the row acts forever. A count of 3 acts on three ticks
// (3, 2, 1, then 0) and stops on the fourth.
TickStep CountDown(std::int32_t& remaining) {
    if (remaining == 0) return TickStep::Stop;
    if (remaining > 0) --remaining;
    return TickStep::Act;
}

}  // namespace dravnik::tools
