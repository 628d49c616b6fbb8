// The set statement writing into the simulated client with the real Win32
// platform: for every built-in build each writable word is written and the
// bytes at that build's address are read back, so a wrong address or width
// in any column shows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "actions/engine_setup.h"
#include "client/profiles.h"
#include "core/host.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

using client::Row;

struct Write {
    const char* line;
    Row row;
    std::uint32_t offset;
    std::size_t width;
    std::uint32_t expected;  // what the bytes hold afterwards (before adding a start number)
    bool addsSpellStart = false;
};

// Values a fresh state never holds, so a write that went nowhere shows.
const Write kWrites[] = {
    {"set chardir 5", Row::CharDirWrite, 0, 4, 5},
    {"set lastobjectid 0x4000ABCD", Row::LastOb, 0, 4, 0x4000ABCD},
    {"set lastobjecttype 3737", Row::LastObjectType, 0, 4, 3737},
    {"set lasttargetid 0x40001234", Row::LastTar, 0, 4, 0x40001234},
    {"set lasttargetx 1234", Row::LastTargetXYZ, 0, 2, 1234},
    {"set lasttargety 2345", Row::LastTargetXYZ, 2, 2, 2345},
    {"set lasttargetz -7", Row::LastTargetXYZ, 4, 2, 0xFFF9},
    {"set lasttargetkind 2", Row::LastTargetKind, 0, 4, 2},
    {"set lastliftedid 0x41005555", Row::LastLiftedID, 0, 4, 0x41005555},
    {"set lastskill 46", Row::LastSkill, 0, 4, 46},
    {"set lastspell 17", Row::LastSpell, 0, 4, 17, true},
    {"set laststatictype 4321", Row::LastStaticType, 0, 4, 4321},
    {"set target 1", Row::Target, 0, 4, 1},
    {"set arun 7", Row::AlwaysRun, 0, 1, 1},
    {"set fontcolor 1100", Row::Fontcolor, 0, 2, 43},
    {"set shownames 0", Row::Name, 0, 1, 0},
    {"set transparency 9", Row::Trans, 0, 1, 1},
    {"set pathfinding 0", Row::PathF, 0, 1, 0},
    {"set criminalactions 1", Row::Crim, 0, 1, 1},
};

TEST(SetClientWin, EveryBuiltInVersionTakesTheWritesAtItsAddresses) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    platform::win32::Win32Platform platform;
    client::ClientProfiles profiles;
    core::ScriptHost host;
    actions::ReadyEngine ready(platform.Get(), host, profiles);
    core::ScriptEngine& engine = ready.Scripts();
    std::shared_ptr<core::TScanThread> script = engine.CreateScript(0);
    script->Bind(sim.Hwnd());
    script->StartOnCallingThread();
    ASSERT_NE(script->Binding().process, 0u);
    const core::StatementHandler set = engine.Statements().Find(static_cast<int>(core::Stmt::Set));
    ASSERT_NE(set, nullptr);

    int written = 0;
    for (int v = 0; v < client::kCustomVersion; ++v) {
        SCOPED_TRACE(std::string(client::VersionText(v)));
        sim::CharacterState state{};
        state.showNames = state.pathfinding = 0x55;  // so that writing 0 shows
        sim.Apply(v, state);
        script->ClientVersion = v;
        for (const Write& w : kWrites) {
            const std::uint32_t address = profiles.Address(w.row, v);
            if (address == 0) continue;
            if (v == client::kMuVersion && w.row == Row::Target) continue;  // not placeable in the simulator
            core::Substitution substitution(*script);
            int index = 0;
            core::Exec x{*script, substitution, nullptr, w.line, index};
            set(x);
            std::uint32_t bytes = 0;
            ASSERT_EQ(script->ReadClient(address + w.offset, &bytes, w.width), w.width) << w.line;
            const std::uint32_t expected =
                w.expected + (w.addsSpellStart ? profiles.Address(Row::LastSpellStartNum, v) : 0);
            const std::uint32_t mask = w.width == 4 ? 0xFFFFFFFFu : (1u << (8 * w.width)) - 1;
            EXPECT_EQ(bytes, expected & mask) << w.line;
            ++written;
        }
        // War mode goes into the player object.
        if (profiles.Address(Row::War, v)) {
            core::Substitution substitution(*script);
            int index = 0;
            core::Exec on{*script, substitution, nullptr, "set war 1", index};
            set(on);
            EXPECT_EQ(core::Substitution(*script).Param("calc war", -1), "1");
            core::Exec off{*script, substitution, nullptr, "set war 0", index};
            set(off);
            EXPECT_EQ(core::Substitution(*script).Param("calc war", -1), "0");
        }
    }
    EXPECT_GT(written, 5 * 12);
    engine.ShutdownAll();
}

}  // namespace
}  // namespace dravnik
