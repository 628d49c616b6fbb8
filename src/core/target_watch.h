// The wait of waitfortarget (`TargetWatch`): until the client shows its
// target cursor (the 4 bytes at the target address of its profile are not
// 0), the time-out passes or the script is told to stop.
//
// The value can only be read, not waited for, but the client changes it no
// faster than it draws a frame (10 to 16 ms). So one thread reads the
// clients of all waiting scripts every 10 ms (a client once per poll,
// however many scripts wait on it) and wakes the scripts whose target
// appeared,
// while the scripts themselves sleep: a hundred waiting scripts cost one
// poll, not a hundred. The thread starts with the first wait and sleeps
// while nobody waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace dravnik::core {

class TScanThread;

class TargetWatch {
public:
    static constexpr std::uint32_t kPollMs = 10;

    // The clock is the platform's at each use (a test may swap it).
    explicit TargetWatch(platform::Platform& platform) : platform_(platform) {}
    ~TargetWatch();
    TargetWatch(const TargetWatch&) = delete;
    TargetWatch& operator=(const TargetWatch&) = delete;

    // Called on the script's own thread; true when the target cursor showed
    // within timeoutMs.
    bool Wait(TScanThread& script, std::uint32_t address, std::uint32_t timeoutMs);

private:
    struct Waiter;
    // Reads every waiting client once; the lock is held.
    void Poll();
    void Run();

    // A client's value in one poll.
    struct Read {
        std::uint32_t processId;
        std::uint32_t address;
        bool shows;
    };

    platform::Platform& platform_;
    std::mutex mutex_;
    std::vector<Read> reads_;  // of the poll under way
    std::condition_variable wake_;
    std::vector<Waiter*> waiters_;
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace dravnik::core
