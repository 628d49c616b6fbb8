// The simulated client itself: every built-in build's rows are real memory
// in it, at the addresses of the profile table.
#include <gtest/gtest.h>

#include <cstdio>

#include "client/profiles.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik {
namespace {

TEST(SimulatedClient, HoldsEveryRowOfEveryBuiltInVersion) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    client::ClientProfiles profiles;
    platform::win32::Win32Platform platform;
    auto& processes = *platform.Get().processes;
    const platform::Handle process = processes.Open(sim.ProcessId(), platform::access::kRead);
    ASSERT_NE(process, 0u);

    sim::CharacterState state = sim.Capture();
    for (int v = 0; v < client::kCustomVersion; ++v) {
        SCOPED_TRACE(std::string(client::VersionText(v)));
        const bool placed = sim.Apply(v, state);
        // "MU" keeps its target (and z) at 0x12AFC0, below the image base,
        // where a 64-bit Wine process has its main thread's stack: the
        // simulator cannot hold that one address.
        const std::uint32_t expectedUnplaced =
            v == client::kMuVersion ? 1u << static_cast<int>(client::Row::Target) : 0u;
        EXPECT_EQ(sim.Shared().unplacedRows, expectedUnplaced) << sim.Problem();
        EXPECT_EQ(placed, expectedUnplaced == 0);
        for (int r = 0; r < client::kRowCount; ++r) {
            const auto row = static_cast<client::Row>(r);
            const std::uint32_t address = profiles.Address(row, v);
            if (address == 0 || row == client::Row::LastSpellStartNum || (expectedUnplaced >> r) & 1) continue;
            std::uint8_t byte = 0;
            EXPECT_EQ(processes.Read(process, address, &byte, 1), 1u) << client::RowName(row);
        }
    }
    processes.Close(process);
}

TEST(SimulatedClient, GivesBackWhatWasLaidOutForEachLayout) {
    test::SimClient sim;
    ASSERT_TRUE(sim.Ok()) << sim.Error();
    sim::CharacterState state = sim.Capture();
    state.hits = 77;
    state.str = 66;
    state.gold = 4000000000u;
    state.x = 1234;
    state.y = 2345;
    state.z = -7;
    state.skills[25] = 1000;
    state.war = 1;
    std::snprintf(state.lastMessage, sizeof state.lastMessage, "You see: a door");
    // One build per layout rule: kind 1 (pointer at +140), kind 2, kind 5
    // (new block, shifted skills), kind 6 (new block).
    for (int v : {0, 7, 15, 20}) {
        SCOPED_TRACE(std::string(client::VersionText(v)));
        ASSERT_TRUE(sim.Apply(v, state)) << sim.Problem();
        const sim::CharacterState back = sim.Capture();
        EXPECT_EQ(back.hits, 77);
        EXPECT_EQ(back.str, 66);
        EXPECT_EQ(back.gold, 4000000000u);
        EXPECT_EQ(back.x, 1234);
        EXPECT_EQ(back.y, 2345);
        EXPECT_EQ(back.z, -7);
        EXPECT_STREQ(back.lastMessage, "You see: a door");
        if (v != 7) {  // 3.0.0g has no skills row
            EXPECT_EQ(back.skills[25], 1000);
        }
        if (v == 15 || v == 20) {  // only these have the player object
            EXPECT_EQ(back.war, 1);
        }
    }
}

}  // namespace
}  // namespace dravnik
