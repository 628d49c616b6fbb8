// When each event of a journal replay is due. Pure bookkeeping over a clock
// the caller reads, so replays are tested with any clock.
//
// A pass starts with the first event due at once; every further event is
// due at its own recorded time, scaled by the speed, counted from the start
// of the pass, so an event handed over late does not push the ones after it
// back. At the end of the journal the repeat count decides whether another
// pass starts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/platform.h"

namespace dravnik::actions {

// The repeat count that replays until stopped.
constexpr std::int32_t kEndlessRepeat = 777;

class ReplaySchedule {
public:
    // The events must stay in place and unchanged while the schedule is used.
    // A repeat count of 0 or less replays once, like 1.
    ReplaySchedule(std::span<const platform::JournalEvent> events, std::int32_t repeat);

    // Starts the first pass at `now` (the clock's milliseconds; it may wrap).
    void Begin(std::uint32_t now);

    bool Done() const { return done_; }
    const platform::JournalEvent& Current() const { return events_[index_]; }
    std::size_t Index() const { return index_; }
    int Pass() const { return pass_; }  // from 1
    // Replays still to come after the current pass; kEndlessRepeat stays as is.
    std::int32_t RepeatLeft() const { return repeat_; }

    // Milliseconds until the current event is due; 0 when it is due.
    std::uint32_t Wait(std::uint32_t now);

    // The current event was handed over: the next one becomes current with
    // its due time at `speed` percent of its recorded time (read afresh for
    // every event, so a speed changed during the replay applies from the next
    // event on). After the last event another pass starts at `now`, or the
    // replay is done.
    void Consumed(std::uint32_t now, std::int32_t speed);

    // The offset from the start of a pass at which an event recorded at
    // `time` is due at `speed` percent (never negative).
    static std::int64_t DueOffset(std::uint32_t time, std::int32_t speed);

private:
    void StartPass(std::uint32_t now);
    // Moves the pass clock to `now`, in 64 bits, so it never wraps.
    void Observe(std::uint32_t now);

    std::span<const platform::JournalEvent> events_;
    std::int32_t repeat_;
    bool endless_;
    bool done_ = false;
    int pass_ = 0;
    std::size_t index_ = 0;
    std::uint32_t lastTick_ = 0;
    std::int64_t elapsed_ = 0;  // since the start of the pass
    std::int64_t due_ = 0;      // of the current event, since the start of the pass
};

}  // namespace dravnik::actions
