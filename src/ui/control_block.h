// Controls made as one block of a window, each at its place inside the
// block: the window moves the block and shows or hides it as one.
#pragma once

#include <windows.h>

#include <vector>

namespace dravnik::ui {

class ControlBlock {
public:
    void Place(int x, int y) const;

protected:
    HWND Add(HINSTANCE instance, HWND parent, HFONT font, const wchar_t* cls, const wchar_t* text, DWORD style, int x,
             int y, int w, int h, int id, DWORD exStyle = 0);
    void ShowAll(bool shown) const;
    // A column of a report list, with its header text.
    static void AddColumn(HWND list, int index, int width, const wchar_t* text = L"");

private:
    struct Item {
        HWND hwnd;
        int x, y;
    };
    std::vector<Item> items_;
};

}  // namespace dravnik::ui
