/*
 * Builds the six clicker rows on the General page, keeps their list choices and click point in
 * step with the settings, and runs each row on its own Win32 timer. Flip starts or stops a row;
 * Start checks the target window, the list choice and the interval, then arms the row's timer.
 * Every OnTimer tick reads the interval again, counts down the remaining repeats, re-arms the
 * timer and calls Act, which clicks or presses a key in the row's target. Flip does nothing until
 * Create has set context_.
 */
#include "ui/clicker_group.h"

#include <commctrl.h>

#include <string>

#include "actions/key_names.h"
#include "client/window_bindings.h"
#include "platform/win32/text_win.h"
#include "ui/group_frame.h"
#include "ui/group_frame.h"
#include "tools/clicker.h"
#include "tools/input_texts.h"
#include "ui/menu_ids.h"
#include "ui/tool_texts.h"
#include "ui/ui_host.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// The client window class, for rows started without a bound window.
constexpr char kClientClass[] = "Ultima Online";

template <std::size_t I>
std::string* KeyInterval(Settings& s) { return &s.click.intervalsK[I]; }
template <std::size_t I>
std::string* KeyCount(Settings& s) { return &s.click.quantityK[I]; }
template <std::size_t I>
bool* KeyBackspace(Settings& s) { return &s.click.sendBS[I]; }

using TextField = std::string* (*)(Settings&);
using FlagField = bool* (*)(Settings&);
// Indexed by row: row 0 uses the mouse fields and rows 1 to 5 the key slots 0 to 4.
constexpr std::array<TextField, 6> kIntervals{DRAVNIK_FIELD(click.intervalM), &KeyInterval<0>, &KeyInterval<1>,
                                              &KeyInterval<2>, &KeyInterval<3>, &KeyInterval<4>};
constexpr std::array<TextField, 6> kCounts{DRAVNIK_FIELD(click.quantityM), &KeyCount<0>, &KeyCount<1>,
                                           &KeyCount<2>, &KeyCount<3>, &KeyCount<4>};
// Indexed by row minus one, since row 0 has no BackSpace box.
constexpr std::array<FlagField, 5> kBackspaces{&KeyBackspace<0>, &KeyBackspace<1>, &KeyBackspace<2>,
                                               &KeyBackspace<3>, &KeyBackspace<4>};

struct ClickKindItem {
    int text;
    const wchar_t* english;
};
// Act casts the list's selected index to tools::ClickKind, so this order has to follow that enum.
constexpr std::array<ClickKindItem, tools::kClickKindCount> kClickKinds{{
    {316, L"Double left"}, {317, L"Double right"}, {318, L"Left click"}, {319, L"Right click"}}};

// CB_GETCURSEL gives -1 when nothing is selected.
int Selected(HWND list) { return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }

// Rows 0 to 3 act on the main client window, 4 and 5 on the second one.
client::BindingKind TargetKind(int row) {
    return row < 4 ? client::BindingKind::MainClient : client::BindingKind::SecondWindow;
}

// X positions of each row's action list, start button, interval edit, count edit and BackSpace
// box.
constexpr int kColumnAction = 12, kColumnStart = 150, kColumnInterval = 248, kColumnCount = 346, kColumnBackspace = 414;
constexpr int kRowHeight = 30, kFirstRow = 40;

}  // namespace

// Stops every row's timer, but only while the timer window still exists.
ClickerGroup::~ClickerGroup() {
    if (!IsWindow(timerWindow_)) return;
    for (int row = 0; row < tools::kClickerRows; ++row)
        KillTimer(timerWindow_, timer::kClickerRowFirst + static_cast<UINT_PTR>(row));
}

void ClickerGroup::Create(const GroupSite& site) {
    context_ = &site.context;
    ControlDirectory& names = site.context.controls;
    HWND clicks = AddGroupFrame(site, "gbC", L"Put cursor on target and press (Ctrl+A)", 0, 0, 584,
                                kFirstRow + 4 * kRowHeight);
    // The second frame starts 8 pixels below the first: 40 + 4 × 30 + 8 = 168.
    const int second = kFirstRow + 4 * kRowHeight + 8;
    HWND keys = AddGroupFrame(site, "gbOtherWindow", L"Second window (Ctrl+B)", 0, second, 584,
                              kFirstRow + 2 * kRowHeight);
    for (int top : {0, second}) {
        site.Add("", L"STATIC", L"Interval, ms", SS_LEFT, kColumnInterval, top + 18, 90, 16);
        site.Add("", L"STATIC", L"Count", SS_LEFT, kColumnCount, top + 18, 60, 16);
    }
    for (int r = 0; r < tools::kClickerRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        const auto i = static_cast<std::size_t>(r);
        const std::string n = std::to_string(r);
        // Rows 0 to 3 sit 30 pixels apart in the first frame and rows 4 and 5 in the second,
        // raised 4 pixels: row 2 lands at y 96, row 5 at 168 + 40 + 30 − 4 = 234.
        const int y = (r < 4 ? kFirstRow + r * kRowHeight : second + kFirstRow + (r - 4) * kRowHeight) - 4;
        // Row 0 lists click kinds; rows 1 to 5 take the ids kClickerKeyFirst to kClickerKeyFirst +
        // 4.
        const int listId = r == 0 ? cmd::kClickKindList : cmd::kClickerKeyFirst + r - 1;
        row.action = site.Add(r == 0 ? "cb0" : "cbKey" + n, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP,
                              kColumnAction, y, 130, 320, listId);
        // Row 0's button shows the click point; the others read "Start".
        row.start = site.Add("btS" + n, L"BUTTON", r == 0 ? L"0,0" : L"Start", BS_CHECKBOX | BS_PUSHLIKE | WS_TABSTOP,
                             kColumnStart, y, 90, 24, cmd::kClickerStartFirst + r);
        row.interval = site.Add("ed" + n, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kColumnInterval, y + 1, 90, 22,
                                cmd::kClickerIntervalFirst + r, WS_EX_CLIENTEDGE);
        row.count = site.Add("ec" + n, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, kColumnCount, y + 1, 60, 22,
                             cmd::kClickerCountFirst + r, WS_EX_CLIENTEDGE);
        names.SetHint("ed" + n, L"Interval");
        names.SetHint("ec" + n, L"Repeat count");
        // Ties the two edits to this row's entries of kIntervals and kCounts.
        bindings_.Text(row.interval, kIntervals[i]);
        bindings_.Text(row.count, kCounts[i]);
        // Row 0 has no BackSpace box and lists click kinds instead of keys, so its setup ends
        // here.
        if (r == 0) {
            names.SetHint("btS0", L"Coordinates for click");
            for (const ClickKindItem& kind : kClickKinds)
                SendMessageW(row.action, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind.english));
            continue;
        }
        // The wide temporary from Widen lives until the end of the statement, long enough for
        // CB_ADDSTRING, which copies the text.
        for (int k = 0; k < tools::kClickerKeyCount; ++k)
            SendMessageW(row.action, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Widen(std::string(actions::KeyNames()[static_cast<std::size_t>(k)].name)).c_str()));
        row.backspace = site.Add("cbS" + n, L"BUTTON", L"BackSpace", BS_AUTOCHECKBOX | WS_TABSTOP, kColumnBackspace, y + 3,
                                 120, 18, cmd::kClickerBackspaceFirst + r - 1);
        names.SetHint("cbS" + n, L"Send BackSpace after alphanumeric key");
        // Row r's box uses kBackspaces[r - 1], the same settings slot as the key it sends.
        bindings_.Check(row.backspace, kBackspaces[i - 1]);
    }
    LowerGroupFrame(clicks);
    LowerGroupFrame(keys);
}

// Group::Apply goes first; then the lists take the stored selections and the click point follows
// the stored coordinates only when ParseCoords reads them, otherwise the last point is kept.
void ClickerGroup::Apply(const Settings& s) {
    Group::Apply(s);
    SendMessageW(rows_[0].action, CB_SETCURSEL, static_cast<WPARAM>(s.click.mouse), 0);
    for (std::size_t k = 0; k < s.click.keys.size(); ++k)
        SendMessageW(rows_[k + 1].action, CB_SETCURSEL, static_cast<WPARAM>(s.click.keys[k]), 0);
    SetWindowTextW(rows_[0].start, Widen(s.click.coords).c_str());
    if (const auto p = ParseCoords(s.click.coords)) clickPoint_ = {p->first, p->second};
}

// Reads back what Apply shows: the list selections and the coordinates on row 0's button.
void ClickerGroup::Capture(Settings& s) {
    Group::Capture(s);
    s.click.mouse = Selected(rows_[0].action);
    for (std::size_t k = 0; k < s.click.keys.size(); ++k) s.click.keys[k] = Selected(rows_[k + 1].action);
    s.click.coords = Narrow(WindowTextOf(rows_[0].start));
}

// A list change is written to the settings at once and ends the handling; every other notice goes
// on to Group::OnControl.
bool ClickerGroup::OnControl(HWND control, int code, Settings& s) {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const Row& row = rows_[r];
        if (control == row.action && code == CBN_SELCHANGE) {
            if (r == 0) s.click.mouse = Selected(row.action);
            else s.click.keys[r - 1] = Selected(row.action);
            return true;
        }
        // Entering an interval field selects all of it, ready to be typed over.
        if (control == row.interval && code == EN_SETFOCUS) PostMessageW(control, EM_SETSEL, 0, -1);
    }
    return Group::OnControl(control, code, s);
}

// The point is kept for Act, written on row 0's button and stored in the settings so that Capture
// and the saved coordinates agree.
void ClickerGroup::SetClickPoint(platform::Point relative) {
    clickPoint_ = relative;
    const std::string caption = FormatCoords(relative.x, relative.y, false);
    SetWindowTextW(rows_[0].start, Widen(caption).c_str());
    if (context_) context_->settings.click.coords = caption;
}

// ---------------------------------------------------------------- running

void ClickerGroup::Flip(int row) {
    // Out-of-range rows and calls made before Create do nothing.
    if (row < 0 || row >= tools::kClickerRows || !context_) return;
    if (Running(row)) Stop(row);
    else Start(row);
}

void ClickerGroup::ErrorBox(const std::string& text) { context_->host.ShowErrorBox(ErrorBoxText(text)); }

// Returns the bound window of the row's kind, which may be none.
platform::Hwnd ClickerGroup::Target(int row) { return context_->bindings.Window(TargetKind(row)); }

// The row's interval edit is read anew on each call; the callback gives ParseInterval a uniform
// draw from 0 to n − 1, e.g. 0 to 499 for n = 500. Callers treat a negative result as an invalid
// interval.
std::int32_t ClickerGroup::Interval(int row) {
    const std::string text = Narrow(WindowTextOf(rows_[static_cast<std::size_t>(row)].interval));
    return tools::ParseInterval(text, [this](std::int32_t n) {
        return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random_);
    });
}

// The checks run in order, and the first failure shows its message and leaves the row stopped,
// though the binding made before the later checks stays. While running, the action list and count
// edit are disabled; the interval edit stays open because each tick reads it.
void ClickerGroup::Start(int r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    platform::Platform& p = context_->platform;
    // The repeat count is read once here; ticks count it down.
    row.remaining = tools::ParseCount(Narrow(WindowTextOf(row.count)));
    // A window that went away counts as none: the top client window is
    // taken instead.
    platform::Hwnd w = Target(r);
    if (!w || !p.windows->Exists(w)) w = p.windows->Find(kClientClass, nullptr);
    if (!w) {
        ErrorBox(ToolText(412, "Can't find work window, try to point it manually.\nSet mouse pointer under window and press ") +
                 (r < 4 ? "\"Ctrl+A\"" : "\"Ctrl+B\""));
        return;
    }
    // The process is opened anew, the earlier handle closed.
    context_->bindings.Bind(TargetKind(r), w);
    if (Selected(row.action) < 0) {
        ErrorBox(r == 0 ? ToolText(413, "Select click type") : ToolText(414, "Set key"));
        return;
    }
    const std::int32_t interval = Interval(r);
    if (interval < 0) {
        ErrorBox(ToolText(415, "Set correct interval (in milliseconds)"));
        return;
    }
    // The first tick comes one interval after the start, so Act first runs then, not at once.
    SetTimer(timerWindow_, timer::kClickerRowFirst + static_cast<UINT_PTR>(r), static_cast<UINT>(interval), nullptr);
    EnableWindow(row.action, FALSE);
    EnableWindow(row.count, FALSE);
    row.running = true;
    SendMessageW(row.start, BM_SETCHECK, BST_CHECKED, 0);
}

void ClickerGroup::Stop(int r) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    KillTimer(timerWindow_, timer::kClickerRowFirst + static_cast<UINT_PTR>(r));
    EnableWindow(row.action, TRUE);
    EnableWindow(row.count, TRUE);
    row.running = false;
    SendMessageW(row.start, BM_SETCHECK, BST_UNCHECKED, 0);
}

// A tick never shows a message: a row whose interval became invalid just
// stops.
bool ClickerGroup::OnTimer(UINT_PTR id) {
    // Ids outside the six row timers are left to the caller.
    if (id < timer::kClickerRowFirst || id >= timer::kClickerRowFirst + tools::kClickerRows) return false;
    const int r = static_cast<int>(id - timer::kClickerRowFirst);
    Row& row = rows_[static_cast<std::size_t>(r)];
    // A tick already queued for a stopped row kills its timer and does nothing else.
    if (!row.running) {
        KillTimer(timerWindow_, id);
        return true;
    }
    const std::int32_t interval = Interval(r);
    // CountDown is consulted only when the interval is valid, because || stops at the first true
    // operand.
    if (interval < 0 || tools::CountDown(row.remaining) == tools::TickStep::Stop) {
        Stop(r);
        return true;
    }
    // SetTimer on the same id replaces the running timer, so each wait is a freshly drawn
    // interval; the timer is re-armed before Act runs.
    SetTimer(timerWindow_, id, static_cast<UINT>(interval), nullptr);
    Act(r);
    return true;
}

void ClickerGroup::Act(int r) {
    platform::Platform& p = context_->platform;
    const Row& row = rows_[static_cast<std::size_t>(r)];
    const platform::Hwnd w = Target(r);
    // A row whose binding is gone since Start does nothing on its tick.
    if (!w) return;
    if (r == 0) {
        tools::Click(*p.windows, w, static_cast<tools::ClickKind>(Selected(row.action)), clickPoint_);
        return;
    }
    tools::PressKey(*p.input, *p.windows, w, Selected(row.action),
                    SendMessageW(row.backspace, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

}  // namespace dravnik::ui
