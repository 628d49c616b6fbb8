#include "client/profiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace dravnik::client {
namespace {

// The five columns whose every cell the profile table fixes.
struct TellingRow {
    Row row;
    std::uint32_t v1264a, v300g, ml6070, v60142, v7063;
};

constexpr TellingRow kTelling[] = {
    {Row::Name, 0x50688C, 0x55FDD3, 0x60E2B5, 0x612925, 0x6FBFBD},
    {Row::Trans, 0xC859DC, 0xCE3CE2, 0x839BD0, 0x83CC00, 0x9AFFB8},
    {Row::Crim, 0x506887, 0x55FDCE, 0x60E2AD, 0x61291D, 0x6FBFB5},
    {Row::PathF, 0x506881, 0x55FDC8, 0x60E2A7, 0x612917, 0x6FBFAF},
    {Row::Fontcolor, 0, 0, 0, 0x7F73A4, 0x96A6CC},
    {Row::Wght, 0, 0, 0, 0x6D3B80, 0x844C78},
    {Row::CP, 0xC81A58, 0x8CC254, 0, 0x7945D0, 0x9056CC},
    {Row::LMess, 0xCE3228, 0xD2E27C, 0, 0x874E58, 0x9E82F0},
    {Row::Coords, 0xC7D2C0, 0xCD8E6C, 0x7F0EA0, 0x7F3EC0, 0x9667F2},
    {Row::Target, 0xC81864, 0xCDF768, 0x7F495C, 0x7F797C, 0x96ACA4},
    {Row::LastSpellStartNum, 0, 0, 1, 1, 1},
    {Row::LastSpell, 0xC7CF34, 0xCD8AE4, 0x7F0984, 0x7F39A4, 0x965A34},
    {Row::LastSkill, 0xC7CF38, 0xCD8AE8, 0x7F0988, 0x7F39A8, 0x965A38},
    {Row::LastLiftedID, 0xC81A6C, 0xCDFD78, 0x835650, 0x838680, 0x9AB9A0},
    {Row::LastObjectType, 0xC7CF2C, 0xCD8ADC, 0x7F097C, 0x7F399C, 0x965A2C},
    {Row::LastStaticType, 0xC7CF4C, 0xCD8AFC, 0x7F0990, 0x7F39B0, 0x965A40},
    {Row::LastTargetKind, 0xC7CF50, 0xCD8B00, 0x7F0994, 0x7F39B4, 0x965A44},
    {Row::LastTargetXYZ, 0xC7CF44, 0xCD8AF4, 0x7F0B1E, 0x7F3B3C, 0x965BBC},
    {Row::Skills, 0xD24E10, 0, 0, 0x8B6950, 0xA2A658},
    {Row::Hidden, 0, 0, 0, 0x838636, 0x9AB956},
    {Row::War, 0, 0, 0, 0x838636, 0x9AB956},
    {Row::AlwaysRun, 0, 0, 0x839BDD, 0x83CC0D, 0x9AFFC5},
    {Row::LastOb, 0xC7CF30, 0xCD8AE0, 0x7F0980, 0x7F39A0, 0x965A30},
    {Row::LastTar, 0xC7CF3C, 0xCD8AEC, 0x4363C66A, 0x7F39AC, 0x965A3C},
    {Row::ConsoleUnicodeText, 0, 0, 0, 0x7F7375, 0x96A69E},
    {Row::CharDir, 0xC7E9C8, 0xCDC558, 0x7F16D0, 0x7F46F0, 0x9667E0},
    {Row::CharDirWrite, 0, 0x1462DE6, 0, 0, 0},
};
static_assert(std::size(kTelling) == kRowCount, "every row of the table is checked");

TEST(ClientProfiles, TellingColumnsHoldTheKnownAddresses) {
    const ClientProfiles p;
    for (const TellingRow& t : kTelling) {
        SCOPED_TRACE(std::string(RowName(t.row)));
        EXPECT_EQ(p.Address(t.row, 0), t.v1264a);
        EXPECT_EQ(p.Address(t.row, 7), t.v300g);
        EXPECT_EQ(p.Address(t.row, 10), t.ml6070);
        EXPECT_EQ(p.Address(t.row, 15), t.v60142);
        EXPECT_EQ(p.Address(t.row, 20), t.v7063);
    }
}

TEST(ClientProfiles, VersionListInSelectorOrder) {
    const std::pair<const char*, int> expected[kVersionCount] = {
        {"1.26.4a", 1}, {"1.26.4b", 1}, {"1.26.4e", 1}, {"2.0.0", 1}, {"2.0.0b", 1}, {"2.0.3", 2},
        {"3.0.0c", 2}, {"3.0.0g", 2}, {"MU", 16}, {"MU 1.04J(3 \xF1\xE5\xE7\xEE\xED)", 16},
        {"ML 6.0.7.0 p81", 3}, {"6.0.12.3", 5}, {"6.0.12.4", 5}, {"6.0.13.0", 5}, {"6.0.14.1", 5},
        {"6.0.14.2", 5}, {"7.0.4.3", 6}, {"7.0.4.4", 6}, {"7.0.4.5", 6}, {"7.0.5.0", 6}, {"7.0.6.3", 6},
        {"custom", 0}};
    const ClientProfiles p;
    for (int v = 0; v < kVersionCount; ++v) {
        EXPECT_EQ(VersionText(v), expected[v].first) << v;
        EXPECT_EQ(p.Kind(v), expected[v].second) << v;
    }
    EXPECT_EQ(VersionText(-1), "");
    EXPECT_EQ(VersionText(kVersionCount), "");
}

TEST(ClientProfiles, MuVersionsOfferOnlyCoordinatesAndTarget) {
    const ClientProfiles p;
    for (int r = 0; r < kRowCount; ++r) {
        const Row row = static_cast<Row>(r);
        const bool coords = row == Row::Coords;
        const bool target = row == Row::Target;
        EXPECT_EQ(p.Address(row, 8) != 0, coords || target) << RowName(row);
        EXPECT_EQ(p.Address(row, 9) != 0, coords) << RowName(row);
    }
    EXPECT_EQ(p.Address(Row::Coords, 8), 0x8300A2Cu);
    EXPECT_EQ(p.Address(Row::Coords, 9), 0x759C980u);
    EXPECT_EQ(p.Address(Row::Target, 8), 0x12AFC0u);
}

TEST(ClientProfiles, ColumnRulesOfTheBuiltInVersions) {
    const ClientProfiles p;
    const std::set<int> mayWriteDirection = {1, 3, 5, 6, 7};
    for (int v = 0; v < kCustomVersion; ++v) {
        EXPECT_EQ(p.Address(Row::Hidden, v), p.Address(Row::War, v)) << v;
        EXPECT_EQ(p.Address(Row::LastSpellStartNum, v), v >= 10 && v <= 20 ? 1u : 0u) << v;
        if (!mayWriteDirection.count(v)) {
            EXPECT_EQ(p.Address(Row::CharDirWrite, v), 0u) << v;
        }
    }
}

TEST(ClientProfiles, KindTests) {
    EXPECT_TRUE(FollowsCharacterPointer(1));
    EXPECT_FALSE(FollowsCharacterPointer(2));
    for (int kind : {0, 1, 2, 3, 4, 16}) EXPECT_FALSE(UsesNewBlockLayout(kind)) << kind;
    EXPECT_TRUE(UsesNewBlockLayout(5));
    EXPECT_TRUE(UsesNewBlockLayout(6));
    EXPECT_TRUE(UsesShiftedSkills(4));
    EXPECT_TRUE(UsesShiftedSkills(5));
    EXPECT_FALSE(UsesShiftedSkills(6));
    EXPECT_FALSE(NamesDiscordance(3));
    EXPECT_TRUE(NamesDiscordance(4));
    EXPECT_TRUE(NamesDiscordance(16));
}

TEST(ClientProfiles, BadVersionOrRowReadsAsNoAddress) {
    const ClientProfiles p;
    EXPECT_EQ(p.Address(Row::CP, -1), 0u);
    EXPECT_EQ(p.Address(Row::CP, kVersionCount), 0u);
    EXPECT_EQ(p.Address(static_cast<Row>(kRowCount), 0), 0u);
    EXPECT_EQ(p.Kind(99), 0);
}

TEST(ClientProfiles, CustomColumnIsFilledAtRunTime) {
    ClientProfiles p;
    EXPECT_EQ(p.Kind(kCustomVersion), 0) << "no kind until chosen";
    for (int r = 0; r < kRowCount; ++r) EXPECT_EQ(p.Address(static_cast<Row>(r), kCustomVersion), 0u);

    EXPECT_EQ(p.SetCustom(Row::CP, 0x123456), 0x123456u);
    EXPECT_EQ(p.Address(Row::CP, kCustomVersion), 0x123456u);
    EXPECT_EQ(p.SetCustom(Row::LMess, -5), 0u) << "a negative entry is stored as 0";
    EXPECT_EQ(p.Address(Row::LMess, kCustomVersion), 0u);
    EXPECT_EQ(p.SetCustom(Row::Coords, 0x1FFFFFFFFLL), 0xFFFFFFFFu);
    p.SetCustom(Row::CharDirWrite, 0x1000);
    EXPECT_EQ(p.Address(Row::CharDirWrite, kCustomVersion), 0u) << "no custom field writes CharDirWrite";
    EXPECT_EQ(p.Address(Row::CP, 7), 0x8CC254u) << "built-in columns are untouched";

    p.SetCustomKind(CustomKindForChoice(4));
    EXPECT_EQ(p.Kind(kCustomVersion), 5);
}

TEST(ClientProfiles, CustomKindSelector) {
    const std::pair<const char*, int> expected[] = {{"MU", 16},        {"< 2.0.3", 1},    {"2.0.3-3.0.0", 2},
                                                    {"ML6.0.7.0", 3}, {"ML6.0.12.3", 5}, {"ML7.0.4.3", 6}};
    for (int i = 0; i < kCustomKindChoices; ++i) {
        EXPECT_EQ(CustomKindChoiceText(i), expected[i].first);
        EXPECT_EQ(CustomKindForChoice(i), expected[i].second);
    }
    EXPECT_EQ(CustomKindForChoice(-1), 0) << "no selection";
    EXPECT_EQ(CustomKindForChoice(6), 0);
}

TEST(ClientProfiles, StoredCustomKeysKeepTheirShiftedBinding) {
    // Files written by earlier versions bind these seven keys one field off.
    const std::pair<const char*, Row> shifted[] = {
        {"LastSpellStartNum", Row::Name}, {"Name", Row::PathF},  {"PathF", Row::Skills},
        {"Skills", Row::Target},          {"Target", Row::Trans}, {"Trans", Row::Wght},
        {"Wght", Row::LastSpellStartNum}};
    const auto& keys = CustomClientKeys();
    for (const auto& entry : shifted) {
        const std::string_view key = entry.first;
        auto it = std::find_if(keys.begin(), keys.end(), [&](const CustomClientKey& k) { return k.key == key; });
        ASSERT_NE(it, keys.end()) << key;
        EXPECT_EQ(it->field, entry.second) << key;
    }
    EXPECT_EQ(keys.front().key, "AlwaysRun");
    EXPECT_EQ(keys.back().key, "ClVer");
    EXPECT_TRUE(keys.back().kindChoice);
    // Every row but CharDirWrite has exactly one key (Hidden_War fills two rows).
    std::set<Row> filled;
    for (const auto& k : keys) {
        if (k.kindChoice) continue;
        EXPECT_TRUE(filled.insert(k.field).second) << k.key;
        if (k.alsoWar) filled.insert(Row::War);
    }
    EXPECT_EQ(filled.size(), static_cast<std::size_t>(kRowCount - 1));
    EXPECT_FALSE(filled.count(Row::CharDirWrite));
}

}  // namespace
}  // namespace dravnik::client
