/*
 * Builds the hidden first window, a zero-size popup tool window with no background brush, no
 * cursor and a random printable caption. On activation it calls onActivate instead of the default
 * handling.
 */
#include "ui/first_window.h"

#include <random>

namespace dravnik::ui {

std::wstring RandomCaption(int most) {
    // Seeded once, on the first call, and shared by every later call.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> length(5, most);
    std::uniform_int_distribution<int> character(32, 126);
    std::wstring s(static_cast<std::size_t>(length(random)), L' ');
    for (wchar_t& c : s) c = static_cast<wchar_t>(character(random));
    return s;
}

bool FirstWindow::Create() {
    Class cls;
    cls.name = L"TfMFake";
    cls.background = 0;
    cls.cursor = nullptr;
    Place place;
    place.exStyle = WS_EX_TOOLWINDOW;
    place.style = WS_POPUP;
    place.x = place.y = place.width = place.height = 0;
    return FormWindow::Create(cls, RandomCaption(20), place);
}

void FirstWindow::Destroy() {
    // Release clears the back-pointer before DestroyWindow, so the destroy messages get
    // DefWindowProc and never reach OnMessage.
    if (hwnd_) DestroyWindow(Release());
}

LRESULT FirstWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // Only WA_ACTIVE and WA_CLICKACTIVE are taken over; deactivation and all other messages go on
    // to FormWindow.
    if (msg == WM_ACTIVATE && LOWORD(wp) != WA_INACTIVE) {
        if (onActivate) onActivate();
        return 0;
    }
    return FormWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
