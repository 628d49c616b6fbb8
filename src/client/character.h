// Reading the player's character and a few other values out of a game
// client's memory, by the layout rules of the client kinds, and the skill
// and spell name tables.
//
// Script threads read through their own client and version index, the
// character panel through the top client and the selected version; a reader
// holds nothing but what it is given, so any thread may use one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/profiles.h"

namespace dravnik::client {

// A client process's memory. A count below the size asked for is a failure.
class ClientMemory {
public:
    virtual ~ClientMemory() = default;
    virtual std::size_t Read(std::uint64_t address, void* buffer, std::size_t size) = 0;
    virtual std::size_t Write(std::uint64_t address, const void* data, std::size_t size) = 0;
};

// How a value is kept in client memory (little-endian).
enum class Width : std::uint8_t { U8, U16, S16, U32, S32 };
constexpr std::size_t WidthBytes(Width w) {
    return w == Width::U8 ? 1 : (w == Width::U16 || w == Width::S16) ? 2 : 4;
}
std::int64_t DecodeValue(const std::uint8_t* bytes, Width width);

// ---------------------------------------------------------------- block

enum class BlockLayout { Old, New };  // 60 bytes at +164, 80 bytes at +196
constexpr BlockLayout LayoutOfKind(int kind) { return UsesNewBlockLayout(kind) ? BlockLayout::New : BlockLayout::Old; }
constexpr std::size_t BlockSize(BlockLayout l) { return l == BlockLayout::New ? 80 : 60; }
constexpr std::uint32_t BlockOffset(BlockLayout l) { return l == BlockLayout::New ? 196 : 164; }
// Kind 1 keeps the character object behind one more pointer, at +140.
constexpr std::uint32_t kInnerObjectOffset = 140;

// Numbers of the character block. Weight lies in the old block only; the
// new layout takes it from the `Wght` row (ReadWeight).
enum class Stat {
    Str, Dex, Int, Hits, HitsMax, Stam, StamMax, Mana, ManaMax, Gold, Armor, Weight,
    Physical, Fire, Cold, Poison, Energy, Luck, Damage, DamageMax, Followers, FollowersMax,
};
constexpr int kStatCount = static_cast<int>(Stat::FollowersMax) + 1;

// Whether a layout holds a number at all.
bool Offers(BlockLayout layout, Stat stat);

struct CharacterBlock {
    BlockLayout layout = BlockLayout::Old;
    std::string name;       // by the scripts' rule
    std::string panelName;  // 0-terminated from the first byte
    std::array<std::optional<std::int64_t>, kStatCount> stats{};  // empty where the layout has none

    std::optional<std::int64_t> Get(Stat s) const { return stats[static_cast<std::size_t>(s)]; }
};

// Decodes the raw bytes of a block (BlockSize(layout) of them; fewer leave
// the fields beyond them empty).
CharacterBlock DecodeBlock(BlockLayout layout, std::span<const std::uint8_t> bytes);

struct Weight {
    std::int64_t current = 0;
    std::int64_t maximum = 0;
};

struct Coordinates {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

// ---------------------------------------------------------------- skills

constexpr int kSkillCount = 58;
// The panel takes every skill value in one read of 115 words.
constexpr std::size_t kSkillAreaBytes = 230;

// Word of the `Skills` area that holds skill i. Kinds 4 and 5 keep skill 0
// at word 0 and skills 1 to 57 at words 57 to 113.
constexpr std::uint32_t SkillWord(int kind, int index) {
    return UsesShiftedSkills(kind) && index > 0 ? static_cast<std::uint32_t>(56 + index)
                                                : static_cast<std::uint32_t>(index);
}

// The name shown for a skill ("Discordance" for 15 from kind 4 on); empty
// outside 0 to 57.
std::string_view SkillName(int index, int kind);
// Both names a script may use; the second is the display name when the
// skill has no other.
std::string_view SkillDisplayName(int index);
std::string_view SkillSecondName(int index);
// The index of a skill named by either name, ignoring case; -1 for none.
int FindSkill(std::string_view name);

// ---------------------------------------------------------------- spells

constexpr int kSpellSlots = 693;
// Empty for an empty slot and for any slot outside 0 to 692.
std::string_view SpellName(int slot);

// ---------------------------------------------------------------- reader

// Reads one client build's values. Every read answers nothing (nullopt) when
// a row the value needs is 0 for the version or any read comes back short.
class CharacterReader {
public:
    CharacterReader(ClientMemory& memory, const ClientProfiles& profiles, int version);

    int Version() const { return version_; }
    int Kind() const { return kind_; }
    BlockLayout Layout() const { return LayoutOfKind(kind_); }
    std::uint32_t Address(Row row) const { return profiles_.Address(row, version_); }

    // The character block: the pointer at `CP` (for kind 1 followed once more
    // through +140), then the block of the layout in one read.
    std::optional<std::vector<std::uint8_t>> ReadBlockBytes() const;
    std::optional<CharacterBlock> ReadBlock() const;
    // Current and maximum weight at `Wght` (the new layout keeps them there).
    std::optional<Weight> ReadWeight() const;

    // The last system message: `LMess` -> q1 -> q2, 256 bytes in 16 reads.
    std::optional<std::string> ReadLastMessage() const;
    std::optional<Coordinates> ReadCoordinates() const;

    // One skill value in tenths of a point; nothing is read for an index
    // outside 0 to 57.
    std::optional<std::int16_t> ReadSkill(int index) const;
    // All 58 values from the panel's single read.
    std::optional<std::array<std::int16_t, kSkillCount>> ReadSkills() const;

    // A plain value at a row (plus offset), e.g. LastOb as U32 or the z of
    // LastTargetXYZ as S16 at +4.
    std::optional<std::int64_t> ReadValue(Row row, Width width, std::uint32_t offset = 0) const;
    // Writes a plain value (the set statement); false when the row is 0 or
    // the write comes back short.
    bool WriteValue(Row row, Width width, std::int64_t value, std::uint32_t offset = 0) const;

    // War mode: 1 when flag 0x40 of the player object is set, else its word
    // at +340. Hidden: 1 or 0 by flag 0x80.
    std::optional<std::uint32_t> ReadWar() const;
    std::optional<std::uint32_t> ReadHidden() const;

    // The console text record (for the copy-console-text hotkey).
    std::optional<std::string> ReadConsoleText() const;

    // Option flags (`Name`, `Trans`, `PathF`, `Crim`, `AlwaysRun`): the byte
    // at the row is non-zero. The toggle inverts it, writes it back as one
    // byte and answers the new state.
    std::optional<bool> ReadOption(Row row) const;
    std::optional<bool> ToggleOption(Row row) const;

private:
    bool ReadExact(std::uint64_t address, void* buffer, std::size_t size) const;
    std::optional<std::uint32_t> ReadU32(std::uint64_t address) const;
    std::optional<std::uint32_t> PlayerFlags(Row row, std::uint32_t* object) const;

    ClientMemory& memory_;
    const ClientProfiles& profiles_;
    int version_;
    int kind_;
};

// UTF-16 units (up to the first 0 or `maxUnits`) as 8-bit text, code page
// 1251; characters it lacks become "?".
std::string NarrowUtf16(std::span<const std::uint8_t> littleEndian, std::size_t maxUnits);

}  // namespace dravnik::client
