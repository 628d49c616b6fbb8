// Waits sleep on the slot's wake-up: a stop ends every kind of wait at once
// (measured on the system's clock, against a wait of a minute), a pause
// does not end one, a wait ends on time, and waitfortarget wakes when the
// client shows its target cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "core/run_state.h"
#include "core/texts.h"
#include "platform/native/native_platform.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// ---------------------------------------------------------------- the run state

// A thread in RunState::WaitFor on the system's clock.
class Waiter {
public:
    Waiter(RunState& s, std::uint32_t ms, std::function<bool()> done = [] { return false; }) : s_(s) {
        thread_ = std::thread([this, ms, done] {
            end_ = s_.WaitFor(time_, time_.Ticks(), ms, done);
            ended_ = true;
        });
    }
    ~Waiter() {
        s_.Shutdown();
        thread_.join();
    }
    bool Ended(int ms = 5000) { return test::EngineFixture::WaitUntil([&] { return ended_.load(); }, ms); }
    WaitEnd End() const { return end_; }

private:
    platform::native::NativeTime time_;
    RunState& s_;
    std::atomic<bool> ended_{false};
    WaitEnd end_ = WaitEnd::TimeUp;
    std::thread thread_;
};

TEST(RunStateWait, AStopEndsAWaitAtOnceAndOtherChangesDoNot) {
    RunState s;
    s.Start(false, false);
    Waiter w(s, 60000);
    s.Pause();
    s.Resume();
    s.SetDisplayed(true);
    s.Nudge();
    EXPECT_FALSE(w.Ended(50)) << "a pause, a resume or a nudge is no reason to stop waiting";
    const auto stopped = Clock::now();
    s.RequestStop();
    ASSERT_TRUE(w.Ended());
    EXPECT_EQ(w.End(), WaitEnd::Stopped);
    EXPECT_LT(MsSince(stopped), 2000) << "not the minute of the wait";
}

TEST(RunStateWait, ANudgeMakesTheWaitLookAtItsCondition) {
    RunState s;
    s.Start(false, false);
    std::atomic<bool> found{false};
    Waiter w(s, 60000, [&] { return found.load(); });
    EXPECT_FALSE(w.Ended(30));
    found = true;
    s.Nudge();
    ASSERT_TRUE(w.Ended());
    EXPECT_EQ(w.End(), WaitEnd::Done);
}

TEST(RunStateWait, ATimedWaitEndsOnTimeNotBefore) {
    RunState s;
    s.Start(false, false);
    const auto start = Clock::now();
    Waiter w(s, 40);
    ASSERT_TRUE(w.Ended());
    EXPECT_EQ(w.End(), WaitEnd::TimeUp);
    EXPECT_GE(MsSince(start), 39.0);
}

TEST(RunStateWait, AStoppedStateDoesNotWaitAtAll) {
    RunState s;  // a new state is stopped
    test::FakePlatform fake;
    EXPECT_EQ(s.WaitFor(fake.time, 60000), WaitEnd::Stopped);
    EXPECT_EQ(fake.time.ticks.load(), 1000u) << "no time spent";
}

TEST(RunSignal, AWaitForAnotherScriptEndsWhenItsStateChanges) {
    RunSignal signal;
    RunState other(&signal);
    other.Start(false, false);
    platform::native::NativeTime time;
    std::atomic<bool> done{false};
    std::thread t([&] {
        signal.WaitFor(time, kNoTimeLimit, [&] { return other.StopRequested(); });
        done = true;
    });
    EXPECT_FALSE(test::EngineFixture::WaitUntil([&] { return done.load(); }, 30));
    other.RequestStop();
    EXPECT_TRUE(test::EngineFixture::WaitUntil([&] { return done.load(); }));
    t.join();
}

// ---------------------------------------------------------------- scripts on the system's clock

class Waits : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        SetLanguageBase(kNoLanguage);
        platform.Get().time = &clock;
        s0 = engine.CreateScript(0);
    }
    void TearDown() override { engine.ShutdownAll(); }

    platform::native::NativeTime clock;
    std::shared_ptr<TScanThread> s0;
};

// Every kind of wait a script can be in, each a minute long: a stop parks the
// script at once.
TEST_F(Waits, AStopEndsEveryWaitAtOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::function<void(EngineOptions&)> setUp;
        const char* delay = "0";
    };
    const auto none = [](EngineOptions&) {};
    const Case cases[] = {
        {"wait", {"wait 60s"}, none},
        {"wait of an expression", {"wait 30000*2"}, none},
        {"the line delay", {"log a"}, none, "1m"},
        {"the empty-line pause", {"", "// nothing"}, [](EngineOptions& o) { o.SetEmptyLinePause("60000"); }},
        {"waitfortarget", {"waitfortarget 1m"}, none},
        {"a click delay", {"left 10 10"}, [](EngineOptions& o) { o.mouseClickDelay = 60000; }},
        {"a key delay", {"sendex {F1}{F2}"}, [](EngineOptions& o) { o.sendExDelay = 60000; }},
        {"a procedure that waits", {"call p", "end_script", "proc p", "wait 60s", "end_proc"}, none},
        {"start_script ... wait", {"start_script 5 wait"}, none},
        {"a held key's duration", {"send_down F1 60000"}, none},
    };
    auto other = engine.CreateScript(5);
    other->SetLines({"wait 60s"});
    for (const Case& c : cases) {
        c.setUp(engine.Options());
        Start(*s0, c.lines, c.delay);
        // Well inside the wait (each line costs far less than this).
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        ASSERT_TRUE(s0->IsRunning()) << c.name;
        const auto stopped = Clock::now();
        s0->RequestStop();
        ASSERT_TRUE(WaitEnded(*s0)) << c.name;
        EXPECT_LT(MsSince(stopped), 2000) << c.name;
        other->RequestStop();
        ASSERT_TRUE(WaitEnded(*other)) << c.name;
        engine.Options().SetEmptyLinePause("0");
        engine.Options().mouseClickDelay = 10;
        engine.Options().sendExDelay = 0;
    }
}

TEST_F(Waits, APausedWaitGoesOnWhereItWas) {
    Start(*s0, {"set #t timer", "wait 300", "set #t timer - #t", "pause_script", "end_script"});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s0->Pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    s0->Resume();
    ASSERT_TRUE(WaitParked(*s0));
    const std::int32_t waited = s0->Vars().Numeric("t").value_or(-1);
    EXPECT_GE(waited, 299);
    EXPECT_LT(waited, 5000);
}

// ---------------------------------------------------------------- on the fake clock

class FakeClockWaits : public ::testing::Test, protected test::EngineFixture {
protected:
    static constexpr std::uint32_t kPid = 31;

    void SetUp() override {
        SetLanguageBase(kNoLanguage);
        s0 = engine.CreateScript(0);
        const platform::Hwnd client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online", .rect = {0, 0, 640, 480},
                                                             .clientOrigin = {4, 30}, .client = {0, 0, 632, 446},
                                                             .processId = kPid});
        engine.Options().clientVersion = 0;  // a build whose target address is known
        target = profiles.Address(client::Row::Target, 0);
        platform.processes.Put<std::uint32_t>(kPid, target, 0);
        s0->Bind(client);
    }
    void TearDown() override { engine.ShutdownAll(); }

    std::shared_ptr<TScanThread> s0;
    std::uint32_t target = 0;
};

TEST_F(FakeClockWaits, WaitForTargetReturnsWhenTheCursorShowsOrTheTimeIsUp) {
    struct Case {
        const char* line;
        std::uint32_t cursor;
        // Fake milliseconds the line takes; the watch's polls move the fake
        // clock too, so the upper bounds are loose.
        std::uint32_t atLeast, below;
    };
    const Case cases[] = {
        {"waitfortarget 5s", 1, 0, 5},  // shown already: at once
        {"waitfortarget 300", 0, 300, 1000},
        {"waitfortarget 2s", 0, 2000, 5000},
        {"waitfortarget", 0, 10000, 25000},  // ten seconds unless told
        {"waitfortarget -5", 0, 0, 5},
    };
    for (const Case& c : cases) {
        platform.processes.Put<std::uint32_t>(kPid, target, c.cursor);
        Start(*s0, {"set #t timer", c.line, "set #t timer - #t", "pause_script", "end_script"});
        ASSERT_TRUE(WaitParked(*s0, 20000)) << c.line;
        const std::int32_t took = s0->Vars().Numeric("t").value_or(-1);
        EXPECT_GE(took, static_cast<std::int32_t>(c.atLeast)) << c.line;
        EXPECT_LT(took, static_cast<std::int32_t>(c.below)) << c.line;
        s0->RequestStop();
        ASSERT_TRUE(WaitEnded(*s0));
    }
}

TEST_F(FakeClockWaits, WaitForTargetWakesWhenTheCursorAppears) {
    // Two scripts on one client wait together.
    auto s1 = engine.CreateScript(1);
    s1->BindLike(*s0);
    for (auto& s : {s0, s1}) Start(*s, {"waitfortarget 10h", "set #seen 1", "pause_script", "end_script"});
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(s0->Vars().Numeric("seen")) << "no cursor yet";
    platform.processes.Put<std::uint32_t>(kPid, target, 7);
    for (auto& s : {s0, s1}) {
        ASSERT_TRUE(WaitParked(*s));
        EXPECT_EQ(s->Vars().Numeric("seen"), 1);
    }
}

class RemainingWaitHost : public test::RecordingHost {
public:
    void ShowRemainingWait(TScanThread&, std::optional<std::uint32_t> ms) override {
        std::lock_guard lock(mutex);
        shown.push_back(ms);
    }
    std::mutex mutex;
    std::vector<std::optional<std::uint32_t>> shown;
};

TEST(RemainingWait, ThePanelCountsDownAndHidesAtTheEnd) {
    test::FakePlatform platform;
    RemainingWaitHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    ScriptEngine& engine = ready.Scripts();
    engine.Options().showRemainingWait = true;
    auto s = engine.CreateScript(0);
    s->SetDisplayed(true);
    test::EngineFixture::Start(*s, {"wait 2s", "wait 900", "pause_script", "end_script"});
    ASSERT_TRUE(test::EngineFixture::WaitParked(*s));
    std::lock_guard lock(host.mutex);
    ASSERT_GE(host.shown.size(), 3u);
    EXPECT_EQ(host.shown.front(), 2000u);
    EXPECT_EQ(host.shown.back(), std::nullopt) << "hidden at the end";
    for (std::size_t i = 1; i + 1 < host.shown.size(); ++i) {
        ASSERT_TRUE(host.shown[i]);
        EXPECT_LT(*host.shown[i], *host.shown[i - 1]) << "counts down";
        EXPECT_GT(*host.shown[i], 150u);
    }
    EXPECT_GT(host.shown.size(), 100u) << "about every ten milliseconds";
    EXPECT_EQ(std::count(host.shown.begin(), host.shown.end(), std::nullopt), 1) << "wait 900 shows nothing";
    engine.ShutdownAll();
}

}  // namespace
}  // namespace dravnik::core
