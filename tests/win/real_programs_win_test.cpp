// Scripts against real programs that come with Wine, not written here, and
// read back by means of their own: notepad's edit control through the
// clipboard after the control copies its text, winemine's board through a
// copy of the screen taken here with GDI.
//
// The typing runs under a Western ANSI code page (run-win-tests.sh sets the
// locale of the Wine session), where code page 1251 bytes handed to the
// 8-bit message functions turn into Latin look-alikes.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/codepage.h"
#include "platform/image.h"
#include "win/sim_client.h"
#include "win/statement_runner.h"

namespace dravnik {
namespace {

// A visible top-level window of a process with a class.
struct WindowSearch {
    DWORD pid;
    const wchar_t* cls;
    HWND found;
};

BOOL CALLBACK TestWindow(HWND h, LPARAM lp) {
    auto& s = *reinterpret_cast<WindowSearch*>(lp);
    DWORD pid = 0;
    wchar_t cls[64] = {};
    GetWindowThreadProcessId(h, &pid);
    GetClassNameW(h, cls, 64);
    if (pid != s.pid || !IsWindowVisible(h) || wcscmp(cls, s.cls) != 0) return TRUE;
    s.found = h;
    return FALSE;
}

// A program of the system, started for a test and ended with it; its main
// window is found by its process and class and put where the test wants it.
class SystemProgram {
public:
    SystemProgram(const wchar_t* exe, const wchar_t* windowClass, int left, int top, int width = 0, int height = 0) {
        std::wstring command = exe;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_)) {
            error_ = "cannot start (error " + std::to_string(GetLastError()) + ")";
            return;
        }
        WaitForInputIdle(pi_.hProcess, 10000);
        WindowSearch search{pi_.dwProcessId, windowClass, nullptr};
        test::WaitFor(
            [&] {
                EnumWindows(TestWindow, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            },
            10000);
        window_ = search.found;
        if (!window_) {
            error_ = "its window did not come up";
            return;
        }
        const UINT keepSize = width > 0 ? 0 : SWP_NOSIZE;
        SetWindowPos(window_, HWND_TOP, left, top, width, height, keepSize);
    }
    ~SystemProgram() {
        if (pi_.hProcess) {
            // Ended, not closed: notepad would ask whether to save.
            TerminateProcess(pi_.hProcess, 0);
            WaitForSingleObject(pi_.hProcess, 5000);
            CloseHandle(pi_.hProcess);
            CloseHandle(pi_.hThread);
        }
    }
    SystemProgram(const SystemProgram&) = delete;
    SystemProgram& operator=(const SystemProgram&) = delete;

    bool Ok() const { return window_ != nullptr; }
    const std::string& Error() const { return error_; }
    HWND Window() const { return window_; }

    bool Activate() const {
        SetForegroundWindow(window_);
        return test::WaitFor([&] { return GetForegroundWindow() == window_; }, 3000);
    }

private:
    PROCESS_INFORMATION pi_{};
    HWND window_ = nullptr;
    std::string error_;
};

std::uint32_t Handle(HWND w) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(w)); }

// What the screen shows in a rectangle, copied here with GDI.
struct Shot {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;  // rows from the top
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    friend bool operator==(const Shot&, const Shot&) = default;
};

Shot Grab(RECT r) {
    Shot shot;
    shot.width = r.right - r.left;
    shot.height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.width, -shot.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    for (int i = 0; i < shot.width * shot.height; ++i)
        shot.pixels.push_back(RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
}

RECT ClientOnScreen(HWND w) {
    RECT r;
    GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The clipboard's Unicode text; nothing while another program holds it.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class RealPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform_ = new platform::win32::Win32Platform(); }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    void SetUp() override { runner_ = std::make_unique<test::StatementRunner>(*platform_); }
    void TearDown() override { runner_.reset(); }

    // A script line written in UTF-8 here, run as the code page 1251 text
    // scripts are.
    void Line(const std::string& utf8) { runner_->Line(core::Utf8ToCp1251(utf8)); }

    static platform::win32::Win32Platform* platform_;
    std::unique_ptr<test::StatementRunner> runner_;
};

platform::win32::Win32Platform* RealPrograms::platform_ = nullptr;

// ---------------------------------------------------------------- notepad

// The text of an edit control of another program, asked for with
// WM_GETTEXT, which leaves the selection alone (a selection would be
// replaced by characters still on their way).
std::wstring ControlText(HWND edit) {
    wchar_t text[512] = {};
    SendMessageW(edit, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
    return text;
}

// What notepad's edit control holds, as it copies it to the clipboard
// itself (line breaks as CR LF).
std::wstring ClipboardCopy(HWND edit) {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_COPY, 0, 0);
    return ClipboardText();
}

struct TypingCase {
    const char* line;         // UTF-8
    const wchar_t* expected;  // what the control then holds
};

// Every keyboard family typed into notepad, Cyrillic included, and each
// line in the order it is written.
TEST_F(RealPrograms, NotepadReceivesWhatEachKeyboardStatementTypes) {
    const UINT codePage = GetACP();
    RecordProperty("AnsiCodePage", static_cast<int>(codePage));
    ASSERT_NE(codePage, 1251u) << "run under a Western code page (LC_ALL=en_US.UTF-8): under 1251 the 8-bit "
                                  "message functions would carry Cyrillic right and this would test nothing";

    SystemProgram notepad(L"notepad.exe", L"Notepad", 20, 20, 600, 400);
    ASSERT_TRUE(notepad.Ok()) << notepad.Error();
    const HWND edit = FindWindowExW(notepad.Window(), nullptr, L"Edit", nullptr);
    ASSERT_NE(edit, nullptr);
    runner_->script->Bind(Handle(edit));

    const TypingCase cases[] = {
        {"send Привет, мир!", L"Привет, мир!"},
        // Keys before text go first, whatever the window does with posted
        // and sent messages.
        {"send Enter abc", L"\r\nabc"},
        {"send {Tab} Ёлка №5", L"\tЁлка №5"},
        {"send217 Enter Ура", L"\r\nУра"},
        {"say Привет, world", L"Привет, world\r\n"},
        // post sends no characters: the window makes them from the posted
        // keys itself. (What it makes of a key that needs Shift depends on
        // when it sees the real Shift pressed around it: the manual says
        // not to count on capitals.)
        {"post hello 42", L"hello 42"},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.line);
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        Line(c.line);
        // Posted messages are still on their way when the line is done.
        test::WaitFor([&] { return ControlText(edit) == c.expected; }, 3000);
        EXPECT_EQ(ClipboardCopy(edit), c.expected);
    }

    // sendex is real keyboard input for the window with the focus.
    ASSERT_TRUE(notepad.Activate());
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Line("sendex Hello, World!{Enter}~x");
    test::WaitFor([&] { return ControlText(edit) == L"Hello, World!\r\nX"; }, 3000);
    EXPECT_EQ(ClipboardCopy(edit), L"Hello, World!\r\nX");
    EXPECT_TRUE(runner_->host.messages.empty());
}

// ---------------------------------------------------------------- winemine

class Winemine : public RealPrograms {
protected:
    void SetUp() override {
        RealPrograms::SetUp();
        ASSERT_TRUE(mine_.Ok()) << mine_.Error();
        ASSERT_TRUE(mine_.Activate());
        runner_->script->Bind(Handle(mine_.Window()));
        // The smiley: the yellow of the face in the panel above the board.
        const Shot client = Grab(ClientOnScreen(mine_.Window()));
        for (int y = 0; y < client.height; ++y)
            for (int x = 0; x < client.width; ++x)
                if (client.At(x, y) == kYellow) yellow_.push_back({x, y});
        ASSERT_FALSE(yellow_.empty()) << "no smiley on the screen";
    }

    POINT Face() const {
        LONG left = yellow_.front().x, right = left, top = yellow_.front().y, bottom = top;
        for (const POINT& p : yellow_) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        return {(left + right) / 2, (top + bottom) / 2};
    }

    static std::vector<core::ArrayRow> Rows(const std::vector<POINT>& points) {
        std::vector<core::ArrayRow> rows;
        for (const POINT& p : points) rows.push_back({std::to_string(p.x), std::to_string(p.y)});
        return rows;
    }
    std::vector<core::ArrayRow> Array(const char* name) {
        const auto a = runner_->script->Vars().Array(name);
        return a ? a->Rows() : std::vector<core::ArrayRow>{};
    }

    static constexpr COLORREF kYellow = RGB(255, 255, 0);
    SystemProgram mine_{L"winemine.exe", L"WineMine", 700, 100};
    std::vector<POINT> yellow_;  // client points, rows from the top
};

// Clicks on the face (a new game) and on a cell of the board, with posted
// messages and with real input: the board on the screen changes.
TEST_F(Winemine, ClicksOnTheFaceAndACellChangeTheBoard) {
    const POINT face = Face();
    Line("left " + std::to_string(face.x) + " " + std::to_string(face.y));
    // The board lies below the panel of the face; its middle cell.
    RECT client;
    GetClientRect(mine_.Window(), &client);
    const LONG boardTop = yellow_.back().y + 10;
    RECT board = ClientOnScreen(mine_.Window());
    board.top += boardTop;
    const Shot before = Grab(board);
    const POINT cell{client.right / 2, (boardTop + client.bottom) / 2};
    Line("kleft " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    EXPECT_TRUE(test::WaitFor([&] { return !(Grab(board) == before); }, 3000)) << "the board did not change";

    // A click on the face starts a new game: the board is as it was.
    Line("left " + std::to_string(face.x) + " " + std::to_string(face.y));
    EXPECT_TRUE(test::WaitFor([&] { return Grab(board) == before; }, 3000)) << "no new game";
}

// findcolor finds the smiley's yellow where a copy of the screen taken here
// has it, pixel for pixel, from the screen, a screenshot and the window's
// own picture; winemine cannot draw itself for another process under Wine,
// so its picture is the screen under it, and the log says so once.
TEST_F(Winemine, FindColorOfTheSmileyMatchesAnIndependentCapture) {
    RECT client;
    GetClientRect(mine_.Window(), &client);
    RECT frame;
    GetWindowRect(mine_.Window(), &frame);
    const RECT onScreen = ClientOnScreen(mine_.Window());
    const LONG dx = onScreen.left - frame.left, dy = onScreen.top - frame.top;
    const std::string handle = std::to_string(Handle(mine_.Window()));
    const std::string clientRect = "0 0 " + std::to_string(client.right - 1) + " " + std::to_string(client.bottom - 1);
    const std::string windowRect = std::to_string(dx) + " " + std::to_string(dy) + " " +
                                   std::to_string(dx + client.right - 1) + " " + std::to_string(dy + client.bottom - 1);
    const std::string count = std::to_string(yellow_.size());
    struct Case {
        std::string area, type;
    };
    const Case cases[] = {{clientRect, "1"}, {clientRect, "2"}, {windowRect, handle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Line("set #n findcolor (" + c.area + " 65535 %p " + c.type + ")");
        EXPECT_EQ(runner_->script->Vars().Numeric("n"), std::stoi(count));
        EXPECT_EQ(Array("p"), Rows(yellow_));
    }
    // With abs the same points on the screen.
    const std::string screenRect = std::to_string(onScreen.left) + " " + std::to_string(onScreen.top) + " " +
                                   std::to_string(onScreen.right - 1) + " " + std::to_string(onScreen.bottom - 1);
    Line("set #n findcolor (" + screenRect + " 65535 %p 1 1 abs)");
    ASSERT_EQ(Array("p").size(), 1u);
    EXPECT_EQ(Array("p")[0], (core::ArrayRow{std::to_string(onScreen.left + yellow_[0].x),
                                             std::to_string(onScreen.top + yellow_[0].y)}));

    // printscreen of the window is the screen under it, pixel for pixel.
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string file = std::string(folder) + "dravnik_winemine.bmp";
    Line("printscreen " + handle + " 0 0 0 0 " + file);
    platform::Image24 saved;
    const auto data = runner_->P().files->ReadAll(file);
    ASSERT_TRUE(data && platform::DecodeBmp(*data, saved));
    runner_->P().files->Delete(file);
    const Shot window = Grab(frame);
    ASSERT_EQ(saved.Width(), window.width);
    ASSERT_EQ(saved.Height(), window.height);
    int differ = 0;
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) differ += saved.At(x, y) != window.At(x, y);
    EXPECT_EQ(differ, 0);

    const std::string note = "window " + handle + " drew nothing; the screen under it was used";
    EXPECT_EQ(runner_->host.logs, std::vector<std::string>{note});
}

}  // namespace
}  // namespace dravnik
