// findcolor and findimage as scripts call them: their arguments, the three
// sources (the screen, a screenshot, a window's own image), coordinates
// with and without abs, the result arrays and every negative value.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

using platform::Colour;
using platform::Image24;
using platform::Rgb;

constexpr Colour kBackground = Rgb(40, 60, 80);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kMagenta = Rgb(255, 0, 255);
constexpr platform::Point kClientOrigin{104, 80};

// Files that live in memory, under a program folder of their own.
class MemoryFiles : public platform::FileService {
public:
    bool Exists(std::string_view path) override { return files.count(std::string(path)) != 0; }
    std::optional<std::string> ReadAll(std::string_view path) override {
        const auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::string ProgramFolder() override { return "C:\\Dravnik\\"; }
    std::map<std::string, std::string> files;
};

class HintHost : public test::RecordingHost {
public:
    void ShowHint(std::string_view text, std::uint32_t ms) override {
        std::lock_guard lock(mutex_);
        hints.emplace_back(std::string(text) + " / " + std::to_string(ms));
    }
    std::vector<std::string> hints;

private:
    std::mutex mutex_;
};

// A 16 x 16 picture with a distinct pixel at each point and a border in its
// own transparent colour.
Colour PicturePixel(int x, int y) {
    if (x == 0 || y == 0 || x == 15 || y == 15) return kMagenta;
    return Rgb(static_cast<std::uint8_t>(16 * x), static_cast<std::uint8_t>(16 * y),
               static_cast<std::uint8_t>((x + y) % 2 ? 200 : 30));
}

Image24 Picture() {
    Image24 p(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) p.Set(x, y, PicturePixel(x, y));
    return p;
}

class Search : public ::testing::Test {
protected:
    Search() {
        platform.Get().files = &files;
        s0 = std::make_shared<TScanThread>(engine, 0);
        s0->StartOnCallingThread();
        engine.SetScript(0, s0);
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Bob",
                                       .rect = {100, 50, 740, 530}, .clientOrigin = kClientOrigin,
                                       .client = {0, 0, 632, 446}, .processId = 77});
        s0->Bind(client);
        s0->LineWorkWindow = client;
        // The client area: background, a red square at (0, 0)-(99, 99) and
        // the picture at (300, 200).
        Image24& screen = platform.screen.screen;
        screen.FillRect({104, 80, 104 + 632, 80 + 446}, kBackground);
        screen.FillRect({104, 80, 204, 180}, kRed);
        screen.Blit(Picture(), 0, 0, 104 + 300, 80 + 200, 16, 16);
        files.files["C:\\Dravnik\\pic.bmp"] = platform::EncodeBmp(Picture());
    }
    ~Search() override { engine.ShutdownAll(); }

    std::string Value(const std::string& call) { return Substitution(*s0).Param("calc " + call, -1); }
    std::vector<ArrayRow> Rows(const char* name) {
        const auto a = s0->Vars().Array(name);
        return a ? a->Rows() : std::vector<ArrayRow>{{"<none>"}};
    }
    std::size_t RowCount(const char* name) { return Rows(name).size(); }

    test::FakePlatform platform;
    HintHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    ScriptEngine& engine = ready.Scripts();
    MemoryFiles files;
    std::shared_ptr<TScanThread> s0;
    platform::Hwnd client = 0;
};

// ---------------------------------------------------------------- findcolor

TEST_F(Search, FindColorOnARedAreaFindsEveryPixelOrAsManyAsAsked) {
    EXPECT_EQ(Value("findcolor (0 0 99 99 255 %p 1)"), "10000");
    const auto rows = Rows("p");
    ASSERT_EQ(rows.size(), 10000u);
    EXPECT_EQ(rows.front(), (ArrayRow{"0", "0"}));
    EXPECT_EQ(rows[1], (ArrayRow{"1", "0"}));
    EXPECT_EQ(rows.back(), (ArrayRow{"99", "99"}));
    // Type 1 took one capture, not a pixel at a time.
    EXPECT_EQ(platform.screen.pixelReads, 0);

    EXPECT_EQ(Value("findcolor (0 0 99 99 255 %p 1 5)"), "5");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}}));
    EXPECT_EQ(Value("findcolor (0 0 99 99 2 2 255 %p 1)"), "2500");
    EXPECT_EQ(Rows("p")[1], (ArrayRow{"2", "0"}));
    EXPECT_EQ(Rows("p")[50], (ArrayRow{"0", "2"}));
    // Nothing found: the array is left with no rows.
    EXPECT_EQ(Value("findcolor (0 0 99 99 12345 %p 1)"), "0");
    EXPECT_EQ(RowCount("p"), 0u);
}

struct ColourCase {
    const char* call;
    const char* value;
};

TEST_F(Search, ColourListsRangesAndDeviation) {
    Image24& screen = platform.screen.screen;
    const platform::Point at{kClientOrigin.x + 200, kClientOrigin.y + 300};
    screen.Set(at.x, at.y, Rgb(220, 30, 0));
    screen.Set(at.x + 1, at.y, Rgb(220, 30, 255));
    screen.Set(at.x + 2, at.y, Rgb(220, 75, 9));  // green 25 above 50
    screen.Set(at.x + 3, at.y, Rgb(175, 30, 9));  // red 25 below 200
    s0->Vars().SetNumeric("lo", 200);
    const ColourCase cases[] = {
        {"findcolor (200 300 209 300 (R(200-255) G(0-50)) %p 1)", "2"},  // any blue
        {"findcolor (200 300 209 300 (r(255-200)g(50-0)) %p 1)", "2"},   // either order, any case, joined
        {"findcolor (200 300 209 300 (R(200-255) G(0-50)) %p 1 0 10)", "4"},  // widened by 25 each side
        {"findcolor (200 300 209 300 (R(200-255) G(0-50)) %p 1 0 9)", "2"},   // 23 is not enough
        {"findcolor (200 300 209 300 (R(#lo-255) G(0-50)) %p 1)", "2"},
        {"findcolor (200 300 209 300 (R(200-255) R(40)) %p 1)", "9"},  // two ranges: the background has red 40
        {"findcolor (200 300 209 300 (R(200-255) G(0-50), 5258280) %p 1)", "8"},
        {"findcolor (200 300 209 300 (7878 0x00FFFFFF-0x0000DC) %p 1)", "3"},    // c1-c2 per channel
        {"findcolor (200 300 209 300 (7900) %p 1)", "1"},
        {"findcolor (200 300 209 300 01EDC %p 1)", "1"},  // a leading 0 is hexadecimal: 0x1EDC
        {"findcolor (200 300 209 300 7900 %p 1 0 50)", "1"},  // a single colour ignores deviation
        {"findcolor (200 300 209 300 () %p 1)", "0"},
    };
    for (const ColourCase& c : cases) EXPECT_EQ(Value(c.call), c.value) << c.call;
}

TEST_F(Search, AbsMeansScreenCoordinatesInAndOut) {
    const std::string inScreen = "findcolor (104 80 203 179 255 %p 1 3";
    EXPECT_EQ(Value(inScreen + " abs)"), "3");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"104", "80"}, {"105", "80"}, {"106", "80"}}));
    // abs may stand anywhere after the array.
    EXPECT_EQ(Value("findcolor (104 80 203 179 255 %p abs 1 3)"), "3");
    EXPECT_EQ(Rows("p")[2], (ArrayRow{"106", "80"}));
    // Type 2, one screenshot, gives the same.
    EXPECT_EQ(Value("findcolor (0 0 99 99 255 %p 2 3)"), "3");
    EXPECT_EQ(Rows("p")[2], (ArrayRow{"2", "0"}));
    EXPECT_EQ(Value("findcolor (104 80 203 179 255 %p 2 3 abs)"), "3");
    EXPECT_EQ(Rows("p")[2], (ArrayRow{"106", "80"}));
}

TEST_F(Search, AWindowHandleSearchesTheWindowsOwnImage) {
    // The window draws a red pixel at (30, 40) of its own image, which the
    // screen does not show (another window covers it).
    Image24 own(640, 480, kBackground);
    own.Set(30, 40, Rgb(1, 2, 3));
    platform.screen.windowImages[client] = own;
    const std::string handle = std::to_string(client);
    // The rectangle is relative to the window's corner; hits come in client
    // coordinates (the client area starts 4, 30 into the window), or on the
    // screen with abs.
    EXPECT_EQ(Value("findcolor (0 0 639 479 197121 %p " + handle + ")"), "1");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"26", "10"}}));
    EXPECT_EQ(Value("findcolor (0 0 639 479 197121 %p " + handle + " abs)"), "1");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"130", "90"}}));
    EXPECT_EQ(Value("findcolor (31 0 639 479 197121 %p " + handle + ")"), "0");
    // Beyond the window there is nothing to find.
    EXPECT_EQ(Value("findcolor (600 0 2000 0 5258280 %p " + handle + ")"), "40");
}

TEST_F(Search, FindColorArgumentsThatCannotBeReadLeaveTheArrayAlone) {
    const ColourCase cases[] = {
        {"findcolor (a 0 99 99 255 %p 1)", "-1"},
        {"findcolor (0 0 99 255 %p 1)", "-2"},                   // the array where the colour belongs
        {"findcolor (0 0 99 99 R(200-255) %p 1)", "-2"},         // a list without its parentheses
        {"findcolor (0 0 99 99 255 %p)", "-4"},
        {"findcolor (0 0 99 99 255 %p abs)", "-4"},
        {"findcolor (0 0 99 99 255 %p 0)", "-4"},
        {"findcolor (0 0 99 99 255 %p -3)", "-4"},
        {"findcolor (0 0 99 99 255 p 1)", "-1"},
        {"findcolor (0 0 99 99 255 %p x)", "-1"},
        {"findcolor (0 0 99 99 255 %p 1 many)", "-1"},
        {"findcolor (0 0 99 99 255 %p 1 0 wide)", "-1"},
        {"findcolor (0 0 99 99 0 1 255 %p 1)", "-1"},            // a step of 0 would never end
        {"findcolor (0 0 99 99 (R(300)) %p 1)", "-1"},
        {"findcolor (0 0 99 99 (R(200-255) %p 1)", "-1"},        // list unclosed: it swallows the rest
        {"findcolor (0 0 99 99 (red) %p 1)", "-1"},
        {"findcolor (0 0 99 99 (255-) %p 1)", "-1"},
        {"findcolor (0 0 99 99 (0x1000000) %p 1)", "-1"},
        {"findcolor (0 0 99 99)", "-1"},
        {"findcolor ()", "-1"},
        {"findcolor (0 0 99 99 255 %p.7 1)", "-1"},              // slot 7 has no script
    };
    for (const ColourCase& c : cases) {
        s0->Vars().SetArraySize("p", 0, 0)->Assign({{"kept"}});
        EXPECT_EQ(Value(c.call), c.value) << c.call;
        EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"kept"}})) << c.call;
    }
    // Without parentheses the name stays in the text.
    EXPECT_EQ(Value("findcolor"), "findcolor");
}

TEST_F(Search, ClientCoordinatesNeedAWorkWindowAndAFailedCaptureIsLogged) {
    s0->LineWorkWindow = 0;
    s0->Vars().SetArraySize("p", 0, 0)->Assign({{"kept"}});
    EXPECT_EQ(Value("findcolor (0 0 99 99 255 %p 1)"), "-1");
    EXPECT_EQ(Rows("p"), (std::vector<ArrayRow>{{"kept"}}));
    EXPECT_EQ(Value("findcolor (104 80 203 179 255 %p 1 abs)"), "10000");

    s0->Logging = true;
    EXPECT_EQ(Value("findcolor (0 0 9 9 255 %p 123456)"), "-1");  // no such window
    EXPECT_EQ(RowCount("p"), 0u);
    auto logs = host.Logs();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "0: error retrieving pictures");

    // findimage yields no count then either: -1, an empty array, the same line.
    s0->Vars().SetArraySize("i", 0, 0)->Assign({{"old"}});
    EXPECT_EQ(Value("findimage (0 0 9 9 (pic.bmp) %i 123456)"), "-1");
    EXPECT_EQ(RowCount("i"), 0u);
    logs = host.Logs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "0: error retrieving pictures"), 2);
}

TEST_F(Search, OffTheScreenIsNothingForTypeOneAndTwo) {
    EXPECT_EQ(Value("findcolor (-50 -50 -1 -1 0 %p 1 abs)"), "0");
    EXPECT_EQ(Value("findcolor (1270 0 1300 0 0 %p 2 abs)"), "10");
    EXPECT_EQ(Value("findcolor (-2000000000 0 2000000000 0 0 %p 1 abs)"), "1280");
}

TEST_F(Search, ResultsGoToAnotherSlotsArrayBySuffix) {
    auto s1 = std::make_shared<TScanThread>(engine, 1);
    engine.SetScript(1, s1);
    EXPECT_EQ(Value("findcolor (0 0 99 99 255 %found.1 1 2)"), "2");
    const auto a = s1->Vars().Array("found");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Rows(), (std::vector<ArrayRow>{{"0", "0"}, {"1", "0"}}));
}

TEST_F(Search, FindColorInASetLineRunByTheScript) {
    auto s2 = engine.CreateScript(2);
    s2->Bind(client);
    test::EngineFixture::Start(*s2, {"set #n findcolor (0 0 99 99 255 %p 1 7)", "set $s %p [7 1] %p [7 2]",
                                     "pause_script", "end_script"});
    ASSERT_TRUE(test::EngineFixture::WaitUntil([&] { return s2->IsPaused() && s2->IsSuspended(); }));
    EXPECT_EQ(s2->Vars().Numeric("n"), 7);
    EXPECT_EQ(s2->Vars().String("s"), "6 0");
}

// ---------------------------------------------------------------- findimage

TEST_F(Search, OneImageFoundGivesItsAccuracyAndTwoGiveTheirCount) {
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i)"), "100");
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"300", "200", "316", "216"}}));
    // A second copy, with one pixel of its 196 points wrong.
    Image24& screen = platform.screen.screen;
    screen.Blit(Picture(), 0, 0, 104 + 500, 80 + 100, 16, 16);
    screen.Set(104 + 500 + 7, 80 + 100 + 9, kBackground);
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i 1 80 5)"), "2");
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"500", "100", "516", "116"}, {"300", "200", "316", "216"}}));
    EXPECT_EQ(Value("findimage (400 0 639 479 (pic.bmp) %i 1 80)"), "99");  // 195 * 100 div 196
    EXPECT_EQ(Value("findimage (400 0 639 479 (pic.bmp) %i 1 100)"), "0");
    EXPECT_EQ(RowCount("i"), 0u);
    // abs, type 2 and a file named with its folder.
    files.files["D:\\pics\\pic.bmp"] = files.files["C:\\Dravnik\\pic.bmp"];
    EXPECT_EQ(Value("findimage (104 80 743 559 (D:\\pics\\pic.bmp) %i 2 100 5 abs)"), "100");
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"404", "280", "420", "296"}}));
}

TEST_F(Search, DeviationLetsEveryChannelDifferByItsShare) {
    Image24 shaded = Picture();
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            const Colour c = shaded.At(x, y);
            shaded.Set(x, y, Rgb(static_cast<std::uint8_t>(platform::RedOf(c) + 12), platform::GreenOf(c),
                                 platform::BlueOf(c)));
        }
    platform.screen.screen.Blit(shaded, 0, 0, 104 + 300, 80 + 200, 16, 16);
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i 1 100)"), "0");
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i 1 100 1 4)"), "0");  // 10
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i 1 100 1 5)"), "100");  // 12
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"300", "200", "316", "216"}}));
}

TEST_F(Search, TypeOneSeesPointsBeyondTheRectangleAScreenshotDoesNot) {
    // The anchor (the rarest colour, here the first point in row order)
    // lies in the rectangle, the rest of the picture below and right of it.
    const std::string rect = "300 200 302 202";
    EXPECT_EQ(Value("findimage (" + rect + " (pic.bmp) %i 1 100)"), "100");
    EXPECT_EQ(Value("findimage (" + rect + " (pic.bmp) %i 2 100)"), "0");
    EXPECT_EQ(Value("findimage (" + rect + " (pic.bmp) %i 2 1)"), "2");  // 4 of 196 points lie inside
}

TEST_F(Search, AWindowHandleSearchesItsImageForThePicture) {
    Image24 own(640, 480, kBackground);
    own.Blit(Picture(), 0, 0, 50, 60, 16, 16);
    platform.screen.windowImages[client] = own;
    const std::string handle = std::to_string(client);
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i " + handle + ")"), "100");
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"46", "30", "62", "46"}}));
    EXPECT_EQ(Value("findimage (0 0 639 479 (pic.bmp) %i " + handle + " 100 1 0 abs)"), "100");
    EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"150", "110", "166", "126"}}));
}

// A bitmap file header for a picture of w x h whose pixel data is `data`.
std::string BitmapHeader(std::int32_t w, std::int32_t h, std::uint16_t bits, std::uint32_t compression) {
    Image24 one(1, 1);
    std::string file = platform::EncodeBmp(one).substr(0, 54);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    file[28] = static_cast<char>(bits);
    put32(30, compression);
    return file;
}

TEST_F(Search, BitmapsThatCannotBeUsedGiveMinusFourAndAHint) {
    const std::string good = files.files["C:\\Dravnik\\pic.bmp"];
    files.files["C:\\Dravnik\\short.bmp"] = good.substr(0, good.size() - 7);
    files.files["C:\\Dravnik\\header.bmp"] = good.substr(0, 30);
    files.files["C:\\Dravnik\\text.bmp"] = "this is no picture at all, just words in a file";
    files.files["C:\\Dravnik\\empty.bmp"] = "";
    files.files["C:\\Dravnik\\huge.bmp"] = BitmapHeader(30000, 30000, 24, 0);
    files.files["C:\\Dravnik\\large.bmp"] = BitmapHeader(2100, 2100, 24, 0) + std::string(2100u * 6300u, '\0');
    files.files["C:\\Dravnik\\deep.bmp"] = BitmapHeader(2, 2, 32, 0) + std::string(16, '\x11');
    files.files["C:\\Dravnik\\packed.bmp"] = BitmapHeader(2, 2, 24, 1) + std::string(16, '\x11');
    files.files["C:\\Dravnik\\negative.bmp"] = BitmapHeader(-4, 4, 24, 0) + std::string(64, '\x11');
    const std::string problem = "Ошибка выполнения скрипта 3314  / 3000";
    const std::pair<const char*, std::string> cases[] = {
        {"nope.bmp", "File not found: C:\\Dravnik\\nope.bmp / 3000"},
        {"short.bmp", problem},
        {"header.bmp", problem},
        {"text.bmp", problem},
        {"empty.bmp", problem},
        {"huge.bmp", problem},
        {"large.bmp", problem},
        {"deep.bmp", problem},
        {"packed.bmp", problem},
        {"negative.bmp", problem},
    };
    for (const auto& [file, hint] : cases) {
        host.hints.clear();
        s0->Vars().SetArraySize("i", 0, 0)->Assign({{"old"}});
        EXPECT_EQ(Value(std::string("findimage (0 0 639 479 (") + file + ") %i)"), "-4") << file;
        EXPECT_EQ(host.hints, std::vector<std::string>{hint}) << file;
        EXPECT_EQ(RowCount("i"), 0u) << file;
    }
    // Nothing but the transparent colour: -4 without a hint.
    files.files["C:\\Dravnik\\blank.bmp"] = platform::EncodeBmp(Image24(8, 8, kMagenta));
    host.hints.clear();
    EXPECT_EQ(Value("findimage (0 0 639 479 (blank.bmp) %i)"), "-4");
    EXPECT_TRUE(host.hints.empty());
}

TEST_F(Search, FindImageArgumentsThatCannotBeRead) {
    const ColourCase cases[] = {
        {"findimage (0 0 639 479 pic.bmp %i)", "-2"},
        {"findimage (0 0 639 479 %i)", "-2"},
        {"findimage (0 0 639 479 () %i)", "-3"},
        {"findimage (0 0 639 479 ( ) %i)", "-3"},
        {"findimage (0 0 639 479 %i (pic.bmp))", "-3"},
        {"findimage (0 0 639 479 (pic.bmp %i)", "-1"},  // the file swallows the array
        {"findimage (0 0 x 479 (pic.bmp) %i)", "-1"},
        {"findimage (0 0 639 479 (pic.bmp) i)", "-1"},
        {"findimage (0 0 639 479 (pic.bmp))", "-1"},
        {"findimage (0 0 639 479 (pic.bmp) %i 0)", "-1"},
        {"findimage (0 0 639 479 (pic.bmp) %i 1 most)", "-1"},
        {"findimage (0 0 639 479 (pic.bmp) %i 1 80 all)", "-1"},
        {"findimage (0 0 639 479 (pic.bmp) %i 1 80 1 x)", "-1"},
    };
    for (const ColourCase& c : cases) {
        s0->Vars().SetArraySize("i", 0, 0)->Assign({{"kept"}});
        EXPECT_EQ(Value(c.call), c.value) << c.call;
        EXPECT_EQ(Rows("i"), (std::vector<ArrayRow>{{"kept"}})) << c.call;
    }
    // A negative deviation is none; quotes around the name are dropped.
    EXPECT_EQ(Value("findimage (0 0 639 479 (\"pic.bmp\") %i 1 100 1 -5)"), "100");
}

}  // namespace
}  // namespace dravnik::core
