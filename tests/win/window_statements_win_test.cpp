// showwindow, flash, printscreen and injection with the real Win32 platform
// against the simulated client: captures decode back to the window's size
// and the colours the simulator paints, the window takes the show modes,
// and the Injection messages reach an assistant that answers them.
#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"
#include "platform/win32/text_win.h"
#include "win/sim_client.h"
#include "win/statement_runner.h"

namespace dravnik {
namespace {

using platform::Colour;
using platform::Image24;

bool Similar(Colour a, Colour b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(platform::RedOf(a), platform::RedOf(b)) <= tolerance &&
           d(platform::GreenOf(a), platform::GreenOf(b)) <= tolerance &&
           d(platform::BlueOf(a), platform::BlueOf(b)) <= tolerance;
}

class WindowStatementsWin : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform_ = new platform::win32::Win32Platform(); }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        runner_ = std::make_unique<test::StatementRunner>(*platform_);
        runner_->script->Bind(sim_.Hwnd());
        folder_ = runner_->P().files->ProgramFolder() + "window-statements-test\\";
        ASSERT_TRUE(runner_->P().files->CreateFolders(folder_));
        // Uncovered and painted, so that a capture from the screen sees it too.
        ASSERT_TRUE(sim_.Activate());
        SendMessageW(sim_.Window(), sim::kMsgRepaint, 0, 0);
        RECT r;
        GetWindowRect(sim_.Window(), &r);
        window_ = {r.left, r.top, r.right, r.bottom};
        const POINT origin = sim_.ToScreen(0, 0);
        clientX_ = origin.x - r.left;
        clientY_ = origin.y - r.top;
    }
    void TearDown() override {
        runner_.reset();
        auto& f = *platform_->Get().files;
        for (const char* name : {"win.bmp", "part.bmp", "win.jpg", "screen.bmp", "byhandle.bmp"}) f.Delete(folder_ + name);
        f.RemoveFolder(folder_);
    }

    Image24 Bmp(const std::string& name) {
        Image24 image;
        const auto data = platform_->Get().files->ReadAll(folder_ + name);
        if (!data || !platform::DecodeBmp(*data, image)) return {};
        return image;
    }

    // Every field of the simulator's picture, seen at a client point's place
    // in a capture that starts at (dx, dy) of the window.
    void ExpectFields(const Image24& shot, int dx, int dy, int tolerance) {
        for (const sim::Field& f : sim::kFields) {
            const int x = clientX_ + (f.rect.left + f.rect.right) / 2 - dx;
            const int y = clientY_ + (f.rect.top + f.rect.bottom) / 2 - dy;
            if (!shot.Contains(x, y)) continue;
            EXPECT_TRUE(Similar(shot.At(x, y), f.colour, tolerance))
                << "field at " << f.rect.left << ": " << std::hex << shot.At(x, y) << " not " << f.colour;
        }
    }

    static platform::win32::Win32Platform* platform_;
    test::SimClient sim_;
    std::unique_ptr<test::StatementRunner> runner_;
    std::string folder_;
    platform::Rect window_;
    int clientX_ = 0, clientY_ = 0;
};

platform::win32::Win32Platform* WindowStatementsWin::platform_ = nullptr;

TEST_F(WindowStatementsWin, PrintScreenOfTheWorkWindowIsItsWholeRectangle) {
    runner_->Line("printscreen 1 0 0 0 0 " + folder_ + "win.bmp");
    const Image24 shot = Bmp("win.bmp");
    ASSERT_EQ(shot.Width(), window_.Width());
    ASSERT_EQ(shot.Height(), window_.Height());
    ExpectFields(shot, 0, 0, 0);
    EXPECT_EQ(shot.At(clientX_ + 500, clientY_ + 300), sim::kBackground);

    // The same window named by its handle.
    runner_->Line("printscreen " + std::to_string(sim_.Hwnd()) + " 0 0 0 0 " + folder_ + "byhandle.bmp");
    EXPECT_EQ(Bmp("byhandle.bmp").Bits(), shot.Bits());
}

TEST_F(WindowStatementsWin, PrintScreenOfAPartStartsAtTheWindowEdges) {
    const int x = clientX_ + 10, y = clientY_ + 10;
    runner_->Line("printscreen 1 " + std::to_string(x) + " " + std::to_string(y) + " 100 50 " + folder_ + "part.bmp");
    const Image24 shot = Bmp("part.bmp");
    ASSERT_EQ(shot.Width(), 100);
    ASSERT_EQ(shot.Height(), 50);
    ExpectFields(shot, x, y, 0);
    EXPECT_EQ(shot.At(0, 0), platform::Rgb(255, 0, 0));  // client (10, 10): the first field's corner
}

TEST_F(WindowStatementsWin, PrintScreenAsJpegDecodesToTheSameSizeAndColours) {
    runner_->Line("printscreen 1 0 0 0 0 " + folder_ + "win.jpg");
    const auto data = platform_->Get().files->ReadAll(folder_ + "win.jpg");
    ASSERT_TRUE(data && data->size() > 2);
    EXPECT_EQ(data->substr(0, 2), "\xFF\xD8");  // a JPEG file, not a bitmap under that name
    Image24 shot;
    ASSERT_TRUE(platform_->Get().screen->LoadImageFile(folder_ + "win.jpg", shot));
    ASSERT_EQ(shot.Width(), window_.Width());
    ASSERT_EQ(shot.Height(), window_.Height());
    ExpectFields(shot, 0, 0, 24);
}

TEST_F(WindowStatementsWin, PrintScreenOfTheScreen) {
    runner_->Line("printscreen 0 0 0 0 0 " + folder_ + "screen.bmp");
    const Image24 shot = Bmp("screen.bmp");
    ASSERT_EQ(shot.Width(), GetSystemMetrics(SM_CXSCREEN));
    ASSERT_EQ(shot.Height(), GetSystemMetrics(SM_CYSCREEN));
    ExpectFields(shot, -window_.left, -window_.top, 0);
}

// A window that paints itself in one colour, through its class brush, also
// when it is asked to print itself into a memory image.
HWND SolidWindow(const wchar_t* className, COLORREF colour, int x, int y, bool topmost) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = CreateSolidBrush(colour);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    HWND w = CreateWindowExW(topmost ? WS_EX_TOPMOST : 0, className, L"solid", WS_POPUP | WS_VISIBLE, x, y, 200, 150,
                             nullptr, nullptr, wc.hInstance, nullptr);
    UpdateWindow(w);
    return w;
}

TEST_F(WindowStatementsWin, PrintScreenOfACoveredWindowIsDrawnByTheWindowItself) {
    HWND covered = SolidWindow(L"DravnikCoveredProbe", RGB(0, 0, 255), 300, 300, false);
    HWND cover = SolidWindow(L"DravnikCoverProbe", RGB(0, 255, 0), 250, 250, true);
    ASSERT_TRUE(covered && cover);
    test::WaitFor([] { return false; }, 200);  // let both paint
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(covered));
    runner_->Line("printscreen " + handle + " 0 0 0 0 " + folder_ + "byhandle.bmp");
    const Image24 shot = Bmp("byhandle.bmp");
    ASSERT_EQ(shot.Width(), 200);
    ASSERT_EQ(shot.Height(), 150);
    EXPECT_EQ(shot.At(100, 75), platform::Rgb(0, 0, 255));
    DestroyWindow(cover);
    DestroyWindow(covered);
}

TEST_F(WindowStatementsWin, ShowWindowTakesTheModesAndActivates) {
    const HWND w = sim_.Window();
    runner_->Line("showwindow 0 MINIMIZE");
    EXPECT_TRUE(test::WaitFor([&] { return IsIconic(w) != FALSE; }));
    runner_->Line("showwindow");
    EXPECT_TRUE(test::WaitFor([&] { return !IsIconic(w) && GetForegroundWindow() == w; }));
    runner_->Line("showwindow 0 hide");
    EXPECT_TRUE(test::WaitFor([&] { return IsWindowVisible(w) == FALSE; }));
    runner_->Line("showwindow " + std::to_string(sim_.Hwnd()) + " show");
    EXPECT_TRUE(test::WaitFor([&] { return IsWindowVisible(w) != FALSE; }));
}

// A window of this process that counts the caption changes flashing makes.
int g_ncActivations = 0;
LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCACTIVATE) ++g_ncActivations;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

TEST_F(WindowStatementsWin, FlashInvertsTheWorkWindowsCaption) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"DravnikFlashProbe";
    RegisterClassW(&wc);
    HWND probe = CreateWindowExW(0, wc.lpszClassName, L"flash probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200,
                                 100, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(probe);
    runner_->script->LineWorkWindow = static_cast<platform::Hwnd>(reinterpret_cast<std::uintptr_t>(probe));
    const int before = g_ncActivations;
    runner_->Line("flash 1");
    EXPECT_GT(g_ncActivations, before);
    DestroyWindow(probe);
}

TEST_F(WindowStatementsWin, InjectionPausesTheScriptWithoutTheAssistant) {
    runner_->Line("injection hello");
    EXPECT_TRUE(runner_->script->IsPaused());
    ASSERT_EQ(runner_->host.messages.size(), 1u);
    EXPECT_NE(runner_->host.messages[0].find("Injection v309.05+"), std::string::npos);
}

TEST(InjectionWin, TheTextReachesTheAssistantAsAGlobalAtom) {
    test::SimClient::Options options;
    options.injection = true;
    test::SimClient sim(options);
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    platform::win32::Win32Platform platform;
    test::StatementRunner runner(platform);
    runner.script->Bind(sim.Hwnd());
    runner.script->Vars().SetString("who", "Bob");
    runner.Line("injection hello $who");
    EXPECT_STREQ(sim.Shared().injectionText, "hello Bob");
    EXPECT_FALSE(runner.script->IsPaused());
    EXPECT_TRUE(runner.host.messages.empty());
    EXPECT_EQ(sim.Records(sim::kInjectionMessage).size(), 2u);
}

}  // namespace
}  // namespace dravnik
