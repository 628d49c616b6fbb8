// The tools players use without a script, in dravnik.exe against the
// simulated client, checked by what the client receives and when: clicker
// rows with their counts, keys and intervals, the macro strip typing a
// macro with its pause, the Options window cutting a long name, pictures
// saved under numbered and time-stamped names that decode to the captured
// size, and auto-move typing the amount between press and release. The
// hotkeys of the rows and of auto-move reach their commands. Screenshots of
// the General and Misc. pages and of the strip are left for review.
#include <windows.h>
// after windows.h
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"
#include "tools/screenshot.h"
#include "ui/menu_ids.h"
#include "win/dravnik_program.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using test::DravnikProgram;
using test::SaveShot;

std::wstring Folder(const wchar_t* name) { return test::TestFolder(name, {L"dravnik.ini", L"dravnik.log"}); }

// Settings that skip the About window, plus the test's own sections.
bool WriteSettings(const std::wstring& folder, const std::string& lines) {
    return test::WriteTextFile(folder + L"dravnik.ini", "[Dravnik]\r\nFl=23200\r\n" + lines);
}

void Wait(unsigned ms) { test::WaitFor([] { return false; }, ms); }
// Posted: a command that shows a message box must not hold the test.
void Post(HWND main, int id) { PostMessageW(main, WM_COMMAND, static_cast<WPARAM>(id), 0); }
bool Checked(HWND control) { return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED; }

using test::Press;

// The pointer moves through the display server: the program may see the
// old place for a moment.
void MoveCursor(POINT p) {
    SetCursorPos(p.x, p.y);
    Wait(150);
}

// The text of the program's error box, which is then closed; empty when
// none came.
std::wstring ErrorBoxText(DravnikProgram& program) {
    HWND box = program.WaitForWindow(L"Dravnik Error Message", 5000);
    if (!box) return L"";
    const std::wstring text = test::ChildTextOfClass(box, L"Static");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    test::WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000);
    return text;
}

std::vector<sim::InputRecord> Only(const std::vector<sim::InputRecord>& records, std::initializer_list<UINT> messages) {
    std::vector<sim::InputRecord> out;
    for (const sim::InputRecord& r : records)
        if (std::find(messages.begin(), messages.end(), r.message) != messages.end()) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- clicker

// Row 1 presses A with a backspace after it, three times 100 ms apart,
// started by its hotkey; then its button comes up by itself.
TEST(Clicker, ACountOfThreePressesThreeTimesThenTheButtonComesUp) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-count");
    ASSERT_TRUE(WriteSettings(folder, "[Click]\r\nKey_1=29\r\nInterval_k1=100\r\nQuantity_k1=3\r\nSendBS_k1=1\r\n"
                                      "[Hotkeys]\r\nEnableHK=1\r\n1=True,F7,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    HWND start = test::Control(main, ui::cmd::kClickerStartFirst + 1);
    ASSERT_NE(start, nullptr);
    sim.ClearInput();
    Press({VK_CONTROL, VK_F7});
    ASSERT_TRUE(test::WaitFor([&] { return Checked(start); })) << "the hotkey starts row 1";
    ASSERT_TRUE(sim.WaitForRecords(WM_KEYDOWN, 3));
    EXPECT_TRUE(test::WaitFor([&] { return !Checked(start); }, 2000)) << "the button comes up after the third";
    Wait(300);
    const std::vector<sim::InputRecord> keys = Only(sim.Records(), {WM_KEYDOWN, WM_CHAR, WM_KEYUP});
    ASSERT_EQ(keys.size(), 12u) << "three presses, no more";
    for (int press = 0; press < 3; ++press) {
        const sim::InputRecord* r = &keys[static_cast<std::size_t>(press) * 4];
        EXPECT_EQ(r[0].message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(r[0].wParam, static_cast<std::uint32_t>('A'));
        EXPECT_EQ(r[0].flags, sim::kSent);
        EXPECT_EQ(r[1].message, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(r[1].wParam, static_cast<std::uint32_t>('A'));
        EXPECT_EQ(r[1].lParam & 0xC0000001u, 0xC0000001u);
        EXPECT_EQ(r[2].message, static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(r[3].message, static_cast<UINT>(WM_CHAR));
        EXPECT_EQ(r[3].wParam, 8u) << "the backspace after the letter";
        if (press > 0) {
            EXPECT_GE(r[0].time - keys[static_cast<std::size_t>(press - 1) * 4].time, 80u);
        }
    }
    EXPECT_EQ(program.Close(), 0);
}

// F5 has no character: no WM_CHAR and no backspace. "250x" waits 251 ms
// every time.
TEST(Clicker, AKeyWithoutCharacterAndAnIntervalWithLetters) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-f5");
    ASSERT_TRUE(WriteSettings(folder, "[Click]\r\nKey_2=4\r\nInterval_k2=250x\r\nQuantity_k2=3\r\nSendBS_k2=1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    sim.ClearInput();
    Post(main, ui::cmd::kClickerStartFirst + 2);
    ASSERT_TRUE(sim.WaitForRecords(WM_KEYUP, 3));
    Wait(400);
    const std::vector<sim::InputRecord> downs = sim.Records(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 3u);
    EXPECT_TRUE(sim.Records(WM_CHAR).empty()) << "F5 types nothing";
    for (std::size_t i = 0; i < downs.size(); ++i) {
        EXPECT_EQ(downs[i].wParam, static_cast<std::uint32_t>(VK_F5));
        if (i > 0) {
            EXPECT_GE(downs[i].time - downs[i - 1].time, 240u);
            EXPECT_LT(downs[i].time - downs[i - 1].time, 400u);
        }
    }
    EXPECT_FALSE(Checked(test::Control(main, ui::cmd::kClickerStartFirst + 2)));
    EXPECT_EQ(program.Close(), 0);
}

// Row 0 clicks at its point with the set-cursor messages before; started
// without a click type or a window it says what is missing.
TEST(Clicker, TheClickRowAndWhatAStartLacks) {
    const std::wstring folder = Folder(L"tools-click");
    ASSERT_TRUE(WriteSettings(folder, "[Click]\r\nMouse=2\r\nCoords=30,40\r\nInterval_m=100\r\nQuantity_m=1\r\n"
                                      "Key_4=29\r\n"));
    {
        // No client runs: row 4 asks for Ctrl+B, and its button stays up.
        DravnikProgram program(L"", folder);
        HWND main = program.WaitForMain();
        ASSERT_NE(main, nullptr);
        Post(main, ui::cmd::kClickerStartFirst + 4);
        const std::wstring text = ErrorBoxText(program);
        ASSERT_GE(text.size(), 8u);
        EXPECT_EQ(text.substr(text.size() - 8), L"\"Ctrl+B\"") << platform::win32::Narrow(text);
        EXPECT_FALSE(Checked(test::Control(main, ui::cmd::kClickerStartFirst + 4)));
        Post(main, ui::cmd::kClickerStartFirst + 1);
        EXPECT_NE(ErrorBoxText(program).find(L"\"Ctrl+A\""), std::wstring::npos);
        EXPECT_EQ(program.Close(), 0);
    }
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    // Row 5 has no key.
    Post(main, ui::cmd::kClickerStartFirst + 5);
    EXPECT_EQ(ErrorBoxText(program), L"Set key");
    SetCursorPos(0, 0);
    Wait(100);
    sim.ClearInput();
    Post(main, ui::cmd::kClickerStartFirst);
    ASSERT_TRUE(sim.WaitForRecords(WM_LBUTTONUP, 1));
    Wait(300);
    // What the row sent; the real pointer's messages are posted.
    std::vector<sim::InputRecord> click;
    for (const sim::InputRecord& r : sim.Records())
        if (r.flags == sim::kSent) click.push_back(r);
    const std::vector<UINT> expected{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_LBUTTONDOWN, WM_LBUTTONUP};
    ASSERT_EQ(click.size(), expected.size()) << "one click for a count of 1";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(click[i].message, expected[i]) << i;
        EXPECT_EQ(click[i].flags, sim::kSent);
    }
    EXPECT_EQ(click[0].wParam, sim.Hwnd()) << "the set-cursor carries the window itself";
    EXPECT_EQ(click[2].lParam, static_cast<std::uint32_t>(HTCLIENT | (WM_LBUTTONDOWN << 16)));
    EXPECT_EQ(click[3].lParam, static_cast<std::uint32_t>(MAKELPARAM(30, 40)));
    EXPECT_EQ(click[3].wParam, static_cast<std::uint32_t>(MK_LBUTTON));

    // Ctrl+A on the General page takes the click point from the client.
    Post(main, ui::cmd::kShowPageFirst + 0);
    MoveCursor(sim.ToScreen(123, 45));
    SetForegroundWindow(main);
    Post(main, ui::cmd::kSetWorkWindow);
    EXPECT_TRUE(test::WaitFor([&] { return test::ControlText(main, ui::cmd::kClickerStartFirst) == L"123,45"; }))
        << platform::win32::Narrow(test::ControlText(main, ui::cmd::kClickerStartFirst));
    SetCursorPos(0, 0);
    Wait(200);
    SaveShot(main, "tools-page-general");
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- macro strip

HWND Strip() { return FindWindowW(L"TfmMacros", nullptr); }

TEST(MacroStrip, AMacroArrivesInOrderWithItsPause) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-strip");
    ASSERT_TRUE(WriteSettings(folder, "[Makros_1]\r\nName=greet\r\nEnter=1\r\nPause=800\r\nString_1=hello\r\n"
                                      "String_2=bye\r\n[Makros_15]\r\nName=fifteen\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    Post(main, ui::cmd::kMacroStrip);
    ASSERT_TRUE(test::WaitFor([] { return Strip() && IsWindowVisible(Strip()); }));
    HWND strip = Strip();
    const int buttons = std::min(GetSystemMetrics(SM_CXSCREEN) / 67, 22);
    RECT r{};
    GetClientRect(strip, &r);
    EXPECT_EQ(r.right, buttons * 67);
    EXPECT_EQ(r.bottom, 22);
    EXPECT_EQ(test::ControlText(strip, ui::cmd::kMacroButtonFirst), L"greet");
    EXPECT_EQ(test::ControlText(strip, ui::cmd::kMacroButtonFirst + 1), L"          -         ");
    EXPECT_EQ(test::ControlText(strip, ui::cmd::kMacroButtonFirst + 14), L"fifteen") << "every button is loaded";
    EXPECT_NE(test::Control(strip, ui::cmd::kMacroButtonFirst + buttons - 1), nullptr);
    EXPECT_EQ(test::Control(strip, ui::cmd::kMacroButtonFirst + buttons), nullptr);
    // Out of the strip's way for the picture (Wine paints the main window's
    // caption across a topmost window above it).
    SetWindowPos(main, nullptr, 40, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Wait(300);
    RECT first{};
    GetWindowRect(test::Control(strip, ui::cmd::kMacroButtonFirst), &first);
    EXPECT_EQ(GetAncestor(WindowFromPoint({first.left + 30, first.top + 10}), GA_ROOT), strip) << "on top";
    SaveShot(strip, "tools-macro-strip");

    sim.ClearInput();
    PostMessageW(test::Control(strip, ui::cmd::kMacroButtonFirst), BM_CLICK, 0, 0);
    ASSERT_TRUE(sim.WaitForRecords(WM_CHAR, 10, 5000));
    Wait(200);
    const std::vector<sim::InputRecord> chars = sim.Records(WM_CHAR);
    ASSERT_EQ(chars.size(), 10u);
    std::string typed;
    for (const sim::InputRecord& c : chars) typed += static_cast<char>(c.wParam);
    EXPECT_EQ(typed, "hello\rbye\r");
    EXPECT_EQ(chars[0].flags, 0u) << "posted";
    EXPECT_EQ(chars[0].lParam & 0xC0000001u, 0xC0000001u);
    EXPECT_EQ(chars[5].lParam, 0u) << "Enter carries no lParam";
    const std::uint32_t pause = chars[6].time - chars[5].time;
    EXPECT_GE(pause, 750u);
    EXPECT_LT(pause, 1500u);

    // Left alone, the strip folds to three pixels.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, 600);
    EXPECT_TRUE(test::WaitFor([&] {
        RECT c{};
        GetClientRect(strip, &c);
        return c.bottom == 3;
    }, 3000));
    EXPECT_EQ(program.Close(), 0);
}

// Without a work window the macro says "UO not found"; a long name is cut
// to the placeholder's width, and "Save macro messages" keeps it.
TEST(MacroStrip, NoWindowAndALongName) {
    const std::wstring folder = Folder(L"tools-strip-name");
    ASSERT_TRUE(WriteSettings(folder, "[Makros_1]\r\nString_1=hello\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    Post(main, ui::cmd::kMacroStrip);
    ASSERT_TRUE(test::WaitFor([] { return Strip() && IsWindowVisible(Strip()); }));
    HWND strip = Strip();
    PostMessageW(test::Control(strip, ui::cmd::kMacroButtonFirst), BM_CLICK, 0, 0);
    EXPECT_EQ(ErrorBoxText(program), L"UO not found");

    HWND button = test::Control(strip, ui::cmd::kMacroButtonFirst + 2);
    PostMessageW(strip, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button), 0);
    HWND options = nullptr;
    ASSERT_TRUE(test::WaitFor([&] {
        options = FindWindowW(L"TfmMacroOptions", nullptr);
        return options && IsWindowVisible(options);
    }));
    const std::wstring longName = L"A very long name for a macro button";
    SendMessageW(test::Control(options, ui::cmd::kMacroOptionsName), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(longName.c_str()));
    SendMessageW(test::Control(options, ui::cmd::kMacroOptionsLines), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"one\r\ntwo\r\nthree\r\nfour"));
    SendMessageW(test::Control(options, ui::cmd::kMacroOptionsOk), BM_CLICK, 0, 0);
    ASSERT_TRUE(test::WaitFor([&] { return !IsWindowVisible(options); }));
    const std::wstring cut = test::ControlText(strip, ui::cmd::kMacroButtonFirst + 2);
    EXPECT_FALSE(cut.empty());
    EXPECT_LT(cut.size(), longName.size());
    EXPECT_EQ(longName.rfind(cut, 0), 0u) << "cut from the end: " << platform::win32::Narrow(cut);

    SendMessageW(main, WM_COMMAND, ui::cmd::kSaveMacroMessages, 0);
    const std::string ini = test::ReadTextFile(folder + L"dravnik.ini");
    EXPECT_NE(ini.find("[Makros_3]\r\nName=" + platform::win32::Narrow(cut) + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("String_1=one\r\nString_2=two\r\nString_3=three\r\n"), std::string::npos)
        << "three lines are kept";
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- screenshots

std::vector<std::wstring> PicturesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"Pic*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Screenshots, NumberedAndTimeStampedPicturesOfTheScreenAndTheWorkWindow) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-shots");
    const std::wstring shots = folder + L"shots\\";
    CreateDirectoryW(shots.c_str(), nullptr);
    for (const std::wstring& old : PicturesIn(shots)) DeleteFileW((shots + old).c_str());
    for (const wchar_t* name : {L"Pic001.bmp", L"pic007.jpg", L"Picture.bmp"})
        ASSERT_TRUE(test::WriteTextFile(shots + name, "old"));
    ASSERT_TRUE(WriteSettings(folder, "[Screen_saver]\r\nJpg=0\r\nPath=" + platform::win32::Narrow(shots) +
                                          "\r\n[Hotkeys]\r\nEnableHK=1\r\nScr=True,F8,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    platform::win32::Win32Platform local;

    // The screenshot hotkey: the whole screen as Pic008.bmp.
    Press({VK_CONTROL, VK_F8});
    ASSERT_TRUE(test::WaitFor([&] { return GetFileAttributesW((shots + L"Pic008.bmp").c_str()) != INVALID_FILE_ATTRIBUTES; }));
    Wait(200);
    platform::Image24 image;
    ASSERT_TRUE(platform::DecodeBmp(test::ReadTextFile(shots + L"Pic008.bmp"), image));
    EXPECT_EQ(image.Width(), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(image.Height(), GetSystemMetrics(SM_CYSCREEN));

    // JPEG of the work window (the client, bound at start).
    SendMessageW(test::Control(main, ui::cmd::kScreenshotJpg), BM_CLICK, 0, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kScreenshotWorkWindow, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kScreenshot, 0);
    ASSERT_TRUE(local.Get().screen->LoadImageFile(platform::win32::Narrow(shots + L"Pic009.jpg"), image));
    RECT client{};
    GetWindowRect(sim.Window(), &client);
    EXPECT_EQ(image.Width(), client.right - client.left);
    EXPECT_EQ(image.Height(), client.bottom - client.top);

    // Time-stamped: two presses give two pictures.
    SendMessageW(test::Control(main, ui::cmd::kScreenshotDate), BM_CLICK, 0, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kScreenshotAllScreen, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kScreenshot, 0);
    SendMessageW(main, WM_COMMAND, ui::cmd::kScreenshot, 0);
    std::vector<std::wstring> stamped;
    for (const std::wstring& name : PicturesIn(shots))
        if (name.size() == 21 && name[5] == L'.' && name[8] == L'_') stamped.push_back(name);
    ASSERT_GE(stamped.size(), 2u);
    EXPECT_NE(stamped[0], stamped[1]);
    EXPECT_TRUE(local.Get().screen->LoadImageFile(platform::win32::Narrow(shots + stamped[0]), image));
    EXPECT_EQ(image.Width(), GetSystemMetrics(SM_CXSCREEN));
    // No temporary file is left beside them.
    EXPECT_EQ(PicturesIn(shots).size(), 5u + stamped.size()) << "Pic001, pic007, Picture, Pic008, Pic009";

    // A folder that does not exist: the save fails with its message.
    const std::wstring missing = L"Z:\\no\\such\\folder\\";
    SendMessageW(test::Control(main, ui::cmd::kScreenshotPath), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(missing.c_str()));
    Post(main, ui::cmd::kScreenshot);
    EXPECT_EQ(ErrorBoxText(program), platform::win32::Widen(tools::ScreenshotFailureText(tools::ScreenshotFailure::Save)));
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- auto-move

TEST(AutoMove, TheCountGoesBetweenPressAndReleaseAndASecondPressWaits) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    const std::wstring folder = Folder(L"tools-move");
    ASSERT_TRUE(WriteSettings(folder, "[Auto_Move]\r\nCoords=300, 240\r\nSaveCount=1\r\nMoveCount1=25\r\nDelay=350\r\n"
                                      "[Hotkeys]\r\nEnableHK=1\r\nMove_1=True,F6,0,0,1\r\nSetMove_2=True,F5,0,0,1\r\n"));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);

    // The set-point hotkey takes the place under the pointer.
    MoveCursor(sim.ToScreen(50, 60));
    Press({VK_CONTROL, VK_F5});
    EXPECT_TRUE(test::WaitFor([&] { return test::ControlText(main, ui::cmd::kAutoMovePointFirst + 1) == L"50, 60"; }));

    MoveCursor(sim.ToScreen(100, 100));
    sim.ClearInput();
    Press({VK_CONTROL, VK_F6});
    Wait(100);
    Press({VK_CONTROL, VK_F6});
    ASSERT_TRUE(sim.WaitForRecords(WM_LBUTTONUP, 1, 4000));
    Wait(1200);
    // The drag's move holds the left button; the real pointer's do not.
    std::vector<sim::InputRecord> drag;
    for (const sim::InputRecord& r : Only(sim.Records(), {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_CHAR, WM_LBUTTONUP}))
        if (r.message != WM_MOUSEMOVE || r.wParam == MK_LBUTTON) drag.push_back(r);
    ASSERT_EQ(drag.size(), 6u) << "one drag only";
    EXPECT_EQ(drag[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(drag[0].lParam, static_cast<std::uint32_t>(MAKELPARAM(100, 100)));
    EXPECT_EQ(drag[1].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(drag[1].lParam, static_cast<std::uint32_t>(MAKELPARAM(300, 240)));
    EXPECT_EQ(drag[2].wParam, static_cast<std::uint32_t>('2'));
    EXPECT_EQ(drag[3].wParam, static_cast<std::uint32_t>('5'));
    EXPECT_EQ(drag[4].wParam, 13u);
    EXPECT_EQ(drag[5].message, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(drag[5].lParam, static_cast<std::uint32_t>(MAKELPARAM(300, 240)));
    EXPECT_GE(drag[5].time - drag[0].time, 650u) << "two pick-up delays";

    // On the Misc. page a point button pressed down takes the place Ctrl+A
    // points at, and comes up.
    Post(main, ui::cmd::kShowPageFirst + 2);
    HWND third = test::Control(main, ui::cmd::kAutoMovePointFirst + 2);
    SendMessageW(third, BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(third));
    MoveCursor(sim.ToScreen(70, 80));
    Post(main, ui::cmd::kSetWorkWindow);
    EXPECT_TRUE(test::WaitFor([&] { return test::WindowText(third) == L"70, 80" && !Checked(third); }))
        << platform::win32::Narrow(test::WindowText(third));
    EXPECT_EQ(test::ControlText(main, ui::cmd::kAutoMovePointFirst), L"300, 240") << "a button that is up keeps its point";

    SetForegroundWindow(main);
    SetCursorPos(0, 0);
    Wait(300);
    SaveShot(main, "tools-page-misc");
    EXPECT_EQ(program.Close(), 0);
}

// ---------------------------------------------------------------- the journal player

std::string KeyOf(const std::wstring& ini, const std::string& key) {
    const std::string text = test::ReadTextFile(ini);
    const std::size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return "<none>";
    const std::size_t from = at + key.size() + 3;
    return text.substr(from, text.find("\r\n", from) - from);
}

// The player's repeat field and "Infinitely" make `MacrosRepCount`: the
// count, negated while endless, the field disabled then.
TEST(MacroPlayer, RepeatAndInfinitely) {
    const std::wstring folder = Folder(L"tools-player");
    ASSERT_TRUE(WriteSettings(folder, ""));
    DravnikProgram program(L"", folder);
    HWND main = program.WaitForMain();
    ASSERT_NE(main, nullptr);
    Post(main, ui::cmd::kMacroPlayer);
    HWND player = nullptr;
    ASSERT_TRUE(test::WaitFor([&] {
        player = FindWindowW(L"TfmMacroPlayer", nullptr);
        return player && IsWindowVisible(player);
    }));
    EXPECT_EQ(test::WindowText(player), L"Macros");
    HWND speed = test::Control(player, ui::cmd::kMacroSpeed);
    EXPECT_EQ(SendMessageW(speed, TBM_GETPOS, 0, 0), 8) << "the middle: as recorded";
    EXPECT_EQ(SendMessageW(speed, TBM_GETRANGEMAX, 0, 0), 15);
    HWND repeat = test::Control(player, ui::cmd::kMacroRepeat);
    EXPECT_EQ(test::WindowText(repeat), L"1");
    SendMessageW(repeat, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3"));
    SendMessageW(main, WM_COMMAND, ui::cmd::kSaveOptions, 0);
    EXPECT_EQ(KeyOf(folder + L"dravnik.ini", "MacrosRepCount"), "3");

    HWND endless = test::Control(player, ui::cmd::kMacroEndless);
    SendMessageW(endless, BM_CLICK, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return Checked(endless) && !IsWindowEnabled(repeat); }));
    SendMessageW(main, WM_COMMAND, ui::cmd::kSaveOptions, 0);
    EXPECT_EQ(KeyOf(folder + L"dravnik.ini", "MacrosRepCount"), "-3");
    SaveShot(player, "tools-macro-player");
    EXPECT_EQ(program.Close(), 0);
}

}  // namespace
}  // namespace dravnik
