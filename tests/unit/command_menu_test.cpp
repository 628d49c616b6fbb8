/*
 * These tests check the script editor's command menu. They cover the text an item inserts, cut
 * from its caption; the shape of the tree, with the editing items first, end_script last and a
 * fixed leaf count; and language texts that replace numbered captions. They also cover the plugin
 * submenu and the word-at-caret tooltip. Find, CountLeaves and CollectLeaves walk the item tree
 * recursively. Two tests tie the tree to the keyword table, so a statement row and its menu item
 * cannot drift apart.
 */
#include "ui/command_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/keywords.h"
#include "core/text.h"

namespace dravnik::ui {
namespace {

// Searches depth first, checking a parent before its children, and returns the first item whose
// caption matches, or null.
const CommandItem* Find(const std::vector<CommandItem>& items, std::string_view caption) {
    for (const CommandItem& item : items) {
        if (item.caption == caption) return &item;
        if (const CommandItem* inner = Find(item.items, caption)) return inner;
    }
    return nullptr;
}

// An item with no children counts as a leaf, so the empty Plugins submenu counts once; that is how
// 270 leaves become 271.
std::size_t CountLeaves(const std::vector<CommandItem>& items) {
    std::size_t n = 0;
    for (const CommandItem& item : items) n += item.items.empty() ? 1 : CountLeaves(item.items);
    return n;
}

// The caption is cut before the first '<', otherwise before the first '[', and then lower-cased.
// For example, "hint ([fontSize..." has no '<' and gives "hint (". A caption with neither bracket,
// such as "CharposX", is kept whole as "charposx".
TEST(CommandMenuInsertion, CutsBeforeTheFirstAngleBracketElseTheFirstSquareOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"move <coord> [abs]", "move "},
        {"waitfortarget [time]", "waitfortarget "},
        {"Prompt ([!caption]<line1> [line2] [line3] [line4] [line5] [(timeout)])", "prompt ([!caption]"},
        {"end_script", "end_script"},
        {"if <var> <operation> <var> [<and | or | xor> ...]", "if "},
        {"hint ([fontSize fontColor [posX posY [width height]]] (any text))", "hint ("},
        {"CharposX", "charposx"},
        {"set #a current_script", "set #a current_script"},
        // A caption is UTF-8; what it inserts is script text, Cyrillic
        // lower-cased too.
        {"ПРИМЕР <x>", "\xef\xf0\xe8\xec\xe5\xf0 "},
    };
    for (const auto& [caption, inserted] : cases) EXPECT_EQ(InsertionText(caption), inserted) << caption;
}

TEST(CommandMenuTree, ItemsInsertTheirTextAndTheEditingItemsInsertNothing) {
    const CommandMenu menu;
    const auto& items = menu.Items();
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].kind, CommandKind::Cut);
    EXPECT_EQ(items[3].kind, CommandKind::Undo);
    // The first four items are the editing commands, from Cut through Undo, and none of them
    // inserts text.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CommandMenu::InsertTextOf(items[static_cast<std::size_t>(i)]), std::nullopt);
    EXPECT_EQ(items.back().caption, "end_script");

    const std::pair<const char*, const char*> leaves[] = {
        {"if <var> <operation> <var> [<and | or | xor> ...]", "if "},
        {"hint ([fontSize fontColor [posX posY [width height]]] (any text))", "hint ("},
        {"send <key [delay]> | <text>", "send "},
        {"ExecAndWait <filename> [parameters]", "execandwait "},
        {"LastObjectID", "lastobjectid"},
        {"kwheel_up <x> <y> [abs] count", "kwheel_up "},
    };
    for (const auto& [caption, inserted] : leaves) {
        const CommandItem* item = Find(items, caption);
        ASSERT_NE(item, nullptr) << caption;
        EXPECT_EQ(CommandMenu::InsertTextOf(*item), inserted);
    }
    const CommandItem* mouse = Find(items, "Mouse");
    ASSERT_NE(mouse, nullptr);
    // A submenu such as Mouse inserts nothing.
    EXPECT_EQ(CommandMenu::InsertTextOf(*mouse), std::nullopt);
    // The hidden items are in the tree (the tooltip sees them) but marked.
    const CommandItem* hidden = Find(items, "sendex_down");
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->hidden);
    // 270 leaves, and the Plugins submenu while no plugin is loaded.
    EXPECT_EQ(CountLeaves(items), 271u);
}

TEST(CommandMenuTree, LanguageTextsReplaceTheNumberedCaptionsOnly) {
    CommandMenu menu;
    // Text 252 replaces a whole caption. Text 250 begins with a space and shows up after both
    // "send" and "post", so one text completes several captions. Text 285 is empty and leaves its
    // caption as it was.
    menu.Localize([](int n) -> std::string {
        if (n == 252) return "set #<\xe8\xec\xff> <var>";
        if (n == 250) return " <\xea\xeb\xe0\xe2\xe8\xf8\xe0>";
        return n == 285 ? "" : "?";
    });
    EXPECT_NE(Find(menu.Items(), "set #<\xe8\xec\xff> <var>"), nullptr);
    EXPECT_NE(Find(menu.Items(), "send <\xea\xeb\xe0\xe2\xe8\xf8\xe0>"), nullptr) << "send + text 250";
    EXPECT_NE(Find(menu.Items(), "post <\xea\xeb\xe0\xe2\xe8\xf8\xe0>"), nullptr);
    EXPECT_NE(Find(menu.Items(), "start_script <number>"), nullptr) << "an empty text keeps the caption";
    EXPECT_NE(Find(menu.Items(), "end_script"), nullptr) << "a fixed caption";
    EXPECT_NE(Find(menu.Items(), "simple"), nullptr);
}

TEST(CommandMenuTree, PluginsFillTheirSubmenu) {
    CommandMenu menu;
    // Each plugin brings its own list of caption and insert-text pairs, kept in the order given.
    // Second stays before Sample, unsorted.
    menu.SetPlugins({{"Second", {{"Go ()", "Second.Go ()"}}}, {"Sample", {{"Add ()", "Sample.Add ()"}, {"Sub ()", "Sample.Sub ()"}}}});
    const CommandItem* plugins = nullptr;
    for (const CommandItem& item : menu.Items())
        if (item.kind == CommandKind::Plugins) plugins = &item;
    ASSERT_NE(plugins, nullptr);
    ASSERT_EQ(plugins->items.size(), 2u);
    EXPECT_EQ(plugins->items[0].caption, "Second");
    ASSERT_EQ(plugins->items[1].items.size(), 2u);
    EXPECT_EQ(plugins->items[1].items[1].caption, "Sub ()");
    EXPECT_EQ(CommandMenu::InsertTextOf(plugins->items[1].items[1]), "Sample.Sub ()");
    menu.SetPlugins({});
    // The pointer taken before SetPlugins({}) still sees an empty submenu, so the Plugins item is
    // emptied in place.
    EXPECT_TRUE(plugins->items.empty());
}

// Collects only Insert items but recurses into every item, so leaves nested inside submenus are
// found.
void CollectLeaves(const std::vector<CommandItem>& items, std::vector<const CommandItem*>& out) {
    for (const CommandItem& item : items) {
        if (item.kind == CommandKind::Insert) out.push_back(&item);
        CollectLeaves(item.items, out);
    }
}

// The statements' own items come from their rows in the keyword table; the
// tree only places them. Each one is in the tree once, as its row says.
TEST(CommandMenuTree, EveryStatementWithAMenuEntryIsInTheTreeOnce) {
    const CommandMenu menu;
    std::vector<const CommandItem*> leaves;
    CollectLeaves(menu.Items(), leaves);
    // Statements without an item of their own: ":" is a label, get has one
    // item per value it reads (get mouse_pos, get color, ...), log and eval
    // build the line they run, and the free positions hold no word.
    const std::set<std::string_view> withoutItem = {":", "get", "log", "eval", ""};
    for (int i = 0; i < core::kStatementCount; ++i) {
        const core::StatementRow& row = core::kStatementRows[static_cast<std::size_t>(i)];
        // NoMenu must hold for exactly the words in withoutItem. Every other row must match
        // exactly one leaf by caption, text and hidden flag.
        EXPECT_EQ(row.menu == core::MenuEntry::NoMenu, withoutItem.contains(row.word)) << row.word;
        if (row.menu == core::MenuEntry::NoMenu) continue;
        const auto count = std::count_if(leaves.begin(), leaves.end(), [&](const CommandItem* item) {
            return item->caption == row.caption && item->text == row.text &&
                   item->hidden == (row.menu == core::MenuEntry::Hidden);
        });
        EXPECT_EQ(count, 1) << row.caption;
    }
}

// The other items are written out in the tree: each names a word of the
// keyword table first, so a renamed or mistyped word shows here.
TEST(CommandMenuTree, EveryItemStartsWithAWordOfTheKeywordTable) {
    const CommandMenu menu;
    std::vector<const CommandItem*> leaves;
    CollectLeaves(menu.Items(), leaves);
    // The registry values of get and set ("EasyUO*n $var") are no table word.
    const std::set<std::string> beyondTheTable = {"easyuo*n"};
    for (const CommandItem* item : leaves) {
        const std::string text = core::Lower(item->caption);
        // The first word runs up to the first space or '('; "Random (<number>)" yields "random".
        const std::string first = text.substr(0, text.find_first_of(" ("));
        EXPECT_TRUE(core::LookupReserved(first) >= 0 || core::LookupStatement(first) >= 0 ||
                    beyondTheTable.contains(first))
            << item->caption;
    }
}

struct TooltipCase {
    const char* name;
    const char* line;
    std::size_t caret;
    std::optional<std::string> tooltip;
};

class CommandTooltip : public ::testing::TestWithParam<TooltipCase> {};

TEST_P(CommandTooltip, Shows) {
    const CommandMenu menu;
    EXPECT_EQ(menu.TooltipAt(GetParam().line, GetParam().caret), GetParam().tooltip);
}

// The tooltip belongs to the nearest known word at or before the caret. In "set #n random (5)"
// that is "random" rather than "set". A caret in the indent, before any word, shows nothing.
const TooltipCase kTooltips[] = {
    {"CaretInTheWord", "move 10 20", 2, "move <coord> [abs]"},
    {"CaretAfterTheParameters", "move 10 20", 10, "move <coord> [abs]"},
    {"AnyCase", "  MOVE 1 2", 10, "move <coord> [abs]"},
    {"CaretRightAfterTheWord", "wait 250", 4, "wait <delay>"},
    {"BareCaptionShowsNothing", "end_script", 3, std::nullopt},
    {"ElseShowsNothing", "else", 4, std::nullopt},
    // hits is known, but no caption holds " hits ": the walk stops there.
    {"KnownWordWithoutACaptionShowsNothing", "set #a hits", 11, std::nullopt},
    {"StatementBeforeNumbers", "drag 1 2 3 4", 12, "drag <source> <destination> [count]"},
    {"TheFirstCaptionHoldingTheWord", "set #a 5", 0, "set #<name> <var> [<operation> <var>]"},
    {"NoKnownWordOnTheLine", "foo bar 12", 10, std::nullopt},
    {"EmptyLine", "", 0, std::nullopt},
    {"CaretInTheIndentBeforeTheWord", "   if #a > 1", 1, std::nullopt},
    {"VariablesAreNotWords", "#count", 6, std::nullopt},
    {"FunctionsInsideParameters", "set #n random (5)", 16, "Random (<number>)"},
};

// Each case's name becomes its test's name, so the names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CommandTooltip, ::testing::ValuesIn(kTooltips),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CommandTooltipWord, StepsBackWordByWordOnTheCaretsLine) {
    EXPECT_EQ(TooltipWordAt("move 10 20", 10), "move");
    // Stepping back from the end reaches "abs" before "left", and the nearer known word wins.
    EXPECT_EQ(TooltipWordAt("left 1 2 abs", 12), "abs") << "abs is a known word of its own";
    EXPECT_EQ(TooltipWordAt("xyz qq", 6), std::nullopt);
}

}  // namespace
}  // namespace dravnik::ui
