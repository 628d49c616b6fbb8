// Key strings built into journal events: modifiers, names in braces,
// characters through the layout, and the strings that are not key strings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/key_string.h"
#include "support/fake_platform.h"

namespace dravnik::actions {
namespace {

using platform::JournalEvent;
using Keys = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // message, virtual key

constexpr std::uint32_t kDown = 256, kUp = 257, kSysDown = 260, kSysUp = 261;

Keys KeysOf(const std::vector<JournalEvent>& events) {
    Keys out;
    for (const JournalEvent& e : events) out.emplace_back(e.message, e.paramL & 0xFF);
    return out;
}

class KeyString : public ::testing::Test {
protected:
    int Build(std::string_view keys) {
        events.clear();
        return AppendKeyString(keys, input, events);
    }
    test::FakeInput input;  // a US layout: capitals need Shift
    std::vector<JournalEvent> events;
};

TEST_F(KeyString, ModifiersNamesAndCharacters) {
    struct Case {
        const char* keys;
        Keys expected;
    };
    const Case cases[] = {
        {"^a", {{kDown, 17}, {kDown, 65}, {kUp, 65}, {kUp, 17}}},
        {"^A", {{kDown, 17}, {kDown, 65}, {kUp, 65}, {kUp, 17}}},  // the layout's Shift is dropped under Ctrl
        {"A", {{kDown, 16}, {kDown, 65}, {kUp, 65}, {kUp, 16}}},
        {"~{Enter}", {{kDown, 16}, {kDown, 13}, {kUp, 13}, {kUp, 16}}},
        {"~~a", {{kDown, 16}, {kDown, 65}, {kUp, 65}, {kUp, 16}}},
        {"@{F4}", {{kSysDown, 18}, {kSysDown, 115}, {kSysUp, 115}, {kUp, 18}}},
        {"@a", {{kSysDown, 18}, {kSysDown, 65}, {kSysUp, 65}, {kUp, 18}}},
        {"@1", {{kSysDown, 18}, {kDown, 49}, {kUp, 49}, {kUp, 18}}},  // no letter: an ordinary key
        {"@^a", {{kSysDown, 18}, {kDown, 17}, {kDown, 65}, {kUp, 65}, {kUp, 17}, {kUp, 18}}},
        {"@~{Up}", {{kSysDown, 18}, {kDown, 16}, {kDown, 38}, {kUp, 38}, {kUp, 16}, {kUp, 18}}},
        {"ab", {{kDown, 65}, {kUp, 65}, {kDown, 66}, {kUp, 66}}},
        {"^ab", {{kDown, 17}, {kDown, 65}, {kUp, 65}, {kUp, 17}, {kDown, 66}, {kUp, 66}}},  // modifiers are used up
        {"{PageDown}{applications}", {{kDown, 34}, {kUp, 34}, {kDown, 93}, {kUp, 93}}},
        {"{ESC}{Space}{a}", {{kDown, 27}, {kUp, 27}, {kDown, 32}, {kUp, 32}, {kDown, 65}, {kUp, 65}}},
        {"a^", {{kDown, 65}, {kUp, 65}}},    // a sign at the end presses nothing
        {"^!a", {{kDown, 65}, {kUp, 65}}},   // no key for "!": it goes, and its Ctrl with it
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.keys), kKeyStringOk) << c.keys;
        EXPECT_EQ(KeysOf(events), c.expected) << c.keys;
    }
}

TEST_F(KeyString, EventsCarryScanCodesAndComeFiftyMillisecondsApart) {
    ASSERT_EQ(Build("^a"), kKeyStringOk);
    ASSERT_EQ(events.size(), 4u);
    // A: virtual key 65, scan code 30.
    EXPECT_EQ(events[1], (JournalEvent{kDown, 65 + 256 * 30, 30, 50, 0}));
    EXPECT_EQ(events[0], (JournalEvent{kDown, 17 + 256 * 29, 29, 0, 0}));
    EXPECT_EQ(events[3].time, 150u);

    // Appending counts on from the events already there.
    ASSERT_EQ(AppendKeyString("b", input, events), kKeyStringOk);
    EXPECT_EQ(events[4].time, 200u);
    EXPECT_EQ(events[5].time, 250u);
}

TEST_F(KeyString, BadNamesEndTheBuildKeepingTheKeysBefore) {
    struct Case {
        const char* keys;
        std::size_t kept;
    };
    const Case cases[] = {
        {"a{Foo}b", 2},
        {"{Enter", 0},
        {"ab{", 4},
        {"{}", 0},
        {"{PrintScreenX}", 0},   // 12 characters, not a name
        {"{ApplicationsX}", 0},  // 13 characters: too long to look up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Build(c.keys), kKeyStringBadName) << c.keys;
        EXPECT_EQ(events.size(), c.kept) << c.keys;
    }
}

// A layout with the punctuation keys of a US keyboard.
class PunctuationLayout final : public platform::InputService {
public:
    std::int16_t KeyForChar(char c) override {
        switch (c) {
            case '[': return 0xDB;
            case '{': return 0x1DB;
            case '\\': return 0xDC;
            default: return -1;
        }
    }
    std::uint32_t MapKey(std::uint32_t code, std::uint32_t) override { return code == 0xDB ? 26 : 0; }
};

TEST(KeyStringNames, PunctuationNamesTypeTheirCharactersNotTheKeysOfTheirCodes) {
    // "[" has the code 91 in the table, which as a virtual key is the left
    // Windows key; "{" has 123, which is F12.
    PunctuationLayout layout;
    std::vector<JournalEvent> events;
    ASSERT_EQ(AppendKeyString("{[}{{}{\\}", layout, events), kKeyStringOk);
    EXPECT_EQ(KeysOf(events), (Keys{{kDown, 0xDB}, {kUp, 0xDB},
                                    {kDown, 16}, {kDown, 0xDB}, {kUp, 0xDB}, {kUp, 16},
                                    {kDown, 0xDC}, {kUp, 0xDC}}));
    EXPECT_EQ(events[0].paramL, 0xDBu + 256 * 26);
}

}  // namespace
}  // namespace dravnik::actions
