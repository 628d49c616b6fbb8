// The script editor control in a window of the test's own, driven by the
// edit messages, by keys (posted with a keyboard state of our choosing, or
// synthesized through the system) and by its command menu.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "ui/command_menu_win.h"
#include "ui/find_dialog.h"
#include "ui/script_editor.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using platform::win32::Narrow;
using platform::win32::Widen;

// Control ID given to the editor when it is created as a child of the frame.
constexpr int kEditorId = 100;

// Dispatches what is queued, through the editor's hook for the modeless
// find dialog, as the program's message loop does.
void Pump(unsigned ms = 30) {
    // A do-while, so even a 0 ms pump drains the queue once. PreTranslate sees each message first;
    // when it returns true, the message is consumed and neither translated nor dispatched.
    // Sleep(1) lets posted work arrive between passes.
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (ui::ScriptEditor::PreTranslate(msg)) continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(1);
    } while (GetTickCount64() < end);
}

// Each test gets a visible frame window and the editor filling its client area. The editor's line,
// hint and hide callbacks are recorded into panel_, hints_ and hidden_ so the tests can check what
// it reported.
class ScriptEditorWin : public ::testing::Test {
protected:
    void SetUp() override {
        // Static, so the class is registered once per process. A second RegisterClassW with the
        // same name would fail and return 0, and every later SetUp would stop at the assertion
        // below.
        static const ATOM atom = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
            wc.lpszClassName = L"DravnikEditorTest";
            return RegisterClassW(&wc);
        }();
        ASSERT_NE(atom, 0);
        frame_ = CreateWindowExW(0, L"DravnikEditorTest", L"Editor test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                 640, 420, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(frame_, nullptr);
        ASSERT_TRUE(editor_.Create(frame_, kEditorId));
        RECT client{};
        GetClientRect(frame_, &client);
        // The editor covers the frame's whole client area, so clicks and scrolling geometry in the
        // tests are relative to it.
        MoveWindow(editor_.Handle(), 0, 0, client.right, client.bottom, TRUE);
        editor_.SetHighlighter(&highlighter_);
        editor_.onLinePanel = [this](int line) { panel_.push_back(line); };
        editor_.onShowCommandHint = [this](const std::string& caption) { hints_.push_back(caption); };
        editor_.onHideHint = [this] { hidden_ = true; };
        Pump();
    }
    void TearDown() override {
        ui::FindDialog::Close();
        if (frame_) DestroyWindow(frame_);
        Pump();
        // Resets the thread's keyboard state, so no modifier set by a test leaks into the next
        // one.
        BYTE keys[256]{};
        SetKeyboardState(keys);
    }

    HWND E() const { return editor_.Handle(); }
    LRESULT Send(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return SendMessageW(E(), msg, wp, lp); }

    // Asks for the length first, then allocates one more for the terminator WM_GETTEXT writes. It
    // trims back to n and converts with Narrow to the byte string the tests compare.
    std::string Text() const {
        const auto n = static_cast<std::size_t>(Send(WM_GETTEXTLENGTH));
        std::wstring text(n + 1, L'\0');
        Send(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
        text.resize(n);
        return Narrow(text);
    }
    void SetText(std::string_view text) const {
        const std::wstring wide = Widen(text);
        Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    // An end of -1 selects to the end of the text, as the all-select in the first test shows (end
    // 24).
    void Select(int start, int end) const { Send(EM_SETSEL, static_cast<WPARAM>(start), end); }
    std::pair<DWORD, DWORD> Selection() const {
        DWORD start = 0, end = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // A key pressed and released with the given modifiers held, posted to
    // the editor: the thread's keyboard state says the modifiers are down,
    // so GetKeyState and TranslateMessage see them as the user's.
    void Press(UINT key, bool ctrl = false, bool shift = false) const {
        BYTE keys[256]{};
        // Both the generic and the left-hand key are marked; 0x80 is the high bit that means down
        // in a keyboard state array.
        if (ctrl) keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
        if (shift) keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        SetKeyboardState(keys);
        const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
        // lParam holds a repeat count of 1 and the scan code from bit 16. The release adds bits 30
        // and 31 (previously down, now going up), as the system sets them.
        PostMessageW(E(), WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
        Pump(10);
        PostMessageW(E(), WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
        Pump(10);
        BYTE none[256]{};
        SetKeyboardState(none);
    }
    // Characters as the keyboard would type them.
    void Type(std::string_view text) const {
        // Posts one WM_CHAR per UTF-16 unit and pumps after each, so characters are handled in
        // order. No key-down is sent, so no shortcut handling is involved.
        for (wchar_t c : Widen(text)) {
            PostMessageW(E(), WM_CHAR, c, 1);
            Pump(1);
        }
    }

    HWND frame_ = nullptr;
    ui::THighlighter highlighter_;
    ui::ScriptEditor editor_;
    std::vector<int> panel_;
    std::vector<std::string> hints_;
    bool hidden_ = false;
};

TEST_F(ScriptEditorWin, EditMessagesSeeTheTextWithCrLfBreaks) {
    SetText("move 10 20\r\n\r\nend_script");
    EXPECT_EQ(Text(), "move 10 20\r\n\r\nend_script");
    EXPECT_EQ(editor_.Lines().size(), 3u);
    EXPECT_EQ(Send(EM_GETLINECOUNT), 3);
    EXPECT_EQ(Send(EM_LINEINDEX, 2), 14);
    EXPECT_EQ(Send(EM_LINEINDEX, 3), -1);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, 13), 1);
    EXPECT_EQ(Send(EM_LINELENGTH, 15), 10);
    EXPECT_FALSE(Send(EM_GETMODIFY));
    Select(5, 10);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{5, 10}));
    const std::wstring replacement = L"1 2";
    // Replaces "10 20" (5..10) with "1 2"; TRUE asks for the change to be undoable.
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replacement.c_str()));
    EXPECT_EQ(Text(), "move 1 2\r\n\r\nend_script");
    EXPECT_TRUE(Send(EM_GETMODIFY));
    EXPECT_TRUE(Send(EM_CANUNDO));
    EXPECT_TRUE(Send(EM_UNDO));
    EXPECT_EQ(Text(), "move 10 20\r\n\r\nend_script");
    Select(0, -1);
    EXPECT_EQ(Selection().second, 24u);
    Send(EM_SETMODIFY, FALSE);
    EXPECT_FALSE(Send(EM_GETMODIFY));
    // A new text forgets the undo history.
    SetText("x");
    EXPECT_FALSE(Send(EM_CANUNDO));
}

TEST_F(ScriptEditorWin, ShowCurrentLineSelectsOneCharacterAtTheLinesStart) {
    SetText("a\r\nbc\r\n\r\nd");
    editor_.ShowCurrentLine(1);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{3, 4}));
    EXPECT_EQ(editor_.CaretLine(), 1);
    editor_.ShowCurrentLine(2);  // an empty line: its line break
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{7, 9}));
    EXPECT_EQ(editor_.CaretLine(), 2);
    EXPECT_EQ(Send(EM_LINEFROMCHAR, Selection().first), 2);
}

// Tab inserts tab-size spaces, here four: after "  move" (6) the text grows to 10, and over the
// selected "move" 2+4+4 = 10 spaces remain. Each Ctrl+Z undoes one step: the Backspace, then the
// line break, then the typed word as a whole. Ctrl+Y and Ctrl+Shift+Z redo in order.
TEST_F(ScriptEditorWin, TabEnterBackspaceUndoAndRedoFromTheKeyboard) {
    SetText("  move");
    Select(6, 6);
    Press(VK_TAB);
    EXPECT_EQ(Text(), "  move    ");
    Select(2, 6);
    Press(VK_TAB);
    const std::string ten(10, ' ');
    EXPECT_EQ(Text(), ten) << "Tab replaces the selection";
    Select(0, 0);
    Type("left");
    Press(VK_RETURN);
    EXPECT_EQ(Text(), "left\r\n" + ten);
    EXPECT_EQ(panel_.back(), 1) << "Enter shows the caret's line on key up";
    Press(VK_BACK);
    EXPECT_EQ(Text(), "left" + ten);
    Press('Z', true);
    EXPECT_EQ(Text(), "left\r\n" + ten);
    Press('Z', true);
    EXPECT_EQ(Text(), "left" + ten);
    Press('Z', true);
    EXPECT_EQ(Text(), ten) << "the typed word goes back in one step";
    Press('Y', true);
    EXPECT_EQ(Text(), "left" + ten);
    Press('Z', true, true);  // Ctrl+Shift+Z redoes too
    EXPECT_EQ(Text(), "left\r\n" + ten);
    EXPECT_EQ(Text().find('\t'), std::string::npos);

    // Without "Add spaces" Enter breaks the line and nothing more.
    editor_.SetAddSpaces(false);
    SetText("  x");
    Select(3, 3);
    Press(VK_RETURN);
    EXPECT_EQ(Text(), "  x\r\n");
    // With a tab size of 2, Tab at the start of the new line inserts two spaces.
    editor_.SetTabSize(2);
    Press(VK_TAB);
    EXPECT_EQ(Text(), "  x\r\n  ");
}

TEST_F(ScriptEditorWin, UpAndDownShowTheLineTheCaretMovesTo) {
    SetText("a\r\nb\r\nc");
    Select(3, 3);  // line 1
    Press(VK_UP);
    EXPECT_EQ(panel_.back(), 0);
    Press(VK_UP);
    EXPECT_EQ(panel_.back(), 0) << "the first line stays 0";
    Select(6, 6);  // line 2, the last
    Press(VK_DOWN);
    EXPECT_EQ(panel_.back(), 2);
    panel_.clear();
    SendMessageW(E(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 2));
    SendMessageW(E(), WM_LBUTTONUP, 0, MAKELPARAM(40, 2));
    EXPECT_EQ(panel_, (std::vector<int>{0, 0})) << "a click in the first line";
}

// Read-only blocks every user path: typing, Backspace, Enter, Delete, cut and clear, and also
// InsertAtCaret, which returns false. WM_SETTEXT still replaces the text. After unlocking, the
// caret is at 0, so x goes in front.
TEST_F(ScriptEditorWin, ReadOnlyRefusesTheUserButNotTheProgram) {
    SetText("abc");
    Send(EM_SETREADONLY, TRUE);
    EXPECT_TRUE(GetWindowLongPtrW(E(), GWL_STYLE) & ES_READONLY);
    Select(3, 3);
    Type("x");
    Press(VK_BACK);
    Press(VK_RETURN);
    Press(VK_DELETE);
    Select(0, 3);
    Send(WM_CUT);
    Send(WM_CLEAR);
    EXPECT_EQ(Text(), "abc");
    EXPECT_FALSE(editor_.InsertAtCaret("move "));
    EXPECT_EQ(Text(), "abc");
    SetText("new");  // the main window fills a locked editor
    EXPECT_EQ(Text(), "new");
    Send(EM_SETREADONLY, FALSE);
    Type("x");
    EXPECT_EQ(Text(), "xnew");
}

// The editor holds text in the narrow code page; copying must put the matching UTF-16 text on the
// clipboard. Cut leaves "msg ", and two pastes insert the word twice.
TEST_F(ScriptEditorWin, ClipboardCarriesCyrillicTextBothWays) {
    SetText("msg \xcf\xf0\xe8\xe2\xe5\xf2");  // "Привет"
    Select(4, 10);
    Press('C', true);
    ASSERT_TRUE(OpenClipboard(frame_));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const std::wstring copied(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    CloseClipboard();
    EXPECT_EQ(copied, L"\u041f\u0440\u0438\u0432\u0435\u0442");

    Press('X', true);
    EXPECT_EQ(Text(), "msg ");
    Press('V', true);
    Press('V', true);
    EXPECT_EQ(Text(), "msg \xcf\xf0\xe8\xe2\xe5\xf2\xcf\xf0\xe8\xe2\xe5\xf2");

    // Text from another program, with a character the code page lacks.
    const std::wstring outside = L"\u0401\u0436 \u4e2d\r\nx";
    ASSERT_TRUE(OpenClipboard(frame_));
    EmptyClipboard();
    // Room for the terminator too; after SetClipboardData succeeds, the clipboard owns the memory,
    // so it is not freed here.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (outside.size() + 1) * sizeof(wchar_t));
    std::copy(outside.c_str(), outside.c_str() + outside.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    SetText("");
    Send(WM_PASTE);
    // Pasting converts to the code page: a character it lacks becomes '?', and the CRLF splits the
    // text into two lines.
    EXPECT_EQ(Text(), "\xa8\xe6 ?\r\nx");
    EXPECT_EQ(editor_.Lines().size(), 2u);
}

TEST_F(ScriptEditorWin, CommandMenuItemsInsertByTheRuleAndActOnTheEditor) {
    SetText("\r\nnext");
    struct Case {
        const char* caption;
        const char* inserted;
    };
    // Each caption of the command menu paired with exactly what must appear at the caret, the
    // start of the text, before "\r\nnext".
    const Case cases[] = {
        {"move <coord> [abs]", "move "},
        {"waitfortarget [time]", "waitfortarget "},
        {"Prompt ([!caption]<line1> [line2] [line3] [line4] [line5] [(timeout)])", "prompt ([!caption]"},
        {"end_script", "end_script"},
        {"if <var> <operation> <var> [<and | or | xor> ...]", "if "},
    };
    for (const Case& c : cases) {
        Select(0, 0);
        SetText("\r\nnext");
        const ui::CommandItem* item = editor_.FindCommand(c.caption);
        ASSERT_NE(item, nullptr) << c.caption;
        EXPECT_TRUE(editor_.RunCommand(*item));
        EXPECT_EQ(Text(), std::string(c.inserted) + "\r\nnext") << c.caption;
    }
    // In place of the selection; then the editing items.
    SetText("wait 100");
    Select(0, 4);
    // The drag item replaces the selected "wait": "drag " plus " 100" gives the two spaces.
    editor_.RunCommand(*editor_.FindCommand("drag <source> <destination> [count]"));
    EXPECT_EQ(Text(), "drag  100");
    Select(0, 5);
    editor_.RunCommand(*editor_.FindCommand("Cut"));
    EXPECT_EQ(Text(), " 100");
    editor_.RunCommand(*editor_.FindCommand("Paste"));
    // Two pastes of the cut "drag " in a row; one Undo then takes back only the second.
    editor_.RunCommand(*editor_.FindCommand("Paste"));
    EXPECT_EQ(Text(), "drag drag  100");
    editor_.RunCommand(*editor_.FindCommand("Undo"));
    EXPECT_EQ(Text(), "drag  100");
    EXPECT_FALSE(editor_.RunCommand(*editor_.FindCommand("Mouse"))) << "a submenu inserts nothing";

    // The plugins' functions insert their calls.
    editor_.SetPlugins({{"Sample", {{"Add ()", "Sample.Add ()"}}}});
    SetText("set #a ");
    Select(7, 7);
    const ui::CommandItem* add = editor_.FindCommand("Add ()");
    ASSERT_NE(add, nullptr);
    editor_.RunCommand(*add);
    EXPECT_EQ(Text(), "set #a Sample.Add ()");
}

// The popup built from the menu must have as many top items as the menu has, leave hidden items
// out of Keys, and gray Plugins when none are set. ItemOf maps a menu command ID back to its
// CommandItem.
TEST_F(ScriptEditorWin, ThePopupShowsTheTreeWithoutItsHiddenItems) {
    ui::CommandMenu menu;
    menu.SetPlugins({});
    ui::CommandPopup popup(100);
    popup.Build(menu);
    HMENU top = popup.Handle();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(GetMenuItemCount(top), static_cast<int>(menu.Items().size()));
    // "Keys" has 13 items, 4 of them hidden.
    HMENU keys = nullptr;
    for (int i = 0; i < GetMenuItemCount(top); ++i) {
        wchar_t caption[64]{};
        GetMenuStringW(top, static_cast<UINT>(i), caption, 64, MF_BYPOSITION);
        if (std::wstring(caption) == L"Keys") keys = GetSubMenu(top, i);
        if (std::wstring(caption) == L"Plugins") {
            EXPECT_TRUE(GetMenuState(top, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) << "no plugins loaded";
        }
    }
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(GetMenuItemCount(keys), 9);
    // The first visible item of Keys maps back to the send command.
    const UINT first = GetMenuItemID(keys, 0);
    const ui::CommandItem* item = popup.ItemOf(first);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, "send <key [delay]> | <text>");
}

TEST_F(ScriptEditorWin, CommandTooltipsFollowTheCaretWhileSwitchedOn) {
    SetText("move 10 20\r\nelse");
    Select(10, 10);
    Press(VK_END);
    EXPECT_TRUE(hints_.empty()) << "tooltips are off by default";
    editor_.SetShowCommandHints(true);
    Press(VK_END);
    ASSERT_EQ(hints_.size(), 1u);
    EXPECT_EQ(hints_[0], "move <coord> [abs]");
    Press(VK_DOWN);  // into "else", a bare caption
    EXPECT_EQ(hints_.size(), 1u);
    EXPECT_FALSE(hidden_);
    editor_.SetShowCommandHints(false);
    EXPECT_TRUE(hidden_) << "switching off removes the tooltip shown";
}

TEST_F(ScriptEditorWin, CtrlHOpensReplaceWithoutEditingCtrlShiftFOpensNothing) {
    SetText("abc");
    Select(3, 3);
    // Ctrl+Shift+F must open no dialog at all.
    Press('F', true, true);
    EXPECT_EQ(ui::FindDialog::Handle(), nullptr);
    // Ctrl+H also makes a backspace character once translated; the editor must open the replace
    // dialog for itself and drop that character.
    Press('H', true);
    EXPECT_EQ(Text(), "abc") << "the backspace of Ctrl+H is dropped";
    ASSERT_NE(ui::FindDialog::Handle(), nullptr);
    EXPECT_EQ(ui::FindDialog::Target(), E());
    EXPECT_NE(GetDlgItem(ui::FindDialog::Handle(), 0x481), nullptr) << "the replace field";
    SetFocus(E());
    Press(VK_BACK);
    // A real Backspace afterwards removes only the "c" before the caret.
    EXPECT_EQ(Text(), "ab") << "the mark covered one character only";
    // Ctrl+F while the replace dialog is open switches to the find dialog, which has no replace
    // field.
    Press('F', true);
    ASSERT_NE(ui::FindDialog::Handle(), nullptr);
    EXPECT_EQ(GetDlgItem(ui::FindDialog::Handle(), 0x481), nullptr) << "the find dialog now";
}

// The dialog's own buttons: Find Next (IDOK), Replace (psh1), Replace All
// (psh2); find text edt1, replacement edt2, match case chx2, up rad1.
void Click(HWND dialog, int id) {
    // Sends the click as the button would, BN_CLICKED with its handle, then pumps so the dialog's
    // request reaches the editor.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    Pump(20);
}

TEST_F(ScriptEditorWin, FindAndReplaceDialogsWorkOnTheEditor) {
    // Line starts: 0, 8 ("wait 1" plus CRLF) and 16.
    SetText("wait 1\r\nWAIT 2\r\nwait 3");
    Select(0, 0);
    editor_.OpenFind();
    HWND find = ui::FindDialog::Handle();
    ASSERT_NE(find, nullptr);
    SetDlgItemTextW(find, 0x480, L"wait");
    Click(find, IDOK);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 4}));
    Click(find, IDOK);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{8, 12})) << "match case is off";
    CheckDlgButton(find, 0x411, BST_CHECKED);  // match case
    Click(find, IDOK);
    // With match case, the search goes on from 12 and skips "WAIT" to reach "wait" at 16..20.
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{16, 20}));
    Click(find, IDOK);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 4})) << "wrapped round";
    SetDlgItemTextW(find, 0x480, L"missing");
    Click(find, IDOK);
    // A failed search leaves the selection collapsed at 0,0.
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 0})) << "collapsed";

    editor_.OpenReplace();
    HWND replace = ui::FindDialog::Handle();
    ASSERT_NE(replace, nullptr);
    CheckDlgButton(replace, 0x411, BST_UNCHECKED);
    SetDlgItemTextW(replace, 0x480, L"wait");
    SetDlgItemTextW(replace, 0x481, L"pause");
    Select(8, 12);
    Click(replace, 0x400);  // Replace: the selected occurrence
    EXPECT_EQ(Text(), "wait 1\r\npause 2\r\nwait 3");
    // The selected "WAIT" becomes "pause", which stays selected: 8..13, one longer.
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{8, 13}));
    Click(replace, 0x401);  // Replace All
    // Match case is unchecked, so Replace All changes both remaining "wait".
    EXPECT_EQ(Text(), "pause 1\r\npause 2\r\npause 3");
    Press('Z', true);
    EXPECT_EQ(Text(), "wait 1\r\npause 2\r\nwait 3") << "Replace All is one undo step";
    // A replacement holding the find text changes nothing.
    SetDlgItemTextW(replace, 0x481, L"WAITING");
    Click(replace, 0x401);
    EXPECT_EQ(Text(), "wait 1\r\npause 2\r\nwait 3");
    // A locked editor is searched but not changed.
    Send(EM_SETREADONLY, TRUE);
    SetDlgItemTextW(replace, 0x481, L"x");
    Click(replace, 0x401);
    EXPECT_EQ(Text(), "wait 1\r\npause 2\r\nwait 3");
}

// With 10000 lines, a keystroke on the last line must invalidate only a strip near the bottom. The
// wheel, SB_TOP and EM_SCROLLCARET must move the top line as expected.
TEST_F(ScriptEditorWin, KeystrokesInALongScriptRepaintOnlyTheirLine) {
    std::vector<std::string> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back("set #n" + std::to_string(i) + " " + std::to_string(i));
    editor_.SetLines(lines);
    UpdateWindow(E());
    // The end of the script comes into view.
    BYTE keys[256]{};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // Sent directly with Ctrl marked down in the keyboard state, so the editor reads it as
    // Ctrl+End and goes to the last line.
    SendMessageW(E(), WM_KEYDOWN, VK_END, 0);
    BYTE none[256]{};
    SetKeyboardState(none);
    EXPECT_EQ(editor_.CaretLine(), 9999);
    const int top = editor_.TopLine();
    EXPECT_GT(top, 9900);
    // Validates the window, so the update region checked next holds only what the typed character
    // invalidated.
    UpdateWindow(E());
    SendMessageW(E(), WM_CHAR, 'x', 1);
    RECT damaged{};
    ASSERT_TRUE(GetUpdateRect(E(), &damaged, FALSE));
    RECT client{};
    GetClientRect(E(), &client);
    // Less than a fifth of the client height and below its middle: one line at the bottom, not a
    // repaint of the whole view.
    EXPECT_LT(damaged.bottom - damaged.top, client.bottom / 5) << "one line, not the window";
    EXPECT_GT(damaged.top, client.bottom / 2) << "the last line, at the bottom";
    UpdateWindow(E());
    EXPECT_EQ(editor_.Lines().back(), "set #n9999 9999x");
    // The wheel scrolls three lines a notch.
    SendMessageW(E(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(100, 100));
    // One notch of WHEEL_DELTA upward moves the top line three up.
    EXPECT_EQ(editor_.TopLine(), top - 3);
    SendMessageW(E(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(editor_.TopLine(), 0);
    EXPECT_EQ(Send(EM_GETFIRSTVISIBLELINE), 0);
    Send(EM_SCROLLCARET);
    // The caret is still on the last line, so scrolling to it restores the top line seen after
    // Ctrl+End.
    EXPECT_EQ(editor_.TopLine(), top);
}

// The editor as the reviewer sees it: a coloured script with a selection,
// saved under DRAVNIK_SCREENSHOTS. Comments are navy and italic by default.
// A font that is not of fixed pitch lays each character out by its own
// advance: a click lands between the characters the user sees.
TEST_F(ScriptEditorWin, AProportionalFontLaysCharactersOutByTheirAdvance) {
    // Takes the first face in the list that exists; with none, the test is skipped.
    const wchar_t* face = nullptr;
    for (const wchar_t* f : {L"Tahoma", L"DejaVu Sans", L"Liberation Sans", L"Arial", L"Microsoft Sans Serif"})
        if (!face && ui::ScriptEditor::FaceExists(f)) face = f;
    if (!face) GTEST_SKIP() << "no proportional face here";
    LOGFONTW font{};
    font.lfHeight = -16;
    wcscpy(font.lfFaceName, face);
    editor_.SetFont(font, 0);
    editor_.SetGutterVisible(false);
    SetText("iiiiiiiiiiWWWW");
    // The advance of "i" in the editor's font.
    LOGFONTW measured = editor_.Font();
    HFONT f = CreateFontIndirectW(&measured);
    HDC dc = GetDC(E());
    HGDIOBJ old = SelectObject(dc, f);
    INT i = 0, w = 0;
    GetCharWidth32W(dc, L'i', L'i', &i);
    GetCharWidth32W(dc, L'W', L'W', &w);
    SelectObject(dc, old);
    ReleaseDC(E(), dc);
    DeleteObject(f);
    // A "W" wider than two "i" is the test's evidence that the face is proportional.
    ASSERT_LT(i * 2, w) << "not a proportional font";
    // Past the sixth "i", nearer its end than the seventh's: the caret goes
    // between them (the text starts 2 pixels in without the gutter).
    const int x = 2 + 6 * i + 1;
    SendMessageW(E(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 2));
    SendMessageW(E(), WM_LBUTTONUP, 0, MAKELPARAM(x, 2));
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 6}));
}

// A face the system lacks (Courier New under Wine, say) gives way to a
// fixed-pitch face it has, not to whatever the font mapper picks.
TEST_F(ScriptEditorWin, AMissingFaceGivesWayToAFixedPitchFace) {
    // A face that does not exist must not reach the font mapper as is. Either a face from
    // FixedPitchFallbacks that exists is chosen, or, with the name left empty, the pitch bits (the
    // low two of lfPitchAndFamily) ask for fixed pitch.
    LOGFONTW font{};
    font.lfHeight = -12;
    wcscpy(font.lfFaceName, L"No Such Face At All");
    editor_.SetFont(font, 0);
    const std::wstring chosen = editor_.Font().lfFaceName;
    const auto& fallbacks = ui::ScriptEditor::FixedPitchFallbacks();
    if (chosen.empty()) {
        EXPECT_EQ(editor_.Font().lfPitchAndFamily & 3, FIXED_PITCH) << "no fallback face: the mapper picks by pitch";
    } else {
        EXPECT_NE(std::find(fallbacks.begin(), fallbacks.end(), chosen), fallbacks.end()) << Narrow(chosen);
        EXPECT_TRUE(ui::ScriptEditor::FaceExists(chosen.c_str()));
    }
    // A face that is there stays.
    wcscpy(font.lfFaceName, fallbacks.front().c_str());
    // Only checked where the first fallback face exists on this system.
    if (ui::ScriptEditor::FaceExists(font.lfFaceName)) {
        editor_.SetFont(font, 0);
        EXPECT_EQ(std::wstring(editor_.Font().lfFaceName), fallbacks.front());
    }
}

TEST_F(ScriptEditorWin, ScreenshotOfAColouredScript) {
    SetText(
        "// heal when low\r\n"
        "set #count 0\r\n"
        "while #count < 10\r\n"
        "  if hits < 40\r\n"
        "    send {F1} 'bandage self'\r\n"
        "    wait 2500 { brace comment }\r\n"
        "  end_if\r\n"
        "  move 120 300 abs\r\n"
        "  set #count #count + 1\r\n"
        "  msg \xc6\xe8\xe7\xed\xe8: hits $name #a.2\r\n"
        "end_while\r\n"
        "(* a block\r\n"
        "   of comment\r\n"
        "*)\r\n"
        "end_script");
    Select(0, 0);
    Select(static_cast<int>(Send(EM_LINEINDEX, 7)) + 2, static_cast<int>(Send(EM_LINEINDEX, 7)) + 6);
    SetForegroundWindow(frame_);
    SetFocus(E());
    InvalidateRect(E(), nullptr, FALSE);
    // Focus, a full invalidation and a pump give the editor time to paint before the capture.
    Pump(300);
    UpdateWindow(E());

    RECT r{};
    GetWindowRect(frame_, &r);
    platform::win32::Win32Platform platform;
    platform::Image24 image;
    // Captures the frame's screen rectangle, so the editor's rows are found by subtracting the
    // frame's top.
    ASSERT_TRUE(platform.Get().screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image));
    char folder[MAX_PATH] = ".";
    GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH);
    CreateDirectoryA(folder, nullptr);
    EXPECT_TRUE(platform.Get().files->WriteAll(std::string(folder) + "\\editor-coloured.bmp",
                                               platform::EncodeBmp(image), false));
    // The comment of line 0 is painted navy somewhere.
    RECT editor{};
    GetWindowRect(E(), &editor);
    bool navy = false;
    // Searches the first 14 pixel rows of the editor, the first line's height or so, for a pixel
    // equal to the value the test takes for navy.
    for (int y = editor.top - r.top; y < editor.top - r.top + 14 && !navy; ++y)
        for (int x = 0; x < image.Width() && !navy; ++x) navy = image.At(x, y) == 0x800000;
    EXPECT_TRUE(navy);
}

}  // namespace
}  // namespace dravnik
