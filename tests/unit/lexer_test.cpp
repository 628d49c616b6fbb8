#include "core/lexer.h"

#include <gtest/gtest.h>

#include "core/keywords.h"

namespace dravnik::core {
namespace {

struct WordCase {
    const char* line;
    int n;
    const char* word;
    int position;
};

TEST(Lexer, SplitsWords) {
    const WordCase cases[] = {
        {"say Hello,world", 1, "Hello", 5},
        {"say Hello,world", 2, "world", 11},
        {"say \"Hello, world\"", 1, "\"Hello, world\"", 5},
        {"say \"Hello, world\"", 2, "", 0},
        // A lone quote with no partner later does not open a quoted stretch.
        {"msg a\"b c", 1, "a\"b", 5},
        {"msg a\"b c", 2, "c", 9},
        {"msg one two  three", -2, "two  three", 9},
        {"msg one two  three  ", -2, "two  three  ", 9},
        {"msg one", -2, "", 0},
        {"msg one", 5, "", 0},
        {"LEFT 10 20", 0, "LEFT", 1},
        {"  left   10", 1, "10", 10},
        {"if a=b;c", 1, "a=b", 4},
        {"send {Enter}", 1, "{Enter}", 6},
        {"set %a [2 3] x", 2, "2", 9},
        // Cyrillic letters are word characters; other high bytes separate.
        {"msg \xCF\xF0\xE8\xE2\xE5\xF2\x97x", 1, "\xCF\xF0\xE8\xE2\xE5\xF2", 5},
        {"", 0, "", 0},
    };
    for (const WordCase& c : cases) {
        int position = -1;
        EXPECT_EQ(WordView(c.line, c.n, &position), c.word) << c.line << " n=" << c.n;
        EXPECT_EQ(position, c.position) << c.line << " n=" << c.n;
    }
    EXPECT_EQ(Word("LEFT 10 20", 0), "left") << "word 0 comes lower-cased";
    EXPECT_EQ(StatementWord("  (* x"), "(*");
    // All words in one pass are the words one by one.
    for (const WordCase& c : cases) {
        const std::vector<std::string_view> words = SplitWords(c.line);
        for (std::size_t n = 0; n <= words.size(); ++n)
            EXPECT_EQ(n < words.size() ? words[n] : std::string_view(), WordView(c.line, static_cast<int>(n)))
                << c.line << " n=" << n;
    }
}

TEST(Lexer, CutsLineCommentsOutsideQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {"msg a//b", "msg a"},
        {"msg \"a//b\"", "msg \"a//b\""},
        {"msg \"x\" // y", "msg \"x\""},
        {"left 10 20 //", "left 10 20 //"},  // the last two characters are no comment start
        {"//", ""},                          // ... unless the line is nothing else
        {"   //", ""},
        {"// whole line", ""},
        {"msg \"a // b\" // c", "msg \"a // b\""},
        {"msg a \t ", "msg a"},
        {"msg \"a//", "msg \"a//"},
    };
    for (const auto& [line, prepared] : cases) EXPECT_EQ(CutComment(line), prepared) << line;
}

TEST(Lexer, BlockCommentsSkipToTheirClosingLine) {
    const std::vector<std::string> lines = {
        "   (* text",      // 0 opens
        "left 1 1",        // 1 skipped
        "  *)",            // 2 closes
        "x (* text",       // 3 not a comment: runs as x
        "(* note *)",      // 4 opens; its own "*)" is not looked at
        "msg a",           // 5 skipped
        "msg b *)",        // 6 ends it too
        "(* never closed", // 7
        "msg c",
    };
    PreparedLine p = PrepareLine(lines, 0);
    EXPECT_EQ(p.command, "");
    EXPECT_EQ(p.next, 2);
    p = PrepareLine(lines, 3);
    EXPECT_EQ(p.command, "x");
    EXPECT_EQ(p.next, 3);
    p = PrepareLine(lines, 4);
    EXPECT_EQ(p.next, 6);
    p = PrepareLine(lines, 7);
    EXPECT_EQ(p.next, static_cast<int>(lines.size())) << "an unclosed comment skips the rest";
    p = PrepareLine(lines, 8);
    EXPECT_EQ(p.command, "msg");
    EXPECT_EQ(p.text, "msg c");
}

TEST(Lexer, FindsLabels) {
    const std::vector<std::string> lines = {"msg a", ":Start // first", ":start", ": end", ":"};
    EXPECT_EQ(FindLabel(lines, "START"), 1);
    EXPECT_EQ(FindLabel(lines, "end"), -1) << "\": end\" is the label \":\" followed by a word";
    EXPECT_EQ(FindLabel(lines, ""), 3);
    EXPECT_EQ(FindLabel(lines, "missing"), -1);
}

TEST(KeywordTable, PositionsAndLookups) {
    EXPECT_EQ(KeywordAt(0), "name");
    EXPECT_EQ(KeywordAt(140), "");
    EXPECT_EQ(KeywordAt(189), "trim");
    EXPECT_EQ(KeywordAt(193), "");
    EXPECT_EQ(KeywordAt(194), "continue");
    EXPECT_EQ(KeywordAt(194 + 47), ":");
    EXPECT_EQ(KeywordAt(194 + 112), "eval");
    EXPECT_EQ(KeywordAt(310), "");
    EXPECT_EQ(ReservedWord(Reserved::Hitsmax), "hitsmax");
    EXPECT_EQ(StatementWord(Stmt::DoubleKleft), "double_kleft");

    const std::pair<const char*, int> statements[] = {
        {"left", 20}, {"LEFT", 20}, {"end_while", 46}, {":", 47}, {"eval", 112}, {"log", 111},
        {"post_up", 85}, {"hits", -1}, {"", -1}, {":label", -1}};
    for (const auto& [word, index] : statements) EXPECT_EQ(LookupStatement(word), index) << word;
    const std::pair<const char*, int> reserved[] = {
        {"name", 0}, {"hits", 4}, {"hitsmax", 66}, {"eval", 182}, {"log", 126}, {"TRIM", 189}, {"left", -1}, {"", -1}};
    for (const auto& [word, index] : reserved) EXPECT_EQ(LookupReserved(word), index) << word;
}

}  // namespace
}  // namespace dravnik::core
