// set on the words of the script's surroundings: timer, windowpos,
// workwindow, priority, linedelay, delimiter, clipboard, monitor, size.
#include <array>

#include "actions/clipboard_access.h"
#include "actions/set_targets.h"
#include "core/errors.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"

namespace dravnik::actions {

namespace {

using core::Reserved;

// The script a word acts on: this one, or the slot of its suffix (null
// when the suffix names no script).
core::TScanThread* TargetScript(SetCall& c, std::shared_ptr<core::TScanThread>& keep) {
    if (!c.target.hasSuffix) return &c.x.script;
    const int slot = core::ResolveSlotDesignator(c.x.script, c.target.designator);
    // A negative slot means the designator names no script. keep then stays empty and the caller
    // gets null.
    keep = slot >= 0 ? c.x.script.Engine().Script(slot) : nullptr;
    return keep.get();
}

void Timer(SetCall& c) {
    std::shared_ptr<core::TScanThread> keep;
    // The timer restarts from the current tick count. A suffix that names no script changes
    // nothing.
    if (core::TScanThread* s = TargetScript(c, keep)) s->TimerBase = c.x.script.Platform().time->Ticks();
}

// x y w h [handle]: moved and sized and raised; with a negative size only
// moved, and h picks the place in the z-order.
void WindowPos(SetCall& c) {
    const std::string rest = c.x.Param(-2);
    std::int32_t v[5];
    // The "exp " prefix makes word i+1 the i-th value. Missing or unreadable values become -1, so
    // a line with only x and y is treated as a move without a size.
    for (int i = 0; i < 5; ++i) v[i] = core::ToInt(core::Word("exp " + rest, i + 1)).value_or(-1);
    // A positive fifth value is taken as the window handle. Otherwise the line's work window is
    // used.
    const platform::Hwnd window = v[4] > 0 ? static_cast<platform::Hwnd>(v[4]) : c.x.script.LineWorkWindow.load();
    platform::WindowService& windows = *c.x.script.Platform().windows;
    // Both sizes are zero or more: the window is moved, sized and put on top.
    if (v[2] >= 0 && v[3] >= 0) {
        windows.SetPos(window, platform::ZOrder::Top, v[0], v[1], v[2], v[3]);
        return;
    }
    platform::ZOrder order = platform::ZOrder::Top;
    // The fifth value is h. "windowpos 10 20 -1 4" moves the window to 10,20 and sends it to the
    // bottom. An h other than 2, 3 or 4 keeps it on top.
    switch (v[3]) {
        case 2: order = platform::ZOrder::TopMost; break;
        case 3: order = platform::ZOrder::NoTopMost; break;
        case 4: order = platform::ZOrder::Bottom; break;
        default: break;
    }
    windows.SetPos(window, order, v[0], v[1], -1, -1);
}

void WorkWindow(SetCall& c) {
    const auto handle = core::ToInt(c.value);
    // An unreadable handle leaves the binding as it was.
    if (!handle) return;
    std::shared_ptr<core::TScanThread> keep;
    core::TScanThread* s = TargetScript(c, keep);
    if (!s) return;
    // The script is bound to the window and its line work window is set to the same handle, so
    // later lines act on it.
    s->Bind(static_cast<platform::Hwnd>(*handle));
    s->LineWorkWindow = static_cast<platform::Hwnd>(*handle);
}

// THREAD_PRIORITY_LOWEST, _HIGHEST, _TIME_CRITICAL and _NORMAL.
void Priority(SetCall& c) {
    int priority = 0;
    // An unreadable value counts as 1, which like any other unlisted number gives normal priority
    // 0. The priority is set on the thread that runs this line, even when a suffix names another
    // script.
    switch (core::ToInt(c.value).value_or(1)) {
        case 0: priority = -2; break;
        case 2: priority = 2; break;
        case 3: priority = 15; break;
        default: break;
    }
    c.x.script.Platform().processes->SetCurrentThreadPriority(priority);
}

void LineDelay(SetCall& c) {
    const auto ms = core::ToInt(c.value);
    // An unreadable value sets a delay of "1".
    c.x.script.SetLineDelay(ms ? std::to_string(*ms) : "1");
    c.x.script.LineDelaySetByScript = true;
}

// The raw rest of the line, trimmed to word characters and apostrophes; a
// text quoted in apostrophes loses them, so ', ' is a comma and a blank.
void Delimiter(SetCall& c) {
    int position = 0;
    // The text is cut from the raw line just after the target word, not taken from the value. A
    // position of 0 gives an empty delimiter.
    const std::string_view target = core::WordView(c.x.line, 1, &position);
    std::string text = position ? c.x.line.substr(static_cast<std::size_t>(position - 1) + target.size()) : std::string();
    const auto keep = [](char ch) { return core::IsWordChar(ch) || ch == '\''; };
    std::size_t a = 0;
    std::size_t b = text.size();
    while (a < b && !keep(text[a])) ++a;
    while (b > a && !keep(text[b - 1])) --b;
    text = text.substr(a, b - a);
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
    c.x.script.delimiter = text;
}

void Clipboard(SetCall& c) {
    const bool ok = WriteClipboard(c.x.script, c.value);
    // The errorlevel is the length of the text on success and 0 on failure, so an empty text gives
    // 0 either way.
    c.x.script.errorlevel = ok ? static_cast<std::int32_t>(c.value.size()) : 0;
}

// An unreadable value sets the monitor to 0.
void Monitor(SetCall& c) { c.x.script.monitor = core::ToInt(c.value).value_or(0); }

// size (%name rows [cols]).
void Size(SetCall& c) {
    core::Exec& x = c.x;
    const std::string& line = x.line;
    int start = 0;
    core::WordView(line, 1, &start);
    // The search for "(" starts at the target word. The max keeps the index from going below 0
    // when no word is found.
    const std::size_t open = line.find('(', static_cast<std::size_t>(std::max(start, 1) - 1));
    std::size_t close = std::string::npos;
    if (open != std::string::npos) {
        // Depth counting lets nested parentheses stay inside the group. In "size (%a (2+1) 4)" the
        // group ends at the last ")".
        int depth = 0;
        for (std::size_t i = open; i < line.size(); ++i) {
            if (line[i] == '(') ++depth;
            else if (line[i] == ')' && --depth == 0) {
                close = i;
                break;
            }
        }
    }
    if (close == std::string::npos) {
        // The message goes out only when logging is on.
        if (x.script.Logging.load()) x.script.Host().Log(x.script, "sintax error");
        return;
    }
    const std::string group = line.substr(open + 1, close - open - 1);
    const std::string first = core::Word("exp " + group, 1);
    if (!IsReference(first, "%")) {
        if (x.script.Logging.load()) x.script.Host().Log(x.script, "array name not recognized");
        return;
    }
    const VariableTarget array = ParseTarget(first);
    std::shared_ptr<core::TScanThread> keep;
    // The store may belong to the script named by the array's suffix; keep holds that script for
    // as long as the store is used.
    core::VariableStore* store = StoreFor(x, array, keep);
    if (!store || array.name.empty()) return;
    // The group is substituted with the "calc " prefix, so the row and column counts can be
    // expressions.
    const std::string values = x.substitution.Param("calc " + group, -2);
    const int rows = std::max(0, core::ToInt(core::Word("exp " + values, 1)).value_or(0));
    // Negative counts become 0, and zero rows force zero columns.
    int cols = rows ? std::max(0, core::ToInt(core::Word("exp " + values, 2)).value_or(0)) : 0;
    if (rows && !cols) {
        // Rows only: the rows keep the width of the first one.
        const auto current = store->Array(array.name);
        // With no existing array, the width is 0.
        cols = current ? current->Size().second : 0;
    }
    store->SetArraySize(array.name, rows, cols);
}

// Delimiter, clipboard and size receive the substituted text. The other words receive an evaluated
// value.
constexpr std::array kTargets{
    SetTargetEntry{Reserved::Timer, SetValue::Evaluated, Timer},
    SetTargetEntry{Reserved::Windowpos, SetValue::Evaluated, WindowPos},
    SetTargetEntry{Reserved::Workwindow, SetValue::Evaluated, WorkWindow},
    SetTargetEntry{Reserved::Priority, SetValue::Evaluated, Priority},
    SetTargetEntry{Reserved::Linedelay, SetValue::Evaluated, LineDelay},
    SetTargetEntry{Reserved::Delimiter, SetValue::Substituted, Delimiter},
    SetTargetEntry{Reserved::Clipboard, SetValue::Substituted, Clipboard},
    SetTargetEntry{Reserved::Monitor, SetValue::Evaluated, Monitor},
    SetTargetEntry{Reserved::Size, SetValue::Substituted, Size},
};

}  // namespace

std::span<const SetTargetEntry> ScriptSetTargets() { return kTargets; }

}  // namespace dravnik::actions
