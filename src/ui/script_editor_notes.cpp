// The notes of the script's check in the editor: the marks they put into
// the gutter are painted with the gutter (script_editor_paint.cpp); here
// the notes are kept and shown as the tooltip of the line the pointer
// rests on, after the system's hover time, as any tooltip comes.
#include "ui/script_editor.h"
// after windows.h
#include <commctrl.h>

#include <algorithm>

#include "platform/win32/text_win.h"

namespace dravnik::ui {

using platform::win32::Widen;

namespace {

constexpr UINT_PTR kNoteTool = 1;
// Wide enough for a message with its line, without covering the script.
constexpr int kNoteTipWidth = 480;

}  // namespace

void ScriptEditor::SetLineNotes(std::vector<LineNote> notes) {
    std::sort(notes.begin(), notes.end(), [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
    notes_ = std::move(notes);
    HideNoteTip();
    // The marks sit in the gutter: repaint it alone.
    if (hwnd_ && gutterVisible_) {
        const RECT gutter{0, 0, GutterWidth(), clientHeight_};
        InvalidateRect(hwnd_, &gutter, FALSE);
    }
}

const LineNote* ScriptEditor::NoteAt(std::size_t line) const {
    const auto it = std::lower_bound(notes_.begin(), notes_.end(), line,
                                     [](const LineNote& n, std::size_t l) { return n.line < l; });
    return it != notes_.end() && it->line == line ? &*it : nullptr;
}

// Hover and leave come once per arming: armed again at the next move.
void ScriptEditor::TrackHover() {
    if (hoverTracked_ || !hwnd_) return;
    TRACKMOUSEEVENT t{sizeof t, TME_HOVER | TME_LEAVE, hwnd_, HOVER_DEFAULT};
    hoverTracked_ = TrackMouseEvent(&t) != FALSE;
}

void ScriptEditor::OnHover(int x, int y) {
    hoverTracked_ = false;
    if (y < 0 || x < 0 || x >= clientWidth_) return;
    const long line = topLine_ + y / lineHeight_;
    if (line < 0 || static_cast<std::size_t>(line) >= model_.LineCount()) return;
    if (const LineNote* note = NoteAt(static_cast<std::size_t>(line))) {
        ShowNoteTip(*note, x, y);
        noteTipLine_ = line;
    }
}

void ScriptEditor::ShowNoteTip(const LineNote& note, int x, int y) {
    if (!noteTip_) {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        noteTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        if (!noteTip_) return;
        TOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = hwnd_;
        tool.uId = kNoteTool;
        tool.lpszText = const_cast<wchar_t*>(L"");
        SendMessageW(noteTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(noteTip_, TTM_SETMAXTIPWIDTH, 0, kNoteTipWidth);
    }
    noteTipText_ = Widen(note.text);
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd_;
    tool.uId = kNoteTool;
    tool.lpszText = noteTipText_.data();
    SendMessageW(noteTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Below the line, clear of the pointer.
    POINT at{x + 12, (y / lineHeight_ + 1) * lineHeight_ + 4};
    ClientToScreen(hwnd_, &at);
    SendMessageW(noteTip_, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(noteTip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void ScriptEditor::HideNoteTip() {
    noteTipLine_ = -1;
    if (!noteTip_) return;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd_;
    tool.uId = kNoteTool;
    SendMessageW(noteTip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace dravnik::ui
