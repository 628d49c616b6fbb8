// Syntax colouring of script text for the editor. Portable: the editor only
// paints the spans this gives it, so everything here is tested natively.
//
// How the editor uses it:
//   - keeps one TLineStates beside its lines; after every change of the text
//     it calls Changed() (or Reset() for a new text) and repaints the lines
//     Changed() returns, plus whatever moved;
//   - paints a line by calling ColourLine(line, states.StartState(i), spans)
//     and drawing each span with THighlighter::Attr(span.attr).
// Lines are passed without their line break, as 8-bit code page 1251 text.
// Colouring never changes the text and never affects how a script runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/keyword_list.h"

namespace dravnik::ui {

// The named text attributes, in the order they are read from and written to
// section "Highlighter" of the settings file; the name is the key there.
// First the token attributes:
// X(Identifier, "key name", default foreground, default style)
// Assembler, Reserved Word and Float colour nothing but are kept in the file.
#define DRAVNIK_HIGHLIGHT_TOKEN_ATTRS(X) \
    X(Assembler, "Assembler", 0x000000, 0) \
    X(Comment, "Comment", 0x800000, kItalic) \
    X(Preprocessor, "Preprocessor", 0x008000, kItalic) \
    X(Identifier, "Identifier", 0x000000, 0) \
    X(ReservedWord, "Reserved Word", 0x000000, kBold) \
    X(Number, "Number", 0x800000, 0) \
    X(Float, "Float", 0x800000, 0) \
    X(Hexadecimal, "Hexadecimal", 0x800000, 0) \
    X(String, "String", 0x800000, 0) \
    X(Character, "Character", 0x800000, 0) \
    X(Space, "Space", 0x000000, 0) \
    X(Symbol, "Symbol", 0x000000, 0)
// then one attribute per colour class of the keyword table, named "RW " and
// the class (RwMouse is "RW Mouse"), black and bold by default.

enum class HighlightAttr : std::uint8_t {
#define DRAVNIK_X(id, name, fg, style) id,
    DRAVNIK_HIGHLIGHT_TOKEN_ATTRS(DRAVNIK_X)
#undef DRAVNIK_X
#define DRAVNIK_X(id) Rw##id,
    DRAVNIK_WORD_CLASSES(DRAVNIK_X)
#undef DRAVNIK_X
    Count
};

constexpr int kHighlightAttrCount = static_cast<int>(HighlightAttr::Count);
// The keyword classes run from RW Time to RW Plugin, the last attributes.
constexpr HighlightAttr kFirstKeywordClass = HighlightAttr::RwTime;
constexpr int kKeywordClassCount = kHighlightAttrCount - static_cast<int>(kFirstKeywordClass);
static_assert(kHighlightAttrCount == 34, "12 token attributes and 22 keyword classes");
static_assert(kKeywordClassCount == 22);

// The attribute's name: its key in section "Highlighter".
std::string_view AttrName(HighlightAttr attr);

// Font style bits, as stored in the settings file.
enum : std::uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };

// A colour reference with red in the low byte (0x800000 is navy), or a
// system colour: 0xFF000000 plus the system colour index, which the painter
// resolves (GetSysColor on Windows).
using AttrColour = std::uint32_t;
constexpr AttrColour kSystemWindowColour = 0xFF000005;

struct TextAttr {
    AttrColour background = kSystemWindowColour;
    AttrColour foreground = 0;
    std::uint8_t style = 0;  // kBold | kItalic | kUnderline | kStrikeOut
    friend bool operator==(const TextAttr&, const TextAttr&) = default;
};

// What a line leaves open for the next one.
enum class LineState : std::uint8_t {
    None,
    ParenComment,  // "(*" at the start of a line, closed by a line starting with "*)"
    BraceComment,  // "{" ... "}"
    Directive,     // "{$" ... "}"
};

// One token: bytes [start, start + length) of the line. The spans of a line
// are in order, never empty, and cover the line exactly.
struct Span {
    std::uint32_t start;
    std::uint32_t length;
    HighlightAttr attr;
    friend bool operator==(const Span&, const Span&) = default;
};

// Colours one line that starts in `state`: replaces the contents of `spans`
// and returns the state the next line starts in. Reusing one vector for
// every line keeps painting free of allocations.
LineState ColourLine(std::string_view line, LineState state, std::vector<Span>& spans);
// The state ColourLine would return, without making spans.
LineState NextLineState(std::string_view line, LineState state);

// The keyword class of a word (letters, digits and "_"), compared without
// regard to case; nothing for words outside every class.
std::optional<HighlightAttr> KeywordClassOf(std::string_view word);
// The words of one class, lower case: those of the keyword table in table
// order, then the words the editor colours beyond it (easyuo).
std::vector<std::string_view> KeywordClassWords(HighlightAttr keywordClass);

// Key/value pairs of one settings section, in file order.
using SettingsEntries = std::vector<std::pair<std::string, std::string>>;

// The highlighter's attributes; the token rules and keyword classes are
// fixed. Made with every attribute at its default.
class THighlighter {
public:
    THighlighter();

    const TextAttr& Attr(HighlightAttr attr) const { return attrs_[static_cast<std::size_t>(attr)]; }
    void SetAttr(HighlightAttr attr, const TextAttr& value) { attrs_[static_cast<std::size_t>(attr)] = value; }
    static TextAttr DefaultAttr(HighlightAttr attr);

    // Section "Highlighter", written: one entry per attribute, in attribute
    // order, key = the attribute's name, value = "background,foreground,style"
    // as decimal integers; colours are written as signed 32-bit numbers, so
    // the system window colour reads -16777211. Defaults write, for example,
    // "Comment=-16777211,8388608,2".
    SettingsEntries WriteSettings() const;

    // Section "Highlighter", read over the attributes as they are (the
    // defaults, unless something changed them). Keys compare without regard
    // to case; the first entry of a key counts. A missing or empty value
    // leaves the attribute alone. Otherwise the text before the first ","
    // is the background (not an integer: 0xFFFFFF, white), the text up to
    // the next "," the foreground (not an integer: 0, black) and the rest
    // the style (not an integer: 3, bold and italic). Where a comma is
    // missing its field is empty, so "5" alone is white, black, style 5.
    // Integers are read like the other integer settings: decimal within the
    // signed 32-bit range, or hexadecimal after "$" or "0x"; only the four
    // style bits are kept.
    void ReadSettings(const SettingsEntries& section);

private:
    std::array<TextAttr, kHighlightAttrCount> attrs_;
};

// The states at the line starts of a whole text, kept up to date as it is
// edited so that only the lines whose text or start state changed are
// coloured again. Line i starts in the state line i - 1 ends in.
class TLineStates {
public:
    // Line `index` of the text as it is now.
    using LineText = std::function<std::string_view(std::size_t index)>;

    // A new text of `lineCount` lines.
    void Reset(std::size_t lineCount, const LineText& line);

    // The text changed: lines [first, first + removed) of the old text were
    // replaced by lines [first, first + inserted) of the new one (typing in
    // a line is Changed(i, 1, 1)). Returns the end of the lines to colour
    // again: lines [first, end) may look different; from `end` on every line
    // starts in the state it started in before (lines after an insertion or
    // removal move, which the editor scrolls or repaints anyway).
    std::size_t Changed(std::size_t first, std::size_t removed, std::size_t inserted, const LineText& line);

    LineState StartState(std::size_t line) const {
        return line == 0 || line > ends_.size() ? LineState::None : ends_[line - 1];
    }
    std::size_t LineCount() const { return ends_.size(); }

private:
    std::vector<LineState> ends_;  // the state each line ends in
};

}  // namespace dravnik::ui
