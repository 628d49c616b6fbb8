// The check of a script in dravnik.exe as a user meets it: a while without
// its end_while typed into the editor gets a red mark in the gutter and its
// message as the line's tooltip, and starting that script asks first.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;

// The gutter colour of a line where the run stops (script_editor_paint.cpp).
constexpr platform::Colour kStopMark = 0x2020CC;  // red 204, green 32, blue 32

std::wstring Folder(const wchar_t* name) { return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log"}); }

HWND ShownMain(DravnikProgram& program) {
    SetCursorPos(0, 0);
    HWND main = program.WaitForMain();
    if (!main) return nullptr;
    program.DismissAbout();
    SetForegroundWindow(main);
    return main;
}

// Characters as the keyboard types them, Enter as a carriage return.
void Type(HWND editor, const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(editor, WM_CHAR, c, 1);
}

// A visible top-level window of the process with the class whose title
// begins with `title` (is `title` when `whole`), or null.
HWND VisibleWindowOf(DWORD processId, const wchar_t* cls, const std::wstring& title = L"", bool whole = false) {
    for (HWND w = FindWindowExW(nullptr, nullptr, cls, nullptr); w; w = FindWindowExW(nullptr, w, cls, nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != processId || !IsWindowVisible(w)) continue;
        const std::wstring t = test::WindowText(w);
        if (whole ? t == title : t.rfind(title, 0) == 0) return w;
    }
    return nullptr;
}

// The rows of the editor's client area whose gutter shows the colour, as
// [first, last] from the client's top; {-1, -1} when none does.
std::pair<int, int> MarkedRows(HWND editor, platform::Colour colour) {
    RECT client{};
    GetClientRect(editor, &client);
    POINT origin{0, 0};
    ClientToScreen(editor, &origin);
    platform::win32::Win32Platform platform;
    platform::Image24 image;
    if (!platform.Get().screen->CaptureScreen({origin.x, origin.y, origin.x + 8, origin.y + client.bottom}, image))
        return {-1, -1};
    int first = -1, last = -1;
    for (int y = 0; y < image.Height(); ++y) {
        if (image.At(1, y) != colour) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

void SaveScreenshot(HWND main, const char* name) {
    RECT r{};
    GetWindowRect(main, &r);
    platform::win32::Win32Platform platform;
    platform::Image24 image;
    char folder[MAX_PATH] = "";
    if (!GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH)) GetTempPathA(MAX_PATH, folder);
    // The tooltip hangs below the line, inside the window's height.
    if (platform.Get().screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image))
        platform.Get().files->WriteAll(std::string(folder) + "\\" + name, platform::EncodeBmp(image), false);
}

TEST(Check, AWhileWithoutEndWhileIsMarkedInTheGutterWithItsMessageAsTooltip) {
    DravnikProgram program(L"", Folder(L"check-marks"));
    HWND main = ShownMain(program);
    ASSERT_NE(main, nullptr);
    HWND editor = test::Control(main, ui::cmd::kEditor);
    ASSERT_NE(editor, nullptr);
    SetWindowTextW(editor, L"");
    Type(editor, L"set #a 1\rwhile #a < 2\rset #a 2\rlog #a");

    // The mark comes once typing has stopped a moment, on line 1 only.
    std::pair<int, int> rows{-1, -1};
    ASSERT_TRUE(test::WaitFor([&] { return (rows = MarkedRows(editor, kStopMark)).first >= 0; }, 5000))
        << test::WindowText(editor);
    const int lineHeight = rows.second - rows.first + 1;
    ASSERT_GT(lineHeight, 4);
    EXPECT_EQ(rows.first / lineHeight, 1) << "rows " << rows.first << " to " << rows.second;

    // The pointer resting on the line brings its message.
    POINT over{60, rows.first + lineHeight / 2};
    ClientToScreen(editor, &over);
    SetCursorPos(over.x, over.y);
    HWND tip = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (tip = VisibleWindowOf(program.ProcessId(), TOOLTIPS_CLASSW)) != nullptr; },
                              5000));
    EXPECT_NE(test::WindowText(tip).find(L"End_While"), std::wstring::npos) << test::WindowText(tip);
    SaveScreenshot(main, "check-marks.bmp");

    // Moving to another line takes the tooltip away.
    SetCursorPos(over.x, over.y + 2 * lineHeight);
    EXPECT_TRUE(test::WaitFor([&] { return !IsWindowVisible(tip); }, 3000));

    // With the end_while typed, the mark goes.
    Type(editor, L"\rend_while");
    EXPECT_TRUE(test::WaitFor([&] { return MarkedRows(editor, kStopMark).first < 0; }, 5000));
    SetCursorPos(0, 0);
    EXPECT_EQ(program.Close(), 0);
}

// The start button on a script the check finds stopping: a question, and
// no leaves it stopped; yes runs it (its message box shows the error the
// check foretold) and holds for that text; the Settings item switches the
// question off.
TEST(Check, StartingAScriptThatWouldStopAsksOnce) {
    DravnikProgram program(L"", Folder(L"check-start"));
    HWND main = ShownMain(program);
    ASSERT_NE(main, nullptr);
    HWND editor = test::Control(main, ui::cmd::kEditor);
    HWND start = test::Control(main, ui::cmd::kStartButton);
    ASSERT_NE(start, nullptr);
    SetWindowTextW(editor, L"set #a 1\r\nwhile #a < 2\r\nset #a 2");
    const DWORD pid = program.ProcessId();
    const auto startDown = [&] { return SendMessageW(start, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    // The box the run shows for its error: its title names the slot.
    const auto runMessage = [&] { return VisibleWindowOf(pid, L"#32770", L"Dravnik Message"); };
    const auto questionBox = [&] { return VisibleWindowOf(pid, L"#32770", L"Dravnik", true); };

    PostMessageW(start, BM_CLICK, 0, 0);
    HWND question = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (question = questionBox()) != nullptr; }));
    const std::wstring text = test::ChildTextOfClass(question, L"Static");
    EXPECT_NE(text.find(L"1: "), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"End_While"), std::wstring::npos) << text;
    PostMessageW(question, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(test::WaitFor([&] { return !IsWindow(question) || !IsWindowVisible(question); }));
    test::WaitFor([] { return false; }, 300);
    EXPECT_FALSE(startDown()) << "no leaves the script stopped";
    EXPECT_EQ(runMessage(), nullptr);

    PostMessageW(start, BM_CLICK, 0, 0);
    ASSERT_TRUE(test::WaitFor([&] { return (question = questionBox()) != nullptr; }));
    PostMessageW(question, WM_COMMAND, IDYES, 0);
    HWND message = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (message = runMessage()) != nullptr; }, 8000)) << "the script ran";
    EXPECT_NE(test::ChildTextOfClass(message, L"Static").find(L"End_While"), std::wstring::npos);
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(test::WaitFor([&] { return runMessage() == nullptr && !startDown(); }, 8000));

    // The same text again: no question, straight to the run.
    PostMessageW(start, BM_CLICK, 0, 0);
    ASSERT_TRUE(test::WaitFor([&] { return (message = runMessage()) != nullptr; }, 8000)) << "asked only once";
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(test::WaitFor([&] { return runMessage() == nullptr && !startDown(); }, 8000));

    // Switched off in the Settings menu, a changed text starts unasked too.
    PostMessageW(main, WM_COMMAND, ui::cmd::kAskOnScriptErrors, 0);
    SetWindowTextW(editor, L"while 1 = 2\r\nlog x");
    test::WaitFor([] { return false; }, 200);
    PostMessageW(start, BM_CLICK, 0, 0);
    ASSERT_TRUE(test::WaitFor([&] { return (message = runMessage()) != nullptr; }, 8000));
    PostMessageW(message, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(test::WaitFor([&] { return runMessage() == nullptr && !startDown(); }, 8000));
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
