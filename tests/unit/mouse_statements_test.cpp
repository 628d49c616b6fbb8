// The mouse statements on the fake platform: the messages of the plain and
// p families in order with their wParam and packed points, the events of
// the k family, abs points, the saved cursor, wheel amounts, drag, and the
// conversion errors of bad words.
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace dravnik::test {
namespace {

namespace wm = platform::wm;
using platform::PackPoint;

// Mouse tests reuse the input fixture's client window, origin and message helpers.
class MouseStatements : public InputFixture {};

// ---------------------------------------------------------------- message sequences

struct SequenceCase {
    // The statement as written in a script.
    const char* line;
    // How each message goes out: posted, or through the window manager's own post service.
    Delivery delivery;
    // Mouse messages (WM_SETCURSOR written as the message it announces, with
    // wParam -1) with their wParam; every one carries the point (7, 9).
    std::vector<std::pair<std::uint32_t, WParam>> steps;
};

// A wParam of all ones marks a step that is the cursor message announcing the message, not the
// message itself.
constexpr WParam kCur = ~WParam{0};
constexpr std::uint32_t MM = wm::kMouseMove, LD = wm::kLButtonDown, LU = wm::kLButtonUp, RD = wm::kRButtonDown,
                        RU = wm::kRButtonUp, MD = wm::kMButtonDown, MU = wm::kMButtonUp, WH = wm::kMouseWheel;

// Button flags in wParam are 1 left, 2 right and 16 middle, with 8 for ^ and 4 for ~, so ^~ adds
// 12. A press carries its own button's flag, and a release carries only the modifiers. Wheel
// amounts sit in the high word at 120 per notch: 3 gives 360, down 2 gives 0xFF10 (-240), and down
// 1 gives 0xFF88 (-120). wheel_up with -1 still gives one notch.
const SequenceCase kSequences[] = {
    {"left 7 9", Delivery::Post, {{MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}}},
    {"left 7 9 ^~", Delivery::Post, {{MM, kCur}, {MM, 12}, {LD, kCur}, {LD, 13}, {LU, 12}}},
    {"left 7 9 l", Delivery::Post, {{MM, kCur}, {MM, 1}, {LD, kCur}, {LD, 1}, {LU, 1}}},
    {"right 7 9", Delivery::Post,
     {{MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {MM, kCur}, {MM, 2}, {RU, kCur}, {RU, 0}}},
    {"middle 7 9 @M", Delivery::Post, {{MM, kCur}, {MM, 16}, {MD, kCur}, {MD, 16}, {MU, 16}}},
    {"double_left 7 9", Delivery::Post,
     {{MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}, {MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}}},
    {"double_right 7 9", Delivery::Post,
     {{MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {RU, kCur}, {RU, 0},
      {MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {RU, kCur}, {RU, 0}}},
    {"double_middle 7 9", Delivery::Post,
     {{MM, kCur}, {MM, 0}, {MD, kCur}, {MD, 16}, {MU, 0}, {MM, kCur}, {MM, 0}, {MD, kCur}, {MD, 16}, {MU, 0}}},
    {"left_down 7 9", Delivery::Post, {{LD, 0}}},
    {"left_up 7 9 r", Delivery::Post, {{LU, 2}}},
    {"right_down 7 9", Delivery::Post, {{RD, 0}}},
    {"right_up 7 9", Delivery::Post, {{RU, 0}}},
    {"middle_down 7 9 ^", Delivery::Post, {{MD, 8}}},
    {"middle_up 7 9", Delivery::Post, {{MU, 0}}},
    {"wheel_up 7 9 3", Delivery::Post, {{WH, 360u << 16}}},
    {"wheel_down 7 9 ^ 2", Delivery::Post, {{WH, (0xFF10u << 16) | 8}}},
    {"wheel_up 7 9 -1", Delivery::Post, {{WH, 120u << 16}}},
    // The p family: the same messages through the window manager's own
    // post service; pright releases at once.
    {"pleft 7 9", Delivery::DirectPost, {{MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}}},
    {"pright 7 9", Delivery::DirectPost, {{MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {RU, 0}}},
    {"pmiddle 7 9", Delivery::DirectPost, {{MM, kCur}, {MM, 0}, {MD, kCur}, {MD, 16}, {MU, 0}}},
    {"double_pleft 7 9", Delivery::DirectPost,
     {{MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}, {MM, kCur}, {MM, 0}, {LD, kCur}, {LD, 1}, {LU, 0}}},
    {"double_pright 7 9", Delivery::DirectPost,
     {{MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {RU, 0}, {MM, kCur}, {MM, 0}, {RD, kCur}, {RD, 2}, {RU, 0}}},
    {"double_pmiddle 7 9", Delivery::DirectPost,
     {{MM, kCur}, {MM, 0}, {MD, kCur}, {MD, 16}, {MU, 0}, {MM, kCur}, {MM, 0}, {MD, kCur}, {MD, 16}, {MU, 0}}},
    {"pleft_down 7 9", Delivery::DirectPost, {{LD, 0}}},
    {"pleft_up 7 9", Delivery::DirectPost, {{LU, 0}}},
    {"pright_down 7 9", Delivery::DirectPost, {{RD, 0}}},
    {"pright_up 7 9", Delivery::DirectPost, {{RU, 0}}},
    {"pmiddle_down 7 9", Delivery::DirectPost, {{MD, 0}}},
    {"pmiddle_up 7 9", Delivery::DirectPost, {{MU, 0}}},
    {"pwheel_down 7 9 1", Delivery::DirectPost, {{WH, 0xFF88u << 16}}},
    {"pwheel_up 7 9 ~ 1", Delivery::DirectPost, {{WH, (120u << 16) | 4}}},
};

TEST_F(MouseStatements, EachStatementSendsItsSequenceInOrder) {
    // Each case starts from a clear log and builds its expected list: a cursor message for marked
    // steps, otherwise the message with the packed point (7, 9).
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        std::vector<SentMessage> expected;
        for (const auto& [m, wp] : c.steps)
            expected.push_back(wp == kCur ? Cursor(c.delivery, m) : Msg(c.delivery, m, wp, PackPoint(7, 9)));
        EXPECT_EQ(Sent(), expected);
        // Message statements must not create any real input events.
        EXPECT_TRUE(platform.input.Events().empty()) << "the real cursor stays where it is";
    }
}

TEST_F(MouseStatements, NewClickMethodPressesOnceBeforeTheCursorMessage) {
    // With the new click method, left and right send an extra button-down with wParam 0 before the
    // cursor message for the press.
    engine.Options().useNewClickMethod = true;
    const auto p = PackPoint(7, 9);
    const Delivery d = Delivery::Post;
    Line("left 7 9");
    EXPECT_EQ(Sent(), (std::vector<SentMessage>{Cursor(d, MM), Msg(d, MM, 0, p), Msg(d, LD, 0, p), Cursor(d, LD),
                                                Msg(d, LD, 1, p), Msg(d, LU, 0, p)}));
    Clear();
    Line("right 7 9");
    EXPECT_EQ(Sent(), (std::vector<SentMessage>{Cursor(d, MM), Msg(d, MM, 0, p), Msg(d, RD, 0, p), Cursor(d, RD),
                                                Msg(d, RD, 2, p), Msg(d, RU, 0, p)}));
    // Only left and right know the new method.
    Clear();
    // pleft and double_left keep their usual 5 and 10 messages; only left and right change.
    Line("pleft 7 9");
    EXPECT_EQ(Sent().size(), 5u);
    Clear();
    Line("double_left 7 9");
    EXPECT_EQ(Sent().size(), 10u);
}

TEST_F(MouseStatements, TheClickDelaySeparatesPressAndReleaseAndEndsOnStop) {
    // A click delay of 40 ticks is waited between press and release on the fake clock.
    s0->mouseClickDelay = 40;
    std::uint32_t before = platform.time.ticks;
    Line("left 1 1");
    EXPECT_GE(platform.time.ticks - before, 40u);
    before = platform.time.ticks;
    // double_kleft waits three times, so at least 3 × 40 = 120 ticks pass.
    Line("double_kleft 1 1");
    EXPECT_GE(platform.time.ticks - before, 120u) << "three waits in a system double click";

    // A stop ends the wait, not the click: the button still goes up.
    Clear();
    // With a stop already requested, pleft skips the wait but still sends all 5 messages, ending
    // with the button up.
    s0->RequestStop();
    before = platform.time.ticks;
    Line("pleft 1 1");
    EXPECT_LT(platform.time.ticks - before, 40u);
    ASSERT_EQ(Sent().size(), 5u);
    EXPECT_EQ(Sent().back().message, LU);
}

TEST_F(MouseStatements, LeadingZeroWordsAreHexadecimal) {
    // A word with a leading zero is read as hexadecimal, so 0100 gives x = 256 while 20 stays
    // decimal.
    Line("left_down 0100 20");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].lParam, PackPoint(256, 20));
}

// ---------------------------------------------------------------- abs points

TEST_F(MouseStatements, AbsClicksTheWindowUnderThePointInItsClientCoordinates) {
    // With abs the real cursor first moves to the screen point. The messages go to the window
    // under that point, in its client coordinates: 500 − kOrigin.x and 300 − kOrigin.y.
    Line("left 500 300 abs");
    ASSERT_FALSE(platform.input.Events().empty());
    EXPECT_EQ(platform.input.Events()[0].kind, InputEvent::Move);
    EXPECT_EQ(platform.input.Events()[0].at, (Point{500, 300}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    for (const auto& m : sent) EXPECT_EQ(m.window, client);
    EXPECT_EQ(sent[1].lParam, PackPoint(500 - kOrigin.x, 300 - kOrigin.y));

    // On the title bar the client point is negative, packed as signed halves.
    Clear();
    // ABS is matched in any case, and ^ still gives wParam 8. The point lies above the client
    // area, so it unpacks to the negative (-2, -20).
    Line("pleft_down 102 60 ABS ^");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wParam, 8u);
    EXPECT_EQ(platform::UnpackPoint(Sent()[0].lParam), (Point{-2, -20}));

    // Another window under the point takes the click.
    const Hwnd other = platform.windows.Add({.className = "Other", .text = "", .rect = {800, 600, 900, 700},
                                             .clientOrigin = {800, 600}, .client = {0, 0, 100, 100}});
    Clear();
    Line("right_down 810 620 abs");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].window, other);
    EXPECT_EQ(Sent()[0].lParam, PackPoint(10, 20));
}

TEST_F(MouseStatements, AbsWheelTakesItsAmountAfterTheModifiers) {
    // With abs, modifiers come before the wheel amount: 2 notches gives 240, and ^ 1 gives 120
    // with flag 8.
    Line("wheel_up 500 300 abs 2");
    Line("wheel_up 500 300 abs ^ 1");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].wParam, 240u << 16);
    EXPECT_EQ(sent[1].wParam, (120u << 16) | 8);
}

// ---------------------------------------------------------------- system input

TEST_F(MouseStatements, KFamilyMovesTheRealCursorAndSynthesizesButtons) {
    using MB = platform::MouseButton;
    struct Case {
        const char* line;
        std::vector<std::pair<MB, bool>> buttons;
    } cases[] = {
        {"kleft 10 20", {{MB::Left, true}, {MB::Left, false}}},
        {"kright 10 20", {{MB::Right, true}, {MB::Right, false}}},
        {"kmiddle 10 20", {{MB::Middle, true}, {MB::Middle, false}}},
        {"double_kleft 10 20", {{MB::Left, true}, {MB::Left, false}, {MB::Left, true}, {MB::Left, false}}},
        {"double_kright 10 20", {{MB::Right, true}, {MB::Right, false}, {MB::Right, true}, {MB::Right, false}}},
        {"double_kmiddle 10 20", {{MB::Middle, true}, {MB::Middle, false}, {MB::Middle, true}, {MB::Middle, false}}},
        {"kleft_down 10 20", {{MB::Left, true}}},
        {"kleft_up 10 20", {{MB::Left, false}}},
        {"kright_down 10 20", {{MB::Right, true}}},
        {"kright_up 10 20", {{MB::Right, false}}},
        {"kmiddle_down 10 20", {{MB::Middle, true}}},
        {"kmiddle_up 10 20", {{MB::Middle, false}}},
    };
    // With moving back off, each k statement creates just its move and its button events.
    engine.Options().moveMouseBack = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        const auto events = platform.input.Events();
        // One move to the client point, then one event per button change, all at that point.
        ASSERT_EQ(events.size(), c.buttons.size() + 1);
        EXPECT_EQ(events[0].kind, InputEvent::Move);
        EXPECT_EQ(events[0].at, (Point{kOrigin.x + 10, kOrigin.y + 20}));
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(events[i + 1].kind, InputEvent::Button);
            EXPECT_EQ(events[i + 1].button, c.buttons[i].first);
            EXPECT_EQ(events[i + 1].down, c.buttons[i].second);
            EXPECT_EQ(events[i + 1].at, events[0].at);
        }
        // The k family uses system input only, so no window message is sent.
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(MouseStatements, KWheelScrollsNotchesOf120) {
    engine.Options().moveMouseBack = false;
    // 0 0 without abs is the client origin. Wheel amounts are 120 per notch, negative for down and
    // 360 for 3 up; ^ adds no event.
    Line("kwheel_down 0 0 1");
    Line("kwheel_up 5 5 abs ^ 3");
    const auto events = platform.input.Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].at, kOrigin);
    EXPECT_EQ(events[1].kind, InputEvent::Wheel);
    EXPECT_EQ(events[1].amount, -120);
    EXPECT_EQ(events[2].at, (Point{5, 5}));
    EXPECT_EQ(events[3].amount, 360);
}

// ---------------------------------------------------------------- saved cursor

TEST_F(MouseStatements, CursorReturnsToWhereItWasBeforeMove) {
    // The cursor starts at (7, 7), and move saves that position before moving.
    platform.input.SetCursorPos({7, 7});
    Clear();
    Line("move 10 10");
    EXPECT_EQ(s0->savedCursor, (Point{7, 7}));
    // left returns the cursor to the saved (7, 7) and forgets it; middle returns there too but
    // keeps it.
    Line("left 50 50");
    EXPECT_EQ(s0->savedCursor, Point{}) << "left forgets the saved position";
    auto events = platform.input.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].at, (Point{kOrigin.x + 10, kOrigin.y + 10}));
    EXPECT_EQ(events[1].at, (Point{7, 7}));

    Clear();
    Line("move 10 10");
    Line("middle 50 50");
    EXPECT_EQ(s0->savedCursor, (Point{7, 7})) << "middle keeps it";
    events = platform.input.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].at, (Point{7, 7}));

    // Without a saved position a click returns to where the cursor was.
    Clear();
    // With no saved position and the move-before-click option on, left moves to the click point
    // and then back to where the cursor was.
    engine.Options().moveMouseBeforeClick = true;
    Line("left 20 30");
    ASSERT_EQ(platform.input.Events().size(), 2u);
    EXPECT_EQ(platform.input.Events()[0].at, (Point{kOrigin.x + 20, kOrigin.y + 30}));
    EXPECT_EQ(platform.input.Events()[1].at, (Point{7, 7}));

    // With the option off the cursor stays at the click.
    Clear();
    // With moving back off, kleft leaves the cursor at the click point.
    engine.Options().moveMouseBack = false;
    Line("kleft 1 2");
    ASSERT_EQ(platform.input.Events().size(), 4u);
    EXPECT_EQ(*platform.input.CursorPos(), (Point{kOrigin.x + 1, kOrigin.y + 2}));
}

TEST_F(MouseStatements, MoveAbsTakesScreenCoordinates) {
    // With abs the point is on the screen, while without it the point counts from the client
    // origin and may be negative. move sends no messages.
    Line("move 300 200 abs");
    EXPECT_EQ(*platform.input.CursorPos(), (Point{300, 200}));
    Line("move -5 3");
    EXPECT_EQ(*platform.input.CursorPos(), (Point{kOrigin.x - 5, kOrigin.y + 3}));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MouseStatements, AbsClicksDoNotReturnTheCursor) {
    platform.input.SetCursorPos({7, 7});
    Clear();
    // A click at an abs point leaves the cursor there instead of returning it to (7, 7).
    Line("kleft 400 400 abs");
    EXPECT_EQ(*platform.input.CursorPos(), (Point{400, 400}));
}

// ---------------------------------------------------------------- drag

TEST_F(MouseStatements, DragLiftsMovesTypesTheAmountAndDrops) {
    // The drag delays are set as text, waiting 200 ticks per lift and 300 for the amount.
    engine.Options().SetDragLiftDelay("200");
    engine.Options().SetDragAmountDelay("300");
    const Delivery d = Delivery::Post;
    const auto from = PackPoint(10, 10), to = PackPoint(100, 100);
    // A drag posts the cursor message and left-down at the start point, a move with the left flag
    // to the end point, one character message per typed character, and left-up at the end point.
    const auto expected = [&](std::vector<char> typed) {
        std::vector<SentMessage> v{Cursor(d, LD), Msg(d, LD, 1, from), Msg(d, MM, 1, to)};
        for (char c : typed) v.push_back(Char(d, static_cast<unsigned char>(c), 0));
        v.push_back(Msg(d, LU, 0, to));
        return v;
    };
    const std::uint32_t before = platform.time.ticks;
    Line("drag 10 10 100 100 all");
    // Two lift waits and one amount wait give at least 200 × 2 + 300 = 700 ticks.
    EXPECT_GE(platform.time.ticks - before, 700u) << "lift twice, amount once";
    // "all" types only Enter, a number types its digits and then Enter, and no amount types
    // nothing.
    EXPECT_EQ(Sent(), expected({'\r'}));
    Clear();
    Line("drag 10 10 100 100 25");
    EXPECT_EQ(Sent(), expected({'2', '5', '\r'}));
    Clear();
    Line("drag 10 10 100 100");
    EXPECT_EQ(Sent(), expected({}));
    Clear();
    s0->Vars().SetNumeric("n", 7);
    Line("drag 10 10 100 100 #n");  // word 5 of drag gets its value
    EXPECT_EQ(Sent(), expected({'7', '\r'}));
}

TEST_F(MouseStatements, DragWithABadDelayTextStopsOnceAndStillDrops) {
    // The lift delay text "soon" is no number, so the drag reports once and requests a stop, but
    // still drops at the end point (3, 4).
    engine.Options().SetDragLiftDelay("soon");
    Line("drag 1 2 3 4");
    EXPECT_EQ(host.Messages().size(), 1u);
    EXPECT_TRUE(s0->StopRequested());
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back(), Msg(Delivery::Post, LU, 0, PackPoint(3, 4)));
}

// ---------------------------------------------------------------- errors

TEST_F(MouseStatements, WordsThatAreNoIntegersRaiseConversionErrors) {
    // Each line has a word that is no integer or lacks one, such as a missing wheel amount. Each
    // throws a script error before any message is sent.
    for (const char* line : {"left x 10", "pright 10", "wheel_up 10 10", "wheel_down 10 10 abs ^", "kwheel_up 1 1 ^ z",
                             "move 1", "drag 1 2 3"}) {
        SCOPED_TRACE(line);
        Clear();
        EXPECT_THROW(Line(line), core::ScriptError);
        EXPECT_TRUE(Sent().empty());
    }
}

TEST_F(MouseStatements, AConversionErrorStopsTheScriptWithItsLine) {
    // In "1O" the second character is a letter. The host message holds the error text, the
    // conversion message, CRLF and the line itself, and the script ends stopped by error.
    RunScript({"left 10 1O"});
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0],
              "0: (0): Error, check the script!EConvertError '1O' is not a valid integer value\r\nleft 10 1O");
    EXPECT_TRUE(s0->StoppedByError());
}

}  // namespace
}  // namespace dravnik::test
