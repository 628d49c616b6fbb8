// The file and folder statements, dir and the array files with the real
// Win32 platform: errorlevel is the system's own code for each failure, a
// real folder tree lists with its masks, and array files keep their tabs and
// line ends. Everything happens in a folder of its own beside the tests.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/text_win.h"
#include "win/statement_runner.h"

namespace dravnik {
namespace {

// Removes a folder tree, read-only files included.
void RemoveTree(const std::wstring& folder) {
    // Errors are ignored throughout, and a folder that does not exist just makes FindFirstFileW
    // and RemoveDirectoryW fail.
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            // Skipping "." and ".." keeps the recursion from walking back into this folder or its
            // parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // Attributes are cleared first, because a read-only file cannot be deleted.
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    // RemoveDirectoryW removes only an empty folder, so this comes after the loop has emptied it.
    RemoveDirectoryW(folder.c_str());
}

class FileStatementsWin : public ::testing::Test {
protected:
    void SetUp() override {
        runner_ = std::make_unique<test::StatementRunner>(platform_);
        root_ = Files().ProgramFolder() + "file-statements-test";
        // The folder is removed before each test, which clears whatever a failed earlier run left
        // behind.
        RemoveTree(platform::win32::Widen(root_));
        ASSERT_TRUE(Files().CreateFolders(root_));
    }
    void TearDown() override {
        runner_.reset();
        RemoveTree(platform::win32::Widen(root_));
    }

    platform::FileService& Files() { return *platform_.Get().files; }
    std::string At(const std::string& name) const { return root_ + "\\" + name; }
    void Put(const std::string& name, const std::string& data) { ASSERT_TRUE(Files().WriteAll(At(name), data, false)); }
    std::int32_t Errorlevel() const { return runner_->script->errorlevel.load(); }
    // The line with every "@" replaced by the test folder.
    void Line(std::string line) {
        // The search resumes after the inserted root_, so an "@" inside the root path is never
        // replaced again. For example, with root C:\r, "@\a @\b" becomes "C:\r\a @\b", and the
        // next search starts at index 4.
        for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + root_.size()))
            line.replace(at, 1, root_);
        runner_->Line(line);
    }

    platform::win32::Win32Platform platform_;
    std::unique_ptr<test::StatementRunner> runner_;
    std::string root_;
};

TEST_F(FileStatementsWin, ErrorlevelIsTheSystemsCode) {
    Put("a b.txt", "hello");
    struct Case {
        const char* line;
        std::int32_t errorlevel;
    };
    // The cases run in order and depend on one another. For example, the second filecopy fails
    // with 80 only because the first one created c.txt, and dirremove of sub fails while
    // sub\deeper still exists.
    const Case cases[] = {
        {"dircreate (@\\sub\\deeper)", 0},
        {"filecopy (\"@\\a b.txt\" \"@\\c.txt\")", 0},
        {"filecopy (\"@\\a b.txt\" \"@\\c.txt\")", 80},  // ERROR_FILE_EXISTS
        {"filecopy (@\\missing.txt @\\m.txt)", 2},      // ERROR_FILE_NOT_FOUND
        {"filerename (@\\c.txt @\\d.txt)", 0},
        {"filerename (\"@\\d.txt\" \"@\\a b.txt\")", 183},  // ERROR_ALREADY_EXISTS
        {"filedelete (@\\d.txt)", 0},
        {"filedelete (@\\d.txt)", 2},
        {"filesetattr (\"@\\a b.txt\" +r)", 0},
        {"filedelete (\"@\\a b.txt\")", 5},  // ERROR_ACCESS_DENIED: read-only
        {"filesetattr (\"@\\a b.txt\" -r+h)", 0},
        {"filesetattr (@\\none.txt +r)", 2},
        {"dirremove (@\\sub)", 145},  // ERROR_DIR_NOT_EMPTY
        {"dirremove (\"@\\a b.txt\")", 267},  // ERROR_DIRECTORY
        {"dirremove (@\\sub\\deeper)", 0},
        {"dirremove (@\\sub\\deeper)", 2},
    };
    for (const Case& c : cases) {
        // Errorlevel is set to -7 before each line, so a statement that leaves errorlevel
        // untouched shows up as a mismatch.
        runner_->script->errorlevel = -7;
        Line(c.line);
        EXPECT_EQ(Errorlevel(), c.errorlevel) << c.line;
    }
    // After the cases, the file keeps its content, the read-only flag has been cleared by -r and
    // the hidden flag set by +h.
    EXPECT_EQ(Files().ReadAll(At("a b.txt")).value_or(""), "hello");
    EXPECT_EQ(Files().Attributes(At("a b.txt")).value_or(0) &
                  (platform::fileattr::kReadOnly | platform::fileattr::kHidden),
              platform::fileattr::kHidden);
    // Failures only set errorlevel; none of them reaches the host as a message.
    EXPECT_TRUE(runner_->host.messages.empty());
}

TEST_F(FileStatementsWin, FileSetDateTakesTheSystemsDateFormat) {
    Put("x.txt", "x");
    platform::TimeService& time = *platform_.Get().time;
    const platform::LocalTime when{2012, 11, 16, 10, 20, 30, 0, 5};
    // The date and time text comes from the platform's own formatting, so the line matches the
    // system's format.
    Line("filesetdate (@\\x.txt " + time.ShortDateText(when) + " " + time.LongTimeText(when) + ")");
    EXPECT_EQ(Errorlevel(), 0);
    const auto modified = Files().Modified(At("x.txt"));
    ASSERT_TRUE(modified);
    EXPECT_EQ(std::vector<int>({modified->year, modified->month, modified->day, modified->hour, modified->minute,
                                modified->second}),
              std::vector<int>({2012, 11, 16, 10, 20, 30}));
}

TEST_F(FileStatementsWin, DirListsTheTreeWithItsMasks) {
    Put("a.txt", "12345");
    Put("old.txt", "");
    ASSERT_TRUE(Files().CreateFolders(At("sub")));
    Put("sub\\b.txt", "xy");
    Put("sub\\c.doc", "");
    Line("dir (%f @ *.txt|old*)");
    // Errorlevel is the number of rows listed. The part after "|" excludes names, so old.txt is
    // left out while a.txt and sub\b.txt remain.
    EXPECT_EQ(Errorlevel(), 2);
    std::vector<core::ArrayRow> rows = runner_->script->Vars().Array("f")->Rows();
    // The system's listing order is its own.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a[3] + a[4] < b[3] + b[4]; });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "5");
    EXPECT_EQ(rows[0][2], "A");
    // A file at the top keeps its name in column 3 with column 4 empty, while a nested file has
    // its folder in column 3 and its name in column 4.
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 3, rows[0].end()), (std::vector<std::string>{"a.txt", ""}));
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 3, rows[1].end()), (std::vector<std::string>{"sub", "b.txt"}));
    EXPECT_FALSE(rows[0][0].empty());

    Line("dir (%f @\\ |*.txt)");
    EXPECT_EQ(Errorlevel(), 2);  // the folder sub and sub\c.doc
    Line("dir (%f @\\nowhere)");
    // A folder that does not exist lists no rows, so errorlevel is 0.
    EXPECT_EQ(Errorlevel(), 0);
}

TEST_F(FileStatementsWin, ArrayFilesRoundTripWithTabsAndLineEnds) {
    Line("init_arr %a (1 3) one two three four");
    Line("set %a [2 3] last");
    Line("save_array %a @\\t.txt");
    // Each cell is followed by a tab and each row by CR LF. The unset middle cell of row 2 shows
    // up as two tabs in a row.
    EXPECT_EQ(Files().ReadAll(At("t.txt")).value_or(""), "one\ttwo\tthree\t\r\nfour\t\tlast\t\r\n");
    Line("load_array %b @\\t.txt");
    EXPECT_EQ(runner_->script->Vars().Array("b")->Rows(), runner_->script->Vars().Array("a")->Rows());

    // Files of other programs: no tab at the ends, LF only.
    Put("other.txt", "1\t2\n3\t4");
    Line("load_array %c 1 1 2 1 @\\other.txt");
    // Only the file's second line arrives, split at its tab into "3" and "4".
    EXPECT_EQ(runner_->script->Vars().Array("c")->Rows(), (std::vector<core::ArrayRow>{{"3", "4"}}));
    // A file that is not there leaves an empty array and goes on.
    Line("load_array %d @\\missing.txt");
    // An array loaded from a missing file has size {0, 0}, and no host message is raised.
    EXPECT_EQ(runner_->script->Vars().Array("d")->Size(), (std::pair<int, int>{0, 0}));
    EXPECT_TRUE(runner_->host.messages.empty());
}

}  // namespace
}  // namespace dravnik
