// A background job of the Misc. page (the launcher, the auto-login, the GM
// page monitor, the alarm's sound): one thread at a time, started when its
// switch goes on. Its sleeps wake at once when the program closes, and the
// user-interface thread joins it while serving the dispatcher, so a job
// waiting for the interface thread is not left hanging.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace dravnik::ui {

class UiDispatcher;

class WorkerThread {
public:
    explicit WorkerThread(UiDispatcher& dispatcher) : dispatcher_(dispatcher) {}
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the job; a run that has not ended yet is waited for first.
    void Start(std::function<void()> job);
    bool Running() const { return running_.load(); }
    // Sleeps on the job's thread; false (at once) when the program closes.
    bool Sleep(std::uint32_t ms);
    bool Closing() const { return closing_.load(); }
    // The program closes: sleeps end, and the job is waited for.
    void Close();

private:
    void Join();
    UiDispatcher& dispatcher_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<bool> closing_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
};

}  // namespace dravnik::ui
