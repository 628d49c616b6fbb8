// Array files (the reader and writer, and load_array and save_array on the
// fake files) and init_arr.
#include <gtest/gtest.h>

#include "actions/array_file.h"
#include "statement_fixture.h"

namespace dravnik {
namespace {

using actions::ArrayFileRead;
using actions::ArrayFileWrite;
using Rows = std::vector<core::ArrayRow>;

// ---------------------------------------------------------------- reader and writer

TEST(ArrayFile, ReadsLinesIntoRowsAndFieldsIntoCells) {
    // One reader case: `text` is read with `options` into a table that starts as `before`. The
    // option values, in the order the cases give them, act as start row, start column, first line,
    // first field, number of lines and number of fields, as the traces show: {1, 1, 1, 2, {}, 2}
    // on "a\tb\tc\td" keeps "b" and "c".
    struct Case {
        const char* name;
        std::string text;
        ArrayFileRead options;
        Rows before;
        Rows after;
        // The number of the last row the reader filled, or 0 when it read no line. In "row and
        // column" the read starts at row 3 and takes one line, so it is 3, not 1.
        int last;
    };
    const Case cases[] = {
        {"tabs after every field", "a\tb\t\r\nc\td\t\r\ne\tf\t\r\n", {}, {}, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 3},
        {"no tab at the end, LF only", "a\tb\nc", {}, {}, {{"a", "b"}, {"c"}}, 2},
        {"an empty line is a row without cells", "x\n\ny\n", {}, {}, {{"x"}, {}, {"y"}}, 3},
        {"a lone tab is one empty field", "\t\n", {}, {}, {{""}}, 1},
        {"empty fields between tabs", "\t\tz\n", {}, {}, {{"", "", "z"}}, 1},
        {"a lone CR stays in the text", "a\rb\r\n", {}, {}, {{"a\rb"}}, 1},
        {"bytes of any value", std::string("\0\x01\t\xFF\n", 5), {}, {}, {{std::string("\0\x01", 2), "\xFF"}}, 1},
        {"an empty file reads no line", "", {}, {{"old"}}, {{"old"}}, 0},
        {"first line and number of lines", "1\n2\n3\n4\n", {1, 1, 2, 1, 2, {}}, {}, {{"2"}, {"3"}}, 2},
        {"first line beyond the end", "1\n2\n", {1, 1, 5, 1, {}, {}}, {}, {}, 0},
        {"first field and number of fields", "a\tb\tc\td\n", {1, 1, 1, 2, {}, 2}, {}, {{"b", "c"}}, 1},
        {"row and column", "a\tb\n", {3, 2, 1, 1, {}, {}}, {{"1", "2", "3"}}, {{"1", "2", "3"}, {}, {"", "a", "b"}}, 3},
        {"cells beyond the fields stay", "a\n", {1, 2, 1, 1, {}, {}}, {{"1", "2", "3", "4"}}, {{"1", "a", "3", "4"}}, 1},
    };
    // Each case starts from its own copy of `before`, so cases cannot leak rows into one another.
    for (const Case& c : cases) {
        Rows rows = c.before;
        EXPECT_EQ(actions::ReadArrayFile(c.text, c.options, rows), c.last) << c.name;
        // Pads the table to at least `last` rows but never shrinks it, so a row the reader counts
        // without storing a cell compares as an empty row. With `before` longer than `last`, as in
        // the empty-file case (one row, `last` 0), the old row stays.
        rows.resize(static_cast<std::size_t>(std::max(c.last, static_cast<int>(rows.size()))));
        EXPECT_EQ(rows, c.after) << c.name;
    }
}

// The stop callback bumps `asked` on each call and says stop on its third. Only two of the three
// lines land in the table, so the reader checks it before taking each line and returns 2, the last
// row filled.
TEST(ArrayFile, StopsReadingWhenTold) {
    Rows rows;
    int asked = 0;
    EXPECT_EQ(actions::ReadArrayFile("1\n2\n3\n", {}, rows, [&] { return ++asked > 2; }), 2);
    EXPECT_EQ(rows, (Rows{{"1"}, {"2"}}));
}

TEST(ArrayFile, WritesAWindowOfRowsAndFields) {
    const Rows rows = {{"a", "b", "c"}, {"d"}, {}, {"e", "f", "g"}};
    // `options` act as first row, first field, number of rows and number of fields, as the cases
    // show. {2, 1, 2, {}} writes rows 2 and 3 ("d", then the empty row). {1, 2, {}, 1} writes
    // field 2 of every row and gives a bare CRLF where a row has no second field. The writer puts
    // a tab after every cell and CRLF after every row.
    struct Case {
        ArrayFileWrite options;
        std::string text;
    };
    const Case cases[] = {
        {{}, "a\tb\tc\t\r\nd\t\r\n\r\ne\tf\tg\t\r\n"},
        {{2, 1, 2, {}}, "d\t\r\n\r\n"},
        {{1, 2, {}, 1}, "b\t\r\n\r\n\r\nf\t\r\n"},
        {{4, 3, {}, {}}, "g\t\r\n"},
        {{5, 1, {}, {}}, ""},  // fewer rows than the first asked for
    };
    for (const Case& c : cases) EXPECT_EQ(actions::WriteArrayFile(rows, c.options), c.text);
    EXPECT_EQ(actions::WriteArrayFile({}, {}), "");
}

// Writing then reading must give back the same table. The empty row becomes a bare CRLF and reads
// back with no cells. {""} becomes "\t\r\n", a lone tab, which reads back as one empty field. The
// NUL byte must survive both ways. The read returns 5, the last row.
TEST(ArrayFile, RoundTripKeepsEveryCell) {
    const Rows rows = {{"a", "", "c"}, {}, {""}, {"\xC0\xE1\xE2", "x y", std::string(1, '\0')}, {"last"}};
    Rows back;
    EXPECT_EQ(actions::ReadArrayFile(actions::WriteArrayFile(rows, {}), {}, back), 5);
    EXPECT_EQ(back, rows);
}

// Two 8 MiB fields (8 << 20 is 8388608 bytes) and a line of 200000 tabs. Each tab ends one field
// and nothing follows the last, so that row has exactly 200000 empty cells.
TEST(ArrayFile, HugeLinesAndManyFields) {
    const std::string huge(8 << 20, 'x');
    std::string text = huge + "\t" + huge + "\n";
    text += std::string(200000, '\t') + "\n";
    Rows rows;
    EXPECT_EQ(actions::ReadArrayFile(text, {}, rows), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (core::ArrayRow{huge, huge}));
    EXPECT_EQ(rows[1].size(), 200000u);
}

// ---------------------------------------------------------------- load_array, save_array

class ArrayFileStatements : public test::StatementTest {
protected:
    // A bare file name given to load_array or save_array resolves against this folder.
    static constexpr const char* kScripts = "c:\\dravnik\\Scripts\\";
    // Registers a fake file: its entry with the given attributes, and its bytes in the fake
    // platform's contents.
    void Put(const std::string& path, const std::string& data, std::uint32_t attributes = 0x20) {
        platform.files.files[path] = {attributes, {}, 0};
        platform.files.contents[path] = data;
    }
    std::string Contents(const std::string& path) {
        const auto it = platform.files.contents.find(path);
        return it == platform.files.contents.end() ? "<none>" : it->second;
    }
};

TEST_F(ArrayFileStatements, LoadArrayTakesABareNameFromTheScriptsFolder) {
    Put(std::string(kScripts) + "data.txt", "a\tb\r\nc\td\r\ne\tf\r\n");
    Put("c:\\other\\d.txt", "1\t2\t3\t\r\n");
    struct Case {
        const char* line;
        Rows rows;
    };
    const Case cases[] = {
        {"load_array %t data.txt", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"load_array %T 1 1 2 1 5 data.txt", {{"c", "d"}, {"e", "f"}}},
        // Cells of the rows before the first column stay.
        {"load_array %t 2 3 data.txt", {{"9"}, {"9", "", "a", "b"}, {"9", "", "c", "d"}, {"9", "", "e", "f"}}},
        {"load_array %t 1 1 1 2 1 1 data.txt", {{"b"}}},
        {"load_array %t x -1 data.txt", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},  // no numbers: the defaults
        {"load_array %t c:\\other\\d.txt", {{"1", "2", "3"}}},
        {"load_array %t $file", {{"1", "2", "3"}}},
    };
    for (const Case& c : cases) {
        // An array of ten rows first: loading sizes it to the rows read.
        Run({"set %t 9/9/9/9/9/9/9/9/9/9/", "set $file c:\\other\\d.txt", c.line});
        EXPECT_EQ(Table("t"), c.rows) << c.line;
    }
    // Logging is never switched on here, so none of these loads writes a log line.
    EXPECT_TRUE(host.Logs().empty());
}

TEST_F(ArrayFileStatements, LoadArrayTellsTheLogWhatHappened) {
    // Only the loads after "set logging on" log. The size line is rows x columns of the file read,
    // and a bare missing name is reported with its full scripts-folder path.
    Put(std::string(kScripts) + "data.txt", "a\tb\r\nc\td\r\n");
    Run({"load_array %t data.txt", "set logging on", "load_array %t data.txt", "load_array %u missing.txt",
         "set #after 1"});
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{"0: Array Size = 2 x 2",
                                                     "0: Cannot open file c:\\dravnik\\Scripts\\missing.txt"}));
    EXPECT_EQ(Num("after"), 1);                        // never stops the script
    EXPECT_TRUE(s0->Vars().Array("u") != nullptr);     // the array is made anyway
    EXPECT_TRUE(host.Messages().empty());
}

// A file with NUL and high bytes splits only on tabs and line ends. Its last line needs no line
// end. A 4 MiB field is kept whole, and a directory gives an empty table. None of the three stops
// the script.
TEST_F(ArrayFileStatements, LoadArrayOfBadFiles) {
    Put("c:\\binary.bin", std::string("\0\0\t\x01\r\n\xFF\xFE", 8));
    Put("c:\\long.txt", std::string(4 << 20, 'y') + "\tend");
    platform.files.files["c:\\folder"] = {platform::fileattr::kDirectory, {}, 0};
    Run({"load_array %b c:\\binary.bin", "load_array %l c:\\long.txt", "load_array %f c:\\folder",
         "set #after 1"});
    EXPECT_EQ(Table("b"), (Rows{{std::string(2, '\0'), "\x01"}, {"\xFF\xFE"}}));
    EXPECT_EQ(Cell("l", 1, 1).size(), 4u << 20);
    EXPECT_EQ(Cell("l", 1, 2), "end");
    EXPECT_TRUE(Table("f").empty());
    EXPECT_EQ(Num("after"), 1);
}

// `|` separates cells and `/` ends a row in the set. "2 2 1 1" writes row 2 from field 2, one row
// and one field: "e". Saving a missing array, or starting past the last row, still creates the
// file, empty.
TEST_F(ArrayFileStatements, SaveArrayWritesTabsAfterCellsAndCrLfAfterRows) {
    Run({"set %t a|b|c/d|e/f/", "save_array %t out.txt", "save_array %t 2 2 1 1 c:\\part.txt",
         "save_array %missing c:\\empty.txt", "save_array %t 9 c:\\beyond.txt"});
    EXPECT_EQ(Contents(std::string(kScripts) + "out.txt"), "a\tb\tc\t\r\nd\te\t\r\nf\t\r\n");
    EXPECT_EQ(Contents("c:\\part.txt"), "e\t\r\n");
    EXPECT_EQ(Contents("c:\\empty.txt"), "");
    EXPECT_EQ(Contents("c:\\beyond.txt"), "");
}

// The read-only file keeps its bytes both times. The failed save is logged only once logging is
// on, so exactly one log line appears.
TEST_F(ArrayFileStatements, SaveArrayThatCannotWriteLogsOnlyWhileLogging) {
    Put("c:\\locked.txt", "keep", platform::fileattr::kReadOnly);
    Run({"set %t a/", "save_array %t c:\\locked.txt", "set logging on", "save_array %t c:\\locked.txt"});
    EXPECT_EQ(host.Logs(), std::vector<std::string>{"0: Ops..."});
    EXPECT_EQ(Contents("c:\\locked.txt"), "keep");
}

// (1 3) lays the values three to a row, so "four" wraps to row 2 column 1. The set then writes
// column 3, leaving column 2 as "", which is saved as an empty cell and read back as "".
TEST_F(ArrayFileStatements, SaveThenLoadGivesTheSameArray) {
    Run({"init_arr %a (1 3) one two three four", "set %a [2 3] last", "save_array %a c:\\rt.txt",
         "load_array %b c:\\rt.txt"});
    EXPECT_EQ(Table("a"), Table("b"));
    EXPECT_EQ(Table("b"), (Rows{{"one", "two", "three"}, {"four", "", "last"}}));
}

// ---------------------------------------------------------------- init_arr

TEST_F(ArrayFileStatements, InitArrFillsFromTheStartCellAndWraps) {
    // Traced from the cases, the numbers in brackets act as start row, values per row and start
    // column. (1 2) puts x, y on row 1 and wraps z to row 2, padding with "". (2 1 3) puts p at
    // row 2 column 3 and q under it. Without brackets each value takes its own row, and #n is
    // replaced by its value 5.
    struct Case {
        const char* line;
        Rows rows;
    };
    const Case cases[] = {
        {"init_arr %a (1 2) x y z", {{"x", "y"}, {"z", ""}}},
        {"init_arr %a x y", {{"x"}, {"y"}}},
        {"init_arr %a (1) a b c", {{"a", "b", "c"}}},
        {"init_arr %a(2 1 3) p q", {{"", "", ""}, {"", "", "p"}, {"", "", "q"}}},
        {"init_arr %a (zero 2) x y", {{"x"}, {"y"}}},  // no valid row: a row for each value
        {"init_arr %a (2 2 2) #n w", {{"", "", ""}, {"", "5", "w"}}},
        {"init_arr %a", {}},
    };
    for (const Case& c : cases) {
        Run({"set #n 5", c.line});
        EXPECT_EQ(Table("a"), c.rows) << c.line;
    }
    EXPECT_TRUE(host.Messages().empty());
}

// The 3x3 array keeps every cell init_arr does not write. The ".3" suffix reaches the array of the
// script in slot 3, made just before.
TEST_F(ArrayFileStatements, InitArrNeverShrinksAndReachesOtherSlots) {
    auto s3 = engine.CreateScript(3);
    Run({"set %a 1|2|3/4|5|6/7|8|9/", "init_arr %a (1 2) x", "init_arr %b.3 (1 2) u v w"});
    EXPECT_EQ(Table("a"), (Rows{{"x", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}));
    const auto b = s3->Vars().Array("b");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Rows(), (Rows{{"u", "v"}, {"w", ""}}));
}

TEST_F(ArrayFileStatements, InitArrWithSquareBracketsSaysSoAndGoesOn) {
    // Square brackets give one message naming the right brackets, and the next line still runs.
    host.messagesStop = true;
    Run({"init_arr %a [1 2] x", "set #after 1"});
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"0: (0): '[',']' must be '(',')' "});
    EXPECT_EQ(Num("after"), 1);
}

}  // namespace
}  // namespace dravnik
