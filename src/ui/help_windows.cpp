#include "ui/help_windows.h"

#include <string>

#include "ui/app_info.h"
#include "ui/win_forms.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kTextClass[] = L"TfmHelp";
constexpr wchar_t kAboutClass[] = L"TfmAbout";
constexpr int kOkId = 1;

void Register(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

RECT CentredOn(const RECT& area, int width, int height) {
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    return {x, y, x + width, y + height};
}
}  // namespace

std::wstring ResourceText(HINSTANCE instance, const wchar_t* name) {
    HRSRC found = FindResourceW(instance, name, reinterpret_cast<LPCWSTR>(RT_RCDATA));
    if (!found) return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    const DWORD size = SizeofResource(instance, found);
    if (!data || size == 0) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, data, static_cast<int>(size), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, data, static_cast<int>(size), text.data(), n);
    // The memo wants CR LF line ends.
    std::wstring out;
    out.reserve(text.size() + text.size() / 40);
    for (wchar_t c : text) {
        if (c == L'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------- text window

TextWindow::TextWindow(HINSTANCE instance, HWND owner, std::wstring title, std::wstring text, int width, int height)
    : instance_(instance), owner_(owner), font_(CreateMessageFont()) {
    Register(instance_, kTextClass, &TextWindow::WindowProc);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = CentredOn(work, width, height);
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kTextClass, title.c_str(), WS_OVERLAPPEDWINDOW, r.left, r.top, width,
                            height, owner_, nullptr, instance_, this);
    memo_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0,
                            10, 10, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
    SetWindowTextW(memo_, text.c_str());
    if (font_) SendMessageW(memo_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    RECT client{};
    GetClientRect(hwnd_, &client);
    MoveWindow(memo_, 0, 0, client.right, client.bottom, FALSE);
}

TextWindow::~TextWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

void TextWindow::Toggle() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, IsWindowVisible(hwnd_) ? SW_HIDE : SW_SHOW);
}

void TextWindow::SetOnTaskbar(bool on) {
    if (!hwnd_) return;
    const bool visible = IsWindowVisible(hwnd_);
    ShowWindow(hwnd_, SW_HIDE);
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    ex = on ? ((ex | WS_EX_APPWINDOW) & ~WS_EX_TOOLWINDOW) : ((ex & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    if (visible) ShowWindow(hwnd_, SW_SHOW);
}

LRESULT CALLBACK TextWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    TextWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TextWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<TextWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self) {
        switch (msg) {
            case WM_CLOSE:
                ShowWindow(hwnd, SW_HIDE);
                return 0;
            case WM_SIZE:
                if (self->memo_) MoveWindow(self->memo_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
                return 0;
            case WM_CTLCOLORSTATIC:
                // A read-only memo keeps the window colour.
                SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
            default:
                break;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// ---------------------------------------------------------------- about

AboutWindow::AboutWindow(HINSTANCE instance, HWND owner) : instance_(instance), owner_(owner), font_(CreateMessageFont()) {
    Register(instance_, kAboutClass, &AboutWindow::WindowProc);
    RECT frame{0, 0, 389, 342};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    hwnd_ = CreateWindowExW(WS_EX_DLGMODALFRAME, kAboutClass, L"About", style, 0, 0, frame.right - frame.left,
                            frame.bottom - frame.top, owner_, nullptr, instance_, this);
    auto add = [&](const wchar_t* cls, const std::wstring& text, DWORD s, int x, int y, int w, int h, int id = 0) {
        HWND c = CreateWindowExW(0, cls, text.c_str(), WS_CHILD | WS_VISIBLE | s, x, y, w, h, hwnd_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
        if (font_) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return c;
    };
    HWND icon = add(L"STATIC", L"", SS_ICON, 177, 16, 32, 32);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(instance_, L"MAINICON")), 0);
    const std::wstring line = L"Dravnik Version " + std::wstring(L"2.32") + L" (" + L"16.11.2012" + L")";
    add(L"STATIC", line, SS_CENTER, 8, 64, 373, 18);
    add(L"STATIC",
        L"A tool that helps players of Ultima Online with the routine of the game: "
        L"scripts, clicks and keys for the game's windows.\r\n\r\n"
        L"Questions, wishes and bug reports: the Dravnik team.\r\n\r\n"
        L"Thanks to everyone who tested the scripts and sent their ideas.",
        SS_CENTER, 16, 96, 357, 180);
    add(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 157, 300, 75, 25, kOkId);
}

AboutWindow::~AboutWindow() {
    if (hwnd_) DestroyWindow(hwnd_);
    if (font_) DeleteObject(font_);
}

void AboutWindow::Show() {
    if (!hwnd_) return;
    // Centred on the main window, kept inside the desktop.
    RECT owner{};
    GetWindowRect(owner_, &owner);
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    RECT r = CentredOn(owner, w, h);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (r.right > work.right) OffsetRect(&r, work.right - r.right, 0);
    if (r.bottom > work.bottom) OffsetRect(&r, 0, work.bottom - r.bottom);
    if (r.left < work.left) OffsetRect(&r, work.left - r.left, 0);
    if (r.top < work.top) OffsetRect(&r, 0, work.top - r.top);
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, 0, 0, SWP_NOSIZE);
    EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
}

void AboutWindow::Hide() {
    if (!hwnd_) return;
    EnableWindow(owner_, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
    SetForegroundWindow(owner_);
}

void AboutWindow::Toggle() {
    if (Visible()) Hide();
    else Show();
}

LRESULT CALLBACK AboutWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    AboutWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<AboutWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<AboutWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (self) {
        if (msg == WM_CLOSE || (msg == WM_COMMAND && (LOWORD(wp) == kOkId || LOWORD(wp) == IDCANCEL))) {
            self->Hide();
            return 0;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace dravnik::ui
