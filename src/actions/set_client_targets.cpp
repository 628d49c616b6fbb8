// set on the words that write into the game client's memory, at the rows of
// the client profile selected for the script. Failed writes say nothing.
#include <array>
#include <type_traits>

#include "actions/set_targets.h"
#include "client/character.h"
#include "core/errors.h"
#include "core/script_engine.h"
#include "core/script_memory.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::actions {

namespace {

using client::Row;
using client::Width;
using core::Reserved;

// The script whose client is written: this one, or the slot of the suffix.
core::TScanThread* ClientScript(SetCall& c, std::shared_ptr<core::TScanThread>& keep) {
    if (!c.target.hasSuffix) return &c.x.script;
    const int slot = core::ResolveSlotDesignator(c.x.script, c.target.designator);
    keep = slot >= 0 ? c.x.script.Engine().Script(slot) : nullptr;
    return keep.get();
}

// Builds a memory view and a character reader for the chosen script's client, using that script's
// profiles and client version, and hands them to f. When f also accepts the memory, as War's does,
// both are passed. When no script is found, f is never called.
template <typename F>
void WithReader(SetCall& c, F&& f) {
    // Holds another script's shared pointer so that script stays alive while its memory is used
    // through the raw pointer s.
    std::shared_ptr<core::TScanThread> keep;
    core::TScanThread* s = ClientScript(c, keep);
    if (!s) return;
    core::ScriptClientMemory memory(*s);
    client::CharacterReader reader(memory, s->Engine().Profiles(), s->ClientVersion.load());
    if constexpr (std::is_invocable_v<F, client::CharacterReader&, client::ClientMemory&>)
        f(reader, memory);
    else
        f(reader);
}

// The value is converted before any reader is built, so a value that ToInt64 cannot read throws
// ConvertError and leaves the client's memory untouched.
std::int64_t Value(SetCall& c) {
    const auto v = core::ToInt64(c.value);
    if (!v) throw core::ConvertError(c.value);
    return *v;
}

// The offset goes to WriteValue with the row; the X, Y and Z words use it to reach their part of
// one row.
void Plain(SetCall& c, Row row, Width width, std::uint32_t offset = 0) {
    const std::int64_t v = Value(c);
    WithReader(c, [&](client::CharacterReader& r) { r.WriteValue(row, width, v, offset); });
}

// A record number (0 to 550) of the panel's table stands for the id kept
// there; a number the table lacks is an error of the line.
void Record(SetCall& c, Row row, bool lastTarget) {
    std::int64_t v = Value(c);
    // Only 0 to 550 are looked up. Any other value, such as a large object id, is written as it
    // stands. lastTarget picks the table that is searched.
    if (v >= 0 && v <= 550) {
        const auto id = c.x.script.Host().TableRecordId(lastTarget, static_cast<int>(v));
        if (!id) {
            // The message is text 457, the number and text 458. Nothing is written.
            c.x.Error(std::string(core::Text(457)) + std::to_string(v) + std::string(core::Text(458)));
            return;
        }
        v = *id;
    }
    WithReader(c, [&](client::CharacterReader& r) { r.WriteValue(row, Width::U32, v); });
}

void CharDir(SetCall& c) { Plain(c, Row::CharDirWrite, Width::U32); }
void LastObject(SetCall& c) { Record(c, Row::LastOb, false); }
void LastTarget(SetCall& c) { Record(c, Row::LastTar, true); }
void LastObjectType(SetCall& c) { Plain(c, Row::LastObjectType, Width::U32); }
// X, Y and Z are three 16-bit words of the same row, at offsets 0, 2 and 4.
void LastTargetX(SetCall& c) { Plain(c, Row::LastTargetXYZ, Width::U16, 0); }
void LastTargetY(SetCall& c) { Plain(c, Row::LastTargetXYZ, Width::U16, 2); }
void LastTargetZ(SetCall& c) { Plain(c, Row::LastTargetXYZ, Width::U16, 4); }
void LastTargetKind(SetCall& c) { Plain(c, Row::LastTargetKind, Width::U32); }
void LastLiftedId(SetCall& c) { Plain(c, Row::LastLiftedID, Width::U32); }
void LastSkill(SetCall& c) { Plain(c, Row::LastSkill, Width::U32); }
void LastStaticType(SetCall& c) { Plain(c, Row::LastStaticType, Width::U32); }
void Target(SetCall& c) { Plain(c, Row::Target, Width::U32); }

void LastSpell(SetCall& c) {
    const std::int64_t v = Value(c);
    WithReader(c, [&](client::CharacterReader& r) {
        // The number is shifted by the value Address gives for the LastSpellStartNum row. If that
        // value is 1 and the script sets 5, then 6 is written.
        r.WriteValue(Row::LastSpell, Width::U32, v + r.Address(Row::LastSpellStartNum));
    });
}

// War mode lives in the player object: the word at +340 and flag 0x40 of
// the flags at +156.
void War(SetCall& c) {
    // Any non-zero value turns war mode on.
    const bool on = Value(c) != 0;
    WithReader(c, [&](client::CharacterReader& r, client::ClientMemory& memory) {
        const auto object = r.ReadValue(Row::War, Width::U32);
        // The War row holds the player object's address. A failed read or a zero address writes
        // nothing.
        if (!object || !*object) return;
        const std::uint64_t p = static_cast<std::uint32_t>(*object);
        const std::uint32_t word = on ? 1 : 0;
        memory.Write(p + 340, &word, sizeof word);
        std::uint32_t flags = 0;
        // The flags are read first so their other bits survive. A short read stops before the
        // flags are written, but the word at +340 has already been written by then.
        if (memory.Read(p + 156, &flags, sizeof flags) != sizeof flags) return;
        flags = on ? (flags | 0x40u) : (flags & ~0x40u);
        memory.Write(p + 156, &flags, sizeof flags);
    });
}

// One byte, 1 when the value's low byte is not 0.
void Flag(SetCall& c, Row row) {
    // 257 writes 1, while 256 writes 0 because its low byte is 0.
    const std::uint8_t on = (Value(c) & 0xFF) != 0 ? 1 : 0;
    WithReader(c, [&](client::CharacterReader& r) { r.WriteValue(row, Width::U8, on); });
}
void AlwaysRun(SetCall& c) { Flag(c, Row::AlwaysRun); }
void ShowNames(SetCall& c) { Flag(c, Row::Name); }
void Transparency(SetCall& c) { Flag(c, Row::Trans); }
void PathFinding(SetCall& c) { Flag(c, Row::PathF); }
void CriminalActions(SetCall& c) { Flag(c, Row::Crim); }

// Font colours run from 2 to 1057; larger values wrap around.
void FontColour(SetCall& c) {
    std::int64_t v = Value(c);
    while (v > 1057) v -= 1057;
    // Zero and negative values also end up as 2.
    if (v < 2) v = 2;
    WithReader(c, [&](client::CharacterReader& r) { r.WriteValue(Row::Fontcolor, Width::U16, v); });
}

// Maps each reserved word to how its value is prepared and to the handler that writes it.
// lastobjectid and lastobject share one handler, as do lasttargetid and lasttarget.
constexpr std::array kTargets{
    SetTargetEntry{Reserved::Chardir, SetValue::EvaluatedHex, CharDir},
    SetTargetEntry{Reserved::Lastobjectid, SetValue::EvaluatedHex, LastObject},
    SetTargetEntry{Reserved::Lastobject, SetValue::EvaluatedHex, LastObject},
    SetTargetEntry{Reserved::Lastobjecttype, SetValue::EvaluatedHex, LastObjectType},
    SetTargetEntry{Reserved::Lasttargetid, SetValue::EvaluatedHex, LastTarget},
    SetTargetEntry{Reserved::Lasttarget, SetValue::EvaluatedHex, LastTarget},
    SetTargetEntry{Reserved::Lasttargetx, SetValue::EvaluatedHex, LastTargetX},
    SetTargetEntry{Reserved::Lasttargety, SetValue::EvaluatedHex, LastTargetY},
    SetTargetEntry{Reserved::Lasttargetz, SetValue::EvaluatedHex, LastTargetZ},
    SetTargetEntry{Reserved::Lasttargetkind, SetValue::EvaluatedHex, LastTargetKind},
    SetTargetEntry{Reserved::Lastliftedid, SetValue::EvaluatedHex, LastLiftedId},
    SetTargetEntry{Reserved::Lastskill, SetValue::EvaluatedHex, LastSkill},
    SetTargetEntry{Reserved::Lastspell, SetValue::EvaluatedHex, LastSpell},
    SetTargetEntry{Reserved::Laststatictype, SetValue::EvaluatedHex, LastStaticType},
    SetTargetEntry{Reserved::Target, SetValue::EvaluatedHex, Target},
    SetTargetEntry{Reserved::War, SetValue::EvaluatedHex, War},
    SetTargetEntry{Reserved::Arun, SetValue::EvaluatedHex, AlwaysRun},
    SetTargetEntry{Reserved::Fontcolor, SetValue::EvaluatedHex, FontColour},
    SetTargetEntry{Reserved::Shownames, SetValue::EvaluatedHex, ShowNames},
    SetTargetEntry{Reserved::Transparency, SetValue::EvaluatedHex, Transparency},
    SetTargetEntry{Reserved::Pathfinding, SetValue::EvaluatedHex, PathFinding},
    SetTargetEntry{Reserved::Criminalactions, SetValue::EvaluatedHex, CriminalActions},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const SetTargetEntry> ClientSetTargets() { return kTargets; }

}  // namespace dravnik::actions
