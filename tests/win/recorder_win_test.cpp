// The input journal with the real hooks and synthesized input: what is
// recorded while the simulated client has the focus replays into it in the
// same order and with its pauses, macro files click where they say, and the
// macro statements deliver into the focused client.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "actions/recorder.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "platform/messages.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using actions::RecorderState;
using actions::ReplayEnd;
using platform::JournalEvent;

// One key message: message, virtual key and tick time. ClientKeys fills it from the client's log
// and RecordedKeys from the journal, so the two sequences compare field by field.
struct Key {
    std::uint32_t message;
    std::uint32_t vk;
    std::uint32_t time;
};

// The replay never hands an event over before it is due, so each one reaches
// the client no sooner than its time after the start of the replay; the
// clocks of the two programs may differ by a tick. (How late it arrives
// depends on the machine, so only the lower bound is checked.)
constexpr std::uint32_t kTolerance = 20;

// Each test gets a fresh Win32 platform, simulated client and recorder. recorder_ is built from
// platform_.Get(), so platform_ must stay declared before it.
class RecorderWithSim : public ::testing::Test {
protected:
    // Stops the test before it starts if the client window is not usable or cannot take the
    // foreground, then empties the client's log so only this test's input is counted.
    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        ASSERT_TRUE(sim_.Activate());
        sim_.ClearInput();
    }

    // Polls WaitReplay with a zero timeout until the replay leaves Running, within WaitFor's limit
    // of 15000. If the wait runs out, Running comes back, and the callers' comparison with
    // Finished reports it. The start result is checked first so that a replay that never began
    // shows its error.
    ReplayEnd PlayToEnd(const actions::RecorderResult& started) {
        EXPECT_TRUE(started.Ok()) << started.error;
        ReplayEnd end = ReplayEnd::Running;
        // Each poll stores its result in end, so the value returned is the last state actually
        // seen rather than a fresh query made after the wait.
        test::WaitFor([&] { return (end = recorder_.WaitReplay(started.replay, 0)) != ReplayEnd::Running; }, 15000);
        return end;
    }

    // The keys the client saw go down and up, in order (the characters its
    // message loop makes of them left out).
    std::vector<Key> ClientKeys() {
        std::vector<Key> out;
        for (const auto& r : sim_.Records())
            if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_SYSKEYDOWN ||
                r.message == WM_SYSKEYUP)
                out.push_back({r.message, r.wParam, r.time});
        return out;
    }

    // Synthesizes a real key press through the platform input, a down then an up, with the scan
    // code MapKey gives for the virtual key. The system hook and the focused window see it as
    // typing.
    void PressAndRelease(std::uint16_t vk) {
        auto& input = *platform_.Get().input;
        const auto scan = static_cast<std::uint16_t>(input.MapKey(vk, 0));
        ASSERT_TRUE(input.KeyEvent(vk, scan, true, false));
        ASSERT_TRUE(input.KeyEvent(vk, scan, false, false));
    }

    // Joins the program folder and the name by plain concatenation, with no separator added.
    std::string MacroPath(const char* name) { return platform_.Get().files->ProgramFolder() + name; }

    platform::win32::Win32Platform platform_;
    test::SimClient sim_;
    actions::TRecorder recorder_{platform_.Get()};
};

// Keeps the keyboard events of the journal whose virtual key, the low byte of paramL, is a or b,
// in recorded order. Mouse events and other keys pressed meanwhile drop out. Example: with scan
// code 0x10, paramL 0x1051 gives vk 0x51, 'Q'.
std::vector<Key> RecordedKeys(const std::vector<JournalEvent>& events, std::uint32_t a, std::uint32_t b) {
    std::vector<Key> out;
    for (const JournalEvent& e : events) {
        const std::uint32_t vk = e.paramL & 0xFF;
        if (platform::wm::IsKeyboardMessage(e.message) && (vk == a || vk == b)) out.push_back({e.message, vk, e.time});
    }
    return out;
}

// Q then W, 400 ms apart, must appear in the journal as two down-up pairs with that gap. Replayed
// into the refocused client, they must arrive in the same order, with W's press no earlier than
// its recorded offset.
TEST_F(RecorderWithSim, RecordedKeysReplayIntoTheClientInOrderWithTheirPause) {
    ASSERT_TRUE(recorder_.StartRecording(false).Ok());
    PressAndRelease('Q');
    Sleep(400);
    PressAndRelease('W');
    // The hook delivers asynchronously, so this waits for four matching events; on a timeout the
    // message prints how many events were recorded in all.
    ASSERT_TRUE(test::WaitFor([&] { return RecordedKeys(recorder_.Events(), 'Q', 'W').size() >= 4; }))
        << recorder_.EventCount() << " events recorded";
    recorder_.Stop();
    EXPECT_EQ(recorder_.State(), RecorderState::Ready);

    const std::vector<Key> recorded = RecordedKeys(recorder_.Events(), 'Q', 'W');
    ASSERT_EQ(recorded.size(), 4u);
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}, {WM_KEYDOWN, 'W'}, {WM_KEYUP, 'W'}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(recorded[i].message, expected[i].first) << i;
        EXPECT_EQ(recorded[i].vk, expected[i].second) << i;
    }
    // Measured between Q's release and W's press, both journal times: the 400 ms sleep must show
    // as at least 380.
    EXPECT_GE(recorded[2].time - recorded[1].time, 400u - kTolerance);

    // The hook sees input before the client does: let the client have it
    // all before its log is emptied.
    ASSERT_TRUE(sim_.WaitForRecords(WM_KEYUP, 2));
    sim_.ClearInput();
    // Focus goes back to the client before the replay so that the played input lands in it.
    ASSERT_TRUE(sim_.Activate());
    // Replayed times are measured from this tick, taken just before Play.
    const std::uint32_t start = GetTickCount();
    EXPECT_EQ(PlayToEnd(recorder_.Play()), ReplayEnd::Finished);
    ASSERT_TRUE(sim_.WaitForRecords(WM_KEYUP, 2));
    std::vector<Key> replayed;
    for (const Key& k : ClientKeys())
        if (k.vk == 'Q' || k.vk == 'W') replayed.push_back(k);
    ASSERT_EQ(replayed.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(replayed[i].message, expected[i].first) << i;
        EXPECT_EQ(replayed[i].vk, expected[i].second) << i;
    }
    // The recorded times act here as offsets from the start of the recording. W pressed about 400
    // ms in must therefore reach the client at least about 380 ms after start.
    EXPECT_GE(replayed[2].time - start, recorded[2].time - kTolerance) << "the pause replays";
}

TEST_F(RecorderWithSim, ARecordedClickReplaysAtItsPoint) {
    // Client point (200,150) in screen coordinates: the journal should keep this screen point, and
    // the replayed press should land back at the same client point.
    const POINT at = sim_.ToScreen(200, 150);
    auto& input = *platform_.Get().input;
    ASSERT_TRUE(input.SetCursorPos({at.x, at.y}));
    ASSERT_TRUE(recorder_.StartRecording(false).Ok());
    ASSERT_TRUE(input.MouseButtonEvent(platform::MouseButton::Left, true));
    ASSERT_TRUE(input.MouseButtonEvent(platform::MouseButton::Left, false));
    // Reads Events afresh on each call, so every use below sees the journal as it is now.
    const auto clicks = [&] {
        std::vector<JournalEvent> out;
        for (const JournalEvent& e : recorder_.Events())
            if (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONUP) out.push_back(e);
        return out;
    };
    ASSERT_TRUE(test::WaitFor([&] { return clicks().size() >= 2; }));
    recorder_.Stop();
    ASSERT_EQ(clicks().size(), 2u);
    EXPECT_EQ(clicks()[0].message, static_cast<std::uint32_t>(WM_LBUTTONDOWN));
    // For mouse events, paramL and paramH carry the screen x and y of the press.
    EXPECT_EQ(static_cast<std::int32_t>(clicks()[0].paramL), at.x);
    EXPECT_EQ(static_cast<std::int32_t>(clicks()[0].paramH), at.y);

    ASSERT_TRUE(sim_.WaitForRecords(WM_LBUTTONUP, 1));
    // Elsewhere first, so the replay has to bring the cursor back.
    ASSERT_TRUE(input.SetCursorPos({at.x - 100, at.y - 100}));
    sim_.ClearInput();
    EXPECT_EQ(PlayToEnd(recorder_.Play()), ReplayEnd::Finished);
    ASSERT_TRUE(sim_.WaitForRecords(WM_LBUTTONUP, 1));
    const auto down = sim_.Records(WM_LBUTTONDOWN);
    ASSERT_EQ(down.size(), 1u);
    // The client gets the press at its own coordinates 200,150, so the replay moved the cursor
    // back from 100 pixels up and left.
    EXPECT_EQ(platform::UnpackPoint(down[0].lParam), (platform::Point{200, 150}));
}

// Each macro line is a message name, the screen x and y, a time in milliseconds and a trailing 0.
// The replay must click at the point with the press and release due 100 and 400 ms after the
// start.
TEST_F(RecorderWithSim, AMacroFileClicksAtItsScreenPointsWithItsTiming) {
    const POINT at = sim_.ToScreen(120, 90);
    const std::string point = std::to_string(static_cast<std::uint32_t>(at.x)) + " " +
                              std::to_string(static_cast<std::uint32_t>(at.y));
    const std::string file = MacroPath("recorder_win_test.mac");
    ASSERT_TRUE(platform_.Get().files->WriteAll(
        file, "MOUSEMOVE " + point + " 0 0\r\nLBUTTONDOWN " + point + " 100 0\r\nLBUTTONUP " + point + " 400 0\r\n",
        false));
    ASSERT_TRUE(recorder_.LoadMacroFile(file).Ok());
    // Deleted straight after loading; the replay works from the three events now held by the
    // recorder.
    platform_.Get().files->Delete(file);
    ASSERT_EQ(recorder_.EventCount(), 3u);

    const std::uint32_t start = GetTickCount();
    EXPECT_EQ(PlayToEnd(recorder_.Play()), ReplayEnd::Finished);
    ASSERT_TRUE(sim_.WaitForRecords(WM_LBUTTONUP, 1));
    const auto down = sim_.Records(WM_LBUTTONDOWN);
    const auto up = sim_.Records(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(platform::UnpackPoint(down[0].lParam), (platform::Point{120, 90}));
    EXPECT_EQ(platform::UnpackPoint(up[0].lParam), (platform::Point{120, 90}));
    // Lower bounds only: the press at least 80 ms and the release at least 380 ms after start.
    EXPECT_GE(down[0].time - start, 100u - kTolerance);
    EXPECT_GE(up[0].time - start, 400u - kTolerance);
    EXPECT_LE(down[0].time, up[0].time);
}

// Drives macro statements through the script engine as a script would. macro_send must type Ctrl+A
// into the focused client. Then macro_load reads a two-event file, and after macro_play the
// client's log must hold two down-up pairs of Z.
TEST_F(RecorderWithSim, MacroStatementsDeliverIntoTheFocusedClient) {
    client::ClientProfiles profiles;
    core::ScriptHost host;
    actions::ReadyEngine ready(platform_.Get(), host, profiles);
    core::ScriptEngine& engine = ready.Scripts();
    std::shared_ptr<core::TScanThread> script = engine.CreateScript(0);
    script->StartOnCallingThread();
    // Looks up the handler by the statement's enum value and calls it with an Exec over the
    // script, a fresh Substitution, the line and a parse index starting at 0. A missing handler
    // fails the assertion, which returns only from this lambda.
    const auto run = [&](core::Stmt statement, const std::string& line) {
        const core::StatementHandler handler = engine.Statements().Find(static_cast<int>(statement));
        ASSERT_NE(handler, nullptr);
        core::Substitution substitution(*script);
        int index = 0;
        core::Exec x{*script, substitution, nullptr, line, index};
        handler(x);
    };

    run(core::Stmt::MacroSend, "macro_send ^a");
    ASSERT_TRUE(sim_.WaitForRecords(WM_KEYUP, 2));
    std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;
    for (const Key& k : ClientKeys()) keys.emplace_back(k.message, k.vk);
    EXPECT_EQ(keys, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                        {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}, {WM_KEYUP, VK_CONTROL}}));

    const std::string file = MacroPath("recorder_win_statement.mac");
    const auto scan = platform_.Get().input->MapKey('Z', 0);
    // paramL packs the virtual key in the low byte and the scan code above it, as RecordedKeys
    // unpacks. Example: if MapKey gave 44, the value is 90 + 256 * 44 = 11354.
    const std::string param = std::to_string('Z' + 256 * scan) + " " + std::to_string(scan);
    ASSERT_TRUE(platform_.Get().files->WriteAll(
        file, "KEYDOWN " + param + " 0 0\r\nKEYUP " + param + " 30 0\r\n", false));
    // Emptied so that only the Z keys from the played file are compared below.
    sim_.ClearInput();
    run(core::Stmt::MacroLoad, "macro_load " + file);
    platform_.Get().files->Delete(file);
    run(core::Stmt::MacroPlay, "macro_play 2 50");
    ASSERT_TRUE(sim_.WaitForRecords(WM_KEYUP, 2));
    keys.clear();
    for (const Key& k : ClientKeys()) keys.emplace_back(k.message, k.vk);
    EXPECT_EQ(keys, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                        {WM_KEYDOWN, 'Z'}, {WM_KEYUP, 'Z'}, {WM_KEYDOWN, 'Z'}, {WM_KEYUP, 'Z'}}));
    // Once played, the engine's own recorder must be back to Ready, not left replaying.
    EXPECT_EQ(ready.Recorder().State(), RecorderState::Ready);
    // Stops the engine's scripts before ready, host and profiles go out of scope.
    engine.ShutdownAll();
}

}  // namespace
}  // namespace dravnik
