// File functions: their values, errorlevel and the system's error texts.
#include <gtest/gtest.h>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

using platform::fileattr::kArchive;
using platform::fileattr::kHidden;
using platform::fileattr::kReadOnly;
using platform::fileattr::kSystem;

class FileFunctions : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s0->Vars().SetString("file", "c:\\data\\a.txt");
        platform.files.files["c:\\data\\a.txt"] = {kArchive, {2012, 11, 16, 7, 5, 9, 0, 5}, 0};
        platform.files.files["c:\\my files\\b.txt"] = {kReadOnly | kArchive | kSystem | kHidden, {2001, 2, 3, 4, 5, 6, 0, 6}, 0};
        platform.files.files["c:\\locked.txt"] = {kArchive, {}, 5};
        platform.files.files["c:\\plain.txt"] = {0, {}, 0};
    }

    std::string Value(std::string_view call) { return Substitution(*s0).Param("msg " + std::string(call), -1); }

    std::shared_ptr<TScanThread> s0;
};

struct FileCase {
    const char* call;
    const char* expected;
    int errorlevel;
};

TEST_F(FileFunctions, ValuesAndErrorlevel) {
    const FileCase cases[] = {
        {"fileexists (c:\\data\\a.txt)", "1", 0},
        {"fileexists ($file)", "1", 0},
        {"fileexists (\"c:\\my files\\b.txt\")", "1", 0},
        {"fileexists (c:\\data\\none.txt)", "0", 2},
        {"fileexists (c:\\locked.txt)", "0", 5},
        {"filegetattr (\"c:\\my files\\b.txt\")", "RASH", 0},
        {"filegetattr (c:\\data\\a.txt)", "A", 0},
        {"filegetattr (c:\\plain.txt)", "", 0},
        {"filegetattr (c:\\data\\none.txt)", "", 2},
        {"filegetattr (c:\\locked.txt)", "", 5},
        {"filegetdate (\"$file\")", "16.11.2012 7:05:09", 0},
        {"filegetdate (\"c:\\my files\\b.txt\" ignored)", "03.02.2001 4:05:06", 0},
        {"filegetdate (c:\\data\\none.txt)", "", 2},
    };
    for (const FileCase& c : cases) {
        s0->errorlevel = -7;
        EXPECT_EQ(Value(c.call), c.expected) << c.call;
        EXPECT_EQ(s0->errorlevel.load(), c.errorlevel) << c.call;
    }
}

TEST_F(FileFunctions, SystemErrorTextLoggedWhenBothOptionsAreOn) {
    struct LogCase {
        bool logging;
        bool logFileErrors;
        const char* call;
        std::vector<std::string> logs;
    };
    const LogCase cases[] = {
        {true, true, "fileexists (c:\\none)", {"0: The system cannot find the file specified."}},
        {true, true, "filegetattr (c:\\locked.txt)", {"0: Access is denied."}},
        {true, true, "filegetdate (c:\\data\\a.txt)", {"0: The operation completed successfully."}},
        {true, false, "fileexists (c:\\none)", {}},
        {false, true, "fileexists (c:\\none)", {}},
    };
    for (const LogCase& c : cases) {
        host.logs.clear();
        s0->Logging = c.logging;
        engine.Options().logFileErrors = c.logFileErrors;
        Value(c.call);
        EXPECT_EQ(host.Logs(), c.logs) << c.call << " logging " << c.logging << " option " << c.logFileErrors;
    }
}

TEST_F(FileFunctions, TextResultsAreQuotedInConditions) {
    EXPECT_EQ(Substitution(*s0).Param("supoponly if fileexists (c:\\data\\a.txt) = 1", -1), "if \"1\" = 1");
}

}  // namespace
}  // namespace dravnik::core
