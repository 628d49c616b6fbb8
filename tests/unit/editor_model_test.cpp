/*
 * Tests EditorModel and the free column and panel helpers through public calls only. Most tests
 * build a model with With, apply edits or moves, and compare Text, Caret or the selection. Text is
 * kept as lines joined with CR LF, and offsets count each break as two bytes. The random test also
 * rebuilds a model from the expected string. It checks that the colouring states and the widest
 * line, updated edit by edit, match a full recomputation.
 */
#include "ui/editor_model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dravnik::ui {
namespace {

// Builds a model from the given text and returns it by value, so each test works on its own copy.
EditorModel With(std::string_view text) {
    EditorModel m;
    m.SetText(text);
    return m;
}

// A lone LF and a lone CR each become CR LF, so "ab\r\ncd\nef\rg" gives four lines and 13 bytes
// instead of 11.
TEST(EditorModelText, LinesJoinWithCrLfAndOffsetsCountEachBreakAsTwo) {
    EditorModel m = With("ab\r\ncd\nef\rg");
    ASSERT_EQ(m.LineCount(), 4u);
    EXPECT_EQ(m.Text(), "ab\r\ncd\r\nef\r\ng");
    EXPECT_EQ(m.TextLength(), m.Text().size());
    EXPECT_EQ(m.OffsetOf({1, 0}), 4u);
    EXPECT_EQ(m.OffsetOf({3, 1}), 13u);
    EXPECT_EQ(m.PosOf(5), (TextPos{1, 1}));
    // Between the CR and the LF of a break: the start of the next line.
    EXPECT_EQ(m.PosOf(3), (TextPos{1, 0}));
    EXPECT_EQ(m.PosOf(99), (TextPos{3, 1}));
    m.SetSelection(1, 5);  // "b", break, "cd" - ends before the next break
    EXPECT_EQ(m.SelectedText(), "b\r\ncd");
    EXPECT_EQ(m.SelectionStart(), 1u);
    EXPECT_EQ(m.SelectionLength(), 5u);
    EXPECT_EQ(m.Caret(), (TextPos{1, 2}));
}

TEST(EditorModelText, ANewTextClearsUndoAndModifiedAndPutsTheCaretAtTheStart) {
    EditorModel m = With("one");
    m.MoveEnd(false, true);
    m.TypeChar('x', {});
    EXPECT_TRUE(m.Modified());
    // SetLines drops the edit just made along with its undo history.
    m.SetLines({"a", "b"});
    EXPECT_FALSE(m.Modified());
    EXPECT_FALSE(m.CanUndo());
    EXPECT_EQ(m.Caret(), (TextPos{0, 0}));
    m.SetLines({});
    EXPECT_EQ(m.LineCount(), 1u);
    m.SetLines({"with\r\nbreak"});  // a caller's line with a break in it
    EXPECT_EQ(m.LineCount(), 2u);
}

// One row of the typing table. The span from anchor to caret is selected, and each byte of typed
// goes through TypeChar with options. The text and caret are then compared. The options hold the
// tab size, then whether Enter copies the line's leading blanks.
struct TypingCase {
    const char* name;
    const char* text;
    TextPos anchor, caret;
    std::string typed;
    TypingOptions options;
    const char* expected;
    TextPos caretAfter;
};

class EditorTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(EditorTyping, Types) {
    const TypingCase& c = GetParam();
    EditorModel m = With(c.text);
    m.Select(c.anchor, c.caret);
    for (char ch : c.typed) m.TypeChar(ch, c.options);
    EXPECT_EQ(m.Text(), c.expected);
    EXPECT_EQ(m.Caret(), c.caretAfter);
    EXPECT_EQ(m.Text().find('\t'), std::string::npos);
}

// A tab inserts tab-size blanks at the caret rather than blanks to the next stop, so four at
// column 1 end at column 5; a size of 99 is clamped to 32. "\r" is Enter, which copies only the
// blanks before the caret when the caret sits inside the indent. "\b" is Backspace and "\x7f"
// deletes the word before the caret. Other control bytes are dropped, and bytes above 0x7f go in
// unchanged.
const TypingCase kTyping[] = {
    {"TabTypesBlanks", "ab", {0, 1}, {0, 1}, "\t", {4, true}, "a    b", {0, 5}},
    {"TabReplacesTheSelection", "abcd", {0, 1}, {0, 3}, "\t", {4, true}, "a    d", {0, 5}},
    {"TabOfTwo", "", {0, 0}, {0, 0}, "\t", {2, true}, "  ", {0, 2}},
    {"TabSizeIsClamped", "", {0, 0}, {0, 0}, "\t", {99, true}, "                                ", {0, 32}},
    {"EnterKeepsTheIndent", "  move 1 2", {0, 10}, {0, 10}, "\r", {4, true}, "  move 1 2\r\n  ", {1, 2}},
    {"EnterInsideTheIndent", "    x", {0, 2}, {0, 2}, "\r", {4, true}, "  \r\n    x", {1, 2}},
    {"EnterWithoutAddSpaces", "  move", {0, 6}, {0, 6}, "\r", {4, false}, "  move\r\n", {1, 0}},
    {"EnterReplacesTheSelection", "a bc d", {0, 1}, {0, 5}, "\r", {4, true}, "a\r\nd", {1, 0}},
    {"Backspace", "ab\r\ncd", {1, 0}, {1, 0}, "\b", {}, "abcd", {0, 2}},
    {"CtrlBackspaceDeletesAWord", "move 10 20", {0, 10}, {0, 10}, "\x7f", {}, "move 10 ", {0, 8}},
    {"ControlCharactersAreIgnored", "a", {0, 1}, {0, 1}, "\x01\x06\x1b", {}, "a", {0, 1}},
    {"CyrillicLetters", "", {0, 0}, {0, 0}, "\xcf\xf0\xe8", {}, "\xcf\xf0\xe8", {0, 3}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EditorTyping, ::testing::ValuesIn(kTyping),
                         [](const auto& p) { return std::string(p.param.name); });

// The marked Backspace returns false and changes nothing. The mark clears after it, so the next
// Backspace deletes.
TEST(EditorModelTyping, TheDropBackspaceMarkSwallowsExactlyTheNextBackspace) {
    EditorModel m = With("abc");
    m.MoveEnd(false, false);
    m.MarkDropBackspace();
    EXPECT_FALSE(m.TypeChar('\b', {}));  // the one Ctrl+H makes
    EXPECT_EQ(m.Text(), "abc");
    EXPECT_FALSE(m.DropBackspaceMarked());
    EXPECT_TRUE(m.TypeChar('\b', {}));  // a real one
    EXPECT_EQ(m.Text(), "ab");
    // Any other character clears the mark too.
    m.MarkDropBackspace();
    m.TypeChar('x', {});
    m.TypeChar('\b', {});
    EXPECT_EQ(m.Text(), "ab");
}

// Read-only refuses every user edit with false and leaves the model unmodified.
// ReplaceSelectionAlways still inserts at the caret and leaves nothing to undo.
TEST(EditorModelTyping, ReadOnlyRefusesTheUserButNotAProgrammaticReplacement) {
    EditorModel m = With("abc");
    m.SetReadOnly(true);
    EXPECT_FALSE(m.TypeChar('x', {}));
    EXPECT_FALSE(m.ReplaceSelection("y"));
    EXPECT_FALSE(m.Backspace());
    EXPECT_FALSE(m.DeleteForward(false));
    EXPECT_EQ(m.Text(), "abc");
    EXPECT_FALSE(m.Modified());
    EXPECT_TRUE(m.ReplaceSelectionAlways("z"));
    EXPECT_EQ(m.Text(), "zabc");
    EXPECT_FALSE(m.Undo());
}

// Consecutive typed letters form one undo step and Enter is a step of its own. The 'd' after Enter
// starts another step, and moving the caret before 'e' starts a fourth, so four undos reach "x".
TEST(EditorModelUndo, TypedCharactersGoBackTogetherAndEveryOtherEditAlone) {
    EditorModel m = With("x");
    m.MoveEnd(false, false);
    for (char c : std::string("abc")) m.TypeChar(c, {});
    m.TypeChar('\r', {});
    m.TypeChar('d', {});
    m.SetCaret({0, 0});
    m.TypeChar('e', {});
    EXPECT_EQ(m.Text(), "exabc\r\nd");
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "xabc\r\nd");
    EXPECT_EQ(m.Caret(), (TextPos{0, 0}));
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "xabc\r\n");
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "xabc");
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Text(), "x");
    EXPECT_FALSE(m.Undo());
    ASSERT_TRUE(m.Redo());
    EXPECT_EQ(m.Text(), "xabc");
    // Redo puts the caret after the text it restores, here the end of "xabc", while undo puts it
    // where the undone edit began.
    EXPECT_EQ(m.Caret(), (TextPos{0, 4}));
    // A new edit forgets what could be redone.
    m.TypeChar('!', {});
    EXPECT_FALSE(m.CanRedo());
    m.SetModified(false);
    m.Undo();
    EXPECT_TRUE(m.Modified()) << "undo is a change of the text";
}

// A fixed seed repeats the same 400 random replacements on every run. The pieces hold lone CR and
// LF and comment brackets, so breaks get normalised and colouring states change.
TEST(EditorModelUndo, RandomEditsMatchAPlainStringAndUndoAllTheWayBack) {
    std::mt19937 random(12345);
    const std::string pieces[] = {"", "a", "\r\n", "xy\nz", "\r", "(*", "*)", "  ", "{", "}\r\n\r\n"};
    const std::string original = "line 0\r\n(* open\r\nline 2\r\n*)\r\n\r\nend";
    EditorModel m = With(original);
    std::string plain = original;
    for (int step = 0; step < 400; ++step) {
        const std::size_t length = m.TextLength();
        std::size_t start = random() % (length + 1);
        std::size_t count = random() % 6;
        // Offsets inside a line break stand for the next line's start.
        const TextPos a = m.PosOf(start), b = m.PosOf(std::min(length, start + count));
        start = m.OffsetOf(a);
        count = m.OffsetOf(b) - start;
        m.Select(a, b);
        const std::string& text = pieces[random() % std::size(pieces)];
        m.ReplaceSelection(text);
        std::string normal;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A CR directly before an LF is skipped so the pair yields one CR LF. Any other CR or
            // LF becomes CR LF, turning "xy\nz" into "xy\r\nz".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            normal += text[i] == '\r' || text[i] == '\n' ? std::string("\r\n") : std::string(1, text[i]);
        }
        plain.replace(start, count, normal);
        ASSERT_EQ(m.Text(), plain) << "step " << step;
        // The colouring states stay those of the text as it is.
        EditorModel fresh = With(plain);
        for (std::size_t i = 0; i < m.LineCount(); ++i)
            ASSERT_EQ(m.States().StartState(i), fresh.States().StartState(i)) << "step " << step << " line " << i;
        ASSERT_EQ(m.WidestLine(), fresh.WidestLine()) << "step " << step;
    }
    // Undoing every step must give back the original exactly, and redoing every step must give
    // back the final text.
    while (m.Undo()) {
    }
    EXPECT_EQ(m.Text(), original);
    while (m.Redo()) {
    }
    EXPECT_EQ(m.Text(), plain);
}

TEST(EditorModelDamage, AKeystrokeDamagesItsLineAndACommentOpenerTheLinesItColours) {
    EditorModel m = With("a\r\nb\r\nc\r\nd");
    // TakeDamage hands over the damaged lines as the half-open range first to end and clears it.
    // This first call drops what SetText left.
    m.TakeDamage();
    m.SetCaret({1, 1});
    m.TypeChar('x', {});
    Damage d = m.TakeDamage();
    EXPECT_EQ(d.first, 1u);
    EXPECT_EQ(d.end, 2u);
    EXPECT_FALSE(d.moved);
    // "(*" alone at the start of line 0 makes every later line a comment.
    m.SetCaret({0, 0});
    m.ReplaceSelection("(*");
    d = m.TakeDamage();
    EXPECT_EQ(d.first, 0u);
    EXPECT_EQ(d.end, 4u);
    EXPECT_FALSE(d.moved);
    m.SetCaret({3, 1});
    // Enter adds a line, so the lines after it shift and moved is set.
    m.TypeChar('\r', {});
    d = m.TakeDamage();
    EXPECT_EQ(d.first, 3u);
    EXPECT_TRUE(d.moved);
    EXPECT_TRUE(m.TakeDamage().Empty());
}

TEST(EditorModelDamage, TheWidestLineFollowsEditsBothWays) {
    EditorModel m = With("abc\r\n\tx\r\nabcdef");
    EXPECT_EQ(m.WidestLine(), 6u);
    m.Select({2, 2}, {2, 6});
    m.ReplaceSelection("");
    EXPECT_EQ(m.WidestLine(), 5u) << "the tab line shows 5 columns";
    m.SetCaret({0, 3});
    m.ReplaceSelection("0123456789");
    EXPECT_EQ(m.WidestLine(), 13u);
    m.Undo();
    EXPECT_EQ(m.WidestLine(), 5u);
}

// The first flag extends the selection. The second flag moves by word for MoveLeft and MoveRight,
// and to the text's start or end for MoveHome and MoveEnd.
TEST(EditorModelMoves, WordsHomeEndAndVerticalMovesKeepTheirColumn) {
    EditorModel m = With("move 10 20\r\nx\r\nleft 120 300");
    m.MoveRight(false, true);
    EXPECT_EQ(m.Caret(), (TextPos{0, 5}));
    m.MoveRight(true, true);
    EXPECT_EQ(m.SelectedText(), "10 ");
    m.MoveLeft(false, false);  // collapses to the selection's start
    EXPECT_EQ(m.Caret(), (TextPos{0, 5}));
    m.MoveLines(1, false);
    EXPECT_EQ(m.Caret(), (TextPos{1, 1}));
    m.MoveLines(1, false);
    EXPECT_EQ(m.Caret(), (TextPos{2, 5})) << "back in the column it left";
    m.MoveLines(5, false);
    EXPECT_EQ(m.Caret(), (TextPos{2, 5}));
    m.MoveHome(true, true);
    EXPECT_EQ(m.SelectionStart(), 0u);
    m.MoveEnd(false, true);
    EXPECT_EQ(m.Caret(), (TextPos{2, 12}));
    m.SelectWordAt({0, 2});
    EXPECT_EQ(m.SelectedText(), "move");
}

// PanelLineOnKeyDown gives the line that Up or Down moves to, kept within 0 to count - 1, and
// nothing for other keys. PanelLineOnKeyUp gives the caret line for kBack, kReturn, kPrior and
// kNext, and nothing for the arrows or a letter.
TEST(EditorModelPanel, UpAndDownShowTheLineTheCaretGoesToOtherKeysTheCaretLine) {
    struct Case {
        unsigned key;
        std::size_t caret, count;
        std::optional<std::size_t> down;
    };
    const Case cases[] = {
        {vk::kUp, 0, 5, 0},  {vk::kUp, 3, 5, 2},       {vk::kDown, 4, 5, 4},
        {vk::kDown, 1, 5, 2}, {vk::kReturn, 3, 5, std::nullopt}, {'A', 3, 5, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelLineOnKeyDown(c.key, c.caret, c.count), c.down) << c.key;
    for (unsigned key : {vk::kBack, vk::kReturn, vk::kPrior, vk::kNext}) EXPECT_EQ(PanelLineOnKeyUp(key, 7), 7u);
    for (unsigned key : {vk::kUp, vk::kDown, 0x41u}) EXPECT_EQ(PanelLineOnKeyUp(key, 7), std::nullopt);
}

TEST(EditorModelColumns, TabsShowUpToTheNextStopOfFour) {
    EXPECT_EQ(DisplayColumn("a\tb", 2), 4u);
    EXPECT_EQ(DisplayWidth("a\tb\t"), 8u);
    EXPECT_EQ(IndexAtColumn("a\tb", 1), 1u);
    // The tab after "a" spans columns 1 to 4. Column 3 is nearer its end, so it maps to index 2,
    // after the tab.
    EXPECT_EQ(IndexAtColumn("a\tb", 3), 2u) << "nearer the end of the tab";
    EXPECT_EQ(IndexAtColumn("ab", 9), 2u);
}

}  // namespace
}  // namespace dravnik::ui
