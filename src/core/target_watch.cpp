#include "core/target_watch.h"

#include <algorithm>
#include <atomic>

#include "core/script_thread.h"

namespace dravnik::core {

struct TargetWatch::Waiter {
    TScanThread* script;
    std::uint32_t address;
    std::atomic<bool> found{false};
};

namespace {

bool ShowsTarget(const TScanThread& script, std::uint32_t address) {
    std::uint32_t value = 0;
    return script.ReadClient(address, &value, 4) == 4 && value != 0;
}

}  // namespace

TargetWatch::~TargetWatch() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool TargetWatch::Wait(TScanThread& script, std::uint32_t address, std::uint32_t timeoutMs) {
    const std::uint32_t start = platform_.time->Ticks();
    if (timeoutMs == 0) return false;
    if (ShowsTarget(script, address)) return true;
    Waiter waiter{&script, address};
    {
        std::lock_guard lock(mutex_);
        waiters_.push_back(&waiter);
        if (!thread_.joinable() && !quit_) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
    const WaitEnd end = script.WaitFor(start, timeoutMs, [&] { return waiter.found.load(); });
    {
        std::lock_guard lock(mutex_);
        std::erase(waiters_, &waiter);
    }
    return end == WaitEnd::Done;
}

void TargetWatch::Poll() {
    // A client read once serves every script that waits on it.
    reads_.clear();
    for (Waiter* w : waiters_) {
        if (w->found.load()) continue;
        const WorkBinding b = w->script->Binding();
        if (!b.process) continue;  // no client to read
        const auto same = std::find_if(reads_.begin(), reads_.end(), [&](const Read& r) {
            return r.processId == b.processId && r.address == w->address;
        });
        const bool shows = same != reads_.end() ? same->shows : ShowsTarget(*w->script, w->address);
        if (same == reads_.end()) reads_.push_back({b.processId, w->address, shows});
        if (!shows) continue;
        w->found.store(true);
        w->script->NudgeWait();
    }
}

void TargetWatch::Run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (waiters_.empty()) {
            wake_.wait(lock, [this] { return quit_ || !waiters_.empty(); });
            continue;
        }
        Poll();
        platform_.time->WaitFor(wake_, lock, kPollMs);
    }
}

}  // namespace dravnik::core
