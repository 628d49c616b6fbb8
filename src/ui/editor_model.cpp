/*
 * Holds a document as a vector of lines without breaks, together with a caret and an anchor, undo
 * and redo stacks, a damage range for repainting, cached line start offsets, per-line colour
 * states and a histogram of line widths. Every edit, Undo and Redo included, goes through Replace,
 * which keeps the widths, the colour states, the damage and the line starts in step with lines_.
 * Offsets count each line break as the two characters of CRLF, matching Text(), while text inside
 * the model uses '\n' alone. Free functions convert between character indices and tab-expanded
 * display columns, and pick the line the current-line panel shows after a key.
 */
#include "ui/editor_model.h"

#include <algorithm>
#include <utility>

namespace dravnik::ui {

namespace {

// More steps than anyone takes back; the oldest go first.
constexpr std::size_t kMaxUndoSteps = 10000;

// Only space and tab count as blanks; a line never holds a break.
bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Blanks, word characters and everything else: word-wise moves skip a run
// of one class.
int CharClass(char c) { return IsBlankChar(c) ? 0 : IsEditorWordChar(c) ? 1 : 2; }

// Any line break style becomes '\n', the model's own separator.
std::string Normalize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR, alone or before an LF, becomes one '\n', and a lone LF stays: "a\r\nb\rc" becomes
        // "a\nb\nc".
        if (c == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Where a text of '\n'-separated lines ends when it is put at `start`.
TextPos EndOf(TextPos start, std::string_view text) {
    // Without a break, the end is on the start's line with the column moved by the length: {2,5}
    // plus "xy" gives {2,7}. With breaks, the line moves by their count and the column is the
    // length after the last one: {2,5} plus "ab\ncd\ne" gives {4,1}.
    const std::size_t lastBreak = text.rfind('\n');
    if (lastBreak == std::string_view::npos) return {start.line, start.col + text.size()};
    const auto breaks = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return {start.line + breaks, text.size() - lastBreak - 1};
}

// Counts the leading spaces and tabs in characters, not in display columns.
std::size_t LeadingBlanks(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlankChar(line[i])) ++i;
    return i;
}

}  // namespace

// Each tab moves to the next multiple of kDisplayTabStop and any other character moves one column;
// a col past the end counts the whole line. With a stop of 8, col 3 of "ab\tc" is column 8.
std::size_t DisplayColumn(std::string_view line, std::size_t col) {
    col = std::min(col, line.size());
    std::size_t column = 0;
    for (std::size_t i = 0; i < col; ++i)
        column = line[i] == '\t' ? (column / kDisplayTabStop + 1) * kDisplayTabStop : column + 1;
    return column;
}

// The inverse of DisplayColumn, rounding to the nearer edge of the character the column falls in.
// With a stop of 8 and the line "\tx", columns 0 to 3 give index 0 and columns 4 to 8 give 1; a
// column past the end gives the line's length.
std::size_t IndexAtColumn(std::string_view line, std::size_t column) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t next = line[i] == '\t' ? (at / kDisplayTabStop + 1) * kDisplayTabStop : at + 1;
        if (column < next) return (column - at) * 2 < next - at ? i : i + 1;
        at = next;
    }
    return line.size();
}

// CRLF, a lone CR and a lone LF each end a line. The text after the last break always becomes a
// line, so "" gives one empty line and "a\n" gives "a" and "".
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

// ASCII letters, digits and '_' count as word characters, and so do the bytes 0xA8, 0xB8 and 0xC0
// and above. The byte is compared unsigned, so these tests hold where char is signed.
bool IsEditorWordChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == 0xA8 ||
           c == 0xB8 || c >= 0xC0;
}

// Starts as one empty line, the least the model ever holds.
EditorModel::EditorModel() : lines_(1) { Reset(); }

// ---- Text

void EditorModel::SetLines(std::vector<std::string> lines) {
    // Lines never hold a break of their own; a caller's text with breaks
    // inside lines is split where they are.
    const bool hasBreaks = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find_first_of("\r\n") != std::string::npos;
    });
    // Joining with CRLF and splitting again ends a line at each embedded CR, LF or CRLF, as for
    // text given to SetText.
    if (hasBreaks) {
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) joined += "\r\n";
            joined += lines[i];
        }
        lines = SplitLines(joined);
    }
    lines_ = std::move(lines);
    // An empty vector becomes one empty line, keeping lines_ non-empty for every back() and size()
    // - 1 below.
    if (lines_.empty()) lines_.emplace_back();
    // Loading text drops the undo history and the modified mark.
    Reset();
}

void EditorModel::SetText(std::string_view text) { SetLines(SplitLines(text)); }

void EditorModel::Reset() {
    caret_ = anchor_ = {};
    desiredColumn_.reset();
    undo_.clear();
    redo_.clear();
    typing_ = false;
    modified_ = false;
    // The colour states are rebuilt for every line, each line read through the callback.
    states_.Reset(lines_.size(), [this](std::size_t i) { return std::string_view(lines_[i]); });
    // The whole document is marked for repaint, with moved set because every line's position may
    // differ.
    damage_ = {0, lines_.size(), true};
    // Line start offsets are recomputed lazily, from the first line on.
    startsValid_ = 0;
    widthCount_.clear();
    widest_ = 0;
    // The width histogram is rebuilt from scratch, so widest_ starts out exact.
    for (const std::string& l : lines_) CountWidth(l, true);
}

std::string EditorModel::Text() const {
    std::string text;
    text.reserve(TextLength());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Lines are joined with CRLF, the same two characters LineStart counts for each break.
        if (i) text += "\r\n";
        text += lines_[i];
    }
    return text;
}

// Lines "ab" and "c" start at 0 and 4, so the length is 4 + 1 = 5, the size of "ab\r\nc".
std::size_t EditorModel::TextLength() const { return LineStart(lines_.size() - 1) + lines_.back().size(); }

// ---- Offsets

std::size_t EditorModel::LineStart(std::size_t line) const {
    // starts_ is a cache: entries below startsValid_ are valid, and the rest are filled on demand
    // from the line before, each break counted as 2.
    if (starts_.size() != lines_.size()) starts_.resize(lines_.size());
    if (startsValid_ == 0) {
        starts_[0] = 0;
        startsValid_ = 1;
    }
    for (; startsValid_ <= line; ++startsValid_)
        starts_[startsValid_] = starts_[startsValid_ - 1] + lines_[startsValid_ - 1].size() + 2;
    return starts_[line];
}

std::size_t EditorModel::OffsetOf(TextPos pos) const {
    pos = Clamp(pos);
    return LineStart(pos.line) + pos.col;
}

TextPos EditorModel::PosOf(std::size_t offset) const {
    const std::size_t last = lines_.size() - 1;
    if (offset >= TextLength()) return {last, lines_[last].size()};
    // Fills starts_ for every line, so the binary search can run over the whole array.
    LineStart(last);  // every start known
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto line = static_cast<std::size_t>(it - starts_.begin()) - 1;
    const std::size_t col = offset - starts_[line];
    // upper_bound finds the first line starting after the offset, so the line before it holds the
    // offset. An offset on the LF of a CRLF has a column one past its line's end and moves to the
    // next line's start: with "ab" and "c", offset 3 gives {1,0} and offset 2 gives {0,2}.
    if (col > lines_[line].size()) return {line + 1, 0};  // between CR and LF
    return {line, col};
}

void EditorModel::SetSelection(std::size_t start, std::size_t length) {
    // Clamps the end to the text's length without first computing start + length, so a huge length
    // cannot overflow. In a 5-character text, start 3 with length 10 selects 3 to 5.
    const std::size_t end = length > TextLength() - std::min(start, TextLength()) ? TextLength() : start + length;
    Select(PosOf(start), PosOf(end));
}

// ---- Caret and selection

TextPos EditorModel::Clamp(TextPos pos) const {
    // Turns any position into a valid one: the line is held to the last line and the column to
    // that line's length.
    pos.line = std::min(pos.line, lines_.size() - 1);
    pos.col = std::min(pos.col, lines_[pos.line].size());
    return pos;
}

// Horizontal moves forget the column that vertical moves aim for. Every move ends a run of typing,
// so the next typed character starts a new undo step.
void EditorModel::AfterMove(bool vertical) {
    if (!vertical) desiredColumn_.reset();
    typing_ = false;
}

void EditorModel::SetCaret(TextPos pos, bool extend) {
    caret_ = Clamp(pos);
    if (!extend) anchor_ = caret_;
    AfterMove(false);
}

void EditorModel::Select(TextPos anchor, TextPos caret) {
    anchor_ = Clamp(anchor);
    caret_ = Clamp(caret);
    AfterMove(false);
}

void EditorModel::SelectAll() { Select({}, {lines_.size() - 1, lines_.back().size()}); }

void EditorModel::SelectWordAt(TextPos pos) {
    pos = Clamp(pos);
    const std::string& l = lines_[pos.line];
    if (l.empty()) {
        SetCaret(pos);
        return;
    }
    // At a line's end, the character before the caret decides the run, so a double click past the
    // text still picks the last word. The selection is the run of that character's class: in "foo
    // bar", col 4 selects the two blanks, 3 to 5.
    const std::size_t probe = pos.col < l.size() ? pos.col : pos.col - 1;
    const int cls = CharClass(l[probe]);
    std::size_t from = probe, to = probe + 1;
    while (from > 0 && CharClass(l[from - 1]) == cls) --from;
    while (to < l.size() && CharClass(l[to]) == cls) ++to;
    Select({pos.line, from}, {pos.line, to});
}

std::string EditorModel::SelectedText() const {
    std::string text;
    for (char c : TextBetween(SelStart(), SelEnd())) {
        // The model's '\n' goes out as CRLF, matching Text().
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

// from must not be after to; each line in between adds itself and a '\n'.
std::string EditorModel::TextBetween(TextPos from, TextPos to) const {
    if (from.line == to.line) return lines_[from.line].substr(from.col, to.col - from.col);
    std::string text = lines_[from.line].substr(from.col);
    for (std::size_t l = from.line + 1; l < to.line; ++l) {
        text += '\n';
        text += lines_[l];
    }
    text += '\n';
    text.append(lines_[to.line], 0, to.col);
    return text;
}

// ---- Movement

TextPos EditorModel::WordLeft(TextPos p) const {
    // At a line's start the move goes to the end of the line before. Otherwise blanks are skipped,
    // then one run of a single class: in "foo bar", col 7 goes to 4 and col 4 goes to 0.
    if (p.col == 0) return p.line > 0 ? TextPos{p.line - 1, lines_[p.line - 1].size()} : p;
    const std::string& l = lines_[p.line];
    std::size_t i = p.col;
    while (i > 0 && IsBlankChar(l[i - 1])) --i;
    if (i > 0) {
        const int cls = CharClass(l[i - 1]);
        while (i > 0 && CharClass(l[i - 1]) == cls) --i;
    }
    return {p.line, i};
}

// Mirrors WordLeft, except that the run is skipped first and then the blanks after it: in "foo
// bar", col 0 goes to 4.
TextPos EditorModel::WordRight(TextPos p) const {
    const std::string& l = lines_[p.line];
    if (p.col >= l.size()) return p.line + 1 < lines_.size() ? TextPos{p.line + 1, 0} : p;
    std::size_t i = p.col;
    if (!IsBlankChar(l[i])) {
        const int cls = CharClass(l[i]);
        while (i < l.size() && CharClass(l[i]) == cls) ++i;
    }
    while (i < l.size() && IsBlankChar(l[i])) ++i;
    return {p.line, i};
}

void EditorModel::MoveLeft(bool extend, bool word) {
    // Without extending, a plain left move collapses a selection to its start instead of moving.
    if (HasSelection() && !extend && !word) {
        SetCaret(SelStart());
        return;
    }
    TextPos p = caret_;
    if (word)
        p = WordLeft(p);
    else if (p.col > 0)
        --p.col;
    else if (p.line > 0)
        p = {p.line - 1, lines_[p.line - 1].size()};
    SetCaret(p, extend);
}

void EditorModel::MoveRight(bool extend, bool word) {
    // Likewise, a plain right move collapses a selection to its end.
    if (HasSelection() && !extend && !word) {
        SetCaret(SelEnd());
        return;
    }
    TextPos p = caret_;
    if (word)
        p = WordRight(p);
    else if (p.col < lines_[p.line].size())
        ++p.col;
    else if (p.line + 1 < lines_.size())
        p = {p.line + 1, 0};
    SetCaret(p, extend);
}

void EditorModel::MoveLines(long delta, bool extend) {
    // The display column is taken on the first of a run of vertical moves and then kept, since
    // AfterMove(true) does not reset it. Moving through a short line onto a long one therefore
    // returns to the first column.
    if (!desiredColumn_) desiredColumn_ = DisplayColumn(lines_[caret_.line], caret_.col);
    const auto last = static_cast<long>(lines_.size()) - 1;
    // The target line is clamped, so moving up from the first line or down from the last one stays
    // put.
    const long line = std::clamp(static_cast<long>(caret_.line) + delta, 0L, last);
    const auto l = static_cast<std::size_t>(line);
    caret_ = {l, IndexAtColumn(lines_[l], *desiredColumn_)};
    if (!extend) anchor_ = caret_;
    AfterMove(true);
}

void EditorModel::MoveHome(bool extend, bool document) {
    SetCaret(document ? TextPos{} : TextPos{caret_.line, 0}, extend);
}

void EditorModel::MoveEnd(bool extend, bool document) {
    const std::size_t line = document ? lines_.size() - 1 : caret_.line;
    SetCaret({line, lines_[line].size()}, extend);
}

// ---- Editing

void EditorModel::Touch(std::size_t first, std::size_t end, bool moved) {
    // damage_ grows to the smallest range covering every change since TakeDamage; moved stays set
    // once any change has altered the line count.
    if (damage_.Empty()) {
        damage_ = {first, end, moved};
        return;
    }
    damage_.first = std::min(damage_.first, first);
    damage_.end = std::max(damage_.end, end);
    damage_.moved = damage_.moved || moved;
}

Damage EditorModel::TakeDamage() { return std::exchange(damage_, Damage{}); }

// widthCount_ is a histogram in which entry w counts the lines of display width w. Adding a line
// raises widest_ at once; removing one only lowers a count, and WidestLine lowers widest_ later.
void EditorModel::CountWidth(std::string_view line, bool add) {
    const std::size_t width = DisplayWidth(line);
    if (add) {
        if (width >= widthCount_.size()) widthCount_.resize(width + 1);
        ++widthCount_[width];
        widest_ = std::max(widest_, width);
    } else if (width < widthCount_.size() && widthCount_[width] > 0) {
        --widthCount_[width];
    }
}

std::size_t EditorModel::WidestLine() const {
    // Lowering past the emptied counts costs at most the width the widest
    // line lost since the last call.
    while (widest_ > 0 && (widest_ >= widthCount_.size() || widthCount_[widest_] == 0)) --widest_;
    return widest_;
}

TextPos EditorModel::Replace(TextPos from, TextPos to, std::string_view text) {
    // The old lines leave the histogram before they change, and the new ones enter it after.
    for (std::size_t l = from.line; l <= to.line; ++l) CountWidth(lines_[l], false);

    const std::size_t removed = to.line - from.line + 1;
    std::size_t inserted = 1;
    // A change within one line that adds no break edits that line in place.
    if (from.line == to.line && text.find('\n') == std::string_view::npos) {
        lines_[from.line].replace(from.col, to.col - from.col, text);
    } else {
        // The new lines: head + first piece, the middle pieces, last piece + tail.
        std::vector<std::string> fresh;
        std::string tail = lines_[to.line].substr(to.col);
        std::string head = lines_[from.line].substr(0, from.col);
        std::size_t start = 0;
        for (;;) {
            const std::size_t stop = text.find('\n', start);
            std::string piece(text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start));
            fresh.push_back(std::move(piece));
            if (stop == std::string_view::npos) break;
            start = stop + 1;
        }
        // Replacing {0,1} to {2,1} in "abc", "def", "ghi" with "X\nY" gives head "a", tail "hi"
        // and the fresh lines "aX" and "Yhi".
        fresh.front().insert(0, head);
        fresh.back() += tail;
        inserted = fresh.size();
        const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(from.line);
        // The first min(removed, inserted) lines are overwritten in place, then the extra old
        // lines are erased or the extra new ones inserted; in the example, 2 lines are overwritten
        // and 1 is erased.
        const std::size_t common = std::min(removed, inserted);
        std::move(fresh.begin(), fresh.begin() + static_cast<std::ptrdiff_t>(common), at);
        if (removed > inserted)
            lines_.erase(at + static_cast<std::ptrdiff_t>(common), at + static_cast<std::ptrdiff_t>(removed));
        else if (inserted > removed)
            lines_.insert(at + static_cast<std::ptrdiff_t>(common),
                          std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(common)),
                          std::make_move_iterator(fresh.end()));
    }

    // The colour states are updated for the changed span. Repaint covers at least the returned
    // bound and the new lines, and is marked as moved when the line count changed.
    const std::size_t recolour = states_.Changed(from.line, removed, inserted,
                                                 [this](std::size_t i) { return std::string_view(lines_[i]); });
    Touch(from.line, std::max(recolour, from.line + inserted), removed != inserted);
    LinesChangedFrom(from.line);
    for (std::size_t l = from.line; l < from.line + inserted; ++l) CountWidth(lines_[l], true);
    modified_ = true;
    // Returns where the inserted text ends; in the example, EndOf({0,1}, "X\nY") is {1,1}, just
    // after "Y".
    return EndOf(from, text);
}

bool EditorModel::Apply(TextPos from, TextPos to, std::string_view text, bool typing) {
    from = Clamp(from);
    to = Clamp(to);
    // The range may come in either order; it is clamped and ordered before use.
    if (to < from) std::swap(from, to);
    // An empty range with no text is no edit: nothing is recorded, and false tells the caller
    // nothing changed.
    if (from == to && text.empty()) return false;
    // The step keeps the removed and the inserted text and the selection before and after, enough
    // for Undo and Redo to replay it either way.
    Step step{from, TextBetween(from, to), std::string(text), anchor_, caret_, {}, {}};
    const TextPos end = Replace(from, to, step.inserted);
    anchor_ = caret_ = end;
    desiredColumn_.reset();
    step.anchorAfter = step.caretAfter = end;
    // Any new edit ends the redo history.
    redo_.clear();

    // Characters typed one after another at the caret are one undo step.
    const bool simple = typing && step.inserted.find('\n') == std::string::npos;
    // Typing "a", "b", "c" at {0,0}: "a" becomes a step ending at {0,1}; "b" starts there with
    // nothing removed, so it joins that step, and so does "c", and one Undo removes "abc". A move,
    // an Enter or typing over a selection starts a new step.
    if (simple && typing_ && !undo_.empty() && undo_.back().caretAfter == from && step.removed.empty()) {
        Step& last = undo_.back();
        last.inserted += step.inserted;
        last.anchorAfter = last.caretAfter = end;
    } else {
        undo_.push_back(std::move(step));
        // Past 10000 steps, the oldest is dropped.
        if (undo_.size() > kMaxUndoSteps) undo_.pop_front();
    }
    // Only a simple typed insert leaves typing_ set; any other edit ends the run.
    typing_ = simple;
    return true;
}

bool EditorModel::ReplaceSelection(std::string_view text) {
    if (readOnly_) return false;
    return ReplaceSelectionAlways(text);
}

bool EditorModel::ReplaceSelectionAlways(std::string_view text) {
    // Ignores the read-only mark; the text's line breaks are normalized to '\n' first.
    return Apply(SelStart(), SelEnd(), Normalize(text), false);
}

bool EditorModel::TypeChar(char c, const TypingOptions& options) {
    // The mark covers exactly the next typed character.
    const bool drop = std::exchange(dropBackspace_, false);
    if (drop && c == '\b') return false;
    if (readOnly_) return false;
    switch (c) {
        case '\t':
            // Tab inserts spaces, with tabSize clamped to 1..32, and counts as typing.
            return Apply(SelStart(), SelEnd(), std::string(static_cast<std::size_t>(std::clamp(options.tabSize, 1, 32)), ' '),
                         true);
        case '\r':
        case '\n': {
            std::string text = "\n";
            if (options.addSpaces) {
                // The new line starts under the first character of the caret's
                // line, or under the caret when it stands inside the indent.
                const TextPos at = SelStart();
                const std::string& l = lines_[at.line];
                // The indent is the smaller of the first non-blank's display column and the
                // caret's. In "    foo", the caret at col 6 gets 4 spaces and at col 2 gets 2;
                // tabs in the indent become spaces.
                const std::size_t indent =
                    std::min(DisplayColumn(l, LeadingBlanks(l)), DisplayColumn(l, at.col));
                text.append(indent, ' ');
            }
            // Enter is not typing, so it always makes an undo step of its own.
            return Apply(SelStart(), SelEnd(), text, false);
        }
        case '\b':
            return Backspace();
        // DEL arrives as a character and deletes the word before the caret.
        case '\x7f':
            return DeleteWordBack();
        default:
            // Other control characters are ignored.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            return Apply(SelStart(), SelEnd(), std::string(1, c), true);
    }
}

bool EditorModel::Backspace() {
    if (readOnly_) return false;
    if (HasSelection()) return Apply(SelStart(), SelEnd(), "", false);
    if (caret_.col > 0) return Apply({caret_.line, caret_.col - 1}, caret_, "", false);
    // At a line's start, Backspace removes the break and joins the line to the one before; at the
    // start of the document there is nothing to remove.
    if (caret_.line > 0) return Apply({caret_.line - 1, lines_[caret_.line - 1].size()}, caret_, "", false);
    return false;
}

bool EditorModel::DeleteForward(bool word) {
    if (readOnly_) return false;
    if (HasSelection()) return Apply(SelStart(), SelEnd(), "", false);
    TextPos to = caret_;
    if (word)
        to = WordRight(caret_);
    else if (caret_.col < lines_[caret_.line].size())
        ++to.col;
    else if (caret_.line + 1 < lines_.size())
        to = {caret_.line + 1, 0};
    // At the document's end, to equals the caret, so Apply does nothing and returns false.
    return Apply(caret_, to, "", false);
}

bool EditorModel::DeleteWordBack() {
    if (readOnly_) return false;
    if (HasSelection()) return Apply(SelStart(), SelEnd(), "", false);
    return Apply(WordLeft(caret_), caret_, "", false);
}

// ---- Undo

bool EditorModel::Undo() {
    if (readOnly_ || undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // The inserted text spans start to EndOf(start, inserted); it is replaced by what was removed,
    // and the selection goes back to where it was. Replace also sets the modified mark.
    Replace(step.start, EndOf(step.start, step.inserted), step.removed);
    anchor_ = Clamp(step.anchorBefore);
    caret_ = Clamp(step.caretBefore);
    redo_.push_back(std::move(step));
    AfterMove(false);
    return true;
}

bool EditorModel::Redo() {
    if (readOnly_ || redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    // Redo replays the edit: the removed text, now back in place, is replaced by the inserted text
    // again.
    Replace(step.start, EndOf(step.start, step.removed), step.inserted);
    anchor_ = Clamp(step.anchorAfter);
    caret_ = Clamp(step.caretAfter);
    undo_.push_back(std::move(step));
    AfterMove(false);
    return true;
}

// ---- The current-line panel

std::optional<std::size_t> PanelLineOnKeyDown(unsigned virtualKey, std::size_t caretLine, std::size_t lineCount) {
    // Up and Down give the line the panel should show after the key, one line up or down and held
    // at the first and last lines; any other key gives nullopt.
    if (virtualKey == vk::kUp) return caretLine == 0 ? 0 : caretLine - 1;
    if (virtualKey == vk::kDown) return caretLine + 1 < lineCount ? caretLine + 1 : caretLine;
    return std::nullopt;
}

std::optional<std::size_t> PanelLineOnKeyUp(unsigned virtualKey, std::size_t caretLine) {
    switch (virtualKey) {
        // On key-up of these four keys the panel follows the caret's line; other keys leave the
        // panel as it is.
        case vk::kBack:
        case vk::kReturn:
        case vk::kPrior:
        case vk::kNext:
            return caretLine;
        default:
            return std::nullopt;
    }
}

}  // namespace dravnik::ui
