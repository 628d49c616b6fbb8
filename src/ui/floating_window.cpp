/*
 * Shows, hides and places a floating tool window that the derived Build makes the first time it is
 * shown. Show builds the window when it does not exist yet and places it once, guarded by placed_.
 * It then shows it, applies the stay-on-top binding and reports to onShown; Hide reports false.
 * The first place comes from the Placement choice, and owner-based places are pulled inside the
 * work area. A remembered non-negative position from the binding overrides it. StorePosition
 * writes the current corner back into the bound fields, and WM_CLOSE is turned into onClose or
 * Hide.
 */
#include "ui/floating_window.h"

namespace dravnik::ui {

namespace {

RECT WorkArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Moves r (keeping its size) so that it lies inside the area where it can.
void KeepInside(RECT& r, const RECT& area) {
    // Right and bottom are fixed before left and top, so a rect larger than the area ends up
    // aligned to its left or top edge. For example, with an area of 0..800 and a rect of
    // 700..1000, the rect moves to 500..800.
    if (r.right > area.right) OffsetRect(&r, area.right - r.right, 0);
    if (r.bottom > area.bottom) OffsetRect(&r, 0, area.bottom - r.bottom);
    if (r.left < area.left) OffsetRect(&r, area.left - r.left, 0);
    if (r.top < area.top) OffsetRect(&r, 0, area.top - r.top);
}

}  // namespace

void FloatingWindow::PlaceFirstTime() {
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const int w = frame.right - frame.left;
    const int h = frame.bottom - frame.top;
    const RECT work = WorkArea();
    RECT owner{};
    // Without an owner, this rect stays all zeros, so the owner-based places are worked out from
    // 0,0.
    if (owner_) GetWindowRect(owner_, &owner);
    POINT at{};
    switch (placement_) {
        case Placement::ScreenCentre:
            at = {(GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2};
            break;
        case Placement::WorkAreaCentre:
            at = {work.left + (work.right - work.left - w) / 2, work.top + (work.bottom - work.top - h) / 2};
            break;
        case Placement::OwnerCentre:
            at = {owner.left + (owner.right - owner.left - w) / 2, owner.top + (owner.bottom - owner.top - h) / 2};
            break;
        case Placement::OwnerRight:
            at = {owner.right, owner.top};
            break;
        case Placement::WorkAreaRight:
            // On a work area taller than 640, the window is centred vertically and raised 10
            // pixels. For example, with top 0, bottom 1040 and h 400, y = (1040 - 400) / 2 - 10 =
            // 310. On a smaller work area it sits at the top.
            at = {work.right - w, (work.bottom - work.top) > 640 ? (work.bottom + work.top - h) / 2 - 10 : work.top};
            break;
        case Placement::AsBuilt:
            at = {frame.left, frame.top};
            break;
    }
    RECT r{at.x, at.y, at.x + w, at.y + h};
    // Only the two owner-based placements are clamped; the screen and work-area placements are
    // used as computed.
    if (placement_ == Placement::OwnerCentre || placement_ == Placement::OwnerRight) KeepInside(r, work);
    // A remembered place wins when there is one.
    if (binding_.rememberPosition && binding_.rememberPosition() && binding_.left && binding_.top &&
        *binding_.left >= 0 && *binding_.top >= 0)
        r = {*binding_.left, *binding_.top, *binding_.left + w, *binding_.top + h};
    // Moves the window without resizing it, changing its z-order or activating it. The size stays
    // as Build made it.
    SetWindowPos(hwnd_, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FloatingWindow::Show() {
    // When Build fails, nothing is shown and onShown is not called.
    if (!hwnd_ && !Build()) return;
    if (!placed_) {
        PlaceFirstTime();
        placed_ = true;
    }
    ShowWindow(hwnd_, SW_SHOW);
    if (StaysOnTop()) KeepOnTop();
    if (onShown) onShown(true);
}

void FloatingWindow::Hide() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_HIDE);
    if (onShown) onShown(false);
}

void FloatingWindow::KeepOnTop() {
    if (Visible()) SetTopmost(hwnd_, StaysOnTop());
}

void FloatingWindow::StorePosition() const {
    if (!hwnd_ || !binding_.left || !binding_.top) return;
    RECT r{};
    GetWindowRect(hwnd_, &r);
    *binding_.left = r.left;
    *binding_.top = r.top;
}

LRESULT FloatingWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        // Refused: the command that opened it runs again, which hides it.
        if (onClose) onClose();
        else Hide();
        // Returning 0 without DefWindowProc keeps the window from being destroyed, so it can be
        // shown again later.
        return 0;
    }
    return FormWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
