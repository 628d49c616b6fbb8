/*
 * Makes a group box that paints its own inside: a subclass fills the client area with the
 * button-face colour when the background is erased, and the frame is sent to the bottom of the
 * page's order so the group's controls stay above it.
 */
#include "ui/group_frame.h"
// after windows.h
#include <commctrl.h>

namespace dravnik::ui {

namespace {

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR) {
    if (msg == WM_ERASEBKGND) {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    // The subclass is taken off before the window is gone.
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(hwnd, FrameProc, id);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

HWND AddGroupFrame(const GroupSite& site, std::string_view name, const std::wstring& caption, int x, int y, int width,
                   int height) {
    HWND frame = site.Add(name, L"BUTTON", caption, BS_GROUPBOX | WS_CLIPSIBLINGS, x, y, width, height);
    // A failed Add gives null, which is handed back unsubclassed.
    if (!frame) return frame;
    SetWindowSubclass(frame, FrameProc, 1, 0);
    LowerGroupFrame(frame);
    return frame;
}

void LowerGroupFrame(HWND frame) {
    if (frame) SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace dravnik::ui
