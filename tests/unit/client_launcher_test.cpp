// The launcher, the auto-login and the GM page monitor against a fake
// client: what they click, when they kill and start again, when they end.
#include <gtest/gtest.h>

#include <cstring>

#include "client/client_watch.h"
#include "client/launcher.h"
#include "platform/messages.h"
#include "support/fake_platform.h"

namespace dravnik::test {
namespace {

// PutMessage stores a 32-bit pointer at this fake address, and that pointer leads to kPointer,
// which in turn points at kText. The reader therefore follows two hops before it reaches the
// characters.
constexpr std::uint32_t kMessageAddress = 0x00D2E27C;
constexpr std::uint64_t kPointer = 0x00500000;
constexpr std::uint64_t kText = 0x00600000;

// A client process whose last message is `text` (8-bit, or UTF-16).
void PutMessage(FakePlatform& p, std::uint32_t pid, const std::string& text, bool wide = false) {
    // Each hop is a 32-bit value, so both kPointer and kText are cast down and must fit in 32
    // bits.
    p.processes.Put<std::uint32_t>(pid, kMessageAddress, static_cast<std::uint32_t>(kPointer));
    p.processes.Put<std::uint32_t>(pid, kPointer, static_cast<std::uint32_t>(kText));
    // The text is capped at 31 characters and the buffer is 64 zero bytes. Narrow text fills at
    // most bytes 0 to 30. Wide text puts character i at byte 2*i with a zero high byte, filling at
    // most bytes 0 to 61. Either way the buffer ends in zeros that terminate the string.
    std::vector<std::uint8_t> bytes(64, 0);
    for (std::size_t i = 0; i < text.size() && i < 31; ++i) {
        if (wide) bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        else bytes[i] = static_cast<std::uint8_t>(text[i]);
    }
    // The tests call PutMessage again on the same pid to change the message between passes, and
    // they expect the reader to see the new text.
    p.processes.Map(pid, kText, bytes);
}

// Gives process pid a window of the client's class. The launcher tests expect the launcher to
// report this handle through Started.
platform::Hwnd AddClient(FakePlatform& p, std::uint32_t pid) {
    FakeWindow w;
    w.className = "Ultima Online";
    w.processId = pid;
    return p.windows.Add(w);
}

// Both the narrow and the wide message come back as their first sixteen characters, "Welcome to
// the s" and "GM Page from Ali", and the wide one comes back as plain 8-bit text. An address of 0
// yields nullopt.
TEST(ClientWatch, MessageHeadIsSixteenBytesOrEightWideCharactersAndMore) {
    FakePlatform p;
    PutMessage(p, 7, "Welcome to the shard of Britannia");
    // This handle is reused after the message is rewritten, so each ReadMessageHead call must read
    // the memory afresh.
    const auto handle = p.processes.Open(7, 0, false);
    EXPECT_EQ(client::ReadMessageHead(*p.Get().processes, handle, kMessageAddress), "Welcome to the s");
    PutMessage(p, 7, "GM Page from Alice", true);
    EXPECT_EQ(client::ReadMessageHead(*p.Get().processes, handle, kMessageAddress), "GM Page from Ali");
    EXPECT_EQ(client::ReadMessageHead(*p.Get().processes, handle, 0), std::nullopt);
}

// A path containing a quote or a newline could end the quoted command early; such paths, and an
// empty one, give nullopt. FolderOf cuts at the last backslash, so a bare file name has an empty
// folder.
TEST(ClientWatch, CommandLineQuotesThePathAndRefusesOneThatCouldBreakOut) {
    EXPECT_EQ(client::ClientCommandLine("C:\\Program Files\\UO\\client.exe"), "\"C:\\Program Files\\UO\\client.exe\"");
    EXPECT_EQ(client::ClientCommandLine("C:\\UO\\client.exe\" /evil"), std::nullopt);
    EXPECT_EQ(client::ClientCommandLine("C:\\UO\\a\nb.exe"), std::nullopt);
    EXPECT_EQ(client::ClientCommandLine(""), std::nullopt);
    EXPECT_EQ(client::FolderOf("C:\\UO\\client.exe"), "C:\\UO");
    EXPECT_EQ(client::FolderOf("client.exe"), "");
}

// down models the pressed start button: Raise clears it, and clearing it from a test ends the
// launcher's loop without a raise. Each Sleep runs onSleep so that a test can change the client
// between passes.
class Links final : public client::LaunchLinks {
public:
    client::LaunchSettings settings;
    bool down = true;
    bool raised = false;
    std::vector<std::string> reports;
    std::vector<platform::Hwnd> started;
    std::function<void()> onSleep;

    bool Down() override { return down; }
    void Raise() override {
        raised = true;
        down = false;
    }
    std::optional<client::LaunchSettings> CurrentSettings() override { return settings; }
    void Report(const std::string& text) override { reports.push_back(text); }
    void Started(platform::Hwnd window) override { started.push_back(window); }
    void Sleep(std::uint32_t) override {
        if (onSleep) onSleep();
    }
};

constexpr char kPath[] = "C:\\UO\\client.exe";
constexpr char kCommand[] = "\"C:\\UO\\client.exe\"";

struct Launch {
    FakePlatform p;
    Links links;
    // The quoted command line is registered as a program the fake can start. A path with no entry
    // here, such as missing.exe below, fails to start.
    Launch() {
        links.settings.clientPath = kPath;
        links.settings.messageAddress = kMessageAddress;
        p.processes.programs[kCommand] = {};
    }
    // Clicks at a point of the client posted so far.
    int ClicksAt(int x, int y) const {
        // Counts the left-button-down messages whose lParam packs exactly (x, y).
        int n = 0;
        for (const SentMessage& m : p.windows.Messages())
            if (m.message == platform::wm::kLButtonDown && m.lParam == platform::PackPoint(x, y)) ++n;
        return n;
    }
};

TEST(Launcher, ClicksThroughTheLoginScreensUntilWelcomeAndRaisesTheButton) {
    Launch l;
    const std::uint32_t pid = 0x100;  // the fake's first process
    const auto window = AddClient(l.p, pid);
    PutMessage(l.p, pid, "Connecting...");
    int passes = 0;
    // The message turns into a welcome on the 20th sleep. Over those passes the error box's
    // button, clicked every 16th pass, is clicked exactly once.
    l.links.onSleep = [&] {
        if (++passes == 20) PutMessage(l.p, pid, "Welcome to Sim");
    };
    client::RunStartClients(l.p.Get(), l.links);
    EXPECT_TRUE(l.links.raised);
    EXPECT_EQ(l.links.started, std::vector<platform::Hwnd>{window});
    ASSERT_EQ(l.p.processes.started.size(), 1u);
    // The process is started once, with show command 1 (SW_SHOWNORMAL), because minimized is not
    // set.
    EXPECT_EQ(l.p.processes.started[0], (std::pair<std::string, int>{kCommand, 1}));
    // The "next" arrow every pass, the error box's button every 16th.
    EXPECT_GE(l.ClicksAt(618, 456), 19);
    EXPECT_EQ(l.ClicksAt(321, 313), 1);
    EXPECT_TRUE(l.p.processes.terminated.empty());
}

// The first start gets pid 0x100 and reads "Sorry", so it is killed with exit code 1. The second
// start gets 0x101, reads "Welcome!", and the button is raised.
TEST(Launcher, SorryKillsTheClientAndStartsItAgain) {
    Launch l;
    AddClient(l.p, 0x100);
    AddClient(l.p, 0x101);
    PutMessage(l.p, 0x100, "Sorry, the shard is full");
    PutMessage(l.p, 0x101, "Welcome!");
    client::RunStartClients(l.p.Get(), l.links);
    EXPECT_TRUE(l.links.raised);
    EXPECT_EQ(l.p.processes.started.size(), 2u);
    EXPECT_EQ(l.p.processes.terminated, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x100, 1}}));
}

// With startOnly set, no login screen is clicked and the button is raised right after the client's
// window appears.
TEST(Launcher, StartOnlyRaisesTheButtonAfterTheStartMinimizedWithoutActivation) {
    Launch l;
    const auto window = AddClient(l.p, 0x100);
    l.links.settings.startOnly = true;
    l.links.settings.minimized = true;
    client::RunStartClients(l.p.Get(), l.links);
    EXPECT_TRUE(l.links.raised);
    EXPECT_EQ(l.links.started, std::vector<platform::Hwnd>{window});
    EXPECT_EQ(l.p.processes.started[0].second, 7);  // SW_SHOWMINNOACTIVE
    EXPECT_EQ(l.ClicksAt(618, 456), 0);
}

// The button is cleared by the test after the third sleep, so the launcher stops without Raise.
// The client is not killed, and openHandles of 0 shows that every process handle was closed.
TEST(Launcher, RaisingTheButtonEndsAfterThePassAndLeavesTheClientRunning) {
    Launch l;
    AddClient(l.p, 0x100);
    PutMessage(l.p, 0x100, "Connecting...");
    int passes = 0;
    l.links.onSleep = [&] {
        if (++passes == 3) l.links.down = false;
    };
    client::RunStartClients(l.p.Get(), l.links);
    EXPECT_FALSE(l.links.raised);
    EXPECT_TRUE(l.p.processes.terminated.empty());
    EXPECT_EQ(l.p.processes.openHandles, 0);
}

// Only pid 0x101 has a window, so the first start (0x100) is reported, killed with code 2 and
// started again. In the second case the path has no program entry, so the start fails, the report
// names the file and the button is raised.
TEST(Launcher, AClientWithoutWindowIsKilledWithCodeTwoAndAPathThatCannotStartEndsTheWork) {
    Launch l;
    // The first start shows no window; the second does and stops at once.
    AddClient(l.p, 0x101);
    l.links.settings.startOnly = true;
    client::RunStartClients(l.p.Get(), l.links);
    EXPECT_EQ(l.links.reports, std::vector<std::string>{"Can't find work window"});
    EXPECT_EQ(l.p.processes.terminated, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0x100, 2}}));
    EXPECT_TRUE(l.links.raised);

    Launch bad;
    bad.links.settings.clientPath = "C:\\UO\\missing.exe";
    client::RunStartClients(bad.p.Get(), bad.links);
    EXPECT_TRUE(bad.links.raised);
    ASSERT_EQ(bad.links.reports.size(), 1u);
    EXPECT_NE(bad.links.reports[0].find("missing.exe"), std::string::npos);
}

// Ticked lets the monitor run passesLeft passes and then see the box unticked. PageWindow calls
// beforeRead with the pass number, so a test can rewrite the message before each read.
class GmLinks final : public client::GmPageLinks {
public:
    platform::Hwnd window = 0;
    int passesLeft = 3;
    bool beep = true;
    int sounds = 0;
    int failures = 0;
    std::function<void(int pass)> beforeRead;
    int pass = 0;

    // The post-decrement returns true exactly passesLeft times; a value of 3 gives three passes,
    // then false.
    bool Ticked() override { return passesLeft-- > 0; }
    platform::Hwnd PageWindow() override {
        if (beforeRead) beforeRead(pass++);
        return window;
    }
    std::uint32_t MessageAddress() override { return kMessageAddress; }
    bool Beep() override { return beep; }
    void PlaySound() override { ++sounds; }
    void ReadFailed() override { ++failures; }
    void Sleep(std::uint32_t) override {}
};

TEST(GmPageMonitor, APageFlashesEveryPassBeepsOnceAndAnotherMessageStopsIt) {
    FakePlatform p;
    GmLinks links;
    links.window = AddClient(p, 9);
    links.passesLeft = 4;
    // Passes 0 and 1 see the page and passes 2 and 3 see a rock. That gives flashes true and true,
    // one false when the page goes, nothing on pass 3, and one sound for two page passes.
    links.beforeRead = [&](int pass) { PutMessage(p, 9, pass < 2 ? "GM Page from Bob: help" : "You see: a rock"); };
    client::RunGmPageMonitor(p.Get(), links);
    using F = std::vector<std::pair<platform::Hwnd, bool>>;
    EXPECT_EQ(p.windows.flashes, (F{{links.window, true}, {links.window, true}, {links.window, false}}));
    EXPECT_EQ(links.sounds, 1);
}

TEST(GmPageMonitor, UntickingWhileAPageShowsStopsTheFlashingAndAFailedReadAsksThePolicy) {
    FakePlatform p;
    GmLinks links;
    links.window = AddClient(p, 9);
    // One pass sees the page and flashes; unticking then sends a stop flash. With beep off, no
    // sound plays.
    links.passesLeft = 1;
    links.beep = false;
    PutMessage(p, 9, "GM Page from Bob");
    client::RunGmPageMonitor(p.Get(), links);
    using F = std::vector<std::pair<platform::Hwnd, bool>>;
    EXPECT_EQ(p.windows.flashes, (F{{links.window, true}, {links.window, false}}));
    EXPECT_EQ(links.sounds, 0);

    GmLinks unread;
    // Pid 12 has no mapped memory, so each of the two passes reports a failed read.
    unread.window = AddClient(p, 12);  // no memory to read
    unread.passesLeft = 2;
    client::RunGmPageMonitor(p.Get(), unread);
    EXPECT_EQ(unread.failures, 2);
}

// window stays 0 until a test binds it. sleeps counts Sleep calls and is passed to onSleep.
class LoginLinksFake final : public client::LoginLinks {
public:
    platform::Hwnd window = 0;
    bool down = true;
    bool raised = false;
    int sleeps = 0;
    std::function<void(int)> onSleep;
    bool Down() override { return down; }
    void Raise() override {
        raised = true;
        down = false;
    }
    platform::Hwnd LoginWindow() override { return window; }
    std::uint32_t MessageAddress() override { return kMessageAddress; }
    void Sleep(std::uint32_t) override {
        if (onSleep) onSleep(++sleeps);
    }
};

TEST(AutoLogin, WaitsForTheBoundWindowThenClicksAndPressesEscapeUntilWelcome) {
    FakePlatform p;
    LoginLinksFake links;
    const auto window = AddClient(p, 9);
    PutMessage(p, 9, "Enter your name");
    // The window is bound on the 5th sleep and the welcome arrives on the 200th.
    links.onSleep = [&](int n) {
        if (n == 5) links.window = window;       // Ctrl+A bound it
        if (n == 200) PutMessage(p, 9, "Welcome back");
    };
    client::RunAutoLogin(p.Get(), links);
    EXPECT_TRUE(links.raised);
    int escapes = 0, arrows = 0, firstScreen = 0;
    for (const SentMessage& m : p.windows.Messages()) {
        // Every message must go to the bound window.
        EXPECT_EQ(m.window, window);
        if (m.message == platform::wm::kKeyDown && m.wParam == 0x1B) ++escapes;
        if (m.message == platform::wm::kLButtonDown && m.lParam == platform::PackPoint(615, 457)) ++arrows;
        if (m.message == platform::wm::kLButtonDown && m.lParam == platform::PackPoint(318, 268)) ++firstScreen;
    }
    EXPECT_GT(escapes, 10);
    // Each escape is paired with one "next" arrow click. The first screen's button is clicked once
    // per eleven arrows by integer division; for example, 25 arrows give 2 clicks.
    EXPECT_EQ(arrows, escapes);
    EXPECT_EQ(firstScreen, arrows / 11);
}

// The button is cleared on the 3rd sleep while no window is bound, so nothing is ever posted and
// Raise is not called.
TEST(AutoLogin, RaisingTheButtonBeforeAWindowIsBoundEndsIt) {
    FakePlatform p;
    LoginLinksFake links;
    links.onSleep = [&](int n) {
        if (n == 3) links.down = false;
    };
    client::RunAutoLogin(p.Get(), links);
    EXPECT_FALSE(links.raised);
    EXPECT_TRUE(p.windows.Messages().empty());
}

}  // namespace
}  // namespace dravnik::test
