// Client profiles: for every supported build of the game client, the
// absolute addresses of the values Dravnik reads and writes in its process,
// and the client kind that selects the layout rules of the character reader.
//
// The built-in columns are fixed data. The last column, "custom", is filled at
// run time from the Custom Client window and the settings file; every reader
// takes its address on each use, so a change applies at once.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

namespace dravnik::client {

// Rows of the offset table, in table order.
enum class Row : int {
    Name,                // show-names option flag
    Trans,               // transparency option flag
    Crim,                // criminal-actions query flag
    PathF,               // pathfinding option flag
    Fontcolor,           // font colour, 16 bits
    Wght,                // weight: two 16-bit words, current and maximum
    CP,                  // pointer to the character object
    LMess,               // pointer to a pointer to the last system message
    Coords,              // middle of three 32-bit coordinates
    Target,              // target state, 32 bits
    LastSpellStartNum,   // not an address: number subtracted from the last spell
    LastSpell,
    LastSkill,
    LastLiftedID,
    LastObjectType,
    LastStaticType,
    LastTargetKind,
    LastTargetXYZ,       // three 16-bit words
    Skills,              // 58 skill values, 16 bits each
    Hidden,              // pointer to the player object (hidden flag)
    War,                 // pointer to the player object (war mode)
    AlwaysRun,
    LastOb,
    LastTar,
    ConsoleUnicodeText,  // pointer to the console text record
    CharDir,             // character direction, 8 bits
    CharDirWrite,        // where `set chardir` writes
};
constexpr int kRowCount = static_cast<int>(Row::CharDirWrite) + 1;

std::string_view RowName(Row row);

constexpr int kVersionCount = 22;
constexpr int kCustomVersion = 21;
// "MU" itself (not its kind) selects that game's coordinate rule.
constexpr int kMuVersion = 8;

// Text of the version selector entry, as shown and stored in the settings.
std::string_view VersionText(int version);
// Built-in kind of a version; the custom column's kind is chosen at run time.
int BuiltInKind(int version);

// Tests the readers make on a kind; no others exist.
constexpr bool FollowsCharacterPointer(int kind) { return kind == 1; }  // once more through +140
constexpr bool UsesNewBlockLayout(int kind) { return kind == 5 || kind == 6; }  // 80 bytes at +196
constexpr bool UsesShiftedSkills(int kind) { return kind == 4 || kind == 5; }
constexpr bool NamesDiscordance(int kind) { return kind >= 4; }  // skill 15

// The kind selector of the Custom Client window: "MU", "< 2.0.3",
// "2.0.3-3.0.0", "ML6.0.7.0", "ML6.0.12.3", "ML7.0.4.3".
constexpr int kCustomKindChoices = 6;
std::string_view CustomKindChoiceText(int index);
int CustomKindForChoice(int index);  // 0 for no selection (any index out of range)

// The offset table with its run-time custom column. One instance serves the
// whole program; script threads and the user-interface thread read it
// concurrently while the Custom Client window writes the custom column.
class ClientProfiles {
public:
    ClientProfiles();

    // The address in a row for a version; 0 when the build does not offer
    // the value or the version index is out of range.
    std::uint32_t Address(Row row, int version) const;
    int Kind(int version) const;
    std::string_view Text(int version) const { return VersionText(version); }

    // Custom column. A negative entry is stored as 0 (the field shows 0 at
    // once); `CharDirWrite` has no custom field and ignores writes.
    std::uint32_t SetCustom(Row row, std::int64_t value);
    std::uint32_t Custom(Row row) const;
    void SetCustomKind(int kind) { customKind_.store(kind, std::memory_order_relaxed); }
    int CustomKind() const { return customKind_.load(std::memory_order_relaxed); }

private:
    std::array<std::atomic<std::uint32_t>, kRowCount> custom_;
    std::atomic<int> customKind_{0};
};

// Section "CustomClient" of the settings file: keys in their stored order and
// the field each one fills. Seven keys are bound to another field than their
// name says, and stored files rely on that, so the binding is data here.
struct CustomClientKey {
    std::string_view key;
    Row field;        // the row the key's value fills
    bool alsoWar;     // "Hidden_War" fills `Hidden` and `War`
    bool kindChoice;  // "ClVer": the kind selector index, not an address
};
constexpr int kCustomClientKeyCount = 26;
const std::array<CustomClientKey, kCustomClientKeyCount>& CustomClientKeys();

}  // namespace dravnik::client
