/*
 * Decodes the character data a running client keeps in memory. CharacterReader looks up a row's
 * address with Address, follows pointers through ClientMemory and returns nothing whenever an
 * address is zero or a read comes back short. DecodeBlock turns the raw character block into stats
 * with a table of offsets and widths for the old and the new 80-byte layout, and DecodeValue reads
 * every little-endian number. Static tables hold the skill names, with a second spelling used for
 * lookup, and the spell names, which fill separate runs of slots. The kind, taken once from the
 * profiles at construction, chooses the skill word positions and whether the character pointer is
 * followed one hop further.
 */
#include "client/character.h"

#include <algorithm>
#include <iterator>

#include "core/codepage.h"

namespace dravnik::client {

namespace {

// ---------------------------------------------------------------- block layout

struct Cell {
    // Byte offset of the value from the start of the character block.
    std::uint8_t offset = 0;
    Width width = Width::U8;
    // False marks a stat the layout does not have; DecodeBlock skips such a cell and Offers
    // reports it.
    bool present = false;
};
constexpr Cell At(std::uint8_t offset, Width width) { return {offset, width, true}; }
// The default cell: offset 0 and not present, for a stat one layout lacks.
constexpr Cell kAbsent{};

struct StatCells {
    Stat stat;
    // The old cells use unsigned U16 where the new layout uses S16, so a stored 0xFFFF reads as
    // 65535 in the old layout and as -1 in the new one.
    Cell old;
    Cell current;  // the 80-byte layout
};

// ORDER STAT: one entry per Stat, in its order.
constexpr std::array<StatCells, kStatCount> kStatCells{{
    {Stat::Str, At(40, Width::U16), At(32, Width::S16)},
    {Stat::Dex, At(44, Width::U16), At(34, Width::S16)},
    {Stat::Int, At(48, Width::U16), At(36, Width::S16)},
    {Stat::Hits, At(38, Width::U16), At(38, Width::S16)},
    {Stat::HitsMax, kAbsent, At(40, Width::S16)},
    {Stat::Stam, At(42, Width::U16), At(42, Width::S16)},
    {Stat::StamMax, kAbsent, At(44, Width::S16)},
    {Stat::Mana, At(46, Width::U16), At(46, Width::S16)},
    {Stat::ManaMax, kAbsent, At(48, Width::S16)},
    {Stat::Gold, At(52, Width::U32), At(52, Width::U32)},
    {Stat::Armor, At(56, Width::U16), kAbsent},
    {Stat::Weight, At(58, Width::U16), kAbsent},
    {Stat::Physical, kAbsent, At(60, Width::U16)},
    {Stat::Fire, kAbsent, At(66, Width::U16)},
    {Stat::Cold, kAbsent, At(68, Width::U16)},
    {Stat::Poison, kAbsent, At(70, Width::U16)},
    {Stat::Energy, kAbsent, At(72, Width::U16)},
    {Stat::Luck, kAbsent, At(74, Width::U16)},
    {Stat::Damage, kAbsent, At(78, Width::U16)},
    {Stat::DamageMax, kAbsent, At(76, Width::U16)},
    {Stat::Followers, kAbsent, At(64, Width::U8)},
    {Stat::FollowersMax, kAbsent, At(65, Width::U8)},
}};

// Checked at compile time because CellOf indexes kStatCells by the Stat value itself; an entry out
// of place would make one stat read another's cell.
constexpr bool StatsInOrder() {
    for (int i = 0; i < kStatCount; ++i)
        if (static_cast<int>(kStatCells[static_cast<std::size_t>(i)].stat) != i) return false;
    return true;
}
static_assert(StatsInOrder(), "kStatCells must follow the order of Stat");

const Cell& CellOf(BlockLayout layout, Stat stat) {
    const StatCells& c = kStatCells[static_cast<std::size_t>(stat)];
    // Any layout other than New uses the old cells.
    return layout == BlockLayout::New ? c.current : c.old;
}

// How many name bytes the scripts' rule examines.
constexpr std::size_t NameLimit(BlockLayout l) { return l == BlockLayout::New ? 31 : 36; }

// A name that starts with a 0 byte is taken as wide characters: its 0 bytes
// are skipped and only two in a row end it.
std::string ScriptName(std::span<const std::uint8_t> bytes, std::size_t limit) {
    std::string name;
    const std::size_t n = std::min(limit, bytes.size());
    if (n == 0) return name;
    // Narrow example: 'A', 'b', 0 gives "Ab". Wide example: 0, 'A', 0, 'B', 0, 0 skips each single
    // 0 and stops at the pair, giving "AB". The loop never goes past limit bytes or the end of the
    // span.
    const bool narrow = bytes[0] != 0;
    bool lastZero = false;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == 0) {
            if (narrow || lastZero) break;
            lastZero = true;
            continue;
        }
        lastZero = false;
        name.push_back(static_cast<char>(b));
    }
    return name;
}

// Copies bytes up to the first 0 or the end of the span; DecodeBlock gives it the whole block,
// with no name limit.
std::string ZeroTerminated(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b == 0) break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

// ---------------------------------------------------------------- names

struct SkillNames {
    std::string_view display;
    // FindSkill accepts this spelling as well; SkillSecondName falls back to the display name when
    // it is empty.
    std::string_view second;  // empty: the same as the display name
};

// ORDER SKILL: the index is the client's skill number.
constexpr std::array<SkillNames, kSkillCount> kSkills{{
    {"Alchemy", ""},
    {"Anatomy", ""},
    {"Animal Lore", "AnimalLore"},
    {"ItemID", "Item Identification"},
    {"Arms Lore", "ArmsLore"},
    {"Parrying", ""},
    {"Begging", ""},
    {"Blacksmithing", "Blacksmithy"},
    {"Bowcraft", "Fletching"},
    {"Peacemaking", ""},
    {"Camping", ""},
    {"Carpentry", ""},
    {"Cartography", ""},
    {"Cooking", ""},
    {"Detect Hidden", "DetectHidden"},
    {"Enticement", "Discordance"},
    {"Evaluate Intelligence", "EvaluateIntelligence"},
    {"Healing", ""},
    {"Fishing", ""},
    {"Forensic Evaluation", "ForensicEvaluation"},
    {"Herding", ""},
    {"Hiding", ""},
    {"Provocation", ""},
    {"Inscription", ""},
    {"Lockpicking", ""},
    {"Magery", ""},
    {"Magic Resistance", "MagicResistance"},
    {"Tactics", ""},
    {"Snooping", ""},
    {"Musicianship", ""},
    {"Poisoning", ""},
    {"Archery", ""},
    {"Spirit Speak", "SpiritSpeak"},
    {"Stealing", ""},
    {"Tailoring", ""},
    {"Animal Taming", "AnimalTaming"},
    {"TasteID", "Taste Identification"},
    {"Tinkering", ""},
    {"Tracking", ""},
    {"Veterinary", ""},
    {"Swordsmanship", ""},
    {"Mace Fighting", "MaceFighting"},
    {"Fencing", ""},
    {"Wrestling", ""},
    {"Lumberjacking", ""},
    {"Mining", ""},
    {"Meditation", ""},
    {"Stealth", ""},
    {"Remove Trap", "RemoveTrap"},
    {"Necro", "Necromancy"},
    {"Focus", ""},
    {"Chivalry", ""},
    {"Bushido", ""},
    {"Ninjitsu", ""},
    {"Spellweaving", ""},
    {"Mysticism", ""},
    {"Imbuing", ""},
    {"Throwing", ""},
}};
// Index 15 holds "Enticement" in kSkills; SkillName gives "Discordance" there for kinds that
// NamesDiscordance accepts.
constexpr int kDiscordanceSkill = 15;

// Case is folded only for ASCII A-Z; any other byte, such as a code-page letter, must match
// exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Filled runs of the spell table; every other slot is empty. The spelling
// of "Firball" and "Essense of Wind" is what scripts compare against.
struct SpellRun {
    // Slot number of names[0]: slot first + i holds names[i].
    int first;
    std::span<const std::string_view> names;
};

constexpr std::string_view kMagery[] = {
    "Clumsy", "Create Food", "Feeblemind", "Heal", "Magic Arrow", "Night Sight", "Reactive Armor", "Weaken",
    "Agility", "Cunning", "Cure", "Harm", "Magic Trap", "Magic Untrap", "Protection", "Strength",
    "Bless", "Firball", "Magic Lock", "Poison", "Telekinesis", "Teleport", "Unlock", "Wall of Stone",
    "Archcure", "Archprotection", "Curse", "Fire Field", "Greater Heal", "Lightning", "Mana Drain", "Recall",
    "Blade Spirits", "Dispel Field", "Incognito", "Magic Reflection", "Mind Blast", "Paralyze", "Poison Field",
    "Summon Creature", "Dispel", "Energy Bolt", "Explosion", "Invisibility", "Mark", "Mass Curse",
    "Paralyze Field", "Reveal", "Chain Lightning", "Energy Field", "Flamestrike", "Gate Travel", "Mana Vampire",
    "Mass Dispel", "Meteor Swarm", "Polymorph", "Earthquake", "Energy Vortex", "Resurrection", "Summon Air",
    "Summon Demon", "Summon Earth", "Summon Fire", "Summon Water"};
constexpr std::string_view kNecromancy[] = {
    "Animate Dead", "Blood Oath", "Corpse Skin", "Curse Weapon", "Evil Omen", "Horrific Beast",
    "Lich Form", "Mind Rot", "Pain Spike", "Poison Strike", "Strangle", "Summon Familiar",
    "Vampiric Embrace", "Vengeful Spirit", "Wither", "Wraith Form", "Exorcism"};
constexpr std::string_view kChivalry[] = {
    "Cleanse by Fire", "Close Wounds", "Consecrate Weapon", "Dispel Evil", "Divine Fury",
    "Enemy of One", "Holy Light", "Noble Sacrifice", "Remove Curse", "Sacred Journey"};
constexpr std::string_view kBushido[] = {"Honorable Execution", "Confidence", "Evasion",
                                         "Counter Attack", "Lightning Strike", "Momentum Strike"};
constexpr std::string_view kNinjitsu[] = {"Focus Attack", "Death Strike", "Animal Form", "Ki Attack",
                                          "Surprise Attack", "Backstab", "Shadow Jump", "Mirror Image"};
constexpr std::string_view kSpellweaving[] = {
    "Arcane Circle", "Gift of Renewal", "Immolating Weapon", "Attunement", "Thunderstorm", "Nature's Fury",
    "Summon Fey", "Summon Fiend", "Reaper Form", "Wildfire", "Essense of Wind", "Dryad Allure",
    "Ethereal Voyage", "Word of Death", "Gift of Life", "Arcane Empowerment"};
constexpr std::string_view kMysticism[] = {
    "Nether Bolt", "Healing Stone", "Purge Magic", "Enchant", "Sleep", "Eagle Strike", "Animated Weapon",
    "Stone Form", "Spell Trigger", "Mass Sleep", "Cleansing Winds", "Bombard", "Spell Plague", "Hail Storm",
    "Nether Cyclone", "Rising Colossus"};

static_assert(std::size(kMagery) == 64 && std::size(kNecromancy) == 17 && std::size(kChivalry) == 10 &&
              std::size(kBushido) == 6 && std::size(kNinjitsu) == 8 && std::size(kSpellweaving) == 16 &&
              std::size(kMysticism) == 16);

// The slots between runs, such as 64 to 99 or 300, have no name.
constexpr SpellRun kSpellRuns[] = {
    {0, kMagery},     {100, kNecromancy},   {200, kChivalry},  {400, kBushido},
    {500, kNinjitsu}, {600, kSpellweaving}, {677, kMysticism},
};
// With the 16 Mysticism names from slot 677 this makes kSpellSlots 693, so slot 692 is the last
// one.
static_assert(677 + std::size(kMysticism) == std::size_t{kSpellSlots}, "Mysticism fills the last slots");

std::uint32_t LoadU32(const std::uint8_t* p) { return static_cast<std::uint32_t>(DecodeValue(p, Width::U32)); }

}  // namespace

// Bytes FE FF give 65534 as U16 and -2 as S16; FE FF FF FF gives 4294967294 as U32 and -2 as S32.
// The 64-bit result holds the full U32 range without wrapping.
std::int64_t DecodeValue(const std::uint8_t* b, Width width) {
    switch (width) {
        case Width::U8: return b[0];
        case Width::U16: return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
        case Width::S16: return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
        case Width::U32:
        case Width::S32: {
            const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                    (static_cast<std::uint32_t>(b[2]) << 16) |
                                    (static_cast<std::uint32_t>(b[3]) << 24);
            return width == Width::U32 ? std::int64_t{u} : std::int64_t{static_cast<std::int32_t>(u)};
        }
    }
    // Reached only for a Width value outside the cases above.
    return 0;
}

bool Offers(BlockLayout layout, Stat stat) { return CellOf(layout, stat).present; }

CharacterBlock DecodeBlock(BlockLayout layout, std::span<const std::uint8_t> bytes) {
    CharacterBlock block;
    block.layout = layout;
    // The scripts' name is cut at 31 bytes in the new layout and 36 in the old, while panelName is
    // the plain zero-terminated text.
    block.name = ScriptName(bytes, NameLimit(layout));
    block.panelName = ZeroTerminated(bytes);
    for (int i = 0; i < kStatCount; ++i) {
        const Cell& c = CellOf(layout, static_cast<Stat>(i));
        // A cell that would run past the given bytes is skipped like an absent one, so a short
        // span leaves those stats unset rather than reading outside it.
        if (c.present && c.offset + WidthBytes(c.width) <= bytes.size())
            block.stats[static_cast<std::size_t>(i)] = DecodeValue(bytes.data() + c.offset, c.width);
    }
    return block;
}

std::string_view SkillName(int index, int kind) {
    if (index < 0 || index >= kSkillCount) return {};
    // The kind matters only for index 15.
    if (index == kDiscordanceSkill && NamesDiscordance(kind)) return "Discordance";
    return kSkills[static_cast<std::size_t>(index)].display;
}

// Kind 0 is fixed here, so this name does not depend on the profile.
std::string_view SkillDisplayName(int index) { return SkillName(index, 0); }

std::string_view SkillSecondName(int index) {
    if (index < 0 || index >= kSkillCount) return {};
    const SkillNames& s = kSkills[static_cast<std::size_t>(index)];
    return s.second.empty() ? s.display : s.second;
}

// For each index the display name is tried before the second one, and the lowest index wins:
// "animallore" gives 2, "Discordance" 15, "fletching" 8; -1 when nothing matches.
int FindSkill(std::string_view name) {
    for (int i = 0; i < kSkillCount; ++i)
        if (EqualsIgnoringCase(name, SkillDisplayName(i)) || EqualsIgnoringCase(name, SkillSecondName(i))) return i;
    return -1;
}

std::string_view SpellName(int slot) {
    // Slot 102 gives "Corpse Skin", 677 "Nether Bolt", and 300 an empty view.
    for (const SpellRun& run : kSpellRuns)
        if (slot >= run.first && slot < run.first + static_cast<int>(run.names.size()))
            return run.names[static_cast<std::size_t>(slot - run.first)];
    return {};
}

std::string NarrowUtf16(std::span<const std::uint8_t> bytes, std::size_t maxUnits) {
    std::string text;
    // Stops at maxUnits, at a zero unit, or when a unit's second byte would fall outside the span;
    // an odd last byte is ignored. Each unit becomes one byte through core::Cp1251FromUnicode.
    for (std::size_t i = 0; i < maxUnits && 2 * i + 1 < bytes.size(); ++i) {
        const auto unit = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        if (unit == 0) break;
        text.push_back(core::Cp1251FromUnicode(unit));
    }
    return text;
}

// ---------------------------------------------------------------- reader

CharacterReader::CharacterReader(ClientMemory& memory, const ClientProfiles& profiles, int version)
    : memory_(memory), profiles_(profiles), version_(version), kind_(profiles.Kind(version)) {}

bool CharacterReader::ReadExact(std::uint64_t address, void* buffer, std::size_t size) const {
    // Address 0 is how an unknown row arrives. True only when all size bytes came back, so a
    // partial read counts as failure.
    return address != 0 && memory_.Read(address, buffer, size) == size;
}

std::optional<std::uint32_t> CharacterReader::ReadU32(std::uint64_t address) const {
    std::uint8_t b[4];
    if (!ReadExact(address, b, sizeof b)) return std::nullopt;
    return LoadU32(b);
}

std::optional<std::vector<std::uint8_t>> CharacterReader::ReadBlockBytes() const {
    // The CP row's word points to the character object; kinds for which FollowsCharacterPointer
    // holds take one more hop through the word at kInnerObjectOffset. BlockSize bytes are then
    // read at BlockOffset past the last pointer, and any failed hop gives nothing.
    auto p = ReadU32(Address(Row::CP));
    if (!p) return std::nullopt;
    if (FollowsCharacterPointer(kind_)) {
        p = ReadU32(std::uint64_t{*p} + kInnerObjectOffset);
        if (!p) return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(BlockSize(Layout()));
    if (!ReadExact(std::uint64_t{*p} + BlockOffset(Layout()), bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

std::optional<CharacterBlock> CharacterReader::ReadBlock() const {
    const auto bytes = ReadBlockBytes();
    if (!bytes) return std::nullopt;
    // The same Layout sized the bytes, so the cell offsets match what was read.
    return DecodeBlock(Layout(), *bytes);
}

std::optional<Weight> CharacterReader::ReadWeight() const {
    std::uint8_t b[4];
    if (!ReadExact(Address(Row::Wght), b, sizeof b)) return std::nullopt;
    // Two U16 words, current then maximum: bytes 2C 01 90 01 give 300 and 400.
    return Weight{DecodeValue(b, Width::U16), DecodeValue(b + 2, Width::U16)};
}

std::optional<std::string> CharacterReader::ReadLastMessage() const {
    // The LMess row holds a pointer to a pointer to the text. Its 256 bytes are read in 16-byte
    // pieces, and any failed piece fails the whole message.
    const auto q1 = ReadU32(Address(Row::LMess));
    if (!q1) return std::nullopt;
    const auto q2 = ReadU32(*q1);
    if (!q2) return std::nullopt;
    std::array<std::uint8_t, 256> bytes{};
    for (std::size_t at = 0; at < bytes.size(); at += 16)
        if (!ReadExact(std::uint64_t{*q2} + at, bytes.data() + at, 16)) return std::nullopt;
    // A second byte below 32 is the high half of a wide character.
    if (bytes[1] < 32) return NarrowUtf16(bytes, bytes.size() / 2);
    return ZeroTerminated(bytes);
}

std::optional<Coordinates> CharacterReader::ReadCoordinates() const {
    const std::uint32_t middle = Address(Row::Coords);
    // Tested here because middle - 4 would not be zero, and ReadExact's zero test would then miss
    // an unknown row.
    if (middle == 0) return std::nullopt;
    std::uint8_t b[12];
    if (!ReadExact(std::uint64_t{middle} - 4, b, sizeof b)) return std::nullopt;
    const auto a = static_cast<std::int32_t>(DecodeValue(b, Width::S32));
    const auto y = static_cast<std::int32_t>(DecodeValue(b + 4, Width::S32));
    const auto c = static_cast<std::int32_t>(DecodeValue(b + 8, Width::S32));
    // The read starts 4 bytes before the row's address, so a, y and c are the words before, at and
    // after it; the usual order returns x = c, y, z = a.
    if (version_ != kMuVersion) return Coordinates{c, y, a};
    // That game keeps x first and its z where the others keep the target.
    std::uint8_t t[12];
    if (!ReadExact(Address(Row::Target), t, sizeof t)) return std::nullopt;
    return Coordinates{a, y, static_cast<std::int32_t>(DecodeValue(t, Width::S32))};
}

std::optional<std::int16_t> CharacterReader::ReadSkill(int index) const {
    if (index < 0 || index >= kSkillCount) return std::nullopt;
    const std::uint32_t base = Address(Row::Skills);
    // Tested here for the same reason as in ReadCoordinates: base plus the word offset would not
    // be zero.
    if (base == 0) return std::nullopt;
    std::uint8_t b[2];
    // SkillWord gives the word position for the reader's kind, so one index can sit at different
    // offsets; the byte offset is twice the word.
    if (!ReadExact(std::uint64_t{base} + 2u * SkillWord(kind_, index), b, sizeof b)) return std::nullopt;
    return static_cast<std::int16_t>(DecodeValue(b, Width::S16));
}

std::optional<std::array<std::int16_t, kSkillCount>> CharacterReader::ReadSkills() const {
    std::array<std::uint8_t, kSkillAreaBytes> area{};
    // The whole area is read at once, one read instead of one per skill; a failed read gives
    // nothing for every skill.
    if (!ReadExact(Address(Row::Skills), area.data(), area.size())) return std::nullopt;
    std::array<std::int16_t, kSkillCount> values{};
    for (int i = 0; i < kSkillCount; ++i)
        values[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(DecodeValue(area.data() + 2u * SkillWord(kind_, i), Width::S16));
    return values;
}

std::optional<std::int64_t> CharacterReader::ReadValue(Row row, Width width, std::uint32_t offset) const {
    const std::uint32_t address = Address(row);
    // An unknown row must be caught before the offset is added, since address + offset would pass
    // ReadExact's zero test.
    if (address == 0) return std::nullopt;
    std::uint8_t b[4];
    // The 4-byte buffer holds the widest width. ValueRows passes offsets 0, 2 and 4 to read the
    // three target coordinates from one row.
    if (!ReadExact(std::uint64_t{address} + offset, b, WidthBytes(width))) return std::nullopt;
    return DecodeValue(b, width);
}

bool CharacterReader::WriteValue(Row row, Width width, std::int64_t value, std::uint32_t offset) const {
    const std::uint32_t address = Address(row);
    if (address == 0) return false;
    // The value is cut to its low 32 bits and laid out little-endian, and only the first
    // WidthBytes go out: -2 as U16 writes FE FF. True only when every byte was written.
    const auto u = static_cast<std::uint32_t>(value);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                               static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    const std::size_t size = WidthBytes(width);
    return memory_.Write(std::uint64_t{address} + offset, b, size) == size;
}

// The flags word of the player object that a row points to.
std::optional<std::uint32_t> CharacterReader::PlayerFlags(Row row, std::uint32_t* object) const {
    const auto o = ReadU32(Address(row));
    if (!o) return std::nullopt;
    if (object) *object = *o;
    // The flags are the word 156 bytes into the object that the row's word points to; a non-null
    // object receives that object's address for further reads.
    return ReadU32(std::uint64_t{*o} + 156);
}

std::optional<std::uint32_t> CharacterReader::ReadWar() const {
    std::uint32_t object = 0;
    const auto flags = PlayerFlags(Row::War, &object);
    if (!flags) return std::nullopt;
    // With bit 0x40 set it returns 1 without a second read; otherwise it returns the word 340
    // bytes into the same object.
    if (*flags & 0x40u) return 1u;
    return ReadU32(std::uint64_t{object} + 340);
}

std::optional<std::uint32_t> CharacterReader::ReadHidden() const {
    const auto flags = PlayerFlags(Row::Hidden, nullptr);
    if (!flags) return std::nullopt;
    // Only bit 0x80 of the flags is reported, as 1 or 0.
    return (*flags & 0x80u) ? 1u : 0u;
}

std::optional<std::string> CharacterReader::ReadConsoleText() const {
    const auto record = ReadU32(Address(Row::ConsoleUnicodeText));
    if (!record) return std::nullopt;
    // The length in characters, three bytes of padding, then the text.
    std::array<std::uint8_t, 516> bytes{};
    // 516 bytes are read from 8 past the record: the 4-byte head, then 256 UTF-16 units.
    if (!ReadExact(std::uint64_t{*record} + 8, bytes.data(), bytes.size())) return std::nullopt;
    std::string text = NarrowUtf16(std::span(bytes).subspan(4), 256);
    // Only byte 0 is taken as the length, so at most 255 characters are kept: length 5 over "Hello
    // world" gives "Hello". A zero unit before the length ends the text sooner.
    if (text.size() > bytes[0]) text.resize(bytes[0]);
    return text;
}

std::optional<bool> CharacterReader::ReadOption(Row row) const {
    std::uint8_t b = 0;
    if (!ReadExact(Address(row), &b, 1)) return std::nullopt;
    // Any non-zero byte reads as on.
    return b != 0;
}

std::optional<bool> CharacterReader::ToggleOption(Row row) const {
    const auto on = ReadOption(row);
    if (!on) return std::nullopt;
    // Written as 0 or 1: a flag byte of the client is a boolean.
    const std::uint8_t next = *on ? 0 : 1;
    // Returns the new state; a failed or short write gives nothing.
    if (memory_.Write(Address(row), &next, 1) != 1) return std::nullopt;
    return next != 0;
}

}  // namespace dravnik::client
