// Commands as data. Every action of the main window's menus, buttons and
// hotkeys is one row: the number WM_COMMAND carries, a name (the component
// name of its menu item or control, such as "miSaveAs" or "btStart", or
// "ac" and a word for an action without a control of its own), its place in
// a menu, its caption (text number and English text), the setting it flips,
// what it does, and whether it is ticked and enabled as pure functions of a
// small state snapshot. The menus are built from the rows, WM_COMMAND runs
// them, the ticks are refreshed from them, and hotkeys and the language
// table find them by id or by name.
//
// To add a command: an id in menu_ids.h and one row in the register
// function of its family (commands_script.cpp, commands_settings.cpp,
// commands_shell.cpp, or a group's own). A row that only flips a setting
// needs no action: the flip, the tick and the options bound to the setting
// (option_bindings.h) follow from the row.
//
// Portable: no window here, so the rules are tested natively.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::ui {

struct Settings;

// What the tick and availability rules look at; the main window takes it
// when a menu opens and before a command runs.
struct CommandState {
    const Settings& settings;
    bool scriptRunning = false;  // the shown slot runs (start button down)
    bool scriptPaused = false;   // ... and is paused
    int page = 1;                // 0 General, 1 Script, 2 Misc., 3 Add
};

using CommandRule = bool (*)(const CommandState&);

// The setting a command flips: a bool field, bits of an int field, or one
// value of an int field (radio items: choosing one sets its value, and it
// is ticked while the field holds it).
class SettingToggle {
public:
    using FlagField = bool* (*)(Settings&);
    using IntField = std::int32_t* (*)(Settings&);

    SettingToggle() = default;
    static SettingToggle Flag(FlagField field) { return SettingToggle(field, nullptr, 0, Kind::Flag); }
    static SettingToggle Bits(IntField field, std::int32_t mask) { return SettingToggle(nullptr, field, mask, Kind::Bits); }
    static SettingToggle Value(IntField field, std::int32_t value) {
        return SettingToggle(nullptr, field, value, Kind::Value);
    }

    explicit operator bool() const { return kind_ != Kind::None; }
    bool On(const Settings& s) const;
    // Flips the flag or the bits, or sets the value.
    void Apply(Settings& s) const;

private:
    enum class Kind { None, Flag, Bits, Value };
    SettingToggle(FlagField flag, IntField field, std::int32_t n, Kind kind)
        : flag_(flag), field_(field), n_(n), kind_(kind) {}
    FlagField flag_ = nullptr;
    IntField field_ = nullptr;
    std::int32_t n_ = 0;
    Kind kind_ = Kind::None;
};

// In a row, S is Settings: DRAVNIK_FLAG(dravnik.renameSelf),
// DRAVNIK_BITS(dravnik.stayOnTop, sot::kMainWindow).
#define DRAVNIK_FLAG(member) ::dravnik::ui::SettingToggle::Flag([](::dravnik::ui::Settings& model) { return &model.member; })
#define DRAVNIK_BITS(member, mask) \
    ::dravnik::ui::SettingToggle::Bits([](::dravnik::ui::Settings& model) { return &model.member; }, mask)
#define DRAVNIK_VALUE(member, value) \
    ::dravnik::ui::SettingToggle::Value([](::dravnik::ui::Settings& model) { return &model.member; }, value)

// The names of the menus. A command's place names the menu it sits in;
// menus without a place are roots (the bar and the pop-up menus).
namespace menu {
inline constexpr std::string_view kBar = "MainMenu";       // the main window's menu bar
inline constexpr std::string_view kScript = "ddd1";        // "Script"
inline constexpr std::string_view kReopen = "miReOpen";    // "Reopen ...", filled with the reopen list
inline constexpr std::string_view kSettings = "N8";        // "Settings"
inline constexpr std::string_view kStayOnTop = "N11";      // "Stay on top..."
inline constexpr std::string_view kErrorLogging = "miErrorLogging";  // "Output to a log"
inline constexpr std::string_view kPlugins = "miPlugins";  // "Plugins", filled with the plugin functions
inline constexpr std::string_view kHelp = "mnHelp";        // "Help"
inline constexpr std::string_view kTray = "pmTray";        // the tray icon's menu
inline constexpr std::string_view kTabs = "pmTabs";        // the script tab strip's menu
inline constexpr std::string_view kRecordTables = "pmLastObject";  // the last-object and last-target tables' menu
}  // namespace menu

struct MenuPlace {
    constexpr MenuPlace() = default;
    constexpr MenuPlace(std::string_view m, int o, bool separator = false) : menu(m), order(o), separatorBefore(separator) {}
    std::string_view menu;  // empty: in no menu (a button, a hotkey-only action, a root menu)
    int order = 0;          // items of a menu go by order; rows of several families interleave
    bool separatorBefore = false;
};

struct Command {
    int id = 0;
    std::string_view name;
    MenuPlace place;
    int text = 0;              // number of the caption's text, 0 none
    int text2 = 0;             // a second text joined after a blank, 0 none
    std::string_view caption;  // English (UTF-8), as long as no language is applied
    SettingToggle toggle;
    std::function<void()> action;   // after the toggle, when there is one
    CommandRule checked = nullptr;  // default: the toggle's state; never ticked without one
    CommandRule enabled = nullptr;  // default: always
    bool radio = false;             // ticked with a bullet: one of a group of choices

    // A row reads: Command::Item(id, name, place, text, caption).Does(...)
    // with Flips, TickedWhen, EnabledWhen and AlsoText as it needs.
    static Command Item(int id, std::string_view name, MenuPlace place = {}, int text = 0,
                        std::string_view caption = {}) {
        Command c;
        c.id = id;
        c.name = name;
        c.place = place;
        c.text = text;
        c.caption = caption;
        return c;
    }
    Command&& Does(std::function<void()> f) && { action = std::move(f); return std::move(*this); }
    Command&& Flips(SettingToggle t) && { toggle = t; return std::move(*this); }
    Command&& TickedWhen(CommandRule r) && { checked = r; return std::move(*this); }
    Command&& EnabledWhen(CommandRule r) && { enabled = r; return std::move(*this); }
    Command&& AlsoText(int n) && { text2 = n; return std::move(*this); }
    Command&& AsRadio() && { radio = true; return std::move(*this); }
};

// A submenu, placed like a command.
struct MenuEntry {
    std::string_view name;
    MenuPlace place;
    int text = 0;
    std::string_view caption;
};

// Items made at run time (the reopen list, the plugin functions): ids
// first to first + count - 1 run action(id - first).
struct CommandRange {
    int first = 0;
    int count = 0;
    std::string_view name;
    std::function<void(int index)> action;
};

class CommandTable {
public:
    // False when the id or the name is taken; the first row stays and the
    // clash is listed in Conflicts().
    bool Add(Command command);
    bool AddMenu(MenuEntry menu);
    bool AddRange(CommandRange range);

    // Valid until the next Add.
    const Command* Find(int id) const;
    const Command* Find(std::string_view name) const;
    const MenuEntry* FindMenu(std::string_view name) const;
    const CommandRange* FindRange(int id) const;
    const std::vector<Command>& Commands() const { return commands_; }
    const std::vector<MenuEntry>& Menus() const { return menus_; }

    // The items of one menu in order: each a command or a submenu.
    struct Item {
        const Command* command = nullptr;
        const MenuEntry* menu = nullptr;
        const MenuPlace& Place() const { return command ? command->place : menu->place; }
    };
    std::vector<Item> ItemsOf(std::string_view menu) const;

    static bool Checkable(const Command& c) { return c.checked || c.toggle; }
    static bool Checked(const Command& c, const CommandState& state);
    static bool Enabled(const Command& c, const CommandState& state);

    // Runs a command as choosing it does: nothing when it is disabled; the
    // toggle flips before the action. True when the id named a command (or
    // a range item) that ran.
    bool Run(int id, Settings& settings, const CommandState& state) const;
    bool Run(std::string_view name, Settings& settings, const CommandState& state) const;

    // Programming errors: ids or names given twice.
    const std::vector<std::string>& Conflicts() const { return conflicts_; }

private:
    bool Taken(int id, std::string_view name) const;
    std::vector<Command> commands_;
    std::vector<MenuEntry> menus_;
    std::vector<CommandRange> ranges_;
    std::vector<std::string> conflicts_;
};

}  // namespace dravnik::ui
