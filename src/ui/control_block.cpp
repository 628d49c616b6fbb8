/*
 * Keeps the child controls made for one block with their offsets inside it. Place moves them all
 * from one origin, and ShowAll shows or hides them together.
 */
#include "ui/control_block.h"

#include <commctrl.h>

namespace dravnik::ui {

HWND ControlBlock::Add(HINSTANCE instance, HWND parent, HFONT font, const wchar_t* cls, const wchar_t* text,
                       DWORD style, int x, int y, int w, int h, int id, DWORD exStyle) {
    // WS_CHILD and WS_VISIBLE are always added to the given style, and the control id goes in the
    // HMENU parameter, as Win32 expects for a child.
    HWND hwnd = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Keeps the creation offset, so Place later sets the control's position to origin plus offset;
    // for example, made at (10, 4) and placed at (100, 50), it goes to (110, 54).
    items_.push_back({hwnd, x, y});
    return hwnd;
}

void ControlBlock::Place(int x, int y) const {
    for (const Item& item : items_)
        SetWindowPos(item.hwnd, nullptr, x + item.x, y + item.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ControlBlock::ShowAll(bool shown) const {
    for (const Item& item : items_) ShowWindow(item.hwnd, shown ? SW_SHOW : SW_HIDE);
}

void ControlBlock::AddColumn(HWND list, int index, int width, const wchar_t* text) {
    LVCOLUMNW c{};
    c.mask = LVCF_WIDTH | LVCF_TEXT;
    c.cx = width;
    c.pszText = const_cast<wchar_t*>(text);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
}

}  // namespace dravnik::ui
