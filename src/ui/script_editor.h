// The script editor: a Win32 control of its own (class "DravnikScriptEditor")
// that shows and edits one script with line numbers, colouring, undo, the
// clipboard, find and replace, and the command menu as its context menu.
//
// Text is code page 1251 throughout, as the engine keeps it; UTF-16 appears
// only in drawing, the clipboard and the window-text messages. The editing
// itself is EditorModel (editor_model.h); this class is the window around it.
//
// Using it from the main window:
//   ScriptEditor editor;
//   editor.Create(parentWindow, controlId);         // then size Handle() as any child
//   editor.SetHighlighter(&highlighter);             // not owned, must outlive the editor
//   editor.SetFont(ToLogFont(font), ColourOf(font)); // FontNameSyn/FontSizeSyn/FontColor/FontStyle
//   editor.SetGutterVisible(on); editor.SetTabSize(n); editor.SetAddSpaces(on);
//   editor.SetShowCommandHints(on);
//   editor.SetPlugins(plugins.Menu());               // the Plugins submenu
//   editor.LocalizeCommands([](int n) { return core::Text(n); });   // after a language change
//   editor.onLinePanel = [&](int line) { /* pPos text = line */ };
//   editor.onShowCommandHint = [&](const std::string& caption) { /* hint below tScript */ };
//   editor.onHideHint = [&] { /* remove that hint */ };
//   and in the message loop, before TranslateMessage:
//     if (ScriptEditor::PreTranslate(msg)) continue;
//
// It also answers the edit messages, with the whole text joined by CR LF:
// WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETTEXT (a new text: undo history and
// modified flag cleared), WM_SETFONT/WM_GETFONT, WM_CUT, WM_COPY, WM_PASTE,
// WM_CLEAR, WM_UNDO, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, EM_SCROLLCARET,
// EM_GETMODIFY, EM_SETMODIFY, EM_SETREADONLY, EM_CANUNDO, EM_UNDO,
// EM_GETLINECOUNT, EM_LINEFROMCHAR, EM_LINEINDEX, EM_LINELENGTH and
// EM_GETFIRSTVISIBLELINE. Offsets count every line break as two characters.
// WM_SETTEXT and EM_REPLACESEL work while read-only, as they do for a
// read-only edit control; everything the user does is refused then.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/plugins.h"
#include "ui/command_menu.h"
#include "ui/command_menu_win.h"
#include "ui/editor_model.h"
#include "ui/form_window.h"
#include "ui/highlighter.h"
#include "ui/slot_check.h"

namespace dravnik::ui {

class ScriptEditor final : public FormWindow {
public:
    ScriptEditor();
    ~ScriptEditor() override;

    // Creates the control as a visible child of `parent` with the given
    // control id. False when the window could not be made.
    bool Create(HWND parent, int id);

    // ---- Text
    const std::vector<std::string>& Lines() const { return model_.Lines(); }
    // A new text (a tab was entered): clears undo and the modified flag,
    // puts the caret at the start and scrolls to the top.
    void SetLines(std::vector<std::string> lines);
    std::string Text() const { return model_.Text(); }  // lines joined by CR LF
    void SetText(std::string_view text);                // as SetLines, split at any line break
    bool Modified() const { return model_.Modified(); }
    void SetModified(bool on) { model_.SetModified(on); }
    // Read-only shows and scrolls but refuses every change by the user.
    // Enabled or not is the window's own state (EnableWindow).
    void SetReadOnly(bool on);  // also ES_READONLY in the window style
    bool ReadOnly() const { return model_.ReadOnly(); }

    // ---- Caret and selection (lines and columns from 0; the column is a
    // character index into the line).
    int CaretLine() const { return static_cast<int>(model_.Caret().line); }
    int CaretColumn() const { return static_cast<int>(model_.Caret().col); }
    // Moves the caret (clamped), drops the selection, scrolls it into view.
    void SetCaret(int line, int column);
    // The selection in the whole text, line breaks counting two.
    std::size_t SelStart() const { return model_.SelectionStart(); }
    std::size_t SelLength() const { return model_.SelectionLength(); }
    void SetSelection(std::size_t start, std::size_t length);
    // The running script's line: selects one character at the start of
    // line n (the line break when the line is empty) with the caret at the
    // line's start, and scrolls it into view.
    void ShowCurrentLine(int line);
    // Replaces the selection (or inserts at the caret); false when
    // read-only. Used by the command menu, the plugin items, captures and
    // the last-object tables.
    bool InsertAtCaret(std::string_view text);

    // ---- Editing commands (also the keys and the command menu).
    void Cut();
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();
    void OpenFind();     // Ctrl+F
    void OpenReplace();  // Ctrl+H

    // ---- Look and options
    // The text font (its style bits add to the colouring's), and the colour
    // of text whose colouring attribute is plain black. The character set
    // is always Cyrillic (204). A face the system does not have gives way
    // to a fixed-pitch face it has (FixedPitchFallbacks). A fixed-pitch
    // font lays text out in columns, bold keywords included; any other font
    // by the advance of each character.
    void SetFont(const LOGFONTW& font, COLORREF colour);
    // The faces tried, in order, when the chosen one is missing.
    static const std::vector<std::wstring>& FixedPitchFallbacks();
    // Whether the system has a font of that face.
    static bool FaceExists(const wchar_t* face);
    const LOGFONTW& Font() const { return font_; }
    COLORREF FontColour() const { return fontColour_; }
    void SetGutterVisible(bool on);
    bool GutterVisible() const { return gutterVisible_; }
    void SetTabSize(int blanks) { typing_.tabSize = blanks < 1 ? 1 : blanks > 32 ? 32 : blanks; }
    void SetAddSpaces(bool on) { typing_.addSpaces = on; }
    // Turning tooltips off removes a tooltip the editor showed (onHideHint).
    void SetShowCommandHints(bool on);
    // The colouring attributes (not owned; nullptr paints plain text).
    // Call Refresh() after changing its attributes.
    void SetHighlighter(const THighlighter* highlighter);
    void Refresh();

    // ---- Notes of the script's check (slot_check.h): each noted line gets
    // a mark in the gutter, coloured by what the run does there, and its
    // note as a tooltip while the pointer rests on the line. The notes stay
    // with their line numbers until the next ones come.
    void SetLineNotes(std::vector<LineNote> notes);
    const std::vector<LineNote>& LineNotes() const { return notes_; }
    // The note of a line, or null.
    const LineNote* NoteAt(std::size_t line) const;

    // ---- The command menu
    const CommandMenu& Commands() const { return commands_; }
    void SetPlugins(const std::vector<actions::PluginMenu>& plugins);
    void LocalizeCommands(const std::function<std::string(int)>& text);
    // Runs a command menu item as choosing it would: Cut, Copy, Paste and
    // Undo act on the editor, every other leaf inserts its text at the
    // caret. False for items that open sub-items.
    bool RunCommand(const CommandItem& item);
    // The first item (depth-first, an item before its sub-items) with this
    // exact caption, or nullptr; valid until the tree changes.
    const CommandItem* FindCommand(std::string_view caption) const;

    // ---- Callbacks (all on the user-interface thread)
    // The number the current-line panel pPos should show now: on Up and
    // Down (the line the caret moves to), after Backspace, Enter, Page Up
    // and Page Down, and on mouse button down and up (the caret line).
    std::function<void(int line)> onLinePanel;
    // After every change of the text.
    std::function<void()> onModified;
    // The command tooltip found a caption for the word at the caret: show
    // it (the hint window below the tab strip, which the main window owns).
    std::function<void(const std::string& caption)> onShowCommandHint;
    // Remove the tooltip (tooltips were switched off).
    std::function<void()> onHideHint;

    // The modeless find/replace dialog needs its keys: call this for every
    // message of the loop before TranslateMessage; true means handled.
    static bool PreTranslate(MSG& msg);

    // For tests.
    const EditorModel& Model() const { return model_; }
    int TopLine() const { return topLine_; }

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

    // Editing and moving go through Do: it repaints what changed, keeps the
    // caret in view and reports changes.
    template <typename F>
    void Do(F&& action, bool scrollToCaret = true);
    void Reload();  // after a new text
    bool OnKeyDown(WPARAM key);  // true: handled
    void OnKeyUp(WPARAM key);
    void OnChar(wchar_t c);
    void OnMouseDown(int x, int y, bool doubleClick);
    void OnMouseMove(int x, int y);
    void OnContextMenu(int x, int y);
    void OnScroll(int bar, int code);
    void OnWheel(int delta);
    void Panel(std::size_t line);
    std::size_t LineOfOffset(std::size_t offset) const;  // for the edit messages
    void RunTooltip();

    // The notes' tooltip (script_editor_notes.cpp).
    void TrackHover();
    void OnHover(int x, int y);
    void HideNoteTip();
    void ShowNoteTip(const LineNote& note, int x, int y);

    // Layout and painting (script_editor_paint.cpp).
    void MakeFonts();
    void FreeFonts();
    HFONT FontFor(std::uint8_t style);
    int GutterWidth() const;
    int TextLeft() const { return GutterWidth() + 2; }
    int VisibleLines() const;
    // Horizontal positions: pixels from the start of a line, and the
    // scroll position in units of the "W" width.
    int VisibleColumns() const;
    int TextX(const std::string& text, std::size_t index) const;
    std::size_t IndexAtX(const std::string& text, int x) const;
    int CaretX() const;
    TextPos PosFromPoint(int x, int y) const;
    void Paint();
    void PaintLine(HDC dc, std::size_t line, int y);
    void PaintGutter(HDC dc, int top, int bottom);
    void InvalidateLines(std::size_t first, std::size_t end);
    void InvalidateSelection(TextPos from, TextPos to);
    void ScrollTo(long top, long left);
    void EnsureVisible(TextPos pos);
    void UpdateScrollBars();
    void PlaceCaret();
    void ShowSystemCaret(bool on);
    void ReleaseBackBuffer();

    EditorModel model_;
    TypingOptions typing_;
    bool gutterVisible_ = true;
    bool showHints_ = false;
    bool hintShown_ = false;
    const THighlighter* highlighter_ = nullptr;

    LOGFONTW font_{};
    COLORREF fontColour_ = 0;
    std::array<HFONT, 16> fonts_{};  // by style bits: bold, italic, underline, strike-out
    HFONT gutterFont_ = nullptr;
    int charWidth_ = 8;                  // "W": the unit of horizontal scrolling
    std::array<int, 256> advance_{};     // by byte of code page 1251, plain style
    bool fixedPitch_ = true;
    int lineHeight_ = 16;
    int gutterCharWidth_ = 7;
    int gutterWidthShown_ = -1;
    int gutterTextHeight_ = 11;
    SCROLLINFO shownBars_[2]{};  // what the scroll bars were last given

    int topLine_ = 0;
    int leftColumn_ = 0;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    HDC backDc_ = nullptr;
    HBITMAP backBitmap_ = nullptr;
    HGDIOBJ backOld_ = nullptr;
    SIZE backSize_{};
    bool focused_ = false;
    bool dragging_ = false;
    int wheelRest_ = 0;
    wchar_t highSurrogate_ = 0;

    std::vector<LineNote> notes_;  // by line
    HWND noteTip_ = nullptr;       // a tracking tooltip, made on first use
    std::wstring noteTipText_;
    long noteTipLine_ = -1;        // the line whose note shows, -1 none
    bool hoverTracked_ = false;

    CommandMenu commands_;
    CommandPopup popup_;
    bool popupStale_ = true;

    // Reused for every painted line, so painting allocates nothing.
    std::vector<Span> spans_;
    std::vector<wchar_t> cells_;
    std::vector<std::size_t> columns_;
    std::vector<INT> advances_;
    std::vector<int> cellX_;  // where each cell starts, and the line's end
};

}  // namespace dravnik::ui
