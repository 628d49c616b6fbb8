#include "actions/key_string.h"

#include <cstdint>
#include <optional>

#include "actions/key_names.h"
#include "platform/messages.h"

namespace dravnik::actions {

namespace {

using platform::JournalEvent;
namespace wm = platform::wm;
namespace vk = platform::vk;

constexpr std::uint32_t kMapVkToScan = 0;
constexpr std::uint32_t kEventSpacingMs = 50;

struct Key {
    std::uint8_t vk = 0;
    bool layoutShift = false;  // the layout types the character with Shift
};

// The key of a character in the calling thread's layout; only its Shift
// need counts (Ctrl and Alt needs are dropped).
std::optional<Key> CharacterKey(platform::InputService& input, char c) {
    const std::int16_t k = input.KeyForChar(c);
    if (k == -1) return std::nullopt;
    const auto bits = static_cast<std::uint16_t>(k);
    return Key{static_cast<std::uint8_t>(bits & 0xFF), (bits & 0x100) != 0};
}

// Character entries of the key name table whose character code is also the
// virtual key of that character: letters, digits, Esc and Space.
constexpr bool CodeIsItsOwnKey(std::uint16_t code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == vk::kEscape ||
           code == vk::kSpace;
}

// The key a table entry presses. The punctuation entries hold character
// codes that are other keys' virtual keys ("[" is 91, the left Windows
// key), so those are typed as their characters are.
std::optional<Key> NamedKey(platform::InputService& input, int entry) {
    const std::uint16_t code = KeyNames()[static_cast<std::size_t>(entry)].code;
    if (IsVirtualKeyEntry(entry) || CodeIsItsOwnKey(code)) return Key{static_cast<std::uint8_t>(code), false};
    return CharacterKey(input, static_cast<char>(code));
}

bool IsLetterOrFunctionKey(std::uint8_t k) { return (k >= 'A' && k <= 'Z') || (k >= 112 && k <= 123); }

class Builder {
public:
    Builder(platform::InputService& input, std::vector<JournalEvent>& journal) : input_(input), journal_(journal) {}

    bool alt = false;
    bool ctrl = false;
    bool shift = false;

    // One key with the pending modifiers around it; the modifiers are used up.
    void Press(Key key) {
        // With Alt alone a letter or function key is a system key, as the
        // system itself makes it for menu accelerators.
        const bool system = alt && !ctrl && IsLetterOrFunctionKey(key.vk);
        const bool withShift = shift || (key.layoutShift && !ctrl);
        if (alt) Add(wm::kSysKeyDown, vk::kMenu);
        if (ctrl) Add(wm::kKeyDown, vk::kControl);
        if (withShift) Add(wm::kKeyDown, vk::kShift);
        Add(system ? wm::kSysKeyDown : wm::kKeyDown, key.vk);
        Add(system ? wm::kSysKeyUp : wm::kKeyUp, key.vk);
        if (withShift) Add(wm::kKeyUp, vk::kShift);
        if (ctrl) Add(wm::kKeyUp, vk::kControl);
        if (alt) Add(wm::kKeyUp, vk::kMenu);
        Clear();
    }

    void Clear() { alt = ctrl = shift = false; }

private:
    void Add(std::uint32_t message, std::uint8_t key) {
        const std::uint32_t scan = input_.MapKey(key, kMapVkToScan) & 0xFF;
        JournalEvent e;
        e.message = message;
        e.paramL = key + 256 * scan;
        e.paramH = scan;
        e.time = static_cast<std::uint32_t>(journal_.size()) * kEventSpacingMs;
        journal_.push_back(e);
    }

    platform::InputService& input_;
    std::vector<JournalEvent>& journal_;
};

}  // namespace

int AppendKeyString(std::string_view keys, platform::InputService& input, std::vector<JournalEvent>& journal) {
    Builder b(input, journal);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        std::optional<Key> key;
        switch (c) {
            case '@': b.alt = true; continue;
            case '^': b.ctrl = true; continue;
            case '~': b.shift = true; continue;
            case '{': {
                const std::size_t close = keys.find('}', i + 1);
                if (close == std::string_view::npos) return kKeyStringBadName;
                const std::string_view name = keys.substr(i + 1, close - i - 1);
                if (name.size() > kMaxKeyStringName) return kKeyStringBadName;
                const int entry = FindKeyName(name);
                if (entry < 0) return kKeyStringBadName;
                key = NamedKey(input, entry);
                i = close;
                break;
            }
            default:
                key = CharacterKey(input, c);
                break;
        }
        // A character the layout has no key for is left out, and the
        // modifiers meant for it with it.
        if (key) b.Press(*key);
        else b.Clear();
    }
    return kKeyStringOk;
}

}  // namespace dravnik::actions
