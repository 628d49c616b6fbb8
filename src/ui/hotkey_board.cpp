#include "ui/hotkey_board.h"

#include <algorithm>
#include <utility>

#include "ui/hotkey_keys.h"

namespace dravnik::ui {

HotkeyBoard::~HotkeyBoard() { ReleaseAll(); }

void HotkeyBoard::ReleaseAll() {
    for (const Registration& r : registrations_) system_.Unregister(r.id);
    registrations_.clear();
    for (std::uintptr_t& claim : claims_)
        if (claim) system_.Release(std::exchange(claim, 0));
}

HotkeyBoard::Registration* HotkeyBoard::FindRegistration(int entry) {
    const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& r) { return r.entry == entry; });
    return it == registrations_.end() ? nullptr : &*it;
}

bool HotkeyBoard::Registered(int entry) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.entry == entry; });
}

// The check box's name without its first four letters ("cbhkScr" gives
// "Scr"), or the slot's file name.
std::string HotkeyBoard::Label(int entry) {
    if (IsNamedEntry(entry)) return HotkeyBoxName(entry).substr(4);
    return view_.SlotFileName(SlotOfEntry(entry));
}

void HotkeyBoard::ReleaseClaim(int entry) {
    std::uintptr_t& claim = claims_[static_cast<std::size_t>(entry)];
    if (claim) system_.Release(std::exchange(claim, 0));
}

// A hotkey that could not be had is shown off, so nobody counts on it.
void HotkeyBoard::Fail(int entry, const std::string& keyText) {
    view_.Notice(kSetHotkeyError + keyText + "  " + Label(entry));
    table_[entry].enabled = false;
    view_.ShowSwitch(entry, false);
}

bool HotkeyBoard::SwitchOn(int entry) {
    if (!allOn_ || entry < 0 || entry >= kHotkeyEntryCount) return false;
    HotkeyEntry& e = table_[entry];
    if (e.name.empty()) return false;  // a slot that does not exist
    const std::string keyText = HotkeyKeyText(e.modifiers, e.key);
    if (!Registered(entry)) {
        const auto virtualKey = HotkeyVirtualKey(e.key);
        if (!virtualKey) {
            Fail(entry, keyText);
            return false;
        }
        // A second copy of the program with the same key would take the
        // key from this one, or be refused without a word: the claim tells.
        ReleaseClaim(entry);
        const std::uintptr_t claim = system_.Claim(keyText);
        if (!claim) {
            Fail(entry, keyText);
            return false;
        }
        const int id = kFirstHotkeyId + serial_++;
        if (!system_.Register(id, HotkeySystemModifiers(e.modifiers), *virtualKey)) {
            system_.Release(claim);
            Fail(entry, keyText);
            return false;
        }
        claims_[static_cast<std::size_t>(entry)] = claim;
        registrations_.push_back({entry, id, *virtualKey});
    }
    e.enabled = true;
    view_.ShowSwitch(entry, true);
    view_.ShowKeyText(entry, keyText);
    view_.MentionKey(entry, keyText);
    view_.Registered(entry);
    return true;
}

void HotkeyBoard::SwitchOff(int entry) {
    if (entry < 0 || entry >= kHotkeyEntryCount) return;
    if (Registration* r = FindRegistration(entry)) {
        system_.Unregister(r->id);
        registrations_.erase(registrations_.begin() + (r - registrations_.data()));
    }
    ReleaseClaim(entry);
    // With hotkeys off as a whole the entry keeps the user's switch.
    if (allOn_) table_[entry].enabled = false;
    view_.ShowSwitch(entry, false);
}

bool HotkeyBoard::ChangeKey(int entry, const std::string& key, std::uint8_t modifiers) {
    if (entry < 0 || entry >= kHotkeyEntryCount) return false;
    SwitchOff(entry);
    table_[entry].key = key;
    table_[entry].modifiers = modifiers;
    view_.ShowKeyText(entry, HotkeyKeyText(modifiers, key));
    return SwitchOn(entry);
}

void HotkeyBoard::SwitchAllOn(const std::vector<int>& slots) {
    allOn_ = true;
    view_.EnableControls(true);
    for (int entry = 0; entry < kNamedHotkeyCount; ++entry) {
        view_.ShowKeyText(entry, HotkeyKeyText(table_[entry].modifiers, table_[entry].key));
        if (table_[entry].enabled) SwitchOn(entry);
    }
    for (int slot : slots) {
        if (slot < 0 || slot >= kScriptHotkeySlots) continue;
        for (int entry : {StartEntry(slot), PauseEntry(slot)}) {
            view_.ShowKeyText(entry, HotkeyKeyText(table_[entry].modifiers, table_[entry].key));
            if (table_[entry].enabled) SwitchOn(entry);
        }
    }
}

void HotkeyBoard::SwitchAllOff() {
    allOn_ = false;
    for (const Registration& r : registrations_) system_.Unregister(r.id);
    registrations_.clear();
    for (int entry = 0; entry < kHotkeyEntryCount; ++entry) {
        ReleaseClaim(entry);
        if (IsNamedEntry(entry) || !table_[entry].name.empty()) view_.ShowSwitch(entry, false);
    }
    view_.EnableControls(false);
}

void HotkeyBoard::SlotAdded(int slot) {
    if (slot < 0 || slot >= kScriptHotkeySlots) return;
    table_.NameSlot(slot);
    // A new slot starts with its hotkeys off; the settings switch on those
    // of the slots they restore.
    for (int entry : {StartEntry(slot), PauseEntry(slot)}) {
        table_[entry].enabled = false;
        view_.ShowKeyText(entry, HotkeyKeyText(table_[entry].modifiers, table_[entry].key));
        view_.ShowSwitch(entry, false);
    }
}

// Both of the slot's hotkeys go with it: a key left registered for a slot
// without a row could be neither seen nor switched off.
void HotkeyBoard::SlotRemoved(int slot) {
    if (slot < 0 || slot >= kScriptHotkeySlots) return;
    for (int entry : {StartEntry(slot), PauseEntry(slot)}) SwitchOff(entry);
    table_.ForgetSlot(slot);
}

// The keys move with the slot, so they go on acting on it under its new
// number.
void HotkeyBoard::SlotRenamed(int from, int to) {
    if (from < 0 || from >= kScriptHotkeySlots || to < 0 || to >= kScriptHotkeySlots || from == to) return;
    const bool startOn = Registered(StartEntry(from));
    const bool pauseOn = Registered(PauseEntry(from));
    const bool startWanted = table_[StartEntry(from)].enabled;
    const bool pauseWanted = table_[PauseEntry(from)].enabled;
    SwitchOff(StartEntry(from));
    SwitchOff(PauseEntry(from));
    table_[StartEntry(from)].enabled = startWanted;
    table_[PauseEntry(from)].enabled = pauseWanted;
    table_.MoveSlot(from, to);
    for (int entry : {StartEntry(to), PauseEntry(to)})
        view_.ShowKeyText(entry, HotkeyKeyText(table_[entry].modifiers, table_[entry].key));
    if (startOn) SwitchOn(StartEntry(to));
    else view_.ShowSwitch(StartEntry(to), false);
    if (pauseOn) SwitchOn(PauseEntry(to));
    else view_.ShowSwitch(PauseEntry(to), false);
}

bool HotkeyBoard::OnHotkey(int id, bool transparent) {
    const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                                 [&](const Registration& r) { return r.id == id; });
    if (it == registrations_.end()) return false;
    const Registration r = *it;
    if (!transparent) {
        view_.Fired(r.entry);
        return true;
    }
    // The key goes to the window in front while this program does not
    // hold it, then the action runs, then the key is taken again.
    system_.Unregister(r.id);
    system_.Key(r.virtualKey, true);
    system_.Sleep(1);
    system_.Key(r.virtualKey, false);
    view_.Fired(r.entry);
    // The action may have switched the hotkey off or changed it.
    if (!FindRegistration(r.entry) || FindRegistration(r.entry)->id != r.id) return true;
    const HotkeyEntry& e = table_[r.entry];
    if (!system_.Register(r.id, HotkeySystemModifiers(e.modifiers), r.virtualKey)) {
        const std::string keyText = HotkeyKeyText(e.modifiers, e.key);
        registrations_.erase(registrations_.begin() + (FindRegistration(r.entry) - registrations_.data()));
        ReleaseClaim(r.entry);
        Fail(r.entry, keyText);
    }
    return true;
}

}  // namespace dravnik::ui
