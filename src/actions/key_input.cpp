#include "actions/key_input.h"

#include "actions/key_names.h"
#include "core/codepage.h"
#include "platform/messages.h"

namespace dravnik::actions {

namespace wm = platform::wm;
namespace vk = platform::vk;

bool Deliver(platform::WindowService& windows, Delivery how, platform::Hwnd w, std::uint32_t msg,
             platform::WParam wp, platform::LParam lp) {
    switch (how) {
        case Delivery::Send: windows.Send(w, msg, wp, lp); return true;
        case Delivery::Post: return windows.Post(w, msg, wp, lp);
        case Delivery::DirectPost: return windows.DirectPost(w, msg, wp, lp);
    }
    return false;
}

bool DeliverCharacter(platform::WindowService& windows, Delivery how, platform::Hwnd w, char16_t c,
                      platform::LParam lp) {
    switch (how) {
        case Delivery::Send: windows.SendUnicode(w, wm::kChar, c, lp); return true;
        case Delivery::Post: return windows.PostUnicode(w, wm::kChar, c, lp);
        case Delivery::DirectPost: return windows.DirectPost(w, wm::kChar, c, lp);
    }
    return false;
}

bool DeliverCharacter(platform::WindowService& windows, Delivery how, platform::Hwnd w, char c,
                      platform::LParam lp) {
    return DeliverCharacter(windows, how, w, core::Cp1251ToUtf16(c), lp);
}

std::uint16_t MessageKeyCode(platform::InputService& input, int entry) {
    const std::uint16_t code = KeyNames()[static_cast<std::size_t>(entry)].code;
    if (IsVirtualKeyEntry(entry)) return code;
    const std::int16_t key = input.KeyForChar(static_cast<char>(code));
    return key == -1 ? code : static_cast<std::uint16_t>(key);
}

std::uint32_t ScanBits(platform::InputService& input, std::uint16_t keyCode) {
    return (input.MapKey(keyCode & 0xFFu, kMapVkToScan) & 0xFFu) << 16;
}

platform::LParam KeyDownLParam(platform::InputService& input, std::uint16_t keyCode) {
    return AsLParam(ScanBits(input, keyCode) | 1u);
}

platform::LParam KeyUpLParam(platform::InputService& input, std::uint16_t keyCode) {
    return AsLParam(ScanBits(input, keyCode) | 0xC0000001u);
}

// ---------------------------------------------------------------- layouts

namespace {
// ActivateKeyboardLayout's HKL_NEXT and HKL_PREV.
constexpr std::uintptr_t kNextLayout = 1;
constexpr std::uintptr_t kPreviousLayout = 0;
}  // namespace

LayoutSwitcher::~LayoutSwitcher() {
    if (switched_) input_.ActivateLayout(kPreviousLayout);
}

std::optional<std::uint16_t> LayoutSwitcher::KeyFor(char c) {
    std::int16_t key = input_.KeyForChar(c);
    if (key == -1) {
        input_.ActivateLayout(switched_ ? kPreviousLayout : kNextLayout);
        switched_ = !switched_;
        key = input_.KeyForChar(c);
    }
    if (key == -1) return std::nullopt;
    return static_cast<std::uint16_t>(key);
}

// ---------------------------------------------------------------- modifiers

namespace {
void Key(platform::InputService& input, std::uint8_t virtualKey, bool down, bool extended = false) {
    input.KeyEvent(virtualKey, static_cast<std::uint16_t>(input.MapKey(virtualKey, kMapVkToScan)), down, extended);
}
}  // namespace

void PressTypingModifiers(platform::InputService& input, std::uint16_t keyCode) {
    if (keyCode & kWithShift) Key(input, vk::kRShift, true);
    if (keyCode & kWithCtrl) Key(input, vk::kControl, true);
    if (keyCode & kWithAlt) Key(input, vk::kMenu, true);
}

void ReleaseTypingModifiers(platform::InputService& input, std::uint16_t keyCode) {
    if (keyCode & kWithShift) {
        Key(input, vk::kRShift, false, true);
        Key(input, vk::kShift, true);
        Key(input, vk::kShift, false);
    }
    if (keyCode & kWithCtrl) Key(input, vk::kControl, false);
    if (keyCode & kWithAlt) Key(input, vk::kMenu, false);
}

// ---------------------------------------------------------------- text

void TypeText(platform::Platform& platform, Delivery how, platform::Hwnd window, std::string_view text) {
    platform::InputService& input = *platform.input;
    platform::WindowService& windows = *platform.windows;
    const bool withCharacters = how == Delivery::Send;
    LayoutSwitcher layouts(input);
    for (const char c : text) {
        const std::optional<std::uint16_t> key = layouts.KeyFor(c);
        if (!key) {
            // No layout has a key for it: pressing the modifiers of "no key"
            // would hold Shift, Ctrl and Alt at once.
            if (withCharacters) DeliverCharacter(windows, how, window, c, AsLParam(0xC0000001u));
            continue;
        }
        PressTypingModifiers(input, *key);
        Deliver(windows, how, window, wm::kKeyDown, *key, KeyDownLParam(input, *key));
        if (withCharacters) DeliverCharacter(windows, how, window, c, KeyUpLParam(input, *key));
        Deliver(windows, how, window, wm::kKeyUp, *key, KeyUpLParam(input, *key));
        ReleaseTypingModifiers(input, *key);
    }
}

// ---------------------------------------------------------------- say layout

std::string NationalLayout(platform::RegistryService& registry) {
    constexpr std::string_view kUs = "00000409";
    constexpr std::string_view kPreload = "Keyboard Layout\\Preload";
    const std::optional<std::string> second = registry.ReadString(platform::RegistryRoot::CurrentUser, kPreload, "2");
    if (second && !second->empty() && *second != kUs) return *second;
    const std::optional<std::string> first = registry.ReadString(platform::RegistryRoot::CurrentUser, kPreload, "1");
    if (first && !first->empty()) return *first;
    return std::string(kUs);
}

}  // namespace dravnik::actions
