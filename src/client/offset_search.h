// The two searches of the Custom Client window, for a client build without
// a built-in profile: the `CP` address from the gold amount the player
// sees, and the `LMess` address from a text shown as the last message.
// Both step one byte at a time from the address in the field.
//
// A search is run in slices (Run), so the window stays responsive and can
// stop it between slices. It ends at the top of the 32-bit address space
// with nothing found rather than running on for ever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "client/character.h"

namespace dravnik::client {

class OffsetSearch {
public:
    enum class State { Running, Found, Exhausted };

    // The pointer at an address leads (for kind 1 once more through +140) to
    // a block whose gold is the amount.
    static OffsetSearch CharacterBlock(std::uint32_t start, std::uint32_t gold, int kind);
    // The address holds a pointer to a pointer to a text that contains the
    // words (the first 32 bytes, 8-bit or UTF-16).
    static OffsetSearch LastMessage(std::uint32_t start, std::string words);

    // Tries up to `steps` more addresses.
    State Run(ClientMemory& memory, std::uint64_t steps);
    State Current() const { return state_; }
    // The address to be tried next, as the result field shows it.
    std::uint64_t Next() const { return next_; }
    // When found: the address that matched.
    std::uint32_t Match() const { return static_cast<std::uint32_t>(next_ - 1); }

    // The text the message search reads at an address; nothing when a read
    // fails, and an address that cannot be read never matches (even words
    // such as "e" that an error text would contain).
    static std::optional<std::string> MessageAt(ClientMemory& memory, std::uint64_t address);

private:
    enum class Kind { Block, Message };
    OffsetSearch(Kind kind, std::uint32_t start) : kind_(kind), next_(start) {}
    bool Matches(ClientMemory& memory, std::uint64_t address) const;

    Kind kind_;
    std::uint64_t next_;
    State state_ = State::Running;
    std::uint32_t gold_ = 0;
    int clientKind_ = 0;
    std::string words_;
};

}  // namespace dravnik::client
