// showwindow, flash, printscreen and injection against the fake windows,
// screen and files.
#include <gtest/gtest.h>

#include "platform/image.h"
#include "platform/messages.h"
#include "statement_fixture.h"

namespace dravnik {
namespace {

using platform::Image24;
using platform::Rgb;

class WindowStatements : public test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        s0->Bind(client);
    }

    // A picture with a colour of its own at every point.
    static Image24 Pattern(int width, int height, int salt) {
        Image24 image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Set(x, y, Rgb(static_cast<std::uint8_t>(x + salt), static_cast<std::uint8_t>(y),
                                    static_cast<std::uint8_t>((x * 7 + y) & 0xFF)));
        return image;
    }

    Image24 Bmp(const std::string& file) {
        Image24 image;
        const auto it = platform.files.contents.find(file);
        if (it == platform.files.contents.end() || !platform::DecodeBmp(it->second, image)) return {};
        return image;
    }
};

TEST_F(WindowStatements, ShowWindowUsesANamedModeOrActivates) {
    test::FakeWindow o;
    o.className = "Other";
    o.rect = {0, 0, 10, 10};
    const platform::Hwnd other = platform.windows.Add(o);
    struct Case {
        std::string line;
        bool minimized;
        std::vector<std::pair<platform::Hwnd, int>> shows;
        platform::Hwnd foreground;
    };
    const Case cases[] = {
        {"showwindow 0 HIDE", false, {{client, platform::sw::kHide}}, 0},
        {"showwindow 0 minimize", false, {{client, platform::sw::kMinimize}}, 0},
        {"showwindow 0 Maximize", false, {{client, platform::sw::kMaximize}}, 0},
        {"showwindow 0 restore", false, {{client, platform::sw::kRestore}}, 0},
        {"showwindow " + std::to_string(other) + " show", false, {{other, platform::sw::kShow}}, 0},
        // The first word is the handle: "HIDE" is none, and there is no mode.
        {"showwindow HIDE", false, {{client, platform::sw::kShowNa}}, client},
        {"showwindow 0 bogus", false, {{client, platform::sw::kShowNa}}, client},
        {"showwindow", true, {{client, platform::sw::kRestore}, {client, platform::sw::kShowNa}}, client},
    };
    for (const Case& c : cases) {
        platform.windows.shows.clear();
        platform.windows.SetForeground(other);
        platform.windows.Get(client).minimized = c.minimized;
        Run({c.line});
        EXPECT_EQ(platform.windows.shows, c.shows) << c.line;
        EXPECT_EQ(platform.windows.Foreground(), c.foreground ? c.foreground : other) << c.line;
    }
}

TEST_F(WindowStatements, FlashWithAWordFlashesTheWorkWindowElseTheMainWindow) {
    Run({"flash 1"});
    EXPECT_EQ(platform.windows.flashes, (std::vector<std::pair<platform::Hwnd, bool>>{{client, true}}));
    EXPECT_EQ(host.mainWindowFlashes.load(), 0);
    Run({"flash"});
    EXPECT_EQ(platform.windows.flashes.size(), 1u);
    EXPECT_EQ(host.mainWindowFlashes.load(), 1);
}

TEST_F(WindowStatements, PrintScreenCapturesTheAreaAsked) {
    platform.screen.screen = Pattern(1280, 1024, 0);
    platform.screen.windowImages[client] = Pattern(640, 480, 50);
    struct Case {
        std::string line;
        std::string file;
        int width, height;
        int fromX, fromY;  // the source point of the image's top left pixel
        bool window;
    };
    const Case cases[] = {
        {"printscreen 0 10 20 30 40 a.bmp", "a.bmp", 30, 40, 10, 20, false},
        {"printscreen 0 0 0 0 0 whole.png", "whole.png", 1280, 1024, 0, 0, false},  // BMP data, whatever the name
        {"printscreen 0 1200 1000 500 500 corner.bmp", "corner.bmp", 80, 24, 1200, 1000, false},
        {"printscreen 1 10 10 100 50 w.bmp", "w.bmp", 100, 50, 10, 10, true},
        {"printscreen 1 600 0 0 0 right.bmp", "right.bmp", 40, 480, 600, 0, true},
        {"printscreen 1 600 470 100 100 edge.bmp", "edge.bmp", 40, 10, 600, 470, true},
        // The file is the rest of the line, blanks and all.
        {"printscreen 0 0 0 0 0 c:\\my shots\\s  1.bmp", "c:\\my shots\\s  1.bmp", 1280, 1024, 0, 0, false},
    };
    for (const Case& c : cases) {
        Run({c.line});
        const Image24 shot = Bmp(c.file);
        ASSERT_EQ(shot.Width(), c.width) << c.line;
        ASSERT_EQ(shot.Height(), c.height) << c.line;
        const Image24& source = c.window ? platform.screen.windowImages[client] : platform.screen.screen;
        for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, c.height - 1}, {c.width / 2, c.height / 3}})
            EXPECT_EQ(shot.At(x, y), source.At(c.fromX + x, c.fromY + y)) << c.line << " at " << x << "," << y;
    }
}

TEST_F(WindowStatements, PrintScreenClampsCoordinatesFarOutside) {
    platform.screen.screen = Pattern(1280, 1024, 0);
    // An x below zero becomes the screen's width: the image lies beside the
    // screen and comes out black.
    Run({"printscreen 0 -5 0 10 10 left.bmp"});
    const Image24 shot = Bmp("left.bmp");
    ASSERT_EQ(shot.Width(), 10);
    EXPECT_EQ(shot.At(0, 0), 0u);
    // A width beyond twice the screen becomes the screen's width.
    Run({"printscreen 0 0 0 -99999 10 wide.bmp"});
    EXPECT_EQ(Bmp("wide.bmp").Width(), 1280);
    // Nothing left to capture: no file.
    Run({"printscreen 0 0 0 -5 10 none.bmp"});
    EXPECT_EQ(platform.files.contents.count("none.bmp"), 0u);
}

TEST_F(WindowStatements, PrintScreenSavesJpegWithTheScreenshotQuality) {
    platform.screen.screen = Pattern(1280, 1024, 0);
    Run({"printscreen 0 0 0 0 0 shot.jpg"});
    ASSERT_EQ(platform.screen.jpegs.count("shot.jpg"), 1u);
    EXPECT_EQ(platform.screen.jpegs["shot.jpg"].first.Width(), 1280);
    EXPECT_EQ(platform.screen.jpegs["shot.jpg"].second, 75);
    engine.Options().screenshotQuality = 40;
    Run({"printscreen 0 5 5 20 20 SHOT2.JPG"});
    ASSERT_EQ(platform.screen.jpegs.count("SHOT2.JPG"), 1u);
    EXPECT_EQ(platform.screen.jpegs["SHOT2.JPG"].second, 40);
    EXPECT_EQ(platform.screen.jpegs["SHOT2.JPG"].first.At(0, 0), platform.screen.screen.At(5, 5));
    EXPECT_EQ(platform.files.contents.count("shot.jpg"), 0u);
}

TEST_F(WindowStatements, PrintScreenOfAWindowThatCannotBeCapturedWritesNothing) {
    Run({"printscreen 1 0 0 0 0 none.bmp", "printscreen 12345 0 0 0 0 none2.bmp"});
    EXPECT_TRUE(platform.files.contents.empty());
    EXPECT_TRUE(host.Messages().empty());
    // Without a work window the foreground window is captured.
    s0->Unbind();
    platform.screen.windowImages[client] = Pattern(64, 32, 9);
    platform.windows.SetForeground(client);
    Run({"printscreen 1 0 0 0 0 fg.bmp"});
    EXPECT_EQ(Bmp("fg.bmp").Width(), 64);
}

// A window that cannot draw itself (under Wine, another process's window)
// is copied from the screen, with whatever covers it. The log says so once
// per window and run, whichever statement read the window.
TEST_F(WindowStatements, AWindowCopiedFromTheScreenIsNotedOncePerWindowAndRun) {
    test::FakeWindow o;
    o.className = "Other";
    o.rect = {0, 0, 64, 32};
    const platform::Hwnd copied = platform.windows.Add(o);
    const platform::Hwnd drawn = platform.windows.Add(o);
    for (const platform::Hwnd w : {client, copied, drawn}) platform.screen.windowImages[w] = Pattern(64, 32, 9);
    platform.screen.screenCopies = {client, copied};
    const std::string c = std::to_string(client);
    const auto note = [](platform::Hwnd w) {
        return "0: window " + std::to_string(w) + " drew nothing; the screen under it was used";
    };
    const std::vector<std::string> lines = {
        "printscreen 1 0 0 0 0 a.bmp",
        "set #c color (5 5 " + c + ")",
        "set #n findcolor (0 0 9 9 255 %p " + c + ")",
        "printscreen " + std::to_string(copied) + " 0 0 0 0 b.bmp",
        "printscreen " + std::to_string(drawn) + " 0 0 0 0 c.bmp",
        "set #c color (1 1 " + std::to_string(copied) + ")",
    };
    Run(lines);
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{note(client), note(copied)}));
    EXPECT_EQ(Bmp("a.bmp").Width(), 64) << "the copy is used all the same";
    Run(lines);
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{note(client), note(copied), note(client), note(copied)}));
}

TEST_F(WindowStatements, PrintScreenWithACoordinateThatIsNoNumberIsAnErrorOfTheStatement) {
    Run({"printscreen 0 ten 0 0 0 a.bmp"});
    EXPECT_FALSE(s0->IsRunning());
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_NE(host.Messages()[0].find("EConvertError"), std::string::npos) << host.Messages()[0];
}

TEST_F(WindowStatements, InjectionHandsTheTextOverAsAGlobalAtom) {
    platform.windows.Answer(0x4721, 0x4321);
    Run({"set #n 5", "injection go to #n"});
    EXPECT_EQ(platform.atoms.added, std::vector<std::string>{"go to 5"});
    const auto sent = platform.windows.Messages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (test::SentMessage{test::Delivery::Send, client, 0x4721, 0, 0}));
    EXPECT_EQ(sent[1], (test::SentMessage{test::Delivery::Send, client, 0x4721, 1, 0xC001}));
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(WindowStatements, InjectionWithoutTheAssistantPausesTheScript) {
    s0->SetDisplayed(true);
    Run({"injection hello", "set #after 1"});
    EXPECT_TRUE(s0->IsPaused());
    EXPECT_TRUE(s0->IsRunning());
    EXPECT_EQ(host.Messages(), std::vector<std::string>{"0: Injection v309.05+ not found"});
    EXPECT_EQ(host.PausedShown(), std::vector<int>{0});
    EXPECT_TRUE(platform.atoms.added.empty());
    // Resuming goes on with the next line.
    s0->Resume();
    ASSERT_TRUE(WaitUntil([&] { return s0->IsPaused() && s0->IsSuspended() && Num("after") == 1; }));
}

}  // namespace
}  // namespace dravnik
