// The packed values of the settings file: bit sums, hotkey values, font
// strings, and the few numbers whose stored form differs from what the
// controls show. Each has one reader and one writer here, so the main window
// and the settings file agree on them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dravnik::ui {

// ---------------------------------------------------------------- numbers

// An integer value as the settings file stores it: decimal, or hexadecimal
// after "$" or "0x", read as a 64-bit integer of which the low 32 bits are
// kept. Nothing for anything else, the empty text included.
std::optional<std::int32_t> ReadIntValue(std::string_view text);
// A boolean value: the first character read as a digit, non-zero is true.
// Nothing when the first character is not a digit, or there is none.
std::optional<bool> ReadBoolValue(std::string_view text);
inline std::string BoolValue(bool b) { return b ? "1" : "0"; }

// ---------------------------------------------------------------- bit sums

// `SaveWinPosition`: windows whose position is remembered.
namespace winpos {
constexpr std::int32_t kScriptWindow = 1, kCharPanel = 2, kMainWindow = 4, kShipPanel = 8, kHousePanel = 16,
                       kAnimalPanel = 32;
}
// `SOT`: windows that stay on top.
namespace sot {
constexpr std::int32_t kAnimalPanel = 1, kCharPanel = 2, kScriptWindow = 4, kHousePanel = 8, kShipPanel = 16,
                       kMainWindow = 32;
}
// `ShowStat`: character values shown in the client caption.
namespace showstat {
constexpr std::int32_t kCoordinates = 1, kArmor = 2, kWeight = 4, kGold = 8, kStamina = 16, kMana = 32, kHits = 64,
                       kDrinkTimer = 128;
}
// `ErrorReadCP`: the read-error policy; stop and pause exclude each other.
namespace readerror {
constexpr std::int32_t kStop = 1, kPause = 2, kShowMessage = 4;
}
// `AutoOpenWin`: windows opened at start-up.
namespace autoopen {
constexpr std::int32_t kCharPanel = 2;
}
// `TypeCharParamsForm`: the seven layouts of the Char Parameters window.
constexpr std::array<std::int32_t, 7> kCharPanelLayouts{16, 8, 4, 2, 1, 32, 64};

// ---------------------------------------------------------------- language

// The items of the Language menu.
enum class LanguageItem { Default, Russian, English, Portuguese, Belarusian, Ukrainian, German };

// The item the stored `Language` value selects at start-up: 99 Russian when
// the user's default language is Russian (primary language 25), English
// otherwise; 2 Russian, 4 English, 8 Portuguese; 16, 32, 64 Belarusian,
// Ukrainian, German; anything else (0 and 1 among them) selects nothing,
// which leaves the built-in texts and "Default" checked.
LanguageItem StartupLanguage(std::int32_t stored, int userPrimaryLanguage);
// The value written for the checked item: 1 Default, 2 Russian, 4 English,
// 8 Portuguese, and 16, 32, 64 for Belarusian, Ukrainian, German, which
// older versions read as "nothing", as they did the 0 they wrote themselves.
std::int32_t LanguageValue(LanguageItem checked);

// ---------------------------------------------------------------- messages, screenshots

// `OutputMessagesTo`: 1 hint, 2 message box, anything else nowhere.
enum class MessageOutput { Nowhere = 0, Hint = 1, MessageBox = 2 };
MessageOutput MessageOutputOf(std::int32_t stored);

// `ScreenType`: 4 active window, 2 work window, anything else the whole screen.
enum class ScreenshotSource { AllScreen = 1, WorkWindow = 2, ActiveWindow = 4 };
ScreenshotSource ScreenshotSourceOf(std::int32_t stored);

// ---------------------------------------------------------------- macros, alarm, points

// `MacrosRepCount`: the repeat count, negated when "Infinitely" is ticked.
constexpr int kMacroRepeatMin = 1, kMacroRepeatMax = 1000;
inline bool MacroRepeatInfinite(std::int32_t stored) { return stored < 0; }
// The repeat field's value: the count without its sign, within 1 to 1000.
int MacroRepeatCount(std::int32_t stored);
std::int32_t MacroRepeatValue(int count, bool infinite);

// The alarm interval field as milliseconds: 1000 when it is not a number,
// held within 500 to 30000.
int AlarmIntervalMs(std::string_view text);

// A point written as two integers around a comma ("300, 240"); nothing when
// the text is not that.
std::optional<std::pair<int, int>> ParseCoords(std::string_view text);
std::string FormatCoords(int x, int y, bool blank);  // "x,y", or "x, y" with blank

// `LogPos`: left, top, width, height of the log window; -1 where a field is
// missing or not a number, which means "not remembered".
std::array<int, 4> ParseLogPos(std::string_view text);
std::string FormatLogPos(const std::array<int, 4>& pos);

// ---------------------------------------------------------------- fonts

struct FontStyle {
    bool bold = false, italic = false, underline = false, strikeOut = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};
// The style bits of a font string (`LogFont`): 1 bold, 2 italic, 4 underline, 8 strike-out.
FontStyle FontStyleFromBits(std::int32_t bits);
std::int32_t FontStyleBits(FontStyle style);
// The editor's `FontStyle` key counts the other way round: 8 bold, 4 italic,
// 2 underline, 1 strike-out. Stored files rely on both orders.
FontStyle EditorFontStyleFromBits(std::int32_t bits);
std::int32_t EditorFontStyleBits(FontStyle style);

// The system's window-text colour as a colour reference (a system colour
// index with the top byte set).
constexpr std::int32_t kWindowTextColour = static_cast<std::int32_t>(0xFF000008u);

// A font string: name, size, colour, style, separated by commas. When read,
// a size that is not a number gives 8, a colour that is not a number the
// window-text colour, and a style that is not a number no style.
struct FontSpec {
    std::string name;
    std::int32_t size = 8;
    std::int32_t colour = kWindowTextColour;
    FontStyle style;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};
FontSpec ParseFontString(std::string_view text);
std::string FormatFontString(const FontSpec& font);

// ---------------------------------------------------------------- hotkeys

// Modifier bits of a hotkey.
namespace hotkeymod {
constexpr std::uint8_t kShift = 1, kAlt = 2, kCtrl = 4;
}

// A hotkey as the settings file keeps it: "True,F9,0,0,1" is switched on,
// key F9, no Shift, no Alt, Ctrl.
struct HotkeyValue {
    bool enabled = false;
    std::string key;             // a key name; empty for none
    std::uint8_t modifiers = 0;  // hotkeymod bits
    friend bool operator==(const HotkeyValue&, const HotkeyValue&) = default;
};

// "True" or "False", the key name, then "1" or "0" for Shift, Alt and Ctrl.
std::string FormatHotkeyValue(const HotkeyValue& hotkey);
// Reads the five fields. "True" in any letter case switches on; a modifier
// is on when its field is "1". The key is what stands between the first
// field and the last three, so the comma key reads back: "True,,,0,0,1" is
// Ctrl + ",". Missing fields read as empty.
HotkeyValue ParseHotkeyValue(std::string_view text);
// A stored value applied over an entry: with a key it sets key, modifiers
// and the switch; without one ("False,,0,0,0") it only switches the entry
// off and leaves its key as it was.
void ApplyStoredHotkey(HotkeyValue& entry, std::string_view stored);

// The 32 named hotkeys in table order with their default keys. Every one
// starts switched off. The settings key is the entry name without "hk".
struct NamedHotkey {
    std::string_view entry;  // "hkScr"
    std::string_view key;    // default key name
    std::uint8_t modifiers;  // default modifiers
};
constexpr int kNamedHotkeyCount = 32;
const std::array<NamedHotkey, kNamedHotkeyCount>& NamedHotkeys();
inline std::string_view HotkeySettingsKey(std::string_view entry) { return entry.substr(2); }

// Script hotkeys exist for slots 0 to 98; by default Alt + S starts and
// stops a slot and Ctrl + S pauses it. Their settings keys are
// "ScriptHKList_" N and "ScriptHKList_Pause_" N.
constexpr int kScriptHotkeySlots = 99;
std::string ScriptHotkeyKey(int slot, bool pause);
HotkeyValue DefaultScriptHotkey(bool pause);

}  // namespace dravnik::ui
