// The file and folder statements and dir against the fake files: what each
// does, the errorlevel it leaves and the log lines; and the mask list.
#include <gtest/gtest.h>

#include "actions/mask_list.h"
#include "statement_fixture.h"

namespace dravnik {
namespace {

using platform::DirEntry;
namespace fa = platform::fileattr;

// ---------------------------------------------------------------- masks

TEST(MatchMaskList, IncludeAndExcludeMasks) {
    struct Case {
        const char* masks;
        const char* name;
        bool matches;
    };
    // Masks before "|" include and masks after it exclude. A ";" or a space separates masks,
    // quotes keep a space inside one, and letters fold case by default. A name without "." is
    // matched as if it ended in one, so "*.*" and "*." both take "readme". An empty list matches
    // nothing, an empty name matches nothing, and the long "*a*...*b" pattern must reject a name
    // with no b.
    const Case cases[] = {
        {"*.txt", "a.txt", true},
        {"*.txt", "A.TXT", true},
        {"*.TXT", "a.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.*", "readme", true},  // a name without "." is matched with one
        {"*.", "readme", true},
        {"*.txt", "readme", false},
        {"*.txt|old*", "old.txt", false},
        {"*.txt|old*", "bold.txt", true},
        {"|*.bak", "x.txt", true},  // only excludes: everything else
        {"|*.bak", "x.bak", false},
        {"a?c.*", "abc.d", true},
        {"a?c.*", "ac.d", false},
        {"*.txt;*.doc", "x.doc", true},
        {"*.txt *.doc", "x.doc", true},
        {"\"my file*.txt\";*.doc", "my file 1.txt", true},
        {"\"my file*.txt\";*.doc", "my", false},
        {"", "a.txt", false},
        {"*", "", false},
        {"*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"\xD4\xC0\xC9\xCB*", "\xF4\xE0\xE9\xEB" "1.txt", true},  // Cyrillic letters fold too
    };
    for (const Case& c : cases) {
        actions::MatchMaskList list(c.masks);
        EXPECT_EQ(list.Matches(c.name), c.matches) << c.masks << " / " << c.name;
    }
}

// SetCaseSensitive(true) makes the same mask reject a name that differs only in case. SetMasks
// replaces both lists with those parsed from the new text.
TEST(MatchMaskList, CaseSensitiveAndNewMasksParseAgain) {
    actions::MatchMaskList list("*.TXT");
    EXPECT_TRUE(list.Matches("a.txt"));
    list.SetCaseSensitive(true);
    EXPECT_FALSE(list.Matches("a.txt"));
    EXPECT_TRUE(list.Matches("a.TXT"));
    list.SetMasks("*.bak|x*");
    EXPECT_EQ(list.Includes(), std::vector<std::string>{"*.bak"});
    EXPECT_EQ(list.Excludes(), std::vector<std::string>{"x*"});
}

// ---------------------------------------------------------------- file statements

class FileStatements : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        Put("c:\\a b.txt", "hello");
        Put("c:\\x.txt", "x", fa::kHidden | fa::kArchive);
        platform.files.files["c:\\full"] = {fa::kDirectory, {}, 0};
        Put("c:\\full\\inside.txt", "");
        platform.files.files["c:\\empty"] = {fa::kDirectory, {}, 0};
    }
    // Each file gets a fixed modified time, whose year the no-date test checks is kept. Files are
    // archive unless other attributes are given.
    void Put(const std::string& path, const std::string& data, std::uint32_t attributes = fa::kArchive) {
        platform.files.files[path] = {attributes, {2001, 2, 3, 4, 5, 6, 0, 0}, 0};
        platform.files.contents[path] = data;
    }
    bool Has(const std::string& path) { return platform.files.files.count(path) > 0; }
    std::uint32_t Attributes(const std::string& path) { return platform.files.files[path].attributes; }
};

// The cases run in order on the same fake files. The first copy creates c:\c.txt, so the second
// copy finds it existing. The rename then moves it to d.txt, and later lines copy and delete
// d.txt.
TEST_F(FileStatements, EachStatementLeavesTheSystemCodeInErrorlevel) {
    struct Case {
        const char* line;
        std::int32_t errorlevel;
    };
    const Case cases[] = {
        {"filecopy (\"c:\\a b.txt\" \"c:\\c.txt\")", 0},
        {"filecopy (\"c:\\a b.txt\" \"c:\\c.txt\")", 80},  // the destination exists
        {"filecopy (c:\\missing.txt c:\\m2.txt)", 2},
        {"filerename (c:\\c.txt c:\\d.txt)", 0},
        {"filerename (c:\\c.txt c:\\d.txt)", 2},
        {"filerename (\"c:\\d.txt\" \"c:\\a b.txt\")", 183},
        {"filecopy (c:\\d.txt \"c:\\new one.txt\")", 0},  // an unquoted source, a quoted destination
        {"filedelete (\"c:\\d.txt\")", 0},
        {"filedelete (c:\\d.txt)", 2},
        {"filedelete (c:\\full)", 5},
        {"filesetattr (\"c:\\x.txt\" +R-h)", 0},
        {"filesetattr (c:\\none.txt +r)", 2},
        {"filesetdate (\"c:\\x.txt\" 16.11.2012 10:20:30)", 0},
        {"filesetdate (c:\\none.txt 16.11.2012 10:20:30)", 2},
        {"dircreate (sub\\dir)", 0},
        {"dircreate (c:\\x.txt)", 2},  // a file of that name exists
        {"dirremove (c:\\empty)", 0},
        {"dirremove (c:\\empty)", 2},
        {"dirremove (c:\\full)", 145},
        {"dirremove (c:\\x.txt)", 267},
    };
    for (const Case& c : cases) {
        // Set to -7 before each line, so a statement that left errorlevel untouched would fail the
        // comparison.
        s0->errorlevel = -7;
        Run({c.line});
        EXPECT_EQ(s0->errorlevel.load(), c.errorlevel) << c.line;
    }
    EXPECT_EQ(platform.files.contents["c:\\new one.txt"], "hello");
    EXPECT_FALSE(Has("c:\\c.txt"));
    EXPECT_FALSE(Has("c:\\d.txt"));
    EXPECT_EQ(Attributes("c:\\x.txt"), fa::kReadOnly | fa::kArchive);
    EXPECT_EQ(platform.files.files["c:\\x.txt"].modified.year, 2012);
    EXPECT_EQ(platform.files.files["c:\\x.txt"].modified.second, 30);
    // The relative "sub\dir" is made under the fake current folder c:\work.
    EXPECT_EQ(Attributes("c:\\work\\sub\\dir"), fa::kDirectory);  // relative to the current folder
    EXPECT_FALSE(Has("c:\\empty"));
    EXPECT_TRUE(host.Messages().empty());
}

// filecopy substitutes $src and $dst but takes a quoted "$src" as written, so that copy fails and
// #quoted reads 2. filedelete substitutes inside its quotes and deletes "c:\a b.txt".
TEST_F(FileStatements, NamesAreSubstitutedUnlessQuotedForCopyAndRename) {
    Run({"set $src c:\\x.txt", "set $dst c:\\y.txt", "set $gone c:\\a b.txt", "filecopy ($src $dst)",
         "filedelete (\"$gone\")", "filecopy (\"$src\" \"c:\\z.txt\")", "set #quoted errorlevel"});
    EXPECT_TRUE(Has("c:\\y.txt"));
    EXPECT_FALSE(Has("c:\\a b.txt"));   // filedelete substitutes inside its quotes
    EXPECT_FALSE(Has("c:\\z.txt"));     // filecopy takes a quoted name as written
    EXPECT_EQ(Num("quoted"), 2);
}

TEST_F(FileStatements, AttributeLettersNeedASignJustBeforeThem) {
    struct Case {
        const char* change;
        std::uint32_t before, after;
    };
    // A letter counts only with + or - just before it, and in either case. Of repeated letters the
    // first counts, so "+h+h-h" sets hidden, and "x-r" still clears read-only.
    const Case cases[] = {
        {"+r-h", fa::kHidden | fa::kArchive, fa::kReadOnly | fa::kArchive},
        {"r", fa::kArchive, fa::kArchive},
        {"-a+s", fa::kArchive, fa::kSystem},
        {"+h+h-h", 0, fa::kHidden},  // the first occurrence counts
        {"x-r", fa::kReadOnly, 0},
        {"", fa::kHidden, fa::kHidden},
    };
    for (const Case& c : cases) {
        platform.files.files["c:\\x.txt"].attributes = c.before;
        Run({std::string("filesetattr (\"c:\\x.txt\" ") + c.change + ")"});
        EXPECT_EQ(Attributes("c:\\x.txt"), c.after) << c.change;
    }
}

// None of these lines has a complete parenthesised group, so nothing is copied, created or deleted
// and errorlevel stays -7.
TEST_F(FileStatements, ALineWithoutAGroupDoesNothing) {
    s0->errorlevel = -7;
    Run({"filedelete c:\\x.txt", "filecopy (c:\\x.txt c:\\y.txt", "dircreate new", "dir %a c:\\"});
    EXPECT_TRUE(Has("c:\\x.txt"));
    EXPECT_FALSE(Has("c:\\y.txt"));
    EXPECT_EQ(s0->errorlevel.load(), -7);
}

TEST_F(FileStatements, TheSystemTextIsLoggedWhenTheScriptLogsAndTheOptionIsOn) {
    // The first delete runs before logging is on and logs nothing. After that, each file statement
    // logs the system text, success included.
    Run({"filedelete (c:\\none.txt)", "set logging on", "filedelete (c:\\none.txt)", "filedelete (c:\\x.txt)",
         "dircreate (c:\\new)"});
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{"0: filedelete: The system cannot find the file specified.",
                                                     "0: filedelete: The operation completed successfully.",
                                                     "0: dircreate: The operation completed successfully."}));
    // With logFileErrors off nothing more is logged, so the count stays 3.
    engine.Options().logFileErrors = false;
    Run({"set logging on", "filedelete (c:\\none.txt)"});
    EXPECT_EQ(host.Logs().size(), 3u);
}

// At a drive root the current folder already ends in a separator, so the new folder is c:\made.
TEST_F(FileStatements, DirCreateAtTheRootOfADriveAddsNoSecondSeparator) {
    platform.files.currentDirectory = "c:\\";
    Run({"dircreate (made)"});
    EXPECT_EQ(s0->errorlevel.load(), 0);
    EXPECT_EQ(Attributes("c:\\made"), fa::kDirectory);
}

// A date that cannot be read leaves the time as it was and shows no message.
TEST_F(FileStatements, FileSetDateWithNoDateChangesNothing) {
    Run({"filesetdate (c:\\x.txt yesterday)"});
    EXPECT_EQ(platform.files.files["c:\\x.txt"].modified.year, 2001);
    EXPECT_TRUE(host.Messages().empty());
}

// ---------------------------------------------------------------- dir

class DirStatement : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        // Three nested folders. readme is archive, hidden and system, and c.txt has no attributes,
        // so R, A, S, H and D all appear in the listing.
        const platform::LocalTime t{2012, 11, 16, 7, 5, 9, 0, 5};
        platform.files.folders["c:\\data"] = {
            {"a.txt", fa::kArchive, 10, t},  {"old.txt", fa::kArchive | fa::kReadOnly, 5, t},
            {"sub", fa::kDirectory, 0, t},   {"readme", fa::kArchive | fa::kHidden | fa::kSystem, 7, t}};
        platform.files.folders["c:\\data\\sub"] = {{"b.txt", fa::kArchive, 3, t}, {"oldb.txt", fa::kArchive, 4, t},
                                                   {"deeper", fa::kDirectory, 0, t}};
        platform.files.folders["c:\\data\\sub\\deeper"] = {{"c.txt", 0, 1, t}};
    }
    // A folder that cannot be listed: its row, and nothing from inside it.
    void AddLockedFolder() {
        // "locked" is listed second in c:\data but has no folder entry of its own, so listing its
        // contents fails.
        platform.files.folders["c:\\data"].insert(platform.files.folders["c:\\data"].begin() + 1,
                                                  DirEntry{"locked", fa::kDirectory, 0, {}});
    }
    // The time above as dir writes it: day.month.year, then hours without a leading zero and
    // minutes and seconds with one.
    static constexpr const char* kDate = "16.11.2012 7:05:09";
};

// Each row holds the time, size, attribute letters and then the path below the folder, one part
// per cell. A folder's row comes before its contents, and errorlevel gets the row count.
TEST_F(DirStatement, ListsTheTreeDepthFirstWithTheFoldersBetween) {
    Run({"dir (%f c:\\data\\)", "set #n errorlevel"});
    const std::vector<core::ArrayRow> expected = {
        {kDate, "10", "A", "a.txt", "", ""},
        {kDate, "5", "RA", "old.txt", "", ""},
        {kDate, "0", "D", "sub", "", ""},
        {kDate, "3", "A", "sub", "b.txt", ""},
        {kDate, "4", "A", "sub", "oldb.txt", ""},
        {kDate, "0", "D", "sub", "deeper", ""},
        {kDate, "1", "", "sub", "deeper", "c.txt"},
        {kDate, "7", "ASH", "readme", "", ""},
    };
    EXPECT_EQ(Table("f"), expected);
    EXPECT_EQ(Num("n"), 8);
}

TEST_F(DirStatement, MasksChooseTheRowsButEveryFolderIsWalked) {
    struct Case {
        const char* line;
        std::vector<std::string> names;  // the last cell of each row
    };
    // Masks pick rows, yet excluded folders are still entered. With "*.txt|old*", "sub" has no row
    // of its own, but b.txt and c.txt inside it are listed.
    const Case cases[] = {
        {"dir (%f c:\\data *.txt|old*)", {"a.txt", "b.txt", "c.txt"}},
        {"dir (%f c:\\data *.TXT;readme.)", {"a.txt", "old.txt", "b.txt", "oldb.txt", "c.txt", "readme"}},
        {"dir (%f c:\\data |*.txt)", {"sub", "deeper", "readme"}},
        {"dir (%f c:\\data nothing*)", {}},
        {"dir (%f c:\\nowhere)", {}},
    };
    for (const Case& c : cases) {
        // The array is filled first, so each case shows that dir replaces it even when no rows
        // result.
        Run({"set %f 1|2|3/4|5|6/7|8|9/", c.line, "set #n errorlevel"});
        std::vector<std::string> names;
        for (const auto& row : Table("f")) {
            // The name is the last non-empty cell, because path parts fill the cells after the
            // attributes.
            std::string last;
            for (const auto& cell : row)
                if (!cell.empty()) last = cell;
            names.push_back(last);
        }
        EXPECT_EQ(names, c.names) << c.line;
        EXPECT_EQ(Num("n"), static_cast<int>(c.names.size())) << c.line;
    }
}

TEST_F(DirStatement, AFolderThatCannotBeListedIsPassedOver) {
    AddLockedFolder();
    Run({"dir (%f c:\\data *.txt)", "set #n errorlevel"});
    // The five .txt files outside the locked folder are still found; with "lock*" only its own row
    // is listed.
    EXPECT_EQ(Num("n"), 5);
    Run({"dir (%f c:\\data lock*)", "set #n errorlevel"});
    EXPECT_EQ(Num("n"), 1);
    EXPECT_EQ(Cell("f", 1, 4), "locked");
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(DirStatement, WithoutAFolderGivesTheCurrentOne) {
    Run({"dir (%f)"});
    EXPECT_EQ(Table("f"), (std::vector<core::ArrayRow>{{"", "", "", "c:\\work"}}));
}

TEST_F(DirStatement, TheFolderComesFromAVariableAndTheSizeIsLogged) {
    Run({"set $where c:\\data\\sub", "set logging on", "dir (%list $where *.txt)", "dir (%none c:\\nowhere)"});
    EXPECT_EQ(Cell("list", 2, 4), "oldb.txt");
    // The logged size is rows by the widest row's cells. c.txt under deeper fills five cells, so
    // three rows give "3  x  5". An empty result logs only its row count.
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{"0: Array Size = 3  x  5", "0: Array Size = 0"}));
}

}  // namespace
}  // namespace dravnik
