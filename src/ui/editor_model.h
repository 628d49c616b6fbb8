// The script editor's text, caret, selection and undo, apart from the
// window: the Win32 control (script_editor.h) turns keys and mouse into
// calls here and paints what it finds. Portable, so the editing rules are
// tested natively.
//
// Text is 8-bit code page 1251, one string per line, without line breaks.
// Positions are (line, column) with the column a byte index into the line;
// the caret never stands past the end of its line. Offsets count the whole
// text with every line break as two characters (CR LF), the way the edit
// messages and the main window see it.
//
// Every change of the text goes through one place (Replace), which records
// the undo step, keeps the colouring states up to date and notes the lines
// to repaint, so a keystroke costs work in proportion to the lines it
// touches, not to the size of the script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/highlighter.h"

namespace dravnik::ui {

struct TextPos {
    std::size_t line = 0;
    std::size_t col = 0;
    friend bool operator==(const TextPos&, const TextPos&) = default;
    friend auto operator<=>(const TextPos&, const TextPos&) = default;
};

// Display tab stops: a tab character in a loaded file shows up to the next
// multiple of 4 columns. The Tab key never puts one in (it types blanks).
constexpr std::size_t kDisplayTabStop = 4;

// The column on screen of byte `col` of `line`, with tabs expanded.
std::size_t DisplayColumn(std::string_view line, std::size_t col);
// The byte index nearest to display column `column` (a click in the middle
// of a tab's room goes to the nearer side).
std::size_t IndexAtColumn(std::string_view line, std::size_t column);
// The display width of a line.
inline std::size_t DisplayWidth(std::string_view line) { return DisplayColumn(line, line.size()); }

// Splits a text at CR LF, lone CR and lone LF.
std::vector<std::string> SplitLines(std::string_view text);

// Letters (Latin and code page 1251 Cyrillic), digits and "_": what the
// word-wise keys, double clicks and the command tooltip take as a word.
bool IsEditorWordChar(char c);

// Lines to paint again after a change: [first, end) when `moved` is false;
// from `first` to the bottom of the window when lines were inserted or
// removed (the ones below moved).
struct Damage {
    std::size_t first = 0;
    std::size_t end = 0;
    bool moved = false;
    bool Empty() const { return !moved && first >= end; }
};

// Options of the key handling that the main window's settings decide.
struct TypingOptions {
    int tabSize = 4;         // blanks typed for Tab, 1 to 32
    bool addSpaces = true;   // Enter takes the leading blanks of the caret's line along
};

class EditorModel {
public:
    EditorModel();  // one empty line

    // ---- Text
    const std::vector<std::string>& Lines() const { return lines_; }
    std::size_t LineCount() const { return lines_.size(); }
    const std::string& Line(std::size_t i) const { return lines_[i]; }
    // A new text: clears the undo history, puts the caret at the start and
    // clears the modified flag. No lines at all give one empty line.
    void SetLines(std::vector<std::string> lines);
    // The same from one text, split at any line break.
    void SetText(std::string_view text);
    // The lines joined by CR LF (no break after the last line).
    std::string Text() const;
    // Its length: the bytes of the lines plus 2 per line break.
    std::size_t TextLength() const;

    // ---- Caret and selection: the anchor is where the selection started,
    // the caret where it ends; they are equal when nothing is selected.
    TextPos Caret() const { return caret_; }
    TextPos Anchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    TextPos SelStart() const { return std::min(caret_, anchor_); }
    TextPos SelEnd() const { return std::max(caret_, anchor_); }
    std::string SelectedText() const;  // line breaks as CR LF
    // Moves the caret (clamped to the text); `extend` keeps the anchor.
    void SetCaret(TextPos pos, bool extend = false);
    void Select(TextPos anchor, TextPos caret);
    void SelectAll();
    // The word (or run of blanks, or of other characters) around a point.
    void SelectWordAt(TextPos pos);
    TextPos Clamp(TextPos pos) const;

    // ---- Offsets in the whole text, line breaks counting two.
    std::size_t OffsetOf(TextPos pos) const;
    // Clamped to the text; an offset between the CR and the LF of a break
    // stands for the start of the next line.
    TextPos PosOf(std::size_t offset) const;
    std::size_t SelectionStart() const { return OffsetOf(SelStart()); }
    std::size_t SelectionLength() const { return OffsetOf(SelEnd()) - OffsetOf(SelStart()); }
    // Selects [start, start + length) with the caret at its end.
    void SetSelection(std::size_t start, std::size_t length);

    // ---- Caret movement. Vertical moves keep the display column the caret
    // had before the first of them.
    void MoveLeft(bool extend, bool word);
    void MoveRight(bool extend, bool word);
    void MoveLines(long delta, bool extend);  // up (negative) or down, clamped
    void MoveHome(bool extend, bool document);
    void MoveEnd(bool extend, bool document);

    // ---- Editing. Each returns whether the text changed; all of them
    // refuse while read-only except SetLines/SetText and the ones marked.
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool ReadOnly() const { return readOnly_; }
    // Replaces the selection (or inserts at the caret) and leaves the caret
    // after the new text. Any line break style in `text` is accepted.
    bool ReplaceSelection(std::string_view text);
    // The same, but works while read-only too (programmatic replacement,
    // like a read-only edit control's EM_REPLACESEL).
    bool ReplaceSelectionAlways(std::string_view text);
    // A typed character: Tab types tabSize blanks in place of the
    // selection; Enter a line break (with leading blanks under addSpaces);
    // backspace (8) and Ctrl+Backspace (127) delete backwards; other control
    // characters are ignored. A backspace right after MarkDropBackspace()
    // is dropped: Ctrl+H makes one and must not edit.
    bool TypeChar(char c, const TypingOptions& options);
    void MarkDropBackspace() { dropBackspace_ = true; }
    bool DropBackspaceMarked() const { return dropBackspace_; }
    bool Backspace();
    bool DeleteForward(bool word);  // Delete, Ctrl+Delete
    bool DeleteWordBack();

    // ---- Undo: every change is one step, except that characters typed one
    // after another at the caret go back together.
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    bool Undo();
    bool Redo();
    // Ends the current group of typed characters, so the next one starts a
    // new undo step (the caret moved, the window lost the focus).
    void BreakTyping() { typing_ = false; }

    // ---- Modified: set by every change of the text (undo and redo
    // included), cleared only by SetModified(false) and by a new text.
    bool Modified() const { return modified_; }
    void SetModified(bool on) { modified_ = on; }

    // ---- For the painter.
    const TLineStates& States() const { return states_; }
    // The lines changed since the last call, and forgets them.
    Damage TakeDamage();
    // Display columns of the widest line. Kept up to date from a count of
    // lines per width, so no edit ever measures lines it did not touch.
    std::size_t WidestLine() const;

private:
    struct Step {
        TextPos start;
        std::string removed;   // line breaks as '\n'
        std::string inserted;  // line breaks as '\n'
        TextPos anchorBefore, caretBefore;
        TextPos anchorAfter, caretAfter;
    };

    bool Apply(TextPos from, TextPos to, std::string_view text, bool typing);
    // The one place the lines change; returns the end of the new text.
    TextPos Replace(TextPos from, TextPos to, std::string_view text);
    std::string TextBetween(TextPos from, TextPos to) const;  // '\n' between lines
    void Touch(std::size_t first, std::size_t end, bool moved);
    void LinesChangedFrom(std::size_t line) const { startsValid_ = std::min(startsValid_, line + 1); }
    std::size_t LineStart(std::size_t line) const;
    TextPos WordLeft(TextPos p) const;
    TextPos WordRight(TextPos p) const;
    void AfterMove(bool vertical);
    void Reset();

    std::vector<std::string> lines_;
    TextPos caret_, anchor_;
    std::optional<std::size_t> desiredColumn_;
    bool readOnly_ = false;
    bool modified_ = false;
    bool dropBackspace_ = false;
    bool typing_ = false;
    std::deque<Step> undo_;
    std::vector<Step> redo_;
    TLineStates states_;
    Damage damage_;
    // Offsets of line starts, valid for the first startsValid_ lines.
    mutable std::vector<std::size_t> starts_;
    mutable std::size_t startsValid_ = 0;
    // How many lines have each display width; widest_ is at least the
    // widest and is lowered past empty counts when asked.
    void CountWidth(std::string_view line, bool add);
    std::vector<std::size_t> widthCount_;
    mutable std::size_t widest_ = 0;
};

// The number the current-line panel shows after a key goes down, when that
// key changes it: Up shows the line the caret moves to (the caret line - 1,
// 0 on the first line), Down likewise (+ 1, unchanged on the last line).
std::optional<std::size_t> PanelLineOnKeyDown(unsigned virtualKey, std::size_t caretLine, std::size_t lineCount);
// After a key comes up: Backspace, Enter, Page Up and Page Down show the
// caret line.
std::optional<std::size_t> PanelLineOnKeyUp(unsigned virtualKey, std::size_t caretLine);

// Virtual-key codes the rules above look at (the Windows values).
namespace vk {
constexpr unsigned kBack = 0x08, kReturn = 0x0D, kPrior = 0x21, kNext = 0x22, kUp = 0x26, kDown = 0x28;
}

}  // namespace dravnik::ui
