#include "ui/auto_move_group.h"
// after windows.h
#include <commctrl.h>

#include <string>

#include "platform/win32/text_win.h"
#include "ui/group_frame.h"
#include "tools/auto_move.h"
#include "ui/menu_ids.h"
#include "ui/responsive_wait.h"
#include "ui/tool_texts.h"
#include "ui/ui_host.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

template <std::size_t I>
std::int32_t* MoveCount(Settings& s) { return &s.autoMove.moveCount[I]; }
template <std::size_t I>
bool* SwapEnds(Settings& s) { return &s.autoMove.swapEnds[I]; }

using CountField = std::int32_t* (*)(Settings&);
using FlagField = bool* (*)(Settings&);
constexpr std::array<CountField, 3> kCounts{&MoveCount<0>, &MoveCount<1>, &MoveCount<2>};
constexpr std::array<FlagField, 3> kSwaps{&SwapEnds<0>, &SwapEnds<1>, &SwapEnds<2>};

HWND UpDown(const GroupSite& site, HWND buddy, int lo, int hi) {
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                0, 0, 0, 0, site.page, nullptr, site.context.instance, nullptr);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(lo), hi);
    return spin;
}

constexpr int kMaxCount = 65535;

}  // namespace

void AutoMoveGroup::Create(const GroupSite& site) {
    context_ = &site.context;
    ControlDirectory& names = site.context.controls;
    HWND frame = AddGroupFrame(site, "gbMove", L"AutoMove", 0, 0, 244, 196);
    names.SetHint("gbMove",
                  L"Transfer an item, thats below mouse pointer, into selected place (press button and define coordinates)");
    site.Add("Label16", L"STATIC", L"Point selection", SS_LEFT, 12, 20, 120, 16);
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::string number = std::to_string(n + 1);
        const int y = 40 + n * 28;
        // Down, it waits for Ctrl+A to take the pointed place.
        points_[i] = site.Add("btAMove" + number, L"BUTTON", L"300, 240", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 12,
                              y, 92, 24, cmd::kAutoMovePointFirst + n);
        HWND count = site.Add("seAmove" + number, L"EDIT", L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, 110, y + 1, 70,
                              22, cmd::kAutoMoveCountFirst + n, WS_EX_CLIENTEDGE);
        UpDown(site, count, 0, kMaxCount);
        names.SetHint("seAmove" + number, L"Quantity of dragging items (0 - all)");
        bindings_.Number(count, kCounts[i], 0, kMaxCount);
        HWND swap = site.Add("cbStoD" + number, L"BUTTON", L"<->", BS_AUTOCHECKBOX | WS_TABSTOP, 188, y + 3, 48, 18,
                             cmd::kAutoMoveSwapFirst + n);
        names.SetHint("cbStoD" + number, L"Switch coordinates from/to in drag");
        bindings_.Check(swap, kSwaps[i]);
    }
    site.Add("", L"STATIC", L"Delay, ms", SS_LEFT, 12, 130, 90, 16);
    HWND delay = site.Add("Edit1", L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 110, 127, 56, 22, cmd::kAutoMoveDelay,
                          WS_EX_CLIENTEDGE);
    names.SetHint("Edit1", L"Delay, after picking up an item");
    HWND afterCount = site.Add("Edit2", L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 172, 127, 56, 22,
                               cmd::kAutoMoveDelayAfterCount, WS_EX_CLIENTEDGE);
    names.SetHint("Edit2", L"Delay, after entering items count");
    HWND moveMouse = site.Add("cbMoveLeftCl", L"BUTTON", L"Move mouse", BS_AUTOCHECKBOX | WS_TABSTOP, 12, 160, 160, 18,
                              cmd::kAutoMoveMouse);
    names.SetHint("cbMoveLeftCl", L"Allows to move mouse pointer, into selected place (somewhat faster and more precise)");
    bindings_.Text(delay, DRAVNIK_FIELD(autoMove.delay));
    bindings_.Text(afterCount, DRAVNIK_FIELD(autoMove.delayAfterEnter));
    bindings_.Check(moveMouse, DRAVNIK_FIELD(autoMove.moveMouse));
    LowerGroupFrame(frame);
}

void AutoMoveGroup::Apply(const Settings& s) {
    Group::Apply(s);
    for (std::size_t i = 0; i < points_.size(); ++i) SetWindowTextW(points_[i], Widen(s.autoMove.coords[i]).c_str());
}

void AutoMoveGroup::Capture(Settings& s) {
    Group::Capture(s);
    for (std::size_t i = 0; i < points_.size(); ++i) s.autoMove.coords[i] = Narrow(WindowTextOf(points_[i]));
}

void AutoMoveGroup::ShowPoint(int point, platform::Point p) {
    const auto i = static_cast<std::size_t>(point);
    const std::string caption = FormatCoords(p.x, p.y, true);
    SetWindowTextW(points_[i], Widen(caption).c_str());
    context_->settings.autoMove.coords[i] = caption;
}

void AutoMoveGroup::TakePointedPoint(platform::Point relative) {
    for (int n = 0; n < 3; ++n) {
        HWND button = points_[static_cast<std::size_t>(n)];
        if (SendMessageW(button, BM_GETCHECK, 0, 0) != BST_CHECKED) continue;
        ShowPoint(n, relative);
        SendMessageW(button, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void AutoMoveGroup::SetPointAtCursor(int point) {
    if (!context_ || point < 0 || point > 2) return;
    const auto at = tools::PointUnderCursor(context_->platform);
    if (!at) {
        context_->host.ShowErrorBox(ErrorBoxText(ToolText(411, "Can't find work window")));
        return;
    }
    ShowPoint(point, at->client);
}

void AutoMoveGroup::Drag(int point) {
    if (!context_ || point < 0 || point > 2 || dragging_) return;
    const auto i = static_cast<std::size_t>(point);
    const Settings& s = context_->settings;
    const std::string caption = Narrow(WindowTextOf(points_[i]));
    const auto preset = ParseCoords(caption);
    const auto pickUp = tools::ParseDelay(s.autoMove.delay);
    const auto afterCount = tools::ParseDelay(s.autoMove.delayAfterEnter);
    // A text that is no point or delay stops the drag before anything is posted.
    if (!preset || !pickUp || !afterCount) {
        const std::string bad = !preset ? caption : !pickUp ? s.autoMove.delay : s.autoMove.delayAfterEnter;
        context_->host.ShowErrorBox(ErrorBoxText("'" + bad + "' is not a valid " + (!preset ? "point" : "integer value")));
        return;
    }
    tools::DragOrder order;
    order.preset = {preset->first, preset->second};
    order.count = s.autoMove.moveCount[i];
    order.swapEnds = s.autoMove.swapEnds[i];
    order.moveMouse = s.autoMove.moveMouse;
    order.pickUpDelay = *pickUp;
    order.afterCountDelay = *afterCount;
    dragging_ = true;
    tools::Drag(context_->platform, order, [](std::uint32_t ms) { WaitResponsive(ms); });
    dragging_ = false;
}

}  // namespace dravnik::ui
