// Any bytes in the editor must colour without a read past the line: the
// spans of a line are in order, never empty, inside it and cover it, and
// line states kept up to date through an edit equal states made afresh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/highlighter.h"

namespace {

using dravnik::ui::LineState;

void CheckSpans(const std::string& line, const std::vector<dravnik::ui::Span>& spans) {
    std::size_t at = 0;
    for (const auto& s : spans) {
        if (s.start != at || s.length == 0 || s.start + s.length > line.size()) __builtin_trap();
        if (static_cast<int>(s.attr) >= dravnik::ui::kHighlightAttrCount) __builtin_trap();
        at = s.start + s.length;
    }
    if (at != line.size()) __builtin_trap();
}

std::vector<LineState> Starts(const std::vector<std::string>& lines) {
    std::vector<LineState> starts;
    LineState state = LineState::None;
    for (const std::string& l : lines) {
        starts.push_back(state);
        state = dravnik::ui::NextLineState(l, state);
    }
    return starts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    }

    std::vector<dravnik::ui::Span> spans;
    LineState state = LineState::None;
    for (const std::string& l : lines) {
        const LineState next = dravnik::ui::ColourLine(l, state, spans);
        CheckSpans(l, spans);
        if (next != dravnik::ui::NextLineState(l, state)) __builtin_trap();
        state = next;
    }

    // One edit chosen by the first bytes: some lines replaced by others
    // turned round.
    if (size < 3) return 0;
    const auto text_of = [&lines](std::size_t i) { return std::string_view(lines[i]); };
    dravnik::ui::TLineStates states;
    states.Reset(lines.size(), text_of);
    const std::vector<LineState> before = Starts(lines);
    const std::size_t first = data[0] % (lines.size() + 1);
    const std::size_t removed = std::min<std::size_t>(data[1] % 3, lines.size() - first);
    const std::size_t inserted = data[2] % 3;
    std::vector<std::string> added;
    for (std::size_t k = 0; k < inserted; ++k) {
        std::string l = lines[(first + k * 7) % lines.size()];
        std::reverse(l.begin(), l.end());
        added.push_back(std::move(l));
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(first + removed));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), added.begin(), added.end());
    const std::size_t end = states.Changed(first, removed, inserted, text_of);

    const std::vector<LineState> fresh = Starts(lines);
    if (states.LineCount() != lines.size() || end > lines.size()) __builtin_trap();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (states.StartState(i) != fresh[i]) __builtin_trap();
    for (std::size_t i = end; i < lines.size(); ++i)
        if (fresh[i] != before[i - inserted + removed]) __builtin_trap();
    return 0;
}
