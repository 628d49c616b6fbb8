// Speech commands for the command panels: the line a button says, and
// saying it in the main client window. The character speaks what is typed
// into the client followed by Enter, so a line is its characters as
// WM_CHAR, sent one by one, then WM_CHAR 13. Nothing else happens when the
// window is gone: the messages go nowhere.
//
// Portable: the window comes from the platform.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace dravnik::client {

void SayLine(platform::WindowService& windows, platform::Hwnd window, std::string_view line);

// Ship: the speed choice and the buttons that take its word in front.
enum class ShipSpeed { Normal, Slow, One, Full };
inline constexpr std::array<std::string_view, 4> kShipSpeedNames{"Normal", "Slow", "One", "Full"};
struct ShipButton {
    std::string_view text;  // what it says, and its hint
    bool moves;             // takes the speed word
};
inline constexpr std::array<ShipButton, 15> kShipButtons{{
    {"Forward Left", true}, {"Forward", true}, {"Forward Right", true},
    {"Left", true}, {"Stop", false}, {"Right", true},
    {"Back Left", true}, {"Back", true}, {"Back Right", true},
    {"Turn Left", false}, {"Turn Around", false}, {"Turn Right", false},
    {"Raise Anchor", false}, {"Drop Anchor", false}, {"Unfurl Sail", false},
}};
std::string ShipLine(const ShipButton& button, ShipSpeed speed);

// Animals and vendors: prefix + " " when the prefix is on, the order, then
// " " + suffix when the suffix is on.
inline constexpr std::array<std::string_view, 19> kAnimalOrders{
    "come", "go",      "stay", "stop",  "follow", "guard", "attack", "kill", "transfer", "release",
    "buy",  "sell",    "stock", "price", "status", "drop",  "give",   "hire", "bye"};
std::string AnimalLine(std::string_view order, bool usePrefix, std::string_view prefix, bool useSuffix,
                       std::string_view suffix);

// House: the buttons in the order of their phrases in section "HouseMenu".
inline constexpr std::array<std::string_view, 7> kHouseButtons{"Lock Down", "Secure", "Release", "Ban",
                                                              "Trash",     "Remove", "Strongbox"};

}  // namespace dravnik::client
