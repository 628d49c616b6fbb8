// When replayed events are due: the recorded times from the start of each
// pass, scaled by the speed, over a clock the test moves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "actions/replay_schedule.h"

namespace dravnik::actions {
namespace {

using platform::JournalEvent;

std::vector<JournalEvent> AtTimes(std::vector<std::uint32_t> times) {
    std::vector<JournalEvent> events;
    for (std::uint32_t t : times) events.push_back({256, static_cast<std::uint32_t>(events.size()), 0, t, 0});
    return events;
}

struct HandOver {
    std::size_t index;
    std::uint32_t tick;
    friend bool operator==(const HandOver&, const HandOver&) = default;
};

// Plays a schedule on a clock that moves only by the waits asked for, plus
// `late` milliseconds after handing over event i (the system was slow).
std::vector<HandOver> Play(const std::vector<JournalEvent>& events, std::int32_t speed, std::int32_t repeat,
                           std::uint32_t start, std::function<std::uint32_t(std::size_t)> late = nullptr,
                           std::size_t limit = 10000) {
    ReplaySchedule s(events, repeat);
    std::uint32_t now = start;
    s.Begin(now);
    std::vector<HandOver> out;
    while (!s.Done() && out.size() < limit) {
        if (const std::uint32_t wait = s.Wait(now)) {
            now += wait;
            continue;
        }
        out.push_back({s.Index(), now});
        if (late) now += late(s.Index());
        s.Consumed(now, speed);
    }
    return out;
}

std::vector<std::uint32_t> Ticks(const std::vector<HandOver>& h) {
    std::vector<std::uint32_t> out;
    for (const HandOver& x : h) out.push_back(x.tick);
    return out;
}

TEST(ReplaySchedule, EventsAreDueAtTheirTimesScaledBySpeed) {
    struct Case {
        std::int32_t speed;
        std::vector<std::uint32_t> due;
    };
    const auto events = AtTimes({0, 30, 250, 1000});
    const Case cases[] = {
        {100, {5000, 5030, 5250, 6000}},
        {50, {5000, 5015, 5125, 5500}},     // twice as fast
        {200, {5000, 5060, 5500, 7000}},    // twice as slow
        {10000, {5000, 8000, 30000, 105000}},  // a hundred times as slow
        {1, {5000, 5000, 5002, 5010}},      // a hundred times as fast
        {-50, {5000, 5000, 5000, 5000}},    // nothing is due before the start
    };
    for (const Case& c : cases) EXPECT_EQ(Ticks(Play(events, c.speed, 1, 5000)), c.due) << "speed " << c.speed;
}

TEST(ReplaySchedule, TheFirstEventOfAPassIsDueAtOnceWhateverItsTime) {
    // An appended recording's first event lies far into the time line.
    EXPECT_EQ(Ticks(Play(AtTimes({400, 450, 900}), 100, 1, 5000)), (std::vector<std::uint32_t>{5000, 5450, 5900}));
}

TEST(ReplaySchedule, ALateEventDoesNotPushTheNextOnesBack) {
    const auto late = [](std::size_t i) -> std::uint32_t { return i == 1 ? 150 : 0; };
    EXPECT_EQ(Ticks(Play(AtTimes({0, 100, 200, 400}), 100, 1, 5000, late)),
              (std::vector<std::uint32_t>{5000, 5100, 5250, 5400}));
}

TEST(ReplaySchedule, RepeatCountsPassesAndEachPassStartsAfresh) {
    const auto events = AtTimes({0, 100});
    const auto three = Play(events, 100, 3, 1000);
    EXPECT_EQ(three, (std::vector<HandOver>{{0, 1000}, {1, 1100}, {0, 1100}, {1, 1200}, {0, 1200}, {1, 1300}}));
    for (std::int32_t once : {1, 0, -5, std::numeric_limits<std::int32_t>::min()})
        EXPECT_EQ(Play(events, 100, once, 1000).size(), 2u) << once;
}

TEST(ReplaySchedule, SevenHundredSeventySevenRepeatsUntilStopped) {
    const auto events = AtTimes({0});
    ReplaySchedule endless(events, kEndlessRepeat);
    endless.Begin(0);
    for (int i = 0; i < 5000; ++i) endless.Consumed(static_cast<std::uint32_t>(i), 100);
    EXPECT_FALSE(endless.Done());
    EXPECT_EQ(endless.Pass(), 5001);
    EXPECT_EQ(endless.RepeatLeft(), kEndlessRepeat);

    // Counting down through 777 is no reason to go on for ever.
    EXPECT_EQ(Play(events, 100, 778, 0).size(), 778u);
}

TEST(ReplaySchedule, ASpeedChangedDuringTheReplayAppliesFromTheNextEvent) {
    const auto events = AtTimes({0, 100, 200, 300});
    ReplaySchedule s(events, 1);
    s.Begin(0);
    s.Consumed(0, 100);  // event 1 due at 100
    EXPECT_EQ(s.Wait(0), 100u);
    s.Consumed(100, 200);  // event 2 due at 400
    EXPECT_EQ(s.Wait(100), 300u);
    s.Consumed(400, 50);  // event 3 due at 150: at once
    EXPECT_EQ(s.Wait(400), 0u);
}

TEST(ReplaySchedule, TheClockMayWrapAndTimesMayBeHuge) {
    EXPECT_EQ(Ticks(Play(AtTimes({0, 1000, 2000}), 100, 1, 0xFFFFFC18u)),
              (std::vector<std::uint32_t>{0xFFFFFC18u, 0u, 1000u}));

    const auto far = AtTimes({0, 0xFFFFFFFFu});
    ReplaySchedule s(far, 1);
    s.Begin(7);
    s.Consumed(7, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s.Wait(7), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(ReplaySchedule::DueOffset(0xFFFFFFFFu, std::numeric_limits<std::int32_t>::min()), 0);
}

TEST(ReplaySchedule, AnEmptyJournalIsDoneAtOnce) {
    const std::vector<JournalEvent> none;
    ReplaySchedule s(none, 3);
    s.Begin(0);
    EXPECT_TRUE(s.Done());
}

}  // namespace
}  // namespace dravnik::actions
