// Keys held down by send_down (`KeyRepeaters`): ten numbered slots of a
// script, each empty or holding a thread (`TTimerThread`) that posts the
// key's WM_KEYDOWN to a window every 15 ms until it is told to stop or its
// time is up, and then one WM_KEYUP.
//
// A repeater that runs out of time empties its slot itself. Stopping a
// repeater does not wait for its thread: the thread, woken from its sleep
// between two key-downs, posts the key-up at once on its own; the object
// joins finished threads later and all of them when it is destroyed, so no
// thread outlives the platform it posts to.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace dravnik::core {

class KeyRepeaters {
public:
    static constexpr int kSlots = 10;
    static constexpr std::uint32_t kPeriodMs = 15;

    KeyRepeaters() = default;
    ~KeyRepeaters();
    KeyRepeaters(const KeyRepeaters&) = delete;
    KeyRepeaters& operator=(const KeyRepeaters&) = delete;

    // Starts a repeater in the first empty slot: WM_KEYDOWN wParam lParam to
    // the window every period, for durationMs (0: until stopped). Returns the
    // slot number 1 to 10, or 0 when every slot is taken.
    int Start(platform::Platform& platform, platform::Hwnd window, platform::WParam wParam,
              platform::LParam lParam, std::int32_t durationMs);
    // Tells the repeater of the first slot holding wParam to stop and empties
    // the slot; false when no slot holds it.
    bool Stop(platform::WParam wParam);
    // Stops every repeater and empties every slot (a script's Reset).
    void StopAll();
    // Slots in use.
    int Held() const;

private:
    struct Repeater {
        platform::Platform* platform = nullptr;
        platform::Hwnd window = 0;
        platform::WParam wParam = 0;
        platform::LParam lParam = 0;
        std::int32_t duration = 0;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::mutex mutex;  // with `wake`: the sleep between key-downs, ended by Stop
        std::condition_variable wake;
        std::thread thread;
        void Run();
        void Stop();
    };

    // Joins the threads that have ended and frees their slots; the mutex is
    // held.
    void Reap();

    mutable std::mutex mutex_;
    std::array<std::unique_ptr<Repeater>, kSlots> slots_;
    std::vector<std::unique_ptr<Repeater>> stopped_;  // told to stop, not yet joined
};

}  // namespace dravnik::core
