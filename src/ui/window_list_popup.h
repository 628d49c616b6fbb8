// The list the "W" button opens: the top-level windows, one entry each
// (point_capture.h), 17 rows high and 200 pixels wide, under the button.
// A click or Enter chooses an entry (with Shift held, says so), Escape or
// leaving it closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/form_window.h"
#include "ui/point_capture.h"

namespace dravnik::ui {

class WindowListPopup final : public FormWindow {
public:
    WindowListPopup(HINSTANCE instance, HWND owner, HFONT font);

    void Open(HWND under, std::vector<WindowListEntry> entries);
    void Close();

    std::function<void(const WindowListEntry& entry, bool shift)> onChoose;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    static LRESULT CALLBACK ListProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    void Choose(int index);

    HFONT font_;
    HWND list_ = nullptr;
    std::vector<WindowListEntry> entries_;
};

}  // namespace dravnik::ui
