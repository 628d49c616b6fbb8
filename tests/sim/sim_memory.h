// The simulator's side of the character reader: it writes a CharacterState
// into its own memory the way a client build keeps it, at the addresses of
// that build's profile, and reads it back.
//
// This is written from the client's point of view, separately from the
// product's reader, so that a wrong address, width or layout rule in either
// shows up as a difference in the tests.
#pragma once

#include <cstdint>
#include <string>

#include "client/profiles.h"
#include "sim/sim_protocol.h"

namespace dravnik::sim {

class SimMemory {
public:
    // Reserves the memory above the image that some builds use; the image
    // itself covers the rest (see sim_memory.cpp).
    SimMemory();

    // Lays out `state` for a version. Rows whose address cannot be written
    // are reported in `unplaced` (bit per row) and `problem`.
    bool Apply(int version, const CharacterState& state, const client::ClientProfiles& profiles,
               std::uint32_t& unplaced, std::string& problem);
    void Capture(int version, CharacterState& state, const client::ClientProfiles& profiles);
    // The last message alone, where the laid-out pointers lead.
    bool SetMessage(const CharacterState& state);

    // Scratch addresses where the objects behind the pointers live.
    static constexpr std::uint32_t kCharacterObject = 0x1000000;
    static constexpr std::uint32_t kInnerCharacterObject = 0x1001000;  // kind 1 follows +140 to here
    static constexpr std::uint32_t kMessagePointer = 0x1002000;
    static constexpr std::uint32_t kMessageText = 0x1003000;
    static constexpr std::uint32_t kPlayerObject = 0x1004000;
    static constexpr std::uint32_t kConsoleRecord = 0x1005000;

private:
    void ClearAll();
};

}  // namespace dravnik::sim
