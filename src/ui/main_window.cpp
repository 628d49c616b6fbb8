#include "ui/main_window.h"

#include <string>

#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"

namespace dravnik::ui {

namespace {

constexpr wchar_t kClassName[] = L"TfmMain";
constexpr int kLabelWidth = 120;
constexpr int kLabelHeight = 18;

// Class of the game client's window (FindWindowA with no caption).
constexpr char kClientClass[] = "Ultima Online";

}  // namespace

TfmMain::TfmMain(HINSTANCE instance, platform::Platform& platform) : instance_(instance), platform_(platform) {}

TfmMain::~TfmMain() {
    if (clientProcess_) platform_.processes->Close(clientProcess_);
    if (font_) DeleteObject(font_);
}

bool TfmMain::Create(int showCommand) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TfmMain::WindowProc;
    wc.hInstance = instance_;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    const std::wstring caption = platform::win32::Widen(kWindowHint);
    // The parent is the desktop, so the window has a taskbar button of its own.
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                            CW_USEDEFAULT, 480, 360, nullptr, nullptr, instance_, this);
    if (!hwnd_) return false;
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    return true;
}

LRESULT CALLBACK TfmMain::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    TfmMain* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TfmMain*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TfmMain*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->Handle(msg, wp, lp);
}

LRESULT TfmMain::Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_SIZE:
            OnSize(LOWORD(lp), HIWORD(lp));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(hwnd_, msg, wp, lp);
    }
}

void TfmMain::OnCreate() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        font_ = CreateFontIndirectW(&metrics.lfMessageFont);

    lWorkwindowHandle_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_RIGHT, 0, 0, kLabelWidth,
                                         kLabelHeight, hwnd_, nullptr, instance_, nullptr);
    if (font_) SendMessageW(lWorkwindowHandle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    BindClientWindow();
    ShowWorkWindowHandle();
}

void TfmMain::OnSize(int width, int height) {
    if (lWorkwindowHandle_)
        MoveWindow(lWorkwindowHandle_, width - kLabelWidth - 4, height - kLabelHeight - 4, kLabelWidth, kLabelHeight,
                   TRUE);
}

void TfmMain::BindClientWindow() {
    clientWindow_ = platform_.windows->Find(kClientClass, nullptr);
    if (!clientWindow_) return;
    std::uint32_t pid = 0;
    platform_.windows->ThreadProcessId(clientWindow_, &pid);
    if (pid) clientProcess_ = platform_.processes->Open(pid, platform::access::kReadWrite);
}

void TfmMain::ShowWorkWindowHandle() {
    SetWindowTextW(lWorkwindowHandle_, std::to_wstring(clientWindow_).c_str());
}

}  // namespace dravnik::ui
