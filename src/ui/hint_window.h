// A small floating hint window (`TRxHintWindow`): top-most, never takes
// the focus, a raised edge, word-wrapped text. The user can drag it by any
// point; once moved it keeps the user's place for later hints. It hides
// itself when its time is up.
#pragma once

#include <windows.h>

#include <string>

namespace dravnik::ui {

class HintWindow {
public:
    explicit HintWindow(HINSTANCE instance);
    ~HintWindow();
    HintWindow(const HintWindow&) = delete;
    HintWindow& operator=(const HintWindow&) = delete;

    // Font size in points and text colour; -1 keeps what was set.
    void SetFont(int size, int colour);
    // Shows the text (line breaks "\n") for ms milliseconds. A left or top
    // of -1 places the window at the right or bottom edge of the work area;
    // a right or bottom of 0 or more replaces the edge the text would give.
    void Show(const std::wstring& text, int left, int top, int right, int bottom, UINT ms);
    void Hide();
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
    void Paint();
    void MakeFont();

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
    int fontSize_ = -1;
    COLORREF colour_;
    std::wstring text_;
    bool movedByUser_ = false;
    POINT userPlace_{};
};

}  // namespace dravnik::ui
