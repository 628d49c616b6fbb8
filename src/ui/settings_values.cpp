/*
 * Converts settings values between their stored text and the typed values the main window uses:
 * integers, booleans, language and enum codes, macro repeat counts, points, the log window
 * position, font strings and hotkeys. Comma-separated values are split by Fields and read one
 * field at a time through Field, so a missing trailing field reads as empty and takes its default
 * instead of failing. Readers fall back to defaults rather than report errors, and each writer
 * produces the form its reader accepts. The named-hotkey defaults are a fixed table handed out by
 * reference.
 */
#include "ui/settings_values.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/text.h"

namespace dravnik::ui {

namespace {

// Splits at every comma; "a,,b" gives three fields.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> out;
    for (;;) {
        // substr(0, npos) takes the rest of the text, so the last field is pushed before
        // returning. Empty text gives one empty field, so the result always has at least one
        // element, which ParseHotkeyValue relies on.
        const auto comma = text.find(',');
        out.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return out;
        text.remove_prefix(comma + 1);
    }
}

// An index past the end reads as an empty field, which the callers turn into a default through
// value_or.
std::string_view Field(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view{};
}

// Fields are trimmed first because the text after a comma may carry blanks, as in "Arial, 10".
std::optional<std::int32_t> ReadTrimmedInt(std::string_view text) { return ReadIntValue(core::Trim(text)); }

}  // namespace

// ---------------------------------------------------------------- numbers

std::optional<std::int32_t> ReadIntValue(std::string_view text) {
    const auto v = core::ToInt64(text);
    if (!v) return std::nullopt;
    // The casts keep the low 32 bits and wrap them to a signed value: 4294967295 reads as -1, and
    // 0xFF000008 becomes the negative kWindowTextColour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(*v)));
}

std::optional<bool> ReadBoolValue(std::string_view text) {
    // Only the first character counts: "10" is true, "0abc" is false.
    if (text.empty() || !core::IsDigit(text.front())) return std::nullopt;
    return text.front() != '0';
}

// ---------------------------------------------------------------- language

namespace {

struct LanguageCode {
    LanguageItem item;
    std::int32_t value;
};
constexpr LanguageCode kLanguageCodes[] = {
    {LanguageItem::Default, 1},     {LanguageItem::Russian, 2},     {LanguageItem::English, 4},
    {LanguageItem::Portuguese, 8},  {LanguageItem::Belarusian, 16}, {LanguageItem::Ukrainian, 32},
    {LanguageItem::German, 64},
};
constexpr std::int32_t kAutomaticLanguage = 99;
constexpr int kRussianPrimaryLanguage = 25;

}  // namespace

LanguageItem StartupLanguage(std::int32_t stored, int userPrimaryLanguage) {
    if (stored == kAutomaticLanguage)
        return userPrimaryLanguage == kRussianPrimaryLanguage ? LanguageItem::Russian : LanguageItem::English;
    // Default is skipped, so a stored 1 falls through to the same Default as any unknown code.
    for (const auto& c : kLanguageCodes)
        if (c.value == stored && c.item != LanguageItem::Default) return c.item;
    return LanguageItem::Default;
}

std::int32_t LanguageValue(LanguageItem checked) {
    for (const auto& c : kLanguageCodes)
        if (c.item == checked) return c.value;
    // Each of the seven LanguageItem values is in the table, so 0 comes back only for a value
    // outside the enumeration.
    return 0;
}

// ---------------------------------------------------------------- messages, screenshots

MessageOutput MessageOutputOf(std::int32_t stored) {
    switch (stored) {
        case 1: return MessageOutput::Hint;
        case 2: return MessageOutput::MessageBox;
        default: return MessageOutput::Nowhere;
    }
}

ScreenshotSource ScreenshotSourceOf(std::int32_t stored) {
    switch (stored) {
        case 2: return ScreenshotSource::WorkWindow;
        case 4: return ScreenshotSource::ActiveWindow;
        default: return ScreenshotSource::AllScreen;
    }
}

// ---------------------------------------------------------------- macros, alarm, points

int MacroRepeatCount(std::int32_t stored) {
    // The lowest int has no positive counterpart; widen before negating.
    const std::int64_t magnitude = stored < 0 ? -static_cast<std::int64_t>(stored) : stored;
    // The magnitude is clamped: -5 gives 5, 0 gives 1, and the lowest int gives 2147483648, which
    // clamps to 1000.
    return static_cast<int>(std::clamp<std::int64_t>(magnitude, kMacroRepeatMin, kMacroRepeatMax));
}

std::int32_t MacroRepeatValue(int count, bool infinite) {
    // The count is clamped before the sign is applied, so (0, true) stores -1 and reads back as
    // infinite with a count of 1.
    const int c = std::clamp(count, kMacroRepeatMin, kMacroRepeatMax);
    return infinite ? -c : c;
}

int AlarmIntervalMs(std::string_view text) {
    return std::clamp(core::ToInt(core::Trim(text)).value_or(1000), 500, 30000);
}

std::optional<std::pair<int, int>> ParseCoords(std::string_view text) {
    // The split is at the first comma, and both halves are trimmed, so the "x,y" and "x, y" forms
    // that FormatCoords writes both read back.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto x = core::ToInt(core::Trim(text.substr(0, comma)));
    const auto y = core::ToInt(core::Trim(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::string FormatCoords(int x, int y, bool blank) {
    return std::to_string(x) + (blank ? ", " : ",") + std::to_string(y);
}

std::array<int, 4> ParseLogPos(std::string_view text) {
    const auto fields = Fields(text);
    std::array<int, 4> pos{};
    // Extra fields are ignored; "10,20" gives {10, 20, -1, -1}.
    for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = ReadTrimmedInt(Field(fields, i)).value_or(-1);
    return pos;
}

std::string FormatLogPos(const std::array<int, 4>& pos) {
    // No blanks are written, and -1 is written as "-1", so a position that was not remembered
    // reads back as -1.
    return std::to_string(pos[0]) + "," + std::to_string(pos[1]) + "," + std::to_string(pos[2]) + "," +
           std::to_string(pos[3]);
}

// ---------------------------------------------------------------- fonts

FontStyle FontStyleFromBits(std::int32_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

std::int32_t FontStyleBits(FontStyle s) {
    return (s.bold ? 1 : 0) | (s.italic ? 2 : 0) | (s.underline ? 4 : 0) | (s.strikeOut ? 8 : 0);
}

FontStyle EditorFontStyleFromBits(std::int32_t bits) {
    // The same bits mean different things here: 5 is bold and underline in a font string, but
    // italic and strike-out for the editor.
    return {(bits & 8) != 0, (bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0};
}

std::int32_t EditorFontStyleBits(FontStyle s) {
    return (s.bold ? 8 : 0) | (s.italic ? 4 : 0) | (s.underline ? 2 : 0) | (s.strikeOut ? 1 : 0);
}

FontSpec ParseFontString(std::string_view text) {
    const auto fields = Fields(text);
    FontSpec font;
    font.name = std::string(core::Trim(Field(fields, 0)));
    // "Arial,10" keeps size 10 and takes the window-text colour and no style.
    font.size = ReadTrimmedInt(Field(fields, 1)).value_or(8);
    font.colour = ReadTrimmedInt(Field(fields, 2)).value_or(kWindowTextColour);
    font.style = FontStyleFromBits(ReadTrimmedInt(Field(fields, 3)).value_or(0));
    return font;
}

std::string FormatFontString(const FontSpec& font) {
    return font.name + "," + std::to_string(font.size) + "," + std::to_string(font.colour) + "," +
           std::to_string(FontStyleBits(font.style));
}

// ---------------------------------------------------------------- hotkeys

std::string FormatHotkeyValue(const HotkeyValue& h) {
    // The modifier fields go out in the order Shift, Alt, Ctrl, which matches the bits array
    // ParseHotkeyValue reads them into.
    auto bit = [&](std::uint8_t m) { return (h.modifiers & m) ? "1" : "0"; };
    return std::string(h.enabled ? "True" : "False") + "," + h.key + "," + bit(hotkeymod::kShift) + "," +
           bit(hotkeymod::kAlt) + "," + bit(hotkeymod::kCtrl);
}

HotkeyValue ParseHotkeyValue(std::string_view text) {
    const auto fields = Fields(text);
    HotkeyValue h;
    // Indexing fields[0] without a check relies on Fields always returning at least one element.
    h.enabled = core::EqualsNoCase(core::Trim(fields[0]), "True");
    // A lone field such as "True" only sets the switch and leaves no key.
    if (fields.size() < 2) return h;
    // The key takes every field between the first one and the last three,
    // commas included; with fewer fields, the one after the first.
    const std::size_t n = fields.size();
    // For "True,,,0,0,1" there are six fields, so keyEnd is 3 and the key spans fields 1 and 2,
    // which gives ",". With three or four fields the key is field 1, and missing modifier fields
    // read as empty.
    const std::size_t keyEnd = n >= 5 ? n - 3 : 2;
    const auto keyFirst = fields[1];
    const auto keyLast = fields[keyEnd - 1];
    // All fields are views into the same text, so the span from the first key field to the end of
    // the last one includes the commas between them.
    h.key = std::string(core::Trim(std::string_view(keyFirst.data(),
                                                    static_cast<std::size_t>(keyLast.data() + keyLast.size() -
                                                                             keyFirst.data()))));
    const std::uint8_t bits[] = {hotkeymod::kShift, hotkeymod::kAlt, hotkeymod::kCtrl};
    for (std::size_t i = 0; i < 3; ++i)
        if (core::Trim(Field(fields, keyEnd + i)) == "1") h.modifiers |= bits[i];
    return h;
}

void ApplyStoredHotkey(HotkeyValue& entry, std::string_view stored) {
    HotkeyValue h = ParseHotkeyValue(stored);
    if (h.key.empty()) {
        entry.enabled = false;
        return;
    }
    entry = std::move(h);
}

namespace {

using hotkeymod::kAlt;
using hotkeymod::kCtrl;
using hotkeymod::kShift;

const std::array<NamedHotkey, kNamedHotkeyCount> kNamedHotkeys{{
    {"hkScr", "PrintScreen", 0},
    {"hkSScript", "Delete", kAlt},
    {"hkRec", "Insert", kAlt},
    {"hkRecStop", "Home", kAlt},
    {"hkPlay", "End", kAlt},
    {"hkSNames", "Insert", 0},
    {"hkMove_1", "C", kCtrl},
    {"hk1", "1", kCtrl},
    {"hk2", "2", kCtrl},
    {"hk3", "3", kCtrl},
    {"hk4", "4", kCtrl},
    {"hk5", "5", kCtrl},
    {"hkMes", "M", kCtrl},
    {"hkDnkUO", "U", kCtrl},
    {"hkMove_2", "X", kCtrl},
    {"hkMove_3", "Z", kCtrl},
    {"hkSetMove_1", "C", kAlt},
    {"hkSetMove_2", "X", kAlt},
    {"hkSetMove_3", "Z", kAlt},
    {"hkPScript", "Pause", 0},
    {"hkCharParams", "P", kCtrl},
    {"hkLockAllScriptToUO", "A", kCtrl | kAlt},
    {"hkClipboardConsoleText", "Insert", kCtrl},
    {"hkTransp", "1", kAlt},
    {"hkPathF", "2", kAlt},
    {"hkCrimAct", "3", kAlt},
    {"hkARun", "G", kAlt},
    {"hkStopAllScript", "End", kCtrl | kAlt},
    {"hkSetWorkWindow", "A", kCtrl},
    {"hkPauseAllScript", "Pause", kAlt},
    {"hkStartAllScript", "Home", kCtrl | kAlt},
    {"hkShowScriptProcessing", "S", kShift | kAlt},
}};

}  // namespace

// The table is static, so the returned reference stays valid for the program's lifetime.
const std::array<NamedHotkey, kNamedHotkeyCount>& NamedHotkeys() { return kNamedHotkeys; }

std::string ScriptHotkeyKey(int slot, bool pause) {
    // The slot is not range-checked here; (5, true) gives "ScriptHKList_Pause_5".
    return std::string(pause ? "ScriptHKList_Pause_" : "ScriptHKList_") + std::to_string(slot);
}

HotkeyValue DefaultScriptHotkey(bool pause) { return {false, "S", pause ? kCtrl : kAlt}; }

}  // namespace dravnik::ui
