/*
 * Holds the portable helpers of point capture: choosing the Ctrl+A case, reading a screen colour,
 * formatting and parsing points and colours, and building the window list, all through the
 * platform's screen and window services.
 */
#include "ui/point_capture.h"

#include <cstdio>

#include "core/text.h"
#include "platform/image.h"

namespace dravnik::ui {

CtrlACase ChooseCtrlACase(const CtrlAState& s) {
    // SelectAll needs all three flags. Otherwise the GM page, the login and the Script page are
    // tried in turn, so with the hotkey on and the key coming from the hotkey, the Script page
    // gives ScriptPage.
    if (s.globalHotkeyOn && s.scriptPageShown && s.fromMenu) return CtrlACase::SelectAll;
    if (s.gmPageSelecting) return CtrlACase::GmPage;
    if (s.loginSelecting) return CtrlACase::Login;
    if (s.scriptPageShown) return CtrlACase::ScriptPage;
    return CtrlACase::OtherPage;
}

platform::Colour CaptureColour(platform::ScreenService& screen, platform::Point at) {
    // A failed read counts as 0 as well.
    const platform::Colour first = screen.Pixel(at).value_or(0);
    if (first != 0) return first;
    platform::Image24 one;
    // If the 1x1 capture fails, the 0 read first is returned.
    if (!screen.CaptureScreen({at.x, at.y, at.x + 1, at.y + 1}, one) || !one.Contains(0, 0)) return first;
    return one.At(0, 0);
}

std::string PointText(platform::Point p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

std::optional<platform::Point> ParsePointText(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = core::ToInt(core::Trim(text.substr(0, comma)));
    const auto y = core::ToInt(core::Trim(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return platform::Point{*x, *y};
}

std::string ColourText(platform::Colour c, bool hex) {
    if (!hex) return std::to_string(c);
    char text[16];
    // Only the low 24 bits are printed: 16777215 gives 0xFFFFFF.
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c & 0xFFFFFF));
    return text;
}

std::string ColourHint(platform::Colour c) {
    return "rgb- " + std::to_string(platform::RedOf(c)) + " " + std::to_string(platform::GreenOf(c)) + " " +
           std::to_string(platform::BlueOf(c));
}

std::string RelativeInsert(std::string_view caption) { return std::string(caption) + " "; }
std::string AbsoluteInsert(std::string_view caption) { return std::string(caption) + " abs"; }
std::string ColourInsert(std::string_view caption) { return std::string(caption) + " "; }
std::string KeyInsert(std::string_view keyName) { return "{" + std::string(keyName) + "} "; }

std::vector<WindowListEntry> ListTopWindows(platform::WindowService& windows, bool all) {
    std::vector<WindowListEntry> list;
    for (const platform::Hwnd w : windows.TopLevel()) {
        const std::string title = windows.Text(w, 79);
        // Untitled windows are dropped before visibility is checked.
        if (title.empty()) continue;
        const bool visible = windows.Visible(w);
        if (!visible && !all) continue;
        std::uint32_t pid = 0;
        windows.ThreadProcessId(w, &pid);
        std::string text = std::to_string(pid);
        // Process id 7 becomes three blanks and 7; ids of four or more digits are not padded.
        if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
        text += ' ';
        if (windows.Related(w, platform::Relation::Owner)) text += "> ";
        if (!visible) text += "* ";
        list.push_back({w, text + title, title});
    }
    return list;
}

std::string CursorReadout(bool relative, platform::Point p, platform::Colour c, bool hex) {
    // A relative point 300, 250 with colour 255 in decimal gives r.300,250, then two blanks and
    // 255.
    return std::string(relative ? "r." : "a.") + std::to_string(p.x) + "," + std::to_string(p.y) + "  " +
           ColourText(c, hex);
}

}  // namespace dravnik::ui
