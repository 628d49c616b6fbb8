/*
 * Tests the script highlighter: how a line is split into coloured tokens, which class each keyword
 * belongs to, how attribute settings are read and written, and how line start states are tracked
 * as lines are edited. Colour runs ColourLine and checks its end state against NextLineState, so
 * every colouring case also checks the state-only scan. Render turns spans into text that can be
 * compared. Attribute tests cover the defaults, the written key order and values, a full round
 * trip, and field-by-field reading with its fallbacks. The TLineStates tests compare start states
 * updated after each edit with states worked out again from the first line, after scripted edits
 * and 2000 random rounds.
 */
#include "ui/highlighter.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/keywords.h"
#include "core/text.h"

namespace dravnik::ui {
namespace {

using A = HighlightAttr;
using S = LineState;

// "Attr name:text" per token, joined by "|".
std::string Render(std::string_view line, const std::vector<Span>& spans) {
    std::string out;
    for (const Span& s : spans) {
        // An empty span list renders as the empty string, which is what a blank line's row
        // expects.
        if (!out.empty()) out += '|';
        out += AttrName(s.attr);
        out += ':';
        out += line.substr(s.start, s.length);
    }
    return out;
}

std::string Colour(std::string_view line, S start = S::None, S* end = nullptr) {
    std::vector<Span> spans;
    const S state = ColourLine(line, start, spans);
    // Comparing with NextLineState keeps the fast state-only scan and the full colouring in step
    // on every line checked.
    EXPECT_EQ(state, NextLineState(line, start)) << line;
    if (end) *end = state;
    return Render(line, spans);
}

struct LineCase {
    const char* line;
    const char* tokens;
    // Defaults to None, so most rows leave it out.
    S end = S::None;
};

TEST(Highlighter, TokenRules) {
    // Each row starts from state None. In "#my_var" the variable stops at "_". In "12ab.3" the
    // number ends at a "." after a letter, while in "1.a" the "." stays and the letter ends it.
    // "0FF" shows that only lowercase a to f continue a number. "x (* no" gives two symbols
    // because text stands before "(*".
    const LineCase cases[] = {
        {"", ""},
        {"move 10 20", "RW Mouse:move|Space: |Number:10|Space: |Number:20"},
        // Variables are one token each, slot suffix included.
        {"set #count #a.2 + $name",
         "RW Get:set|Space: |Character:#count|Space: |Character:#a.2|Space: |Symbol:+|Space: |Hexadecimal:$name"},
        {"# $", "Character:#|Space: |Hexadecimal:$"},
        {"#my_var", "Character:#my|Identifier:_var"},  // "_" is no part of a variable token
        {"%hits [1 2]", "Symbol:%|RW CharParam:hits|Space: |Symbol:[|Number:1|Space: |Number:2|Symbol:]"},
        // Comments to the end of the line.
        {"msg hi // note", "RW Msg:msg|Space: |Identifier:hi|Space: |Comment:// note"},
        {"left 1 2 //", "RW Mouse:left|Space: |Number:1|Space: |Number:2|Space: |Comment://"},
        {"a/b/", "Identifier:a|Symbol:/|Identifier:b|Symbol:/"},
        // Quoted text: a doubled quote stays inside, the line end closes it.
        {"'it''s' x", "String:'it''s'|Space: |Identifier:x"},
        {"'a'b'", "String:'a'|Identifier:b|String:'"},
        {"say 'open", "RW Keyboard:say|Space: |String:'open"},
        {"''", "String:''"},
        {"'{' // '", "String:'{'|Space: |Comment:// '"},
        // Braces: a comment, or a directive after "{$".
        {"{ c } x", "Comment:{ c }|Space: |Identifier:x"},
        {"{$dir}{}", "Preprocessor:{$dir}|Comment:{}"},
        {"x { open", "Identifier:x|Space: |Comment:{ open", S::BraceComment},
        {"{$ open", "Preprocessor:{$ open", S::Directive},
        {"{ // }(*", "Comment:{ // }|Symbol:(|Symbol:*"},
        // "(*" opens a comment only after nothing but blanks and tabs, and
        // a "*)" on the same line does not close it.
        {"(*", "Comment:(*", S::ParenComment},
        {" \t(* note *) x", "Space: \t|Comment:(* note *) x", S::ParenComment},
        {"x (* no", "Identifier:x|Space: |Symbol:(|Symbol:*|Space: |Identifier:no"},
        {"*)", "Symbol:*|Symbol:)"},
        // Numbers: digits, a to f and "."; "." before "." or after a letter,
        // and a letter after ".", end them.
        {"0ff 1.5 1.5.7", "Number:0ff|Space: |Number:1.5|Space: |Number:1.5.7"},
        {"1..5", "Number:1|Symbol:.|Symbol:.|Number:5"},
        {"12ab.3", "Number:12ab|Symbol:.|Number:3"},
        {"1.a", "Number:1.|Identifier:a"},
        {"0FF 9g", "Number:0|Identifier:FF|Space: |Number:9|Identifier:g"},
        {"x9 _a double_kleft send217",
         "Identifier:x9|Space: |Identifier:_a|Space: |RW Mouse:double_kleft|Space: |RW Keyboard:send217"},
        // Letters are looked up without regard to case.
        {"Move MOVE EasyUO coordx",
         "RW Mouse:Move|Space: |RW Mouse:MOVE|Space: |RW Other:EasyUO|Space: |Identifier:coordx"},
        {":start", "Symbol::|Identifier:start"},
        // Letters outside A to Z are symbols, one byte each.
        {"msg \xCF\xF0", "RW Msg:msg|Space: |Symbol:\xCF|Symbol:\xF0"},
        // Control characters are blanks; each line break is a token.
        {"a\x01\x7F b", "Identifier:a|Space:\x01\x7F |Identifier:b"},
        {"a\r\n\r\rb\n", "Identifier:a|Space:\r\n|Space:\r|Space:\r|Identifier:b|Space:\n"},
        {"x,y;\"z\"", "Identifier:x|Symbol:,|Identifier:y|Symbol:;|Symbol:\"|Identifier:z|Symbol:\""},
    };
    for (const LineCase& c : cases) {
        S end = S::None;
        // The line is streamed into each failure so the failing row can be identified.
        EXPECT_EQ(Colour(c.line, S::None, &end), c.tokens) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
    }
}

TEST(Highlighter, BlockCommentsCarryOverLines) {
    struct Continued {
        S start;
        const char* line;
        const char* tokens;
        S end;
    };
    // Rows start from a state carried over from the line before. "left 10 10 *)" stays in
    // ParenComment because text precedes "*)". "  *) move 1" closes after blanks and ends None.
    // "\t*) {" closes one comment and opens a brace comment. An empty line keeps whatever state it
    // started in.
    const Continued cases[] = {
        // Only a "*)" after nothing but blanks and tabs closes "(*".
        {S::ParenComment, "left 10 10 *)", "Comment:left 10 10 *)", S::ParenComment},
        {S::ParenComment, "", "", S::ParenComment},
        {S::ParenComment, "{ } // '", "Comment:{ } // '", S::ParenComment},
        {S::ParenComment, "  *) move 1", "Comment:  *)|Space: |RW Mouse:move|Space: |Number:1", S::None},
        {S::ParenComment, "*)(* x", "Comment:*)|Symbol:(|Symbol:*|Space: |Identifier:x", S::None},
        {S::ParenComment, "\t*) {", "Comment:\t*)|Space: |Comment:{", S::BraceComment},
        // Braces close at the next "}", whatever stands before it.
        {S::BraceComment, "b", "Comment:b", S::BraceComment},
        {S::BraceComment, "", "", S::BraceComment},
        {S::BraceComment, "(* c } y", "Comment:(* c }|Space: |Identifier:y", S::None},
        {S::BraceComment, "} (* z", "Comment:}|Space: |Symbol:(|Symbol:*|Space: |Identifier:z", S::None},
        {S::Directive, "b", "Preprocessor:b", S::Directive},
        {S::Directive, "b} {$", "Preprocessor:b}|Space: |Preprocessor:{$", S::Directive},
    };
    for (const Continued& c : cases) {
        S end = S::None;
        EXPECT_EQ(Colour(c.line, c.start, &end), c.tokens) << c.line;
        EXPECT_EQ(end, c.end) << c.line;
    }
}

TEST(Highlighter, EveryClassWordTakesItsClass) {
    // Expected word counts for each class, in enum order from kFirstKeywordClass. The last class
    // has none.
    const int counts[kKeywordClassCount] = {7, 40, 11, 35, 47, 3, 49, 13, 9, 4, 6, 3, 9, 15, 10, 2, 6, 3, 12, 2, 1, 0};
    std::set<std::string> seen;
    for (int k = 0; k < kKeywordClassCount; ++k) {
        const auto cls = static_cast<A>(static_cast<int>(kFirstKeywordClass) + k);
        const auto words = KeywordClassWords(cls);
        EXPECT_EQ(static_cast<int>(words.size()), counts[k]) << AttrName(cls);
        for (std::string_view w : words) {
            // The seen set catches any word listed under two classes.
            EXPECT_TRUE(seen.insert(std::string(w)).second) << w << " is in two classes";
            EXPECT_EQ(KeywordClassOf(w), cls) << w;
            const std::string upper = core::Upper(w);
            // Upper-casing each word shows that lookup ignores case and that the whole word
            // colours as a single token of its class.
            EXPECT_EQ(Colour(upper), std::string(AttrName(cls)) + ":" + upper);
        }
    }
    EXPECT_TRUE(KeywordClassWords(A::RwPlugin).empty());
}

TEST(Highlighter, ClassesCoverTheKeywordTable) {
    // These table words belong to no class, so they colour as an identifier or a symbol, as the
    // next two checks show.
    const std::set<std::string> outside = {"coordx", "coordy", "coordz", "lastobject", "lasttarget",
                                           "xxx",    "ltrim",  "rtrim",  "trim",       ":"};
    for (int i = 0; i < core::kKeywordCount; ++i) {
        const std::string word(core::KeywordAt(i));
        // Empty slots in the keyword table are skipped.
        if (word.empty()) continue;
        EXPECT_EQ(KeywordClassOf(word).has_value(), !outside.contains(word)) << word;
    }
    EXPECT_EQ(Colour("lastobject"), "Identifier:lastobject");
    EXPECT_EQ(Colour(":"), "Symbol::");
    // Class words other than easyuo all come from the table.
    for (int k = 0; k < kKeywordClassCount; ++k)
        for (std::string_view w : KeywordClassWords(static_cast<A>(static_cast<int>(kFirstKeywordClass) + k)))
            EXPECT_TRUE(w == "easyuo" || core::LookupReserved(w) >= 0 || core::LookupStatement(w) >= 0) << w;
    EXPECT_EQ(KeywordClassOf("log"), A::RwMsg);
    EXPECT_EQ(KeywordClassOf("eval"), A::RwFunction);
    // Lookup takes whole words only: a prefix, a longer word, a "#" variable and the empty string
    // have no class.
    EXPECT_FALSE(KeywordClassOf("mov"));
    EXPECT_FALSE(KeywordClassOf("moves"));
    EXPECT_FALSE(KeywordClassOf("criminalactionsx"));
    EXPECT_FALSE(KeywordClassOf("#hits"));
    EXPECT_FALSE(KeywordClassOf(""));
}

TEST(Highlighter, AttributeDefaults) {
    struct Default {
        const char* name;
        AttrColour foreground;
        std::uint8_t style;
    };
    constexpr AttrColour navy = 0x800000, green = 0x008000;
    const Default tokens[] = {
        {"Assembler", 0, 0},      {"Comment", navy, kItalic}, {"Preprocessor", green, kItalic},
        {"Identifier", 0, 0},     {"Reserved Word", 0, kBold}, {"Number", navy, 0},
        {"Float", navy, 0},       {"Hexadecimal", navy, 0},   {"String", navy, 0},
        {"Character", navy, 0},   {"Space", 0, 0},            {"Symbol", 0, 0},
    };
    const char* const classes[] = {"RW Time",   "RW CharParam", "RW LastObject", "RW ColorAndCord", "RW Function",
                                   "RW Macros", "RW Mouse",     "RW Keyboard",   "RW For",          "RW If",
                                   "RW Sub",    "RW Array",     "RW Script",     "RW Proc",         "RW Windows",
                                   "RW Memory", "RW Msg",       "RW Wait",       "RW Other",        "RW Get",
                                   "RW EndScript", "RW Plugin"};
    // The twelve token attributes come first, then every class, each defaulting to bold. The size
    // assertion keeps the indexes below aligned with the enum.
    std::vector<Default> all(std::begin(tokens), std::end(tokens));
    for (const char* c : classes) all.push_back({c, 0, kBold});
    ASSERT_EQ(static_cast<int>(all.size()), kHighlightAttrCount);

    const THighlighter h;
    for (int k = 0; k < kHighlightAttrCount; ++k) {
        const auto attr = static_cast<A>(k);
        EXPECT_EQ(AttrName(attr), all[static_cast<std::size_t>(k)].name);
        const TextAttr expected{kSystemWindowColour, all[static_cast<std::size_t>(k)].foreground,
                                all[static_cast<std::size_t>(k)].style};
        // A fresh highlighter and the static DefaultAttr must both agree with the table.
        EXPECT_EQ(h.Attr(attr), expected) << AttrName(attr);
        EXPECT_EQ(THighlighter::DefaultAttr(attr), expected) << AttrName(attr);
    }
}

TEST(Highlighter, WritesOneKeyPerAttributeInOrder) {
    THighlighter h;
    // Colour values at the top of the 32-bit range check that values are written as signed
    // numbers.
    h.SetAttr(A::RwMouse, {0x00FFFFFF, 0xFF000008, kBold | kUnderline | kStrikeOut});
    const SettingsEntries written = h.WriteSettings();
    ASSERT_EQ(static_cast<int>(written.size()), kHighlightAttrCount);
    for (int k = 0; k < kHighlightAttrCount; ++k)
        EXPECT_EQ(written[static_cast<std::size_t>(k)].first, AttrName(static_cast<A>(k)));
    // Colours are written as signed 32-bit decimals: 0xFF000005, which equals kSystemWindowColour,
    // prints as -16777211, and 0xFF000008 as -16777208. The style field is the sum of its bits:
    // bold, underline and strikeout give 1 + 4 + 8 = 13.
    EXPECT_EQ(written[0].second, "-16777211,0,0");
    EXPECT_EQ(written[1].second, "-16777211,8388608,2");   // Comment
    EXPECT_EQ(written[2].second, "-16777211,32768,2");     // Preprocessor
    EXPECT_EQ(written[static_cast<int>(A::RwMouse)].second, "16777215,-16777208,13");
    EXPECT_EQ(written.back().second, "-16777211,0,1");     // RW Plugin
}

TEST(Highlighter, SettingsRoundTrip) {
    THighlighter h;
    for (int k = 0; k < kHighlightAttrCount; ++k)
        h.SetAttr(static_cast<A>(k), {static_cast<AttrColour>(0x10101 * k), 0xFF000000u + static_cast<AttrColour>(k),
                                      static_cast<std::uint8_t>(k % 16)});
    // All ones, 0x80000000 and style 15 (all four bits) test the extremes of each field.
    h.SetAttr(A::Symbol, {0xFFFFFFFF, 0x80000000, 15});
    THighlighter back;
    back.ReadSettings(h.WriteSettings());
    for (int k = 0; k < kHighlightAttrCount; ++k)
        EXPECT_EQ(back.Attr(static_cast<A>(k)), h.Attr(static_cast<A>(k))) << AttrName(static_cast<A>(k));
}

TEST(Highlighter, ReadsValuesFieldByField) {
    constexpr AttrColour white = 0xFFFFFF;
    struct ValueCase {
        const char* value;
        TextAttr read;
    };
    // The rows show each field's fallback. An unreadable or empty first field gives 0xFFFFFF, an
    // empty second field gives 0, and an unreadable style gives bold and italic (3). "$" and "0x"
    // hex and leading blanks are accepted, and the style is masked to four bits, so 31 becomes 15.
    const ValueCase cases[] = {
        {"abc,255,1", {white, 255, kBold}},
        {"5", {white, 0, kBold | kUnderline}},  // no comma: both colour fields are empty
        {"1,2", {1, 0, 2}},                     // one comma: the foreground field is empty
        {",,", {white, 0, kBold | kItalic}},
        {"-16777211,8388608,x", {kSystemWindowColour, 0x800000, kBold | kItalic}},
        {"$FF,0x10,4", {0xFF, 0x10, kUnderline}},
        {" 7, 8, 9", {7, 8, 9}},
        {"1,2,3,4", {1, 2, kBold | kItalic}},        // "3,4" is no integer
        {"4278190085,1,0", {white, 1, 0}},           // beyond the signed range
        {"$FF000005,1,0", {kSystemWindowColour, 1, 0}},
        {"1,2,31", {1, 2, 15}},                      // only the four style bits
    };
    for (const ValueCase& c : cases) {
        THighlighter h;
        h.ReadSettings({{"Number", c.value}});
        EXPECT_EQ(h.Attr(A::Number), c.read) << c.value;
        // Reading one key never disturbs another attribute.
        EXPECT_EQ(h.Attr(A::Comment), THighlighter::DefaultAttr(A::Comment)) << c.value;
    }
}

TEST(Highlighter, ReadLeavesMissingAndEmptyKeysAlone) {
    THighlighter h;
    const TextAttr custom{1, 2, 3};
    h.SetAttr(A::String, custom);
    h.SetAttr(A::Space, custom);
    h.ReadSettings({{"String", ""},
                    {"comment", "4,5,6"},  // keys compare without regard to case
                    {"RW MOUSE", "7,8,9"},
                    {"RW Mouse", "1,1,1"},  // the first entry of a key counts
                    {"Unknown", "1,1,1"}});
    // An empty value and an absent key both leave the custom values in place. Unknown keys are
    // ignored, and an attribute no entry names keeps its default.
    EXPECT_EQ(h.Attr(A::String), custom);
    EXPECT_EQ(h.Attr(A::Space), custom);
    EXPECT_EQ(h.Attr(A::Comment), (TextAttr{4, 5, 6}));
    EXPECT_EQ(h.Attr(A::RwMouse), (TextAttr{7, 8, 9}));
    EXPECT_EQ(h.Attr(A::Symbol), THighlighter::DefaultAttr(A::Symbol));
}

// --- Incremental colouring ---

class HighlighterLines : public ::testing::Test {
protected:
    TLineStates::LineText Text() {
        // The returned callback reads the fixture's lines by index each time, so it sees edits
        // made after it was built.
        return [this](std::size_t i) { return std::string_view(lines[i]); };
    }
    std::vector<S> Fresh() {
        // Chains NextLineState from None through every line to get the reference start states.
        std::vector<S> starts;
        S state = S::None;
        for (const std::string& l : lines) {
            starts.push_back(state);
            state = NextLineState(l, state);
        }
        return starts;
    }
    std::vector<S> Starts() const {
        std::vector<S> starts;
        for (std::size_t i = 0; i < states.LineCount(); ++i) starts.push_back(states.StartState(i));
        return starts;
    }
    std::vector<std::string> lines;
    TLineStates states;
};

TEST_F(HighlighterLines, RecoloursOnlyWhatAnEditReaches) {
    lines = {"left 1 1", "(* note", "move 2 2", "  *) x", "wait 1", "{ a", "b }", "msg c"};
    states.Reset(lines.size(), Text());
    EXPECT_EQ(Starts(), (std::vector<S>{S::None, S::None, S::ParenComment, S::ParenComment, S::None, S::None,
                                        S::BraceComment, S::None}));

    // Typing inside a line that leaves the state alone: that line only.
    lines[0] = "left 1 10";
    // Changed returns one past the last line whose start state may have moved. An edit that keeps
    // the line's end state gives just that line, so the result is 1.
    EXPECT_EQ(states.Changed(0, 1, 1, Text()), 1u);
    lines[2] = "move 2 20";
    EXPECT_EQ(states.Changed(2, 1, 1, Text()), 3u);

    // Breaking the closing line: the comment now runs on to the brace.
    lines[3] = "x *)";
    // "x *)" has text before "*)", so it closes nothing and every later line starts in
    // ParenComment. The returned 8 is the line count.
    EXPECT_EQ(states.Changed(3, 1, 1, Text()), 8u);
    EXPECT_EQ(states.StartState(7), S::ParenComment);
    EXPECT_EQ(Starts(), Fresh());

    // Closing it again gives every following line its old start back.
    lines[3] = "*)";
    EXPECT_EQ(states.Changed(3, 1, 1, Text()), 8u);
    EXPECT_EQ(Starts(), Fresh());

    // Inserting an opening brace: "wait 1" and "{ a" fall into it, and
    // "b }" starts in a brace comment as it did before.
    lines.insert(lines.begin() + 4, {"{", "x"});
    // The result is 8 because "b }", now at index 8, starts in BraceComment just as it did before.
    // From there on the old states hold.
    EXPECT_EQ(states.Changed(4, 0, 2, Text()), 8u);
    EXPECT_EQ(Starts(), Fresh());

    // Removing lines.
    lines.erase(lines.begin() + 4, lines.begin() + 6);
    states.Changed(4, 2, 0, Text());
    EXPECT_EQ(Starts(), Fresh());
}

TEST_F(HighlighterLines, RandomEditsAgreeWithColouringFromScratch) {
    const char* const pieces[] = {"left 1 1", "(* a", "  *)", "{", "}", "{$ x", "x } y", "", "'{'", "// {", "*) z"};
    // A fixed seed makes every run make the same edits, so a failing round can be reproduced.
    std::mt19937 random(7);
    const auto piece = [&] { return std::string(pieces[random() % std::size(pieces)]); };
    for (int n = 0; n < 12; ++n) lines.push_back(piece());
    states.Reset(lines.size(), Text());
    for (int round = 0; round < 2000; ++round) {
        const std::vector<S> before = Starts();
        const std::size_t first = random() % (lines.size() + 1);
        // Removal is capped at the lines that exist after first. Insertion always adds at least
        // one line while fewer than four remain, so the text never dwindles away.
        const std::size_t removed = std::min<std::size_t>(random() % 3, lines.size() - first);
        const std::size_t inserted = lines.size() < 4 ? 1 + random() % 3 : random() % 3;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                    lines.begin() + static_cast<std::ptrdiff_t>(first + removed));
        for (std::size_t k = 0; k < inserted; ++k)
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first + k), piece());
        const std::size_t end = states.Changed(first, removed, inserted, Text());

        const std::vector<S> fresh = Fresh();
        ASSERT_EQ(Starts(), fresh) << "round " << round;
        // The reported end covers at least the inserted lines and never runs past the text.
        ASSERT_GE(end, first + inserted);
        ASSERT_LE(end, lines.size());
        // Past the reported end every line starts as it did before the edit.
        for (std::size_t i = end; i < lines.size(); ++i)
            ASSERT_EQ(fresh[i], before[i - inserted + removed]) << "round " << round << " line " << i;
    }
}

}  // namespace
}  // namespace dravnik::ui
