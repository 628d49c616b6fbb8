// Synchronized calls into the user-interface thread. Script threads never
// touch a window: they hand the work to the UI thread and wait until it has
// run, exactly where the call is made. At shutdown the dispatcher closes:
// waiting callers are released at once and later calls do nothing, so the
// UI thread can join script threads that were about to call it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "ui/form_window.h"

namespace dravnik::ui {

class UiDispatcher final : public FormWindow {
public:
    UiDispatcher();
    ~UiDispatcher() override;

    // Runs f on the UI thread and waits for it; from the UI thread itself it
    // runs at once. False when the dispatcher is closed (f did not run).
    bool Invoke(std::function<void()> f);
    // Runs f on the UI thread later, without waiting.
    void Post(std::function<void()> f);
    // Runs what is queued (the UI thread calls this while it waits for
    // script threads, so they are not left hanging).
    void RunPending();
    // Refuses further calls and releases every waiting caller.
    void Close();
    bool OnUiThread() const { return GetCurrentThreadId() == uiThread_; }

private:
    struct Request {
        std::function<void()> work;
        bool done = false;
        bool waited = true;
    };
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    DWORD uiThread_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Request>> queue_;
    bool closed_ = false;
};

}  // namespace dravnik::ui
