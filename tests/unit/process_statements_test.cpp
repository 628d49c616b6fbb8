// exec, execandwait and terminate against the fake processes and windows.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "statement_fixture.h"

namespace dravnik {
namespace {

using Started = std::vector<std::pair<std::string, int>>;

class ProcessStatements : public test::StatementTest {};

TEST_F(ProcessStatements, ExecStartsTheCommandLineAsWrittenAndWaitsForNothing) {
    s0->errorlevel = 3;
    Run({"exec c:\\tools\\run me.exe  /x \"a b\""});
    EXPECT_EQ(platform.processes.started, (Started{{"c:\\tools\\run me.exe  /x \"a b\"", platform::sw::kShow}}));
    EXPECT_EQ(platform.processes.pumps, 0);
    EXPECT_EQ(s0->errorlevel.load(), 3);
}

TEST_F(ProcessStatements, ExecAndWaitGivesTheExitCodeInErrorlevel) {
    struct Case {
        const char* command;
        std::uint32_t exitCode;
        int waits;
        std::int32_t errorlevel;
    };
    const Case cases[] = {
        {"tool.exe 1", 7, 3, 7},
        {"quick.exe", 0, 0, 0},
        {"crash.exe", 0xC0000005u, 1, static_cast<std::int32_t>(0xC0000005u)},
    };
    for (const Case& c : cases) {
        platform.processes.programs[c.command] = {c.exitCode, c.waits};
        platform.processes.started.clear();
        platform.processes.pumps = 0;
        Run({std::string("execandwait ") + c.command});
        EXPECT_EQ(s0->errorlevel.load(), c.errorlevel) << c.command;
        EXPECT_EQ(platform.processes.started, (Started{{c.command, platform::sw::kShowNormal}}));
        // This thread's messages are dispatched between the waits.
        EXPECT_EQ(platform.processes.pumps, c.waits) << c.command;
        EXPECT_EQ(platform.processes.openHandles, 0) << c.command;
    }
}

TEST_F(ProcessStatements, ExecAndWaitOfAProgramThatCannotStartReturnsAtOnce) {
    Run({"set #before 1", "execandwait missing.exe", "set #after errorlevel"});
    EXPECT_EQ(Num("after"), -1);
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(ProcessStatements, TerminateEndsEveryProgramWithAVisibleMatchingTitle) {
    struct W {
        const char* title;
        std::uint32_t pid;
        bool visible;
    };
    const W windows[] = {
        {"Untitled - Notepad", 10, true}, {"NOTEPAD help", 11, true}, {"notepad hidden", 12, false},
        {"", 13, true},                   {"Calculator", 14, true},   {"notepad again", 10, true},
    };
    for (const W& w : windows) {
        test::FakeWindow f;
        f.className = "X";
        f.text = w.title;
        f.rect = {0, 0, 10, 10};
        f.processId = w.pid;
        f.visible = w.visible;
        platform.windows.Add(f);
        platform.processes.live.insert(w.pid);
    }
    test::FakeWindow child;
    child.className = "Child";
    child.text = "notepad inside";
    child.processId = 15;
    child.parent = platform.windows.Find("X", "Calculator");
    platform.windows.Add(child);
    platform.processes.live.insert(15);

    Run({"terminate"});
    EXPECT_TRUE(platform.processes.terminated.empty());
    Run({"terminate NotePad"});
    using Ended = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    EXPECT_EQ(platform.processes.terminated, (Ended{{10, 5}, {11, 5}, {10, 5}}));
    EXPECT_EQ(platform.processes.openHandles, 0);
}

}  // namespace
}  // namespace dravnik
