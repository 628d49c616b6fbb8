// The hotkeys at work: switching one hotkey or all of them on and off,
// the claim against a second running copy of the program holding the same
// key combination, the registrations with the system, and what happens
// when a key fires (in transparent mode the window in front gets the key
// too). The table says which hotkeys the user wants; the board says which
// are registered right now, and the view shows exactly that: a check box
// or grid mark is on only while its key is registered.
//
// The system's side (named mutexes, RegisterHotKey, synthesized keys) is
// behind HotkeySystem, the page and the editing window behind HotkeyView,
// so the rules run natively under test. Everything here runs on the
// user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/hotkey_table.h"

namespace dravnik::ui {

class HotkeySystem {
public:
    virtual ~HotkeySystem() = default;
    // Claims a key combination for this copy of the program; 0 when
    // another copy holds it.
    virtual std::uintptr_t Claim(const std::string& keyText) = 0;
    virtual void Release(std::uintptr_t claim) = 0;
    // The system-wide registration (id, MOD_* flags, virtual key); false
    // when the system refused it (another program holds the combination).
    virtual bool Register(int id, std::uint32_t systemModifiers, std::uint16_t virtualKey) = 0;
    virtual void Unregister(int id) = 0;
    // Synthesized key input for the window in front.
    virtual void Key(std::uint16_t virtualKey, bool down) = 0;
    virtual void Sleep(std::uint32_t ms) = 0;
};

class HotkeyView {
public:
    virtual ~HotkeyView() = default;
    // A named hotkey's check box, or a slot's start or pause mark.
    virtual void ShowSwitch(int entry, bool on) { (void)entry; (void)on; }
    // The label button of a named hotkey, or the slot's key column.
    virtual void ShowKeyText(int entry, const std::string& keyText) { (void)entry; (void)keyText; }
    // The key just registered, on the controls that start its action.
    virtual void MentionKey(int entry, const std::string& keyText) { (void)entry; (void)keyText; }
    virtual void EnableControls(bool on) { (void)on; }
    // A line for the log.
    virtual void Notice(const std::string& text) { (void)text; }
    // The entry was registered (the editing window may take it).
    virtual void Registered(int entry) { (void)entry; }
    // Its key was pressed: run its action.
    virtual void Fired(int entry) { (void)entry; }
    // The file name of a slot's script, for the error line of its hotkeys.
    virtual std::string SlotFileName(int slot) { (void)slot; return {}; }
};

// The first registration's id; each new one takes the next number.
constexpr int kFirstHotkeyId = 0xA000;
inline constexpr char kSetHotkeyError[] = "Set hotkey error. ";

class HotkeyBoard {
public:
    HotkeyBoard(HotkeySystem& system, HotkeyView& view) : system_(system), view_(view) {}
    ~HotkeyBoard();
    HotkeyBoard(const HotkeyBoard&) = delete;
    HotkeyBoard& operator=(const HotkeyBoard&) = delete;

    HotkeyTable& Table() { return table_; }
    const HotkeyTable& Table() const { return table_; }
    // Hotkeys are switched on as a whole ("Enable HotKeys").
    bool AllOn() const { return allOn_; }
    bool Registered(int entry) const;

    // ---- one hotkey
    // Claims and registers the entry's key; on failure writes "Set hotkey
    // error. " with the key text and the hotkey's label to the log and
    // shows it off. False then, and while hotkeys are off as a whole.
    bool SwitchOn(int entry);
    // Withdraws the registration and the claim and clears the switch.
    void SwitchOff(int entry);
    // The editing window's Apply: off, the new key, on again.
    bool ChangeKey(int entry, const std::string& key, std::uint8_t modifiers);

    // ---- all of them
    // Every entry the user switched on is registered again: the named ones
    // and those of the given slots.
    void SwitchAllOn(const std::vector<int>& slots);
    // Every registration and claim goes; the switches are cleared on the
    // page but the entries keep them, for switching all on again.
    void SwitchAllOff();

    // Shutdown: every registration and claim goes, but the switches stay
    // as they are, for the settings written afterwards.
    void ReleaseAll();

    // ---- slots
    void SlotAdded(int slot);
    void SlotRemoved(int slot);
    void SlotRenamed(int from, int to);

    // ---- the system's hotkey message
    // Runs the entry's action; in transparent mode the key also reaches the
    // window in front: the registration is withdrawn, the key pressed and
    // released (without modifiers), the action run, and the key registered
    // again. False for an id that is not registered.
    bool OnHotkey(int id, bool transparent);

private:
    struct Registration {
        int entry = 0;
        int id = 0;
        std::uint16_t virtualKey = 0;
    };
    Registration* FindRegistration(int entry);
    void Fail(int entry, const std::string& keyText);
    std::string Label(int entry);
    void ReleaseClaim(int entry);

    HotkeySystem& system_;
    HotkeyView& view_;
    HotkeyTable table_;
    std::vector<Registration> registrations_;
    std::array<std::uintptr_t, kHotkeyEntryCount> claims_{};
    int serial_ = 0;
    bool allOn_ = false;
};

}  // namespace dravnik::ui
