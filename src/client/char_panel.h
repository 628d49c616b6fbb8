// What the Char Parameters window shows, as text: the character lines, the
// skills grid, the fifteen rows of last-object values, the client caption
// with the chosen values in it, and the drink timer. The window only reads
// through a CharacterReader and puts these texts into its controls, so every
// rule of the panel is here and testable without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/character.h"

namespace dravnik::client {

// Tenths of a point with the point before the last digit: 1000 "100.0",
// 5 "0.5", -5 "-.5" (the minus sign keeps its place in front).
std::string SkillValueText(std::int64_t tenths);

struct SkillRow {
    int index = 0;
    std::string name;
    std::string value;
};
// The 58 rows of the skills grid from the values as read (ReadSkills has
// already taken the shifted layout into account); sorted by name when asked.
std::vector<SkillRow> SkillRows(const std::array<std::int16_t, kSkillCount>& values, int kind, bool sorted);

// The character lines: six for the old layout, eight for the new one; six
// times "error" when the block could not be read.
std::vector<std::string> CharacterLines(const std::optional<CharacterBlock>& block, const std::optional<Weight>& weight);

// The fifteen rows of the values grid, in order.
inline constexpr std::array<std::string_view, 15> kValueRowNames{
    "CharPosX",     "CharPosY",    "CharPosZ",    "CharDir",        "LastObjectID",
    "LastObjectType", "LastTargetID", "LastTargetX", "LastTargetY",   "LastTargetZ",
    "LastTargetKind", "LastLiftedID", "LastSkill",  "LastSpell",      "LastStaticType"};
std::array<std::string, 15> ValueRows(const CharacterReader& reader, bool hex);

// An id as the panel shows it: 8 hex digits with a "0" in front unless the
// first is one already, or unsigned decimal.
std::string IdText(std::uint32_t id, bool hex);
// A type: the same with 4 hex digits.
std::string TypeText(std::uint32_t type, bool hex);
// An id typed or stored in a table: hexadecimal when it has a leading "0"
// and more than one character, else decimal; nothing when it does not convert.
std::optional<std::uint32_t> ParseId(std::string_view text);

// The boxes of the caption (settings "ShowStat").
namespace showstat {
constexpr std::int32_t kCoordinates = 1, kArmor = 2, kWeight = 4, kGold = 8, kStam = 16, kMana = 32, kHits = 64,
                       kDrinkTimer = 128;
}

// The drink timer: a countdown in half-seconds that starts when the last
// message tells of an emptied bottle, once per message although the message
// stays the last one for many refreshes.
class DrinkTimer {
public:
    // One refresh's step with the last message; the message as shown (the
    // first letter lowered once the message was counted).
    std::string Step(std::string message, int delaySeconds);
    // The caption's part: the countdown run down by one. Empty while
    // nothing counts.
    std::string Tick();
    int Countdown() const { return countdown_; }

private:
    int countdown_ = -1;
    bool counted_ = false;
};

// The client caption with the boxes that are on: cut after the first ")"
// (or before the first "   -   "), then "   -" and one part per box, so the
// next refresh rebuilds it rather than appending again.
std::string DecoratedCaption(std::string_view caption, std::int32_t showStat, const std::vector<std::string>& lines,
                             const std::string& posX, const std::string& posY, DrinkTimer& drink);

}  // namespace dravnik::client
