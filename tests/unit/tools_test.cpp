// The tools that need no script: the texts a player types into their fields
// (clicker intervals and counts, text macro pauses), the screenshot file
// names, and the messages a clicker row, a text macro and auto-move send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/messages.h"
#include "support/fake_platform.h"
#include "tools/auto_move.h"
#include "tools/clicker.h"
#include "tools/input_texts.h"
#include "tools/screenshot.h"
#include "tools/screenshot_names.h"
#include "tools/text_macro.h"

namespace dravnik {
namespace {

namespace wm = platform::wm;
using test::Delivery;
using test::SentMessage;

// ---------------------------------------------------------------- typed texts

TEST(ToolTexts, IntervalsAndTheirRandomPart) {
    // Each case is checked twice. Once with a random callback that returns 0, and once with one
    // that returns n-1, the largest value below the range n it is given.
    struct Case {
        const char* text;
        std::int32_t lowest;   // with a random part of 0
        std::int32_t highest;  // with the largest random part
    };
    // Worked cases: "1000+500" gives 1000 + 1 + r for r from 0 to 499, so 1001..1500. "1000 - 500"
    // and "1000+-7" read the sign only as a separator. "250x" gives 251 whatever the random part.
    // Zero, negative, empty, text first, text after the random part and an overflowing base or sum
    // all give -1.
    const Case cases[] = {
        {"1000", 1000, 1000},     {"250", 250, 250},         {"250x", 251, 251},   {"1000+500", 1001, 1500},
        {"1000 - 500", 1001, 1500}, {"1000+-7", 1001, 1007}, {" 40", 40, 40},      {"0", -1, -1},
        {"-5", -1, -1},           {"", -1, -1},              {"x100", -1, -1},     {"1000+500x", -1, -1},
        {"99999999999", -1, -1},  {"2147483647+9", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tools::ParseInterval(c.text, [](std::int32_t) { return 0; }), c.lowest);
        EXPECT_EQ(tools::ParseInterval(c.text, [](std::int32_t n) { return n - 1; }), c.highest);
    }
}

TEST(ToolTexts, CountsAreEndlessUnlessWholeNumbers) {
    // Whole numbers pass through as written, zero and negatives included. Any other text gives -1,
    // which CountDown treats as endless.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"3", 3}, {"0", 0}, {"-1", -1}, {"abc", -1}, {"", -1}, {"10x", -1}, {"-7", -7}};
    for (const auto& [text, count] : cases) EXPECT_EQ(tools::ParseCount(text), count) << text;
}

TEST(ToolTexts, MacroPauses) {
    // A plain number is milliseconds. The suffix S, M or H, in either case, multiplies by 1000,
    // 60000 or 3600000 (for example "3m" gives 3 × 60000 = 180000). An empty field means no pause.
    // An unknown suffix, a suffix alone or a fraction gives nullopt.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"", 0},           {"0", 0},          {"800", 800},          {"2S", 2000},       {"2s", 2000},
        {"1M", 60000},     {"3m", 180000},    {"1h", 3600000},       {"2X", std::nullopt}, {"S", std::nullopt},
        {"1.5S", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, ms] : cases) EXPECT_EQ(tools::ParsePause(text), ms) << text;
}

// ---------------------------------------------------------------- screenshot names

platform::DirEntry File(const char* name, std::uint32_t attributes = platform::fileattr::kArchive) {
    platform::DirEntry e;
    e.name = name;
    // The archive attribute by default makes the entry an ordinary file.
    e.attributes = attributes;
    return e;
}

TEST(ScreenshotNames, TheNextNumberAfterThePicturesOfTheFolder) {
    struct Case {
        std::vector<platform::DirEntry> entries;
        const char* next;
    };
    // Only names of the form "Pic", digits and a three-letter extension count, in any case of
    // letters. The highest number plus one is padded to three digits: "pic007" gives Pic008. A
    // wider number such as 1000 keeps its width.
    const Case cases[] = {
        {{}, "C:\\shots\\Pic001"},
        {{File("Pic001.bmp"), File("pic007.jpg"), File("Picture.bmp")}, "C:\\shots\\Pic008"},
        {{File("Pic1000.bmp")}, "C:\\shots\\Pic1001"},
        {{File("PIC041.png"), File("notes.txt")}, "C:\\shots\\Pic042"},
        // Not counted: a folder, a four-letter extension, no extension.
        {{File("Pic500", platform::fileattr::kDirectory), File("Pic200.jpeg"), File("Pic300")}, "C:\\shots\\Pic001"},
    };
    for (const Case& c : cases) EXPECT_EQ(tools::NumberedName("C:\\shots\\", c.entries), c.next);
}

TEST(ScreenshotNames, TheFolderIsTheFieldUpToItsLastBackslash) {
    // With no backslash at all, the folder is empty. FieldWithSeparator adds a backslash only when
    // one is missing.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\shots\\", "C:\\shots\\"}, {"C:\\shots", "C:\\"}, {"shots", ""}, {"", ""}};
    for (const auto& [field, folder] : cases) EXPECT_EQ(tools::FolderOfField(field), folder) << field;
    EXPECT_EQ(tools::FieldWithSeparator("C:\\shots"), "C:\\shots\\");
    EXPECT_EQ(tools::FieldWithSeparator("C:\\shots\\"), "C:\\shots\\");
}

TEST(ScreenshotNames, TimeStampsAndTheSecondAfter) {
    struct Case {
        platform::LocalTime now;
        const char* name;
        const char* later;
    };
    // Names are day.month_hour.minute.second, each zero-padded. NextSecond carries through minute,
    // hour, day, month and year. A leap-year February gets a 29th day, while a common year rolls
    // on to the first of March.
    const Case cases[] = {
        {{2026, 12, 14, 23, 5, 9, 0, 1}, "Pic14.12_23.05.09", "Pic14.12_23.05.10"},
        {{2026, 12, 14, 23, 59, 59, 0, 1}, "Pic14.12_23.59.59", "Pic15.12_00.00.00"},
        {{2026, 12, 31, 23, 59, 59, 0, 4}, "Pic31.12_23.59.59", "Pic01.01_00.00.00"},
        {{2028, 2, 28, 23, 59, 59, 0, 1}, "Pic28.02_23.59.59", "Pic29.02_00.00.00"},
        {{2027, 2, 28, 23, 59, 59, 0, 0}, "Pic28.02_23.59.59", "Pic01.03_00.00.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tools::TimeStampedName("", c.now), c.name);
        EXPECT_EQ(tools::TimeStampedName("", tools::NextSecond(c.now)), c.later);
    }
}

// Within one second the second press takes the next second's name; the
// third replaces that picture.
TEST(Screenshots, ThreePressesInOneSecond) {
    test::FakePlatform fake;
    fake.time.now = {2026, 12, 14, 10, 20, 30, 0, 1};
    tools::ScreenshotOptions options;
    options.pathField = "D:\\shots\\";
    options.timeStamped = true;
    options.jpeg = false;
    std::vector<std::string> written;
    for (int press = 0; press < 3; ++press) {
        const tools::ScreenshotResult r = tools::TakeScreenshot(fake.Get(), options, 0);
        EXPECT_EQ(r.failure, tools::ScreenshotFailure::None);
        written.push_back(r.file);
    }
    // The third press writes over the second file instead of moving on to yet another second.
    EXPECT_EQ(written, (std::vector<std::string>{"D:\\shots\\Pic14.12_10.20.30.bmp", "D:\\shots\\Pic14.12_10.20.31.bmp",
                                                 "D:\\shots\\Pic14.12_10.20.31.bmp"}));
    platform::Image24 back;
    // The first file decodes as a BMP of the fake screen's full size.
    ASSERT_TRUE(platform::DecodeBmp(fake.files.contents["D:\\shots\\Pic14.12_10.20.30.bmp"], back));
    EXPECT_EQ(back.Width(), fake.screen.screen.Width());
    EXPECT_EQ(back.Height(), fake.screen.screen.Height());
}

// Every failing step says so with its own message, and a failed save
// leaves no file under the name.
TEST(Screenshots, FailuresNameTheirStep) {
    test::FakePlatform fake;
    tools::ScreenshotOptions options;
    options.pathField = "D:\\shots\\";
    options.source = tools::ScreenshotSource::ActiveWindow;  // no window is in front
    // With no window in front, the capture fails before any file name is used.
    EXPECT_EQ(tools::TakeScreenshot(fake.Get(), options, 0).failure, tools::ScreenshotFailure::Capture);
    options.source = tools::ScreenshotSource::AllScreen;
    options.jpeg = true;  // the fake has no JPEG encoder
    // An encoder failure is reported as Other, not Save. The next line checks that nothing was
    // written, not even a partial file.
    EXPECT_EQ(tools::TakeScreenshot(fake.Get(), options, 0).failure, tools::ScreenshotFailure::Other);
    EXPECT_TRUE(fake.files.contents.empty());
    // Every failure kind, including the ones no test triggers, has a text to show.
    for (auto f : {tools::ScreenshotFailure::Name, tools::ScreenshotFailure::Capture, tools::ScreenshotFailure::Save,
                   tools::ScreenshotFailure::Other})
        EXPECT_FALSE(tools::ScreenshotFailureText(f).empty());
}

// ---------------------------------------------------------------- messages

class ToolMessages : public ::testing::Test {
protected:
    ToolMessages() {
        test::FakeWindow w;
        w.className = "Ultima Online";
        w.rect = {100, 50, 756, 570};
        w.clientOrigin = {108, 80};
        w.client = {0, 0, 640, 480};
        // The client area sits at (108, 80) on the screen, so client points are screen points
        // minus that origin.
        client_ = fake_.windows.Add(w);
    }
    std::vector<SentMessage> Sent() const { return fake_.windows.Messages(); }
    test::FakePlatform fake_;
    platform::Hwnd client_ = 0;
};

TEST_F(ToolMessages, ALeftClickIsSentWithItsCursorMessages) {
    tools::Click(*fake_.Get().windows, client_, tools::ClickKind::LeftClick, {30, 40});
    const platform::LParam at = platform::PackPoint(30, 40);
    auto setCursor = [&](std::uint32_t msg) {
        // For WM_SETCURSOR, the low word 1 is the client-area hit test and the high word carries
        // the mouse message that follows.
        return SentMessage{Delivery::Send, client_, wm::kSetCursor, client_, static_cast<platform::LParam>(1 | (msg << 16))};
    };
    // A WM_SETCURSOR goes before the move and before the press. The press carries wParam 1, the
    // left-button flag, and the release carries 0.
    EXPECT_EQ(Sent(), (std::vector<SentMessage>{setCursor(wm::kMouseMove),
                                                {Delivery::Send, client_, wm::kMouseMove, 0, at},
                                                setCursor(wm::kLButtonDown),
                                                {Delivery::Send, client_, wm::kLButtonDown, 1, at},
                                                {Delivery::Send, client_, wm::kLButtonUp, 0, at}}));
}

TEST_F(ToolMessages, TheFourClickKinds) {
    struct Case {
        tools::ClickKind kind;
        std::size_t messages;
        Delivery delivery;
    };
    // Only the double left click is posted; the other kinds are sent. The message counts pin down
    // each full sequence.
    const Case cases[] = {{tools::ClickKind::DoubleLeft, 10, Delivery::Post},
                          {tools::ClickKind::DoubleRight, 12, Delivery::Send},
                          {tools::ClickKind::LeftClick, 5, Delivery::Send},
                          {tools::ClickKind::RightClick, 8, Delivery::Send}};
    for (const Case& c : cases) {
        fake_.windows.ClearMessages();
        tools::Click(*fake_.Get().windows, client_, c.kind, {1, 2});
        const std::vector<SentMessage> sent = Sent();
        ASSERT_EQ(sent.size(), c.messages);
        for (const SentMessage& m : sent) EXPECT_EQ(m.delivery, c.delivery);
    }
}

TEST_F(ToolMessages, KeysSendTheirCharacterAndTheBackspaceOnlyWhenTheyHaveOne) {
    const int a = 29, f5 = 4;  // entries of the key name table
    tools::PressKey(*fake_.Get().input, *fake_.Get().windows, client_, a, true);
    // The key-down lParam holds a repeat count of 1 and the scan-code field in bits 16–23.
    const platform::LParam down = (30 << 16) | 1;
    // On release, bits 30 and 31 are also set: the key was down and is now going up.
    const auto up = static_cast<platform::LParam>(0xC0000001u | (30u << 16));
    // The character comes between down and up, and a backspace (8) follows the release.
    EXPECT_EQ(Sent(), (std::vector<SentMessage>{{Delivery::Send, client_, wm::kKeyDown, 'A', down},
                                                {Delivery::Send, client_, wm::kChar, 'A', up, true},
                                                {Delivery::Send, client_, wm::kKeyUp, 'A', up},
                                                {Delivery::Send, client_, wm::kChar, 8, up, true}}));
    fake_.windows.ClearMessages();
    tools::PressKey(*fake_.Get().input, *fake_.Get().windows, client_, f5, true);
    const std::vector<SentMessage> sent = Sent();
    // A key with no character, such as F5, sends just its down and up.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].message, wm::kKeyDown);
    EXPECT_EQ(sent[1].message, wm::kKeyUp);
}

TEST(ClickerCount, ANumberOfActsThenStop) {
    std::int32_t remaining = 3;
    int acts = 0;
    while (tools::CountDown(remaining) == tools::TickStep::Act) ++acts;
    EXPECT_EQ(acts, 3);
    std::int32_t endless = -1;
    // A negative count never runs out.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(tools::CountDown(endless), tools::TickStep::Act);
}

TEST_F(ToolMessages, AMacroTypesItsLinesWithThePauseBetween) {
    tools::TextMacro macro;
    macro.pause = "2S";
    macro.lines = {"hi", "", "yo"};
    std::vector<std::uint32_t> waits;
    // The empty line types nothing, not even a carriage return, and takes no pause. That leaves a
    // single 2000 ms wait between "hi" and "yo".
    ASSERT_TRUE(tools::TypeMacro(fake_.Get(), client_, macro, "", [&](std::uint32_t ms) { waits.push_back(ms); }));
    EXPECT_EQ(waits, std::vector<std::uint32_t>{2000});
    std::string typed;
    for (const SentMessage& m : Sent()) {
        EXPECT_EQ(m.delivery, Delivery::Post);
        typed += static_cast<char>(m.wParam);
    }
    EXPECT_EQ(typed, "hi\ryo\r");
    // Every character is posted, each typed line ends with "\r", and the client is brought to the
    // front.
    EXPECT_EQ(fake_.windows.Foreground(), client_);

    // A pause that is no pause text ends the typing after the first line.
    fake_.windows.ClearMessages();
    macro.pause = "2X";
    EXPECT_FALSE(tools::TypeMacro(fake_.Get(), client_, macro, "", nullptr));
    // Three characters, "h", "i" and "\r", are the first line; typing then stops with false.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ToolMessages, AutoMoveTypesTheCountBetweenPressAndRelease) {
    // Screen (208, 180) minus the client origin (108, 80) gives the press point (100, 100).
    fake_.input.SetCursorPos({208, 180});  // client 100, 100
    tools::DragOrder order;
    order.preset = {300, 240};
    order.count = 25;
    std::vector<std::uint32_t> waits;
    ASSERT_TRUE(tools::Drag(fake_.Get(), order, [&](std::uint32_t ms) { waits.push_back(ms); }));
    std::vector<std::uint32_t> messages;
    std::string characters;
    for (const SentMessage& m : Sent()) {
        messages.push_back(m.message);
        if (m.message == wm::kChar) characters += static_cast<char>(m.wParam);
    }
    // The press comes at the cursor, the move goes to the preset point, the count is typed while
    // the button is held, and the release comes at the preset.
    EXPECT_EQ(messages, (std::vector<std::uint32_t>{wm::kSetCursor, wm::kLButtonDown, wm::kMouseMove, wm::kChar,
                                                    wm::kChar, wm::kChar, wm::kLButtonUp}));
    EXPECT_EQ(characters, "25\r");
    EXPECT_EQ(Sent()[1].lParam, platform::PackPoint(100, 100));
    EXPECT_EQ(Sent().back().lParam, platform::PackPoint(300, 240));
    // One 350 ms wait falls between the press and the typing, and one between the typing and the
    // release.
    EXPECT_EQ(waits, (std::vector<std::uint32_t>{350, 350}));
}

TEST(AutoMove, DelaysAreNumbersOrNothing) {
    EXPECT_EQ(tools::ParseDelay(""), 0u);
    EXPECT_EQ(tools::ParseDelay("0"), 0u);
    EXPECT_EQ(tools::ParseDelay("350"), 350u);
    // Unlike ParsePause, a delay takes no suffix: only digits or nothing.
    EXPECT_EQ(tools::ParseDelay("3s"), std::nullopt);
}

TEST(MacroStrip, ButtonsFitTheScreenUpTo22) {
    // The numbers fit one button per 64 pixels less one, capped at 22. For example, 1024 / 64 = 16
    // gives 15. A width under 64 gives 0, never a negative count.
    const std::pair<int, int> cases[] = {{1024, 15}, {1280, 19}, {800, 11}, {1600, 22}, {3000, 22}, {60, 0}};
    for (const auto& [width, buttons] : cases) EXPECT_EQ(tools::MacroButtonCount(width), buttons) << width;
}

}  // namespace
}  // namespace dravnik
