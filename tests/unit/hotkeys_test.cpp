// Global hotkeys without the system: key names and texts, the table of 230
// entries with its settings, and the board that claims, registers and
// fires them against a recording system and view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/hotkey_board.h"
#include "ui/hotkey_keys.h"
#include "ui/hotkey_table.h"

namespace dravnik::ui {
namespace {

using namespace hotkeymod;

// Modifiers always read Ctrl, Alt, Shift in that order, whatever order the bits are combined in,
// joined by " + ".
TEST(HotkeyKeys, KeyTextReadsCtrlAltShiftThenTheKey) {
    struct Case {
        std::uint8_t modifiers;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {0, "PrintScreen", "PrintScreen"},
        {kCtrl | kAlt, "A", "Ctrl + Alt + A"},
        {kShift | kAlt, "S", "Alt + Shift + S"},
        {kShift | kAlt | kCtrl, "F9", "Ctrl + Alt + Shift + F9"},
        {kCtrl, ",", "Ctrl + ,"},
    };
    for (const Case& c : cases) EXPECT_EQ(HotkeyKeyText(c.modifiers, c.key), c.text);
}

TEST(HotkeyKeys, NinetyFiveOfTheEditListsNamesCanBeRegistered) {
    // Of the 101 names in the edit list, the six collected below have no virtual key, leaving 95
    // that can be registered.
    EXPECT_EQ(RegistrableKeys().size(), 95u);
    const auto edit = HotkeyEditKeyNames();
    ASSERT_EQ(edit.size(), 101u);
    EXPECT_EQ(edit.front(), "F1");
    EXPECT_EQ(edit[29], "A");
    EXPECT_EQ(edit.back(), "Space");
    std::set<std::string> unregistrable;
    for (std::string_view name : edit)
        if (!HotkeyVirtualKey(name)) unregistrable.emplace(name);
    EXPECT_EQ(unregistrable, (std::set<std::string>{"WindowsLeft", "WindowsRight", "{", "}", "Esc", "Space"}));
    for (const HotkeyKey& k : RegistrableKeys())
        EXPECT_NE(std::find(edit.begin(), edit.end(), k.name), edit.end()) << k.name;

    // Lookup ignores case ("a", "PRINTSCREEN"), and "Spacebar" and "Escape" resolve even though
    // "Space" and "Esc" do not.
    const std::map<std::string, std::uint16_t> keys{{"a", 0x41},         {"F9", 0x78},      {"PRINTSCREEN", 0x2C},
                                                    {"num_5", 0x65},     {",", 0xBC},       {"Spacebar", 0x20},
                                                    {"0", 0x30},         {"Escape", 0x1B},  {"num_Decimal", 0x6E}};
    for (const auto& [name, vk] : keys) EXPECT_EQ(HotkeyVirtualKey(name), vk) << name;
    // A prefix of a name does not match.
    EXPECT_FALSE(HotkeyVirtualKey("Ente"));
    EXPECT_FALSE(HotkeyVirtualKey(""));
}

TEST(HotkeyKeys, ModifierBitsBecomeTheSystemsFlags) {
    EXPECT_EQ(HotkeySystemModifiers(kShift), 4u);
    EXPECT_EQ(HotkeySystemModifiers(kAlt), 1u);
    EXPECT_EQ(HotkeySystemModifiers(kCtrl), 2u);
    // The flags combine by OR: Shift 4, Alt 1 and Ctrl 2 give 7.
    EXPECT_EQ(HotkeySystemModifiers(kShift | kAlt | kCtrl), 7u);
}

TEST(HotkeyKeys, CaptionsAndHintsShowTheKeyOnce) {
    struct Case {
        bool hint;
        const char* before;
        const char* key;
        const char* after;
    };
    // A caption gains " (key)" or has an existing "(...)" tail replaced. The last row shows a hint
    // losing the text after its last ". " before the key is added.
    const Case cases[] = {
        {false, "Record ", "Alt + Insert", "Record (Alt + Insert)"},
        {false, "Record (Alt + Insert)", "Ctrl + R", "Record (Ctrl + R)"},
        {false, "Names ", "Insert", "Names (Insert)"},
        {false, "Stop", "Alt + Home", "Stop (Alt + Home)"},
        {true, "Macros panel", "Ctrl + M", "Macros panel (Ctrl + M)"},
        {true, "Macros panel (Ctrl + M)", "Ctrl + .", "Macros panel (Ctrl + .)"},
        {true, "Macros panel (Ctrl + .)", "F2", "Macros panel (F2)"},
        {true, "Character panel. Values", "Ctrl + P", "Character panel. (Ctrl + P)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hint ? HintWithKey(c.before, c.key) : CaptionWithKey(c.before, c.key), c.after) << c.before;
}

TEST(HotkeyTable, NamedEntriesThenTwoPerSlot) {
    HotkeyTable t;
    EXPECT_EQ(t[0].name, "hkScr");
    EXPECT_EQ(t[0].key, "PrintScreen");
    EXPECT_EQ(t[21].name, "hkLockAllScriptToUO");
    EXPECT_EQ(t[21].modifiers, kCtrl | kAlt);
    EXPECT_EQ(t[31].name, "hkShowScriptProcessing");
    for (int i = 0; i < kNamedHotkeyCount; ++i) {
        EXPECT_FALSE(t[i].enabled);
        EXPECT_EQ(NamedHotkeyControls()[static_cast<std::size_t>(i)].entry, t[i].name) << i;
    }
    EXPECT_EQ(HotkeyBoxName(0), "cbhkScr");
    EXPECT_EQ(HotkeyLabelName(13), "lhkDnkUO");

    // Both 42 = 32 + 2×5 and 229 = 32 + 2×98 + 1 fit two entries per slot, start then pause, after
    // the named entries.
    EXPECT_EQ(StartEntry(5), 42);
    EXPECT_EQ(PauseEntry(98), 229);
    EXPECT_TRUE(IsPauseEntry(PauseEntry(60)));
    EXPECT_EQ(SlotOfEntry(PauseEntry(60)), 60);
    EXPECT_TRUE(t[StartEntry(5)].name.empty()) << "named when the slot is made";
    // NameSlot gives both entries their names and default keys: Alt + S to start and Ctrl + S to
    // pause. ForgetSlot removes the names, so Find no longer matches.
    t.NameSlot(5);
    EXPECT_EQ(t[StartEntry(5)].name, "hkScriptHKList_5");
    EXPECT_EQ(t[PauseEntry(5)].name, "hkScriptHKList_Pause_5");
    EXPECT_EQ(t[StartEntry(5)].key, "S");
    EXPECT_EQ(t[StartEntry(5)].modifiers, kAlt);
    EXPECT_EQ(t[PauseEntry(5)].modifiers, kCtrl);
    EXPECT_EQ(t.Find("hkScriptHKList_Pause_5"), PauseEntry(5));
    t.ForgetSlot(5);
    EXPECT_FALSE(t.Find("hkScriptHKList_5"));
}

// "False,,0,0,0" keeps the default key and switches it off; a slot-60
// value goes to slot 60's entries and back.
TEST(HotkeyTable, SettingsValuesInAndOut) {
    HotkeySettings s;
    // An empty key field keeps entry 1's default Delete with Alt. Going by these values, the
    // fourth field sets Alt and the fifth Ctrl.
    ApplyStoredHotkey(s.named[1], "False,,0,0,0");
    ApplyStoredHotkey(s.named[0], "True,F9,0,0,1");
    ApplyStoredHotkey(s.scriptStart[60], "True,F7,0,1,0");
    HotkeyTable t;
    t.Load(s);
    EXPECT_EQ(t[1].key, "Delete");
    EXPECT_EQ(t[1].modifiers, kAlt);
    EXPECT_FALSE(t[1].enabled);
    EXPECT_TRUE(t[0].enabled);
    EXPECT_EQ(HotkeyKeyText(t[0].modifiers, t[0].key), "Ctrl + F9");
    EXPECT_EQ(HotkeyKeyText(t[StartEntry(60)].modifiers, t[StartEntry(60)].key), "Alt + F7");
    EXPECT_TRUE(t[StartEntry(60)].enabled);

    HotkeySettings back;
    t.Store(back);
    EXPECT_EQ(back.named, s.named);
    EXPECT_EQ(back.scriptStart[60], (HotkeyValue{true, "F7", kAlt}));
    // Slot 60's pause entry was never stored, so it is written back with the default pause key.
    EXPECT_EQ(back.scriptPause[60], DefaultScriptHotkey(true));
}

// ---------------------------------------------------------------- the board

class FakeSystem : public HotkeySystem {
public:
    std::uintptr_t Claim(const std::string& keyText) override {
        calls.push_back("claim " + keyText);
        // A key text already held here or by another copy gets 0. Otherwise it gets a new nonzero
        // handle.
        if (heldElsewhere.count(keyText) || claimed.count(keyText)) return 0;
        claimed[keyText] = ++nextClaim;
        return nextClaim;
    }
    void Release(std::uintptr_t claim) override {
        calls.push_back("release " + std::to_string(claim));
        // Releasing a handle frees whichever key text held it.
        std::erase_if(claimed, [&](const auto& c) { return c.second == claim; });
    }
    bool Register(int id, std::uint32_t mods, std::uint16_t vk) override {
        calls.push_back("register " + std::to_string(id) + " " + std::to_string(mods) + " " + std::to_string(vk));
        // Keys in refuse fail to register, as if another program held them.
        if (refuse.count(vk)) return false;
        registered.insert(id);
        return true;
    }
    void Unregister(int id) override {
        calls.push_back("unregister " + std::to_string(id));
        registered.erase(id);
    }
    void Key(std::uint16_t vk, bool down) override {
        calls.push_back("key " + std::to_string(vk) + (down ? " down" : " up"));
    }
    void Sleep(std::uint32_t ms) override { calls.push_back("sleep " + std::to_string(ms)); }

    std::vector<std::string> calls;
    std::set<std::string> heldElsewhere;  // key texts another copy claimed
    std::set<std::uint16_t> refuse;       // keys another program registered
    std::map<std::string, std::uintptr_t> claimed;
    std::set<int> registered;
    std::uintptr_t nextClaim = 0;
};

class FakeView : public HotkeyView {
public:
    void ShowSwitch(int entry, bool on) override { switches[entry] = on; }
    void ShowKeyText(int entry, const std::string& text) override { keyTexts[entry] = text; }
    void MentionKey(int entry, const std::string& text) override { mentioned[entry] = text; }
    void EnableControls(bool on) override { enabled = on; }
    void Notice(const std::string& text) override { notices.push_back(text); }
    void Fired(int entry) override {
        fired.push_back(entry);
        // Fired is also logged among the system calls, so a test can check where the action falls
        // among the key events.
        if (system) system->calls.push_back("fired " + std::to_string(entry));
    }
    // Slot entries use this name in the error notice, as "farm60.txt" shows.
    std::string SlotFileName(int slot) override { return "farm" + std::to_string(slot) + ".txt"; }

    std::map<int, bool> switches;
    std::map<int, std::string> keyTexts;
    std::map<int, std::string> mentioned;
    bool enabled = false;
    std::vector<std::string> notices;
    std::vector<int> fired;
    FakeSystem* system = nullptr;
};

class HotkeyBoardTest : public ::testing::Test {
protected:
    // Entry 0 is Ctrl + F9, entry 19 is Pause and entry 28 is off. Slots 0 and 60 exist, but only
    // slot 60's start entry is on, so three entries should register.
    HotkeyBoardTest() : board(system, view) {
        view.system = &system;
        board.Table()[0] = {"hkScr", "F9", kCtrl, true};
        board.Table()[19] = {"hkPScript", "Pause", 0, true};
        board.Table()[28].enabled = false;
        board.SlotAdded(0);
        board.SlotAdded(60);
        board.Table()[StartEntry(60)].enabled = true;
    }
    FakeSystem system;
    FakeView view;
    HotkeyBoard board;
};

TEST_F(HotkeyBoardTest, SwitchingAllOnRegistersWhatTheUserSwitchedOn) {
    board.SwitchAllOn({0, 60});
    EXPECT_TRUE(view.enabled);
    EXPECT_TRUE(board.Registered(0));
    EXPECT_TRUE(board.Registered(19));
    EXPECT_TRUE(board.Registered(StartEntry(60)));
    EXPECT_FALSE(board.Registered(StartEntry(0)));
    EXPECT_EQ(system.registered.size(), 3u);
    // Ctrl + F9: MOD_CONTROL and VK_F9, the first registration's id.
    EXPECT_EQ(system.calls[0], "claim Ctrl + F9");
    // 40960 is kFirstHotkeyId, 2 is Ctrl's flag and 120 is 0x78, F9's key.
    EXPECT_EQ(system.calls[1], "register 40960 2 120");
    EXPECT_TRUE(view.switches[0]);
    EXPECT_EQ(view.keyTexts[0], "Ctrl + F9");
    // An entry with no modifiers is mentioned by its bare key name.
    EXPECT_EQ(view.mentioned[19], "Pause");
    EXPECT_EQ(view.keyTexts[StartEntry(60)], "Alt + S");
    EXPECT_EQ(view.keyTexts[PauseEntry(60)], "Ctrl + S");
    EXPECT_FALSE(view.switches[28]);
}

TEST_F(HotkeyBoardTest, AKeyAnotherCopyHoldsIsLoggedAndLeftOff) {
    system.heldElsewhere = {"Ctrl + F9", "Alt + S"};
    board.SwitchAllOn({0, 60});
    EXPECT_EQ(view.notices,
              (std::vector<std::string>{"Set hotkey error. Ctrl + F9  Scr", "Set hotkey error. Alt + S  farm60.txt"}));
    EXPECT_FALSE(board.Registered(0));
    EXPECT_FALSE(view.switches[0]);
    EXPECT_FALSE(board.Table()[0].enabled) << "off, so a save writes it off";
    EXPECT_FALSE(view.switches[StartEntry(60)]);
    EXPECT_TRUE(board.Registered(19));
    // A key whose claim fails never reaches Register, so only Pause registers.
    EXPECT_EQ(std::count_if(system.calls.begin(), system.calls.end(),
                            [](const std::string& c) { return c.starts_with("register"); }),
              1);
}

TEST_F(HotkeyBoardTest, AKeyAnotherProgramRegisteredIsLoggedLeftOffAndUnclaimed) {
    // 0x78 is F9, so Ctrl + F9's Register fails. The claim is released again and the key is shown
    // off.
    system.refuse = {0x78};
    board.SwitchAllOn({});
    EXPECT_EQ(view.notices, (std::vector<std::string>{"Set hotkey error. Ctrl + F9  Scr"}));
    EXPECT_FALSE(view.switches[0]);
    EXPECT_FALSE(system.claimed.count("Ctrl + F9")) << "the claim is given back";
    EXPECT_TRUE(board.Registered(19));
}

TEST_F(HotkeyBoardTest, AKeyThatCannotBeRegisteredIsRefusedLikeATakenOne) {
    // WindowsLeft has no virtual key, so it gets the same notice as a taken key.
    board.Table()[0].key = "WindowsLeft";
    board.SwitchAllOn({});
    EXPECT_EQ(view.notices, (std::vector<std::string>{"Set hotkey error. Ctrl + WindowsLeft  Scr"}));
    EXPECT_FALSE(board.Registered(0));
}

TEST_F(HotkeyBoardTest, OffAndOnAgainBringsBackExactlyThoseThatWereOn) {
    board.SwitchAllOn({0, 60});
    board.SwitchOff(19);  // the user unticks one
    board.Table()[StartEntry(0)].key = "F3";  // slot 60 holds Alt + S
    board.SwitchOn(StartEntry(0));  // and sets a grid mark
    const std::set<int> before{0, StartEntry(0), StartEntry(60)};
    // Switching all off releases every registration and claim and disables the controls. Each
    // entry remembers whether it was on, so switching on again restores 0 and both start entries,
    // while 19 stays off because the user unticked it.
    board.SwitchAllOff();
    EXPECT_TRUE(system.registered.empty());
    EXPECT_TRUE(system.claimed.empty());
    EXPECT_FALSE(view.enabled);
    EXPECT_FALSE(view.switches[0]);
    EXPECT_FALSE(view.switches[StartEntry(60)]);
    EXPECT_FALSE(board.SwitchOn(19)) << "nothing registers while all are off";

    board.SwitchAllOn({0, 60});
    std::set<int> after;
    for (int e = 0; e < kHotkeyEntryCount; ++e)
        if (board.Registered(e)) after.insert(e);
    EXPECT_EQ(after, before);
    EXPECT_EQ(system.registered.size(), 3u);
}

TEST_F(HotkeyBoardTest, TransparentKeysReachTheWindowInFrontAroundTheAction) {
    board.SwitchAllOn({});
    system.calls.clear();
    // With the key passed through, the board unregisters it and sends its key down, waits 1 ms,
    // and sends it up so the window in front receives it. It then fires the action and registers
    // the key again.
    ASSERT_TRUE(board.OnHotkey(kFirstHotkeyId, true));
    EXPECT_EQ(system.calls, (std::vector<std::string>{"unregister 40960", "key 120 down", "sleep 1", "key 120 up",
                                                      "fired 0", "register 40960 2 120"}));
    system.calls.clear();
    ASSERT_TRUE(board.OnHotkey(kFirstHotkeyId, false));
    EXPECT_EQ(system.calls, (std::vector<std::string>{"fired 0"}));
    // An id the board does not own is not handled.
    EXPECT_FALSE(board.OnHotkey(0x1234, false));
    EXPECT_EQ(view.fired, (std::vector<int>{0, 0}));
}

TEST_F(HotkeyBoardTest, AKeyLostWhileTheWindowInFrontHadItIsShownOff) {
    board.SwitchAllOn({});
    system.refuse = {0x78};
    // Registering again after the pass-through fails, so the entry is shown off and a notice is
    // raised.
    board.OnHotkey(kFirstHotkeyId, true);
    EXPECT_FALSE(board.Registered(0));
    EXPECT_FALSE(view.switches[0]);
    EXPECT_EQ(view.notices, (std::vector<std::string>{"Set hotkey error. Ctrl + F9  Scr"}));
}

TEST_F(HotkeyBoardTest, ANewKeyReplacesTheOldRegistration) {
    board.SwitchAllOn({});
    // The old claim and registration are released before the new key is claimed and registered, so
    // the count stays at two.
    EXPECT_TRUE(board.ChangeKey(0, "F2", kShift));
    EXPECT_TRUE(board.Registered(0));
    EXPECT_EQ(view.keyTexts[0], "Shift + F2");
    EXPECT_FALSE(system.claimed.count("Ctrl + F9"));
    EXPECT_TRUE(system.claimed.count("Shift + F2"));
    EXPECT_EQ(system.registered.size(), 2u);
}

TEST_F(HotkeyBoardTest, SlotKeysGoWithTheirSlotAndMoveWithItsNumber) {
    board.SwitchAllOn({0, 60});
    // Renaming the slot moves its registrations and names to slot 7.
    board.SlotRenamed(60, 7);
    EXPECT_FALSE(board.Registered(StartEntry(60)));
    EXPECT_TRUE(board.Registered(StartEntry(7)));
    EXPECT_EQ(board.Table()[StartEntry(7)].name, "hkScriptHKList_7");
    EXPECT_TRUE(board.Table()[StartEntry(60)].name.empty());
    // Removing the slot unregisters its keys and clears the names, and from then on SwitchOn
    // refuses its entries.
    board.SlotRemoved(7);
    EXPECT_FALSE(board.Registered(StartEntry(7)));
    EXPECT_EQ(system.registered.size(), 2u);
    EXPECT_TRUE(board.Table()[StartEntry(7)].name.empty());
    EXPECT_FALSE(board.SwitchOn(StartEntry(7))) << "no slot, no hotkey";
}

}  // namespace
}  // namespace dravnik::ui
