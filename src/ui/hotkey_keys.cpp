/*
 * Maps hotkey key names to Windows virtual-key numbers and builds the text a user reads for a
 * hotkey. Registration looks a name up in the fixed table. HotkeyKeyText renders a
 * modifiers-plus-key combination. CaptionWithKey and HintWithKey splice that text into control
 * captions and hints, first stripping any key added earlier, so repeated calls replace it instead
 * of stacking.
 */
#include "ui/hotkey_keys.h"

#include <array>

#include "actions/key_names.h"
#include "core/text.h"

namespace dravnik::ui {

namespace {

// The punctuation keys are the US layout's OEM keys.
constexpr std::array<HotkeyKey, kRegistrableKeyCount> kKeys{{
    {"A", 0x41}, {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45}, {"F", 0x46}, {"G", 0x47},
    {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C}, {"M", 0x4D}, {"N", 0x4E},
    {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52}, {"S", 0x53}, {"T", 0x54}, {"U", 0x55},
    {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59}, {"Z", 0x5A},
    {"1", 0x31}, {"2", 0x32}, {"3", 0x33}, {"4", 0x34}, {"5", 0x35}, {"6", 0x36}, {"7", 0x37},
    {"8", 0x38}, {"9", 0x39}, {"0", 0x30},
    {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75},
    {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78}, {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B},
    {"Up", 0x26}, {"Down", 0x28}, {"Left", 0x25}, {"Right", 0x27},
    {"Escape", 0x1B}, {"Tab", 0x09}, {"Insert", 0x2D}, {"Delete", 0x2E}, {"Home", 0x24}, {"End", 0x23},
    {"PageUp", 0x21}, {"PageDown", 0x22}, {"PrintScreen", 0x2C}, {"Backspace", 0x08}, {"Enter", 0x0D},
    {"Pause", 0x13}, {"ScrollLock", 0x91},
    {"num_/", 0x6F}, {"num_*", 0x6A}, {"num_-", 0x6D}, {"num_+", 0x6B},
    {"CapsLock", 0x14}, {"Spacebar", 0x20}, {"Applications", 0x5D},
    {"num_0", 0x60}, {"num_1", 0x61}, {"num_2", 0x62}, {"num_3", 0x63}, {"num_4", 0x64},
    {"num_5", 0x65}, {"num_6", 0x66}, {"num_7", 0x67}, {"num_8", 0x68}, {"num_9", 0x69},
    {"num_Decimal", 0x6E}, {"NumLock", 0x90},
    {"`", 0xC0}, {"-", 0xBD}, {"=", 0xBB}, {"\\", 0xDC}, {",", 0xBC}, {".", 0xBE}, {"/", 0xBF},
    {";", 0xBA}, {"'", 0xDE}, {"[", 0xDB}, {"]", 0xDD},
}};

// Short local names for the program's modifier bits; the functions below test each with a bitwise
// and, so any mix of the three can be passed at once.
constexpr std::uint8_t kShift = hotkeymod::kShift, kAlt = hotkeymod::kAlt, kCtrl = hotkeymod::kCtrl;

// A key shown earlier: " (" ... ")" at the end.
std::string_view WithoutKey(std::string_view text) {
    // Only text ending in ')' can carry a key, and the last " (" is cut: "Record (Alt + Insert)"
    // gives "Record", while text ending in ')' without " (" stays whole.
    if (text.empty() || text.back() != ')') return text;
    const std::size_t open = text.rfind(" (");
    return open == std::string_view::npos ? text : text.substr(0, open);
}

}  // namespace

std::span<const HotkeyKey> RegistrableKeys() { return kKeys; }

std::optional<std::uint16_t> HotkeyVirtualKey(std::string_view name) {
    // A linear scan in table order that returns the first case-insensitive match: "escape" gives
    // 0x1B, while "Esc" finds nothing.
    for (const HotkeyKey& k : kKeys)
        if (core::EqualsNoCase(k.name, name)) return k.virtualKey;
    return std::nullopt;
}

std::vector<std::string_view> HotkeyEditKeyNames() {
    std::vector<std::string_view> names;
    for (const actions::KeyName& k : actions::KeyNames()) names.push_back(k.name);
    return names;
}

std::string HotkeyKeyText(std::uint8_t modifiers, std::string_view key) {
    std::string text;
    // Modifiers are always written Ctrl, Alt, Shift whatever the bits' values, so Alt|Ctrl with
    // "A" gives "Ctrl + Alt + A"; with no modifiers only the key remains.
    if (modifiers & kCtrl) text += "Ctrl + ";
    if (modifiers & kAlt) text += "Alt + ";
    if (modifiers & kShift) text += "Shift + ";
    return text + std::string(key);
}

std::uint32_t HotkeySystemModifiers(std::uint8_t modifiers) {
    std::uint32_t flags = 0;
    // Alt with Shift gives 0x1 | 0x4 = 5; bits other than these three are dropped.
    if (modifiers & kAlt) flags |= 0x1;    // MOD_ALT
    if (modifiers & kCtrl) flags |= 0x2;   // MOD_CONTROL
    if (modifiers & kShift) flags |= 0x4;  // MOD_SHIFT
    return flags;
}

std::string CaptionWithKey(std::string_view caption, std::string_view keyText) {
    const std::string_view base = WithoutKey(caption);
    const std::size_t blank = base.find(' ');
    // The caption is cut after its first blank, or gets one if it has none, so "Record Macros" and
    // "Record" both become "Record (Ctrl + R)".
    const std::string head = blank == std::string_view::npos ? std::string(base) + " " : std::string(base.substr(0, blank + 1));
    return head + "(" + std::string(keyText) + ")";
}

std::string HintWithKey(std::string_view hint, std::string_view keyText) {
    const std::string_view base = WithoutKey(hint);
    const std::size_t dot = base.find('.');
    // The text is kept up to and including the first '.', so "Define work window." gives "Define
    // work window. (Ctrl + W)"; a hint without a dot is kept whole.
    const std::string_view head = dot == std::string_view::npos ? base : base.substr(0, dot + 1);
    return std::string(head) + " (" + std::string(keyText) + ")";
}

}  // namespace dravnik::ui
