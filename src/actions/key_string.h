// Key strings such as ^a{Enter}: the keys they name, as journal events that
// the recorder replays. "@", "^" and "~" hold Alt, Ctrl and Shift for the
// next key, "{name}" is a key of the key name table, and any other character
// is the key the keyboard layout gives it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dravnik::actions {

// What building a key string gives back.
constexpr int kKeyStringOk = 0;
constexpr int kKeyStringBadName = 2;  // a name not in the table, too long, or no closing "}"

// The longest key name a key string may hold in braces.
constexpr std::size_t kMaxKeyStringName = 12;

// Appends the events of a key string to the journal, 50 ms apart counting
// from the events already there. On a bad name the events before it stay.
// Modifier signs at the end of the string are dropped with it.
int AppendKeyString(std::string_view keys, platform::InputService& input,
                    std::vector<platform::JournalEvent>& journal);

}  // namespace dravnik::actions
