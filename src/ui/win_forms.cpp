/*
 * Two helpers the program's windows share: one registers a window class with the arrow cursor and
 * a button-face background, the other builds a font from the system's message font.
 */
#include "ui/win_forms.h"

namespace dravnik::ui {

void RegisterFormClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour index plus one is how a class names a system-colour brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

HFONT CreateMessageFont(LONG height) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
    // Only the height is replaced; the face and weight stay as the system gives them.
    if (height != 0) metrics.lfMessageFont.lfHeight = height;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

}  // namespace dravnik::ui
