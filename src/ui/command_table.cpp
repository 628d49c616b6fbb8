/*
 * Keeps commands, submenus and run-time id ranges in three vectors, and refuses any row whose id
 * or name is already used by any of the three, listing it in the conflicts instead. Lookups are
 * linear scans that return pointers into those vectors. ItemsOf gathers one menu's commands and
 * submenus and sorts them by order. Checked and Enabled evaluate a row's rules against a
 * CommandState snapshot. Run finds a command by id, or else a range, and applies the toggle before
 * the action. Toggles reach their Settings field through a function pointer that returns the
 * field's address.
 */
#include "ui/command_table.h"

#include <algorithm>

#include "ui/settings.h"

namespace dravnik::ui {

// ---------------------------------------------------------------- toggles

// The field accessors take the model to write through; reading goes the
// same way, without writing.
bool SettingToggle::On(const Settings& s) const {
    // The accessor types take a non-const Settings, so the const is cast away here; On only reads
    // through the pointer it gets back.
    auto& model = const_cast<Settings&>(s);
    switch (kind_) {
        case Kind::Flag: return *flag_(model);
        // Bits counts as on only when every bit of the mask is set: with mask 0b0110, a field of
        // 0b0100 reads as off.
        case Kind::Bits: return (*field_(model) & n_) == n_;
        case Kind::Value: return *field_(model) == n_;
        case Kind::None: break;
    }
    // A default-constructed toggle (Kind::None) always reads as off.
    return false;
}

void SettingToggle::Apply(Settings& s) const {
    switch (kind_) {
        case Kind::Flag: *flag_(s) = !*flag_(s); break;
        // XOR flips each mask bit on its own, so with mask 0b0110 a field of 0b0100 becomes 0b0010
        // rather than all on or all off.
        case Kind::Bits: *field_(s) ^= n_; break;
        case Kind::Value: *field_(s) = n_; break;
        case Kind::None: break;
    }
}

// ---------------------------------------------------------------- the table

bool CommandTable::Taken(int id, std::string_view name) const {
    // Id 0 means "check the name only"; AddMenu and AddRange pass it, and AddRange checks its own
    // ids one by one.
    const bool idTaken = id != 0 && (Find(id) || FindRange(id));
    // Commands, submenus and ranges share one namespace, so a submenu cannot reuse a command's
    // name.
    const bool nameTaken = Find(name) || FindMenu(name) ||
                           std::any_of(ranges_.begin(), ranges_.end(), [&](const CommandRange& r) { return r.name == name; });
    return idTaken || nameTaken;
}

bool CommandTable::Add(Command command) {
    // An id of 0 or an empty name is refused and listed like a clash, for example "miFoo (0)".
    if (command.id == 0 || command.name.empty() || Taken(command.id, command.name)) {
        conflicts_.push_back(std::string(command.name) + " (" + std::to_string(command.id) + ")");
        return false;
    }
    commands_.push_back(std::move(command));
    return true;
}

bool CommandTable::AddMenu(MenuEntry menu) {
    if (menu.name.empty() || Taken(0, menu.name)) {
        conflicts_.push_back(std::string(menu.name));
        return false;
    }
    menus_.push_back(menu);
    return true;
}

bool CommandTable::AddRange(CommandRange range) {
    // A count of 0 or less clashes at once; otherwise ids first to first + count - 1 are checked
    // and the loop stops at the first hit. For first 500 and count 3, that is 500, 501 and 502.
    bool clash = range.count <= 0 || Taken(0, range.name);
    for (int id = range.first; !clash && id < range.first + range.count; ++id) clash = Find(id) || FindRange(id);
    if (clash) {
        conflicts_.push_back(std::string(range.name) + " (" + std::to_string(range.first) + ")");
        return false;
    }
    ranges_.push_back(std::move(range));
    return true;
}

const Command* CommandTable::Find(int id) const {
    auto it = std::find_if(commands_.begin(), commands_.end(), [id](const Command& c) { return c.id == id; });
    return it == commands_.end() ? nullptr : &*it;
}

const Command* CommandTable::Find(std::string_view name) const {
    auto it = std::find_if(commands_.begin(), commands_.end(), [name](const Command& c) { return c.name == name; });
    return it == commands_.end() ? nullptr : &*it;
}

const MenuEntry* CommandTable::FindMenu(std::string_view name) const {
    auto it = std::find_if(menus_.begin(), menus_.end(), [name](const MenuEntry& m) { return m.name == name; });
    return it == menus_.end() ? nullptr : &*it;
}

const CommandRange* CommandTable::FindRange(int id) const {
    auto it = std::find_if(ranges_.begin(), ranges_.end(),
                           [id](const CommandRange& r) { return id >= r.first && id < r.first + r.count; });
    return it == ranges_.end() ? nullptr : &*it;
}

std::vector<CommandTable::Item> CommandTable::ItemsOf(std::string_view menu) const {
    std::vector<Item> items;
    // An empty name is the place of rows in no menu, so it yields nothing rather than every button
    // and hotkey-only row.
    if (menu.empty()) return items;
    for (const Command& c : commands_)
        if (c.place.menu == menu) items.push_back({&c, nullptr});
    for (const MenuEntry& m : menus_)
        if (m.place.menu == menu) items.push_back({nullptr, &m});
    // Equal orders keep their registration order, commands first.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.Place().order < b.Place().order; });
    return items;
}

bool CommandTable::Checked(const Command& c, const CommandState& state) {
    // An explicit rule wins over the toggle's state; with neither, the item is never ticked.
    if (c.checked) return c.checked(state);
    return c.toggle && c.toggle.On(state.settings);
}

// A row without an enabled rule is always enabled.
bool CommandTable::Enabled(const Command& c, const CommandState& state) { return !c.enabled || c.enabled(state); }

bool CommandTable::Run(int id, Settings& settings, const CommandState& state) const {
    // Commands are searched before ranges; because Add refuses ids that a range holds, at most one
    // of the two can match.
    if (const Command* c = Find(id)) {
        if (!Enabled(*c, state)) return false;
        // The toggle goes first so that the action sees the new value; the read-error rows in
        // commands_options.cpp rely on this.
        if (c->toggle) c->toggle.Apply(settings);
        if (c->action) c->action();
        return true;
    }
    if (const CommandRange* r = FindRange(id)) {
        // Range items have no toggle and no enabled rule; the action gets the offset, so id 502 in
        // a range starting at 500 runs action(2).
        if (r->action) r->action(id - r->first);
        return true;
    }
    return false;
}

bool CommandTable::Run(std::string_view name, Settings& settings, const CommandState& state) const {
    const Command* c = Find(name);
    // A lookup by name goes through the id, so the disabled check and the toggle apply exactly as
    // for a chosen id.
    return c && Run(c->id, settings, state);
}

}  // namespace dravnik::ui
