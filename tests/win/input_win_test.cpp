// The mouse and keyboard statements against the simulated client with the
// real Win32 platform: posted, direct-posted and synthesized clicks land at
// the right client point; keys and texts arrive in order with their
// lParams; a held key repeats until it is released.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "platform/messages.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

namespace wm = platform::wm;
using platform::Point;
using platform::UnpackPoint;

class InputWithSim : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform_ = new platform::win32::Win32Platform(); }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        ready_ = std::make_unique<actions::ReadyEngine>(platform_->Get(), host_, profiles_);
        engine_ = &ready_->Scripts();
        script_ = engine_->CreateScript(0);
        script_->Bind(sim_.Hwnd());
        script_->StartOnCallingThread();
        script_->mouseClickDelay = 10;
        // The real cursor waits away from the client, so the only mouse
        // messages it gets are the ones a test sends.
        platform_->Get().input->SetCursorPos({2, 2});
        sim_.ClearInput();
    }
    void TearDown() override {
        script_.reset();
        engine_ = nullptr;
        ready_.reset();
    }

    void Line(const std::string& line) {
        const std::string word = core::StatementWord(line);
        const core::StatementHandler handler = engine_->Statements().Find(core::LookupStatement(word));
        ASSERT_NE(handler, nullptr) << line;
        core::Substitution substitution(*script_);
        int index = 0;
        core::Exec x{*script_, substitution, nullptr, line, index};
        script_->commandWord = word;
        handler(x);
    }

    // The records of the given messages, in order.
    std::vector<sim::InputRecord> Of(std::initializer_list<std::uint32_t> messages) const {
        std::vector<sim::InputRecord> out;
        for (const auto& r : sim_.Records())
            for (std::uint32_t m : messages)
                if (r.message == m) out.push_back(r);
        return out;
    }

    static platform::win32::Win32Platform* platform_;
    test::SimClient sim_;
    client::ClientProfiles profiles_;
    core::ScriptHost host_;
    std::unique_ptr<actions::ReadyEngine> ready_;
    core::ScriptEngine* engine_ = nullptr;
    std::shared_ptr<core::TScanThread> script_;
};

platform::win32::Win32Platform* InputWithSim::platform_ = nullptr;

// ---------------------------------------------------------------- mouse

struct ClickCase {
    const char* line;
};

class PostedClicks : public InputWithSim, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PostedClicks, ArriveAtTheClientPointInOrder) {
    Line(GetParam().line);
    ASSERT_TRUE(sim_.WaitForRecords(wm::kLButtonUp, 1));
    const auto records = Of({wm::kSetCursor, wm::kMouseMove, wm::kLButtonDown, wm::kLButtonUp});
    ASSERT_EQ(records.size(), 5u);
    const std::uint32_t order[] = {wm::kSetCursor, wm::kMouseMove, wm::kSetCursor, wm::kLButtonDown, wm::kLButtonUp};
    const std::uint32_t wParams[] = {sim_.Hwnd(), 8, sim_.Hwnd(), 9, 8};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].message, order[i]);
        EXPECT_EQ(records[i].wParam, wParams[i]);
        EXPECT_EQ(records[i].flags, 0u) << "posted, not sent";
        if (order[i] != wm::kSetCursor) {
            EXPECT_EQ(UnpackPoint(records[i].lParam), (Point{100, 200}));
        }
    }
    EXPECT_EQ(records[0].lParam, 1u | (wm::kMouseMove << 16));
    EXPECT_EQ(records[2].lParam, 1u | (wm::kLButtonDown << 16));
}

INSTANTIATE_TEST_SUITE_P(Deliveries, PostedClicks,
                         ::testing::Values(ClickCase{"left 100 200 ^"}, ClickCase{"pleft 100 200 ^"}),
                         [](const auto& p) {
                             const std::string line(p.param.line);
                             return line.substr(0, line.find(' '));
                         });

TEST_F(InputWithSim, AbsClickFindsTheClientUnderTheScreenPoint) {
    const POINT at = sim_.ToScreen(120, 90);
    Line("right_down " + std::to_string(at.x) + " " + std::to_string(at.y) + " abs");
    Line("right_up " + std::to_string(at.x) + " " + std::to_string(at.y) + " abs");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kRButtonUp, 1));
    const auto down = sim_.Records(wm::kRButtonDown);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(UnpackPoint(down[0].lParam), (Point{120, 90}));
    // Just above the client area the point is negative.
    sim_.ClearInput();
    const POINT title = sim_.ToScreen(50, -5);
    Line("middle_down " + std::to_string(title.x) + " " + std::to_string(title.y) + " abs");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kMButtonDown, 1));
    EXPECT_EQ(UnpackPoint(sim_.Records(wm::kMButtonDown)[0].lParam), (Point{50, -5}));
}

TEST_F(InputWithSim, WheelMessagesCarryNotchesAndModifiers) {
    Line("wheel_down 10 20 ^ 2");
    Line("pwheel_up 10 20 1");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kMouseWheel, 2));
    const auto wheels = sim_.Records(wm::kMouseWheel);
    EXPECT_EQ(wheels[0].wParam, (0xFF10u << 16) | 8u);
    EXPECT_EQ(wheels[1].wParam, 120u << 16);
}

TEST_F(InputWithSim, SynthesizedClickLandsAtTheClientPointAndTheCursorReturns) {
    ASSERT_TRUE(sim_.Activate());
    platform_->Get().input->SetCursorPos({3, 4});
    sim_.ClearInput();
    Line("kleft 120 90");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kLButtonUp, 1));
    const auto down = sim_.Records(wm::kLButtonDown);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(UnpackPoint(down[0].lParam), (Point{120, 90}));
    EXPECT_EQ(UnpackPoint(sim_.Records(wm::kLButtonUp)[0].lParam), (Point{120, 90}));
    const auto pos = platform_->Get().input->CursorPos();
    ASSERT_TRUE(pos);
    EXPECT_EQ(*pos, (Point{3, 4})) << "moved back after the click";
}

TEST_F(InputWithSim, DragLiftsMovesTypesAndDrops) {
    engine_->Options().SetDragLiftDelay("0");
    engine_->Options().SetDragAmountDelay("0");
    Line("drag 10 20 300 400 12");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kLButtonUp, 1));
    const auto records = Of({wm::kLButtonDown, wm::kMouseMove, wm::kChar, wm::kLButtonUp});
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(UnpackPoint(records[0].lParam), (Point{10, 20}));
    EXPECT_EQ(records[1].wParam, platform::mk::kLButton);
    EXPECT_EQ(UnpackPoint(records[1].lParam), (Point{300, 400}));
    EXPECT_EQ(records[2].wParam, static_cast<std::uint32_t>('1'));
    EXPECT_EQ(records[3].wParam, static_cast<std::uint32_t>('2'));
    EXPECT_EQ(records[4].wParam, 13u);
    EXPECT_EQ(UnpackPoint(records[5].lParam), (Point{300, 400}));
}

// ---------------------------------------------------------------- keys

std::uint32_t Scan(std::uint32_t vk) { return MapVirtualKeyA(vk, MAPVK_VK_TO_VSC) & 0xFF; }

TEST_F(InputWithSim, PostedKeysCarryTheirScanCodes) {
    Line("send F1 Enter");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyUp, 2));
    const auto keys = Of({wm::kKeyDown, wm::kKeyUp});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].wParam, 112u);
    EXPECT_EQ(keys[0].lParam, (Scan(112) << 16) | 1u);
    EXPECT_EQ(keys[1].message, wm::kKeyUp);
    EXPECT_EQ(keys[1].lParam, (Scan(112) << 16) | 0xC0000001u);
    EXPECT_EQ(keys[2].wParam, 13u);
    EXPECT_EQ(keys[3].lParam, (Scan(13) << 16) | 0xC0000001u);
}

TEST_F(InputWithSim, SentTextArrivesKeyByKeyWithItsCharacters) {
    Line("send Tab hi 5");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyUp, 5));
    // The key before the text is sent as well, with its character, so the
    // window takes the line in the order it is written.
    std::string typed;
    for (const auto& r : Of({wm::kChar})) typed += static_cast<char>(r.wParam);
    EXPECT_EQ(typed, "\thi 5");
    // Per character: key-down, character, key-up, all sent. The key
    // messages carry the scan code of the character's key; the character
    // message has the bits of a key-up.
    std::vector<sim::InputRecord> sent;
    for (const auto& r : Of({wm::kKeyDown, wm::kChar, wm::kKeyUp}))
        if (r.flags & sim::kSent) sent.push_back(r);
    ASSERT_EQ(sent.size(), 15u) << "nothing posted";
    for (std::size_t i = 0; i < sent.size(); i += 3) {
        const std::uint32_t character = sent[i + 1].wParam;
        SCOPED_TRACE(static_cast<char>(character));
        const std::uint32_t scan = Scan(static_cast<std::uint32_t>(std::toupper(static_cast<int>(character))));
        EXPECT_EQ(sent[i].message, wm::kKeyDown);
        EXPECT_EQ(sent[i].lParam, (scan << 16) | 1u);
        EXPECT_EQ(sent[i + 1].message, wm::kChar);
        EXPECT_EQ(sent[i + 1].lParam, (scan << 16) | 0xC0000001u);
        EXPECT_EQ(sent[i + 2].message, wm::kKeyUp);
        EXPECT_EQ(sent[i + 2].lParam, (scan << 16) | 0xC0000001u);
    }
}

TEST_F(InputWithSim, DirectPostedKeysAndTextHaveKeysOnly) {
    Line("post F1 ok");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyUp, 3));
    const auto keys = Of({wm::kKeyDown, wm::kKeyUp});
    ASSERT_EQ(keys.size(), 6u);
    const std::uint32_t codes[] = {112, 'O', 'K'};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const std::uint32_t code = codes[i / 2];
        EXPECT_EQ(keys[i].message, i % 2 == 0 ? wm::kKeyDown : wm::kKeyUp);
        EXPECT_EQ(keys[i].wParam, code);
        EXPECT_EQ(keys[i].lParam, (Scan(code) << 16) | (i % 2 == 0 ? 1u : 0xC0000001u));
        EXPECT_EQ(keys[i].flags, 0u) << "posted, not sent";
    }
    // Only the client's own translation of the posted keys makes characters.
    for (const auto& r : Of({wm::kChar})) EXPECT_EQ(r.flags & sim::kSent, 0u);
}

TEST_F(InputWithSim, SayTypesCharactersAndEnter) {
    Line("say Hi!");
    const auto chars = Of({wm::kChar});
    std::string typed;
    for (const auto& r : chars) typed += static_cast<char>(r.wParam);
    EXPECT_EQ(typed, "Hi!\r");
    // The scan code is that of the upper-cased character taken as a
    // virtual key ("!" as VK_PRIOR); Enter goes with lParam 0.
    for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
        const std::uint32_t asKey = static_cast<std::uint32_t>(std::toupper(static_cast<int>(chars[i].wParam)));
        EXPECT_EQ(chars[i].lParam, (Scan(asKey) << 16) | 0xC0000001u) << typed[i];
    }
    EXPECT_EQ(chars.back().lParam, 0u);
    EXPECT_TRUE(Of({wm::kKeyDown, wm::kKeyUp}).empty());
}

TEST_F(InputWithSim, Send217SendsTheCharacterOfTheKey) {
    Line("send217 a");
    const auto records = Of({wm::kKeyDown, wm::kChar, wm::kKeyUp});
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].wParam, 65u);
    EXPECT_EQ(records[1].wParam, 65u);
    EXPECT_EQ(records[2].message, wm::kKeyUp);
}

TEST_F(InputWithSim, HeldKeyRepeatsUntilReleased) {
    Line("send_down Up");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyDown, 5));
    EXPECT_TRUE(sim_.Records(wm::kKeyUp).empty());
    Line("send_up Up");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyUp, 1));
    const std::size_t downs = sim_.Records(wm::kKeyDown).size();
    Sleep(100);
    EXPECT_EQ(sim_.Records(wm::kKeyDown).size(), downs) << "nothing after the key-up";
    const auto up = sim_.Records(wm::kKeyUp);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].wParam, 38u);
    EXPECT_EQ(up[0].lParam, (Scan(38) << 16) | 3u | 0xC0000000u);
    const auto down = sim_.Records(wm::kKeyDown);
    EXPECT_EQ(down[0].lParam, (Scan(38) << 16) | 1u);
    EXPECT_EQ(down[1].lParam, (Scan(38) << 16) | 3u);
    EXPECT_EQ(script_->keyRepeaters.Held(), 0);
}

TEST_F(InputWithSim, SendexTypesIntoTheFocusedWindow) {
    ASSERT_TRUE(sim_.Activate());
    sim_.ClearInput();
    Line("sendex ~ab{Enter}");
    ASSERT_TRUE(sim_.WaitForRecords(wm::kKeyUp, 4));
    std::vector<std::uint32_t> downs;
    for (const auto& r : sim_.Records(wm::kKeyDown)) downs.push_back(r.wParam);
    EXPECT_EQ(downs, (std::vector<std::uint32_t>{VK_SHIFT, 'A', 'B', VK_RETURN}));
    std::string typed;
    for (const auto& r : Of({wm::kChar})) typed += static_cast<char>(r.wParam);
    EXPECT_EQ(typed, "Ab\r");
    const auto a = sim_.Records(wm::kKeyDown)[1];
    EXPECT_TRUE(a.lParam & (1u << 24)) << "the key after ~ goes as an extended key";
}

}  // namespace
}  // namespace dravnik
