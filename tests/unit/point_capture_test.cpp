// Pointing at windows: the bindings and the process access each keeps,
// the order of Ctrl+A's cases, the colour under the cursor, the texts of
// captured points and colours, the window list and the caption readout.
#include "ui/point_capture.h"

#include <gtest/gtest.h>

#include "client/window_bindings.h"
#include "support/fake_platform.h"

namespace dravnik {
namespace {

using client::BindingKind;
using platform::Point;
using platform::Rgb;

test::FakeWindow Window(std::string cls, std::string text, std::uint32_t pid, bool visible = true,
                        platform::Hwnd owner = 0) {
    test::FakeWindow w;
    w.className = std::move(cls);
    w.text = std::move(text);
    w.processId = pid;
    w.visible = visible;
    w.owner = owner;
    return w;
}

TEST(WindowBindings, EachKeepsItsProcessAndANewOneClosesTheOld) {
    test::FakePlatform p;
    // Both windows belong to processes that the fake treats as live, so binding either one can
    // open its process.
    const platform::Hwnd first = p.windows.Add(Window("Ultima Online", "UO - Bob", 40));
    const platform::Hwnd second = p.windows.Add(Window("Ultima Online", "UO - Ann", 41));
    p.processes.live = {40, 41};
    client::WindowBindings bindings(p.Get());
    int bound = 0;
    bindings.onBound = [&](BindingKind) { ++bound; };

    bindings.Bind(BindingKind::MainClient, first);
    EXPECT_EQ(bindings.Window(BindingKind::MainClient), first);
    EXPECT_EQ(bindings.Get(BindingKind::MainClient).processId, 40u);
    EXPECT_NE(bindings.Get(BindingKind::MainClient).process, 0u);
    // Binding the main client opens one process handle, and rebinding it keeps the count at one.
    EXPECT_EQ(p.processes.openHandles, 1);
    bindings.Bind(BindingKind::MainClient, second);
    EXPECT_EQ(p.processes.openHandles, 1) << "the replaced handle is closed";
    EXPECT_EQ(bindings.Get(BindingKind::MainClient).processId, 41u);

    bindings.Bind(BindingKind::SecondWindow, first);
    // SecondWindow has no access rights in the table below, so it opens no process. It still
    // counts as a binding for onBound.
    EXPECT_EQ(bindings.Get(BindingKind::SecondWindow).process, 0u) << "the second window needs no process";
    bindings.Bind(BindingKind::GmPage, first);
    bindings.Bind(BindingKind::Login, first);
    // Counting the open handles: the main client has 1, GmPage makes 2, and Login makes 3.
    EXPECT_EQ(p.processes.openHandles, 3);
    // Binding window 0 releases Login's handle and still fires onBound. That makes 6 calls across
    // the six Bind calls.
    bindings.Bind(BindingKind::Login, 0);
    EXPECT_EQ(p.processes.openHandles, 2);
    EXPECT_EQ(bound, 6);

    // Each kind asks for its own process rights. Only Login's handle is inheritable.
    EXPECT_EQ(client::AccessOf(BindingKind::MainClient).rights, platform::access::kReadWrite);
    EXPECT_EQ(client::AccessOf(BindingKind::GmPage).rights, platform::access::kRead);
    EXPECT_EQ(client::AccessOf(BindingKind::Login).rights, platform::access::kVmRead);
    EXPECT_TRUE(client::AccessOf(BindingKind::Login).inheritable);
    EXPECT_EQ(client::AccessOf(BindingKind::SecondWindow).rights, 0u);

    // Each kind has its own selecting flag, and setting one leaves the others unchanged.
    bindings.SetSelecting(BindingKind::GmPage, true);
    EXPECT_TRUE(bindings.Selecting(BindingKind::GmPage));
    EXPECT_FALSE(bindings.Selecting(BindingKind::Login));
}

TEST(WindowBindings, CharacterNameOfACaption) {
    // The name is the text after the " - ", with any bracketed tail dropped. A caption with no
    // dash is returned whole.
    EXPECT_EQ(client::CharacterNameOfCaption("Ultima Online - Bob (Dravnik Sim)"), "Bob");
    EXPECT_EQ(client::CharacterNameOfCaption("UO - Ann"), "Ann");
    EXPECT_EQ(client::CharacterNameOfCaption("Ultima Online"), "Ultima Online");
    EXPECT_EQ(client::CharacterNameOfCaption(""), "");
}

TEST(PointCapture, CtrlACasesInTheirOrder) {
    using ui::CtrlACase;
    struct Case {
        ui::CtrlAState state;
        CtrlACase expected;
    };
    // Each row pins the case chosen for one five-flag state. A change in how ChooseCtrlACase
    // weighs its flags shows up as a changed row.
    const Case cases[] = {
        {{true, true, true, true, true}, CtrlACase::SelectAll},
        {{false, true, true, true, true}, CtrlACase::GmPage},  // the global hotkey itself captures
        {{true, false, true, true, true}, CtrlACase::GmPage},
        {{true, true, false, true, false}, CtrlACase::GmPage},
        {{true, false, true, false, true}, CtrlACase::Login},
        {{false, false, true, false, false}, CtrlACase::ScriptPage},
        {{true, false, true, false, false}, CtrlACase::ScriptPage},
        {{true, true, false, false, false}, CtrlACase::OtherPage},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::ChooseCtrlACase(c.state), c.expected);
}

// A black pixel is read a second time through a copy of the screen before
// 0 is taken: the screen DC reads 0 where it cannot read at all.
class BlindScreen : public platform::ScreenService {
public:
    // Every pixel read directly comes back as 0, so CaptureColour has to take its second look
    // through CaptureScreen.
    std::optional<platform::Colour> Pixel(Point) override { return 0; }
    // The copy holds the chosen colour at its top-left corner, and copies counts each second look.
    bool CaptureScreen(platform::Rect area, platform::Image24& out) override {
        ++copies;
        out = platform::Image24(area.Width(), area.Height());
        out.Set(0, 0, copied);
        return true;
    }
    platform::Colour copied = 0;
    int copies = 0;
};

TEST(PointCapture, ColourUnderTheCursor) {
    test::FakeScreen screen;
    screen.screen.Set(812, 440, Rgb(255, 255, 255));
    // A non-black pixel is taken at once. White is 16777215, which is 0xFFFFFF.
    EXPECT_EQ(ui::CaptureColour(screen, {812, 440}), 16777215u);

    BlindScreen blind;
    blind.copied = Rgb(10, 20, 30);
    // The direct read gave 0, so the colour comes from the one copy made.
    EXPECT_EQ(ui::CaptureColour(blind, {5, 5}), Rgb(10, 20, 30));
    EXPECT_EQ(blind.copies, 1);
    blind.copied = 0;
    EXPECT_EQ(ui::CaptureColour(blind, {5, 5}), 0u) << "black after the second look";
    EXPECT_EQ(blind.copies, 2);
}

TEST(PointCapture, TextsOfPointsAndColours) {
    EXPECT_EQ(ui::PointText({812, 440}), "812, 440");
    EXPECT_EQ(ui::ParsePointText("812, 440"), (Point{812, 440}));
    // Blanks around the numbers and a minus sign are accepted. A semicolon, a non-number and empty
    // text are all rejected.
    EXPECT_EQ(ui::ParsePointText(" -3 ,7"), (Point{-3, 7}));
    EXPECT_FALSE(ui::ParsePointText("812; 440"));
    EXPECT_FALSE(ui::ParsePointText("x, 440"));
    EXPECT_FALSE(ui::ParsePointText(""));

    const platform::Colour white = Rgb(255, 255, 255);
    EXPECT_EQ(ui::ColourText(white, false), "16777215");
    EXPECT_EQ(ui::ColourText(white, true), "0xFFFFFF");
    // The hex form always has six digits, and Rgb's first byte lands lowest. So Rgb(1, 0, 0) reads
    // 0x000001.
    EXPECT_EQ(ui::ColourText(Rgb(1, 0, 0), true), "0x000001");
    EXPECT_EQ(ui::ColourHint(white), "rgb- 255 255 255");
    EXPECT_EQ(ui::ColourHint(Rgb(64, 64, 144)), "rgb- 64 64 144");

    // Each insert ends with a blank, and an absolute point adds " abs". A key name is wrapped in
    // braces.
    EXPECT_EQ(ui::RelativeInsert("300, 250"), "300, 250 ");
    EXPECT_EQ(ui::AbsoluteInsert("812, 440"), "812, 440 abs");
    EXPECT_EQ(ui::ColourInsert("16777215"), "16777215 ");
    EXPECT_EQ(ui::KeyInsert("Enter"), "{Enter} ");

    // The readout's prefix is "r." for a relative point and "a." for an absolute one. The colour
    // follows after two blanks, in the same form as ColourText.
    EXPECT_EQ(ui::CursorReadout(true, {300, 250}, white, true), "r.300,250  0xFFFFFF");
    EXPECT_EQ(ui::CursorReadout(false, {812, 440}, white, false), "a.812,440  16777215");
}

TEST(PointCapture, WindowListShowsHiddenAndOwnedWindowsOnlyWhenAsked) {
    test::FakePlatform p;
    const platform::Hwnd client =
        p.windows.Add(Window("Ultima Online", "Ultima Online - Bob", 123456));
    p.windows.Add(Window("tooltip", "Tooltip", 456, false, client));
    p.windows.Add(Window("nameless", "", 7));
    p.windows.Add(Window("long", std::string(100, 'x'), 7));

    // Without the flag, the hidden owned tooltip is left out. The window with no caption is left
    // out in both lists.
    const auto shown = ui::ListTopWindows(p.windows, false);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "123456 Ultima Online - Bob");
    EXPECT_EQ(shown[0].window, client);
    // The pid is right-aligned in four places, and a longer pid such as 123456 just widens the
    // column. The caption is cut to 79 characters.
    EXPECT_EQ(shown[1].text, "   7 " + std::string(79, 'x'));

    const auto all = ui::ListTopWindows(p.windows, true);
    ASSERT_EQ(all.size(), 3u);
    // A window that is both owned and hidden gets two markers before its caption, while title
    // keeps the caption alone.
    EXPECT_EQ(all[1].text, " 456 > * Tooltip");
    EXPECT_EQ(all[1].title, "Tooltip");
}

}  // namespace
}  // namespace dravnik
