/*
 * Runs the system's modeless Find and Replace dialogs for one target window at a time from a
 * single static State. Open creates or reuses a hidden sink child under the target's top-level
 * window and makes it the dialog's owner. The dialog sends its registered message to the sink,
 * which turns each notification into a FindRequest and passes it to RunFind through a WindowTarget
 * that reads and edits the target with edit messages. The message loop must pass messages through
 * PreTranslate.
 */
#include "ui/find_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <string>

#include "platform/win32/text_win.h"
#include "ui/find_replace.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kSinkClass[] = L"DravnikFindSink";
constexpr WORD kTextRoom = 512;

// The dialog's notifications go to a hidden child window of the target's
// top-level window: the dialog is owned by that window (it stays above it)
// and no window procedure of the program has to pass the messages on.
struct State {
    HWND dialog = nullptr;
    HWND sink = nullptr;
    HWND target = nullptr;
    bool replace = false;
    DWORD options = FR_DOWN;  // FR_DOWN and FR_MATCHCASE as last used
    UINT message = 0;
    // The open dialog keeps pointing at fr and both buffers, so they live in the static State
    // rather than on Open's stack.
    FINDREPLACEW fr{};
    wchar_t findWhat[kTextRoom]{};
    wchar_t replaceWith[kTextRoom]{};
};

State& S() {
    static State state;
    return state;
}

// The target through the edit messages. Offsets are UTF-16 units, which
// are the bytes of the code page 1251 text one for one.
class WindowTarget final : public FindTarget {
public:
    explicit WindowTarget(HWND w) : w_(w) {}
    std::string Text() override {
        const auto n = static_cast<std::size_t>(SendMessageW(w_, WM_GETTEXTLENGTH, 0, 0));
        // WM_GETTEXT needs room for the null. The result is cut to what was actually copied in
        // case the text shrank in between.
        std::wstring text(n + 1, L'\0');
        const auto got = static_cast<std::size_t>(
            SendMessageW(w_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
        text.resize(std::min(got, n));
        return Narrow(text);
    }
    std::size_t SelStart() override {
        DWORD start = 0, end = 0;
        SendMessageW(w_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start;
    }
    std::size_t SelLength() override {
        DWORD start = 0, end = 0;
        SendMessageW(w_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return end > start ? end - start : 0;
    }
    void Select(std::size_t start, std::size_t length) override {
        SendMessageW(w_, EM_SETSEL, start, static_cast<LPARAM>(start + length));
        SendMessageW(w_, EM_SCROLLCARET, 0, 0);
    }
    void Replace(std::size_t start, std::size_t length, std::string_view text) override {
        SendMessageW(w_, EM_SETSEL, start, static_cast<LPARAM>(start + length));
        const std::wstring wide = Widen(text);
        // TRUE lets the control record the replacement in its own undo.
        SendMessageW(w_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    // Edit controls and the script editor both keep ES_READONLY in their
    // style while they are read-only.
    bool ReadOnly() override { return (GetWindowLongPtrW(w_, GWL_STYLE) & ES_READONLY) != 0; }
    void Beep() override { MessageBeep(MB_OK); }

private:
    HWND w_;
};

void OnNotify(const FINDREPLACEW& fr) {
    State& s = S();
    // When the dialog closes, only its handle is forgotten, so the options and the texts in the
    // buffers are there for the next Open.
    if (fr.Flags & FR_DIALOGTERM) {
        s.dialog = nullptr;
        return;
    }
    s.options = fr.Flags & (FR_DOWN | FR_MATCHCASE);
    if (!s.target || !IsWindow(s.target)) return;
    FindRequest request;
    if (fr.Flags & FR_REPLACEALL)
        request.action = FindAction::ReplaceAll;
    else if (fr.Flags & FR_REPLACE)
        request.action = FindAction::Replace;
    request.findText = Narrow(fr.lpstrFindWhat);
    // Only the Replace dialog was given a replace buffer.
    if (s.replace) request.replaceText = Narrow(fr.lpstrReplaceWith);
    request.down = (fr.Flags & FR_DOWN) != 0;
    request.matchCase = (fr.Flags & FR_MATCHCASE) != 0;
    WindowTarget target(s.target);
    RunFind(target, request);
}

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    State& s = S();
    // The second test keeps WM_NULL from being taken as a notification before the message is
    // registered.
    if (msg == s.message && s.message) {
        OnNotify(*reinterpret_cast<const FINDREPLACEW*>(lp));
        return 0;
    }
    if (msg == WM_DESTROY && hwnd == s.sink) {
        // The owner is going; the system takes the dialog with it.
        s.sink = nullptr;
        s.dialog = nullptr;
        s.target = nullptr;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND SinkFor(HWND root) {
    State& s = S();
    // A sink under the same top-level window is reused. One under another window is destroyed
    // first, since only one sink exists.
    if (s.sink && GetParent(s.sink) == root) return s.sink;
    if (s.sink) DestroyWindow(s.sink);
    // The class is registered on the first sink only; the atom itself is not used.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = SinkProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = kSinkClass;
        return RegisterClassW(&wc);
    }();
    (void)atom;
    // WS_CHILD without WS_VISIBLE keeps the sink hidden. As a child of root, it is destroyed along
    // with root.
    s.sink = CreateWindowExW(0, kSinkClass, L"", WS_CHILD, 0, 0, 0, 0, root, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    return s.sink;
}

}  // namespace

void FindDialog::Open(HWND target, bool replace) {
    State& s = S();
    if (!target || !IsWindow(target)) return;
    if (!s.message) s.message = RegisterWindowMessageW(FINDMSGSTRINGW);
    HWND root = GetAncestor(target, GA_ROOT);
    // A dialog of the other kind, or one owned by a sink under another top-level window, is closed
    // so that a new one is made.
    if (s.dialog && (s.replace != replace || !s.sink || GetParent(s.sink) != root)) Close();
    s.target = target;
    // An open dialog of the right kind only takes the new target and comes to the front.
    if (s.dialog) {
        ShowWindow(s.dialog, SW_SHOW);
        SetActiveWindow(s.dialog);
        return;
    }
    HWND sink = SinkFor(root);
    if (!sink) return;
    s.fr = FINDREPLACEW{};
    s.fr.lStructSize = sizeof(FINDREPLACEW);
    s.fr.hwndOwner = sink;
    s.fr.Flags = s.options | FR_NOWHOLEWORD;
    s.fr.lpstrFindWhat = s.findWhat;
    s.fr.wFindWhatLen = kTextRoom;
    if (replace) {
        s.fr.lpstrReplaceWith = s.replaceWith;
        s.fr.wReplaceWithLen = kTextRoom;
    }
    s.replace = replace;
    s.dialog = replace ? ReplaceTextW(&s.fr) : FindTextW(&s.fr);
}

void FindDialog::Close() {
    State& s = S();
    if (s.dialog) DestroyWindow(s.dialog);
    s.dialog = nullptr;
}

HWND FindDialog::Handle() { return S().dialog; }

HWND FindDialog::Target() { return S().dialog ? S().target : nullptr; }

bool FindDialog::PreTranslate(MSG& msg) {
    HWND dialog = S().dialog;
    // True means the dialog handled the message, so the caller must not translate or dispatch it.
    return dialog && IsDialogMessageW(dialog, &msg);
}

}  // namespace dravnik::ui
