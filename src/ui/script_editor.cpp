/*
 * Wraps an EditorModel in a Win32 child window and turns keys, characters, mouse, scroll-bar and
 * wheel input into model calls or scrolling. Every edit or caret move runs through Do. Do compares
 * the selection before and after, takes the model's damage, repaints only the affected lines and
 * selection, refreshes the scroll bars, keeps the caret in view and reports real text changes
 * through onModified. OnMessage dispatches window messages and also answers the standard
 * edit-control messages by mapping whole-text offsets to and from model positions. Text stays in
 * the engine's single-byte code page, and UTF-16 is converted only at typed characters, the
 * clipboard and the text messages. The context menu is rebuilt from commands_ only when
 * popupStale_ marks it outdated.
 */
#include "ui/script_editor.h"

#include <windowsx.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/win32/clipboard_win.h"
#include "platform/win32/text_win.h"
#include "ui/find_dialog.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"DravnikScriptEditor";
// Command ids of the context menu's leaves; TrackPopupMenu returns them, so
// they only have to differ from 0.
constexpr UINT kFirstCommandId = 100;

// GetKeyState sets the high bit (a negative SHORT) while the key is down, as of the message being
// handled rather than the physical key right now.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

// Cut, Copy and Paste wait a little for a clipboard another program holds.
constexpr platform::win32::ClipboardWait kClipboardWait{10, 10};

bool PutOnClipboard(HWND owner, std::string_view text) {
    return platform::win32::WriteClipboardText(owner, text, kClipboardWait);
}

// Any read result other than Ok gives no value, so Paste then leaves the text untouched.
std::optional<std::string> TakeFromClipboard(HWND owner) {
    std::string text;
    if (platform::win32::ReadClipboardText(owner, text, kClipboardWait) != platform::ClipboardRead::Ok)
        return std::nullopt;
    return text;
}

// A typed UTF-16 unit in the engine's code page; characters it lacks
// become "?", as they would in any code page 1251 program.
char ToEngineChar(wchar_t c) {
    // ASCII has the same byte in code page 1251, so 'A' (0x41) stays 0x41. Anything above goes
    // through Narrow one unit at a time, and an empty conversion becomes '?'.
    if (c < 0x80) return static_cast<char>(c);
    const std::string narrow = Narrow(std::wstring_view(&c, 1));
    return narrow.empty() ? '?' : narrow[0];
}

}  // namespace

// popup_ numbers its items from kFirstCommandId. The font fields set here are defaults until
// Create or SetFont replaces them.
ScriptEditor::ScriptEditor() : FormWindow(GetModuleHandleW(nullptr), nullptr), popup_(kFirstCommandId) {
    font_.lfHeight = -12;  // 9 points at 96 dots per inch; SetFont gives the real one
    font_.lfWeight = FW_NORMAL;
    font_.lfCharSet = RUSSIAN_CHARSET;
    font_.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    wcscpy(font_.lfFaceName, L"Courier New");
}

ScriptEditor::~ScriptEditor() {
    if (hwnd_) DestroyWindow(Release());
    ReleaseBackBuffer();
    FreeFonts();
}

bool ScriptEditor::Create(HWND parent, int id) {
    // A second Create on a live window is refused.
    if (hwnd_) return false;
    HDC screen = GetDC(nullptr);
    // The font height follows the screen's dots per inch; negative means character height. At 96
    // dpi, 9*96/72 = 12 gives -12, and at 144 dpi it gives -18.
    font_.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    Class cls;
    cls.name = kClassName;
    cls.style = CS_DBLCLKS;
    cls.background = 0;
    cls.cursor = MAKEINTRESOURCEW(32513);  // IDC_IBEAM
    Place place;
    place.exStyle = WS_EX_CLIENTEDGE;
    place.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN;
    // Created with zero size; the caller positions and sizes the child afterwards.
    place.x = place.y = place.width = place.height = 0;
    place.parent = parent;
    place.id = id;
    if (!FormWindow::Create(cls, L"", place)) return false;
    MakeFonts();
    // The client size is read from the real window so UpdateScrollBars has dimensions to work with
    // right after creation.
    RECT client{};
    GetClientRect(hwnd_, &client);
    clientWidth_ = client.right;
    clientHeight_ = client.bottom;
    UpdateScrollBars();
    return true;
}

// ---- Text

void ScriptEditor::Reload() {
    // Pending damage is discarded because the whole window is repainted below. The hint flag is
    // cleared without calling onHideHint. Without a window only the model and scroll state are
    // reset.
    model_.TakeDamage();
    topLine_ = leftColumn_ = 0;
    hintShown_ = false;
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateScrollBars();
    PlaceCaret();
}

void ScriptEditor::SetLines(std::vector<std::string> lines) {
    model_.SetLines(std::move(lines));
    Reload();
}

void ScriptEditor::SetText(std::string_view text) {
    model_.SetText(text);
    Reload();
}

void ScriptEditor::SetReadOnly(bool on) {
    model_.SetReadOnly(on);
    if (!hwnd_) return;
    // Kept in the style as well, where the find dialog (and anyone who
    // treats the editor as an edit control) looks for it.
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    // ES_READONLY is added or removed, and the other style bits are kept.
    SetWindowLongPtrW(hwnd_, GWL_STYLE, on ? style | ES_READONLY : style & ~static_cast<LONG_PTR>(ES_READONLY));
}

// ---- Every change goes through here

template <typename F>
void ScriptEditor::Do(F&& action, bool scrollToCaret) {
    // The selection is captured before the action so its repaint can cover both the old and the
    // new range.
    const TextPos oldStart = model_.SelStart(), oldEnd = model_.SelEnd();
    const bool hadSelection = model_.HasSelection();
    const std::size_t oldLineCount = model_.LineCount();
    action();
    const Damage damage = model_.TakeDamage();
    const bool changed = !damage.Empty();
    // Without a window the model still changes, but nothing is repainted and onModified is not
    // called.
    if (!hwnd_) return;
    // When lines shifted, everything from the first damaged line is repainted, one row past the
    // new count. Deleting one of 10 lines leaves 9, so row 10, which showed the old last line, is
    // cleared too.
    if (changed) InvalidateLines(damage.first, damage.moved ? model_.LineCount() + 1 : damage.end);
    // A selection shows in the text; the caret alone is the system caret.
    if (hadSelection || model_.HasSelection()) {
        // Repaints only when the selection appeared, vanished or moved; min/max spans both old and
        // new ranges.
        if (hadSelection != model_.HasSelection() || oldStart != model_.SelStart() || oldEnd != model_.SelEnd())
            InvalidateSelection(std::min(oldStart, model_.SelStart()), std::max(oldEnd, model_.SelEnd()));
    }
    // The scroll range depends on the line count.
    if (changed || oldLineCount != model_.LineCount()) UpdateScrollBars();
    if (scrollToCaret) EnsureVisible(model_.Caret());
    PlaceCaret();
    // Only real text changes notify; caret moves and selection changes do not.
    if (changed && onModified) onModified();
}

void ScriptEditor::SetCaret(int line, int column) {
    Do([&] {
        // Negative values become 0 before the cast, so -1 cannot wrap to a huge size_t.
        model_.SetCaret({static_cast<std::size_t>(std::max(line, 0)), static_cast<std::size_t>(std::max(column, 0))});
    });
}

void ScriptEditor::SetSelection(std::size_t start, std::size_t length) {
    Do([&] { model_.SetSelection(start, length); });
}

void ScriptEditor::ShowCurrentLine(int line) {
    Do([&] {
        const TextPos at = model_.Clamp({static_cast<std::size_t>(std::max(line, 0)), 0});
        // The character after the line's start (its line break when the
        // line is empty); the caret stays at the start, so the caret line
        // is the current line even for an empty one.
        const TextPos after = model_.PosOf(model_.OffsetOf(at) + 1);
        model_.Select(after, at);
    });
}

bool ScriptEditor::InsertAtCaret(std::string_view text) {
    bool changed = false;
    // The result comes from ReplaceSelection inside the action, so it is valid once Do returns.
    Do([&] { changed = model_.ReplaceSelection(text); });
    return changed;
}

// ---- Editing commands

void ScriptEditor::Cut() {
    if (model_.ReadOnly() || !model_.HasSelection()) return;
    // The text is removed only after the clipboard write succeeded, so a failed write loses
    // nothing.
    if (!PutOnClipboard(hwnd_, model_.SelectedText())) return;
    Do([&] { model_.ReplaceSelection(""); });
}

void ScriptEditor::Copy() {
    if (model_.HasSelection()) PutOnClipboard(hwnd_, model_.SelectedText());
}

void ScriptEditor::Paste() {
    if (model_.ReadOnly()) return;
    if (const std::optional<std::string> text = TakeFromClipboard(hwnd_)) Do([&] { model_.ReplaceSelection(*text); });
}

void ScriptEditor::Undo() {
    Do([&] { model_.Undo(); });
}

void ScriptEditor::Redo() {
    Do([&] { model_.Redo(); });
}

void ScriptEditor::SelectAll() {
    // Selecting everything leaves the view where it is instead of jumping to the caret.
    Do([&] { model_.SelectAll(); }, false);
}

void ScriptEditor::OpenFind() {
    // The false argument opens the find-only form; OpenReplace passes true.
    if (hwnd_) FindDialog::Open(hwnd_, false);
}

void ScriptEditor::OpenReplace() {
    if (hwnd_) FindDialog::Open(hwnd_, true);
}

bool ScriptEditor::PreTranslate(MSG& msg) { return FindDialog::PreTranslate(msg); }

// ---- Options

void ScriptEditor::SetShowCommandHints(bool on) {
    showHints_ = on;
    // onHideHint fires only when the editor itself had shown a hint.
    if (!on && hintShown_) {
        hintShown_ = false;
        if (onHideHint) onHideHint();
    }
}

void ScriptEditor::SetHighlighter(const THighlighter* highlighter) {
    highlighter_ = highlighter;
    Refresh();
}

void ScriptEditor::Refresh() {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ScriptEditor::SetGutterVisible(bool on) {
    // Unchanged visibility costs nothing.
    if (gutterVisible_ == on) return;
    gutterVisible_ = on;
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, FALSE);
    // The gutter's width moves the text area, so the scroll bars and caret are recomputed.
    UpdateScrollBars();
    PlaceCaret();
}

// ---- The command menu

void ScriptEditor::SetPlugins(const std::vector<actions::PluginMenu>& plugins) {
    commands_.SetPlugins(plugins);
    // The popup is rebuilt lazily at the next context menu rather than now.
    popupStale_ = true;
}

void ScriptEditor::LocalizeCommands(const std::function<std::string(int)>& text) {
    commands_.Localize(text);
    popupStale_ = true;
}

bool ScriptEditor::RunCommand(const CommandItem& item) {
    switch (item.kind) {
        case CommandKind::Cut:
            Cut();
            return true;
        case CommandKind::Copy:
            Copy();
            return true;
        case CommandKind::Paste:
            Paste();
            return true;
        case CommandKind::Undo:
            Undo();
            return true;
        case CommandKind::Insert:
        case CommandKind::Plugin:
            // Insert and Plugin items return true even when InsertTextOf yields no text.
            if (const std::optional<std::string> text = CommandMenu::InsertTextOf(item)) InsertAtCaret(*text);
            return true;
        case CommandKind::Submenu:
        case CommandKind::Plugins:
            return false;
    }
    // Reached only for a kind value outside the enumerators.
    return false;
}

const CommandItem* ScriptEditor::FindCommand(std::string_view caption) const {
    struct Walk {
        // Recursive depth-first walk that checks each item before its children. The pointer it
        // returns points into commands_.
        static const CommandItem* In(const std::vector<CommandItem>& items, std::string_view caption) {
            for (const CommandItem& item : items) {
                if (item.caption == caption) return &item;
                if (const CommandItem* inner = In(item.items, caption)) return inner;
            }
            return nullptr;
        }
    };
    return Walk::In(commands_.Items(), caption);
}

void ScriptEditor::OnContextMenu(int x, int y) {
    if (x == -1 && y == -1) {
        // From the keyboard: at the caret.
        POINT p{TextLeft() + CaretX() - leftColumn_ * charWidth_, (CaretLine() - topLine_ + 1) * lineHeight_};
        ClientToScreen(hwnd_, &p);
        x = p.x;
        y = p.y;
    }
    // Built only when plugins or captions changed since the last build.
    if (popupStale_) {
        popup_.Build(commands_);
        popupStale_ = false;
    }
    // TPM_RETURNCMD returns the chosen id (0 when dismissed) instead of posting WM_COMMAND;
    // TPM_NONOTIFY suppresses menu notifications.
    const UINT id = static_cast<UINT>(
        TrackPopupMenu(popup_.Handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, hwnd_, nullptr));
    if (const CommandItem* item = popup_.ItemOf(id)) RunCommand(*item);
}

// ---- Keys

void ScriptEditor::Panel(std::size_t line) {
    if (onLinePanel) onLinePanel(static_cast<int>(line));
}

void ScriptEditor::RunTooltip() {
    const TextPos caret = model_.Caret();
    // Looks up a caption for the word around the caret's column. hintShown_ records it so
    // switching hints off can remove it.
    if (const std::optional<std::string> caption = commands_.TooltipAt(model_.Line(caret.line), caret.col)) {
        hintShown_ = true;
        if (onShowCommandHint) onShowCommandHint(*caption);
    }
}

bool ScriptEditor::OnKeyDown(WPARAM key) {
    const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
    const TextPos caret = model_.Caret();
    // The panel line is decided from the key and the caret before the key moves it.
    if (const auto line = PanelLineOnKeyDown(static_cast<unsigned>(key), caret.line, model_.LineCount())) Panel(*line);
    // A page is one line less than the visible lines so one line stays in view: 20 visible lines
    // give 19. It is at least 1 for tiny windows.
    const long page = std::max(1, VisibleLines() - 1);
    switch (key) {
        case VK_LEFT:
            Do([&] { model_.MoveLeft(shift, ctrl); });
            return true;
        case VK_RIGHT:
            Do([&] { model_.MoveRight(shift, ctrl); });
            return true;
        case VK_UP:
        case VK_DOWN: {
            const long delta = key == VK_UP ? -1 : 1;
            // Ctrl+Up/Down scrolls the view without moving the caret.
            if (ctrl)
                ScrollTo(topLine_ + delta, leftColumn_);
            else
                Do([&] { model_.MoveLines(delta, shift); });
            return true;
        }
        case VK_PRIOR:
        case VK_NEXT: {
            // The page moves and the caret with it, keeping its place in the window.
            const long delta = key == VK_PRIOR ? -page : page;
            // The view scrolls first and the caret then moves by the same amount, so it keeps its
            // row on screen.
            ScrollTo(topLine_ + delta, leftColumn_);
            Do([&] { model_.MoveLines(delta, shift); });
            return true;
        }
        case VK_HOME:
            Do([&] { model_.MoveHome(shift, ctrl); });
            return true;
        case VK_END:
            Do([&] { model_.MoveEnd(shift, ctrl); });
            return true;
        case VK_DELETE:
            // Shift+Delete is Cut; Ctrl+Delete reaches DeleteForward with ctrl set.
            if (shift && !ctrl)
                Cut();
            else
                Do([&] { model_.DeleteForward(ctrl); });
            return true;
        case VK_INSERT:
            if (ctrl && !shift)
                Copy();
            else if (shift && !ctrl)
                Paste();
            // Insert is consumed in every combination; there is no overwrite mode.
            return true;
        default:
            break;
    }
    // Combinations with Alt are left alone, so AltGr, which reports Ctrl+Alt, still types its
    // characters through WM_CHAR.
    if (!ctrl || alt) return false;
    switch (key) {
        case 'A':
            // Shifted variants are swallowed without acting.
            if (!shift) SelectAll();
            return true;
        case 'C':
            if (!shift) Copy();
            return true;
        case 'X':
            if (!shift) Cut();
            return true;
        case 'V':
            if (!shift) Paste();
            return true;
        case 'Z':
            if (shift)
                Redo();
            else
                Undo();
            return true;
        case 'Y':
            if (!shift) Redo();
            return true;
        case 'F':
            if (!shift) OpenFind();
            return true;
        case 'H':
            // Ctrl+Shift+H is left to the default handling.
            if (shift) return false;
            // The backspace character the key makes next must not edit.
            model_.MarkDropBackspace();
            OpenReplace();
            return true;
        default:
            return false;
    }
}

void ScriptEditor::OnKeyUp(WPARAM key) {
    // Key-up is where the panel updates for Backspace, Enter and the page keys, and where the
    // tooltip is rechecked.
    if (const auto line = PanelLineOnKeyUp(static_cast<unsigned>(key), model_.Caret().line)) Panel(*line);
    if (showHints_) RunTooltip();
}

void ScriptEditor::OnChar(wchar_t c) {
    char ch;
    // A high surrogate waits for its low half.
    if (IS_HIGH_SURROGATE(c)) {
        highSurrogate_ = c;
        return;
    }
    if (IS_LOW_SURROGATE(c)) {
        // A low half without a stored high half is dropped. A complete pair becomes one '?', since
        // no character outside the basic plane exists in code page 1251.
        if (!std::exchange(highSurrogate_, 0)) return;
        ch = '?';  // outside the code page
    } else {
        // Any ordinary unit also discards a high surrogate left unpaired.
        highSurrogate_ = 0;
        ch = ToEngineChar(c);
    }
    // typing_ carries the tab size and space options set through SetTabSize and SetAddSpaces.
    Do([&] { model_.TypeChar(ch, typing_); });
}

// ---- Mouse

void ScriptEditor::OnMouseDown(int x, int y, bool doubleClick) {
    // Focus comes first so the system caret is shown for the click.
    if (GetFocus() != hwnd_) SetFocus(hwnd_);
    const TextPos at = PosFromPoint(x, y);
    Do([&] {
        if (doubleClick)
            model_.SelectWordAt(at);
        else
            model_.SetCaret(at, KeyDown(VK_SHIFT));
    });
    // A double click selects a word and starts no drag.
    dragging_ = !doubleClick;
    // Capture keeps mouse moves arriving outside the window, so a drag can extend the selection
    // past an edge.
    if (dragging_) SetCapture(hwnd_);
    Panel(model_.Caret().line);
}

void ScriptEditor::OnMouseMove(int x, int y) {
    if (!dragging_) return;
    const TextPos at = PosFromPoint(x, y);
    // Do scrolls the caret into view, so dragging beyond the window scrolls the text.
    Do([&] { model_.SetCaret(at, true); });
}

// ---- Scrolling

void ScriptEditor::OnScroll(int bar, int code) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // SIF_ALL fetches nPage, nMax and nTrackPos used below.
    GetScrollInfo(hwnd_, bar, &si);
    const bool vertical = bar == SB_VERT;
    long pos = vertical ? topLine_ : leftColumn_;
    // Vertical paging keeps one line of overlap; horizontal paging moves a full page.
    const long page = std::max<long>(1, static_cast<long>(si.nPage) - (vertical ? 1 : 0));
    switch (code) {
        case SB_LINEUP:
            --pos;
            break;
        case SB_LINEDOWN:
            ++pos;
            break;
        case SB_PAGEUP:
            pos -= page;
            break;
        case SB_PAGEDOWN:
            pos += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // nTrackPos is a full 32-bit value, unlike the 16-bit position in wParam.
            pos = si.nTrackPos;
            break;
        case SB_TOP:
            pos = 0;
            break;
        case SB_BOTTOM:
            pos = si.nMax;
            break;
        default:
            // Codes such as SB_ENDSCROLL do not scroll.
            return;
    }
    if (vertical)
        ScrollTo(pos, leftColumn_);
    else
        ScrollTo(topLine_, pos);
}

void ScriptEditor::OnWheel(int delta) {
    // Three lines is kept if the system query fails.
    UINT lines = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // WHEEL_PAGESCROLL asks for page scrolling, so a notch moves one page less one line.
    if (lines == WHEEL_PAGESCROLL) lines = static_cast<UINT>(std::max(1, VisibleLines() - 1));
    // Fine-resolution deltas accumulate until a whole notch: two deltas of 60 make one notch of
    // 120. Division truncates toward zero, so -150 gives -1 notch and keeps -30. A positive delta
    // scrolls toward the top.
    wheelRest_ += delta;
    const int notches = wheelRest_ / WHEEL_DELTA;
    wheelRest_ -= notches * WHEEL_DELTA;
    if (notches) ScrollTo(topLine_ - static_cast<long>(notches) * static_cast<long>(lines), leftColumn_);
}

// ---- The window's messages

std::size_t ScriptEditor::LineOfOffset(std::size_t offset) const {
    // The CR and the LF of a line break belong to the line they end.
    const TextPos pos = model_.PosOf(offset);
    return model_.OffsetOf(pos) > offset && pos.line > 0 ? pos.line - 1 : pos.line;
}

LRESULT ScriptEditor::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            return 1;  // painting covers every pixel, from the back buffer
        case WM_SIZE:
            // The new client size comes packed in lParam.
            clientWidth_ = LOWORD(lp);
            clientHeight_ = HIWORD(lp);
            // The old back buffer no longer fits; painting makes one of the new size.
            ReleaseBackBuffer();
            UpdateScrollBars();
            // Re-applies the current position now that the visible range has changed.
            ScrollTo(topLine_, leftColumn_);
            InvalidateRect(hwnd_, nullptr, FALSE);
            PlaceCaret();
            return 0;
        case WM_SETFOCUS:
            focused_ = true;
            // The system caret is shown only while the editor has focus.
            ShowSystemCaret(true);
            return 0;
        case WM_KILLFOCUS:
            focused_ = false;
            ShowSystemCaret(false);
            model_.BreakTyping();
            // Releasing capture sends WM_CAPTURECHANGED, which clears dragging_.
            if (dragging_) ReleaseCapture();
            return 0;
        case WM_ENABLE:
        case WM_SYSCOLORCHANGE:
            InvalidateRect(hwnd_, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            // Without this the dialog manager would take Tab, Enter and the arrows for navigation.
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
        case WM_KEYDOWN:
            HideNoteTip();
            // Keys OnKeyDown leaves unhandled go on to FormWindow.
            if (OnKeyDown(wp)) return 0;
            break;
        case WM_SYSKEYDOWN:
            // Alt+Backspace undoes, Alt+Shift+Backspace redoes.
            if (wp == VK_BACK) {
                if (KeyDown(VK_SHIFT))
                    Redo();
                else
                    Undo();
                return 0;
            }
            break;
        case WM_SYSCHAR:
            if (wp == VK_BACK) return 0;  // the Alt+Backspace above, without its beep
            break;
        case WM_KEYUP:
            OnKeyUp(wp);
            break;  // the menu key still makes WM_CONTEXTMENU
        case WM_CHAR:
            OnChar(static_cast<wchar_t>(wp));
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            HideNoteTip();
            OnMouseDown(GET_X_LPARAM(lp), GET_Y_LPARAM(lp), msg == WM_LBUTTONDBLCLK);
            return 0;
        case WM_MOUSEMOVE: {
            const int y = GET_Y_LPARAM(lp);
            if (noteTipLine_ >= 0 && (y < 0 || topLine_ + y / lineHeight_ != noteTipLine_)) HideNoteTip();
            TrackHover();
            OnMouseMove(GET_X_LPARAM(lp), y);
            return 0;
        }
        case WM_MOUSEHOVER:
            if (!dragging_) OnHover(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            else hoverTracked_ = false;
            return 0;
        case WM_MOUSELEAVE:
            hoverTracked_ = false;
            HideNoteTip();
            return 0;
        case WM_LBUTTONUP:
            // The caret line is reported again when the button comes up.
            if (dragging_) ReleaseCapture();
            Panel(model_.Caret().line);
            return 0;
        case WM_CAPTURECHANGED:
            dragging_ = false;
            return 0;
        // A right click focuses the editor but leaves the caret and selection where they are.
        case WM_RBUTTONDOWN:
            if (GetFocus() != hwnd_) SetFocus(hwnd_);
            Panel(model_.Caret().line);
            return 0;
        case WM_RBUTTONUP:
            Panel(model_.Caret().line);
            break;  // the system turns it into WM_CONTEXTMENU
        case WM_CONTEXTMENU:
            OnContextMenu(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            HideNoteTip();
            OnScroll(msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wp));
            return 0;
        case WM_MOUSEWHEEL:
            HideNoteTip();
            OnWheel(GET_WHEEL_DELTA_WPARAM(wp));
            return 0;

        // ---- The edit messages. Offsets are UTF-16 units of the whole
        // text, which match the code page 1251 bytes one for one.
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(model_.TextLength());
        case WM_GETTEXT: {
            // A zero-sized or null buffer gets nothing written, which also keeps wp - 1 from
            // wrapping.
            if (wp == 0 || !lp) return 0;
            const std::wstring text = Widen(model_.Text());
            // At most wp - 1 units are copied, leaving room for the terminator; the count excludes
            // it. A 5-unit buffer and a 10-unit text copy 4.
            const std::size_t n = std::min(text.size(), static_cast<std::size_t>(wp) - 1);
            auto* out = reinterpret_cast<wchar_t*>(lp);
            std::copy_n(text.data(), n, out);
            out[n] = L'\0';
            return static_cast<LRESULT>(n);
        }
        case WM_SETTEXT:
            // A null pointer sets an empty text.
            SetText(lp ? Narrow(reinterpret_cast<const wchar_t*>(lp)) : std::string());
            return TRUE;
        case WM_SETFONT: {
            LOGFONTW lf{};
            // The current colour is kept; only a handle GetObjectW can read changes the font.
            if (wp && GetObjectW(reinterpret_cast<HFONT>(wp), sizeof lf, &lf)) SetFont(lf, fontColour_);
            return 0;
        }
        case WM_GETFONT:
            // Style 0 is the plain font.
            return reinterpret_cast<LRESULT>(FontFor(0));
        case WM_CUT:
            Cut();
            return 0;
        case WM_COPY:
            Copy();
            return 0;
        case WM_PASTE:
            Paste();
            return 0;
        case WM_CLEAR:
            // WM_CLEAR deletes the selection unless read-only.
            if (!model_.ReadOnly()) Do([&] { model_.ReplaceSelection(""); });
            return 0;
        case WM_UNDO:
        case EM_UNDO: {
            // The result is decided before Undo runs, since afterwards CanUndo may be false.
            const bool could = model_.CanUndo() && !model_.ReadOnly();
            Undo();
            return could;
        }
        case EM_CANUNDO:
            return model_.CanUndo();
        case EM_GETSEL: {
            const auto start = static_cast<DWORD>(model_.SelectionStart());
            const auto end = static_cast<DWORD>(start + model_.SelectionLength());
            if (wp) *reinterpret_cast<DWORD*>(wp) = start;
            if (lp) *reinterpret_cast<DWORD*>(lp) = end;
            // The out-parameters get full values; the packed result holds only 16 bits per half,
            // so larger values report -1.
            return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(start, end);
        }
        case EM_SETSEL: {
            // Going through int turns a 64-bit wParam carrying -1 back into -1.
            const auto start = static_cast<long>(static_cast<int>(wp));
            const auto end = static_cast<long>(static_cast<int>(lp));
            Do(
                [&] {
                    if (start < 0) {
                        // A negative start only drops the selection.
                        model_.SetCaret(model_.Caret());  // only deselects
                        return;
                    }
                    const std::size_t length = model_.TextLength();
                    const auto a = static_cast<std::size_t>(start);
                    // A negative end means the text's end, so EM_SETSEL(0, -1) selects everything.
                    const std::size_t b = end < 0 ? length : static_cast<std::size_t>(end);
                    model_.Select(model_.PosOf(a), model_.PosOf(b));
                },
                false);
            return 0;
        }
        case EM_REPLACESEL:
            // Unlike the user's paths, this replacement ignores read-only.
            Do([&] { model_.ReplaceSelectionAlways(lp ? Narrow(reinterpret_cast<const wchar_t*>(lp)) : std::string()); });
            return 0;
        case EM_SCROLLCARET:
            EnsureVisible(model_.Caret());
            PlaceCaret();
            return TRUE;
        case EM_GETMODIFY:
            return model_.Modified();
        case EM_SETMODIFY:
            model_.SetModified(wp != 0);
            return 0;
        case EM_SETREADONLY:
            SetReadOnly(wp != 0);
            return TRUE;
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(model_.LineCount());
        case EM_LINEFROMCHAR:
            // A negative wParam asks for the line where the selection starts.
            if (static_cast<int>(wp) < 0) return static_cast<LRESULT>(model_.SelStart().line);
            return static_cast<LRESULT>(LineOfOffset(static_cast<std::size_t>(wp)));
        case EM_LINEINDEX: {
            const std::size_t line =
                static_cast<int>(wp) < 0 ? model_.Caret().line : static_cast<std::size_t>(wp);
            if (line >= model_.LineCount()) return -1;
            return static_cast<LRESULT>(model_.OffsetOf({line, 0}));
        }
        case EM_LINELENGTH: {
            const std::size_t line =
                static_cast<int>(wp) < 0 ? model_.Caret().line : LineOfOffset(static_cast<std::size_t>(wp));
            return static_cast<LRESULT>(model_.Line(line).size());
        }
        case EM_GETFIRSTVISIBLELINE:
            return topLine_;
        default:
            break;
    }
    // Everything not handled above goes to FormWindow's default processing.
    return FormWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
