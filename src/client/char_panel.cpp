/*
 * Turns what is read from the client into the strings of the character parameters panel and of the
 * client caption. ValueRows reads its fifteen rows through a CharacterReader, while CharacterLines
 * and SkillRows only format a block and a skills array the caller has already read. A value that
 * cannot be read becomes "error" in its own place rather than failing the whole panel. IdText and
 * ParseId round-trip: a hex id always gets a leading "0", which is what makes ParseId read it as
 * hex. DecoratedCaption takes the lines from CharacterLines and runs the DrinkTimer down, while
 * Step should see each refresh's last message.
 */
#include "client/char_panel.h"

#include <algorithm>
#include <cstdio>

namespace dravnik::client {

namespace {

constexpr std::string_view kError = "error";
constexpr std::string_view kDirections[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
constexpr std::string_view kTargetKinds[] = {" (none)", " (Item)", " (Ground)", " (Static)"};
constexpr std::string_view kBottle = "You put the empty bottle";
constexpr std::string_view kInPack = " in your pack.";

std::string Number(std::optional<std::int64_t> v) { return v ? std::to_string(*v) : std::string(kError); }

std::string Hex(std::uint32_t v, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, v);
    std::string s = text;
    // The width pads but never cuts: 0x1234 at 8 digits is "00001234" and stays so, while
    // 0x80001234 becomes "080001234".
    if (s.front() != '0') s.insert(s.begin(), '0');
    return s;
}

std::string Field(const CharacterBlock& b, client::Stat s) { return Number(b.Get(s)); }

}  // namespace

std::string SkillValueText(std::int64_t tenths) {
    std::string s = std::to_string(tenths);
    // 12 becomes "1.2", and 0 becomes ".0" and then "0.0".
    s.insert(s.size() - 1, ".");
    if (s.front() == '.') s.insert(s.begin(), '0');
    return s;
}

std::vector<SkillRow> SkillRows(const std::array<std::int16_t, kSkillCount>& values, int kind, bool sorted) {
    std::vector<SkillRow> rows;
    rows.reserve(kSkillCount);
    // Each row keeps its skill index, so a row still tells which skill it is after the sort.
    for (int i = 0; i < kSkillCount; ++i)
        rows.push_back({i, std::string(SkillName(i, kind)), SkillValueText(values[static_cast<std::size_t>(i)])});
    // Ordinal order of the names; no two names are alike, so any sort gives
    // the order an exchange sort gives.
    if (sorted) std::sort(rows.begin(), rows.end(), [](const SkillRow& a, const SkillRow& b) { return a.name < b.name; });
    return rows;
}

std::vector<std::string> CharacterLines(const std::optional<CharacterBlock>& block, const std::optional<Weight>& weight) {
    if (!block) return std::vector<std::string>(6, std::string(kError));
    const CharacterBlock& b = *block;
    using S = client::Stat;
    if (b.layout == BlockLayout::Old) {
        const auto str = b.Get(S::Str);
        // The old layout stores no weight limit; it is derived as 4 × Str + 30, so Str 50 shows
        // 230, and an unread Str makes it "error".
        return {Field(b, S::Hits) + "/" + Field(b, S::Str), Field(b, S::Mana) + "/" + Field(b, S::Int),
                Field(b, S::Stam) + "/" + Field(b, S::Dex),  Field(b, S::Gold),
                Field(b, S::Weight) + "/" + Number(str ? std::optional<std::int64_t>(4 * *str + 30) : std::nullopt),
                Field(b, S::Armor)};
    }
    // The new layout takes its load from the separate Weight read, not from the block, and adds
    // the resistances line, the damage range and followers with luck: eight lines in all.
    const std::string load =
        weight ? std::to_string(weight->current) + "/" + std::to_string(weight->maximum) : std::string(kError);
    return {Field(b, S::Hits) + "/" + Field(b, S::HitsMax) + " - " + Field(b, S::Str),
            Field(b, S::Mana) + "/" + Field(b, S::ManaMax) + " - " + Field(b, S::Int),
            Field(b, S::Stam) + "/" + Field(b, S::StamMax) + " - " + Field(b, S::Dex),
            Field(b, S::Gold),
            load,
            Field(b, S::Physical) + "." + Field(b, S::Fire) + "." + Field(b, S::Cold) + "." + Field(b, S::Poison) + "." +
                Field(b, S::Energy),
            Field(b, S::Damage) + "-" + Field(b, S::DamageMax),
            Field(b, S::Followers) + "/" + Field(b, S::FollowersMax) + "     " + Field(b, S::Luck)};
}

std::string IdText(std::uint32_t id, bool hex) { return hex ? Hex(id, 8) : std::to_string(id); }
std::string TypeText(std::uint32_t type, bool hex) { return hex ? Hex(type, 4) : std::to_string(type); }

std::optional<std::uint32_t> ParseId(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // A lone "0" stays decimal, "010" is hex 16, and "0x10" fails because 'x' is not a digit.
    const bool hex = text.size() > 1 && text.front() == '0';
    std::uint64_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        v = v * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Checked after every digit in 64 bits, so "4294967296" fails instead of wrapping.
        if (v > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(v);
}

std::array<std::string, 15> ValueRows(const CharacterReader& r, bool hex) {
    std::array<std::string, 15> rows;
    // Only a successful read replaces a row's "error", so one failing address spoils just its own
    // row.
    rows.fill(std::string(kError));
    if (const auto c = r.ReadCoordinates()) {
        rows[0] = std::to_string(c->x);
        rows[1] = std::to_string(c->y);
        rows[2] = std::to_string(c->z);
    }
    if (const auto d = r.ReadValue(Row::CharDir, Width::U8))
        rows[3] = std::to_string(*d) + " (" +
                  std::string(*d >= 0 && *d < 8 ? kDirections[static_cast<std::size_t>(*d)] : "-") + ")";
    auto id = [&](Row row, bool type) -> std::string {
        const auto v = r.ReadValue(row, Width::U32);
        if (!v) return std::string(kError);
        return type ? TypeText(static_cast<std::uint32_t>(*v), hex) : IdText(static_cast<std::uint32_t>(*v), hex);
    };
    rows[4] = id(Row::LastOb, false);
    rows[5] = id(Row::LastObjectType, true);
    rows[6] = id(Row::LastTar, false);
    for (int i = 0; i < 3; ++i)
        rows[static_cast<std::size_t>(7 + i)] =
            Number(r.ReadValue(Row::LastTargetXYZ, Width::S16, static_cast<std::uint32_t>(2 * i)));
    if (const auto k = r.ReadValue(Row::LastTargetKind, Width::U32))
        rows[10] = std::to_string(*k) +
                   std::string(*k >= 0 && *k < 4 ? kTargetKinds[static_cast<std::size_t>(*k)] : " (unknown)");
    rows[11] = id(Row::LastLiftedID, false);
    if (const auto s = r.ReadValue(Row::LastSkill, Width::U32))
        rows[12] = std::to_string(*s) + (*s <= 57 ? " (" + std::string(SkillName(static_cast<int>(*s), r.Kind())) + ")"
                                                  : std::string(" (unknown)"));
    if (const auto raw = r.ReadValue(Row::LastSpell, Width::U32)) {
        // The stored value counts from the address of the LastSpellStartNum row: a value 3 above
        // it is slot 3, "Heal". A slot in a gap between spell runs shows empty parentheses.
        const std::int64_t d = *raw - static_cast<std::int64_t>(r.Address(Row::LastSpellStartNum));
        rows[13] = std::to_string(d) + (d >= 0 && d < kSpellSlots
                                            ? " (" + std::string(SpellName(static_cast<int>(d))) + ")"
                                            : std::string(" (unknown)"));
    }
    rows[14] = id(Row::LastStaticType, true);
    return rows;
}

std::string DrinkTimer::Step(std::string m, int delaySeconds) {
    const std::string a = std::string(kBottle) + std::string(kInPack);
    const std::string b = std::string(kBottle) + "ss" + std::string(kInPack);
    const bool drink = m == a || m == b;
    // Lowering the first letter is also what stops a recount: the changed message no longer equals
    // either form, so the check below cannot restart the countdown while the same message stays
    // last.
    if (drink && counted_) m[0] = 'y';
    // Another message ends the drink once the countdown has run out, so
    // the next bottle counts again.
    else if (!drink && countdown_ <= 0) counted_ = false;
    if (countdown_ <= 0 && (m == a || m == b)) {
        // A delay of 10 seconds sets 20, and Tick shows 10, 9, 9, 8, 8 and so on down to 0.
        countdown_ = 2 * delaySeconds;
        counted_ = true;
    }
    return m;
}

std::string DrinkTimer::Tick() {
    // The countdown runs down only here, and DecoratedCaption calls this only while the
    // drink-timer box is on; once it reaches -1 the part is empty.
    if (countdown_ < 0) return {};
    std::string part = "    " + std::to_string(countdown_ / 2);
    --countdown_;
    return part;
}

std::string DecoratedCaption(std::string_view caption, std::int32_t showStat, const std::vector<std::string>& lines,
                             const std::string& posX, const std::string& posY, DrinkTimer& drink) {
    std::string out(caption);
    if (const auto close = out.find(')'); close != std::string::npos) out.resize(close + 1);
    else if (const auto dash = out.find("   -   "); dash != std::string::npos) out.resize(dash);
    out += "   -";
    auto line = [&](std::size_t n) { return n < lines.size() ? lines[n] : std::string(kError); };
    const std::pair<std::int32_t, std::string> parts[] = {
        {showstat::kHits, "   h." + line(0)},   {showstat::kMana, "   m." + line(1)},
        {showstat::kStam, "   s." + line(2)},   {showstat::kArmor, "     a." + line(5)},
        {showstat::kWeight, "   w." + line(4)}, {showstat::kGold, "   g." + line(3)},
        {showstat::kCoordinates, "     " + posX + "  " + posY},
    };
    for (const auto& [bit, part] : parts)
        if (showStat & bit) out += part;
    if (showStat & showstat::kDrinkTimer) out += drink.Tick();
    return out;
}

}  // namespace dravnik::client
