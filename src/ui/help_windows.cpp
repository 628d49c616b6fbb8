/*
 * Builds the help text windows and the About window on top of FloatingWindow and FormWindow. A
 * help window is made once with its title and text; a read-only multi-line edit fills its client
 * area and follows every resize, and its text and taskbar style can be changed afterwards. The
 * About window is a fixed-size form that, while shown, disables its owner and sits centred on it
 * inside the work area; OK, IDCANCEL and closing all only hide it. ResourceText reads help text
 * stored as UTF-8 RCDATA and turns bare LF line ends into CR LF for the edit.
 */
#include "ui/help_windows.h"
// after windows.h
#include <commctrl.h>

#include <string>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/find_dialog.h"

namespace dravnik::ui {

namespace {
// Both window classes take the MAINICON resource as their icon and keep the other Class defaults.
FormWindow::Class WithIcon(const wchar_t* name) {
    FormWindow::Class c;
    c.name = name;
    c.icon = L"MAINICON";
    return c;
}
const FormWindow::Class kTextClass = WithIcon(L"TfmHelp");
const FormWindow::Class kAboutClass = WithIcon(L"TfmAbout");
constexpr int kOkId = 1;
constexpr int kAboutTitle = 437;  // " About Dravnik"

// Ctrl+F (Ctrl alone) in a help text opens the find dialog on it; its
// character is dropped, or the memo would beep.
LRESULT CALLBACK MemoProc(HWND memo, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // GetKeyState is negative while a key is down, so this holds only with Ctrl down and both
    // Shift and Alt up.
    const bool ctrlOnly = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
    if (msg == WM_KEYDOWN && wp == 'F' && ctrlOnly) {
        FindDialog::Open(memo, false);
        return 0;
    }
    // 0x06 is the character a Ctrl+F key press produces.
    if (msg == WM_CHAR && wp == 0x06) return 0;
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(memo, MemoProc, 1);
    return DefSubclassProc(memo, msg, wp, lp);
}

// Integer halving truncates: a 100-wide window on an area from 0 to 301 starts at x = 100; a
// window larger than the area starts before area.left.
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
    // The first call only measures the UTF-16 length; if it fails n is 0 and the result is empty.
    const int n = MultiByteToWideChar(CP_UTF8, 0, data, static_cast<int>(size), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, data, static_cast<int>(size), text.data(), n);
    // The memo wants CR LF line ends.
    std::wstring out;
    // Room for roughly one inserted CR per 40 characters; shorter lines only mean the string grows
    // again.
    out.reserve(text.size() + text.size() / 40);
    for (wchar_t c : text) {
        // An LF already after a CR is left alone, so "a\r\nb" stays as it is and "a\nb" becomes
        // "a\r\nb".
        if (c == L'\n' && (out.empty() || out.back() != L'\r')) out += L'\r';
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------- text window

TextWindow::TextWindow(HINSTANCE instance, HWND owner, std::wstring title, std::wstring text, int width, int height)
    : FloatingWindow(instance, owner, Placement::WorkAreaCentre), title_(std::move(title)), text_(std::move(text)),
      width_(width), height_(height) {
    Build();
}

bool TextWindow::Build() {
    Place place;
    place.exStyle = onTaskbar_ ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    place.style = WS_OVERLAPPEDWINDOW;
    place.width = width_;
    place.height = height_;
    if (!Create(kTextClass, title_, place)) return false;
    // Made 10 by 10 and sized to the client area just below; WM_SIZE sizes it from then on.
    memo_ = AddControl(L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 0, 0, 10, 10, 0,
                       WS_EX_CLIENTEDGE);
    // A limit of 0 lifts the edit's default text limit, so long help texts are not cut short.
    SendMessageW(memo_, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(memo_, MemoProc, 1, 0);
    SetWindowTextW(memo_, text_.c_str());
    RECT client{};
    GetClientRect(hwnd_, &client);
    MoveWindow(memo_, 0, 0, client.right, client.bottom, FALSE);
    return true;
}

void TextWindow::SetContent(std::wstring title, std::wstring text) {
    if (title == title_ && text == text_) return;
    title_ = std::move(title);
    text_ = std::move(text);
    // Before the window exists only the stored strings change, and Build shows them later.
    if (!hwnd_) return;
    SetWindowTextW(hwnd_, title_.c_str());
    SetWindowTextW(memo_, text_.c_str());
}

void TextWindow::SetOnTaskbar(bool on) {
    onTaskbar_ = on;
    if (!hwnd_) return;
    const bool visible = IsWindowVisible(hwnd_);
    // The window is hidden while its extended style changes, so the taskbar sees the new style
    // when it is shown again; it is shown only if it was visible before.
    ShowWindow(hwnd_, SW_HIDE);
    LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
    ex = on ? ((ex | WS_EX_APPWINDOW) & ~WS_EX_TOOLWINDOW) : ((ex & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, ex);
    if (visible) ShowWindow(hwnd_, SW_SHOW);
}

LRESULT TextWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SIZE:
            if (memo_) MoveWindow(memo_, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
            return 0;
        case WM_CTLCOLORSTATIC:
            // A read-only memo keeps the window colour.
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

// ---------------------------------------------------------------- about

AboutWindow::AboutWindow(HINSTANCE instance, HWND owner) : FormWindow(instance, owner) {
    // A fixed 389 by 342 frame; the position is 0, 0 because Show places it each time.
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 389, 342);
    place.x = 0;
    place.y = 0;
    if (!Create(kAboutClass, platform::win32::WidenUtf8(core::Text(kAboutTitle)), place)) return;
    HWND icon = AddControl(L"STATIC", L"", SS_ICON, 177, 16, 32, 32);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(instance_, L"MAINICON")), 0);
    const std::wstring line = L"Dravnik Version " + std::wstring(L"2.32") + L" (" + L"16.11.2012" + L")";
    AddControl(L"STATIC", line, SS_CENTER, 8, 64, 373, 18);
    AddControl(L"STATIC",
               L"A tool that helps players of Ultima Online with the routine of the game: "
               L"scripts, clicks and keys for the game's windows.\r\n\r\n"
               L"Questions, wishes and bug reports: the Dravnik team.\r\n\r\n"
               L"Thanks to everyone who tested the scripts and sent their ideas.",
               SS_CENTER, 16, 96, 357, 180);
    AddControl(L"BUTTON", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 157, 300, 75, 25, kOkId);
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
    // Right and bottom are pulled in first, then left and top, so a window larger than the work
    // area ends with its left and top edges inside it.
    if (r.right > work.right) OffsetRect(&r, work.right - r.right, 0);
    if (r.bottom > work.bottom) OffsetRect(&r, 0, work.bottom - r.bottom);
    if (r.left < work.left) OffsetRect(&r, work.left - r.left, 0);
    if (r.top < work.top) OffsetRect(&r, 0, work.top - r.top);
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, 0, 0, SWP_NOSIZE);
    // Disabling the owner keeps input away from the main window while this one is up; Hide enables
    // it again.
    EnableWindow(owner_, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
}

void AboutWindow::Hide() {
    if (!hwnd_) return;
    EnableWindow(owner_, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
    // The owner is brought to the front again, since enabling it alone does not give it the focus.
    SetForegroundWindow(owner_);
}

LRESULT AboutWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // OK, IDCANCEL and the close box hide the window instead of destroying it, so the same window
    // can be shown again.
    if (msg == WM_CLOSE || (msg == WM_COMMAND && (LOWORD(wp) == kOkId || LOWORD(wp) == IDCANCEL))) {
        Hide();
        return 0;
    }
    return FormWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
