// The run state of a slot: what each transition does to the flags, and
// which of them wake a parked thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/run_state.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

// Snapshot of four flags in the order Of reads them; the defaulted == lets EXPECT_EQ compare whole
// snapshots, and operator<< prints them on failure.
struct Flags {
    bool stop, running, paused, error;
    bool operator==(const Flags&) const = default;
};

Flags Of(const RunState& s) { return {s.StopRequested(), s.Running(), s.Paused(), s.StoppedByError()}; }

std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "stop " << f.stop << " running " << f.running << " paused " << f.paused << " error " << f.error;
}

// Helpers put a state in a known condition before the transition; Start's first argument chooses a
// paused start, as "start stepping" in the table shows.
void Running(RunState& s) { s.Start(false, false); }
void Paused(RunState& s) { s.Start(true, false); }
void StoppedOnError(RunState& s) {
    s.Start(false, false);
    s.StopWithError();
}

TEST(RunState, EachTransitionSetsItsFlags) {
    struct Case {
        const char* name;
        std::function<void(RunState&)> before;
        std::function<void(RunState&)> transition;
        Flags after;
    };
    const auto none = [](RunState&) {};
    // A new state already counts as stop-requested; a start clears an earlier error mark while a
    // stop keeps it; Idle clears running without requesting a stop; a start after Shutdown changes
    // nothing.
    const Case cases[] = {
        {"a new state", none, none, {true, false, false, false}},
        {"start", none, [](RunState& s) { s.Start(false, false); }, {false, true, false, false}},
        {"start stepping", none, [](RunState& s) { s.Start(true, false); }, {false, true, true, false}},
        {"start after an error", StoppedOnError, [](RunState& s) { s.Start(false, false); }, {false, true, false, false}},
        {"stop a paused script", Paused, [](RunState& s) { s.RequestStop(); }, {true, false, false, false}},
        {"stop with an error", Paused, [](RunState& s) { s.StopWithError(); }, {true, false, false, true}},
        {"a stop keeps the error mark", StoppedOnError, [](RunState& s) { s.RequestStop(); }, {true, false, false, true}},
        {"pause", Running, [](RunState& s) { s.Pause(); }, {false, true, true, false}},
        {"resume", Paused, [](RunState& s) { s.Resume(); }, {false, true, false, false}},
        {"step", Paused, [](RunState& s) { s.Step(); }, {false, true, true, false}},
        {"no lines to run", Running, [](RunState& s) { s.Idle(); }, {false, false, false, false}},
        {"shutdown", Paused, [](RunState& s) { s.Shutdown(); }, {true, false, false, false}},
        {"no start after shutdown", [](RunState& s) { s.Shutdown(); }, [](RunState& s) { s.Start(false, false); },
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh state, so no case depends on the one before.
        RunState s;
        c.before(s);
        c.transition(s);
        EXPECT_EQ(Of(s), c.after) << c.name;
    }
}

TEST(RunState, PauseAndResumeSayWhetherTheyChangedAnything) {
    RunState s;
    Running(s);
    EXPECT_TRUE(s.Pause());
    EXPECT_FALSE(s.Pause()) << "already paused";
    EXPECT_TRUE(s.Resume());
    EXPECT_FALSE(s.Resume()) << "not paused";
    // With a prompt open, RequestStop reports true so its caller closes the prompt; with none
    // open, it reports false.
    s.SetPromptOpen(true);
    EXPECT_TRUE(s.RequestStop()) << "the caller closes the prompt";
    s.SetPromptOpen(false);
    EXPECT_FALSE(s.RequestStop());
}

// A thread that parks once and says how its park ended.
class Parker {
public:
    // ThreadStarting comes before the thread exists, because an unstarted thread counts as parked
    // and Parked() would otherwise hold at once.
    explicit Parker(RunState& s) : s_(s) {
        s_.ThreadStarting();
        // result_ stays -1 until Park returns, then holds 1 for true and 0 for false.
        thread_ = std::thread([this] { result_ = s_.Park() ? 1 : 0; });
    }
    // Shutdown releases a thread still parked, so the join does not wait on it.
    ~Parker() {
        s_.Shutdown();
        thread_.join();
    }
    bool Parked() { return test::EngineFixture::WaitUntil([&] { return s_.Parked(); }); }
    bool Woken(int ms = 5000) { return test::EngineFixture::WaitUntil([&] { return result_.load() >= 0; }, ms); }
    int Result() const { return result_.load(); }

private:
    RunState& s_;
    std::atomic<int> result_{-1};
    std::thread thread_;
};

TEST(RunState, StopResumeAndStepWakeAPausedThreadAndPauseDoesNot) {
    const std::pair<const char*, std::function<void(RunState&)>> wakers[] = {
        {"stop", [](RunState& s) { s.RequestStop(); }},
        {"resume", [](RunState& s) { s.Resume(); }},
        {"step", [](RunState& s) { s.Step(); }},
        {"start", [](RunState& s) { s.Start(false); }},
    };
    for (const auto& [name, wake] : wakers) {
        RunState s;
        // Each round starts from a paused state with the thread parked.
        Paused(s);
        Parker p(s);
        ASSERT_TRUE(p.Parked()) << name;
        s.Pause();
        s.SetDisplayed(true);
        // The short 30 ms wait checks that the thread stays parked through Pause and SetDisplayed.
        EXPECT_FALSE(p.Woken(30)) << name << ": a pause or a display change is no reason to run on";
        wake(s);
        ASSERT_TRUE(p.Woken()) << name;
        // Every waker makes Park return true, and the thread no longer counts as parked.
        EXPECT_EQ(p.Result(), 1) << name;
        EXPECT_FALSE(s.Parked()) << name;
    }
}

TEST(RunState, AStopWithoutAPauseLeavesAParkedThreadWhereItIs) {
    RunState s;
    Running(s);
    Parker p(s);
    ASSERT_TRUE(p.Parked());
    // The state is running, not paused, so a stop leaves the thread parked until an explicit Wake.
    s.RequestStop();
    EXPECT_FALSE(p.Woken(30)) << "stopped already, as far as it is concerned";
    s.Wake();
    EXPECT_TRUE(p.Woken());
}

TEST(RunState, AWakeOnTheWayToTheParkIsKeptAndAnOldOneForgotten) {
    RunState s;
    s.ThreadStarting();
    // A wake given before Park is kept, so Park returns at once with true.
    s.Wake();
    EXPECT_TRUE(s.Park()) << "returns at once";
    s.Wake();
    // ForgetWake drops the pending wake, so the new Parker stays parked; its destructor releases
    // it with Shutdown.
    s.ForgetWake();
    Parker p(s);
    EXPECT_FALSE(p.Woken(30));
}

TEST(RunState, AThreadNotStartedCountsAsParkedUntilItStarts) {
    RunState s;
    EXPECT_TRUE(s.Parked());
    s.Start(false);
    // Start alone does not end the parked count; only ThreadStarting does.
    EXPECT_TRUE(s.Parked()) << "woken, but there is no thread yet";
    s.ThreadStarting();
    EXPECT_FALSE(s.Parked());
}

TEST(RunState, ShutdownReleasesAParkedThreadForGood) {
    RunState s;
    {
        Parker p(s);
        ASSERT_TRUE(p.Parked());
        s.Shutdown();
        ASSERT_TRUE(p.Woken());
        // Released by Shutdown, Park returns false, and any later Park returns false without
        // waiting.
        EXPECT_EQ(p.Result(), 0);
    }
    EXPECT_FALSE(s.Park()) << "no park after shutdown";
}

}  // namespace
}  // namespace dravnik::core
