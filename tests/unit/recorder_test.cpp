// The input journal on the fake platform: recording what the fake system
// feeds it, replaying into the fake system on the fake clock (only the
// player moves it, so every hand-over lands on its exact tick), and the
// ways a replay ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "actions/key_string.h"
#include "actions/recorder.h"
#include "support/engine_fixture.h"
#include "support/fake_platform.h"

namespace dravnik::actions {
namespace {

using platform::CaptureKind;
using platform::JournalEvent;

constexpr std::uint32_t kKeyDown = 256, kKeyUp = 257, kMouseMove = 512, kLButtonDown = 513, kLButtonUp = 514;
// Ctrl+Break as the system reports it: the Cancel key.
constexpr JournalEvent kCtrlBreak{kKeyDown, 3 + 256 * 70, 70 | 0x8000, 0, 0};

class Recorder : public ::testing::Test {
protected:
    Recorder() {
        recorder.SetListener([this](RecorderState state, ReplayEnd end) {
            std::lock_guard lock(mutex_);
            changes.emplace_back(state, end);
        });
    }

    std::vector<std::pair<RecorderState, ReplayEnd>> Changes() {
        std::lock_guard lock(mutex_);
        return changes;
    }

    // Puts a macro file's text into the journal.
    void Load(const std::string& text) {
        platform.files.WriteAll("c:\\m.mac", text, false);
        ASSERT_TRUE(recorder.LoadMacroFile("c:\\m.mac").Ok());
    }

    ReplayEnd PlayToEnd(const RecorderResult& started) {
        EXPECT_TRUE(started.Ok()) << started.error;
        ReplayEnd end = ReplayEnd::Running;
        for (int i = 0; i < 500 && end == ReplayEnd::Running; ++i) end = recorder.WaitReplay(started.replay, 10);
        return end;
    }

    // The player tells the listener after a waiter has seen the end.
    bool LastChangeBecomes(RecorderState state, ReplayEnd end) {
        return test::EngineFixture::WaitUntil([&] {
            const auto c = Changes();
            return !c.empty() && c.back() == std::make_pair(state, end);
        });
    }

    std::vector<std::uint32_t> InjectedTicks() {
        std::vector<std::uint32_t> out;
        for (const auto& i : platform.journal.Injected()) out.push_back(i.tick);
        return out;
    }
    std::vector<std::uint32_t> InjectedMessages() {
        std::vector<std::uint32_t> out;
        for (const auto& i : platform.journal.Injected()) out.push_back(i.event.message);
        return out;
    }

    test::FakePlatform platform;
    std::mutex mutex_;
    std::vector<std::pair<RecorderState, ReplayEnd>> changes;
    // Last, so it stops its threads before what its listener writes to goes.
    TRecorder recorder{platform.Get()};
};

// ---------------------------------------------------------------- recording

TEST_F(Recorder, RecordsTimesFromTheStartAndAppendingContinuesTheTimeLine) {
    platform.time.ticks = 10000;
    ASSERT_TRUE(recorder.StartRecording(false).Ok());
    EXPECT_EQ(recorder.State(), RecorderState::Recording);
    EXPECT_EQ(platform.journal.Capturing(), CaptureKind::Record);
    ASSERT_TRUE(platform.journal.Feed({kMouseMove, 100, 200, 9990, 0x20010}));  // stamped just before the start
    ASSERT_TRUE(platform.journal.Feed({kLButtonDown, 100, 200, 10300, 0x20010}));
    recorder.Stop();
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    EXPECT_FALSE(platform.journal.Capturing());
    EXPECT_FALSE(platform.journal.Feed({kLButtonUp, 100, 200, 10400, 0}));
    EXPECT_EQ(recorder.Events(), (std::vector<JournalEvent>{{kMouseMove, 100, 200, 0, 0x20010},
                                                            {kLButtonDown, 100, 200, 300, 0x20010}}));

    // Much later, recording again with append: the first new event comes
    // just after the last old one.
    platform.time.ticks = 90000;
    ASSERT_TRUE(recorder.StartRecording(true).Ok());
    ASSERT_TRUE(platform.journal.Feed({kLButtonUp, 100, 200, 90005, 0}));
    recorder.Stop();
    ASSERT_EQ(recorder.EventCount(), 3u);
    EXPECT_EQ(recorder.Events()[2].time, 305u);

    // Without append the journal starts empty.
    ASSERT_TRUE(recorder.StartRecording(false).Ok());
    recorder.Stop();
    EXPECT_EQ(recorder.EventCount(), 0u);
    EXPECT_EQ(Changes(), (std::vector<std::pair<RecorderState, ReplayEnd>>{
                             {RecorderState::Recording, ReplayEnd::Running}, {RecorderState::Ready, ReplayEnd::Running},
                             {RecorderState::Recording, ReplayEnd::Running}, {RecorderState::Ready, ReplayEnd::Running},
                             {RecorderState::Recording, ReplayEnd::Running}, {RecorderState::Ready, ReplayEnd::Running}}));
}

TEST_F(Recorder, CtrlBreakEndsTheRecordingAndIsItsLastEvent) {
    ASSERT_TRUE(recorder.StartRecording(false).Ok());
    const std::uint32_t t = platform.time.ticks;
    ASSERT_TRUE(platform.journal.Feed({kKeyDown, 17 + 256 * 29, 29, t + 10, 0}));
    JournalEvent brk = kCtrlBreak;
    brk.time = t + 20;
    ASSERT_TRUE(platform.journal.Feed(brk));
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    EXPECT_FALSE(platform.journal.Capturing());
    EXPECT_FALSE(platform.journal.Feed({kKeyUp, 17 + 256 * 29, 29, t + 30, 0}));
    ASSERT_EQ(recorder.EventCount(), 2u);
    EXPECT_EQ(recorder.Events()[1].paramL & 0xFF, 3u);
    EXPECT_EQ(Changes().back(), std::make_pair(RecorderState::Ready, ReplayEnd::Running));
}

TEST_F(Recorder, OperationsThatDoNotFitTheStateFailWithTheirTexts) {
    EXPECT_EQ(recorder.Play().error, kNothingToPlay);
    ASSERT_TRUE(recorder.StartRecording(false).Ok());
    EXPECT_EQ(recorder.StartRecording(true).error, kNotReadyToRecord);
    EXPECT_EQ(recorder.Play().error, kNotReadyToPlay);
    recorder.Stop();

    platform.journal.failCaptureWith = "Access is denied.";
    EXPECT_EQ(recorder.StartRecording(false).error, "JournalHook cannot be created: Access is denied.");
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    ASSERT_EQ(recorder.BuildFromKeyString("a"), kKeyStringOk);
    EXPECT_EQ(recorder.Play().error, kPlaybackHookNotCreated);
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    EXPECT_EQ(platform.journal.InjectedCount(), 0u);
}

TEST_F(Recorder, RecordAnewEmptiesTheJournalAndResetsTheSpeed) {
    ASSERT_EQ(recorder.BuildFromKeyString("ab"), kKeyStringOk);
    recorder.SetSpeed(50);
    recorder.SetSpeed(0);  // ignored
    EXPECT_EQ(recorder.Speed(), 50);
    ASSERT_TRUE(recorder.RecordAnew().Ok());
    EXPECT_EQ(recorder.EventCount(), 0u);
    EXPECT_EQ(recorder.Speed(), 100);
    EXPECT_EQ(recorder.State(), RecorderState::Recording);
}

// ---------------------------------------------------------------- replay

TEST_F(Recorder, ReplaysInOrderEachEventAtItsTimeScaledBySpeed) {
    Load("KEYDOWN 7745 30 0 0\r\nKEYUP 7745 30 120 0\r\nMOUSEMOVE 5 6 400 0\r\n");
    platform.time.ticks = 1000;
    EXPECT_EQ(PlayToEnd(recorder.Play()), ReplayEnd::Finished);
    EXPECT_EQ(InjectedMessages(), (std::vector<std::uint32_t>{kKeyDown, kKeyUp, kMouseMove}));
    EXPECT_EQ(InjectedTicks(), (std::vector<std::uint32_t>{1000, 1120, 1400}));
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    EXPECT_FALSE(platform.journal.Capturing());  // the cancel watch is over

    platform.journal.ClearInjected();
    platform.time.ticks = 5000;
    recorder.SetSpeed(50);
    EXPECT_EQ(PlayToEnd(recorder.Play()), ReplayEnd::Finished);
    EXPECT_EQ(InjectedTicks(), (std::vector<std::uint32_t>{5000, 5060, 5200}));
    EXPECT_TRUE(LastChangeBecomes(RecorderState::Ready, ReplayEnd::Finished));
}

TEST_F(Recorder, RepeatReplaysTheJournalThatManyTimes) {
    ASSERT_EQ(recorder.BuildFromKeyString("a"), kKeyStringOk);
    for (std::int32_t repeat : {3, 1, 0}) {
        platform.journal.ClearInjected();
        recorder.SetRepeat(repeat);
        EXPECT_EQ(PlayToEnd(recorder.Play()), ReplayEnd::Finished);
        EXPECT_EQ(platform.journal.InjectedCount(), 2u * static_cast<std::size_t>(std::max(repeat, 1)))
            << "repeat " << repeat;
        // The count was used up on the way, as the menu and panel see it.
        EXPECT_EQ(recorder.Repeat(), std::min(repeat, 1) - 1) << "repeat " << repeat;
    }
}

TEST_F(Recorder, EndlessReplayRunsUntilStopped) {
    ASSERT_EQ(recorder.BuildFromKeyString("a"), kKeyStringOk);
    const RecorderResult started = recorder.Replay(kEndlessRepeat);
    ASSERT_TRUE(started.Ok());
    ASSERT_TRUE(test::EngineFixture::WaitUntil([&] { return platform.journal.InjectedCount() > 40; }));
    EXPECT_EQ(recorder.State(), RecorderState::Playing);
    recorder.Stop();
    EXPECT_EQ(recorder.WaitReplay(started.replay, 0), ReplayEnd::Stopped);
    EXPECT_EQ(recorder.State(), RecorderState::Ready);
    EXPECT_EQ(Changes().back(), std::make_pair(RecorderState::Ready, ReplayEnd::Stopped));
    // Each key that went down came up again.
    int down = 0;
    for (const auto& i : platform.journal.Injected()) down += i.event.message == kKeyDown ? 1 : -1;
    EXPECT_EQ(down, 0);
}

// An event so far off that the replay is still waiting for it when the test acts.
constexpr char kLongWait[] = "KEYDOWN 4369 29 0 0\r\nLBUTTONDOWN 30 40 0 0\r\nMOUSEMOVE 1 1 4000000000 0\r\n";

TEST_F(Recorder, TheUsersCtrlEscCancelsTheReplay) {
    Load(kLongWait);
    const RecorderResult started = recorder.Play();
    ASSERT_TRUE(started.Ok());
    ASSERT_TRUE(test::EngineFixture::WaitUntil([&] { return platform.journal.InjectedCount() == 2; }));
    EXPECT_EQ(platform.journal.Capturing(), CaptureKind::WatchCancel);
    ASSERT_TRUE(platform.journal.PressCtrlEsc());
    EXPECT_EQ(PlayToEnd(started), ReplayEnd::Cancelled);
    EXPECT_FALSE(platform.journal.Capturing());
    EXPECT_TRUE(LastChangeBecomes(RecorderState::Ready, ReplayEnd::Cancelled));
}

TEST_F(Recorder, InputTheSystemRefusesCancelsTheReplay) {
    Load("KEYDOWN 7745 30 0 0\r\nKEYUP 7745 30 10 0\r\nKEYDOWN 7745 30 20 0\r\n");
    platform.journal.refuseFrom = 1;
    EXPECT_EQ(PlayToEnd(recorder.Play()), ReplayEnd::Cancelled);
    EXPECT_EQ(InjectedMessages(), (std::vector<std::uint32_t>{kKeyDown}));
}

TEST_F(Recorder, AReplayThatEndsEarlyReleasesWhatItPressed) {
    Load(kLongWait);
    const RecorderResult started = recorder.Play();
    ASSERT_TRUE(started.Ok());
    ASSERT_TRUE(test::EngineFixture::WaitUntil([&] { return platform.journal.InjectedCount() == 2; }));
    recorder.Stop();
    const auto injected = platform.journal.Injected();
    ASSERT_EQ(injected.size(), 4u);
    EXPECT_EQ(injected[2].event, (JournalEvent{kKeyUp, 4369, 29, 0, 0}));
    EXPECT_EQ(injected[3].event, (JournalEvent{kLButtonUp, 30, 40, 0, 0}));
}

TEST_F(Recorder, AStoppedReplayCanBeFollowedByAnother) {
    Load(kLongWait);
    ASSERT_TRUE(recorder.Play().Ok());
    const RecorderResult again = recorder.Replay(1);  // the menu's Play stops first
    ASSERT_TRUE(again.Ok()) << again.error;
    EXPECT_EQ(recorder.State(), RecorderState::Playing);
    recorder.Stop();
    EXPECT_EQ(recorder.WaitReplay(again.replay, 0), ReplayEnd::Stopped);
}

// ---------------------------------------------------------------- files

TEST_F(Recorder, SavedMacrosLoadBackAsTheSameEvents) {
    ASSERT_EQ(recorder.BuildFromKeyString("^a"), kKeyStringOk);
    const auto built = recorder.Events();
    ASSERT_TRUE(recorder.SaveMacroFile("c:\\keys.mac"));
    EXPECT_EQ(platform.files.contents["c:\\keys.mac"],
              "KEYDOWN 7441 29 0 0\r\nKEYDOWN 7745 30 50 0\r\nKEYUP 7745 30 100 0\r\nKEYUP 7441 29 150 0\r\n");
    recorder.SetSpeed(300);
    ASSERT_TRUE(recorder.LoadMacroFile("c:\\keys.mac").Ok());
    EXPECT_EQ(recorder.Events(), built);
    EXPECT_EQ(recorder.Speed(), 100);

    // A click saved begins its line with its name; 513 loads as the same event.
    platform.files.WriteAll("c:\\click.mac", "513 10 20 0 0\r\n", false);
    ASSERT_TRUE(recorder.LoadMacroFile("c:\\click.mac").Ok());
    ASSERT_TRUE(recorder.SaveMacroFile("c:\\click2.mac"));
    EXPECT_EQ(platform.files.contents["c:\\click2.mac"], "LBUTTONDOWN 10 20 0 0\r\n");
}

TEST_F(Recorder, LoadFailuresLeaveWhatWasReadBefore) {
    ASSERT_EQ(recorder.BuildFromKeyString("a"), kKeyStringOk);
    EXPECT_EQ(recorder.LoadMacroFile("c:\\missing.mac").status, MacroReadStatus::CannotOpen);
    EXPECT_EQ(recorder.EventCount(), 0u);

    platform.files.WriteAll("c:\\bad.mac", "KEYDOWN 1 2 3 0\r\nKEYUP 1 -2 4 0\r\nKEYDOWN 1 2 5 0\r\n", false);
    const MacroReadResult r = recorder.LoadMacroFile("c:\\bad.mac");
    EXPECT_EQ(r.status, MacroReadStatus::NegativeField);
    EXPECT_EQ(recorder.EventCount(), 1u);

    platform.files.files["c:\\locked.mac"].attributes = platform::fileattr::kReadOnly;
    EXPECT_FALSE(recorder.SaveMacroFile("c:\\locked.mac"));
}

// Files the size of a disk: refused before anything is read.
class HugeFiles final : public platform::FileService {
public:
    std::optional<std::uint64_t> Size(std::string_view) override { return kMaxMacroFileBytes + 1; }
    std::optional<std::string> ReadAll(std::string_view) override {
        ++reads;
        return std::string();
    }
    int reads = 0;
};

TEST_F(Recorder, AMacroFileTooBigForAnyRecordingIsRefusedUnread) {
    HugeFiles huge;
    platform::Platform withHugeFiles = platform.Get();
    withHugeFiles.files = &huge;
    TRecorder other(withHugeFiles);
    ASSERT_EQ(other.BuildFromKeyString("a"), kKeyStringOk);
    EXPECT_EQ(other.LoadMacroFile("c:\\huge.mac").status, MacroReadStatus::TooLarge);
    EXPECT_EQ(huge.reads, 0);
    EXPECT_EQ(other.EventCount(), 0u);
}

}  // namespace
}  // namespace dravnik::actions
