// Character and client values: words read from the game client's memory of
// the script (or of the script a slot suffix names), with its version index.
//
// Within one call of Param every value is read once and the character block
// once for all its values; the call's cache keeps them under the slot they
// were read for. A failed read yields "-1" ("error" for lastmsg) and raises
// the read-failure flag; a value the block layout does not hold yields "-1"
// without reading anything.
#include <array>
#include <optional>
#include <string>

#include "client/character.h"
#include "core/expression.h"
#include "core/script_engine.h"
#include "core/script_memory.h"
#include "core/text.h"
#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

namespace {

using client::Row;
using client::Stat;
using client::Width;

// A reader over the client of the call's target script.
struct TargetClient {
    explicit TargetClient(const ValueCall& call)
        : memory(call.target), reader(memory, call.target.Engine().Profiles(), call.target.ClientVersion.load()) {}
    ScriptClientMemory memory;
    client::CharacterReader reader;
};

int TargetKind(const ValueCall& call) { return call.target.Engine().Profiles().Kind(call.target.ClientVersion.load()); }

std::string Key(const ValueCall& call, std::string_view what) {
    return "char." + std::string(what) + "." + std::to_string(call.target.Slot());
}

// A value read at most once per call. A failed read is remembered too, and
// every use of it raises the flag again.
template <typename Read>
std::string Once(ValueCall& call, std::string_view what, std::string_view failure, Read read) {
    auto& values = call.cache.values;
    const std::string key = Key(call, what);
    const std::string failedKey = "!" + key;
    if (auto it = values.find(key); it != values.end()) {
        if (values.count(failedKey)) call.cache.readFailed = true;
        return it->second;
    }
    std::optional<std::string> value = read();
    if (!value) {
        call.cache.readFailed = true;
        values[failedKey];
        return values[key] = std::string(failure);
    }
    return values[key] = std::move(*value);
}

template <typename T>
std::optional<std::string> Decimal(const std::optional<T>& v) {
    if (!v) return std::nullopt;
    return std::to_string(*v);
}

// ---------------------------------------------------------------- block

// The block of the call's client, read once per call; its raw bytes stay in
// the cache (an empty entry for a failed read).
std::optional<client::CharacterBlock> Block(ValueCall& call) {
    auto& values = call.cache.values;
    const std::string key = Key(call, "block");
    auto it = values.find(key);
    if (it == values.end()) {
        TargetClient c(call);
        const auto bytes = c.reader.ReadBlockBytes();
        it = values.emplace(key, bytes ? std::string(bytes->begin(), bytes->end()) : std::string()).first;
    }
    const std::string& raw = it->second;
    if (raw.empty()) {
        call.cache.readFailed = true;
        return std::nullopt;
    }
    const auto layout = raw.size() == client::BlockSize(client::BlockLayout::New) ? client::BlockLayout::New
                                                                                : client::BlockLayout::Old;
    return client::DecodeBlock(layout, {reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()});
}

std::string StatValue(ValueCall& call, Stat stat) {
    if (!client::Offers(client::LayoutOfKind(TargetKind(call)), stat)) return "-1";
    const auto block = Block(call);
    if (!block) return "-1";
    const auto v = block->Get(stat);
    return v ? std::to_string(*v) : "-1";
}

std::string Name(ValueCall& call) {
    const auto block = Block(call);
    return block ? block->name : "-1";
}

// The new layout keeps the weight at `Wght`, the old one in the block.
std::string WeightValue(ValueCall& call, bool maximum) {
    if (client::LayoutOfKind(TargetKind(call)) == client::BlockLayout::Old)
        return maximum ? "-1" : StatValue(call, Stat::Weight);
    const std::string both = Once(call, "wght", "", [&]() -> std::optional<std::string> {
        TargetClient c(call);
        const auto w = c.reader.ReadWeight();
        if (!w) return std::nullopt;
        return std::to_string(w->current) + " " + std::to_string(w->maximum);
    });
    if (both.empty()) return "-1";
    const std::size_t blank = both.find(' ');
    return maximum ? both.substr(blank + 1) : both.substr(0, blank);
}

struct StatWord {
    Reserved word;
    Stat stat;
};
constexpr StatWord kStatWords[] = {
    {Reserved::Gold, Stat::Gold},
    {Reserved::Armor, Stat::Armor},
    {Reserved::Hits, Stat::Hits},
    {Reserved::Mana, Stat::Mana},
    {Reserved::Stam, Stat::Stam},
    {Reserved::Str, Stat::Str},
    {Reserved::Int, Stat::Int},
    {Reserved::Dex, Stat::Dex},
    {Reserved::Psysresist, Stat::Physical},
    {Reserved::Fireresist, Stat::Fire},
    {Reserved::Coldresist, Stat::Cold},
    {Reserved::Poisresist, Stat::Poison},
    {Reserved::Enerresist, Stat::Energy},
    {Reserved::Luck, Stat::Luck},
    {Reserved::Damage, Stat::Damage},
    {Reserved::Damagemax, Stat::DamageMax},
    {Reserved::Hitsmax, Stat::HitsMax},
    {Reserved::Manamax, Stat::ManaMax},
    {Reserved::Stammax, Stat::StamMax},
    {Reserved::Followers, Stat::Followers},
    {Reserved::Followersmax, Stat::FollowersMax},
};

// ---------------------------------------------------------------- other rows

struct RowWord {
    Reserved word;
    Row row;
    Width width;
    std::uint32_t offset;
};
constexpr RowWord kRowWords[] = {
    {Reserved::Chardir, Row::CharDir, Width::U8, 0},
    {Reserved::Lastobjectid, Row::LastOb, Width::U32, 0},
    {Reserved::Lastobject, Row::LastOb, Width::U32, 0},
    {Reserved::Lastobjecttype, Row::LastObjectType, Width::U32, 0},
    {Reserved::Lasttargetid, Row::LastTar, Width::U32, 0},
    {Reserved::Lasttarget, Row::LastTar, Width::U32, 0},
    {Reserved::Lasttargetx, Row::LastTargetXYZ, Width::S16, 0},
    {Reserved::Lasttargety, Row::LastTargetXYZ, Width::S16, 2},
    {Reserved::Lasttargetz, Row::LastTargetXYZ, Width::S16, 4},
    {Reserved::Lasttargetkind, Row::LastTargetKind, Width::U32, 0},
    {Reserved::Lastliftedid, Row::LastLiftedID, Width::U32, 0},
    {Reserved::Lastskill, Row::LastSkill, Width::U32, 0},
    {Reserved::Lastspell, Row::LastSpell, Width::U32, 0},  // raw: no start number subtracted
    {Reserved::Laststatictype, Row::LastStaticType, Width::U32, 0},
    {Reserved::Target, Row::Target, Width::U32, 0},
    {Reserved::Arun, Row::AlwaysRun, Width::U32, 0},
    {Reserved::Fontcolor, Row::Fontcolor, Width::U16, 0},
    {Reserved::Shownames, Row::Name, Width::U32, 0},
    {Reserved::Transparency, Row::Trans, Width::U32, 0},
    {Reserved::Pathfinding, Row::PathF, Width::U32, 0},
    {Reserved::Criminalactions, Row::Crim, Width::U32, 0},
};

std::string RowValue(ValueCall& call, const RowWord& w) {
    const std::string what = "row." + std::to_string(static_cast<int>(w.row)) + "." + std::to_string(w.offset);
    return Once(call, what, "-1",
                [&] { return Decimal(TargetClient(call).reader.ReadValue(w.row, w.width, w.offset)); });
}

// x, y and z come from one read; the cache keeps them as "x y z".
std::string Coordinate(ValueCall& call, int axis) {
    const std::string xyz = Once(call, "coords", "", [&]() -> std::optional<std::string> {
        const auto c = TargetClient(call).reader.ReadCoordinates();
        if (!c) return std::nullopt;
        return std::to_string(c->x) + " " + std::to_string(c->y) + " " + std::to_string(c->z);
    });
    if (xyz.empty()) return "-1";
    std::size_t from = 0;
    for (int i = 0; i < axis; ++i) from = xyz.find(' ', from) + 1;
    return xyz.substr(from, xyz.find(' ', from) - from);
}

struct CoordinateWord {
    Reserved word;
    int axis;
};
constexpr CoordinateWord kCoordinateWords[] = {
    {Reserved::Coordx, 0},   {Reserved::Coordy, 1},   {Reserved::Coordz, 2},
    {Reserved::Charposx, 0}, {Reserved::Charposy, 1}, {Reserved::Charposz, 2},
};

std::string War(ValueCall& call) {
    return Once(call, "war", "-1", [&] { return Decimal(TargetClient(call).reader.ReadWar()); });
}

std::string Hidden(ValueCall& call) {
    return Once(call, "hidden", "-1", [&] { return Decimal(TargetClient(call).reader.ReadHidden()); });
}

std::string LastMessage(ValueCall& call) {
    return Once(call, "lastmsg", "error", [&] { return TargetClient(call).reader.ReadLastMessage(); });
}

// ---------------------------------------------------------------- brackets

// skills [x]: a number is the index, anything else a skill name in either
// spelling. An unknown name reads nothing.
std::string Skill(ValueCall& call) {
    const std::string text = Trim(SubstitutedArgument(call));
    const EvalResult r = Evaluate(text);
    const std::optional<std::int32_t> number = r.Ok() ? ToInt(r.text) : std::nullopt;
    const int index = number ? *number : client::FindSkill(text);
    if (index < 0 || index >= client::kSkillCount) return "-1";
    return Once(call, "skill." + std::to_string(index), "-1",
                [&] { return Decimal(TargetClient(call).reader.ReadSkill(index)); });
}

// spellname [x]: the client counts spells from its start number; no read.
std::string SpellName(ValueCall& call) {
    const EvalResult r = Evaluate(SubstitutedArgument(call));
    const std::optional<std::int32_t> number = r.Ok() ? ToInt(r.text) : std::nullopt;
    if (!number) return {};
    const auto start = static_cast<std::int64_t>(
        call.target.Engine().Profiles().Address(Row::LastSpellStartNum, call.target.ClientVersion.load()));
    const std::int64_t slot = std::int64_t{*number} - start;
    if (slot < 0 || slot >= client::kSpellSlots) return {};
    return std::string(client::SpellName(static_cast<int>(slot)));
}

}  // namespace

void RegisterCharacterValues(ValueRegistry& registry) {
    registry.Register(Reserved::Name, {ValueForm::Plain, false, Name});
    for (const StatWord& w : kStatWords)
        registry.Register(w.word,
                          {ValueForm::Plain, false, [stat = w.stat](ValueCall& c) { return StatValue(c, stat); }});
    registry.Register(Reserved::Wght, {ValueForm::Plain, false, [](ValueCall& c) { return WeightValue(c, false); }});
    registry.Register(Reserved::Wghtmax, {ValueForm::Plain, false, [](ValueCall& c) { return WeightValue(c, true); }});
    for (const RowWord& w : kRowWords)
        registry.Register(w.word, {ValueForm::Plain, false, [w](ValueCall& c) { return RowValue(c, w); }});
    for (const CoordinateWord& w : kCoordinateWords)
        registry.Register(w.word,
                          {ValueForm::Plain, false, [axis = w.axis](ValueCall& c) { return Coordinate(c, axis); }});
    registry.Register(Reserved::War, {ValueForm::Plain, false, War});
    registry.Register(Reserved::Hidden, {ValueForm::Plain, false, Hidden});
    registry.Register(Reserved::Lastmsg, {ValueForm::Plain, true, LastMessage});
    registry.Register(Reserved::Skills, {ValueForm::Bracket, false, Skill});
    registry.Register(Reserved::Spellname, {ValueForm::Bracket, true, SpellName});
}

}  // namespace dravnik::core
