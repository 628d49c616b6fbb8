/*
 * Shows a word-wrapped hint text in a top-most popup that never takes activation. Show creates the
 * window on first use, measures the text against the work area, places and sizes the window, and
 * sets or kills the hide timer. WM_TIMER then calls Hide. Because every point of the window
 * reports itself as a caption, a drag ends in WM_EXITSIZEMOVE, which stores the place every later
 * Show uses. SetFont rebuilds font_ through MakeFont, and Paint draws with font_ and colour_.
 */
#include "ui/hint_window.h"

#include <algorithm>

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"TRxHintWindow";
constexpr UINT_PTR kHideTimer = 1;
}  // namespace

HintWindow::HintWindow(HINSTANCE instance) : FormWindow(instance, nullptr), colour_(GetSysColor(COLOR_INFOTEXT)) {
    MakeFont();
}

HintWindow::~HintWindow() {
    if (hwnd_) DestroyWindow(Release());
    if (font_) DeleteObject(font_);
}

void HintWindow::MakeFont() {
    LOGFONTW lf{};
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        lf = metrics.lfMessageFont;
    } else {
        wcscpy(lf.lfFaceName, L"MS Sans Serif");
        lf.lfHeight = -11;
    }
    // With fontSize_ at -1 the system message font keeps its own height. Otherwise points become
    // pixels: 9 pt at 96 dpi gives -MulDiv(9, 96, 72) = -12, and the negative value asks for that
    // character height.
    if (fontSize_ >= 0) {
        HDC dc = GetDC(nullptr);
        lf.lfHeight = -MulDiv(fontSize_, GetDeviceCaps(dc, LOGPIXELSY), 72);
        ReleaseDC(nullptr, dc);
    }
    // The previous font is deleted before the new one replaces it, so repeated size changes leave
    // no font handles behind.
    if (font_) DeleteObject(font_);
    font_ = CreateFontIndirectW(&lf);
}

void HintWindow::SetFont(int size, int colour) {
    if (size >= 0 && size != fontSize_) {
        fontSize_ = size;
        MakeFont();
    }
    if (colour >= 0) colour_ = static_cast<COLORREF>(colour);
}

void HintWindow::Show(const std::wstring& text, int left, int top, int right, int bottom, UINT ms) {
    text_ = text;
    // The window is created once, at a placeholder size of 10 by 10, and is reused by every later
    // Show.
    if (!hwnd_) {
        Class cls;
        cls.name = kClassName;
        cls.style = CS_SAVEBITS;
        cls.background = COLOR_INFOBK + 1;
        Place place;
        place.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
        place.style = WS_POPUP | WS_BORDER;
        place.x = 0;
        place.y = 0;
        place.width = 10;
        place.height = 10;
        if (!Create(cls, L"", place)) return;
    }
    // The text as the window's text too, for screen readers.
    SetWindowTextW(hwnd_, text_.c_str());
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Measure with word wrap within the work area.
    RECT measure{0, 0, std::max<LONG>(64, work.right - work.left - 16), 0};
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font_);
    DrawTextW(dc, text_.c_str(), -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // The width is the text width plus 8, rounded up to a multiple of 16. A text 100 px wide gives
    // (108 + 15) / 16 * 16 = 112.
    const int width = ((measure.right - measure.left + 8 + 15) / 16) * 16;
    const int height = measure.bottom - measure.top + 4 + 2 * GetSystemMetrics(SM_CYBORDER);
    int x = left != -1 ? left : static_cast<int>(work.right) - width - 4;
    int y = top != -1 ? top : static_cast<int>(work.bottom) - height - 4;
    // A place the user dragged to overrides left and top. When right or bottom is negative, the
    // size still follows from the text.
    if (movedByUser_) {
        x = userPlace_.x;
        y = userPlace_.y;
    }
    // Each side is kept to at least 8 px, so a right or bottom that lies left of or above the
    // origin still leaves a visible window.
    const int r = right >= 0 ? right : x + width;
    const int b = bottom >= 0 ? bottom : y + height;
    SetWindowPos(hwnd_, HWND_TOPMOST, x, y, std::max(r - x, 8), std::max(b - y, 8),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd_, nullptr, TRUE);
    // A time-out of 0 would fire at once; the owner hides such a hint.
    if (ms) SetTimer(hwnd_, kHideTimer, ms, nullptr);
    else KillTimer(hwnd_, kHideTimer);
}

void HintWindow::Hide() {
    if (!hwnd_) return;
    KillTimer(hwnd_, kHideTimer);
    ShowWindow(hwnd_, SW_HIDE);
    text_.clear();
}

LRESULT HintWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCHITTEST:
            // Dragged by any point, like a caption.
            return HTCAPTION;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        // Recorded when a drag ends, so the next hints open where the user left this one.
        case WM_EXITSIZEMOVE: {
            RECT r{};
            GetWindowRect(hwnd_, &r);
            movedByUser_ = true;
            userPlace_ = {r.left, r.top};
            return 0;
        }
        case WM_TIMER:
            if (wp == kHideTimer) Hide();
            return 0;
        // Returning 1 skips the background erase, because Paint fills the whole client area
        // itself.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

// Painted into a memory bitmap first, so the text never flickers.
void HintWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client{};
    GetClientRect(hwnd_, &client);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    FillRect(memory, &client, GetSysColorBrush(COLOR_INFOBK));
    RECT edge = client;
    DrawEdge(memory, &edge, BDR_RAISEDOUTER, BF_RECT);
    HGDIOBJ oldFont = SelectObject(memory, font_);
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, colour_);
    RECT text{client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
    DrawTextW(memory, text_.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // The old font and bitmap go back into the memory DC before the bitmap and DC are deleted.
    SelectObject(memory, oldFont);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(hwnd_, &ps);
}

}  // namespace dravnik::ui
