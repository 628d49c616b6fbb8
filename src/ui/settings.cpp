/*
 * Reads the program's settings from an IniFile into a Settings value and writes them back. Plain
 * keys are described by static tables of Field entries, each holding a key, its kind, a function
 * that returns the member's address in any instance, an optional normalizer and a When rule.
 * Reader::Fields and WriteFields walk the same table. Sections with their own layout, such as
 * hotkeys, the slot list, the template, the last scripts, the custom client and the macros, have
 * dedicated functions. ReadSettings resets each section before filling it and returns the values
 * that failed to parse, while WriteAllSettings and WriteExitSettings write the full set and the
 * exit subset.
 */
#include "ui/settings.h"

#include <algorithm>
#include <span>

#include "core/text.h"

namespace dravnik::ui {

namespace {

// ---------------------------------------------------------------- field tables
//
// Each table lists a section's plain keys in the order they are written.
// Reading, writing and defaults all walk it; a key's default is the member's
// initializer in a default-made section.

enum class Kind { Int, Bool, Text };

// Keeps a read integer within its control's range; `fallback` is the default.
using Normalize = std::int32_t (*)(std::int32_t value, std::int32_t fallback);

// Pulls a value to the nearer bound and ignores the default: Clamp<1, 100> turns 0 into 1 and 250
// into 100.
template <std::int32_t Lo, std::int32_t Hi>
std::int32_t Clamp(std::int32_t v, std::int32_t) {
    return std::clamp(v, Lo, Hi);
}
// Replaces a value outside Lo..Hi with the default: DefaultOutside<0, 2> turns 5 into the fallback
// and keeps 1.
template <std::int32_t Lo, std::int32_t Hi>
std::int32_t DefaultOutside(std::int32_t v, std::int32_t fallback) {
    return v < Lo || v > Hi ? fallback : v;
}
// Maps any value into Lo..Hi modulo the range size. Wrap<0, 23> turns 25 into 1, and -1 into 23
// because (-1 % 24 + 24) % 24 is 23.
template <std::int32_t Lo, std::int32_t Hi>
std::int32_t Wrap(std::int32_t v, std::int32_t) {
    // The span and v - Lo are computed in 64 bits, so a value near the int32 limits cannot
    // overflow before the modulo.
    const std::int64_t span = std::int64_t{Hi} - Lo + 1;
    return static_cast<std::int32_t>(Lo + ((std::int64_t{v} - Lo) % span + span) % span);
}
// The limit in megabytes is the largest whole number whose times-8192 block count still fits in
// int32: 2147483647 / 8192 = 262143.
constexpr std::int32_t kMaxInt = 0x7FFFFFFF;
// The log's limit is kept internally in 128-byte blocks, megabytes * 8192.
constexpr std::int32_t kMaxLogLimitMb = kMaxInt / 8192;

// A layout is kept only when it equals one of kCharPanelLayouts; anything else takes the default.
std::int32_t OneLayout(std::int32_t v, std::int32_t fallback) {
    return std::find(kCharPanelLayouts.begin(), kCharPanelLayouts.end(), v) != kCharPanelLayouts.end() ? v
                                                                                                      : fallback;
}
// The value is passed through MessageOutputOf and cast back to an integer, and the fallback is not
// used.
std::int32_t MessageOutputValue(std::int32_t v, std::int32_t) {
    return static_cast<std::int32_t>(MessageOutputOf(v));
}
// The value is split into a repeat count and an infinite flag by MacroRepeatCount and
// MacroRepeatInfinite, then rebuilt by MacroRepeatValue. The fallback is unused.
std::int32_t MacroRepeat(std::int32_t v, std::int32_t) {
    return MacroRepeatValue(MacroRepeatCount(v), MacroRepeatInfinite(v));
}

// When a key is read and written.
// Own: a key of this program's own that files of older versions lack; it
// is written only once it differs from its default or is in the file
// already, so such a file saved unchanged keeps every byte.
enum class When { Always, LogWindowExists, SaveCount, Own };

// One key of a section. Only the reference matching kind is set by the helpers below. Because each
// reference is a function taking the struct, one static table serves the live section and the
// default-made one used for fallbacks and comparisons.
template <class S>
struct Field {
    std::string_view key;
    Kind kind;
    std::int32_t* (*intRef)(S&) = nullptr;
    bool* (*boolRef)(S&) = nullptr;
    std::string* (*textRef)(S&) = nullptr;
    Normalize normalize = nullptr;
    When when = When::Always;
};

template <class S>
constexpr Field<S> IntField(std::string_view key, std::int32_t* (*ref)(S&), Normalize n = nullptr,
                            When when = When::Always) {
    return {key, Kind::Int, ref, nullptr, nullptr, n, when};
}
template <class S>
constexpr Field<S> BoolField(std::string_view key, bool* (*ref)(S&), When when = When::Always) {
    return {key, Kind::Bool, nullptr, ref, nullptr, nullptr, when};
}
template <class S>
constexpr Field<S> TextField(std::string_view key, std::string* (*ref)(S&), When when = When::Always) {
    return {key, Kind::Text, nullptr, nullptr, ref, nullptr, when};
}

// Within a table, S names the section struct.
#define DRAVNIK_INT(key, member, ...) IntField<S>(key, [](S& s) { return &s.member; } __VA_OPT__(, ) __VA_ARGS__)
// Each macro wraps a captureless lambda, which converts to the table's function pointer.
// __VA_OPT__ adds the comma only when a normalizer or When rule follows.
#define DRAVNIK_BOOL(key, member, ...) BoolField<S>(key, [](S& s) { return &s.member; } __VA_OPT__(, ) __VA_ARGS__)
#define DRAVNIK_TEXT(key, member, ...) TextField<S>(key, [](S& s) { return &s.member; } __VA_OPT__(, ) __VA_ARGS__)

// Built once on first call as a function-local static, and the span points into that array. LogPos
// is written only when the log window exists, but ReadSettings reads it always.
std::span<const Field<DravnikSettings>> DravnikFields() {
    using S = DravnikSettings;
    static const Field<S> fields[] = {
        DRAVNIK_INT("SaveWinPosition", saveWinPosition),
        DRAVNIK_INT("SOT", stayOnTop),
        DRAVNIK_BOOL("SOTLogWindow", logWindowOnTop),
        DRAVNIK_INT("Top", top),
        DRAVNIK_INT("Left", left),
        DRAVNIK_INT("CParamsTop", charParamsTop),
        DRAVNIK_INT("CParamsLeft", charParamsLeft),
        DRAVNIK_INT("SEditorTop", scriptWindowTop),
        DRAVNIK_INT("SEditorLeft", scriptWindowLeft),
        DRAVNIK_INT("SEditorHeight", scriptWindowHeight),
        DRAVNIK_INT("SEditorWidth", scriptWindowWidth),
        DRAVNIK_INT("HouseControlTop", houseControlTop),
        DRAVNIK_INT("HouseControlLeft", houseControlLeft),
        DRAVNIK_INT("ShipControlTop", shipControlTop),
        DRAVNIK_INT("ShipControlLeft", shipControlLeft),
        DRAVNIK_INT("AnimalControlTop", animalControlTop),
        DRAVNIK_INT("AnimalControlLeft", animalControlLeft),
        DRAVNIK_TEXT("LogPos", logPos, When::LogWindowExists),
        DRAVNIK_INT("AutoOpenWin", autoOpenWin),
        DRAVNIK_BOOL("ShowScriptNames", showScriptNames),
        DRAVNIK_BOOL("ShowRuningScript", showRunningScripts),
        DRAVNIK_BOOL("ShowRuningScriptOnTaskbar", showRunningScriptsOnTaskbar),
        DRAVNIK_INT("ShowStat", showStat),
        DRAVNIK_INT("MacrosRepCount", macrosRepCount, MacroRepeat),
        DRAVNIK_INT("ShowCoordsInCaption", showCoordsInCaption, DefaultOutside<0, 2>),
        DRAVNIK_BOOL("SaveOnExit", saveOnExit),
        DRAVNIK_BOOL("StopUnknownCommand", stopUnknownCommand),
        DRAVNIK_INT("ShowCharParamsScript", showCharParamsScript, DefaultOutside<0, 2>),
        DRAVNIK_BOOL("ShowHex", showHex),
        DRAVNIK_BOOL("MoveMouseBack", moveMouseBack),
        DRAVNIK_BOOL("MoveMouseBeforeClick", moveMouseBeforeClick),
        DRAVNIK_INT("TypeCharParamsForm", charPanelLayout, OneLayout),
        DRAVNIK_INT("ErrorReadCP", readErrorPolicy),
        DRAVNIK_BOOL("MinToTray", minToTray),
        DRAVNIK_BOOL("StartMinimized", startMinimized),
        DRAVNIK_BOOL("GMPageAlarm", gmPageAlarm),
        DRAVNIK_INT("Language", language),
        DRAVNIK_INT("Fl", shownVersion),
        DRAVNIK_INT("ScriptHeight", scriptHeight),
        DRAVNIK_INT("ScriptWidth", scriptWidth),
        DRAVNIK_BOOL("ShowAllWindows", showAllWindows),
        DRAVNIK_BOOL("SortSkillList", sortSkillList),
        DRAVNIK_INT("WivVer", windowsVersion, DefaultOutside<0, 2>),
        DRAVNIK_BOOL("RenameSelf", renameSelf),
        DRAVNIK_TEXT("RenameSelfTo", renameSelfTo),
        DRAVNIK_BOOL("Logging", logging),
        DRAVNIK_TEXT("LogFont", logFont),
        DRAVNIK_INT("LogLimitMb", logLimitMb, Clamp<0, kMaxLogLimitMb>),
        DRAVNIK_BOOL("miShowHelpOnTaskbar", showHelpOnTaskbar),
        DRAVNIK_BOOL("ShowRemainingWait", showRemainingWait),
        DRAVNIK_BOOL("AutoOpenLog", autoOpenLog),
        DRAVNIK_INT("OutputMessagesTo", outputMessagesTo, MessageOutputValue),
        DRAVNIK_BOOL("OutputMessagesToLogAlso", outputMessagesToLogAlso),
    };
    return fields;
}

// "Version" comes first in the section; it is written apart, from `versionIndex`.
std::span<const Field<ClientSettings>> ClientFields() {
    using S = ClientSettings;
    // Number is read and written from the table, while Version is only written, by
    // WriteAllSettings just before this table.
    static const Field<S> fields[] = {
        DRAVNIK_INT("Number", versionIndex, DefaultOutside<0, client::kVersionCount - 1>),
        DRAVNIK_INT("UOPriority", clientPriority, Clamp<1, 3>),
        DRAVNIK_BOOL("StartUOMinimized", startUOMinimized),
        DRAVNIK_BOOL("StartUOOnly", startUOOnly),
    };
    return fields;
}

std::span<const Field<ClickSettings>> ClickFields() {
    using S = ClickSettings;
    // Key_1 to Key_5 share one rule: a value outside -1..98 falls back to the default.
    constexpr Normalize key = DefaultOutside<-1, 98>;
    static const Field<S> fields[] = {
        DRAVNIK_INT("Mouse", mouse, DefaultOutside<-1, 3>),
        DRAVNIK_TEXT("Interval_m", intervalM),
        DRAVNIK_TEXT("Coords", coords),
        DRAVNIK_INT("Key_1", keys[0], key),
        DRAVNIK_INT("Key_2", keys[1], key),
        DRAVNIK_INT("Key_3", keys[2], key),
        DRAVNIK_INT("Key_4", keys[3], key),
        DRAVNIK_INT("Key_5", keys[4], key),
        DRAVNIK_TEXT("Interval_k1", intervalsK[0]),
        DRAVNIK_TEXT("Interval_k2", intervalsK[1]),
        DRAVNIK_TEXT("Interval_k3", intervalsK[2]),
        DRAVNIK_TEXT("Interval_k4", intervalsK[3]),
        DRAVNIK_TEXT("Interval_k5", intervalsK[4]),
        DRAVNIK_BOOL("SendBS_k1", sendBS[0]),
        DRAVNIK_BOOL("SendBS_k2", sendBS[1]),
        DRAVNIK_BOOL("SendBS_k3", sendBS[2]),
        DRAVNIK_BOOL("SendBS_k4", sendBS[3]),
        DRAVNIK_BOOL("SendBS_k5", sendBS[4]),
        DRAVNIK_TEXT("Quantity_m", quantityM),
        DRAVNIK_TEXT("Quantity_k1", quantityK[0]),
        DRAVNIK_TEXT("Quantity_k2", quantityK[1]),
        DRAVNIK_TEXT("Quantity_k3", quantityK[2]),
        DRAVNIK_TEXT("Quantity_k4", quantityK[3]),
        DRAVNIK_TEXT("Quantity_k5", quantityK[4]),
    };
    return fields;
}

std::span<const Field<ScreenshotSettings>> ScreenshotFields() {
    using S = ScreenshotSettings;
    static const Field<S> fields[] = {
        DRAVNIK_BOOL("Date", date),
        DRAVNIK_BOOL("Jpg", jpg),
        DRAVNIK_INT("Jpg_quality", jpgQuality, Clamp<1, 100>),
        DRAVNIK_TEXT("Path", path),
        DRAVNIK_INT("ScreenType", screenType),
    };
    return fields;
}

// Section "Script" before the slot list...
std::span<const Field<ScriptSettings>> ScriptFieldsHead() {
    using S = ScriptSettings;
    // The Script section is split into a head and a tail so that the slot list sits between them
    // in the file, both when read and when written.
    static const Field<S> fields[] = {
        DRAVNIK_INT("ScriptPriority", scriptPriority, Clamp<0, 3>),
        DRAVNIK_INT("InsertXY", insertXY, DefaultOutside<0, 2>),
        DRAVNIK_BOOL("Det_color", determineColour),
        DRAVNIK_BOOL("Add_Space", addSpaces),
        DRAVNIK_TEXT("LastObjectNum", lastObjectNum),
        DRAVNIK_TEXT("LastObject", lastObject),
        DRAVNIK_TEXT("LastObjectDesc", lastObjectDesc),
        DRAVNIK_TEXT("LastTargetNum", lastTargetNum),
        DRAVNIK_TEXT("LastTarget", lastTarget),
        DRAVNIK_TEXT("LastTargetDesc", lastTargetDesc),
    };
    return fields;
}

// ...and after it.
std::span<const Field<ScriptSettings>> ScriptFieldsTail() {
    using S = ScriptSettings;
    // AskOnScriptErrors is the one Own key here, so it is written only once it differs from
    // false's default or already appears in the file.
    static const Field<S> fields[] = {
        DRAVNIK_INT("FontColor", editorFontColour),
        DRAVNIK_TEXT("FontName", fontName),
        DRAVNIK_INT("FontSize", fontSize),
        DRAVNIK_TEXT("FontNameSyn", editorFontName),
        DRAVNIK_INT("FontSizeSyn", editorFontSize),
        DRAVNIK_INT("FontStyle", editorFontStyle),
        DRAVNIK_INT("TabSize", tabSize, Clamp<1, 32>),
        DRAVNIK_TEXT("ScriptDelayDef", newScriptDelay),
        DRAVNIK_TEXT("PauseNil", emptyLineDelay),
        DRAVNIK_BOOL("ShowScriptProcessing", showScriptProcessing),
        DRAVNIK_BOOL("LockOnStartup", lockOnStartup),
        DRAVNIK_BOOL("PauseSOnClientClose", pauseOnClientClose),
        DRAVNIK_BOOL("ShowTimerVariable", showTimerVariable),
        DRAVNIK_INT("SendExDelayDef", sendExDelay, Clamp<0, kMaxInt>),
        DRAVNIK_INT("MouseClicksDelay", mouseClicksDelay, Clamp<0, kMaxInt>),
        DRAVNIK_BOOL("Knopusechki", tabRunMarks),
        DRAVNIK_BOOL("GutterVisible", gutterVisible),
        DRAVNIK_BOOL("SaveScriptsOnExit", saveScriptsOnExit),
        DRAVNIK_BOOL("SaveScriptsOnRun", saveScriptsOnRun),
        DRAVNIK_BOOL("ShowCommandHint", showCommandHint),
        DRAVNIK_BOOL("AskOnScriptErrors", askOnScriptErrors, When::Own),
    };
    return fields;
}

std::span<const Field<AlarmSettings>> AlarmFields() {
    using S = AlarmSettings;
    static const Field<S> fields[] = {
        DRAVNIK_INT("Hour", hour, Wrap<0, 23>),
        DRAVNIK_INT("Min", min, Wrap<0, 59>),
        DRAVNIK_TEXT("Delay", delay),
    };
    return fields;
}

std::span<const Field<AutoMoveSettings>> AutoMoveFields() {
    using S = AutoMoveSettings;
    constexpr Normalize count = Clamp<0, 65535>;
    // MoveCount1 to MoveCount3 come after SaveCount on purpose. Their When::SaveCount test reads
    // saveCount, which the same walk has already filled when they are reached.
    static const Field<S> fields[] = {
        DRAVNIK_TEXT("Coords", coords[0]),
        DRAVNIK_TEXT("Coords2", coords[1]),
        DRAVNIK_TEXT("Coords3", coords[2]),
        DRAVNIK_BOOL("MoveMouse", moveMouse),
        DRAVNIK_TEXT("Delay", delay),
        DRAVNIK_TEXT("DelayAfterEnter", delayAfterEnter),
        DRAVNIK_BOOL("SaveCount", saveCount),
        DRAVNIK_INT("MoveCount1", moveCount[0], count, When::SaveCount),
        DRAVNIK_INT("MoveCount2", moveCount[1], count, When::SaveCount),
        DRAVNIK_INT("MoveCount3", moveCount[2], count, When::SaveCount),
        DRAVNIK_BOOL("StoD1", swapEnds[0]),
        DRAVNIK_BOOL("StoD2", swapEnds[1]),
        DRAVNIK_BOOL("StoD3", swapEnds[2]),
    };
    return fields;
}

std::span<const Field<HouseMenuSettings>> HouseMenuFields() {
    using S = HouseMenuSettings;
    static const Field<S> fields[] = {
        DRAVNIK_TEXT("LockDown", phrases[0]), DRAVNIK_TEXT("Secure", phrases[1]),
        DRAVNIK_TEXT("Release", phrases[2]),  DRAVNIK_TEXT("Ban", phrases[3]),
        DRAVNIK_TEXT("Trash", phrases[4]),    DRAVNIK_TEXT("Remove", phrases[5]),
        DRAVNIK_TEXT("Strongbox", phrases[6]),
    };
    return fields;
}

std::span<const Field<LoggingErrorsSettings>> LoggingErrorsFields() {
    using S = LoggingErrorsSettings;
    static const Field<S> fields[] = {
        DRAVNIK_BOOL("clrinvalid", colourErrors),
        DRAVNIK_BOOL("FileOpError", fileErrors),
    };
    return fields;
}

std::span<const Field<MacroSettings>> MacroFields() {
    using S = MacroSettings;
    static const Field<S> fields[] = {
        DRAVNIK_TEXT("Name", name),         DRAVNIK_BOOL("Enter", enter),       DRAVNIK_TEXT("Pause", pause),
        DRAVNIK_TEXT("String_1", lines[0]), DRAVNIK_TEXT("String_2", lines[1]), DRAVNIK_TEXT("String_3", lines[2]),
    };
    return fields;
}

#undef DRAVNIK_INT
#undef DRAVNIK_BOOL
#undef DRAVNIK_TEXT

// ---------------------------------------------------------------- reading

class Reader {
public:
    // Holds a reference to the IniFile, so the file must outlive the Reader, and gathers every
    // value that failed to parse.
    explicit Reader(const IniFile& ini) : ini_(ini) {}

    std::optional<std::string_view> Get(std::string_view section, std::string_view key) const {
        return ini_.Get(section, key);
    }

    // A missing key silently gives the fallback. A key whose text does not parse is recorded as
    // bad and also gives the fallback.
    std::int32_t Int(std::string_view section, std::string_view key, std::int32_t fallback) {
        const auto text = ini_.Get(section, key);
        if (!text) return fallback;
        if (const auto v = ReadIntValue(*text)) return *v;
        Bad(section, key, *text);
        return fallback;
    }

    bool Bool(std::string_view section, std::string_view key, bool fallback) {
        const auto text = ini_.Get(section, key);
        if (!text) return fallback;
        if (const auto v = ReadBoolValue(*text)) return *v;
        Bad(section, key, *text);
        return fallback;
    }

    // Text values are never bad: a missing key gives the fallback, and any present text is taken
    // as it is.
    std::string Text(std::string_view section, std::string_view key, std::string_view fallback) const {
        return std::string(ini_.Get(section, key).value_or(fallback));
    }

    // `when` says whether a conditional key is read at all.
    template <class S, class Cond>
    void Fields(std::string_view section, std::span<const Field<S>> fields, S& s, Cond when) {
        // Defaults come from a value-initialized section, so each fallback is that member's
        // initializer.
        S defaults{};
        for (const auto& f : fields) {
            if (!when(f.when)) continue;
            switch (f.kind) {
                case Kind::Int: {
                    const std::int32_t fallback = *f.intRef(defaults);
                    const std::int32_t v = Int(section, f.key, fallback);
                    *f.intRef(s) = f.normalize ? f.normalize(v, fallback) : v;
                    break;
                }
                case Kind::Bool: *f.boolRef(s) = Bool(section, f.key, *f.boolRef(defaults)); break;
                case Kind::Text: *f.textRef(s) = Text(section, f.key, *f.textRef(defaults)); break;
            }
        }
    }
    template <class S>
    void Fields(std::string_view section, std::span<const Field<S>> fields, S& s) {
        Fields(section, fields, s, [](When) { return true; });
    }

    // Moves the gathered bad values out to the caller.
    std::vector<BadValue> TakeBad() { return std::move(bad_); }

    void Bad(std::string_view section, std::string_view key, std::string_view text) {
        bad_.push_back({std::string(section), std::string(key), std::string(text)});
    }

private:
    const IniFile& ini_;
    std::vector<BadValue> bad_;
};

// ---------------------------------------------------------------- writing

template <class S>
bool SameValue(const Field<S>& f, S& a, S& b) {
    switch (f.kind) {
        case Kind::Int: return *f.intRef(a) == *f.intRef(b);
        case Kind::Bool: return *f.boolRef(a) == *f.boolRef(b);
        case Kind::Text: return *f.textRef(a) == *f.textRef(b);
    }
    return false;
}

template <class S, class Cond>
void WriteFields(IniFile& ini, std::string_view section, std::span<const Field<S>> fields, const S& s, Cond when) {
    // The tables hand out pointers to change a section; writing only reads them.
    S& source = const_cast<S&>(s);
    S defaults{};
    for (const auto& f : fields) {
        if (!when(f.when)) continue;
        // An Own key absent from the file and equal to its default is skipped. An older file saved
        // unchanged therefore gains no new key.
        if (f.when == When::Own && !ini.Get(section, f.key) && SameValue(f, source, defaults)) continue;
        switch (f.kind) {
            case Kind::Int: ini.Set(section, f.key, std::to_string(*f.intRef(source))); break;
            case Kind::Bool: ini.Set(section, f.key, BoolValue(*f.boolRef(source))); break;
            case Kind::Text: ini.Set(section, f.key, *f.textRef(source)); break;
        }
    }
}
template <class S>
void WriteFields(IniFile& ini, std::string_view section, std::span<const Field<S>> fields, const S& s) {
    WriteFields(ini, section, fields, s, [](When) { return true; });
}

constexpr char kDravnik[] = "Dravnik";
constexpr char kClient[] = "Client";
constexpr char kClick[] = "Click";
constexpr char kScreenSaver[] = "Screen_saver";
constexpr char kScript[] = "Script";
constexpr char kHotkeys[] = "Hotkeys";
constexpr char kScriptTemplate[] = "ScriptTemplate";
constexpr char kLastScripts[] = "LastScripts";
constexpr char kAlarm[] = "Alarm";
constexpr char kAutoMove[] = "Auto_Move";
constexpr char kHouseMenu[] = "HouseMenu";
constexpr char kCustomClient[] = "CustomClient";
constexpr char kHighlighter[] = "Highlighter";
constexpr char kLoggingErrors[] = "LoggingErrors";

// Slots run from 0 to 99, and 99 holds the procedures.
constexpr int kSlotCount = 100;
constexpr int kProceduresSlot = 99;
// "x" in Last_script0 and Last_script99: no file for that slot.
constexpr std::string_view kNoFile = "x";

std::string MacroSection(int number) { return "Makros_" + std::to_string(number); }
std::string LastScriptKey(int slot) { return "Last_script" + std::to_string(slot); }
std::string ScriptDelayKey(int slot) { return "Script_delay" + std::to_string(slot); }
// Slot 0 defaults to a delay of "100", and every other slot to "99".
std::string_view DefaultSlotDelay(int slot) { return slot == 0 ? "100" : "99"; }

// "Last_script" or "Script_delay" followed by 0 to 99 and nothing else.
bool IsSlotListKey(std::string_view key) {
    for (std::string_view prefix : {std::string_view("Last_script"), std::string_view("Script_delay")}) {
        // The prefix match ignores letter case and needs at least one character after it.
        // "Last_script7" and "script_delay42" match, while "Last_script", "Last_script100" and
        // "Script_delay07" (leading zero) do not.
        if (key.size() <= prefix.size() || !core::EqualsNoCase(key.substr(0, prefix.size()), prefix)) continue;
        const auto number = key.substr(prefix.size());
        if (number.size() > 2 || !std::all_of(number.begin(), number.end(), core::IsDigit)) continue;
        if (number.size() == 2 && number[0] == '0') continue;
        return true;
    }
    return false;
}

std::string_view CustomKey(const client::CustomClientKey& k) { return k.key; }

// ---------------------------------------------------------------- sections with their own rules

void ReadHotkeys(Reader& r, const IniFile& ini, HotkeySettings& h) {
    // Resets the hotkeys to their defaults. A named hotkey changes only where its key is present
    // in the file.
    h = HotkeySettings{};
    h.enableHK = r.Bool(kHotkeys, "EnableHK", h.enableHK);
    const auto& names = NamedHotkeys();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (const auto v = ini.Get(kHotkeys, HotkeySettingsKey(names[i].entry))) ApplyStoredHotkey(h.named[i], *v);
    h.transparentHotKeys = r.Bool(kHotkeys, "TransparentHotKeys", h.transparentHotKeys);
}

// The script hotkeys come after the slots, as start-up registers them then.
void ReadScriptHotkeys(const IniFile& ini, HotkeySettings& h) {
    // Does not reset the hotkeys, so it relies on ReadHotkeys having run first, as in
    // ReadSettings.
    for (int slot = 0; slot < kScriptHotkeySlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (const auto v = ini.Get(kHotkeys, ScriptHotkeyKey(slot, false))) ApplyStoredHotkey(h.scriptStart[i], *v);
        if (const auto v = ini.Get(kHotkeys, ScriptHotkeyKey(slot, true))) ApplyStoredHotkey(h.scriptPause[i], *v);
    }
}

void WriteHotkeys(IniFile& ini, const HotkeySettings& h, const std::vector<ScriptTab>& tabs) {
    ini.Set(kHotkeys, "EnableHK", BoolValue(h.enableHK));
    // With hotkeys disabled, the named and script keys are not written, and whatever the file
    // already holds for them stays.
    if (h.enableHK) {
        const auto& names = NamedHotkeys();
        for (std::size_t i = 0; i < names.size(); ++i)
            ini.Set(kHotkeys, HotkeySettingsKey(names[i].entry), FormatHotkeyValue(h.named[i]));
        for (const auto& tab : tabs) {
            // Only tabs numbered below kScriptHotkeySlots get start and pause keys.
            if (tab.number < 0 || tab.number >= kScriptHotkeySlots) continue;
            const auto i = static_cast<std::size_t>(tab.number);
            ini.Set(kHotkeys, ScriptHotkeyKey(tab.number, false), FormatHotkeyValue(h.scriptStart[i]));
            ini.Set(kHotkeys, ScriptHotkeyKey(tab.number, true), FormatHotkeyValue(h.scriptPause[i]));
        }
    }
    ini.Set(kHotkeys, "TransparentHotKeys", BoolValue(h.transparentHotKeys));
}

// Each value is the line in double quotes; reading drops the first and the
// last character, whatever they are.
std::vector<std::string> ReadScriptTemplate(const IniFile& ini) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : ini.Entries(kScriptTemplate))
        lines.push_back(value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string());
    return lines;
}

// Builds the tab list from Last_script0..99. A slot becomes a tab only with a non-empty file, and
// "x" counts as no file only for slots 0 and 99. Tab 0 is always added, with an empty name when it
// has no file. Each tab's delay defaults through DefaultSlotDelay, and Current_script is read as
// it stands.
void ReadSlotList(Reader& r, ScriptSettings& s) {
    s.tabs.clear();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto file = r.Get(kScript, LastScriptKey(slot));
        const bool hasFile = file && !file->empty() && !((slot == 0 || slot == kProceduresSlot) && *file == kNoFile);
        // Tab 0 always exists; it takes the template when it has no file.
        if (!hasFile && slot != 0) continue;
        s.tabs.push_back({slot, hasFile ? std::string(*file) : std::string(),
                          r.Text(kScript, ScriptDelayKey(slot), DefaultSlotDelay(slot))});
    }
    s.currentScript = r.Int(kScript, "Current_script", 0);
}

// The reading order follows the file: head keys, then the slot list, then tail keys.
void ReadScript(Reader& r, ScriptSettings& s) {
    s = ScriptSettings{};
    r.Fields(kScript, ScriptFieldsHead(), s);
    ReadSlotList(r, s);
    r.Fields(kScript, ScriptFieldsTail(), s);
}

std::vector<std::string> ReadLastScripts(const IniFile& ini) {
    std::vector<std::string> list;
    for (int i = 0; i < kLastScriptCount; ++i) {
        const auto v = ini.Get(kLastScripts, "Line_" + std::to_string(i));
        // Missing or empty Line_n entries are skipped, so the gaps close up in the returned list.
        if (v && !v->empty()) list.emplace_back(*v);
    }
    return list;
}

// Starts from defaults, and keys absent from the file keep them. A value that does not parse as a
// 64-bit integer is recorded as bad.
void ReadCustomClient(Reader& r, CustomClientSettings& c) {
    c = CustomClientSettings{};
    for (const auto& k : client::CustomClientKeys()) {
        const auto text = r.Get(kCustomClient, CustomKey(k));
        if (!text) continue;
        // A field takes what its box would: an address of 32 bits, never
        // below 0; the selector an entry, or none.
        const auto v = core::ToInt64(*text);
        if (!v) {
            r.Bad(kCustomClient, CustomKey(k), *text);
            continue;
        }
        if (k.kindChoice) {
            // The kind selector keeps -1 up to kCustomKindChoices - 1; anything else becomes -1.
            c.clientKind = *v >= -1 && *v < client::kCustomKindChoices ? static_cast<std::int32_t>(*v) : -1;
            continue;
        }
        // An address field is clamped to 0..0xFFFFFFFF: -5 is stored as 0, and 8589934592 as
        // 4294967295. A key with alsoWar copies the same value into the War row.
        const auto stored = static_cast<std::uint32_t>(std::clamp<std::int64_t>(*v, 0, 0xFFFFFFFF));
        c.rows[static_cast<std::size_t>(k.field)] = stored;
        if (k.alsoWar) c.rows[static_cast<std::size_t>(client::Row::War)] = stored;
    }
}

// Every custom-client key is written, including those still at their default.
void WriteCustomClient(IniFile& ini, const CustomClientSettings& c) {
    for (const auto& k : client::CustomClientKeys()) {
        ini.Set(kCustomClient, CustomKey(k),
                k.kindChoice ? std::to_string(c.clientKind)
                             : std::to_string(c.rows[static_cast<std::size_t>(k.field)]));
    }
}

}  // namespace

std::array<HotkeyValue, kNamedHotkeyCount> DefaultNamedHotkeys() {
    std::array<HotkeyValue, kNamedHotkeyCount> out;
    const auto& names = NamedHotkeys();
    // Each named hotkey starts from the key and modifiers of its NamedHotkeys entry, with the
    // first member false.
    for (std::size_t i = 0; i < names.size(); ++i) out[i] = {false, std::string(names[i].key), names[i].modifiers};
    return out;
}

// Pushes every row into the profiles and then sets the kind chosen by clientKind.
void ApplyCustomClient(const CustomClientSettings& custom, client::ClientProfiles& profiles) {
    for (int r = 0; r < client::kRowCount; ++r)
        profiles.SetCustom(static_cast<client::Row>(r), custom.rows[static_cast<std::size_t>(r)]);
    profiles.SetCustomKind(client::CustomKindForChoice(custom.clientKind));
}

// Reads every row back from the profiles, and the kind is the caller's.
CustomClientSettings CaptureCustomClient(const client::ClientProfiles& profiles, std::int32_t clientKind) {
    CustomClientSettings c;
    for (int r = 0; r < client::kRowCount; ++r)
        c.rows[static_cast<std::size_t>(r)] = profiles.Custom(static_cast<client::Row>(r));
    c.clientKind = clientKind;
    return c;
}

// Fills every section from the file, resetting each to its defaults first, and returns the values
// that did not parse. The script hotkeys are read after the Script section, and the macros are
// read as well.
std::vector<BadValue> ReadSettings(const IniFile& ini, Settings& s) {
    Reader r(ini);
    auto always = [](When) { return true; };
    s.dravnik = DravnikSettings{};
    r.Fields(kDravnik, DravnikFields(), s.dravnik, always);
    s.client = ClientSettings{};
    r.Fields(kClient, ClientFields(), s.client);
    s.click = ClickSettings{};
    r.Fields(kClick, ClickFields(), s.click);
    s.screenshots = ScreenshotSettings{};
    r.Fields(kScreenSaver, ScreenshotFields(), s.screenshots);
    ReadHotkeys(r, ini, s.hotkeys);
    s.scriptTemplate = ReadScriptTemplate(ini);
    ReadScript(r, s.script);
    ReadScriptHotkeys(ini, s.hotkeys);
    s.lastScripts = ReadLastScripts(ini);
    s.alarm = AlarmSettings{};
    r.Fields(kAlarm, AlarmFields(), s.alarm);
    s.autoMove = AutoMoveSettings{};
    // The test reads s.autoMove.saveCount while the same call is filling it, which works because
    // SaveCount precedes the counts in the table.
    r.Fields(kAutoMove, AutoMoveFields(), s.autoMove,
             [&](When w) { return w != When::SaveCount || s.autoMove.saveCount; });
    s.houseMenu = HouseMenuSettings{};
    r.Fields(kHouseMenu, HouseMenuFields(), s.houseMenu);
    ReadCustomClient(r, s.customClient);
    s.highlighter = THighlighter{};
    s.highlighter.ReadSettings(ini.Entries(kHighlighter));
    s.loggingErrors = LoggingErrorsSettings{};
    r.Fields(kLoggingErrors, LoggingErrorsFields(), s.loggingErrors);
    // The macro panel reads its sections on its own (ReadMacros); here they
    // come along so that one reading gives everything.
    for (int n = 1; n <= kMacroCount; ++n) {
        auto& m = s.macros[static_cast<std::size_t>(n - 1)];
        m = MacroSettings{};
        r.Fields(MacroSection(n), MacroFields(), m);
    }
    return r.TakeBad();
}

void ReadMacros(const IniFile& ini, std::array<MacroSettings, kMacroCount>& macros) {
    Reader r(ini);
    for (int n = 1; n <= kMacroCount; ++n) {
        auto& m = macros[static_cast<std::size_t>(n - 1)];
        m = MacroSettings{};
        r.Fields(MacroSection(n), MacroFields(), m);
    }
}

// count is clamped to 0..kMacroCount, and macros 1 to count are always written. A later macro is
// written only when it differs from a default one or its section already exists. With count 5, an
// untouched macro 7 with no section is skipped.
void WriteMacros(IniFile& ini, const std::array<MacroSettings, kMacroCount>& macros, int count) {
    count = std::clamp(count, 0, kMacroCount);
    for (int n = 1; n <= kMacroCount; ++n) {
        const MacroSettings& m = macros[static_cast<std::size_t>(n - 1)];
        // The macros past the first ones are written too once they hold
        // something or are stored already: the strip shows up to 22, and an
        // edit of one of them must not be lost at the save.
        if (n > count && m == MacroSettings{} && !ini.HasSection(MacroSection(n))) continue;
        WriteFields(ini, MacroSection(n), MacroFields(), m);
    }
}

void WriteSlotList(IniFile& ini, const ScriptSettings& script) {
    ini.Set(kScript, "Current_script", std::to_string(script.currentScript));
    IniEntries entries;
    for (const auto& tab : script.tabs) {
        // Tabs without a file are not written, and neither are numbers outside 0..99. So tab 0
        // with no file loses its Last_script0 key, and reading gives it back as an empty tab.
        if (tab.fileName.empty() || tab.number < 0 || tab.number >= kSlotCount) continue;
        entries.emplace_back(LastScriptKey(tab.number), tab.fileName);
        entries.emplace_back(ScriptDelayKey(tab.number), tab.delay);
    }
    // The keys of every slot go and those of the tabs with a file come back
    // in the same place, so a save changes nothing but their values.
    ini.ReplaceKeys(kScript, IsSlotListKey, entries);
}

void WriteLastScripts(IniFile& ini, const std::vector<std::string>& lastScripts) {
    for (int i = 0; i < kLastScriptCount; ++i) {
        const auto key = "Line_" + std::to_string(i);
        const auto n = static_cast<std::size_t>(i);
        // Line_0 up to the list's length are set, and the rest are erased.
        if (n < lastScripts.size()) ini.Set(kLastScripts, key, lastScripts[n]);
        else ini.Erase(kLastScripts, key);  // a shorter list leaves no stale names behind
    }
}

void WriteScriptTemplate(IniFile& ini, const std::vector<std::string>& lines) {
    IniEntries entries;
    entries.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        entries.emplace_back("line" + std::to_string(i), "\"" + lines[i] + "\"");
    // ReplaceSection puts the new entries in place of the section's old ones, so a shorter
    // template leaves no old lines.
    ini.ReplaceSection(kScriptTemplate, entries);
}

// Writes each section in file order, with Version set ahead of the Client table. The template, the
// last scripts and the macros are written by their own functions.
void WriteAllSettings(IniFile& ini, const Settings& s, const SaveContext& context) {
    WriteFields(ini, kDravnik, DravnikFields(), s.dravnik,
                [&](When w) { return w != When::LogWindowExists || context.logWindowExists; });
    ini.Set(kClient, "Version", client::VersionText(s.client.versionIndex));
    WriteFields(ini, kClient, ClientFields(), s.client);
    WriteFields(ini, kClick, ClickFields(), s.click);
    WriteFields(ini, kScreenSaver, ScreenshotFields(), s.screenshots);
    WriteFields(ini, kScript, ScriptFieldsHead(), s.script);
    WriteSlotList(ini, s.script);
    WriteFields(ini, kScript, ScriptFieldsTail(), s.script);
    WriteFields(ini, kAlarm, AlarmFields(), s.alarm);
    WriteFields(ini, kAutoMove, AutoMoveFields(), s.autoMove,
                [&](When w) { return w != When::SaveCount || s.autoMove.saveCount; });
    WriteFields(ini, kHouseMenu, HouseMenuFields(), s.houseMenu);
    WriteHotkeys(ini, s.hotkeys, s.script.tabs);
    WriteCustomClient(ini, s.customClient);
    for (const auto& [key, value] : s.highlighter.WriteSettings()) ini.Set(kHighlighter, key, value);
    WriteFields(ini, kLoggingErrors, LoggingErrorsFields(), s.loggingErrors);
}

// The last-scripts list is always written at exit, and so is Fl. When saveOnExit is off, the slot
// list and Language are written here too.
void WriteExitSettings(IniFile& ini, const Settings& s) {
    WriteLastScripts(ini, s.lastScripts);
    if (!s.dravnik.saveOnExit) {
        WriteSlotList(ini, s.script);
        ini.Set(kDravnik, "Language", std::to_string(s.dravnik.language));
    }
    ini.Set(kDravnik, "Fl", std::to_string(s.dravnik.shownVersion));
}

}  // namespace dravnik::ui
