#include "ui/worker_thread.h"

#include <chrono>

#include "ui/ui_dispatch.h"

namespace dravnik::ui {

WorkerThread::~WorkerThread() { Close(); }

void WorkerThread::Start(std::function<void()> job) {
    if (closing_) return;
    Join();
    running_ = true;
    thread_ = std::thread([this, job = std::move(job)] {
        job();
        running_ = false;
    });
}

bool WorkerThread::Sleep(std::uint32_t ms) {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return closing_.load(); });
}

void WorkerThread::Close() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    Join();
}

// The job may be waiting for this thread (a message box, a binding): serve
// it until it has ended.
void WorkerThread::Join() {
    if (!thread_.joinable()) return;
    while (running_) {
        dispatcher_.RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
}

}  // namespace dravnik::ui
