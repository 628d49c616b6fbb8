/*
 * Keeps every hotkey entry in one fixed array and keeps the slot entries in step with the script
 * slots. The constructor seeds names and default keys. NameSlot, ForgetSlot and MoveSlot maintain
 * the slot entries' names and keys as slots are made, removed or moved. Find locates an entry by
 * name, and Load and Store copy keys, modifiers and switches to and from HotkeySettings without
 * touching names.
 */
#include "ui/hotkey_table.h"

namespace dravnik::ui {

namespace {

// ORDER: the named hotkeys' table order (NamedHotkeys()); the settings and
// the tags of the check boxes depend on it.
const std::array<NamedHotkeyControl, kNamedHotkeyCount> kControls{{
    {"hkScr", 113, "Print Screen", 112, "Save screenshot to file", "acScreenshot"},
    {"hkSScript", 115, "Start Script", 114, "Start\\stop current script", "miStartStopCurrentScript"},
    {"hkRec", 117, "Record Macros", 116, "Record key macros", "miRec"},
    {"hkRecStop", 119, "Stop Record", 118, "Stop record or playing key macros", "miStopRec"},
    {"hkPlay", 121, "Play Macros", 120, "Plays recorded key macros", "miPlay"},
    {"hkSNames", 123, "Show Names", 122, "On\\Off show names of approaching players", "cbName"},
    {"hkMove_1", 125, "Auto Move 1", 124, "Drag object under mouse pointer into selected place", "acAutoMove1"},
    {"hk1", 127, "Button 1", 126, "On\\off sending key from General tabs", "btS1"},
    {"hk2", 129, "Button 2", 128, "On\\off sending key from General tabs", "btS2"},
    {"hk3", 131, "Button 3", 130, "On\\off sending key from General tabs", "btS3"},
    {"hk4", 133, "Button 4", 132, "On\\off sending key from General tabs", "btS4"},
    {"hk5", 135, "Button 5", 134, "On\\off sending key from General tabs", "btS5"},
    {"hkMes", 137, "Macros", 136, "Show\\Hide macros panel", "sbMacros"},
    {"hkDnkUO", 139, "Dravnik <-> UO", 138, "Switches between Dravnik and UO window", "acSwitchDravnikUO"},
    {"hkMove_2", 141, "Auto Move 2", 140, "Drag object under mouse pointer into selected place", "acAutoMove2"},
    {"hkMove_3", 143, "Auto Move 3", 142, "Drag object under mouse pointer into selected place", "acAutoMove3"},
    {"hkSetMove_1", 151, "Set AutoMove 1", 150, "Set coordinates for AutoMove function", "acSetAutoMove1"},
    {"hkSetMove_2", 149, "Set AutoMove 2", 148, "Set coordinates for AutoMove function", "acSetAutoMove2"},
    {"hkSetMove_3", 147, "Set AutoMove 3", 146, "Set coordinates for AutoMove function", "acSetAutoMove3"},
    {"hkPScript", 145, "Pause Script", 144, "Pause\\resume current script execution", "miPauseCurrentScript"},
    {"hkCharParams", 153, "Char Params", 152, "On\\off character parameters panel", "sbCharParams"},
    {"hkLockAllScriptToUO", 156, "Lock all Scripts", 155, "Lock all script to selected UO window", "acLockAllScripts"},
    {"hkClipboardConsoleText", 158, "Copy ConsoleText", 157, "Copy console text into clipboard", "acCopyConsoleText"},
    {"hkTransp", 198, "Transparency", 340, "On\\Off circle of transparency", "cbTrans"},
    {"hkPathF", 199, "Pathfinding", 342, "On\\Off pathfinding with double right click", "cbPathF"},
    {"hkCrimAct", 200, "Criminal Actions", 344, "On\\Off query before performing criminal actions", "cbCrim"},
    {"hkARun", 347, "Always run", 346, "On\\Off always run", "cbRun"},
    {"hkStopAllScript", 0, "Stop All Script", 380, "Stop all scripts", "acStopAllScript"},
    {"hkSetWorkWindow", 0, "Set work window", 381, "Define work window and color with coordinates.", "acSetWorkWindow"},
    {"hkPauseAllScript", 0, "Pause All Script", 480, "Pause\\resume all scripts", "acPauseAllScript"},
    {"hkStartAllScript", 0, "Start All Script", 0, "", "acStartAllScript"},
    {"hkShowScriptProcessing", 0, "ShowScriptProcessing", 0, "", "miShowScriptProcessing"},
}};

// A slot entry's name is one of these prefixes plus the slot number; Find looks slot entries up by
// these names.
constexpr std::string_view kSlotName = "hkScriptHKList_";
constexpr std::string_view kSlotPauseName = "hkScriptHKList_Pause_";

HotkeyValue ValueOf(const HotkeyEntry& e) { return {e.enabled, e.key, e.modifiers}; }

// The entry's name is never copied, so loading settings leaves names as the constructor or
// NameSlot set them.
void Put(HotkeyEntry& e, const HotkeyValue& v) {
    e.key = v.key;
    e.modifiers = v.modifiers;
    e.enabled = v.enabled;
}

}  // namespace

const std::array<NamedHotkeyControl, kNamedHotkeyCount>& NamedHotkeyControls() { return kControls; }

std::string HotkeyBoxName(int entry) {
    // at() throws std::out_of_range for an index outside the named entries, a slot entry among
    // them.
    return "cb" + std::string(kControls.at(static_cast<std::size_t>(entry)).entry);
}

std::string HotkeyLabelName(int entry) {
    return "l" + std::string(kControls.at(static_cast<std::size_t>(entry)).entry);
}

HotkeyTable::HotkeyTable() {
    const auto& named = NamedHotkeys();
    for (int i = 0; i < kNamedHotkeyCount; ++i) {
        HotkeyEntry& e = (*this)[i];
        // Index i of NamedHotkeys() becomes entry i; enabled keeps its default of false.
        e.name = std::string(named[static_cast<std::size_t>(i)].entry);
        e.key = std::string(named[static_cast<std::size_t>(i)].key);
        e.modifiers = named[static_cast<std::size_t>(i)].modifiers;
    }
    for (int slot = 0; slot < kScriptHotkeySlots; ++slot) {
        // Slot entries get default keys but no name, so Find cannot reach them until NameSlot runs
        // for their slot.
        Put((*this)[StartEntry(slot)], DefaultScriptHotkey(false));
        Put((*this)[PauseEntry(slot)], DefaultScriptHotkey(true));
    }
}

void HotkeyTable::NameSlot(int slot) {
    // Out-of-range slots are ignored. Slot 5 names entry 42 (32 + 2 * 5) "hkScriptHKList_5" and
    // entry 43 "hkScriptHKList_Pause_5".
    if (slot < 0 || slot >= kScriptHotkeySlots) return;
    (*this)[StartEntry(slot)].name = std::string(kSlotName) + std::to_string(slot);
    (*this)[PauseEntry(slot)].name = std::string(kSlotPauseName) + std::to_string(slot);
}

void HotkeyTable::ForgetSlot(int slot) {
    if (slot < 0 || slot >= kScriptHotkeySlots) return;
    // Both entries lose their name and switch; their keys stay as they are.
    for (int entry : {StartEntry(slot), PauseEntry(slot)}) {
        (*this)[entry].name.clear();
        (*this)[entry].enabled = false;
    }
}

void HotkeyTable::MoveSlot(int from, int to) {
    // A move onto itself returns early, since the loop would reset that slot's keys to defaults
    // and ForgetSlot would then clear it.
    if (from < 0 || from >= kScriptHotkeySlots || to < 0 || to >= kScriptHotkeySlots || from == to) return;
    for (bool pause : {false, true}) {
        HotkeyEntry& source = (*this)[pause ? PauseEntry(from) : StartEntry(from)];
        HotkeyEntry& target = (*this)[pause ? PauseEntry(to) : StartEntry(to)];
        // The target takes the source's key, modifiers and switch before the source is reset, so
        // these steps cannot be reordered.
        target.key = source.key;
        target.modifiers = source.modifiers;
        target.enabled = source.enabled;
        Put(source, DefaultScriptHotkey(pause));
    }
    // The source entries end with default keys, no name and switched off; the target entries get
    // the new slot's names.
    ForgetSlot(from);
    NameSlot(to);
}

std::optional<int> HotkeyTable::Find(std::string_view name) const {
    for (int i = 0; i < kHotkeyEntryCount; ++i)
        if (!(*this)[i].name.empty() && (*this)[i].name == name) return i;
    return std::nullopt;
}

void HotkeyTable::Load(const HotkeySettings& s) {
    // Entry i takes s.named[i]; slot N's start and pause entries take scriptStart[N] and
    // scriptPause[N].
    for (int i = 0; i < kNamedHotkeyCount; ++i) Put((*this)[i], s.named[static_cast<std::size_t>(i)]);
    for (int slot = 0; slot < kScriptHotkeySlots; ++slot) {
        Put((*this)[StartEntry(slot)], s.scriptStart[static_cast<std::size_t>(slot)]);
        Put((*this)[PauseEntry(slot)], s.scriptPause[static_cast<std::size_t>(slot)]);
    }
}

void HotkeyTable::Store(HotkeySettings& s) const {
    // Uses the same index mapping as Load, so Store followed by Load leaves keys, modifiers and
    // switches as they were.
    for (int i = 0; i < kNamedHotkeyCount; ++i) s.named[static_cast<std::size_t>(i)] = ValueOf((*this)[i]);
    for (int slot = 0; slot < kScriptHotkeySlots; ++slot) {
        s.scriptStart[static_cast<std::size_t>(slot)] = ValueOf((*this)[StartEntry(slot)]);
        s.scriptPause[static_cast<std::size_t>(slot)] = ValueOf((*this)[PauseEntry(slot)]);
    }
}

}  // namespace dravnik::ui
