/*
 * Runs a message loop on the calling thread until ms milliseconds have passed, sleeping in
 * MsgWaitForMultipleObjects between batches so that new input wakes it early.
 */
#include "ui/responsive_wait.h"

#include <windows.h>

namespace dravnik::ui {

void WaitResponsive(std::uint32_t ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PeekMessage has already removed WM_QUIT, so it is posted again for the outer
                // loop.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    }
}

}  // namespace dravnik::ui
