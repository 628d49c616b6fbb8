#include "actions/key_names.h"

#include <array>

#include "core/text.h"

namespace dravnik::actions {

namespace {

// ORDER KEYS: positions are part of the table's meaning; never reorder.
constexpr std::array<KeyName, kKeyNameCount> kKeys{{
    {"F1", 112},        {"F2", 113},          {"F3", 114},           {"F4", 115},          {"F5", 116},
    {"F6", 117},        {"F7", 118},          {"F8", 119},           {"F9", 120},          {"F10", 121},
    {"F11", 122},       {"F12", 123},         {"Up", 38},            {"Down", 40},         {"Left", 37},
    {"Right", 39},      {"Escape", 27},       {"Tab", 9},            {"Insert", 45},       {"Delete", 46},
    {"Home", 36},       {"End", 35},          {"PageUp", 33},        {"PageDown", 34},     {"PrintScreen", 44},
    {"Backspace", 8},   {"Enter", 13},        {"Pause", 19},         {"ScrollLock", 145},  {"A", 65},
    {"B", 66},          {"C", 67},            {"D", 68},             {"E", 69},            {"F", 70},
    {"G", 71},          {"H", 72},            {"I", 73},             {"J", 74},            {"K", 75},
    {"L", 76},          {"M", 77},            {"N", 78},             {"O", 79},            {"P", 80},
    {"Q", 81},          {"R", 82},            {"S", 83},             {"T", 84},            {"U", 85},
    {"V", 86},          {"W", 87},            {"X", 88},             {"Y", 89},            {"Z", 90},
    {"1", 49},          {"2", 50},            {"3", 51},             {"4", 52},            {"5", 53},
    {"6", 54},          {"7", 55},            {"8", 56},             {"9", 57},            {"0", 48},
    {"num_/", 111},     {"num_*", 106},       {"num_-", 109},        {"num_+", 107},       {"CapsLock", 20},
    {"Spacebar", 32},   {"WindowsLeft", 91},  {"WindowsRight", 92},  {"Applications", 93}, {"num_0", 96},
    {"num_1", 97},      {"num_2", 98},        {"num_3", 99},         {"num_4", 100},       {"num_5", 101},
    {"num_6", 102},     {"num_7", 103},       {"num_8", 104},        {"num_9", 105},       {"num_Decimal", 110},
    {"NumLock", 144},   {"`", 96},            {"-", 45},             {"=", 61},            {"\\", 92},
    {",", 44},          {".", 46},            {"/", 47},             {";", 59},            {"'", 39},
    {"[", 91},          {"]", 93},            {"{", 123},            {"}", 125},           {"Esc", 27},
    {"Space", 32},
}};

}  // namespace

std::span<const KeyName> KeyNames() { return kKeys; }

int FindKeyName(std::string_view name) {
    for (int i = 0; i < kKeyNameCount; ++i)
        if (core::EqualsNoCase(kKeys[static_cast<std::size_t>(i)].name, name)) return i;
    return -1;
}

}  // namespace dravnik::actions
