// The run loop as the main window sees it: starting, stepping, pausing,
// stopping, procedures that pause, clients that go away.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

// Fixture for the run-loop tests; with no language applied, the expected messages can be built
// from BuiltInText.
class RunLoop : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        SetLanguageBase(kNoLanguage);
        // Each test gets a fresh script in slot 0, which is why every log and message expected
        // below starts with "0: ".
        s0 = engine.CreateScript(0);
    }
    // Returns a fresh copy of the host's log on each call, so the polling lambdas see lines the
    // script thread writes while they wait.
    std::vector<std::string> Logs() { return host.Logs(); }

    std::shared_ptr<TScanThread> s0;
};

TEST_F(RunLoop, StepModeRunsOneLinePerResume) {
    s0->SetDisplayed(true);
    s0->SetStepMode(true);
    s0->SetLines({"log a", "log b", "log c", "end_script"});
    s0->SetLineDelay("5000");  // not spent while stepping
    s0->Start(true);
    for (const char* expected : {"a", "b", "c"}) {
        // Each Step is sent only once the thread is suspended, so it releases exactly one line;
        // the next wait checks that the log's last entry is that line's text.
        ASSERT_TRUE(WaitUntil([&] { return s0->IsSuspended(); }));
        s0->Step();
        ASSERT_TRUE(WaitUntil([&] { return !Logs().empty() && Logs().back() == std::string("0: ") + expected; }))
            << expected;
    }
    // After "c" the thread suspends again in front of end_script: three lines are logged and the
    // script has not ended.
    ASSERT_TRUE(WaitUntil([&] { return s0->IsSuspended(); }));
    EXPECT_EQ(Logs().size(), 3u);
    EXPECT_TRUE(s0->IsRunning()) << "still running, one line at a time";
    // Resume leaves the one-line-at-a-time release, so end_script runs and the thread ends.
    s0->Resume();
    EXPECT_TRUE(WaitEnded(*s0));
}

TEST_F(RunLoop, ResumingTakesTheLineTheUserMovedTo) {
    s0->SetLines({"log zero", "log one", "log two", "end_script"});
    s0->Start(true);
    ASSERT_TRUE(WaitUntil([&] { return s0->IsSuspended(); }));
    s0->SetCurrentLine(2);  // the caret line
    s0->Resume();
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), std::vector<std::string>{"0: two"});
}

TEST_F(RunLoop, UnknownCommandPausesAndGoesOnWithTheNextLine) {
    Start(*s0, {"log before", "frobnicate", "log after", "end_script"});
    // Waiting for both makes sure the thread has parked, not merely been marked paused, before it
    // is resumed.
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    ASSERT_EQ(host.Messages().size(), 1u);
    // The message is the slot prefix, then built-in text 478, then the unknown word.
    EXPECT_EQ(host.Messages()[0], "0: " + std::string(BuiltInText(478)) + "frobnicate");
    // Resuming goes on with the line after the unknown word, not the word again.
    s0->Resume();
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), (std::vector<std::string>{"0: before", "0: after"}));

    // With this option off the word is skipped; the host's messages are not cleared, so a count
    // still at one proves that no new message came.
    engine.Options().stopOnUnknownCommand = false;
    Start(*s0, {"frobnicate", "log skipped silently", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(host.Messages().size(), 1u);
}

TEST_F(RunLoop, AClientThatStopsAnsweringPausesTheScriptOnItsLine) {
    engine.Options().pauseOnClientClose = true;
    platform.processes.Map(77, 0x1000, {0});
    const platform::Hwnd client = platform.windows.Add({"Ultima Online", "UO", {0, 0, 10, 10}, {}, {}, 77, 1});
    s0->Bind(client);
    // The fake reports a timeout for the bound client, so the script pauses before "log ran" runs
    // and nothing is logged yet.
    platform.processes.idle = platform::IdleState::Timeout;
    Start(*s0, {"log ran", "end_script"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    EXPECT_EQ(host.Messages().back(), "0: " + std::string(BuiltInText(476)));
    EXPECT_TRUE(Logs().empty());
    // With the client idle again, resuming reruns the very line the pause stopped on.
    platform.processes.idle = platform::IdleState::Idle;
    s0->Resume();
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), std::vector<std::string>{"0: ran"}) << "the same line runs after resuming";

    // A failed check pauses with text 477 instead; a stop request then ends the paused run.
    platform.processes.idle = platform::IdleState::Failed;
    Start(*s0, {"log ran", "end_script"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    EXPECT_EQ(host.Messages().back(), "0: " + std::string(BuiltInText(477)));
    s0->RequestStop();
    EXPECT_TRUE(WaitEnded(*s0));
}

TEST_F(RunLoop, LineDelayIsSpentBeforeEveryStatementLine) {
    const std::uint32_t before = platform.time.ticks;
    // Ticks come from the fake clock; "set" and "end_script" are statement lines, the empty line
    // and the comment are not, so at least 2 × 100 = 200 ticks.
    Start(*s0, {"set #n #n + 0", "", "// comment", "end_script"}, "100");
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_GE(platform.time.ticks - before, 200u) << "two statement lines";
}

TEST_F(RunLoop, AnExceptionStopsTheScriptWithTheLineAndTheError) {
    Start(*s0, {"log start", "for #i 1 x", "log never"});
    ASSERT_TRUE(WaitEnded(*s0));
    ASSERT_EQ(host.Messages().size(), 1u);
    // Slot prefix, "(1" with the failing line's number, text 479, the exception class and text,
    // then CRLF and the failing line itself.
    EXPECT_EQ(host.Messages()[0], "0: (1" + std::string(BuiltInText(479)) +
                                      "EConvertError 'x' is not a valid integer value\r\nfor #i 1 x");
    EXPECT_TRUE(s0->StoppedByError());
    // Only "timer" is left in the display list once the error has emptied the variables.
    EXPECT_EQ(s0->Vars().DisplayList(), std::vector<std::string>{"timer"}) << "variables are emptied";
}

TEST_F(RunLoop, ErrorsStopOnlyWhenMessagesGoToTheMessageBox) {
    // With messagesStop off, the host lets the run go past the if without end_if, so "inside" is
    // logged and no error mark is set.
    host.messagesStop = false;
    Start(*s0, {"if 1 = 1", "log inside", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), std::vector<std::string>{"0: inside"});
    EXPECT_FALSE(s0->StoppedByError());

    host.messagesStop = true;
    Start(*s0, {"if 1 = 1", "log inside", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    // The log is not cleared between the runs: its one entry is the first run's, so the second run
    // stopped before its log line.
    EXPECT_EQ(Logs().size(), 1u);
    EXPECT_TRUE(s0->StoppedByError());
}

// Every way a script stops on an error leaves the error mark (the console
// runner's exit status); its own end and a stop leave none.
TEST_F(RunLoop, EveryErrorStopMarksTheScript) {
    // One error case: its lines and the built-in text number its message must contain.
    struct Case {
        std::vector<std::string> lines;
        int message;  // the numbered message shown, 0 for an error box
    };
    const Case cases[] = {
        {{"break", "end_for"}, 450},  // a loop end without its frame: nothing to break
        {{"wait 2ms"}, 425},
        {{"if 1 = 1"}, 453},
        {{"call nowhere"}, 489},
        {{"proc p"}, 444},
        {{"if 1 = 1)", "end_if"}, 0},
        {{"for #i 1 x"}, 479},  // an exception
        {{"set #h gold"}, 0},   // a failed client read with the policy "stop"
    };
    // This Gold reader marks every read as failed and returns "-1".
    engine.Values().Register(Reserved::Gold, {ValueForm::Plain, false, [](ValueCall& c) {
                                                  c.cache.readFailed = true;
                                                  return std::string("-1");
                                              }});
    engine.Options().readErrorPolicy = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Host records are cleared per case, so the empty log and the last message belong to this
        // case alone.
        host.messages.clear();
        host.logs.clear();
        // Every case gets "log never" and "end_script" appended, so a run that went on past the
        // error would log and end cleanly.
        std::vector<std::string> lines = c.lines;
        lines.insert(lines.end(), {"log never", "end_script"});
        Start(*s0, lines);
        ASSERT_TRUE(WaitEnded(*s0));
        EXPECT_TRUE(s0->StoppedByError());
        EXPECT_TRUE(Logs().empty());
        // A case with 0 shows an error box rather than a message, so only the stop and the error
        // mark are checked.
        if (c.message) {
            ASSERT_FALSE(host.Messages().empty());
            EXPECT_NE(host.Messages().back().find(BuiltInText(c.message)), std::string::npos) << host.Messages().back();
        }
    }
    // Both words end the run without the error mark, even though a line follows them.
    for (const char* end : {"end_script", "stop_script"}) {
        Start(*s0, {end, "log never"});
        ASSERT_TRUE(WaitEnded(*s0));
        EXPECT_FALSE(s0->StoppedByError()) << end;
    }
}

TEST_F(RunLoop, TheShownScriptShowsItsLinesAndTimer) {
    s0->SetDisplayed(true);
    Start(*s0, {"wait 300", "log x", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    // The displayed script reports each line before running it: 0, 1, then 2.
    EXPECT_EQ(host.currentLines, (std::vector<int>{0, 1, 2}));
    EXPECT_GE(host.timerShown.load(), 1);

    host.currentLines.clear();
    // With this option off no line is reported, though the script is still displayed.
    engine.Options().showScriptProcessing = false;
    Start(*s0, {"log x", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_TRUE(host.currentLines.empty());
}

TEST_F(RunLoop, EndScriptThenStartAgainBeginsAtLineZeroWithNoVariables) {
    Start(*s0, {"log #n", "set #n 5", "end_script"});
    ASSERT_TRUE(WaitEnded(*s0));
    // The second start reruns the same text; #n is unset again, so "log #n" prints the name itself
    // both times.
    Start(*s0, s0->Lines()->RawLines());
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), (std::vector<std::string>{"0: #n", "0: #n"}));
}

TEST_F(RunLoop, AProcedureThatPausesItselfPausesItsCallerUntilResumed) {
    s0->SetDisplayed(true);
    // "log back $p" reads the $result that procedure p set after it was resumed, as the expected
    // "back resumed" shows.
    Start(*s0, {"call p", "log back $p", "end_script", "proc p", "pause_script", "set $result resumed",
                "end_proc"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    // The pause begun inside the procedure is shown for the caller.
    EXPECT_FALSE(host.PausedShown().empty()) << "the caller's tab shows the pause";
    s0->Resume();
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(Logs(), std::vector<std::string>{"0: back resumed"});
}

TEST_F(RunLoop, StoppingACallerEndsItsPausedProcedure) {
    Start(*s0, {"call p", "log never", "proc p", "pause_script", "end_proc"});
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    s0->RequestStop();
    EXPECT_TRUE(WaitEnded(*s0));
    // Stopping the caller also ends the procedure's run and clears the child pointer.
    EXPECT_EQ(s0->child.load(), nullptr);
    EXPECT_TRUE(Logs().empty());
}

// Every slot with a script that keeps calling a procedure, started and
// stopped over and over: every thread parks again and is joined at the end.
TEST_F(RunLoop, ManyScriptsStartAndStopRepeatedly) {
    std::vector<std::shared_ptr<TScanThread>> scripts;
    // Slots 1 to 98 plus slot 0 give 99 scripts.
    for (int slot = 1; slot < 99; ++slot) scripts.push_back(engine.CreateScript(slot));
    scripts.push_back(s0);
    const std::vector<std::string> lines = {"call p #i", "set #i #i.0 + 1", "proc p #x", "set $result #x", "end_proc"};
    for (int round = 0; round < 5; ++round) {
        for (auto& s : scripts) Start(*s, lines);
        // The sleep lets the threads get into their runs before the stops arrive.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto& s : scripts) s->RequestStop();
        // The long timeout allows for 99 threads ending together.
        for (auto& s : scripts) ASSERT_TRUE(WaitEnded(*s, 20000)) << "slot " << s->Slot();
        for (auto& s : scripts) EXPECT_EQ(s->child.load(), nullptr);
    }
    engine.ShutdownAll();
}

}  // namespace
}  // namespace dravnik::core
