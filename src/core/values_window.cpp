// Screen, mouse and window values: sizes, the cursor, keyboard layouts,
// window handles and texts, the colour at a point, and the prompt dialog.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/lexer.h"
#include "core/point_colour.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"
#include "platform/messages.h"

namespace dravnik::core {

namespace {

using platform::Hwnd;
using platform::Point;

// Shorthand for the script's platform, through which the screen, input, window and process
// services below are reached.
platform::Platform& P(ValueCall& c) { return c.script.Platform(); }
// The work window of the current line, read with an atomic load; client mouse coordinates, the
// keyboard layout and the default window text are all taken relative to it.
Hwnd Work(ValueCall& c) { return c.script.LineWorkWindow.load(); }

// Plain and Function differ only in the ValueForm they record; the flag, false unless given, is
// the one the text functions' table describes as quoted in conditions.
ValueEntry Plain(std::string (*f)(ValueCall&), bool text = false) { return {ValueForm::Plain, text, f}; }
ValueEntry Function(std::string (*f)(ValueCall&), bool text = false) { return {ValueForm::Function, text, f}; }

// Arguments are substituted first and then split, so a variable holding blanks yields several
// words.
std::vector<std::string> Words(ValueCall& c) { return ArgumentWords(SubstitutedArgument(c)); }
// Past the last word this gives empty text, so a missing argument reads the same as an empty one.
std::string WordAt(const std::vector<std::string>& w, std::size_t i) { return i < w.size() ? w[i] : std::string(); }

// Removes characters that are no word characters at both ends.
std::string TrimToWords(std::string_view s) {
    // a is the first kept index and b is one past the last; when no character is a word character
    // the two meet and the result is empty.
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && !IsWordChar(s[a])) ++a;
    while (b > a && !IsWordChar(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// ---------------------------------------------------------------- screen

std::string ScreenWidth(ValueCall& c) { return std::to_string(P(c).screen->PrimaryScreen().Width()); }
std::string ScreenHeight(ValueCall& c) { return std::to_string(P(c).screen->PrimaryScreen().Height()); }
std::string DesktopWidth(ValueCall& c) { return std::to_string(P(c).screen->VirtualDesktop().Width()); }
std::string DesktopHeight(ValueCall& c) { return std::to_string(P(c).screen->VirtualDesktop().Height()); }

// The script's monitor number is a 0-based index into the platform's monitor list; a number
// outside it gives "0", e.g. monitor 2 with two monitors.
std::string MonitorSize(ValueCall& c, bool width) {
    const auto monitors = P(c).screen->Monitors();
    const int n = c.script.monitor;
    if (n < 0 || n >= static_cast<int>(monitors.size())) return "0";
    const platform::Rect& r = monitors[static_cast<std::size_t>(n)].area;
    return std::to_string(width ? r.Width() : r.Height());
}
std::string MonitorWidth(ValueCall& c) { return MonitorSize(c, true); }
std::string MonitorHeight(ValueCall& c) { return MonitorSize(c, false); }

// ---------------------------------------------------------------- mouse

std::string Cursor(ValueCall& c, bool client, bool y) {
    // With client set, the screen position is converted against the work window; a failed read or
    // a failed conversion both give "-1".
    auto p = P(c).input->CursorPos();
    if (p && client) p = P(c).windows->ScreenToClient(Work(c), *p);
    if (!p) return "-1";
    return std::to_string(y ? p->y : p->x);
}
std::string MouseX(ValueCall& c) { return Cursor(c, true, false); }
std::string MouseY(ValueCall& c) { return Cursor(c, true, true); }
std::string MouseAbsX(ValueCall& c) { return Cursor(c, false, false); }
std::string MouseAbsY(ValueCall& c) { return Cursor(c, false, true); }

std::string WindowFromCursor(ValueCall& c) {
    // 0 stands for no window when the cursor position cannot be read.
    const auto p = P(c).input->CursorPos();
    return std::to_string(p ? P(c).windows->FromPoint(*p) : 0);
}

// ---------------------------------------------------------------- layouts

std::string GetLayout(ValueCall& c) {
    // The layout belongs to the thread of the work window, not the calling thread. Only the high
    // word of the handle is printed, as eight hex digits: 0x04090409 gives "00000409".
    const std::uint32_t thread = P(c).windows->ThreadProcessId(Work(c), nullptr);
    const std::uintptr_t hkl = P(c).input->LayoutOfThread(thread);
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>((hkl >> 16) & 0xFFFF));
    return text;
}

std::string SetLayout(ValueCall& c) {
    // Short identifiers are left-padded with zeros to eight characters, e.g. "409" becomes
    // "00000409". "1" only means that the layout loaded and the change request was posted to the
    // work window, not that the window switched.
    std::string id = TrimToWords(SubstitutedArgument(c));
    if (id.size() < 8) id.insert(0, 8 - id.size(), '0');
    const std::uintptr_t hkl = P(c).input->LoadLayout(id, false);
    if (!hkl) return "0";
    P(c).windows->Post(Work(c), platform::wm::kInputLangChangeRequest, 0, static_cast<platform::LParam>(hkl));
    return "1";
}

// ---------------------------------------------------------------- windows

std::string GetWindow(ValueCall& c) {
    // A missing handle, a zero handle or a non-integer handle uses the foreground window. An
    // unknown relation word returns that handle unchanged, and "owner" asks for the parent
    // relation.
    const auto w = Words(c);
    const auto given = ToInt(WordAt(w, 0));
    const Hwnd h = given && *given ? static_cast<Hwnd>(*given) : P(c).windows->Foreground();
    const std::string relation = Lower(WordAt(w, 1));
    platform::WindowService& win = *P(c).windows;
    if (relation == "owner") return std::to_string(win.Related(h, platform::Relation::Parent));
    if (relation == "child") return std::to_string(win.Related(h, platform::Relation::FirstChild));
    if (relation == "first") return std::to_string(win.Related(h, platform::Relation::First));
    if (relation == "next") return std::to_string(win.Related(h, platform::Relation::Next));
    return std::to_string(h);
}

std::string GetWindowText(ValueCall& c) {
    // Unlike getwindow, the default here is the work window, and the title is capped at 255
    // characters.
    const auto given = ToInt(WordAt(Words(c), 0));
    const Hwnd h = given && *given ? static_cast<Hwnd>(*given) : Work(c);
    return P(c).windows->Text(h, 255);
}

std::string SetWindowText(ValueCall& c) {
    // The handle is the first word, read with StrToInt. The caption comes from the same
    // substituted text through Word with index -2, and the result is "1" or "0" as SetText
    // reports.
    const std::string text = SubstitutedArgument(c);
    const Hwnd h = static_cast<Hwnd>(StrToInt(WordAt(ArgumentWords(text), 0)));
    const std::string caption = Word("exp " + text, -2);
    return P(c).windows->SetText(h, caption) ? "1" : "0";
}

std::string GetSelectedText(ValueCall& c) {
    platform::WindowService& win = *P(c).windows;
    // The text comes from the focused control of the foreground window. A selection [start, end)
    // has its end clamped to the text, so "hello world" with 6..20 gives "world". Without a usable
    // selection the first 255 characters are returned.
    const Hwnd focus = win.FocusOf(win.Foreground());
    const std::string text = win.ControlText(focus, 65535);
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    if (win.Selection(focus, start, end) && end > start && start < text.size())
        return text.substr(start, std::min<std::size_t>(end, text.size()) - start);
    return text.substr(0, 255);
}

// The argument as written, not substituted.
std::string SetSelectedText(ValueCall& c) {
    // The result is the focused control's handle, not whether the replacement succeeded.
    platform::WindowService& win = *P(c).windows;
    const Hwnd focus = win.FocusOf(win.Foreground());
    win.ReplaceSelection(focus, c.argument);
    return std::to_string(focus);
}

// The taskbar and desktop shell windows stop the layered search, so the loop never hides them.
bool EndsSearch(platform::WindowService& win, Hwnd w) {
    const std::string cls = win.ClassName(w);
    return cls == "Shell_TrayWnd" || cls == "Progman";
}

// The window at a screen point: its top-level window (nothing below 67000),
// the window itself with mode c, or with mode a every window stacked there,
// found by hiding each in turn and showing them all again afterwards.
std::string WindowFromPoint(ValueCall& c) {
    const auto w = Words(c);
    const auto x = ToInt(WordAt(w, 0));
    const auto y = ToInt(WordAt(w, 1));
    if (!x || !y) {
        LogFunctionMessage(c, "windowfrompoint", "Wrong parameter specified");
        return {};
    }
    // Only the first character of the third word counts, lowercased, so "all" acts as a and
    // "child" acts as c; with no third word the mode is a blank.
    const char mode = static_cast<char>(ToLower(WordAt(w, 2).empty() ? ' ' : WordAt(w, 2)[0]));
    platform::WindowService& win = *P(c).windows;
    const Point point{*x, *y};
    if (mode == 'c') return std::to_string(win.FromPoint(point));
    Hwnd found = win.Root(win.FromPoint(point));
    if (found < 67000) return {};
    if (mode != 'a') return std::to_string(found);

    std::vector<Hwnd> hidden;
    std::string list;
    // This cap bounds the loop if hiding a window does not expose a different one.
    constexpr int kMaxLayers = 64;
    while (found >= 67000 && !EndsSearch(win, found) && static_cast<int>(hidden.size()) < kMaxLayers) {
        if (!list.empty()) list += "/";
        list += std::to_string(found);
        win.Show(found, platform::sw::kHide);
        hidden.push_back(found);
        found = win.Root(win.FromPoint(point));
    }
    // Hidden windows are shown again in reverse order without activation. The list joins their
    // handles with "/", e.g. "1001/2002".
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it) win.Show(*it, platform::sw::kShowNa);
    return list;
}

// findwindow (text): the foreground window for an empty text; else a window
// whose title, then class, equals the text (any case); the first whose title
// begins with it (any case), else the last whose title contains it; then a
// process of that file name, or of that id, and its first visible window.
// Assigned to an array, it lists every window whose title contains the text
// (handle|title/), or every process of that name (id|name/).
std::string FindWindow(ValueCall& c) {
    // With showAllWindows set, hidden top-level windows are searched as well as visible ones.
    const std::string text = TrimToWords(SubstitutedArgument(c));
    platform::WindowService& win = *P(c).windows;
    const bool all = c.script.Engine().Options().showAllWindows.load();
    std::vector<Hwnd> windows;
    for (Hwnd h : win.TopLevel())
        if (all || win.Visible(h)) windows.push_back(h);

    // A '%' set target selects the array form. Title containment here is case-sensitive, and
    // processes are listed only when no title matched.
    if (!c.script.setTarget.empty() && c.script.setTarget[0] == '%') {
        std::string list;
        for (Hwnd h : windows) {
            const std::string title = win.Text(h, 255);
            if (title.find(text) != std::string::npos) list += std::to_string(h) + "|" + title + "/";
        }
        if (list.empty()) {
            for (const auto& p : P(c).processes->Processes())
                if (EqualsNoCase(p.exeName, text)) list += std::to_string(p.processId) + "|" + p.exeName + "/";
        }
        return list;
    }

    if (text.empty()) return std::to_string(win.Foreground());
    for (Hwnd h : windows)
        if (EqualsNoCase(win.Text(h, 255), text)) return std::to_string(h);
    for (Hwnd h : windows)
        if (EqualsNoCase(win.ClassName(h), text)) return std::to_string(h);
    const std::string lower = Lower(text);
    Hwnd containing = 0;
    for (Hwnd h : windows) {
        const std::string title = win.Text(h, 255);
        // A prefix match returns at once, while a containing title is only remembered, so the last
        // containing window wins only when no title begins with the text.
        if (Lower(title).compare(0, lower.size(), lower) == 0) return std::to_string(h);
        if (title.find(text) != std::string::npos) containing = h;
    }
    if (containing) return std::to_string(containing);
    std::optional<std::int32_t> pid;
    for (const auto& p : P(c).processes->Processes()) {
        if (EqualsNoCase(p.exeName, text)) {
            pid = static_cast<std::int32_t>(p.processId);
            break;
        }
    }
    // If no process has that file name, the text itself is tried as a process id. The windows of
    // that process are searched among all top-level windows, but the window must be visible.
    if (!pid) pid = ToInt(text);
    if (pid) {
        for (Hwnd h : win.TopLevel()) {
            std::uint32_t owner = 0;
            win.ThreadProcessId(h, &owner);
            if (owner == static_cast<std::uint32_t>(*pid) && win.Visible(h)) return std::to_string(h);
        }
    }
    return "0";
}

// ---------------------------------------------------------------- colour

std::string Colour(ValueCall& c) {
    // The third word is either a window handle or "abs", and "abs" may also be the fourth word:
    // "10 20 abs" reads the point with no window, while "10 20 5000 abs" uses window 5000. A
    // handle of zero or below means no window.
    const auto w = Words(c);
    const std::int32_t x = StrToInt(WordAt(w, 0));
    const std::int32_t y = StrToInt(WordAt(w, 1));
    const auto handle = ToInt(WordAt(w, 2));
    const bool abs = EqualsNoCase(WordAt(w, 2), "abs") || EqualsNoCase(WordAt(w, 3), "abs");
    const Hwnd h = handle && *handle > 0 ? static_cast<Hwnd>(*handle) : 0;
    return std::to_string(ReadPointColour(c.script, x, y, h, abs, "color"));
}

// ---------------------------------------------------------------- prompt

// prompt (text [(number)]): the dialog of the kind the set target asks for:
// a text field ($), check boxes (%) or option buttons (#).
std::string Prompt(ValueCall& c) {
    // Only the first parenthesised group is taken, closed by the next ')' with no nesting. Its
    // calculated content becomes the number, 0 when it is not an integer, and the group is removed
    // before the rest is calculated.
    std::string text(c.argument);
    int number = 0;
    if (const std::size_t open = text.find('('); open != std::string::npos) {
        const std::size_t close = text.find(')', open);
        const std::size_t end = close == std::string::npos ? text.size() : close + 1;
        const std::string group = text.substr(open + 1, (close == std::string::npos ? text.size() : close) - open - 1);
        number = ToInt(c.substitution.Param("calc " + group, -1)).value_or(0);
        text.erase(open, end - open);
    }
    const std::string substituted = c.substitution.Param("calc " + text, -1);
    const std::vector<std::string> words = ArgumentWords(substituted);
    PromptKind kind;
    // Without a recognised set target, two or more words give option buttons and fewer give a text
    // field.
    const char target = c.script.setTarget.empty() ? '\0' : c.script.setTarget[0];
    if (target == '$') kind = PromptKind::Text;
    else if (target == '%') kind = PromptKind::CheckBoxes;
    else if (target == '#') kind = PromptKind::Options;
    else kind = words.size() >= 2 ? PromptKind::Options : PromptKind::Text;

    std::string items;
    if (kind == PromptKind::Text) {
        items = substituted;
    } else {
        // Each word is wrapped in the two marker bytes and followed by a blank.
        for (const std::string& w : words) items += "\xA2" + w + "\xA1 ";
    }
    // The cut is by bytes, so it may fall inside an item.
    if (items.size() > 255) items.resize(255);
    // The open flag is set only while the host's Prompt call is in progress. A cancelled dialog or
    // a stop request made meanwhile gives "-1".
    c.script.SetPromptOpen(true);
    const auto answer = c.script.Host().Prompt(c.script, items, kind, number);
    c.script.SetPromptOpen(false);
    if (!answer || c.script.StopRequested()) return "-1";
    return *answer;
}

}  // namespace

// Getwindowtext, getselectedtext and windowfrompoint are the three entries marked as text.
void RegisterWindowValues(ValueRegistry& r) {
    r.Register(Reserved::Screenwidth, Plain(ScreenWidth));
    r.Register(Reserved::Screenheight, Plain(ScreenHeight));
    r.Register(Reserved::Desktopwidth, Plain(DesktopWidth));
    r.Register(Reserved::Desktopheight, Plain(DesktopHeight));
    r.Register(Reserved::Monitorwidth, Plain(MonitorWidth));
    r.Register(Reserved::Monitorheight, Plain(MonitorHeight));
    r.Register(Reserved::MouseposX, Plain(MouseX));
    r.Register(Reserved::MouseposY, Plain(MouseY));
    r.Register(Reserved::MouseposabsX, Plain(MouseAbsX));
    r.Register(Reserved::MouseposabsY, Plain(MouseAbsY));
    r.Register(Reserved::Windowfromcursor, Plain(WindowFromCursor));
    r.Register(Reserved::Getlayout, Plain(GetLayout));
    r.Register(Reserved::Setlayout, Function(SetLayout));
    r.Register(Reserved::Getwindow, Function(GetWindow));
    r.Register(Reserved::Getwindowtext, Function(GetWindowText, true));
    r.Register(Reserved::Setwindowtext, Function(SetWindowText));
    r.Register(Reserved::Getselectedtext, Plain(GetSelectedText, true));
    r.Register(Reserved::Setselectedtext, Function(SetSelectedText));
    r.Register(Reserved::Windowfrompoint, Function(WindowFromPoint, true));
    r.Register(Reserved::Findwindow, Function(FindWindow));
    r.Register(Reserved::Color, Function(Colour));
    r.Register(Reserved::Prompt, Function(Prompt));
}

}  // namespace dravnik::core
