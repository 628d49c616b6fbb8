// exec, execandwait and terminate with the real Win32 platform: exit codes
// come back in errorlevel, and terminate ends the program behind a window
// whose title matches.
#include <gtest/gtest.h>

#include <string>

#include "win/sim_client.h"
#include "win/statement_runner.h"

namespace dravnik {
namespace {

// Each test gets a runner on the real Win32 platform; helper_ is the path of dravnik-exit.exe in
// quotes, so that a program folder with spaces stays one argument.
class ProcessStatementsWin : public ::testing::Test {
protected:
    void SetUp() override {
        runner_ = std::make_unique<test::StatementRunner>(platform_);
        helper_ = "\"" + platform_.Get().files->ProgramFolder() + "dravnik-exit.exe\"";
    }
    std::int32_t Errorlevel() const { return runner_->script->errorlevel.load(); }

    platform::win32::Win32Platform platform_;
    std::unique_ptr<test::StatementRunner> runner_;
    std::string helper_;
};

// errorlevel is set to -99 before each line, so a value left over from an earlier case cannot
// pass; 0x80000001 must come back as the same bits read as a negative int32.
TEST_F(ProcessStatementsWin, ExecAndWaitGivesTheExitCode) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"7", 7}, {"0", 0}, {"3 200", 3}, {"0x80000001", static_cast<std::int32_t>(0x80000001u)}};
    for (const auto& [arguments, code] : cases) {
        runner_->script->errorlevel = -99;
        runner_->Line("execandwait " + helper_ + " " + arguments);
        EXPECT_EQ(Errorlevel(), code) << arguments;
    }
    // A program that cannot be started gives -1.
    runner_->Line("execandwait no-such-program-here.exe");
    EXPECT_EQ(Errorlevel(), -1);
}

TEST_F(ProcessStatementsWin, ExecStartsTheProgramAndGoesOn) {
    auto& files = *platform_.Get().files;
    const std::string made = files.ProgramFolder() + "exec-made.txt";
    files.Delete(made);
    // exec does not wait, so the test polls for up to 10 s for the file the helper creates, then
    // deletes it.
    runner_->Line("exec " + helper_ + " 0 100 " + made);
    EXPECT_TRUE(test::WaitFor([&] { return files.Exists(made); }, 10000));
    files.Delete(made);
}

TEST_F(ProcessStatementsWin, TerminateEndsTheProgramsWhoseTitlesMatch) {
    test::SimClient::Options options;
    options.caption = "Dravnik Terminate Probe";
    test::SimClient target(options);
    ASSERT_TRUE(target.Ok()) << target.Error();
    test::SimClient bystander;
    ASSERT_TRUE(bystander.Ok()) << bystander.Error();
    // The handle is opened before terminate, so the test can still wait on the process and read
    // its exit code after it has ended.
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, target.ProcessId());
    ASSERT_TRUE(process);

    runner_->Line("terminate terminate PROBE");
    EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    EXPECT_EQ(code, 5u);
    CloseHandle(process);
    // The window without the matching title must still exist.
    EXPECT_TRUE(IsWindow(bystander.Window()));
}

}  // namespace
}  // namespace dravnik
