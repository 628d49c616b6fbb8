// Entry of the Windows tests.
#include <windows.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Like the program itself, the tests own a window: Wine connects a
    // process to its display when it creates one, and until then the cursor
    // position it reports is the display's, not the desktop's.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DravnikWinTests";
    RegisterClassW(&wc);
    HWND anchor = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  wc.hInstance, nullptr);

    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (anchor) DestroyWindow(anchor);
    return result;
}
