// Recording input with the low-level hooks and replaying it with SendInput.
//
// The journal hooks of old Windows are gone from Windows 11 and unreliable
// before it; the low-level hooks see the same keyboard and mouse events,
// real and synthesized, as long as the thread that installed them keeps
// pumping messages. That thread is ours and does nothing else, so the hook
// procedures always answer at once.
#include <windows.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "platform/win32/handles_win.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

struct Win32Journal::Capture {
    std::mutex mutex;  // starting and stopping from outside the capture thread
    std::thread thread;
    // The capture thread's id while its message loop runs; it clears it
    // itself on the way out, so a dead thread's id (Windows reuses them) is
    // never taken for the caller's own.
    std::atomic<DWORD> threadId{0};
};

namespace {

struct HookContext {
    JournalSink* sink = nullptr;
    CaptureKind kind = CaptureKind::Record;
};

// The hooks run on the thread that installed them, so each capture thread
// finds its own sink here.
thread_local HookContext* t_hook = nullptr;

constexpr std::uint32_t kExtendedKey = 0x8000;

bool IsKeyDown(WPARAM message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

LRESULT CALLBACK KeyboardHook(int code, WPARAM wp, LPARAM lp) {
    if (code == HC_ACTION && t_hook) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp);
        if (t_hook->kind == CaptureKind::Record) {
            const std::uint32_t scan = key->scanCode & 0xFF;
            JournalEvent e;
            e.message = static_cast<std::uint32_t>(wp);
            e.paramL = (key->vkCode & 0xFF) | (scan << 8);
            e.paramH = scan | ((key->flags & LLKHF_EXTENDED) ? kExtendedKey : 0);
            e.time = key->time;
            // Asking for the window under the focus of another thread would
            // send messages from inside the hook; the foreground window is free.
            e.hwnd = FromHwnd(GetForegroundWindow());
            t_hook->sink->OnInput(e);
        } else if (!(key->flags & LLKHF_INJECTED) && key->vkCode == VK_ESCAPE && IsKeyDown(wp) &&
                   (GetAsyncKeyState(VK_CONTROL) & 0x8000)) {
            // Ctrl+Esc from the user: what made the system cancel a journal.
            t_hook->sink->OnCancel();
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp) {
    // The extra buttons and the horizontal wheel are left out: the journal
    // knows the messages from WM_MOUSEMOVE to WM_MOUSEWHEEL.
    if (code == HC_ACTION && t_hook && wp >= WM_MOUSEMOVE && wp <= WM_MOUSEWHEEL) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp);
        JournalEvent e;
        e.message = static_cast<std::uint32_t>(wp);
        e.paramL = static_cast<std::uint32_t>(mouse->pt.x);
        e.paramH = static_cast<std::uint32_t>(mouse->pt.y);
        if (wp == WM_MOUSEWHEEL)
            e.paramH = (e.paramH & 0xFFFF) | (static_cast<std::uint32_t>(HIWORD(mouse->mouseData)) << 16);
        e.time = mouse->time;
        // WindowFromPoint would send hit-test messages from inside the hook.
        e.hwnd = FromHwnd(GetForegroundWindow());
        t_hook->sink->OnInput(e);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// How often a replay's watch looks at the input desktop.
constexpr UINT kDesktopCheckMs = 50;

// Ctrl+Alt+Del, a locked workstation or an elevation prompt move the input
// to a desktop of the system's that we may not open. The system cancelled
// journals then, and synthesized input would go nowhere.
bool InputDesktopIsOpen() {
    HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (!desktop) return false;
    CloseDesktop(desktop);
    return true;
}

std::string HookError(DWORD code) {
    std::string text = SystemErrorText(code);
    return text.empty() ? "system error " + std::to_string(code) : text;
}

void RunCapture(std::atomic<DWORD>* threadId, JournalSink* sink, CaptureKind kind,
                std::promise<std::string> ready) {
    MSG msg;
    PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE);  // make the queue before anyone posts
    HookContext context{sink, kind};
    t_hook = &context;
    const HINSTANCE module = GetModuleHandleW(nullptr);
    HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardHook, module, 0);
    DWORD error = keyboard ? 0 : GetLastError();
    HHOOK mouse = nullptr;
    if (keyboard && kind == CaptureKind::Record) {
        mouse = SetWindowsHookExW(WH_MOUSE_LL, MouseHook, module, 0);
        if (!mouse) error = GetLastError();
    }
    if (!keyboard || (kind == CaptureKind::Record && !mouse)) {
        if (keyboard) UnhookWindowsHookEx(keyboard);
        t_hook = nullptr;
        threadId->store(0);
        ready.set_value(HookError(error));
        return;
    }
    ready.set_value({});
    const UINT_PTR desktopCheck = kind == CaptureKind::WatchCancel ? SetTimer(nullptr, 0, kDesktopCheckMs, nullptr) : 0;
    bool cancelled = false;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (desktopCheck && msg.message == WM_TIMER && !msg.hwnd && msg.wParam == desktopCheck) {
            if (!cancelled && !InputDesktopIsOpen()) {
                cancelled = true;
                sink->OnCancel();
            }
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (desktopCheck) KillTimer(nullptr, desktopCheck);
    if (mouse) UnhookWindowsHookEx(mouse);
    UnhookWindowsHookEx(keyboard);
    t_hook = nullptr;
    threadId->store(0);
}

// SendInput's absolute coordinates: 0 to 65535 over the virtual desktop.
// Windows maps them back with (d × size) >> 16, so rounding up lands on the
// pixel itself.
LONG Normalized(std::int32_t pixel, int origin, int size) {
    if (size <= 0) return 0;
    const std::int64_t d = (static_cast<std::int64_t>(pixel) - origin) * 65536 + size - 1;
    return static_cast<LONG>(d / size);
}

}  // namespace

Win32Journal::Win32Journal() : capture_(std::make_unique<Capture>()) {}

Win32Journal::~Win32Journal() { StopCapture(); }

bool Win32Journal::StartCapture(JournalSink& sink, CaptureKind kind, std::string& error) {
    StopCapture();
    std::lock_guard lock(capture_->mutex);
    std::promise<std::string> ready;
    std::future<std::string> started = ready.get_future();
    std::atomic<DWORD>* threadId = &capture_->threadId;
    capture_->thread = std::thread([threadId, &sink, kind, promise = std::move(ready)]() mutable {
        threadId->store(GetCurrentThreadId());
        RunCapture(threadId, &sink, kind, std::move(promise));
    });
    error = started.get();
    if (error.empty()) return true;
    capture_->thread.join();
    return false;
}

void Win32Journal::StopCapture() {
    const DWORD id = capture_->threadId.load();
    if (id != 0 && id == GetCurrentThreadId()) {
        // Called from a hook: the loop ends once the hook has returned.
        PostQuitMessage(0);
        return;
    }
    std::lock_guard lock(capture_->mutex);
    if (!capture_->thread.joinable()) return;
    if (const DWORD running = capture_->threadId.load()) PostThreadMessageW(running, WM_QUIT, 0, 0);
    capture_->thread.join();
}

bool Win32Journal::Inject(const JournalEvent& e) {
    INPUT input{};
    switch (e.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP: {
            const bool up = e.message == WM_KEYUP || e.message == WM_SYSKEYUP;
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(e.paramL & 0xFF);
            input.ki.wScan = static_cast<WORD>((e.paramL >> 8) & 0xFF);
            input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | ((e.paramH & kExtendedKey) ? KEYEVENTF_EXTENDEDKEY : 0);
            break;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_MBUTTONDBLCLK:
        case WM_MOUSEWHEEL: {
            const auto x = static_cast<std::int32_t>(e.paramL);
            const auto y = e.message == WM_MOUSEWHEEL ? static_cast<std::int16_t>(e.paramH & 0xFFFF)
                                                       : static_cast<std::int32_t>(e.paramH);
            DWORD flags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
            // A double-click message is the second press: the system makes
            // the double click of it again.
            switch (e.message) {
                case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: flags |= MOUSEEVENTF_LEFTDOWN; break;
                case WM_LBUTTONUP: flags |= MOUSEEVENTF_LEFTUP; break;
                case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: flags |= MOUSEEVENTF_RIGHTDOWN; break;
                case WM_RBUTTONUP: flags |= MOUSEEVENTF_RIGHTUP; break;
                case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: flags |= MOUSEEVENTF_MIDDLEDOWN; break;
                case WM_MBUTTONUP: flags |= MOUSEEVENTF_MIDDLEUP; break;
                case WM_MOUSEWHEEL:
                    flags |= MOUSEEVENTF_WHEEL;
                    input.mi.mouseData = static_cast<DWORD>(static_cast<std::int16_t>(e.paramH >> 16));
                    break;
                default: break;
            }
            input.type = INPUT_MOUSE;
            input.mi.dx = Normalized(x, GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_CXVIRTUALSCREEN));
            input.mi.dy = Normalized(y, GetSystemMetrics(SM_YVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN));
            input.mi.dwFlags = flags;
            break;
        }
        default:
            return true;  // not input: nothing to hand over
    }
    return SendInput(1, &input, sizeof(INPUT)) == 1;
}

}  // namespace dravnik::platform::win32
