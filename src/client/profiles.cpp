#include "client/profiles.h"

#include <algorithm>

namespace dravnik::client {

namespace {

struct VersionInfo {
    std::string_view text;
    int kind;
};

// ORDER VERSION: the position is the version index stored in the settings.
constexpr std::array<VersionInfo, kVersionCount> kVersions{{
    {"1.26.4a", 1},
    {"1.26.4b", 1},
    {"1.26.4e", 1},
    {"2.0.0", 1},
    {"2.0.0b", 1},
    {"2.0.3", 2},
    {"3.0.0c", 2},
    {"3.0.0g", 2},
    {"MU", 16},
    {"MU 1.04J(3 \xF1\xE5\xE7\xEE\xED)", 16},  // "3 сезон" in code page 1251
    {"ML 6.0.7.0 p81", 3},
    {"6.0.12.3", 5},
    {"6.0.12.4", 5},
    {"6.0.13.0", 5},
    {"6.0.14.1", 5},
    {"6.0.14.2", 5},
    {"7.0.4.3", 6},
    {"7.0.4.4", 6},
    {"7.0.4.5", 6},
    {"7.0.5.0", 6},
    {"7.0.6.3", 6},
    {"custom", 0},
}};

using Column = std::array<std::uint32_t, kVersionCount>;

// A column for the builds whose addresses are known. The other builds are
// outside programs we have no addresses for; their cells stay 0, which only
// makes the affected values read as failed for them.
constexpr Column Known(std::uint32_t v1264a, std::uint32_t v300g, std::uint32_t ml6070,
                       std::uint32_t v60142, std::uint32_t v7063) {
    Column c{};
    c[0] = v1264a;
    c[7] = v300g;
    c[10] = ml6070;
    c[15] = v60142;
    c[20] = v7063;
    return c;
}

constexpr Column WithMu(Column c, std::uint32_t mu, std::uint32_t mu104j) {
    c[8] = mu;
    c[9] = mu104j;
    return c;
}

constexpr Column StartNumbers() {
    Column c{};
    for (int i = 10; i <= 20; ++i) c[static_cast<std::size_t>(i)] = 1;
    return c;
}

// ORDER ROW: one column per row of `Row`.
constexpr std::array<Column, kRowCount> kTable{{
    /* Name */ Known(0x50688C, 0x55FDD3, 0x60E2B5, 0x612925, 0x6FBFBD),
    /* Trans */ Known(0xC859DC, 0xCE3CE2, 0x839BD0, 0x83CC00, 0x9AFFB8),
    /* Crim */ Known(0x506887, 0x55FDCE, 0x60E2AD, 0x61291D, 0x6FBFB5),
    /* PathF */ Known(0x506881, 0x55FDC8, 0x60E2A7, 0x612917, 0x6FBFAF),
    /* Fontcolor */ Known(0, 0, 0, 0x7F73A4, 0x96A6CC),
    /* Wght */ Known(0, 0, 0, 0x6D3B80, 0x844C78),
    /* CP */ Known(0xC81A58, 0x8CC254, 0, 0x7945D0, 0x9056CC),
    /* LMess */ Known(0xCE3228, 0xD2E27C, 0, 0x874E58, 0x9E82F0),
    /* Coords */ WithMu(Known(0xC7D2C0, 0xCD8E6C, 0x7F0EA0, 0x7F3EC0, 0x9667F2), 0x8300A2C, 0x759C980),
    /* Target */ WithMu(Known(0xC81864, 0xCDF768, 0x7F495C, 0x7F797C, 0x96ACA4), 0x12AFC0, 0),
    /* LastSpellStartNum */ StartNumbers(),
    /* LastSpell */ Known(0xC7CF34, 0xCD8AE4, 0x7F0984, 0x7F39A4, 0x965A34),
    /* LastSkill */ Known(0xC7CF38, 0xCD8AE8, 0x7F0988, 0x7F39A8, 0x965A38),
    /* LastLiftedID */ Known(0xC81A6C, 0xCDFD78, 0x835650, 0x838680, 0x9AB9A0),
    /* LastObjectType */ Known(0xC7CF2C, 0xCD8ADC, 0x7F097C, 0x7F399C, 0x965A2C),
    /* LastStaticType */ Known(0xC7CF4C, 0xCD8AFC, 0x7F0990, 0x7F39B0, 0x965A40),
    /* LastTargetKind */ Known(0xC7CF50, 0xCD8B00, 0x7F0994, 0x7F39B4, 0x965A44),
    /* LastTargetXYZ */ Known(0xC7CF44, 0xCD8AF4, 0x7F0B1E, 0x7F3B3C, 0x965BBC),
    /* Skills */ Known(0xD24E10, 0, 0, 0x8B6950, 0xA2A658),
    /* Hidden */ Known(0, 0, 0, 0x838636, 0x9AB956),
    /* War */ Known(0, 0, 0, 0x838636, 0x9AB956),
    /* AlwaysRun */ Known(0, 0, 0x839BDD, 0x83CC0D, 0x9AFFC5),
    /* LastOb */ Known(0xC7CF30, 0xCD8AE0, 0x7F0980, 0x7F39A0, 0x965A30),
    /* LastTar */ Known(0xC7CF3C, 0xCD8AEC, 0x4363C66A, 0x7F39AC, 0x965A3C),
    /* ConsoleUnicodeText */ Known(0, 0, 0, 0x7F7375, 0x96A69E),
    /* CharDir */ Known(0xC7E9C8, 0xCDC558, 0x7F16D0, 0x7F46F0, 0x9667E0),
    /* CharDirWrite */ Known(0, 0x1462DE6, 0, 0, 0),
}};

constexpr std::array<std::string_view, kRowCount> kRowNames{
    "Name",           "Trans",          "Crim",           "PathF",          "Fontcolor",
    "Wght",           "CP",             "LMess",          "Coords",         "Target",
    "LastSpellStartNum", "LastSpell",   "LastSkill",      "LastLiftedID",   "LastObjectType",
    "LastStaticType", "LastTargetKind", "LastTargetXYZ",  "Skills",         "Hidden",
    "War",            "AlwaysRun",      "LastOb",         "LastTar",        "ConsoleUnicodeText",
    "CharDir",        "CharDirWrite",
};

constexpr std::array<std::string_view, kCustomKindChoices> kKindChoiceTexts{
    "MU", "< 2.0.3", "2.0.3-3.0.0", "ML6.0.7.0", "ML6.0.12.3", "ML7.0.4.3"};
constexpr std::array<int, kCustomKindChoices> kKindChoiceKinds{16, 1, 2, 3, 5, 6};

// ORDER KEY: the order the keys are written and read in.
constexpr std::array<CustomClientKey, kCustomClientKeyCount> kCustomKeys{{
    {"AlwaysRun", Row::AlwaysRun, false, false},
    {"CP", Row::CP, false, false},
    {"CharDir", Row::CharDir, false, false},
    {"ConsoleUnicodeText", Row::ConsoleUnicodeText, false, false},
    {"Coords", Row::Coords, false, false},
    {"Crim", Row::Crim, false, false},
    {"Fontcolor", Row::Fontcolor, false, false},
    {"Hidden_War", Row::Hidden, true, false},
    {"LastMess", Row::LMess, false, false},
    {"LastLiftedID", Row::LastLiftedID, false, false},
    {"LastOb", Row::LastOb, false, false},
    {"LastTar", Row::LastTar, false, false},
    {"LastObjectType", Row::LastObjectType, false, false},
    {"LastSkill", Row::LastSkill, false, false},
    {"LastSpell", Row::LastSpell, false, false},
    {"LastStaticType", Row::LastStaticType, false, false},
    {"LastTargetKind", Row::LastTargetKind, false, false},
    {"LastTargetXYZ", Row::LastTargetXYZ, false, false},
    // From here on the key names are off by one field; files written by
    // earlier versions carry the values this way, so they stay bound so.
    {"LastSpellStartNum", Row::Name, false, false},
    {"Name", Row::PathF, false, false},
    {"PathF", Row::Skills, false, false},
    {"Skills", Row::Target, false, false},
    {"Target", Row::Trans, false, false},
    {"Trans", Row::Wght, false, false},
    {"Wght", Row::LastSpellStartNum, false, false},
    {"ClVer", Row::Name, false, true},
}};

bool ValidVersion(int version) { return version >= 0 && version < kVersionCount; }

}  // namespace

std::string_view RowName(Row row) {
    const int i = static_cast<int>(row);
    return i >= 0 && i < kRowCount ? kRowNames[static_cast<std::size_t>(i)] : std::string_view{};
}

std::string_view VersionText(int version) {
    return ValidVersion(version) ? kVersions[static_cast<std::size_t>(version)].text : std::string_view{};
}

int BuiltInKind(int version) { return ValidVersion(version) ? kVersions[static_cast<std::size_t>(version)].kind : 0; }

std::string_view CustomKindChoiceText(int index) {
    return index >= 0 && index < kCustomKindChoices ? kKindChoiceTexts[static_cast<std::size_t>(index)]
                                                    : std::string_view{};
}

int CustomKindForChoice(int index) {
    return index >= 0 && index < kCustomKindChoices ? kKindChoiceKinds[static_cast<std::size_t>(index)] : 0;
}

const std::array<CustomClientKey, kCustomClientKeyCount>& CustomClientKeys() { return kCustomKeys; }

ClientProfiles::ClientProfiles() {
    for (auto& cell : custom_) cell.store(0, std::memory_order_relaxed);
}

std::uint32_t ClientProfiles::Address(Row row, int version) const {
    const int r = static_cast<int>(row);
    if (r < 0 || r >= kRowCount || !ValidVersion(version)) return 0;
    if (version == kCustomVersion) return custom_[static_cast<std::size_t>(r)].load(std::memory_order_relaxed);
    return kTable[static_cast<std::size_t>(r)][static_cast<std::size_t>(version)];
}

int ClientProfiles::Kind(int version) const {
    if (version == kCustomVersion) return CustomKind();
    return BuiltInKind(version);
}

std::uint32_t ClientProfiles::SetCustom(Row row, std::int64_t value) {
    const int r = static_cast<int>(row);
    if (r < 0 || r >= kRowCount || row == Row::CharDirWrite) return 0;
    const auto stored = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, 0xFFFFFFFF));
    custom_[static_cast<std::size_t>(r)].store(stored, std::memory_order_relaxed);
    return stored;
}

std::uint32_t ClientProfiles::Custom(Row row) const {
    const int r = static_cast<int>(row);
    if (r < 0 || r >= kRowCount) return 0;
    return custom_[static_cast<std::size_t>(r)].load(std::memory_order_relaxed);
}

}  // namespace dravnik::client
