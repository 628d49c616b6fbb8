// dravnik.exe as a user starts it: beside a running client.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/platform_win.h"
#include "ui/menu_ids.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

// Starts dravnik.exe from the test program folder as its own process and checks it only from
// outside: the class of its main window, the work-window label naming the client it bound, a clean
// exit after WM_CLOSE, and a screenshot of the desktop. RunningProgram owns the process and thread
// handles, and MainWindow finds the window by process id, exact caption and visibility. Control
// and ControlText look up a control of that window by its identifier. Each test posts WM_CLOSE and
// waits for the process to end, so the destructor only has to kill a program left running by a
// failed assertion.
constexpr wchar_t kCaption[] = L"Dravnik  v2.32   QZ";

struct RunningProgram {
    // Filled by CreateProcessW. While started is false the handles were never opened, and the
    // destructor leaves them alone.
    PROCESS_INFORMATION pi{};
    bool started = false;

    explicit RunningProgram(const std::wstring& arguments = L"") {
        // The quoted path is followed directly by the arguments, so a non-empty argument string
        // must begin with its own space. CreateProcessW may write into the command-line buffer,
        // which is why it gets data() of a local string rather than a literal.
        std::wstring command = L"\"" + test::ProgramFolder() + L"dravnik.exe\"" + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    }
    ~RunningProgram() {
        if (!started) return;
        // A zero timeout only polls. A program still running is killed with exit code 99, and one
        // that has already ended keeps its own exit code.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }

    struct Search {
        DWORD pid;
        HWND found;
    };

    // EnumWindows callback. Returning FALSE stops the walk at the first match. The caption is cut
    // to 63 characters before it is compared with kCaption, and hidden windows of the same process
    // are skipped.
    static BOOL CALLBACK Visit(HWND h, LPARAM lp) {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        wchar_t caption[64] = {};
        GetWindowTextW(h, caption, 64);
        if (pid == s->pid && std::wstring(caption) == kCaption && IsWindowVisible(h)) {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }

    // Returns nullptr until the program shows its main window, so callers poll it with WaitFor.
    HWND MainWindow() const {
        Search search{pi.dwProcessId, nullptr};
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
};

// A control of the main window, found by its identifier at any depth.
struct Search {
    int id;
    HWND found;
};

// EnumChildWindows visits every descendant, not only the direct children. If two controls share an
// identifier, the first one in enumeration order wins.
BOOL CALLBACK VisitById(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    if (GetDlgCtrlID(h) != s->id) return TRUE;
    s->found = h;
    return FALSE;
}

HWND Control(HWND main, int id) {
    Search search{id, nullptr};
    EnumChildWindows(main, VisitById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring ControlText(HWND main, int id) {
    HWND child = Control(main, id);
    if (!child) return L"<none>";
    wchar_t text[64] = {};
    GetWindowTextW(child, text, 64);
    return text;
}

TEST(DravnikProgram, StartsBesideTheClientBindsItAndExitsCleanly) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();

    RunningProgram program;
    ASSERT_TRUE(program.started);
    HWND main = nullptr;
    // The lambda assigns main on each poll, so main holds the window once WaitFor succeeds.
    ASSERT_TRUE(test::WaitFor([&] { return (main = program.MainWindow()) != nullptr; }, 20000));

    wchar_t cls[64] = {};
    GetClassNameW(main, cls, 64);
    EXPECT_STREQ(cls, L"TfmMain");
    // The work-window label shows the client the program bound at start-up.
    EXPECT_EQ(ControlText(main, ui::cmd::kWorkWindowLabel), std::to_wstring(sim.Hwnd()));

    PostMessageW(main, WM_CLOSE, 0, 0);
    // code starts at 1 so that a GetExitCodeProcess call that fails cannot pass as exit code 0.
    ASSERT_EQ(WaitForSingleObject(program.pi.hProcess, 10000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(program.pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

TEST(DravnikProgram, StartsWithoutAClient) {
    // The "0" expected below only holds if no window of this class exists on the desktop when the
    // program starts.
    ASSERT_EQ(FindWindowA("Ultima Online", nullptr), nullptr) << "a client window is left over from another test";
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HWND main = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (main = program.MainWindow()) != nullptr; }, 20000));
    EXPECT_EQ(ControlText(main, ui::cmd::kWorkWindowLabel), L"0");
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(program.pi.hProcess, 10000), WAIT_OBJECT_0);
}

// A picture of the desktop for the reviewer: the program beside the client.
// It is written to the folder in DRAVNIK_SCREENSHOTS (default: the current
// folder) as foundation.bmp.
TEST(DravnikProgram, ScreenshotShowsTheProgramBesideTheClient) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    RunningProgram program;
    ASSERT_TRUE(program.started);
    HWND main = nullptr;
    ASSERT_TRUE(test::WaitFor([&] { return (main = program.MainWindow()) != nullptr; }, 20000));
    // Places the window at 40,80, sizes it to 480 by 360, shows it and brings it to the front, so
    // that the capture contains it.
    SetWindowPos(main, HWND_TOP, 40, 80, 480, 360, SWP_SHOWWINDOW);
    SetForegroundWindow(main);
    // The predicate never holds, so this simply waits the full 500.
    test::WaitFor([] { return false; }, 500);  // let both repaint

    platform::win32::Win32Platform platform;
    auto& p = platform.Get();
    platform::Image24 desktop;
    ASSERT_TRUE(p.screen->CaptureScreen(p.screen->PrimaryScreen(), desktop));

    const POINT red = sim.ToScreen(30, 30);
    EXPECT_EQ(desktop.At(red.x, red.y), platform::Rgb(255, 0, 0)) << "the client is on the screen";
    RECT client;
    GetClientRect(main, &client);
    // Right of the page tabs the window shows its face colour.
    POINT inside{client.right - 6, 6};
    ClientToScreen(main, &inside);
    EXPECT_EQ(desktop.At(inside.x, inside.y), static_cast<platform::Colour>(GetSysColor(COLOR_BTNFACE)))
        << "the program's window is on the screen";

    char folder[MAX_PATH] = ".";
    GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH);
    EXPECT_TRUE(p.files->WriteAll(std::string(folder) + "\\foundation.bmp", platform::EncodeBmp(desktop), false));

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(program.pi.hProcess, 10000), WAIT_OBJECT_0);
}

}  // namespace
}  // namespace dravnik
