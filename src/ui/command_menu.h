// The editor's command menu (`mnCom`): a tree of every statement with its
// parameters, whose leaves insert the statement at the caret, and the
// command tooltip that finds a caption for the word at the caret. Portable;
// the Win32 menu is built from this tree (command_menu_win.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/plugins.h"

namespace dravnik::ui {

enum class CommandKind : std::uint8_t {
    Insert,   // inserts its caption by the insertion rule
    Submenu,  // opens its items
    Cut,
    Copy,
    Paste,
    Undo,
    Plugins,  // the submenu the loaded plugins fill
    Plugin,   // one plugin function: inserts `insertText`
};

struct CommandItem {
    std::string caption;  // as shown, UTF-8 (an interface text of any language)
    CommandKind kind = CommandKind::Insert;
    // The interface text the caption comes from (0: a fixed caption no
    // language changes); the caption is `prefix` followed by that text.
    int text = 0;
    std::string prefix;
    bool hidden = false;
    std::string insertText;  // Plugin items only
    std::vector<CommandItem> items;
};

// What choosing an Insert item puts at the caret: the caption lower-cased,
// cut before its first "<" when it has one, else before its first "[",
// else whole ("move <coord> [abs]" inserts "move "). Script text: code
// page 1251.
std::string InsertionText(std::string_view caption);

class CommandMenu {
public:
    CommandMenu();  // the English captions

    const std::vector<CommandItem>& Items() const { return items_; }

    // Captions of the numbered items from the language in force: item text
    // N becomes prefix + text(N); an empty text keeps the caption it had.
    void Localize(const std::function<std::string(int)>& text);

    // The Plugins submenu, as the plugin manager lists it (last loaded
    // library first, functions in the order the plugin named them); their
    // names are code page 1251 and become UTF-8 captions.
    void SetPlugins(const std::vector<actions::PluginMenu>& plugins);

    // What choosing `item` inserts, or nothing for items that do not insert.
    static std::optional<std::string> InsertTextOf(const CommandItem& item);

    // The caption the tooltip shows for a known word (lower case): walking
    // the tree depth-first in menu order, sub-items before their item, the
    // first caption that, lower-cased and after a blank, contains
    // " word ". Hidden items count. Nothing when no caption passes.
    std::optional<std::string> TooltipForWord(std::string_view word) const;

    // The whole tooltip lookup at a caret: the word at (or just before) the
    // caret, lower-cased, looked up in the reserved words and then in the
    // statements; while it is neither, the start of the word before it on
    // the same line, and so on. For "move 10 20" with the caret after 20
    // the tooltip of move is found.
    std::optional<std::string> TooltipAt(std::string_view line, std::size_t caretColumn) const;

private:
    std::vector<CommandItem> items_;
};

// The known word the tooltip settles on (lower case), or nothing; exposed
// for the tests of the word walk.
std::optional<std::string> TooltipWordAt(std::string_view line, std::size_t caretColumn);

}  // namespace dravnik::ui
