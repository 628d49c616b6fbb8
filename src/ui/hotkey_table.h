// The hotkey table: 230 entries, each a name, a key with its modifiers and
// the user's switch. Entries 0 to 31 are the named hotkeys (screenshot,
// start script, ...); for slot N (0 to 98) entry 32 + 2N starts and stops
// it and entry 33 + 2N pauses and resumes it. Slot entries get their names
// when their slot is made ("hkScriptHKList_5", "hkScriptHKList_Pause_5");
// the settings key of an entry is its name without the leading "hk".
//
// Also here, as data: what the page shows for each named hotkey (check box
// caption and hint with their text numbers) and the command its key runs.
//
// Portable: no window here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/settings.h"

namespace dravnik::ui {

constexpr int kHotkeyEntryCount = kNamedHotkeyCount + 2 * kScriptHotkeySlots;  // 230
static_assert(kHotkeyEntryCount == 230);

constexpr int StartEntry(int slot) { return kNamedHotkeyCount + 2 * slot; }
constexpr int PauseEntry(int slot) { return kNamedHotkeyCount + 2 * slot + 1; }
constexpr bool IsNamedEntry(int entry) { return entry >= 0 && entry < kNamedHotkeyCount; }
constexpr bool IsSlotEntry(int entry) { return entry >= kNamedHotkeyCount && entry < kHotkeyEntryCount; }
constexpr int SlotOfEntry(int entry) { return (entry - kNamedHotkeyCount) / 2; }
constexpr bool IsPauseEntry(int entry) { return IsSlotEntry(entry) && (entry - kNamedHotkeyCount) % 2 == 1; }

// A named hotkey on the page: check box "cb" + entry (tag entry + 1), label
// button "l" + entry with the key text; the command run when it fires.
struct NamedHotkeyControl {
    std::string_view entry;    // "hkScr"
    int captionText;           // text number of the check box caption, 0 none
    std::string_view caption;  // English
    int hintText;              // text number of its hint, 0 none
    std::string_view hint;     // English, empty for none
    std::string_view command;  // the command the key runs
};
const std::array<NamedHotkeyControl, kNamedHotkeyCount>& NamedHotkeyControls();
// "cbhkScr", "lhkScr".
std::string HotkeyBoxName(int entry);
std::string HotkeyLabelName(int entry);

struct HotkeyEntry {
    std::string name;            // empty for a slot entry whose slot does not exist
    std::string key;             // a key name; empty for none
    std::uint8_t modifiers = 0;  // hotkeymod bits
    bool enabled = false;        // the user switched it on
};

class HotkeyTable {
public:
    // The named entries with their default keys, the slot entries with
    // theirs (Alt + S starts, Ctrl + S pauses), everything switched off.
    HotkeyTable();

    HotkeyEntry& operator[](int entry) { return entries_.at(static_cast<std::size_t>(entry)); }
    const HotkeyEntry& operator[](int entry) const { return entries_.at(static_cast<std::size_t>(entry)); }

    // A slot's two entries get their names; on removal the start entry's
    // name goes (the pause entry keeps its name, as it always did).
    void NameSlot(int slot);
    void ForgetSlot(int slot);
    // A renamed tab: the entries move with the slot.
    void MoveSlot(int from, int to);
    std::optional<int> Find(std::string_view name) const;

    // The settings values into the entries and back.
    void Load(const HotkeySettings& s);
    void Store(HotkeySettings& s) const;

private:
    std::array<HotkeyEntry, kHotkeyEntryCount> entries_;
};

}  // namespace dravnik::ui
