#include "client/offset_search.h"

namespace dravnik::client {

namespace {

constexpr std::uint64_t kAddressSpaceEnd = std::uint64_t{1} << 32;

std::optional<std::uint32_t> ReadU32(ClientMemory& memory, std::uint64_t address) {
    std::uint8_t b[4];
    if (address + 4 > kAddressSpaceEnd || memory.Read(address, b, 4) != 4) return std::nullopt;
    return static_cast<std::uint32_t>(DecodeValue(b, Width::U32));
}

}  // namespace

OffsetSearch OffsetSearch::CharacterBlock(std::uint32_t start, std::uint32_t gold, int kind) {
    OffsetSearch s(Kind::Block, start);
    s.gold_ = gold;
    s.clientKind_ = kind;
    // The last value read starts at 0, so a gold amount of 0 is found
    // before anything is read: the address before the start.
    if (gold == 0) s.state_ = State::Found;
    return s;
}

OffsetSearch OffsetSearch::LastMessage(std::uint32_t start, std::string words) {
    OffsetSearch s(Kind::Message, start);
    s.words_ = std::move(words);
    return s;
}

std::optional<std::string> OffsetSearch::MessageAt(ClientMemory& memory, std::uint64_t address) {
    const auto q1 = ReadU32(memory, address);
    const auto q2 = q1 ? ReadU32(memory, *q1) : std::nullopt;
    std::uint8_t text[32];
    if (!q2 || memory.Read(*q2, text, sizeof text) != sizeof text) return std::nullopt;
    if (text[1] != 0) {
        std::string out;
        for (std::uint8_t c : text) {
            if (c == 0) break;
            out.push_back(static_cast<char>(c));
        }
        return out;
    }
    return NarrowUtf16(text, sizeof text / 2);
}

bool OffsetSearch::Matches(ClientMemory& memory, std::uint64_t address) const {
    if (kind_ == Kind::Message) {
        const auto text = MessageAt(memory, address);
        return text && text->find(words_) != std::string::npos;
    }
    std::optional<std::uint32_t> p = ReadU32(memory, address);
    if (p && FollowsCharacterPointer(clientKind_)) p = ReadU32(memory, std::uint64_t{*p} + kInnerObjectOffset);
    if (!p) return false;
    const std::uint32_t block = BlockOffset(LayoutOfKind(clientKind_));
    const auto gold = ReadU32(memory, std::uint64_t{*p} + block + 52);
    return gold.value_or(0) == gold_;
}

OffsetSearch::State OffsetSearch::Run(ClientMemory& memory, std::uint64_t steps) {
    for (; state_ == State::Running && steps > 0; --steps) {
        if (next_ >= kAddressSpaceEnd) {
            state_ = State::Exhausted;
            break;
        }
        const bool found = Matches(memory, next_);
        ++next_;
        if (found) state_ = State::Found;
    }
    return state_;
}

}  // namespace dravnik::client
