/*
 * Shows a topmost pop-up that asks for a line of text, a set of check boxes or one of several
 * options, and reports the choice as a string through the Closed callback. The constructor creates
 * the window, has Build lay out the controls and fit the frame around them, then shows it and
 * starts the timeout timer. Every way out (Ok, IDOK, an option click, the timer, WM_CLOSE) goes
 * through Close. Close reads Answer while the controls still exist, then destroys the window and
 * runs the callback.
 */
#include "ui/prompt_dialog.h"

#include <algorithm>

#include "platform/win32/text_win.h"
#include "ui/prompt_items.h"
#include "ui/window_text.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"TfmPrompt";
constexpr int kOkId = 100;
constexpr int kFirstItemId = 200;
constexpr UINT_PTR kTimeoutTimer = 1;
constexpr int kItemStep = 16;

using platform::win32::Widen;

// Turns each two-character "/n" into CR LF before widening, so "a/nb" shows as two lines. The
// search restarts from the front each time and still ends, because the inserted "\r\n" never
// contains "/n".
std::wstring WithLineBreaks(const std::string& text) {
    std::string t = text;
    for (std::size_t p; (p = t.find("/n")) != std::string::npos;) t.replace(p, 2, "\r\n");
    return Widen(t);
}
}  // namespace

PromptDialog::PromptDialog(HINSTANCE instance, const std::wstring& title, core::PromptKind kind,
                           const std::string& items, int timeoutSeconds, bool russianLabel, Closed closed)
    : FormWindow(instance, nullptr), kind_(kind), closed_(std::move(closed)), timeout_(timeoutSeconds) {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, 201, 61);
    place.x = 260;
    place.y = 219;
    Class cls;
    cls.name = kClassName;
    // If the window cannot be created, nothing is built or shown, and Close then returns at once
    // without running the callback.
    if (!Create(cls, title, place)) return;
    Build(items, russianLabel);
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    if (field_) SetFocus(field_);
    // The timer takes milliseconds, so a 5-second timeout sets 5000; zero or a negative count
    // starts no timer.
    if (timeout_ > 0) SetTimer(hwnd_, kTimeoutTimer, static_cast<UINT>(timeout_) * 1000u, nullptr);
}

// Going without an answer: nobody waits for one any more.
PromptDialog::~PromptDialog() { closed_ = nullptr; }

HWND PromptDialog::Add(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int w, int h, int id) {
    return AddControl(cls, text, style, x, y, w, h, id);
}

void PromptDialog::Build(const std::string& items, bool russianLabel) {
    const std::wstring selectValue =
        russianLabel ? platform::win32::WidenUtf8("Выберите значение:") : std::wstring(L"Select value:");
    int y = 8;
    int width = 201;
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, Font());
    auto measure = [&](const std::wstring& text) {
        RECT r{0, 0, 600, 0};
        DrawTextW(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
        return r;
    };
    // For a text prompt the message, or the default line when it is empty, sits over a 181-wide
    // edit field. With a one-line message 13 high, y goes 8, then 27 for the field, then 54.
    if (kind_ == core::PromptKind::Text) {
        const std::wstring text = WithLineBreaks(items);
        const RECT r = measure(text.empty() ? selectValue : text);
        Add(L"STATIC", text.empty() ? selectValue : text, SS_NOPREFIX, 8, y, r.right, r.bottom);
        width = std::max<int>(width, r.right + 16);
        y += r.bottom + 6;
        field_ = Add(L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, y, 181, 21);
        y += 21 + 6;
    } else {
        const PromptLayout layout = LayoutPrompt(items);
        const std::wstring caption = layout.caption.empty() ? selectValue : WithLineBreaks(layout.caption);
        const RECT r = measure(caption);
        Add(L"STATIC", caption, SS_NOPREFIX, 8, y, r.right, r.bottom);
        width = std::max<int>(width, r.right + 16);
        y += std::max<int>(r.bottom, kItemStep) + 2;
        // Checkables get ids from 200 upward in order and labels get none, so checkables_ and the
        // answer's numbering skip labels. The +24 and +40 leave room for the box or circle in
        // front of the text.
        int id = kFirstItemId;
        for (const PromptItem& item : layout.items) {
            const std::wstring text = Widen(item.text);
            const RECT t = measure(text);
            if (item.label) {
                Add(L"STATIC", text, SS_NOPREFIX, 8, y, t.right, kItemStep);
            } else {
                const DWORD style = kind_ == core::PromptKind::CheckBoxes ? BS_AUTOCHECKBOX : BS_AUTORADIOBUTTON;
                checkables_.push_back(Add(L"BUTTON", text, style | WS_TABSTOP, 8, y, t.right + 24, kItemStep, id++));
            }
            width = std::max<int>(width, t.right + 40);
            y += kItemStep;
        }
        y += 4;
    }
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // The Ok button sits 6 below the last row and 8 from the right edge, and the client area is at
    // least 61 high. In the text example y is 54, so the height is 80 and Ok lands at y 54.
    const int height = std::max(61, y + 20 + 6);
    Add(L"BUTTON", L"Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, width - 28 - 8, height - 20 - 6, 28, 20, kOkId);
    RECT frame{0, 0, width, height};
    // Width and height so far are client sizes; AdjustWindowRectEx adds the caption and border of
    // the window's own styles before the outer size is set.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOACTIVATE);
}

std::string PromptDialog::Answer() const {
    switch (kind_) {
        case core::PromptKind::Text: {
            return platform::win32::Narrow(WindowTextOf(field_));
        }
        case core::PromptKind::CheckBoxes: {
            std::vector<bool> checked;
            // There is one "1 " or "0 " per box in creation order, so three boxes with only the
            // second ticked give "0 1 0 ".
            for (HWND b : checkables_) checked.push_back(SendMessageW(b, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return EncodeCheckBoxes(checked);
        }
        case core::PromptKind::Options:
            // The first checked button wins and is numbered from 1, so the second gives "2"; with
            // none checked the answer is "0".
            for (std::size_t i = 0; i < checkables_.size(); ++i)
                if (SendMessageW(checkables_[i], BM_GETCHECK, 0, 0) == BST_CHECKED)
                    return EncodeOption(static_cast<int>(i) + 1);
            return EncodeOption(0);
    }
    return {};
}

void PromptDialog::Close() {
    if (!hwnd_) return;
    // The timer is killed first so a late tick cannot close again. The answer is read before
    // DestroyWindow, since the edit field and buttons go with the window.
    KillTimer(hwnd_, kTimeoutTimer);
    const std::string answer = Answer();
    DestroyWindow(Release());
    if (Closed done = std::move(closed_)) done(answer);
}

LRESULT PromptDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wp);
            if (id == kOkId || id == IDOK) {
                Close();
                return 0;
            }
            // Choosing an option closes the dialog at once.
            if (kind_ == core::PromptKind::Options && id >= kFirstItemId && HIWORD(wp) == BN_CLICKED) {
                Close();
                return 0;
            }
            return 0;
        }
        case WM_TIMER:
            if (wp == kTimeoutTimer) Close();
            return 0;
        // The caption's close button also submits the current answer rather than discarding it.
        case WM_CLOSE:
            Close();
            return 0;
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
