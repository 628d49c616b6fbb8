/*
 * Shows the recorder's replay controls in a small tool window owned by the main window: a trackbar
 * for speed, plus a count field with a spin button and an "Infinitely" box for repeats. Moving the
 * trackbar passes the matching entry of kMacroSpeeds straight to the recorder. The repeat count
 * and the endless flag share one stored setting, macrosRepCount. It is read through
 * MacroRepeatCount and MacroRepeatInfinite and written through MacroRepeatValue. Typing changes
 * only the count; clicks on the box go to the main window as a command, and ShowRepeat displays
 * the stored result.
 */
#include "ui/macro_player_window.h"
// after windows.h
#include <commctrl.h>

#include "core/codepage.h"
#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/language_table.h"
#include "ui/menu_ids.h"
#include "ui/tool_texts.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 150;

// The label beside the repeat field, as the language switch writes it.
std::string RepeatSuffix() { return UnitLabel(ToolText(179, "Once")); }

}  // namespace

MacroPlayerWindow::MacroPlayerWindow(PageContext& context, actions::TRecorder& recorder)
    : FloatingWindow(context.instance, context.main, Placement::OwnerRight), context_(context), recorder_(recorder) {}

bool MacroPlayerWindow::Build() {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, kWidth, kHeight);
    Class cls;
    cls.name = L"TfmMacroPlayer";
    if (!Create(cls, L"Macros", place)) return false;
    ControlDirectory& names = context_.controls;
    names.Add("gbMacros", AddControl(L"BUTTON", L"Macros", BS_GROUPBOX, 6, 2, kWidth - 12, kHeight - 8));
    names.Add("lmSpeed", AddControl(L"STATIC", L"Speed (in %)", SS_LEFT, 16, 20, 120, 16));
    speed_ = AddControl(TRACKBAR_CLASSW, L"", TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, 12, 36, kWidth - 24, 28,
                        cmd::kMacroSpeed);
    names.Add("tbSpeed", speed_);
    // The trackbar runs from 1 to the number of speeds, one position per entry of kMacroSpeeds,
    // and starts at kMacroSpeedMiddle.
    SendMessageW(speed_, TBM_SETRANGE, TRUE, MAKELPARAM(1, static_cast<int>(kMacroSpeeds.size())));
    SendMessageW(speed_, TBM_SETPOS, TRUE, kMacroSpeedMiddle);
    AddControl(L"STATIC", L"100 50 20 10  5  4  2  1  2  4  5  10 20 50 100", SS_CENTER, 12, 64, kWidth - 24, 16);
    // These two read the same in every language.
    AddControl(L"STATIC", Widen(core::Utf8ToCp1251("Медленнее")), SS_LEFT, 16, 80, 100, 16);
    AddControl(L"STATIC", Widen(core::Utf8ToCp1251("Быстрее")), SS_RIGHT, kWidth - 116, 80, 100, 16);
    names.Add("lmRepeat", AddControl(L"STATIC", L"Repeat", SS_LEFT, 16, 110, 60, 16));
    repeat_ = AddControl(L"EDIT", L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, 78, 107, 60, 22, cmd::kMacroRepeat,
                         WS_EX_CLIENTEDGE);
    names.Add("seRepeat", repeat_);
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                0, 0, 0, 0, hwnd_, nullptr, instance_, nullptr);
    // With UDS_SETBUDDYINT each arrow press writes the new number into the count field. That
    // raises EN_CHANGE, so the value is stored just as if it were typed.
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(repeat_), 0);
    SendMessageW(spin, UDM_SETRANGE32, kMacroRepeatMin, kMacroRepeatMax);
    names.Add("lmRepeatC", AddControl(L"STATIC", Widen(RepeatSuffix()), SS_LEFT, 146, 110, 50, 16));
    // BS_CHECKBOX, not an automatic box, so a click does not change the check by itself; the check
    // follows the stored setting through ShowRepeat.
    endless_ = AddControl(L"BUTTON", L"Infinitely", BS_CHECKBOX | WS_TABSTOP, 196, 109, 90, 18, cmd::kMacroEndless);
    names.Add("N20", endless_);
    ShowRepeat();
    return true;
}

void MacroPlayerWindow::ShowRepeat() {
    // Before Build has made the controls there is nothing to fill; Build calls this again once
    // they exist.
    if (!hwnd_) return;
    const std::int32_t stored = context_.settings.dravnik.macrosRepCount;
    // Setting the field's text raises EN_CHANGE. showing_ marks that change as the code's own, so
    // RepeatTyped does not store the shown value back.
    showing_ = true;
    SetWindowTextW(repeat_, std::to_wstring(MacroRepeatCount(stored)).c_str());
    showing_ = false;
    const bool endless = MacroRepeatInfinite(stored);
    SendMessageW(endless_, BM_SETCHECK, endless ? BST_CHECKED : BST_UNCHECKED, 0);
    // An endless replay has no count.
    EnableWindow(repeat_, !endless);
}

void MacroPlayerWindow::RepeatTyped() {
    const auto n = core::ToInt(Narrow(WindowTextOf(repeat_)));
    // Empty or non-numeric text leaves the stored setting as it was.
    if (!n) return;
    std::int32_t& stored = context_.settings.dravnik.macrosRepCount;
    // The typed count is stored with the endless flag unchanged.
    stored = MacroRepeatValue(*n, MacroRepeatInfinite(stored));
}

LRESULT MacroPlayerWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lp) == speed_) {
                const auto pos = static_cast<int>(SendMessageW(speed_, TBM_GETPOS, 0, 0));
                // Positions outside 1 to the table size are ignored; position 1 selects
                // kMacroSpeeds[0].
                if (pos >= 1 && pos <= static_cast<int>(kMacroSpeeds.size()))
                    recorder_.SetSpeed(kMacroSpeeds[static_cast<std::size_t>(pos - 1)]);
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wp) == cmd::kMacroRepeat && HIWORD(wp) == EN_CHANGE && !showing_) RepeatTyped();
            // "Infinitely" is a command of the main window, as a menu item would be.
            else if (LOWORD(wp) == cmd::kMacroEndless && HIWORD(wp) == BN_CLICKED)
                PostMessageW(context_.main, WM_COMMAND, cmd::kMacroEndless, 0);
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
