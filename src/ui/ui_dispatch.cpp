#include "ui/ui_dispatch.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"DravnikDispatch";
constexpr UINT kRunPending = WM_APP + 1;
}  // namespace

UiDispatcher::UiDispatcher() : FormWindow(GetModuleHandleW(nullptr), nullptr), uiThread_(GetCurrentThreadId()) {
    Class cls;
    cls.name = kClassName;
    cls.background = 0;
    cls.cursor = nullptr;
    Place place;
    place.x = place.y = place.width = place.height = 0;
    place.parent = HWND_MESSAGE;
    Create(cls, L"", place);
}

UiDispatcher::~UiDispatcher() { Close(); }

LRESULT UiDispatcher::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kRunPending) {
        RunPending();
        return 0;
    }
    return FormWindow::OnMessage(msg, wp, lp);
}

bool UiDispatcher::Invoke(std::function<void()> f) {
    if (OnUiThread()) {
        f();
        return true;
    }
    auto request = std::make_shared<Request>();
    request->work = std::move(f);
    std::unique_lock lock(mutex_);
    if (closed_) return false;
    queue_.push_back(request);
    PostMessageW(hwnd_, kRunPending, 0, 0);
    done_.wait(lock, [&] { return request->done || closed_; });
    return request->done;
}

void UiDispatcher::Post(std::function<void()> f) {
    auto request = std::make_shared<Request>();
    request->work = std::move(f);
    request->waited = false;
    std::lock_guard lock(mutex_);
    if (closed_) return;
    queue_.push_back(request);
    PostMessageW(hwnd_, kRunPending, 0, 0);
}

void UiDispatcher::RunPending() {
    for (;;) {
        std::shared_ptr<Request> request;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            request = queue_.front();
            queue_.pop_front();
        }
        // A window procedure must not let an exception out; the caller
        // learns nothing more than that the work ended.
        try {
            request->work();
        } catch (...) {
        }
        {
            std::lock_guard lock(mutex_);
            request->done = true;
        }
        done_.notify_all();
    }
}

void UiDispatcher::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        queue_.clear();
    }
    done_.notify_all();
}

}  // namespace dravnik::ui
