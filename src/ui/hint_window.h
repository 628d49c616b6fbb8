// A small floating hint window (`TRxHintWindow`): top-most, never takes
// the focus, a raised edge, word-wrapped text. The user can drag it by any
// point; once moved it keeps the user's place for later hints. It hides
// itself when its time is up.
#pragma once

#include <string>

#include "ui/form_window.h"

namespace dravnik::ui {

class HintWindow final : public FormWindow {
public:
    explicit HintWindow(HINSTANCE instance);
    ~HintWindow() override;

    // Font size in points and text colour; -1 keeps what was set.
    void SetFont(int size, int colour);
    using FormWindow::Show;
    // Shows the text (line breaks "\n") for ms milliseconds, or until Hide
    // when ms is 0. A left or top
    // of -1 places the window at the right or bottom edge of the work area;
    // a right or bottom of 0 or more replaces the edge the text would give.
    void Show(const std::wstring& text, int left, int top, int right, int bottom, UINT ms);
    void Hide() override;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void Paint();
    void MakeFont();

    HFONT font_ = nullptr;
    int fontSize_ = -1;
    COLORREF colour_;
    std::wstring text_;
    bool movedByUser_ = false;
    POINT userPlace_{};
};

}  // namespace dravnik::ui
