/*
 * Types macro lines into a window by posting character messages. TypeMacro walks the up to three
 * lines and waits the parsed pause before each typed line after the first. It hands each line to
 * TypeLine, which may switch the keyboard layout around the typing. At the end the target window
 * is brought to the foreground.
 */
#include "tools/text_macro.h"

#include <algorithm>

#include "actions/key_input.h"
#include "core/codepage.h"
#include "core/text.h"
#include "platform/messages.h"
#include "tools/input_texts.h"

namespace dravnik::tools {

void TypeLine(platform::Platform& p, platform::Hwnd target, std::string_view line, bool enter, std::string_view layout) {
    platform::InputService& input = *p.input;
    // There is no switch when the layout is empty or is already active, its name compared ignoring
    // case.
    const bool switched = !layout.empty() && !core::EqualsNoCase(input.LayoutName(), layout);
    if (switched) input.LoadLayout(layout, true);
    for (const char c : line) {
        // The scan code of the byte taken as a virtual key, moved into bits 16 to 23 of lParam.
        const std::uint32_t scan = (input.MapKey(static_cast<unsigned char>(c), actions::kMapVkToScan) & 0xFFu) << 16;
        // Each byte is converted from code page 1251 into a UTF-16 unit.
        p.windows->PostUnicode(target, platform::wm::kChar, core::Cp1251ToUtf16(c),
                               static_cast<platform::LParam>(scan | 0xC0000001u));
    }
    if (enter) p.windows->PostUnicode(target, platform::wm::kChar, platform::vk::kReturn, 0);
    // Afterwards "00000409" is loaded, not the layout that was active before.
    if (switched) input.LoadLayout("00000409", true);
}

bool TypeMacro(platform::Platform& p, platform::Hwnd target, const TextMacro& macro, std::string_view layout,
               const ResponsiveWait& wait) {
    bool typed = false;
    for (const std::string& line : macro.lines) {
        // Empty lines neither type nor count toward the pause: the lines "", "a", "b" pause once,
        // between "a" and "b".
        if (line.empty()) continue;
        // The pause comes between lines, so only a second line reads it.
        if (typed) {
            const auto pause = ParsePause(macro.pause);
            // The pause is parsed again before each later line, and a bad pause text returns
            // before the window is brought forward.
            if (!pause) return false;
            // Capped at the int32 maximum so the value fits the wait's millisecond argument.
            if (*pause > 0 && wait) wait(static_cast<std::uint32_t>(std::min<std::int64_t>(*pause, 0x7FFFFFFF)));
        }
        TypeLine(p, target, line, macro.enter, layout);
        typed = true;
    }
    // Also reached when every line is empty.
    p.windows->SetForeground(target);
    return true;
}

}  // namespace dravnik::tools
