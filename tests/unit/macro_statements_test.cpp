// macro_load, macro_play and macro_send run as script lines, replaying into
// the fake system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/recorder.h"
#include "statement_fixture.h"

namespace dravnik::test {
namespace {

using actions::RecorderState;

// Message numbers of the key-down and key-up events, compared with the messages the fake journal
// records as injected.
constexpr std::uint32_t kKeyDown = 256, kKeyUp = 257;

// Fixture for the replay statements, sharing the statement fixture's engine, host and fake
// platform.
class MacroStatements : public StatementTest {
protected:
    // Stops the shared recorder after the base teardown, so a replay left running by the cancel or
    // endless tests does not carry into the next test.
    void TearDown() override {
        StatementTest::TearDown();
        recorder.Stop();
    }

    // Pairs each injected event's message with the low byte of its paramL, the key code. This lets
    // a test compare keys and their direction without the rest of each event.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> InjectedKeys() {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
        for (const auto& i : platform.journal.Injected()) out.emplace_back(i.event.message, i.event.paramL & 0xFF);
        return out;
    }
    // True when any host message contains part as a substring, so a test can match a message
    // without knowing its prefix.
    bool HasMessage(const std::string& part) {
        for (const std::string& m : host.Messages())
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
};

// An event so far off that the replay still waits for it when the test acts.
constexpr char kLongWait[] = "KEYDOWN 7745 30 0 0\r\nKEYUP 7745 30 10 0\r\nMOUSEMOVE 1 1 4000000000 0\r\n";

// Speed 500 and repeat 5 are set beforehand, but macro_send still plays once. ^a becomes Ctrl (17)
// down, A (65) down, A up and Ctrl up. Afterwards the speed reads 100 and the recorder is Ready
// again. #after being 1 shows the script went on once the keys were played.
TEST_F(MacroStatements, MacroSendReplaysTheKeyStringOnceAndWaitsForIt) {
    recorder.SetSpeed(500);
    recorder.SetRepeat(5);
    Run({"macro_send ^a", "set #after 1"});
    EXPECT_EQ(InjectedKeys(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                                  {kKeyDown, 17}, {kKeyDown, 65}, {kKeyUp, 65}, {kKeyUp, 17}}));
    EXPECT_EQ(Num("after"), 1);
    EXPECT_EQ(recorder.Speed(), 100);
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
}

// In a{Foo}b the unknown name ends the key string. Only the 'a' before it is played, and the
// script still runs its next line.
TEST_F(MacroStatements, MacroSendPlaysTheKeysBeforeABadNameAndWithNoneStopsTheScript) {
    Run({"macro_send a{Foo}b", "set #after 1"});
    EXPECT_EQ(InjectedKeys(), (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{kKeyDown, 65}, {kKeyUp, 65}}));
    EXPECT_EQ(Num("after"), 1);

    // Nothing before the bad name, or no keys at all: nothing to play.
    for (const char* line : {"macro_send {Foo}", "macro_send {Enter", "macro_send"}) {
        // The message count is taken before each line so the check below finds exactly one new
        // message per line.
        const std::size_t before = host.Messages().size();
        Run({line, "set #never 1"});
        ASSERT_EQ(host.Messages().size(), before + 1) << line;
        EXPECT_NE(host.Messages().back().find("Exception Recorder: Nothing to play"), std::string::npos) << line;
        // Num gives -999 here; the test takes that to mean the following set line never ran, so
        // the script stopped.
        EXPECT_EQ(Num("never"), -999) << line;
    }
}

// A bare file name is looked up in the program folder. The file holds two events, so macro_play 3
// 50 injects 2 × 3 = 6, and speed 50 is still set afterwards.
TEST_F(MacroStatements, MacroLoadTakesBareNamesFromTheProgramFolderAndMacroPlayRepeats) {
    platform.files.WriteAll(platform.files.programFolder + "walk.mac", "KEYDOWN 7745 30 0 0\r\nKEYUP 7745 30 40 0\r\n",
                            false);
    Run({"macro_load walk.mac", "macro_play 3 50"});
    EXPECT_TRUE(host.errorBoxes.empty());
    EXPECT_EQ(platform.journal.InjectedCount(), 6u);
    EXPECT_EQ(recorder.Speed(), 50);

    // Without numbers: once, at speed 100.
    platform.journal.ClearInjected();
    // Without arguments macro_play plays once and resets the speed to 100, even though the
    // previous call left it at 50.
    Run({"macro_play"});
    EXPECT_EQ(platform.journal.InjectedCount(), 2u);
    EXPECT_EQ(recorder.Speed(), 100);
}

// A missing file and a file with a negative field each raise one "Error" box. Neither one stops
// the script.
TEST_F(MacroStatements, AMacroFileThatCannotBeLoadedShowsErrorAndTheScriptGoesOn) {
    platform.files.WriteAll("c:\\macros\\bad.mac", "KEYDOWN 1 -1 0 0\r\n", false);
    Run({"macro_load c:\\macros\\missing.mac", "macro_load c:\\macros\\bad.mac", "set #after 1"});
    EXPECT_EQ(host.errorBoxes, (std::vector<std::string>{"Error", "Error"}));
    EXPECT_EQ(Num("after"), 1);
}

TEST_F(MacroStatements, HostileMacroFilesShowErrorAndKeepTheLinesBefore) {
    std::string binary = "KEYDOWN 7745 30 0 0\r\n";
    // 2048 generated bytes follow the first valid line. After them come a line with a negative
    // time field and a line that must not be loaded.
    for (int i = 0; i < 2048; ++i) binary.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    binary += "\r\nKEYUP 7745 30 -10 0\r\nKEYDOWN 1 1 1 0\r\n";
    platform.files.WriteAll("c:\\hostile.mac", binary, false);
    Run({"macro_load c:\\hostile.mac", "set #after 1"});
    EXPECT_EQ(host.errorBoxes, (std::vector<std::string>{"Error"}));
    EXPECT_EQ(Num("after"), 1);
    const auto events = recorder.Events();
    // At least the valid lines before the noise survive the failed load, starting with the first
    // key-down exactly as written.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front(), (platform::JournalEvent{kKeyDown, 7745, 30, 0, 0}));
    EXPECT_NE(events.back().message, 1u);  // nothing after the negative field
}

// With nothing loaded, macro_play stops the script with the recorder's own text, and the later set
// never runs.
TEST_F(MacroStatements, NothingToPlayStopsTheScriptWithTheRecordersText) {
    Run({"macro_play 2", "set #after 1"});
    EXPECT_TRUE(HasMessage("Exception Recorder: Nothing to play"));
    EXPECT_EQ(Num("after"), -999);
    EXPECT_TRUE(s0->StoppedByError());
}

TEST_F(MacroStatements, ACancelledReplayIsLoggedAndTheScriptGoesOn) {
    // In kLongWait the third event's wait is huge, so the replay is still pending when the test
    // presses Ctrl+Esc.
    platform.files.WriteAll("c:\\long.mac", kLongWait, false);
    Start(*s0, {"macro_load c:\\long.mac", "macro_play", "set #after 1", "pause_script", "end_script"});
    // Both key events must be injected first, so the cancel lands while the replay waits on the
    // far-off mouse move.
    ASSERT_TRUE(WaitUntil([&] { return platform.journal.InjectedCount() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return platform.journal.PressCtrlEsc(); }));
    // The script reaches pause_script after the cancel. This proves macro_play returned and the
    // set line ran.
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended(); }));
    EXPECT_EQ(host.Notices(), (std::vector<std::string>{"Воспроизведение прервано."}));
    EXPECT_EQ(Num("after"), 1);
}

// With repeat 777 the replay outlasts the test. More than 20 injected events show it is running,
// and RequestStop must both end the script and bring the recorder back to Ready.
TEST_F(MacroStatements, StoppingTheScriptStopsItsEndlessReplay) {
    platform.files.WriteAll("c:\\a.mac", "KEYDOWN 7745 30 0 0\r\nKEYUP 7745 30 10 0\r\n", false);
    Start(*s0, {"macro_load c:\\a.mac", "macro_play 777", "end_script"});
    ASSERT_TRUE(WaitUntil([&] { return platform.journal.InjectedCount() > 20; }));
    s0->RequestStop();
    ASSERT_TRUE(WaitEnded(*s0));
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
}

}  // namespace
}  // namespace dravnik::test
