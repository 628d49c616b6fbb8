#include "ui/ui_dispatch.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"DravnikDispatch";
constexpr UINT kRunPending = WM_APP + 1;
}  // namespace

UiDispatcher::UiDispatcher() : uiThread_(GetCurrentThreadId()) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &UiDispatcher::WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

UiDispatcher::~UiDispatcher() {
    Close();
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK UiDispatcher::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kRunPending) {
        if (auto* self = reinterpret_cast<UiDispatcher*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) self->RunPending();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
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
    PostMessageW(window_, kRunPending, 0, 0);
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
    PostMessageW(window_, kRunPending, 0, 0);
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
