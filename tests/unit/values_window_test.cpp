// Values of the script's surroundings: time, script state, the screen, the
// mouse, windows and colours, read through the fake platform.
#include <gtest/gtest.h>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class SurroundingValues : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Bob",
                                       .rect = {100, 50, 740, 530}, .clientOrigin = {104, 80},
                                       .client = {0, 0, 632, 446}, .processId = 77});
        notepad = platform.windows.Add({.className = "Notepad", .text = "notes.txt - Notepad",
                                        .rect = {0, 0, 400, 300}, .clientOrigin = {}, .client = {}, .processId = 12});
        s0->Bind(client);
    }
    std::string Value(std::string_view expression) {
        return Substitution(*s0).Param("msg " + std::string(expression), -1);
    }

    std::shared_ptr<TScanThread> s0;
    platform::Hwnd client = 0, notepad = 0;
};

TEST_F(SurroundingValues, DateAndTimeComeFromOneReading) {
    platform.time.now = {2012, 3, 7, 9, 5, 4, 0, 3};
    EXPECT_EQ(Value("year month day"), "2012 03 07");
    // Cut from the long time text "9:05:04".
    EXPECT_EQ(Value("hour min sec"), "9 05 04");
}

TEST_F(SurroundingValues, DayOfWeek) {
    const std::pair<const char*, const char*> cases[] = {
        {"dayofweek (2012 11 16)", "5"},  // a Friday
        {"dayofweek (2000 1 2)", "0"},    // a Sunday
        {"dayofweek (2024 2 29)", "4"},   // leap day, a Thursday
        {"dayofweek (2012 x 16)", ""},
    };
    s0->Logging = true;
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Value(expression), expected) << expression;
    const auto logs = host.Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs.back().find("Wrong parameter specified"), std::string::npos);
}

TEST_F(SurroundingValues, ScriptState) {
    s0->errorlevel = 3;
    EXPECT_EQ(Value("workwindow workwindowpid current_script errorlevel"),
              std::to_string(client) + " 77 0 3");
}

class CaptionHost : public test::RecordingHost {
public:
    std::string CapturedPointCaption(bool absolute) override { return absolute ? "500, 60" : "12, 345"; }
    std::string CapturedColourCaption() override { return "clRed"; }
};

TEST_F(SurroundingValues, CapturedPointIsReadFromItsCaption) {
    CaptionHost captions;
    actions::ReadyEngine otherEngine(platform.Get(), captions, profiles);
    ScriptEngine& other = otherEngine.Scripts();
    auto s = std::make_shared<TScanThread>(other, 1);
    s->StartOnCallingThread();
    other.SetScript(1, s);
    EXPECT_EQ(Substitution(*s).Param("msg defx defy defxabs defyabs", -1), "12 345 500 60");
    // A caption that is no number reads as 0.
    EXPECT_EQ(Substitution(*s).Param("msg defcolor", -1), "0");
    other.ShutdownAll();
}

TEST_F(SurroundingValues, MouseIsRelativeToTheWorkWindowsClientArea) {
    platform.input.SetCursorPos({150, 100});
    EXPECT_EQ(Value("mousepos_x mousepos_y mouseposabs_x mouseposabs_y"), "46 20 150 100");
    EXPECT_EQ(Value("windowfromcursor"), std::to_string(client));
}

TEST_F(SurroundingValues, FindWindowOrderOfMatches) {
    const std::pair<std::string, std::string> cases[] = {
        {"findwindow (notes.txt - notepad)", std::to_string(notepad)},  // whole title, any case
        {"findwindow (ultima online)", std::to_string(client)},         // class, any case
        {"findwindow (ULTIMA)", std::to_string(client)},                // beginning of a title
        {"findwindow (Bob)", std::to_string(client)},                   // inside a title
        {"findwindow (nothing like it)", "0"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Value(expression), expected) << expression;
}

TEST_F(SurroundingValues, WindowTexts) {
    EXPECT_EQ(Value("getwindowtext (0)"), "Ultima Online - Bob");
    EXPECT_EQ(Value("getwindowtext (" + std::to_string(notepad) + ")"), "notes.txt - Notepad");
    EXPECT_EQ(Value("setwindowtext (" + std::to_string(notepad) + " new title here)"), "1");
    EXPECT_EQ(platform.windows.Text(notepad, 255), "new title here");
}

TEST_F(SurroundingValues, WindowFromPointFindsEveryLayerAndShowsThemAgain) {
    // The client is above Notepad where they overlap.
    EXPECT_EQ(Value("windowfrompoint (200 100)"), std::to_string(client));
    EXPECT_EQ(Value("windowfrompoint (200 100 a)"), std::to_string(client) + "/" + std::to_string(notepad));
    EXPECT_TRUE(platform.windows.Visible(notepad));
    EXPECT_TRUE(platform.windows.Visible(client));
    EXPECT_EQ(Value("windowfrompoint (x 100)"), "");
}

TEST_F(SurroundingValues, ColourOfAClientPointAndOfTheScreen) {
    platform.screen.screen.Set(114, 100, 0x0000FF);      // client (10, 20)
    platform.screen.screen.Set(5, 6, 0x00FF00);
    EXPECT_EQ(Value("color (10 20)"), std::to_string(0x0000FF));
    EXPECT_EQ(Value("color (5 6 abs)"), std::to_string(0x00FF00));
    // From the window's own image: the client (10, 20) is (14, 50) of the frame.
    platform::Image24 image(640, 480);
    image.Set(14, 50, 0x123456);
    platform.screen.windowImages[client] = image;
    EXPECT_EQ(Value("color (10 20 " + std::to_string(client) + ")"), std::to_string(0x123456));
    // Black on the screen is asked of the window's image.
    EXPECT_EQ(Value("color (10 20)"), std::to_string(0x0000FF));
    platform.screen.screen.Set(114, 100, 0);
    EXPECT_EQ(Value("color (10 20)"), std::to_string(0x123456));
}

}  // namespace
}  // namespace dravnik::core
