// What the keyboard statements share: the three ways a message reaches a
// window, the key codes and lParams of key messages, the translation of
// characters to keys across keyboard layouts, and the modifier keys pressed
// with synthesized input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::actions {

enum class Delivery {
    Send,        // SendMessage: the window has handled it when the call returns
    Post,        // PostMessage
    DirectPost,  // the window manager's own post service
};

bool Deliver(platform::WindowService& windows, Delivery how, platform::Hwnd w, std::uint32_t msg,
             platform::WParam wp, platform::LParam lp);
// A WM_CHAR of a code page 1251 character, carried as UTF-16 through the
// Unicode functions, so that the window receives the character the script
// holds whatever the system's ANSI code page is.
bool DeliverCharacter(platform::WindowService& windows, Delivery how, platform::Hwnd w, char c,
                      platform::LParam lp);
// The same for a character that is UTF-16 already.
bool DeliverCharacter(platform::WindowService& windows, Delivery how, platform::Hwnd w, char16_t c,
                      platform::LParam lp);

// MapVirtualKey translations.
constexpr std::uint32_t kMapVkToScan = 0;
constexpr std::uint32_t kMapVkToChar = 2;

// Shift-state bits of a translated key code (the high byte).
constexpr std::uint16_t kWithShift = 0x100;
constexpr std::uint16_t kWithCtrl = 0x200;
constexpr std::uint16_t kWithAlt = 0x400;

// The wParam of the key messages for a key-name entry: a virtual-key entry's
// own code; for a character entry the layout's key for the character
// (virtual key in the low byte, shift state in the high byte), or the
// character code itself when the layout has none.
std::uint16_t MessageKeyCode(platform::InputService& input, int entry);

// Scan code of a key code's virtual key, placed in bits 16 to 23.
std::uint32_t ScanBits(platform::InputService& input, std::uint16_t keyCode);
// lParams of key messages: a key-down has a repeat count of 1; key-up and
// character messages also have the previous-state and transition bits.
platform::LParam KeyDownLParam(platform::InputService& input, std::uint16_t keyCode);
platform::LParam KeyUpLParam(platform::InputService& input, std::uint16_t keyCode);
constexpr platform::LParam AsLParam(std::uint32_t v) { return static_cast<platform::LParam>(v); }

// Translates characters to key codes with the calling thread's keyboard
// layout. A character the layout has no key for is tried again in the next
// layout the first time, in the previous one the next time, and so on, so
// text that mixes two alphabets types with both. The layout left switched is
// switched back when the translator goes.
class LayoutSwitcher {
public:
    explicit LayoutSwitcher(platform::InputService& input) : input_(input) {}
    ~LayoutSwitcher();
    LayoutSwitcher(const LayoutSwitcher&) = delete;
    LayoutSwitcher& operator=(const LayoutSwitcher&) = delete;

    // The key code, or nothing when no layout tried has a key for it.
    std::optional<std::uint16_t> KeyFor(char c);

private:
    platform::InputService& input_;
    bool switched_ = false;
};

// Modifiers of a key code's shift state, pressed and released with
// synthesized input around a typed character: Shift is pressed as the right
// Shift key and released as the right one (extended) and then the left one
// pressed and released, so that neither is left down.
void PressTypingModifiers(platform::InputService& input, std::uint16_t keyCode);
void ReleaseTypingModifiers(platform::InputService& input, std::uint16_t keyCode);

// Types text into a window: per character the key-down, the character and
// the key-up, sent (Delivery::Send); or the key-down and key-up only, posted
// (the post statements). A character that has a key in no layout is sent as
// the character alone, and left out where no character message goes.
void TypeText(platform::Platform& platform, Delivery how, platform::Hwnd window, std::string_view text);

// The national keyboard layout: value "2" of the current user's key
// "Keyboard Layout\Preload" unless it is missing, empty or "00000409", then
// value "1"; "00000409" when there is neither.
std::string NationalLayout(platform::RegistryService& registry);

}  // namespace dravnik::actions
