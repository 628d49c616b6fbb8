#include "actions/replay_schedule.h"

#include <limits>

namespace dravnik::actions {

ReplaySchedule::ReplaySchedule(std::span<const platform::JournalEvent> events, std::int32_t repeat)
    : events_(events), repeat_(repeat), endless_(repeat == kEndlessRepeat), done_(events.empty()) {}

void ReplaySchedule::Begin(std::uint32_t now) {
    if (events_.empty()) {
        done_ = true;
        return;
    }
    pass_ = 0;
    StartPass(now);
}

void ReplaySchedule::StartPass(std::uint32_t now) {
    ++pass_;
    index_ = 0;
    lastTick_ = now;
    elapsed_ = 0;
    due_ = 0;  // the first event of a pass is due at once, whatever its time
}

void ReplaySchedule::Observe(std::uint32_t now) {
    elapsed_ += static_cast<std::uint32_t>(now - lastTick_);
    lastTick_ = now;
}

std::int64_t ReplaySchedule::DueOffset(std::uint32_t time, std::int32_t speed) {
    // Scaling before dividing keeps the recorded milliseconds; 64 bits hold
    // every time × speed product.
    const std::int64_t offset = static_cast<std::int64_t>(time) * speed / 100;
    return offset < 0 ? 0 : offset;
}

std::uint32_t ReplaySchedule::Wait(std::uint32_t now) {
    if (done_) return 0;
    Observe(now);
    if (due_ <= elapsed_) return 0;
    const std::int64_t left = due_ - elapsed_;
    constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(left > kMax ? kMax : left);
}

void ReplaySchedule::Consumed(std::uint32_t now, std::int32_t speed) {
    if (done_) return;
    Observe(now);
    if (index_ + 1 < events_.size()) {
        ++index_;
        due_ = DueOffset(events_[index_].time, speed);
        return;
    }
    // The endless count is the one given at the start: a count that only
    // reaches 777 by counting down is an ordinary count.
    if (!endless_) {
        if (repeat_ > std::numeric_limits<std::int32_t>::min()) --repeat_;
        if (repeat_ <= 0) {
            done_ = true;
            return;
        }
    }
    StartPass(now);
}

}  // namespace dravnik::actions
