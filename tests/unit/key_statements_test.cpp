// The keyboard statements on the fake platform: key names and texts of the
// send family, the lParams of key messages, layout switching for text,
// characters as UTF-16, send217, post, say, held keys with their repeat
// threads, sendex key strings, and the words that have no action.
#include <gtest/gtest.h>

#include <string>

#include "actions/key_input.h"
#include "core/codepage.h"
#include "input_fixture.h"

namespace dravnik::test {
namespace {

namespace wm = platform::wm;
constexpr std::uint32_t KD = wm::kKeyDown, KU = wm::kKeyUp, CH = wm::kChar;

// Scan codes of the fake US layout.
constexpr std::uint32_t kScanF1 = 59, kScanF2 = 60, kScanA = 30, kScanEnter = 28, kScanTab = 15, kScanUp = 72;

LParam Down(std::uint32_t scan) { return Bits((scan << 16) | 1u); }
LParam Up(std::uint32_t scan) { return Bits((scan << 16) | 0xC0000001u); }

class KeyStatements : public InputFixture {
protected:
    std::vector<SentMessage> Typed(Delivery d, std::uint32_t key, char c, std::uint32_t scan) const {
        return {Msg(d, KD, key, Down(scan)), Char(d, core::Cp1251ToUtf16(c), Up(scan)), Msg(d, KU, key, Up(scan))};
    }
    std::vector<SentMessage> Pressed(Delivery d, std::uint32_t key, std::uint32_t scan) const {
        return {Msg(d, KD, key, Down(scan)), Msg(d, KU, key, Up(scan))};
    }
    static std::vector<SentMessage> Join(std::initializer_list<std::vector<SentMessage>> parts) {
        std::vector<SentMessage> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // Synthesized key events as (virtual key, down) pairs, with the scan
    // code and extended flag where a test cares.
    std::vector<std::pair<int, bool>> Keys() const {
        std::vector<std::pair<int, bool>> keys;
        for (const auto& e : platform.input.Events())
            if (e.kind == InputEvent::Key) keys.emplace_back(e.vk, e.down);
        return keys;
    }
    std::vector<std::string> Layouts() const {
        std::vector<std::string> out;
        for (const auto& e : platform.input.Events())
            if (e.kind == InputEvent::Layout) out.push_back(e.layout);
        return out;
    }
    std::size_t Count(std::uint32_t message, WParam wp) const {
        std::size_t n = 0;
        for (const auto& m : Sent()) n += m.message == message && m.wParam == wp;
        return n;
    }
};

// ---------------------------------------------------------------- send

TEST_F(KeyStatements, SendPostsKeysAndSendsText) {
    const Delivery P = Delivery::Post, S = Delivery::Send;
    struct Case {
        const char* line;
        std::vector<SentMessage> expected;
    };
    const Case cases[] = {
        {"send F1", Pressed(P, 112, kScanF1)},
        {"send f1", Pressed(P, 112, kScanF1)},
        // A character entry goes through the layout: "A" is Shift+A.
        {"send a", Pressed(P, 0x141, kScanA)},
        {"send {Enter}", Pressed(P, 13, kScanEnter)},
        {"send Enter", Pressed(P, 13, kScanEnter)},
        {"send {Enter} {Tab}", Join({Pressed(P, 13, kScanEnter), Pressed(P, 9, kScanTab)})},
        {"send Enter Tab", Join({Pressed(P, 13, kScanEnter), Pressed(P, 9, kScanTab)})},
        {"send hi", Join({Typed(S, 'H', 'h', 35), Typed(S, 'I', 'i', 23)})},
        // Keys first, then the first word that is no key starts the text.
        // Keys before text are sent like it, so that the window takes the
        // line in its order; a key that makes a character brings it along,
        // as the window's own translation of a posted key would.
        {"send F1 F2 500", Join({Pressed(S, 112, kScanF1), Pressed(S, 113, kScanF2), Typed(S, '5', '5', 6),
                                 Typed(S, '0', '0', 11), Typed(S, '0', '0', 11)})},
        {"send Tab go 1", Join({Typed(S, 9, '\t', kScanTab), Typed(S, 'G', 'g', 34), Typed(S, 'O', 'o', 24),
                                Typed(S, ' ', ' ', 57), Typed(S, '1', '1', 2)})},
        {"send Enter abc", Join({Typed(S, 13, '\r', kScanEnter), Typed(S, 'A', 'a', kScanA), Typed(S, 'B', 'b', 48),
                                 Typed(S, 'C', 'c', 46)})},
        {"send 1 go", Join({Typed(S, '1', '1', 2), Typed(S, 'G', 'g', 34), Typed(S, 'O', 'o', 24)})},
        // The key of a capital carries Shift in its high byte: no virtual
        // key, and no character.
        {"send a hi", Join({Pressed(S, 0x141, kScanA), Typed(S, 'H', 'h', 35), Typed(S, 'I', 'i', 23)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        EXPECT_EQ(Sent(), c.expected);
    }
}

TEST_F(KeyStatements, ANameInBracesThatIsNoKeyIsTypedWithItsBraces) {
    Line("send {F1} {Foo}");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u + 1 + 9 + 1);
    EXPECT_EQ((std::vector<SentMessage>(sent.begin(), sent.begin() + 2)), Pressed(Delivery::Send, 112, kScanF1));
    // The fake layouts have no key for the braces: they go as characters.
    EXPECT_EQ(sent[2], Char(Delivery::Send, '{', Bits(0xC0000001u)));
    EXPECT_EQ(sent[3], Msg(Delivery::Send, KD, 0x146, Down(33)));
    EXPECT_EQ(sent.back(), Char(Delivery::Send, '}', Bits(0xC0000001u)));
}

TEST_F(KeyStatements, OddKeyLinesPressTypeOrDoNothing) {
    const Delivery P = Delivery::Post, S = Delivery::Send, D = Delivery::DirectPost;
    // "{" and "}" are key names of their own, with character codes the
    // fake layout has no key for: the codes themselves go as the wParam.
    const auto bare = [&](Delivery d, WParam code) {
        return std::vector<SentMessage>{Msg(d, KD, code, Bits(1)), Msg(d, KU, code, Bits(0xC0000001u))};
    };
    struct Case {
        const char* line;
        std::vector<SentMessage> expected;
    };
    const Case cases[] = {
        {"send {", bare(P, '{')},
        {"send }", bare(P, '}')},
        {"post }", bare(D, '}')},
        {"send217 {", bare(S, '{')},
        // Empty braces leave nothing; a comma is no word.
        {"send {}", {}},
        {"send ,", {}},
        {"send", {}},
        // Nested braces are no key name: the whole is text.
        {"send {{f1}}", Join({{Char(S, '{', Bits(0xC0000001u)), Char(S, '{', Bits(0xC0000001u))},
                              Typed(S, 'F', 'f', 33), Typed(S, '1', '1', 2),
                              {Char(S, '}', Bits(0xC0000001u)), Char(S, '}', Bits(0xC0000001u))}})},
        // Releasing a key nobody holds does nothing; a word that is no key
        // is typed as by send.
        {"send_up F5", {}},
        {"send_up no", Join({Typed(S, 'N', 'n', 49), Typed(S, 'O', 'o', 24)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        EXPECT_EQ(Sent(), c.expected);
        EXPECT_TRUE(Keys().empty());
        EXPECT_EQ(s0->keyRepeaters.Held(), 0);
        EXPECT_EQ(platform.input.activeLayout, 0);
    }
    EXPECT_TRUE(host.Messages().empty());
}

TEST_F(KeyStatements, OneKeyAndANumberWaitsThatLong) {
    std::uint32_t before = platform.time.ticks;
    Line("send F1 500");
    EXPECT_EQ(Sent(), Pressed(Delivery::Post, 112, kScanF1));
    EXPECT_GE(platform.time.ticks - before, 500u);
    // With a third word the number is text, and nothing waits.
    Clear();
    before = platform.time.ticks;
    Line("send F1 F2 500");
    EXPECT_LT(platform.time.ticks - before, 500u);
    // Values are in place before the words are read.
    Clear();
    s0->Vars().SetString("key", "F2");
    s0->Vars().SetNumeric("ms", 300);
    before = platform.time.ticks;
    Line("send $key #ms");
    EXPECT_EQ(Sent(), Pressed(Delivery::Post, 113, kScanF2));
    EXPECT_GE(platform.time.ticks - before, 300u);
}

TEST_F(KeyStatements, CapitalsInTextAreTypedWithShiftAroundThem) {
    Line("send Ab");
    EXPECT_EQ(Sent(), Join({Typed(Delivery::Send, 0x141, 'A', kScanA), Typed(Delivery::Send, 'B', 'b', 48)}));
    // Right Shift down; up as an extended key, then the left one pressed
    // and released so that neither stays down.
    EXPECT_EQ(Keys(), (std::vector<std::pair<int, bool>>{{161, true}, {161, false}, {16, true}, {16, false}}));
    const auto events = platform.input.Events();
    EXPECT_TRUE(events[1].extended);
    EXPECT_FALSE(events[0].extended);
}

TEST_F(KeyStatements, TextSwitchesLayoutsForCharactersTheLayoutLacks) {
    // 0xE1 and 0xC2 are Cyrillic letters: only the second layout has them.
    Line("send x\xE1\xC2y");
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"next", "previous"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[3], Msg(Delivery::Send, KD, 'B', Down(48)));
    EXPECT_EQ(sent[4], Char(Delivery::Send, 0x0431, Up(48))) << "the character in UTF-16";
    EXPECT_EQ(sent[6].wParam, 0x143u);
    EXPECT_EQ(sent[7], Char(Delivery::Send, 0x0412, Up(46)));
    EXPECT_EQ(platform.input.activeLayout, 0);

    // Left switched at the end: switched back.
    Clear();
    Line("send \xE1");
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"next", "previous"}));
    EXPECT_EQ(platform.input.activeLayout, 0);
}

// The script's text is code page 1251; a window gets its characters as
// UTF-16 through the Unicode functions, whatever the system's code page.
TEST_F(KeyStatements, CharactersGoOutAsUnicode) {
    struct Case {
        const char* line;
        std::u16string characters;
    };
    const Case cases[] = {
        {"say \xCF\xF0\xE8\xE2\xE5\xF2", u"\u041F\u0440\u0438\u0432\u0435\u0442\r"},
        {"send \xEF\xF0\xE8 1", u"\u043F\u0440\u0438 1"},
        {"send Enter \xE0", u"\r\u0430"},
        // No layout has keys for these (no word characters either, so they
        // go in the text of the rest of the line): characters alone.
        {"send217 no \xB9\x88\x98", u"no \u2116\u20AC\u0098"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        std::u16string characters;
        for (const SentMessage& m : Sent()) {
            if (m.message != CH) continue;
            EXPECT_TRUE(m.unicode);
            characters.push_back(static_cast<char16_t>(m.wParam));
        }
        EXPECT_EQ(characters, c.characters);
    }
}

TEST_F(KeyStatements, ACharacterWithoutAKeyIsSentAloneWithoutModifiers) {
    Line("send a%");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3], Char(Delivery::Send, '%', Bits(0xC0000001u)));
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(platform.input.activeLayout, 0);
}

TEST_F(KeyStatements, WholeTextInBracesLosesThem) {
    Line("send {hi}");
    EXPECT_EQ(Sent(), Join({Typed(Delivery::Send, 'H', 'h', 35), Typed(Delivery::Send, 'I', 'i', 23)}));
}

// ---------------------------------------------------------------- send217, post, say

TEST_F(KeyStatements, Send217SendsTheTableCodeWithItsCharacter) {
    const Delivery S = Delivery::Send;
    Line("send217 Enter F1 a");
    EXPECT_EQ(Sent(), Join({Typed(S, 13, '\r', kScanEnter), Pressed(S, 112, kScanF1), Typed(S, 65, 'A', kScanA)}));
}

TEST_F(KeyStatements, PostUsesTheDirectServiceAndTypesWithoutCharacters) {
    const Delivery D = Delivery::DirectPost;
    Line("post F1 hi");
    EXPECT_EQ(Sent(), Join({Pressed(D, 112, kScanF1), Pressed(D, 'H', 35), Pressed(D, 'I', 23)}));
    // The braces stay: {Enter} is a key of its own.
    Clear();
    Line("post {Enter}");
    EXPECT_EQ(Sent(), Pressed(D, 13, kScanEnter));
    Clear();
    const std::uint32_t before = platform.time.ticks;
    Line("post Tab 250");
    EXPECT_EQ(Sent(), Pressed(D, 9, kScanTab));
    EXPECT_GE(platform.time.ticks - before, 250u);
}

TEST_F(KeyStatements, SayTypesCharactersAndEnterInTheSayLayout) {
    const Delivery S = Delivery::Send;
    Line("say hi");
    EXPECT_EQ(Sent(), (std::vector<SentMessage>{Char(S, 'h', Up(35)), Char(S, 'i', Up(23)), Char(S, 13, 0)}));
    EXPECT_TRUE(Layouts().empty()) << "already the say layout";

    Clear();
    engine.Options().SetSayLayout("00000419");
    Line("say Hello, world");
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"00000419", "00000409"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 13u);
    EXPECT_EQ(sent[5], Char(S, ',', Bits(0xC0000001u)));
    EXPECT_EQ(sent[0], Char(S, 'H', Up(35)));
}

TEST_F(KeyStatements, NationalLayoutPrefersTheSecondPreloadedLayout) {
    const std::string key = "HKCU|Keyboard Layout\\Preload|";
    EXPECT_EQ(actions::NationalLayout(platform.registry), "00000409");
    platform.registry.values[key + "1"] = "00000419";
    EXPECT_EQ(actions::NationalLayout(platform.registry), "00000419");
    platform.registry.values[key + "2"] = "00000409";
    EXPECT_EQ(actions::NationalLayout(platform.registry), "00000419");
    platform.registry.values[key + "1"] = "00000409";
    platform.registry.values[key + "2"] = "00000422";
    EXPECT_EQ(actions::NationalLayout(platform.registry), "00000422");
}

// ---------------------------------------------------------------- held keys

TEST_F(KeyStatements, SendDownRepeatsTheKeyUntilSendUp) {
    Line("send_down Up");
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent()[0], Msg(Delivery::Post, KD, 38, Down(kScanUp)));
    EXPECT_EQ(s0->keyRepeaters.Held(), 1);
    ASSERT_TRUE(WaitUntil([&] { return Count(KD, 38) >= 5; }));
    Line("send_up Up");
    ASSERT_TRUE(WaitUntil([&] { return Count(KU, 38) == 1; }));
    EXPECT_EQ(s0->keyRepeaters.Held(), 0);

    const auto sent = Sent();
    EXPECT_EQ(sent.back(), Msg(Delivery::Post, KU, 38, Bits((kScanUp << 16) | 3u | 0xC0000000u)));
    for (std::size_t i = 1; i + 1 < sent.size(); ++i)
        EXPECT_EQ(sent[i], Msg(Delivery::Post, KD, 38, Bits((kScanUp << 16) | 3u)));
}

TEST_F(KeyStatements, SendDownWithADurationEndsByItselfAndWaits) {
    const std::uint32_t before = platform.time.ticks;
    Line("send_down Up 2000");
    EXPECT_GE(platform.time.ticks - before, 2000u) << "the line waits the duration too";
    ASSERT_TRUE(WaitUntil([&] { return Count(KU, 38) == 1; }));
    EXPECT_EQ(s0->keyRepeaters.Held(), 0);
    // Nothing holds the key any more: send_up finds nothing.
    Line("send_up Up");
    EXPECT_EQ(Count(KU, 38), 1u);
}

TEST_F(KeyStatements, SendUpReleasesTheFirstHolderOfTheKey) {
    Line("send_down Left Right");
    EXPECT_EQ(s0->keyRepeaters.Held(), 2);
    Line("send_up Right");
    ASSERT_TRUE(WaitUntil([&] { return Count(KU, 39) == 1; }));
    EXPECT_EQ(s0->keyRepeaters.Held(), 1);
    EXPECT_EQ(Count(KU, 37), 0u);
    Line("send_up {Left}");
    ASSERT_TRUE(WaitUntil([&] { return Count(KU, 37) == 1; }));
}

TEST_F(KeyStatements, TheEleventhHeldKeyIsRefusedAndResetReleasesAll) {
    Line("send_down F1 F2 F3 F4 F5 F6 F7 F8 F9 F10");
    EXPECT_EQ(s0->keyRepeaters.Held(), 10);
    Line("send_down F11");
    EXPECT_EQ(host.Logs(), (std::vector<std::string>{"0: exceeded the number of keystrokes"}));
    EXPECT_EQ(Count(KD, 122), 1u) << "its key-down was posted all the same";

    s0->Reset();
    EXPECT_EQ(s0->keyRepeaters.Held(), 0);
    ASSERT_TRUE(WaitUntil([&] {
        for (WParam k = 112; k <= 121; ++k)
            if (Count(KU, k) != 1) return false;
        return true;
    }));
    EXPECT_EQ(Count(KU, 122), 0u);
}

TEST_F(KeyStatements, KeysHeldByAScriptEndWhenItStops) {
    RunScript({"send_down Up", "send_down Down"});
    ASSERT_TRUE(WaitUntil([&] { return Count(KU, 38) == 1 && Count(KU, 40) == 1; }));
    EXPECT_EQ(s0->keyRepeaters.Held(), 0);
}

// ---------------------------------------------------------------- sendex

struct KeyEventCase {
    const char* line;
    std::vector<std::tuple<int, int, bool, bool>> events;  // virtual key, scan code, down, extended
};

TEST_F(KeyStatements, SendexSynthesizesKeyStrings) {
    const KeyEventCase cases[] = {
        {"sendex ^a{Enter}",
         {{17, 29, true, false}, {65, 30, true, false}, {65, 30, false, false}, {17, 29, false, false},
          {13, 28, true, false}, {13, 28, false, false}}},
        // ~ holds Shift for the next key only, which goes as an extended key.
        {"sendex ~ab",
         {{16, 42, true, false}, {65, 30, true, true}, {65, 30, false, true}, {16, 42, false, false},
          {66, 48, true, false}, {66, 48, false, false}}},
        // A capital gets the Shift of its shift state.
        {"sendex B",
         {{16, 42, true, false}, {66, 48, true, false}, {66, 48, false, false}, {16, 42, false, false}}},
        {"sendex @{F4}",
         {{18, 56, true, false}, {115, 62, true, false}, {115, 62, false, false}, {18, 56, false, false}}},
        // A name is looked up in the key table; its code is the virtual key.
        {"sendex {a}{Space}", {{65, 30, true, false}, {65, 30, false, false}, {32, 57, true, false},
                               {32, 57, false, false}}},
        // An unknown name ends the string silently; what ^ pressed stays down.
        {"sendex a{Foo}b", {{65, 30, true, false}, {65, 30, false, false}}},
        {"sendex ^{Foo}", {{17, 29, true, false}}},
        // So does a "{" that no "}" closes, even around a known name, and an
        // empty name.
        {"sendex {Enter", {}},
        {"sendex ~a{Enter", {{16, 42, true, false}, {65, 30, true, true}, {65, 30, false, true},
                             {16, 42, false, false}}},
        {"sendex {}x", {}},
        // Every name's code is taken as a virtual key, the "{" entry's too.
        {"sendex {{}", {{123, 0, true, false}, {123, 0, false, false}}},
        // A character no layout has a key for presses nothing, but what ^
        // held for it goes up.
        {"sendex ^%a", {{17, 29, true, false}, {17, 29, false, false}, {65, 30, true, false},
                        {65, 30, false, false}}},
        {"sendex a}b", {{65, 30, true, false}, {65, 30, false, false}, {66, 48, true, false},
                        {66, 48, false, false}}},
        // No keys: every modifier goes up.
        {"sendex",
         {{161, 0, false, true}, {16, 42, true, false}, {16, 42, false, false}, {17, 29, false, false},
          {18, 56, false, false}}},
    };
    for (const KeyEventCase& c : cases) {
        SCOPED_TRACE(c.line);
        Clear();
        Line(c.line);
        std::vector<std::tuple<int, int, bool, bool>> got;
        for (const auto& e : platform.input.Events())
            if (e.kind == InputEvent::Key) got.emplace_back(e.vk, e.scan, e.down, e.extended);
        EXPECT_EQ(got, c.events);
        EXPECT_TRUE(Sent().empty()) << "sendex sends no window messages";
        EXPECT_TRUE(host.Messages().empty());
        EXPECT_EQ(platform.input.activeLayout, 0) << "a switched layout is switched back";
    }
}

TEST_F(KeyStatements, SendexSubstitutesNamesInBracesAndWaitsBetweenKeys) {
    s0->Vars().SetString("k", "Tab");
    s0->sendExDelay = 100;
    const std::uint32_t before = platform.time.ticks;
    Line("sendex {$k}1");
    EXPECT_EQ(Keys(), (std::vector<std::pair<int, bool>>{{9, true}, {9, false}, {'1', true}, {'1', false}}));
    EXPECT_GE(platform.time.ticks - before, 200u);
}

TEST_F(KeyStatements, SendexStopsBetweenKeysWhenTheScriptIsStopped) {
    s0->RequestStop();
    Line("sendex abc");
    EXPECT_EQ(Keys(), (std::vector<std::pair<int, bool>>{{'A', true}, {'A', false}}));
}

TEST_F(KeyStatements, SendexTypesOtherAlphabetsInTheirLayout) {
    Line("sendex \xE1z");
    EXPECT_EQ(Layouts(), (std::vector<std::string>{"next", "previous"}));
    EXPECT_EQ(Keys(), (std::vector<std::pair<int, bool>>{{'B', true}, {'B', false}, {'Z', true}, {'Z', false}}));
}

// ---------------------------------------------------------------- words without an action

TEST_F(KeyStatements, WordsWithoutAnActionAreUnrecognised) {
    for (const char* word : {"post_up", "post_down", "sendex_up", "sendex_down"}) {
        SCOPED_TRACE(word);
        s0->StartOnCallingThread();
        Clear();
        host.messages.clear();
        Line(std::string(word) + " F1");
        EXPECT_TRUE(s0->IsPaused());
        EXPECT_EQ(host.Messages(), (std::vector<std::string>{"0: Unrecognized command: " + std::string(word)}));
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(platform.input.Events().empty());
    }
    engine.Options().stopOnUnknownCommand = false;
    s0->StartOnCallingThread();
    host.messages.clear();
    Line("post_up F1");
    EXPECT_FALSE(s0->IsPaused());
    EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
}  // namespace dravnik::test
