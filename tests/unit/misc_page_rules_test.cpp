// The rules of the Misc. page and the command panels that need no window:
// the login server file, the alarm's schedule and fields, the lines the
// panels say.
#include <gtest/gtest.h>

#include "client/login_servers.h"
#include "client/speech.h"
#include "platform/messages.h"
#include "support/fake_platform.h"
#include "ui/alarm_schedule.h"
#include "ui/settings_values.h"

namespace dravnik::test {
namespace {

using client::LoginServerRow;

// A leading ';' marks a row disabled, and text after "//" is its comment. Formatting the parsed
// rows gives back the original file byte for byte, CRLF line ends included.
TEST(LoginServers, TwoRowsReadAndWrittenBackUnchanged) {
    const std::string file = "LoginServer=server1,7775\r\n;LoginServer=server2,2593 //test\r\n";
    const auto rows = client::ParseLoginServers(file);
    EXPECT_EQ(rows, (std::vector<LoginServerRow>{{true, "server1", "7775", ""}, {false, "server2", "2593", "test"}}));
    EXPECT_EQ(client::FormatLoginServers(rows), file);
}

TEST(LoginServers, PortsAreTrimmedToTheirDigitsAndRowsWithoutOneAreDropped) {
    struct Case {
        const char* line;
        std::vector<LoginServerRow> rows;
    };
    // A port keeps its leading digits ("7775abc" gives 7775), but a row with no digits, with a
    // space inside the port, or with a port too large to hold is dropped. The key matches in any
    // case. Spaces before ';' are allowed, and a comment keeps its leading space.
    const Case cases[] = {
        {"LoginServer=a.shard.net,7775abc", {{true, "a.shard.net", "7775", ""}}},
        {"LoginServer=a.shard.net,xyz", {}},
        {"LoginServer=a,77 88", {}},
        {"loginserver=lower,2593 // spaced comment", {{true, "lower", "2593", " spaced comment"}}},
        {"  ; LoginServer=b,1", {{false, "b", "1", ""}}},
        {"LoginServer=nocomma", {}},
        {"; a comment line", {}},
        {"LoginServer=big,99999999999", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(client::ParseLoginServers(c.line), c.rows) << c.line;
    // Only lines of servers: a file without them reads as none, a file
    // without line ends too.
    EXPECT_TRUE(client::ParseLoginServers("").empty());
    // Bare LF line ends and a missing final line end still give one row per line.
    EXPECT_EQ(client::ParseLoginServers("LoginServer=x,1\nLoginServer=y,2").size(), 2u);
}

TEST(LoginServers, SavingSkipsRowsWithoutAnIntegerPortAndMarksDisabledOnes) {
    // Rows with an empty port or a port that is no integer ("2x") are skipped on save, whatever
    // their state.
    const std::vector<LoginServerRow> rows{
        {true, "a", "1", ""}, {false, "b", "", "no port"}, {false, "c", "2x", ""}, {false, "d", "3", "x"}};
    // Disabled rows are written with ';' and comments after " //", each line ending in CRLF.
    EXPECT_EQ(client::FormatLoginServers(rows), "LoginServer=a,1\r\n;LoginServer=d,3 //x\r\n");
    // The file name is joined with one backslash, whether or not the folder already ends in one.
    EXPECT_EQ(client::LoginFilePath("C:\\UO"), "C:\\UO\\login.cfg");
    EXPECT_EQ(client::LoginFilePath("C:\\UO\\"), "C:\\UO\\login.cfg");
}

TEST(AlarmClock, RingsEveryOtherMinuteAndGoesOffAtTheNinth) {
    using ui::AlarmStep;
    // For an alarm at 7:20 the offsets from 0 to 8 minutes ring on even offsets and wait on odd
    // ones. Offset 9 switches the alarm off, and offset 10 waits again.
    const AlarmStep expected[] = {AlarmStep::Ring, AlarmStep::Wait, AlarmStep::Ring, AlarmStep::Wait,
                                  AlarmStep::Ring, AlarmStep::Wait, AlarmStep::Ring, AlarmStep::Wait,
                                  AlarmStep::Ring, AlarmStep::SwitchOff, AlarmStep::Wait};
    for (int m = 0; m < 11; ++m) EXPECT_EQ(ui::AlarmStepAt(7, 20, {7, 20 + m}), expected[m]) << m;
    // A minute before the set time, or the same minute an hour later, is not part of the schedule.
    EXPECT_EQ(ui::AlarmStepAt(7, 20, {7, 19}), AlarmStep::Wait);
    EXPECT_EQ(ui::AlarmStepAt(7, 20, {8, 20}), AlarmStep::Wait);
}

// Set to 7:58, the alarm rings only at 7:58 across 7:00–8:59. The later ring minutes and the
// switch-off minute are not carried over into 8:00 and after.
TEST(AlarmClock, SetTo758ItRingsInMinute58OnlyAndNeverGoesOff) {
    for (int h = 7; h <= 8; ++h)
        for (int m = 0; m < 60; ++m) {
            const ui::AlarmStep step = ui::AlarmStepAt(7, 58, {h, m});
            EXPECT_EQ(step, h == 7 && m == 58 ? ui::AlarmStep::Ring : ui::AlarmStep::Wait) << h << ":" << m;
        }
}

TEST(AlarmClock, FieldsWrapAndTheIntervalIsHeld) {
    // A field one past either end wraps to the other end, so 24 hours gives 0 and -1 minutes gives
    // 59. Values in range are kept.
    EXPECT_EQ(ui::WrapField(24, 0, 23), 0);
    EXPECT_EQ(ui::WrapField(-1, 0, 23), 23);
    EXPECT_EQ(ui::WrapField(60, 0, 59), 0);
    EXPECT_EQ(ui::WrapField(-1, 0, 59), 59);
    EXPECT_EQ(ui::WrapField(17, 0, 59), 17);
    // The interval text is limited to 500–30000 ms, so 100 becomes 500 and 60000 becomes 30000. A
    // text that is no number gives 1000.
    EXPECT_EQ(ui::AlarmIntervalMs("100"), 500);
    EXPECT_EQ(ui::AlarmIntervalMs("60000"), 30000);
    EXPECT_EQ(ui::AlarmIntervalMs("abc"), 1000);
    EXPECT_EQ(ui::AlarmIntervalMs("2500"), 2500);
}

TEST(CommandPanels, ShipLinesTakeTheSpeedWordOnlyWhenTheyMove) {
    // Looks up a panel button by its text; an unknown text gives a default button.
    const auto button = [](std::string_view text) {
        for (const client::ShipButton& b : client::kShipButtons)
            if (b.text == text) return b;
        return client::ShipButton{};
    };
    // A moving button gets the speed word in front, except at Normal speed. Stop and Turn Around
    // never take it.
    EXPECT_EQ(client::ShipLine(button("Forward Left"), client::ShipSpeed::Full), "Full Forward Left");
    EXPECT_EQ(client::ShipLine(button("Forward Left"), client::ShipSpeed::Normal), "Forward Left");
    EXPECT_EQ(client::ShipLine(button("Back"), client::ShipSpeed::One), "One Back");
    EXPECT_EQ(client::ShipLine(button("Stop"), client::ShipSpeed::Full), "Stop");
    EXPECT_EQ(client::ShipLine(button("Turn Around"), client::ShipSpeed::Slow), "Turn Around");
}

TEST(CommandPanels, AnimalLinesWithPrefixAndSuffix) {
    // The name is put in front only when its flag is true, and the word after only when the second
    // flag is true. With the first flag true and the second false, "follow" with "me" gives "all
    // follow".
    EXPECT_EQ(client::AnimalLine("follow", true, "all", false, "me"), "all follow");
    EXPECT_EQ(client::AnimalLine("follow", true, "Rex", true, "me"), "Rex follow me");
    EXPECT_EQ(client::AnimalLine("bye", false, "all", false, ""), "bye");
}

TEST(CommandPanels, ALineIsSaidCharacterByCharacterThenEnter) {
    FakePlatform p;
    FakeWindow w;
    const auto window = p.windows.Add(w);
    // The text ends in byte 0xE0, which must reach the window as 0xE0 and not as a negative char
    // value.
    client::SayLine(*p.Get().windows, window, "Hi \xE0");
    std::vector<WParam> chars;
    // Every message is a sent character message with lParam 0, and the wParams are collected in
    // order.
    for (const SentMessage& m : p.windows.Messages()) {
        EXPECT_EQ(m.delivery, Delivery::Send);
        EXPECT_EQ(m.message, platform::wm::kChar);
        EXPECT_EQ(m.lParam, 0);
        chars.push_back(m.wParam);
    }
    // The characters arrive in order, and 13 (Enter) follows the last one.
    EXPECT_EQ(chars, (std::vector<WParam>{'H', 'i', ' ', 0xE0, 13}));
}

}  // namespace
}  // namespace dravnik::test
