// The character reader and the character values of scripts. Client memory
// is laid out here from the block tables byte by byte, independently of the
// reader's own tables, so a wrong offset, width or sign in either shows.
#include "client/character.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "core/substitution.h"
#include "support/engine_fixture.h"

namespace dravnik {
namespace {

using client::Row;
using Bytes = std::vector<std::uint8_t>;

// Low byte first, as the blocks below keep their fields.
void Set16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
// Two 16-bit halves, low half first, so 4000000000 lands as the same four bytes a little-endian
// u32 would.
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    Set16(b, at, v & 0xFFFF);
    Set16(b, at + 2, v >> 16);
}
// Copies the text without a terminator; the zero-filled block supplies one.
void SetText(Bytes& b, std::size_t at, std::string_view text) { std::memcpy(b.data() + at, text.data(), text.size()); }
Bytes Le32(std::uint32_t v) {
    Bytes b(4);
    Set32(b, 0, v);
    return b;
}
// UTF-16 little-endian with a two-byte zero terminator: u"A" becomes 41 00 00 00.
Bytes Utf16(std::u16string_view text) {
    Bytes b;
    for (char16_t c : text) {
        b.push_back(static_cast<std::uint8_t>(c));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    b.push_back(0);
    b.push_back(0);
    return b;
}

// ---------------------------------------------------------------- blocks as the clients keep them

// 60 bytes: u16 fields, name area up to offset 38, armor and weight at the end.
Bytes OldBlock(std::string_view name) {
    Bytes b(60, 0);
    SetText(b, 0, name);
    // 65535 reads back as 65535 only if the old layout's hits are unsigned; a signed read would
    // give -1.
    Set16(b, 38, 65535);  // hits: unsigned here
    Set16(b, 40, 80);     // str
    Set16(b, 42, 81);     // stam
    Set16(b, 44, 82);     // dex
    Set16(b, 46, 83);     // mana
    Set16(b, 48, 84);     // int
    // This is above the largest int32, so a signed or 16-bit gold read would show here.
    Set32(b, 52, 4000000000u);
    Set16(b, 56, 45);     // armor
    Set16(b, 58, 300);    // weight
    return b;
}

// 80 bytes: s16 stats from offset 32, resists and the rest after the gold.
Bytes NewBlock(std::string_view name) {
    Bytes b(80, 0);
    SetText(b, 0, name);
    // 0xFFFD reads as -3 only if the new layout's stats are signed.
    Set16(b, 32, 0xFFFD);  // str -3: signed here
    Set16(b, 34, 90);      // dex
    Set16(b, 36, 91);      // int
    Set16(b, 38, 92);      // hits
    Set16(b, 40, 93);      // hitsmax
    Set16(b, 42, 94);      // stam
    Set16(b, 44, 95);      // stammax
    Set16(b, 46, 96);      // mana
    Set16(b, 48, 97);      // manamax
    // One more than the old block's gold, so a value decoded with the wrong layout shows.
    Set32(b, 52, 4000000001u);
    Set16(b, 56, 0x1234);  // where the old layout keeps armor and weight
    Set16(b, 58, 0x1234);
    Set16(b, 60, 61);      // physical
    b[64] = 3;             // followers, one byte each
    b[65] = 5;
    Set16(b, 66, 62);      // fire
    Set16(b, 68, 63);      // cold
    Set16(b, 70, 64);      // poison
    Set16(b, 72, 65);      // energy
    Set16(b, 74, 1200);    // luck
    Set16(b, 76, 25);      // damage maximum
    Set16(b, 78, 17);      // damage
    return b;
}

// A script word and the text Param must give for it.
struct Expect {
    const char* word;
    const char* value;
};

constexpr Expect kOldValues[] = {
    {"name", "Bob"}, {"hits", "65535"}, {"str", "80"}, {"stam", "81"},  {"dex", "82"},  {"mana", "83"},
    {"int", "84"},   {"gold", "4000000000"}, {"armor", "45"}, {"wght", "300"},
};
// The weight pair 350/400 is not in the block; the test sets it at the Wght row beside the block.
constexpr Expect kNewValues[] = {
    {"name", "Alice"},  {"str", "-3"},      {"dex", "90"},         {"int", "91"},       {"hits", "92"},
    {"hitsmax", "93"},  {"stam", "94"},     {"stammax", "95"},     {"mana", "96"},      {"manamax", "97"},
    {"gold", "4000000001"}, {"psysresist", "61"}, {"followers", "3"}, {"followersmax", "5"},
    {"fireresist", "62"}, {"coldresist", "63"}, {"poisresist", "64"}, {"enerresist", "65"}, {"luck", "1200"},
    {"damagemax", "25"}, {"damage", "17"},  {"wght", "350"},       {"wghtmax", "400"},
};
// Words the old layout lacks. Each must read -1 without touching memory.
constexpr const char* kOnlyNew[] = {"hitsmax", "manamax", "stammax", "psysresist", "fireresist",
                                    "coldresist", "poisresist", "enerresist", "luck", "damage",
                                    "damagemax", "followers", "followersmax", "wghtmax"};
constexpr const char* kOnlyOld[] = {"armor"};

// ---------------------------------------------------------------- a memory for the reader alone

class MapMemory final : public client::ClientMemory {
public:
    // Makes bytes readable. Write below can change only bytes mapped here.
    void Map(std::uint64_t at, const Bytes& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes_[at + i] = bytes[i];
    }
    // Counts every call, failed or not, so the tests can tell how many reads a word costs.
    std::size_t Read(std::uint64_t address, void* buffer, std::size_t size) override {
        ++reads;
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::size_t i = 0; i < size; ++i) {
            auto it = bytes_.find(address + i);
            if (it == bytes_.end()) return i;
            out[i] = it->second;
        }
        return size;
    }
    // Unlike the memory of the char panel tests, this writes only to mapped bytes. It returns the
    // count before the first unmapped one, so a write to nowhere shows as a short count.
    std::size_t Write(std::uint64_t address, const void* data, std::size_t size) override {
        ++writes;
        const auto* in = static_cast<const std::uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            if (!bytes_.count(address + i)) return i;
            bytes_[address + i] = in[i];
        }
        return size;
    }
    // std::map::at throws for an unmapped address, so checking a byte that was never mapped fails
    // the test.
    std::uint8_t At(std::uint64_t a) const { return bytes_.at(a); }
    int reads = 0;
    int writes = 0;

private:
    std::map<std::uint64_t, std::uint8_t> bytes_;
};

// ================================================================ name tables

TEST(SkillNames, EitherNameFindsTheSkillIgnoringCase) {
    // Both spellings of a name, in any letter case, find a skill. Spaces are not trimmed, so
    // "Magery " finds nothing, and no match gives -1.
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Alchemy", 0},        {"alchemy", 0},         {"Animal Lore", 2},      {"ANIMALLORE", 2},
        {"ItemID", 3},         {"item identification", 3}, {"Blacksmithy", 7}, {"Fletching", 8},
        {"Bowcraft", 8},       {"Enticement", 15},     {"discordance", 15},     {"Magery", 25},
        {"Necromancy", 49},    {"Necro", 49},          {"Throwing", 57},        {"TasteID", 36},
        {"Taste Identification", 36}, {"Nothing", -1}, {"", -1},                {"Magery ", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(client::FindSkill(c.name), c.index) << c.name;
}

TEST(SkillNames, SkillFifteenIsShownAsDiscordanceFromKindFour) {
    // Below kind 4, skill 15 keeps the name Enticement.
    for (int kind : {0, 1, 2, 3}) {
        EXPECT_EQ(client::SkillName(15, kind), "Enticement") << kind;
    }
    for (int kind : {4, 5, 6, 16}) {  // MU is a kind above 4 too
        EXPECT_EQ(client::SkillName(15, kind), "Discordance") << kind;
    }
    EXPECT_EQ(client::SkillName(14, 6), "Detect Hidden");
    // A skill with one spelling gives it again as its second name.
    EXPECT_EQ(client::SkillSecondName(25), "Magery");  // no other spelling
    EXPECT_EQ(client::SkillSecondName(14), "DetectHidden");
    // Indices out of range, 58 and -1, give an empty name.
    EXPECT_EQ(client::SkillName(58, 1), "");
    EXPECT_EQ(client::SkillName(-1, 1), "");
}

// Named slots come in seven ranges starting at 0, 100, 200, 400, 500, 600 and 677. The names are
// empty in the gaps and past 692.
TEST(SpellNames, SlotsOfEverySchoolAndTheGapsBetween) {
    const struct {
        int slot;
        const char* name;
    } cases[] = {
        {0, "Clumsy"},          {1, "Create Food"},      {17, "Firball"},         {63, "Summon Water"},
        {64, ""},               {99, ""},                {100, "Animate Dead"},   {116, "Exorcism"},
        {117, ""},              {200, "Cleanse by Fire"}, {209, "Sacred Journey"}, {210, ""},
        {300, ""},              {400, "Honorable Execution"}, {405, "Momentum Strike"}, {500, "Focus Attack"},
        {507, "Mirror Image"},  {600, "Arcane Circle"},  {610, "Essense of Wind"}, {615, "Arcane Empowerment"},
        {616, ""},              {676, ""},               {677, "Nether Bolt"},    {692, "Rising Colossus"},
        {693, ""},              {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(client::SpellName(c.slot), c.name) << c.slot;
    int filled = 0;
    for (int s = 0; s < client::kSpellSlots; ++s) filled += !client::SpellName(s).empty();
    // The total equals the sizes of the seven ranges 0..63, 100..116, 200..209, 400..405,
    // 500..507, 600..615 and 677..692, so no slot outside them is named.
    EXPECT_EQ(filled, 64 + 17 + 10 + 6 + 8 + 16 + 16);
}

TEST(NarrowUtf16, CyrillicBecomesCodePage1251AndOthersAQuestionMark) {
    // Latin letters pass through, and Cyrillic letters and the numero sign map to single code page
    // 1251 bytes. A character outside that page becomes "?".
    const Bytes text = Utf16(u"Da \u0414\u0430 \u0451\u2116 \u4E2D");
    EXPECT_EQ(client::NarrowUtf16(text, 100), "Da \xC4\xE0 \xB8\xB9 ?");
    // The second argument caps how many characters are taken: 2 gives "Da".
    EXPECT_EQ(client::NarrowUtf16(text, 2), "Da");
}

// ================================================================ the reader alone

TEST(CharacterBlock, DecodesEachLayoutAndLeavesOutWhatItDoesNotHold) {
    const client::CharacterBlock o = client::DecodeBlock(client::BlockLayout::Old, OldBlock("Bob"));
    // The old layout's hits are unsigned 16-bit, and values it lacks are absent rather than zero.
    EXPECT_EQ(o.Get(client::Stat::Hits), 65535);
    EXPECT_EQ(o.Get(client::Stat::Armor), 45);
    EXPECT_FALSE(o.Get(client::Stat::HitsMax).has_value());
    EXPECT_FALSE(o.Get(client::Stat::Luck).has_value());
    const client::CharacterBlock n = client::DecodeBlock(client::BlockLayout::New, NewBlock("Alice"));
    EXPECT_EQ(n.Get(client::Stat::Str), -3);
    EXPECT_EQ(n.Get(client::Stat::Followers), 3);
    // Armor and weight are absent in the new layout, even though bytes 56 and 58 hold 0x1234.
    EXPECT_FALSE(n.Get(client::Stat::Armor).has_value());
    EXPECT_FALSE(n.Get(client::Stat::Weight).has_value());
}

// The script name and the panel name follow different rules over the same bytes.
TEST(CharacterBlock, NameRuleForScriptsAndForThePanel) {
    const struct {
        client::BlockLayout layout;
        Bytes name;
        const char* script;
        const char* panel;
    } cases[] = {
        {client::BlockLayout::Old, {'B', 'o', 'b', 0, 'x'}, "Bob", "Bob"},
        // Wide characters: zeros are skipped, two in a row end the name.
        {client::BlockLayout::Old, {0, 'B', 0, 'o', 0, 'b', 0, 0, 'x'}, "Bob", ""},
        {client::BlockLayout::New, {0, 0, 'x'}, "", ""},
        // At most 36 bytes (old) or 31 bytes (new) are examined.
        {client::BlockLayout::Old, Bytes(38, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {client::BlockLayout::New, Bytes(32, 'a'), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    };
    for (const auto& c : cases) {
        Bytes block(client::BlockSize(c.layout), 0);
        std::copy(c.name.begin(), c.name.end(), block.begin());
        if (c.layout == client::BlockLayout::New) Set16(block, 32, 0);  // str 0 ends the panel's name
        const client::CharacterBlock b = client::DecodeBlock(c.layout, block);
        EXPECT_EQ(b.name, c.script);
        EXPECT_EQ(b.panelName, c.panel);
    }
}

class Reader : public ::testing::Test {
protected:
    // A reader is built per call over the fixture's memory and profiles, so a changed custom row
    // or kind is seen by the next call.
    client::CharacterReader At(int version) { return client::CharacterReader(memory, profiles, version); }
    MapMemory memory;
    client::ClientProfiles profiles;
};

TEST_F(Reader, PanelSkillsComeFromOneReadInTheLayoutOfTheKind) {
    // The custom column's skills row points at 0x5000 and is read with kCustomVersion.
    profiles.SetCustom(Row::Skills, 0x5000);
    const struct {
        int kind;
        bool shifted;
    } cases[] = {{1, false}, {3, false}, {4, true}, {5, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Kinds 4 and 5 shift the layout; kinds 1, 3 and 6 do not.
        profiles.SetCustomKind(c.kind);
        Bytes area(230, 0);
        // Word w holds 1000 + w, so each value tells which word it came from. When shifted, skill
        // 1 is word 57, skill 25 is word 81 and skill 57 is word 113, while skill 0 stays at word
        // 0.
        for (std::uint32_t w = 0; w < 115; ++w) Set16(area, 2 * w, 1000 + w);
        memory.Map(0x5000, area);
        // Reset so that exactly one read must cover all the skills.
        memory.reads = 0;
        const auto skills = At(client::kCustomVersion).ReadSkills();
        ASSERT_TRUE(skills.has_value());
        EXPECT_EQ(memory.reads, 1);
        EXPECT_EQ((*skills)[0], 1000);
        EXPECT_EQ((*skills)[1], c.shifted ? 1057 : 1001);
        EXPECT_EQ((*skills)[57], c.shifted ? 1113 : 1057);
        // ReadSkill for one index follows the same layout as ReadSkills.
        EXPECT_EQ(At(client::kCustomVersion).ReadSkill(25), c.shifted ? 1081 : 1025);
    }
}

TEST_F(Reader, ConsoleTextKeepsItsLengthOfCharacters) {
    profiles.SetCustom(Row::ConsoleUnicodeText, 0x6000);
    // The row holds a pointer to the record at 0x7000. The character count is at +8 and the UTF-16
    // text starts at +12.
    memory.Map(0x6000, Le32(0x7000));
    Bytes record(8 + 516, 0);
    record[8] = 5;  // characters
    const Bytes text = Utf16(u"Hello world");
    std::copy(text.begin(), text.end(), record.begin() + 12);
    memory.Map(0x7000, record);
    // A count of 5 cuts the text to "Hello".
    EXPECT_EQ(At(client::kCustomVersion).ReadConsoleText(), "Hello");
    record[8] = 200;
    memory.Map(0x7000, record);
    // A count past the end of the text stops at its terminator instead.
    EXPECT_EQ(At(client::kCustomVersion).ReadConsoleText(), "Hello world");
    // 516 bytes must be there.
    MapMemory shortRecord;
    shortRecord.Map(0x6000, Le32(0x7000));
    // Only 108 bytes follow the pointer here, so the record cannot be read whole and there is no
    // text.
    shortRecord.Map(0x7000, Bytes(8 + 100, 1));
    EXPECT_FALSE(client::CharacterReader(shortRecord, profiles, client::kCustomVersion).ReadConsoleText().has_value());
}

TEST_F(Reader, ToggleInvertsTheOptionByteAndWritesOneByte) {
    constexpr int v = 20;
    const std::uint32_t at = profiles.Address(Row::PathF, v);
    // The option byte 0 is followed by 0x77, which must survive the toggle.
    memory.Map(at, {0, 0x77});
    EXPECT_EQ(At(v).ReadOption(Row::PathF), false);
    // Toggling returns the new state and writes 1 over the zero.
    EXPECT_EQ(At(v).ToggleOption(Row::PathF), true);
    EXPECT_EQ(memory.At(at), 1);
    EXPECT_EQ(memory.At(at + 1), 0x77);  // one byte only
    // Any nonzero byte, here 5, reads as set, and toggling it writes 0.
    memory.Map(at, {5});
    EXPECT_EQ(At(v).ReadOption(Row::PathF), true);
    EXPECT_EQ(At(v).ToggleOption(Row::PathF), false);
    EXPECT_EQ(memory.At(at), 0);
    // A build without the row: nothing is read or written.
    memory.reads = memory.writes = 0;
    // Build 7 has no AlwaysRun row, so the call gives nothing and touches no memory.
    EXPECT_FALSE(At(7).ToggleOption(Row::AlwaysRun).has_value());
    EXPECT_EQ(memory.reads + memory.writes, 0);
}

TEST_F(Reader, WritesAValueOfItsWidthAtTheRow) {
    constexpr int v = 7;
    const std::uint32_t at = profiles.Address(Row::CharDirWrite, v);
    memory.Map(at, {9, 9, 9, 9});
    // A U8 write keeps only the low byte of 0x105, which is 5, and leaves the next byte alone.
    EXPECT_TRUE(At(v).WriteValue(Row::CharDirWrite, client::Width::U8, 0x105));
    EXPECT_EQ(memory.At(at), 5);
    EXPECT_EQ(memory.At(at + 1), 9);
    // With the extra argument 2, the S16 value is written and read back at the same place and
    // keeps its sign.
    EXPECT_TRUE(At(v).WriteValue(Row::CharDirWrite, client::Width::S16, -2, 2));
    EXPECT_EQ(At(v).ReadValue(Row::CharDirWrite, client::Width::S16, 2), -2);
    // Build 20 has no CharDirWrite row, so the write reports failure.
    EXPECT_FALSE(At(20).WriteValue(Row::CharDirWrite, client::Width::U8, 1));  // no such row there
}

// ================================================================ script values

constexpr std::uint32_t kPid = 4242;
constexpr std::uint32_t kOtherPid = 4343;
constexpr std::uint32_t kObject = 0x100000;
constexpr std::uint32_t kInner = 0x200000;

// What one Param call gave, and whether StoppedByError was set after it.
struct Got {
    std::string value;
    bool failed;  // the read-error policy was applied
    friend bool operator==(const Got&, const Got&) = default;
};
// Lets gtest print a Got in failure messages.
std::ostream& operator<<(std::ostream& os, const Got& g) {
    return os << '"' << g.value << (g.failed ? "\" failed" : "\"");
}

class CharacterValues : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        s0 = AddScript(0);
        s2 = AddScript(2);
        platform.processes.Map(kPid, 0x10, {0});
        platform.processes.Map(kOtherPid, 0x10, {0});
        // s0 is bound to a window of kPid and s2 to one of kOtherPid, so ".2" words read the
        // second process.
        s0->Bind(platform.windows.Add({"Ultima Online", "UO", {0, 0, 10, 10}, {}, {}, kPid, 1}));
        s2->Bind(platform.windows.Add({"Ultima Online", "UO2", {0, 0, 10, 10}, {}, {}, kOtherPid, 2}));
        // Stop on a failed read: the flag shows as StoppedByError.
        engine.Options().readErrorPolicy = 1;
    }

    void Map(std::uint64_t at, const Bytes& bytes, std::uint32_t pid = kPid) { platform.processes.Map(pid, at, bytes); }
    template <typename T>
    void Put(std::uint64_t at, T value, std::uint32_t pid = kPid) {
        platform.processes.Put(pid, at, value);
    }
    // Gives 0 for a row the build lacks, which the coordinate test relies on.
    std::uint32_t Address(Row row, int version) const { return profiles.Address(row, version); }

    // The block of a version, laid out as its client keeps it; a decoy block
    // lies where the other pointer rule would look.
    void LayOutBlock(int version, const Bytes& block, std::uint32_t pid = kPid) {
        // The offset follows the build's kind: 196 bytes into the object for the new layout, 164
        // for the old.
        const int kind = profiles.Kind(version);
        const std::uint32_t offset = client::UsesNewBlockLayout(kind) ? 196 : 164;
        // Filled with 0x11 so that a read through the wrong pointer gives values that no
        // expectation matches.
        Bytes decoy(block.size(), 0x11);
        Put<std::uint32_t>(Address(Row::CP, version), kObject, pid);
        Put<std::uint32_t>(kObject + 140, kInner, pid);
        // Kind 1 keeps its block behind the second pointer at kObject + 140; every other kind
        // keeps it in kObject itself.
        Map((kind == 1 ? kInner : kObject) + offset, block, pid);
        Map((kind == 1 ? kObject : kInner) + offset, decoy, pid);
    }

    // One call of Param over an expression, as a statement's word.
    Got Read(const std::string& expression, core::TScanThread& s) {
        // Restarting first clears any earlier error state. The flag is taken before the second
        // restart clears it for the next call.
        s.StartOnCallingThread();
        Got g{core::Substitution(s).Param("calc " + expression, -1), s.StoppedByError()};
        s.StartOnCallingThread();
        return g;
    }
    Got Read(const std::string& expression) { return Read(expression, *s0); }
    int Reads() const { return platform.processes.reads; }

    std::shared_ptr<core::TScanThread> s0, s2;
};

TEST_F(CharacterValues, BlockOfEveryLayoutAndPointerRule) {
    const struct {
        int version;
        bool newLayout;
    } cases[] = {{0, false}, {7, false}, {15, true}, {20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(client::VersionText(c.version)));
        // Versions 0 and 7 use the old layout; 15 and 20 use the new one.
        s0->ClientVersion = c.version;
        LayOutBlock(c.version, c.newLayout ? NewBlock("Alice") : OldBlock("Bob"));
        if (c.newLayout) {
            // The new layout takes the weight and its maximum from the Wght row as two u16 values,
            // not from the block.
            Put<std::uint16_t>(Address(Row::Wght, c.version), 350);
            Put<std::uint16_t>(Address(Row::Wght, c.version) + 2, 400);
        }
        using Expects = std::span<const Expect>;
        const Expects values = c.newLayout ? Expects(kNewValues) : Expects(kOldValues);
        // Each word is read in a call of its own, so each reads the block afresh.
        for (const Expect& e : values) EXPECT_EQ(Read(e.word), (Got{e.value, false})) << e.word;
        // What the layout does not hold is -1 without a read or the flag.
        const int before = Reads();
        using Words = std::span<const char* const>;
        const Words absent = c.newLayout ? Words(kOnlyOld) : Words(kOnlyNew);
        for (const char* word : absent) EXPECT_EQ(Read(word), (Got{"-1", false})) << word;
        EXPECT_EQ(Reads(), before);
    }
}

TEST_F(CharacterValues, ABuildWithoutTheCharacterPointerFailsEveryBlockValue) {
    s0->ClientVersion = 10;  // ML 6.0.7.0 p81 has no CP
    // Each of these words needs the block behind CP, so each is a failed read that raises the
    // flag.
    for (const char* word : {"name", "gold", "wght", "hits", "mana", "stam", "str", "int", "dex", "armor"})
        EXPECT_EQ(Read(word), (Got{"-1", true})) << word;
    EXPECT_EQ(Read("hitsmax"), (Got{"-1", false}));  // its layout has none
}

TEST_F(CharacterValues, FailedReadsYieldMinusOneOrErrorAndRaiseTheFlag) {
    // Build 20 has all these rows; only the memory behind the pointers is missing.
    s0->ClientVersion = 20;
    // Pointers lead nowhere: the rows are there, the memory behind is not.
    Put<std::uint32_t>(Address(Row::CP, 20), kObject);
    // LMess leads to 0x300000, which is unmapped, so the chain breaks at its second step.
    Put<std::uint32_t>(Address(Row::LMess, 20), 0x300000);
    // War points at kObject, whose flags are not mapped.
    Put<std::uint32_t>(Address(Row::War, 20), kObject);
    for (const char* word : {"name", "hits", "luck", "wght", "wghtmax", "coordx", "coordz", "charposy", "chardir",
                             "lastobject", "lasttargetz", "target", "war", "hidden", "arun", "fontcolor",
                             "shownames", "criminalactions", "skills[Magery]"})
        EXPECT_EQ(Read(word), (Got{"-1", true})) << word;
    // The last message fails as the word "error" rather than -1.
    EXPECT_EQ(Read("lastmsg"), (Got{"error", true}));
    // An unbound script reads nothing at all.
    s0->Unbind();
    EXPECT_EQ(Read("hits"), (Got{"-1", true}));
    EXPECT_EQ(Read("lastmsg"), (Got{"error", true}));
}

TEST_F(CharacterValues, TheFlagReachesEachReadErrorPolicy) {
    s0->ClientVersion = 10;
    // Policy 2 pauses the script instead of stopping it.
    engine.Options().readErrorPolicy = 2;
    EXPECT_EQ(core::Substitution(*s0).Param("calc hits", -1), "-1");
    EXPECT_TRUE(s0->IsPaused());
    EXPECT_FALSE(s0->StopRequested());
    // Restart so that the next policy starts from a running script.
    s0->StartOnCallingThread();
    engine.Options().readErrorPolicy = 4;
    // The flag that limits error boxes to one per line is reset by hand here, as a new line would
    // reset it.
    s0->readErrorShownThisLine = false;
    // Two failed words on one line give two -1s but a single error box.
    EXPECT_EQ(core::Substitution(*s0).Param("calc hits mana", -1), "-1 -1");
    EXPECT_EQ(host.errorBoxes.size(), 1u);
    // A value the layout lacks is no failed read.
    s0->readErrorShownThisLine = false;
    // luck is not in build 10's layout, so it reads -1 without a failed read and no box appears.
    core::Substitution(*s0).Param("calc luck", -1);
    EXPECT_EQ(host.errorBoxes.size(), 1u);
}

TEST_F(CharacterValues, TheBlockIsReadOncePerCall) {
    const struct {
        int version;
        int readsPerBlock;  // pointer(s) and block
    } cases[] = {{0, 3}, {7, 2}, {20, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        s0->ClientVersion = c.version;
        LayOutBlock(c.version, c.version == 20 ? NewBlock("Alice") : OldBlock("Bob"));
        int before = Reads();
        // Eight block words in one call still cost a single set of reads.
        Read("name gold hits mana stam str int dex");
        EXPECT_EQ(Reads() - before, c.readsPerBlock);
        before = Reads();
        Read("hits");
        Read("hits");
        EXPECT_EQ(Reads() - before, 2 * c.readsPerBlock);  // every call reads afresh
    }
}

TEST_F(CharacterValues, EachValueIsReadOncePerCallEvenAfterAFailure) {
    s0->ClientVersion = 20;
    // z is at -4, y at the address and x at +4, so the expected "1 2 3" is x, y, z.
    Put<std::int32_t>(Address(Row::Coords, 20) - 4, 3);
    Put<std::int32_t>(Address(Row::Coords, 20), 2);
    Put<std::int32_t>(Address(Row::Coords, 20) + 4, 1);
    Put<std::uint32_t>(Address(Row::LastOb, 20), 77);
    int before = Reads();
    // The three coordinate words and charposx share one read, and the lastobject words share
    // another: two in all.
    EXPECT_EQ(Read("coordx coordy coordz charposx lastobject lastobjectid lastobject").value, "1 2 3 1 77 77 77");
    EXPECT_EQ(Reads() - before, 2);
    before = Reads();
    // War's flags are unmapped. The second war reuses the first failure instead of reading again.
    EXPECT_EQ(Read("war hidden war"), (Got{"-1 -1 -1", true}));
    EXPECT_EQ(Reads() - before, 2);  // one failed read for each word
    Put<std::uint32_t>(Address(Row::LMess, 20), 0x300000);
    Put<std::uint32_t>(0x300000, 0x310000);
    // A 256-byte text with no terminator is read whole.
    Map(0x310000, Bytes(256, 'a'));
    before = Reads();
    EXPECT_EQ(Read("lastmsg,lastmsg").value, std::string(256, 'a') + "," + std::string(256, 'a'));
    // The two pointers and the sixteen pieces serve both lastmsg words.
    EXPECT_EQ(Reads() - before, 2 + 16);  // the text in sixteen pieces
}

TEST_F(CharacterValues, ASlotSuffixReadsThatScriptsClientWithItsVersion) {
    s0->ClientVersion = 20;
    s2->ClientVersion = 7;
    // Each script's build gets its own layout and process: build 20's new layout in kPid, build
    // 7's old layout in kOtherPid.
    LayOutBlock(20, NewBlock("Alice"));
    LayOutBlock(7, OldBlock("Bob"), kOtherPid);
    const int before = Reads();
    // armor is -1 in s0's new layout but 45 through s2, and hits.0 reads s0's own client.
    EXPECT_EQ(Read("hits hits.2 name.2 armor.2 armor hits.0"), (Got{"92 65535 Bob 45 -1 92", false}));
    EXPECT_EQ(Reads() - before, 2 + 2);  // each client's block once
    // The policy applies to the script whose line it is.
    EXPECT_EQ(Read("hits.2", *s2), (Got{"65535", false}));
    s2->Unbind();
    // With s2 unbound, the failure falls on s0, the script whose line asked.
    EXPECT_EQ(Read("hits.2"), (Got{"-1", true}));
}

TEST_F(CharacterValues, CoordinatesAndTheRuleOfMu) {
    const struct {
        int version;
        const char* xyz;
    } cases[] = {
        {0, "30 20 10"}, {20, "30 20 10"},
        {8, "10 20 -7"},  // MU: x first, z at the target address
        {9, "30 20 10"},  // the other MU build has the kind, not the rule
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        s0->ClientVersion = c.version;
        // Under the usual rule x is at +4, y at the address and z at -4.
        const std::uint32_t at = Address(Row::Coords, c.version);
        Put<std::int32_t>(at - 4, 10);
        Put<std::int32_t>(at, 20);
        Put<std::int32_t>(at + 4, 30);
        // Only builds with a Target row get a value there.
        if (const std::uint32_t t = Address(Row::Target, c.version)) {
            Map(t, Bytes(12, 0));
            Put<std::int32_t>(t, -7);
        }
        // Both families of words give the same three values.
        EXPECT_EQ(Read("coordx coordy coordz"), (Got{c.xyz, false}));
        EXPECT_EQ(Read("charposx charposy charposz"), (Got{c.xyz, false}));
    }
    // MU reads twelve bytes at the target address, not just its z.
    s0->ClientVersion = 8;
    // The script is now bound to the other process, where the coordinates are mapped but only four
    // of the twelve bytes at Target are.
    Map(Address(Row::Coords, 8) - 4, Bytes(12, 0), kOtherPid);
    Map(Address(Row::Target, 8), Bytes(4, 0), kOtherPid);
    s0->BindLike(*s2);
    // coordx fails along with coordz even though its own bytes are mapped.
    EXPECT_EQ(Read("coordx coordz"), (Got{"-1 -1", true}));
}

TEST_F(CharacterValues, SkillsByNumberOrNameInTheLayoutOfTheKind) {
    const struct {
        int version;
        int kind;  // for the custom column
        bool shifted;
    } cases[] = {{0, 0, false}, {20, 0, false}, {15, 0, true}, {client::kCustomVersion, 4, true},
                 {client::kCustomVersion, 3, false}};
    // The custom column reads skills at 0x400000; the other builds use their own row.
    profiles.SetCustom(Row::Skills, 0x400000);
    for (const auto& c : cases) {
        // version*10+kind tells the two custom cases apart.
        SCOPED_TRACE(c.version * 10 + c.kind);
        profiles.SetCustomKind(c.kind);
        s0->ClientVersion = c.version;
        // n and s let the index come from a numeric or a string variable.
        s0->Vars().SetNumeric("n", 25);
        s0->Vars().SetString("s", "magery");
        Bytes area(230, 0);
        for (std::uint32_t w = 0; w < 115; ++w) Set16(area, 2 * w, 500 + w);
        // Magery is word 81 when shifted and word 25 otherwise; 0xFFF6 reads as -10 in tenths.
        Set16(area, c.shifted ? 2 * 81 : 2 * 25, 0xFFF6);  // Magery -1.0
        Map(Address(Row::Skills, c.version), area);
        const std::string magery = "-10";
        // Skill 2 is word 58 when shifted and word 2 otherwise, so it reads 558 or 502.
        const std::string skill2 = c.shifted ? "558" : "502";
        EXPECT_EQ(Read("skills[25]"), (Got{magery, false}));
        EXPECT_EQ(Read("skills[Magery]"), (Got{magery, false}));
        EXPECT_EQ(Read("skills[MAGERY]"), (Got{magery, false}));
        EXPECT_EQ(Read("skills[#n]"), (Got{magery, false}));
        EXPECT_EQ(Read("skills[$s]"), (Got{magery, false}));
        // The index may also be an expression.
        EXPECT_EQ(Read("skills[20+5]"), (Got{magery, false}));
        EXPECT_EQ(Read("skills[0]"), (Got{"500", false}));
        EXPECT_EQ(Read("skills[AnimalLore]"), (Got{skill2, false}));
        EXPECT_EQ(Read("skills[Animal Lore]"), (Got{skill2, false}));
        const int before = Reads();
        // Unknown names and index 58 give -1 without a read and without the flag.
        EXPECT_EQ(Read("skills[Nothing]"), (Got{"-1", false}));
        EXPECT_EQ(Read("skills[58]"), (Got{"-1", false}));
        EXPECT_EQ(Reads(), before);
    }
}

TEST_F(CharacterValues, SpellNamesCountFromTheStartNumberOfTheBuild) {
    const struct {
        int version;
        const char* expression;
        const char* name;
    } cases[] = {
        {20, "spellname[1]", "Clumsy"},     {7, "spellname[1]", "Create Food"},
        {20, "spellname[0]", ""},           {7, "spellname[0]", "Clumsy"},
        {7, "spellname[692]", "Rising Colossus"}, {20, "spellname[693]", "Rising Colossus"},
        {7, "spellname[693]", ""},          {20, "spellname[16+2]", "Firball"},
        {7, "spellname[#n]", "Animate Dead"}, {7, "spellname[x]", ""},
    };
    // #n gives 100, which build 7 reads as slot 100.
    s0->Vars().SetNumeric("n", 100);
    const int before = Reads();
    for (const auto& c : cases) {
        // Build 20 counts spells from 1 and build 7 from 0, so the same number names different
        // slots.
        s0->ClientVersion = c.version;
        EXPECT_EQ(Read(c.expression), (Got{c.name, false})) << c.expression << " " << c.version;
    }
    // The spell names come from the table; none of these words reads memory.
    EXPECT_EQ(Reads(), before);
    s0->ClientVersion = 20;
    // supoponly quotes the substituted name, giving the same form as the literal beside it.
    EXPECT_EQ(core::Substitution(*s0).Param("supoponly spellname[4]=\"Heal\"", -1), "\"Heal\"=\"Heal\"");
}

TEST_F(CharacterValues, LastMessageInEightBitOrWideCharacters) {
    s0->ClientVersion = 7;
    // LMess leads to 0x300000, which points to 0x310000, where each case's text is mapped.
    Put<std::uint32_t>(Address(Row::LMess, 7), 0x300000);
    Put<std::uint32_t>(0x300000, 0x310000);
    const struct {
        Bytes text;
        std::string expected;
    } cases[] = {
        {{'Y', 'o', 'u', ' ', 's', 'e', 'e', 0, 'x'}, "You see"},
        {Utf16(u"You see: \u0412\u0430\u0441\u044F"), "You see: \xC2\xE0\xF1\xFF"},
        {Utf16(u"\u0414\u0430 \u0401"), "\xC4\xE0 \xA8"},  // a second byte below 32 is a wide text
        {{'A', 0, 'B', 0}, "AB"},
        {{'A', 0, 0, 0}, "A"},
        {{0, 0}, ""},
    };
    // An 8-bit text ends at its first zero. Wide text narrows as the NarrowUtf16 test shows:
    // {'A',0,'B',0} reads "AB" and {'A',0,0,0} reads "A".
    for (const auto& c : cases) {
        // Each text is padded to 256 bytes, the length that is always read.
        Bytes memory(256, 0);
        std::copy(c.text.begin(), c.text.end(), memory.begin());
        Map(0x310000, memory);
        EXPECT_EQ(Read("lastmsg"), (Got{c.expected, false}));
    }
    // 256 bytes are read whatever the text's length.
    Put<std::uint32_t>(0x300000, 0x320000);
    // Only three bytes exist at the new target, so the 256-byte read fails.
    Map(0x320000, {'H', 'i', 0});
    EXPECT_EQ(Read("lastmsg"), (Got{"error", true}));
    // supoponly quotes the failed text like any other string.
    EXPECT_EQ(core::Substitution(*s0).Param("supoponly lastmsg", -1), "\"error\"");
}

TEST_F(CharacterValues, WarAndHiddenFromTheFlagsOfThePlayerObject) {
    const struct {
        std::uint32_t flags;
        std::uint32_t at340;
        const char* war;
        const char* hidden;
    } cases[] = {
        {0x40, 0, "1", "0"}, {0x80, 0, "0", "1"},  {0xC0, 9, "1", "1"},
        {0x00, 5, "5", "0"},  // war falls back to the word at +340
        {0x3F, 0, "0", "0"},
    };
    s0->ClientVersion = 15;
    // War points to the player object, whose flags are at +156 and whose fallback word is at +340.
    Put<std::uint32_t>(Address(Row::War, 15), kObject);
    for (const auto& c : cases) {
        // 0x40 sets war and 0x80 sets hidden. With 0x40 clear, war shows the word at +340, so 0x00
        // with 5 gives "5" while 0xC0 with 9 gives "1".
        Put<std::uint32_t>(kObject + 156, c.flags);
        Put<std::uint32_t>(kObject + 340, c.at340);
        EXPECT_EQ(Read("war"), (Got{c.war, false})) << c.flags;
        EXPECT_EQ(Read("hidden"), (Got{c.hidden, false})) << c.flags;
    }
}

TEST_F(CharacterValues, PlainRowsInTheirWidthAndSign) {
    constexpr int v = 20;
    s0->ClientVersion = v;
    // Only the low byte counts for chardir, so 0xFFFFFF07 reads as 7.
    Put<std::uint32_t>(Address(Row::CharDir, v), 0xFFFFFF07);
    // Ids read as unsigned 32-bit values.
    Put<std::uint32_t>(Address(Row::LastOb, v), 0xDEADBEEF);
    Put<std::uint32_t>(Address(Row::LastObjectType, v), 0x0EED);
    Put<std::uint32_t>(Address(Row::LastTar, v), 0x80000001);
    // The last target's x, y and z are signed 16-bit, so -100 and -5 keep their sign.
    Put<std::int16_t>(Address(Row::LastTargetXYZ, v), -100);
    Put<std::int16_t>(Address(Row::LastTargetXYZ, v) + 2, 2000);
    Put<std::int16_t>(Address(Row::LastTargetXYZ, v) + 4, -5);
    Put<std::uint32_t>(Address(Row::LastTargetKind, v), 2);
    Put<std::uint32_t>(Address(Row::LastLiftedID, v), 0x40001234);
    Put<std::uint32_t>(Address(Row::LastSkill, v), 21);
    Put<std::uint32_t>(Address(Row::LastSpell, v), 1);
    Put<std::uint32_t>(Address(Row::LastStaticType, v), 0xFFFFFFFF);
    Put<std::uint32_t>(Address(Row::Target, v), 1);
    // arun reads as 257, so more than its low byte is used.
    Put<std::uint32_t>(Address(Row::AlwaysRun, v), 0x101);
    // fontcolor keeps the low 16 bits, 0x0480, which is 1152.
    Put<std::uint32_t>(Address(Row::Fontcolor, v), 0xFFFF0480);
    Put<std::uint32_t>(Address(Row::Name, v), 1);
    Put<std::uint32_t>(Address(Row::Trans, v), 0);
    Put<std::uint32_t>(Address(Row::PathF, v), 256);
    Put<std::uint32_t>(Address(Row::Crim, v), 3);
    const Expect cases[] = {
        {"chardir", "7"},
        {"lastobjectid", "3735928559"}, {"lastobject", "3735928559"}, {"lastobjecttype", "3821"},
        {"lasttargetid", "2147483649"}, {"lasttarget", "2147483649"},
        {"lasttargetx", "-100"}, {"lasttargety", "2000"}, {"lasttargetz", "-5"}, {"lasttargetkind", "2"},
        {"lastliftedid", "1073746484"}, {"lastskill", "21"}, {"lastspell", "1"},  // raw, not less the start
        {"laststatictype", "4294967295"}, {"target", "1"}, {"arun", "257"}, {"fontcolor", "1152"},
        {"shownames", "1"}, {"transparency", "0"}, {"pathfinding", "256"}, {"criminalactions", "3"},
    };
    for (const Expect& e : cases) EXPECT_EQ(Read(e.word), (Got{e.value, false})) << e.word;
    // A row the build does not offer is a failed read.
    s0->ClientVersion = 7;
    // Build 7 lacks the fontcolor and arun rows, which counts as a failed read and raises the
    // flag.
    EXPECT_EQ(Read("fontcolor"), (Got{"-1", true}));
    EXPECT_EQ(Read("arun"), (Got{"-1", true}));
}

}  // namespace
}  // namespace dravnik
