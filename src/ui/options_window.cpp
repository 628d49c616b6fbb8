#include "ui/options_window.h"
#include "ui/win_forms.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"TfmOptions";
constexpr int kWidth = 220;
constexpr int kHeight = 150;
}  // namespace

OptionsWindow::OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options)
    : instance_(instance), owner_(owner), options_(options) {
    RegisterFormClass(instance_, kClassName, &OptionsWindow::WindowProc);
    font_ = CreateMessageFont();

    RECT frame{0, 0, kWidth, kHeight};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, L"Options", style,
                            (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h,
                            owner_, nullptr, instance_, this);
    auto add = [&](const wchar_t* cls, const wchar_t* text, DWORD s, int x, int y, int cw, int ch, int id) {
        HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | s, x, y, cw, ch, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        if (font_) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return c;
    };
    add(L"BUTTON", L"Output messages to...", BS_GROUPBOX, 8, 4, kWidth - 16, 100, 0);
    add(L"BUTTON", L"MessageBox", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 18, 22, 120, 18, kMessageBox);
    add(L"BUTTON", L"Hint", BS_AUTORADIOBUTTON, 18, 42, 120, 18, kHint);
    add(L"BUTTON", L"Dev/null", BS_AUTORADIOBUTTON, 18, 62, 120, 18, kNowhere);
    add(L"BUTTON", L"Log", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 18, 82, 120, 18, kLogAlso);
    add(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, kWidth - 84, kHeight - 34, 76, 25, kClose);
    Refresh();
}

OptionsWindow::~OptionsWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

void OptionsWindow::Refresh() {
    const int output = options_.output.load();
    CheckRadioButton(hwnd_, kMessageBox, kNowhere,
                     output == static_cast<int>(MessageOutput::MessageBox) ? kMessageBox
                     : output == static_cast<int>(MessageOutput::Hint)     ? kHint
                                                                           : kNowhere);
    CheckDlgButton(hwnd_, kLogAlso, options_.messagesToLogAlso.load() ? BST_CHECKED : BST_UNCHECKED);
}

void OptionsWindow::Toggle() {
    if (!hwnd_) return;
    if (IsWindowVisible(hwnd_)) {
        ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    Refresh();
    ShowWindow(hwnd_, SW_SHOW);
}

void OptionsWindow::OnCommand(int id) {
    switch (id) {
        case kMessageBox: options_.output = static_cast<int>(MessageOutput::MessageBox); break;
        case kHint: options_.output = static_cast<int>(MessageOutput::Hint); break;
        case kNowhere: options_.output = static_cast<int>(MessageOutput::Nowhere); break;
        case kLogAlso: options_.messagesToLogAlso = IsDlgButtonChecked(hwnd_, kLogAlso) == BST_CHECKED; break;
        case kClose: Toggle(); break;
        default: break;
    }
}

LRESULT CALLBACK OptionsWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    OptionsWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<OptionsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<OptionsWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self) {
        if (msg == WM_CLOSE) {
            self->Toggle();
            return 0;
        }
        if (msg == WM_COMMAND) {
            self->OnCommand(LOWORD(wp));
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace dravnik::ui
