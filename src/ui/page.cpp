/*
 * Makes the child windows that hold a page's controls and ties those controls to the settings. A
 * Page is created hidden on the main window and passes the control notifications it receives on to
 * the main window. A GroupPage places each adopted group at its origin and makes it when the page
 * is created, or at once if the page already exists; Apply, Capture, Refresh and OnControl go to
 * every group in turn. ControlBindings links a check box or an edit to a Settings field through an
 * accessor function: Show writes the field into the control and Take reads it back.
 */
#include "ui/page.h"

#include <algorithm>

#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/group.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

}  // namespace

// ---------------------------------------------------------------- pages

bool Page::Create() {
    Class cls;
    cls.name = L"TDravnikPage";
    Place place;
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation reach the controls inside the page.
    place.exStyle = WS_EX_CONTROLPARENT;
    place.style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    place.x = place.y = 0;
    // A placeholder size until Layout sizes the page; without WS_VISIBLE the page starts hidden.
    place.width = place.height = 10;
    place.parent = context_.main;
    return FormWindow::Create(cls, L"", place);
}

LRESULT Page::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            // The main window's answer is returned, so a colour message gets the brush that the
            // main window chooses.
            return SendMessageW(context_.main, msg, wp, lp);
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

GroupPage::~GroupPage() = default;

void GroupPage::Adopt(std::unique_ptr<Group> group, int x, int y) {
    groups_.push_back({std::move(group), POINT{x, y}});
    // A group adopted before Create waits for it; a group adopted later is made here.
    if (hwnd_) Make(groups_.back());
}

void GroupPage::Make(Placed& placed) { placed.group->Create(GroupSite{context_, hwnd_, placed.origin}); }

bool GroupPage::Create() {
    if (!Page::Create()) return false;
    for (Placed& p : groups_) Make(p);
    return true;
}

void GroupPage::Apply(const Settings& settings) {
    for (Placed& p : groups_) p.group->Apply(settings);
}

void GroupPage::Capture(Settings& settings) {
    for (Placed& p : groups_) p.group->Capture(settings);
}

void GroupPage::Refresh(const Settings& settings) {
    for (Placed& p : groups_) p.group->Refresh(settings);
}

bool GroupPage::OnControl(HWND control, int code) {
    bool changed = false;
    // The call comes before ||, so every group sees the notification even after one has reported a
    // change.
    for (Placed& p : groups_) changed = p.group->OnControl(control, code, context_.settings) || changed;
    return changed;
}

// ---------------------------------------------------------------- groups

HWND GroupSite::Add(std::string_view name, const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y,
                    int width, int height, int id, DWORD exStyle) const {
    // Positions are offset by the group's origin, and the id goes in the menu slot as the child's
    // control id.
    HWND c = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, origin.x + x, origin.y + y,
                             width, height, page, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), context.instance,
                             nullptr);
    if (c && context.font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
    // Unnamed controls are not entered in the control directory.
    if (c && !name.empty()) context.controls.Add(name, c);
    return c;
}

void ControlBindings::Check(HWND box, bool* (*field)(Settings&)) {
    bindings_.push_back({box, Kind::Check, field, nullptr, nullptr});
}

void ControlBindings::Text(HWND edit, std::string* (*field)(Settings&)) {
    bindings_.push_back({edit, Kind::Text, nullptr, field, nullptr});
}

void ControlBindings::Number(HWND edit, std::int32_t* (*field)(Settings&), std::int32_t lo, std::int32_t hi) {
    bindings_.push_back({edit, Kind::Number, nullptr, nullptr, field, lo, hi});
}

// The accessors take the model to write through; showing only reads.
void ControlBindings::Show(const Binding& b, Settings& s) const {
    // SetWindowTextW sends EN_CHANGE at once; OnControl ignores that notice while this flag is
    // set.
    showing_ = true;
    switch (b.kind) {
        case Kind::Check:
            SendMessageW(b.control, BM_SETCHECK, *b.flag(s) ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case Kind::Text: SetWindowTextW(b.control, Widen(*b.text(s)).c_str()); break;
        case Kind::Number: SetWindowTextW(b.control, std::to_wstring(*b.number(s)).c_str()); break;
    }
    showing_ = false;
}

void ControlBindings::Take(const Binding& b, Settings& s) const {
    switch (b.kind) {
        case Kind::Check: *b.flag(s) = SendMessageW(b.control, BM_GETCHECK, 0, 0) == BST_CHECKED; break;
        case Kind::Text: *b.text(s) = Narrow(WindowTextOf(b.control)); break;
        // Text that is no number leaves the setting unchanged; a number is clamped to lo..hi, so
        // 500 with a range of 0..300 stores 300.
        case Kind::Number:
            // A field that holds no number keeps the setting.
            if (const auto n = core::ToInt(Narrow(WindowTextOf(b.control)))) *b.number(s) = std::clamp(*n, b.lo, b.hi);
            break;
    }
}

void ControlBindings::Apply(const Settings& s) const {
    for (const Binding& b : bindings_) Show(b, const_cast<Settings&>(s));
}

void ControlBindings::Refresh(const Settings& s) const {
    // A refresh rewrites only check boxes; edit fields keep their text.
    for (const Binding& b : bindings_)
        if (b.kind == Kind::Check) Show(b, const_cast<Settings&>(s));
}

void ControlBindings::Capture(Settings& s) const {
    for (const Binding& b : bindings_) Take(b, s);
}

bool ControlBindings::OnControl(HWND control, int code, Settings& s) const {
    for (const Binding& b : bindings_) {
        if (b.control != control) continue;
        // A check box counts a click; an edit counts a change that Show did not make.
        const bool user = b.kind == Kind::Check ? code == BN_CLICKED : code == EN_CHANGE && !showing_;
        // The first binding for the control decides, and a notification that is no user change
        // returns false.
        if (!user) return false;
        Take(b, s);
        return true;
    }
    return false;
}

}  // namespace dravnik::ui
