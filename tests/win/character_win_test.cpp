// Character values of scripts read from the simulated client with the real
// Win32 platform: for every built-in build the simulator lays out a state of
// its own at that build's addresses, and every value the build offers must
// read back as laid out; what it does not offer gives -1.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actions/engine_setup.h"
#include "client/character.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/script_memory.h"
#include "core/substitution.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using client::Row;

// A state whose every value differs from build to build and from field to
// field, so a value read from the wrong place or another build shows.
sim::CharacterState Distinctive(int v) {
    sim::CharacterState s{};
    std::snprintf(s.name, sizeof s.name, "Char%02d", v);
    s.str = 40 + v;
    s.dex = 140 + v;
    s.intel = 240 + v;
    s.hits = 340 + v;
    s.hitsMax = 440 + v;
    s.stam = 540 + v;
    s.stamMax = 640 + v;
    s.mana = 740 + v;
    s.manaMax = 840 + v;
    s.gold = 3000000000u + static_cast<std::uint32_t>(v);
    s.armor = 30 + v;
    s.weight = 200 + v;
    s.weightMax = 400 + v;
    s.physical = 10 + v;
    s.fire = 20 + v;
    s.cold = 50 + v;
    s.poison = 60 + v;
    s.energy = 70 + v;
    s.luck = 1000 + v;
    s.damage = 5 + v;
    s.damageMax = 80 + v;
    s.followers = 1 + v % 4;
    s.followersMax = 5 + v;
    std::snprintf(s.lastMessage, sizeof s.lastMessage, "You see: build %d", v);
    s.lastMessageUnicode = v % 2;
    s.x = 1000 + v;
    s.y = 2000 + v;
    s.z = -1 - v;
    for (int i = 0; i < sim::kSkillCount; ++i) s.skills[i] = static_cast<std::int16_t>(10 * i + v);
    s.lastObject = 0x40000000u + static_cast<std::uint32_t>(v);
    s.lastObjectType = 0x0E00u + static_cast<std::uint32_t>(v);
    s.lastTarget = 0x80000000u + static_cast<std::uint32_t>(v);
    s.lastTargetKind = 1 + static_cast<std::uint32_t>(v % 3);
    s.lastLiftedId = 0x41000000u + static_cast<std::uint32_t>(v);
    s.lastSkill = 21 + static_cast<std::uint32_t>(v);
    s.lastSpell = 100 + static_cast<std::uint32_t>(v);
    s.lastStaticType = 0x1000u + static_cast<std::uint32_t>(v);
    s.target = 1 + static_cast<std::uint32_t>(v % 2);
    s.lastTargetX = static_cast<std::int16_t>(3000 + v);
    s.lastTargetY = static_cast<std::int16_t>(-3000 - v);
    s.lastTargetZ = static_cast<std::int16_t>(-10 - v);
    s.charDir = static_cast<std::uint32_t>(v % 8);
    s.war = v % 2;
    s.hidden = (v / 2) % 2;
    s.alwaysRun = 2 + static_cast<std::uint32_t>(v);
    s.fontColor = 0x0400u + static_cast<std::uint32_t>(v);
    s.showNames = 3 + static_cast<std::uint32_t>(v);
    s.transparency = 4 + static_cast<std::uint32_t>(v);
    s.pathfinding = 5 + static_cast<std::uint32_t>(v);
    s.criminal = 6 + static_cast<std::uint32_t>(v);
    return s;
}

struct Check {
    std::string expression;
    std::string value;
    bool failed;  // a failed read, as for a row the build does not have
};

// What each value must read for a build, from the state and the build's rows.
std::vector<Check> Expected(int v, const sim::CharacterState& s, const client::ClientProfiles& profiles) {
    std::vector<Check> checks;
    const bool newLayout = client::UsesNewBlockLayout(profiles.Kind(v));
    auto has = [&](Row r) { return profiles.Address(r, v) != 0; };
    auto add = [&](std::string expression, bool offered, std::string value, const char* failure = "-1") {
        checks.push_back(offered ? Check{std::move(expression), std::move(value), false}
                                 : Check{std::move(expression), failure, true});
    };
    auto absent = [&](std::string expression) { checks.push_back({std::move(expression), "-1", false}); };
    auto n = [](auto x) { return std::to_string(x); };

    const bool cp = has(Row::CP);
    add("name", cp, s.name);
    add("gold", cp, n(s.gold));
    for (const auto& [word, value] : {std::pair{"str", s.str}, {"dex", s.dex}, {"int", s.intel}, {"hits", s.hits},
                                      {"stam", s.stam}, {"mana", s.mana}})
        add(word, cp, n(value));
    const std::pair<const char*, std::int32_t> newOnly[] = {
        {"hitsmax", s.hitsMax}, {"stammax", s.stamMax},  {"manamax", s.manaMax},   {"psysresist", s.physical},
        {"fireresist", s.fire}, {"coldresist", s.cold}, {"poisresist", s.poison}, {"enerresist", s.energy},
        {"luck", s.luck},       {"damage", s.damage},   {"damagemax", s.damageMax}, {"followers", s.followers},
        {"followersmax", s.followersMax}};
    for (const auto& [word, value] : newOnly) {
        if (newLayout) add(word, cp, n(value));
        else absent(word);
    }
    if (newLayout) {
        absent("armor");
        add("wght", has(Row::Wght), n(s.weight));
        add("wghtmax", has(Row::Wght), n(s.weightMax));
    } else {
        add("armor", cp, n(s.armor));
        add("wght", cp, n(s.weight));
        absent("wghtmax");
    }

    add("lastmsg", has(Row::LMess), s.lastMessage, "error");
    // MU keeps its z at the target address, which the simulator cannot hold.
    const bool mu = v == client::kMuVersion;
    for (const char* prefix : {"coord", "charpos"}) {
        add(std::string(prefix) + "x", has(Row::Coords), n(s.x));
        add(std::string(prefix) + "y", has(Row::Coords), n(s.y));
        if (!mu) add(std::string(prefix) + "z", has(Row::Coords), n(s.z));
    }
    if (!mu) add("target", has(Row::Target), n(s.target));

    const std::pair<const char*, std::pair<Row, std::int64_t>> rows[] = {
        {"chardir", {Row::CharDir, s.charDir}},
        {"lastobjectid", {Row::LastOb, s.lastObject}},
        {"lastobject", {Row::LastOb, s.lastObject}},
        {"lastobjecttype", {Row::LastObjectType, s.lastObjectType}},
        {"lasttargetid", {Row::LastTar, s.lastTarget}},
        {"lasttarget", {Row::LastTar, s.lastTarget}},
        {"lasttargetx", {Row::LastTargetXYZ, s.lastTargetX}},
        {"lasttargety", {Row::LastTargetXYZ, s.lastTargetY}},
        {"lasttargetz", {Row::LastTargetXYZ, s.lastTargetZ}},
        {"lasttargetkind", {Row::LastTargetKind, s.lastTargetKind}},
        {"lastliftedid", {Row::LastLiftedID, s.lastLiftedId}},
        {"lastskill", {Row::LastSkill, s.lastSkill}},
        {"lastspell", {Row::LastSpell, s.lastSpell}},
        {"laststatictype", {Row::LastStaticType, s.lastStaticType}},
        {"arun", {Row::AlwaysRun, s.alwaysRun}},
        {"fontcolor", {Row::Fontcolor, s.fontColor}},
        {"shownames", {Row::Name, s.showNames}},
        {"transparency", {Row::Trans, s.transparency}},
        {"pathfinding", {Row::PathF, s.pathfinding}},
        {"criminalactions", {Row::Crim, s.criminal}},
        {"war", {Row::War, s.war}},
        {"hidden", {Row::Hidden, s.hidden}},
    };
    for (const auto& [word, rv] : rows) add(word, has(rv.first), n(rv.second));

    for (int i = 0; i < client::kSkillCount; ++i) add("skills[" + n(i) + "]", has(Row::Skills), n(s.skills[i]));
    add("skills[Magery]", has(Row::Skills), n(s.skills[25]));
    add("skills[discordance]", has(Row::Skills), n(s.skills[15]));
    return checks;
}

TEST(CharacterWin, EveryBuiltInVersionReadsBackWhatTheSimulatorLaidOut) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    platform::win32::Win32Platform platform;
    client::ClientProfiles profiles;
    core::ScriptHost host;
    actions::ReadyEngine ready(platform.Get(), host, profiles);
    core::ScriptEngine& engine = ready.Scripts();
    // Stop on a failed read, so the flag shows as StoppedByError.
    engine.Options().readErrorPolicy = 1;
    std::shared_ptr<core::TScanThread> script = engine.CreateScript(0);
    script->Bind(sim.Hwnd());
    ASSERT_NE(script->Binding().process, 0u);

    int checked = 0;
    for (int v = 0; v < client::kCustomVersion; ++v) {
        SCOPED_TRACE(std::string(client::VersionText(v)));
        const sim::CharacterState state = Distinctive(v);
        sim.Apply(v, state);
        const std::uint32_t unplaced =
            v == client::kMuVersion ? 1u << static_cast<int>(Row::Target) : 0u;
        ASSERT_EQ(sim.Shared().unplacedRows, unplaced) << sim.Problem();
        script->ClientVersion = v;
        for (const Check& c : Expected(v, state, profiles)) {
            script->StartOnCallingThread();
            const std::string value = core::Substitution(*script).Param("calc " + c.expression, -1);
            EXPECT_EQ(value, c.value) << c.expression;
            EXPECT_EQ(script->StoppedByError(), c.failed) << c.expression;
            checked += c.failed ? 0 : 1;
        }
    }
    // Most values of the five fully known builds read real memory.
    EXPECT_GT(checked, 5 * 60);
}

// The character block through each built-in build, by the script words and
// by the panel's reading. Only the builds whose addresses are known have a
// block: the others (1.26.4b, the default, and 7.0.4.3 among them) read -1
// and "error" because their profile has no addresses, not because of the
// reader or the simulator, which serve every known build alike.
TEST(CharacterWin, EachBuiltInVersionReadsTheCharacterWhereItsProfileHasAddresses) {
    struct Case {
        int version;
        bool block;
    };
    const Case cases[] = {{0, true},   {1, false},  {2, false},  {3, false},  {4, false},  {5, false},  {6, false},
                          {7, true},   {8, false},  {9, false},  {10, false}, {11, false}, {12, false}, {13, false},
                          {14, false}, {15, true},  {16, false}, {17, false}, {18, false}, {19, false}, {20, true}};
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    platform::win32::Win32Platform platform;
    client::ClientProfiles profiles;
    core::ScriptHost host;
    actions::ReadyEngine ready(platform.Get(), host, profiles);
    std::shared_ptr<core::TScanThread> script = ready.Scripts().CreateScript(0);
    script->Bind(sim.Hwnd());
    ASSERT_NE(script->Binding().process, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(client::VersionText(c.version)));
        sim::CharacterState state = Distinctive(c.version);
        std::snprintf(state.name, sizeof state.name, "Bob");
        state.hits = 77;
        state.gold = 4321;
        sim.Apply(c.version, state);
        // MU keeps its z at an address the simulator cannot hold.
        ASSERT_EQ(sim.Shared().unplacedRows,
                  c.version == client::kMuVersion ? 1u << static_cast<int>(Row::Target) : 0u) << sim.Problem();
        script->ClientVersion = c.version;
        for (const auto& [word, value] : {std::pair{"name", "Bob"}, {"hits", "77"}, {"gold", "4321"}}) {
            script->StartOnCallingThread();
            EXPECT_EQ(core::Substitution(*script).Param(std::string("calc ") + word, -1), c.block ? value : "-1") << word;
        }
        core::ScriptClientMemory memory(*script);
        const client::CharacterReader reader(memory, profiles, c.version);
        const auto block = reader.ReadBlock();
        ASSERT_EQ(block.has_value(), c.block);
        if (block) {
            EXPECT_EQ(block->panelName, "Bob");
        }
        EXPECT_EQ(profiles.Address(Row::CP, c.version) != 0, c.block);
    }
}

}  // namespace
}  // namespace dravnik
