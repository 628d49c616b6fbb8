/*
 * Builds the script editor's command menu as a tree of CommandItems, puts interface texts into its
 * captions, fills the Plugins entry from plugin lists, and finds tooltips. Leaf, Statement, Action
 * and Sub make the items, and Entry lets the lists in BuildTree mix statements, fixed captions and
 * made items. TooltipAt finds the nearest known word at or before the caret on its line. It
 * returns the caption of the first item, searched depth first, that holds that word between
 * spaces.
 */
#include "ui/command_menu.h"

#include <algorithm>
#include <utility>

#include "core/codepage.h"
#include "core/keywords.h"
#include "core/text.h"
#include "ui/editor_model.h"

namespace dravnik::ui {

namespace {

using core::Stmt;

// The tree below is written with these: a statement's own item as its row
// in the keyword table gives it, leaves with a fixed caption or an interface
// text for the other words and forms, and submenus.
CommandItem Leaf(std::string caption, int text = 0) {
    CommandItem item;
    item.caption = std::move(caption);
    // A text of 0 means no interface text, and LocalizeAll then leaves the caption as written.
    item.text = text;
    return item;
}

// The caption and text number come from the statement's row in the keyword table. A Hidden row
// still gets an item, only marked hidden.
CommandItem Statement(Stmt statement) {
    const core::StatementRow& row = core::StatementRowOf(statement);
    CommandItem item = Leaf(std::string(row.caption), row.text);
    item.hidden = row.menu == core::MenuEntry::Hidden;
    // "send" + text 250: the caption's first word (the statement's word, as
    // the caption spells it) stays in every language.
    if (row.menu == core::MenuEntry::WordAndText) item.prefix = std::string(row.caption.substr(0, row.word.size()));
    return item;
}

// An item that a command of its own kind handles, instead of inserting text.
CommandItem Action(std::string caption, int text, CommandKind kind) {
    CommandItem item = Leaf(std::move(caption), text);
    item.kind = kind;
    return item;
}

// One entry of a submenu's list: a statement's own item, a fixed caption,
// or an item made above (a leaf with a text, a submenu). Not explicit, so
// that the lists below read as the menus do.
struct Entry {
    Entry(Stmt statement) : item(Statement(statement)) {}
    // A fixed caption has text 0, so localization never replaces it.
    Entry(const char* caption) : item(Leaf(caption)) {}
    Entry(CommandItem made) : item(std::move(made)) {}
    CommandItem item;
};

// Each entry's item is copied, because an initializer_list gives only const access to its
// elements.
std::vector<CommandItem> Items(std::initializer_list<Entry> entries) {
    std::vector<CommandItem> items;
    items.reserve(entries.size());
    for (const Entry& e : entries) items.push_back(e.item);
    return items;
}

// The submenu's text number localizes only its own caption; its entries keep their own numbers.
CommandItem Sub(std::string caption, int text, std::initializer_list<Entry> entries) {
    CommandItem item = Leaf(std::move(caption), text);
    item.kind = CommandKind::Submenu;
    item.items = Items(entries);
    return item;
}

// The order of the menu, and the items of the words that are no statement
// (values, functions, the forms of set and get), are written out here.
std::vector<CommandItem> BuildTree() {
    // Items with text 0 keep their English caption in every language, such as the Plugins action
    // and the Files, Windows, Memory and Clipboard submenus. The Plugins action starts with no
    // items until SetPlugins fills it.
    return Items({
        Action("Cut", 240, CommandKind::Cut),
        Action("Copy", 241, CommandKind::Copy),
        Action("Paste", 242, CommandKind::Paste),
        Action("Undo", 243, CommandKind::Undo),
        Sub("Variables", 245,
            {Sub("Time", 246, {"Hour", "Min", "Sec", "Year", "Month", "Day", "Timer"}),
             Sub("Char Parameters", 247,
                 {"Name", "Str", "Int", "Dex", "Hits", "Mana", "Stam", "Gold", "Wght", "Armor", "CharposX", "CharposY",
                  "CharposZ", "CharDir", "LastMsg", "war", "hidden", "arun", "skills <number>", "spellname <number>",
                  "fontcolor <number>", "psysresist", "fireresist", "coldresist", "poisresist", "enerresist", "luck",
                  "damage", "hitsmax", "manamax", "stammax", "wghtmax", "damagemax", "followers", "followersmax"}),
             Sub("Last objects", 248,
                 {"LastObjectID", "LastObjectType", "LastTargetID", "LastTargetX", "LastTargetY", "LastTargetZ",
                  "LastTargetKind", "LastLiftedID", "LastSkill", "LastSpell", "LastStaticType"}),
             Sub("Color, coordinates, screen", 383,
                 {"defX", "defY", "defXabs", "defYabs", "defColor", "screenheight", "screenwidth", "desktopheight",
                  "desktopwidth", "monitorheight", "monitorwidth", "monitor"}),
             "Target", "delimiter", "linedelay", "EasyUO*n $var"}),
        Sub("Functions", 365,
            {"Random (<number>)", "Prompt ([!caption]<line1> [line2] [line3] [line4] [line5] [(timeout)])",
             "size (<var>)",
             "FindColor (<StartX StartY EndX EndY ShiftX ShiftY (RequiredColor) ResultArray> [type [count "
             "[deviation]]] [abs])",
             "FindImage (StartX StartY EndX EndY (filename) ResultArray [type|handle [accuracy [count "
             "[deviation]]]] [abs])",
             "dec2hex (#b)", "hex2dec ($a)", "color (#x #y [handle] [abs])", "dayofweek (Year Month Day)",
             "get color <#color> <#x> <#y> [handle] [abs]"}),
        Action("Plugins", 0, CommandKind::Plugins),
        Stmt::Set,
        Stmt::Wait,
        Stmt::Waitfortarget,
        Sub("Mouse", 255,
            {"get mouse_pos <#x> <#y> [abs]", Stmt::Move, Stmt::Drag,
             Sub("simple", 0,
                 {Stmt::Left, Stmt::Right, Stmt::Middle, Stmt::DoubleLeft, Stmt::DoubleRight, Stmt::DoubleMiddle,
                  Stmt::LeftDown, Stmt::LeftUp, Stmt::RightDown, Stmt::RightUp, Stmt::MiddleDown, Stmt::MiddleUp}),
             Sub("k", 0,
                 {Stmt::Kleft, Stmt::Kright, Stmt::Kmiddle, Stmt::DoubleKleft, Stmt::DoubleKright,
                  Stmt::DoubleKmiddle, Stmt::KleftDown, Stmt::KleftUp, Stmt::KrightDown, Stmt::KrightUp,
                  Stmt::KmiddleDown, Stmt::KmiddleUp}),
             Sub("p", 0,
                 {Stmt::Pleft, Stmt::Pright, Stmt::Pmiddle, Stmt::DoublePleft, Stmt::DoublePright,
                  Stmt::DoublePmiddle, Stmt::PleftDown, Stmt::PleftUp, Stmt::PrightDown, Stmt::PrightUp,
                  Stmt::PmiddleDown, Stmt::PmiddleUp}),
             Sub("wheel", 0,
                 {Stmt::WheelDown, Stmt::WheelUp, Stmt::PwheelDown, Stmt::PwheelUp, Stmt::KwheelDown,
                  Stmt::KwheelUp}),
             "mousepos_x", "mousepos_y", "mouseposabs_x", "mouseposabs_y"}),
        Sub("Keys", 379,
            {Stmt::Send, Stmt::Send217, Stmt::SendDown, Stmt::SendUp, Stmt::Sendex, Stmt::SendexDown,
             Stmt::SendexUp, Stmt::Post, Stmt::PostDown, Stmt::PostUp, "set $var getlayout",
             "set $var setlayout (layout)", Stmt::Say}),
        Sub("Cycles", 266,
            {Stmt::Break, Stmt::Continue, Stmt::Repeat, Stmt::EndRepeat, Stmt::For, Stmt::EndFor, Stmt::While,
             Leaf("while <coord> <color> [color2]", 270), Leaf("while lastmsg <message>", 272), Stmt::WhileNot,
             Stmt::EndWhile}),
        Sub("Conditions", 273,
            {Stmt::If, Leaf("if <coord> <color> [color2]", 274), Leaf("if lastmsg <message>", 276), Stmt::IfNot,
             Stmt::Else, Stmt::EndIf}),
        Sub("Sub-programms", 277, {Stmt::Call, Stmt::Proc, Stmt::EndProc, Stmt::Gosub, Stmt::Return}),
        Sub("Macros", 281, {Stmt::MacroLoad, Stmt::MacroPlay, Stmt::MacroSend}),
        Sub("Arrays", 387,
            {Stmt::LoadArray, Stmt::SaveArray, Stmt::InitArr,
             "set %result indexOf ( %arr [noabs] [case] [[startRow [EndRow]] count] (text) )"}),
        Sub("Scripts", 284,
            {Stmt::StartScript, Stmt::StopScript, Stmt::PauseScript, Stmt::ResumeScript, Stmt::LoadScript,
             "set priority <0 | 1 | 2 | 3>", "set #a current_script", "set #a active_script", "get scripts %a"}),
        Sub("Programms", 289, {Stmt::Exec, Stmt::Execandwait, Stmt::Terminate}),
        Sub("Files", 0,
            {Stmt::Filecopy, Stmt::Filerename, Stmt::Filedelete, Stmt::Filesetdate, Stmt::Filesetattr,
             "msg filegetattr (<FileName>)", "msg filegetdate (<FileName>)", "msg fileexists (<FileName>)",
             Stmt::Dircreate, Stmt::Dirremove, Stmt::Dir, "msg errorlevel"}),
        Sub("Windows", 0,
            {"set windowpos [x] [y] [width] [height] [handle]",
             "get windowpos <handle> [#X #Y [#width #height [#result]]]", "set #var findwindow (<caption>)",
             "set workwindow <handle>", "set #var getwindow (<handle> <direction>)",
             "set $var getwindowtext (<handle>)", "set #result setwindowtext (<handle> <caption>)", Stmt::Showwindow,
             "set #w windowfromcursor", "set #var workwindowpid"}),
        Sub("Memory", 0, {Stmt::Readmem, Stmt::Writemem}),
        Sub("Clipboard", 0, {"set clipboard <var | text>", "get clipboard <$var | %var>"}),
        Sub("Strings", 482,
            {"set #n PosEx (SubStr String [Offset=1])", "set $s Copy (String Index Count)",
             "set $s Delete (String Index Count)", "set $s Insert (Source String Index)",
             "get number <#var> <#pos> <$string>", "get word <$var> <#pos> <$string>", "set $w getselectedtext",
             "set $w setselectedtext (text)", "is_real (x)", "is_string (x)", "chr (val)", "ord (str)",
             "string_replace (str substr newstr [all])", "string_count (substr str)", "string_lower (str)",
             "string_upper (str)", "string_letters (str)", "string_digits (str)"}),
        Sub("Numbers", 494,
            {"abs (x)", "round (x)", "floor (x)", "ceil (x)", "frac (x)", "sqrt (x)", "power (x n)", "exp (x)",
             "ln (x)", "log (n x)", "sin (x)", "cos (x)", "tan (x)", "arcsin (x)", "arccos (x)", "arctan (x)",
             "degtorad (x)", "radtodeg (x)", "trunc (x)", "minx (val1 val2 val3 ...)", "maxx (val1 val2 val3 ...)",
             "mean (val1 val2 val3 ...)", "point_distance (x1 y1 x2 y2)", "point_direction (x1 y1 x2 y2)",
             "lengthdir_x (len dir)", "lengthdir_y (len dir)", "Pi"}),
        Sub("Display Messages", 483,
            {"set logging [option | text]", Stmt::Msg, Stmt::Hint, "hint [text]", Stmt::Alarm, Stmt::Flash}),
        Stmt::Injection,
        Stmt::Goto,
        Stmt::Printscreen,
        Stmt::EndScript,
    });
}

// Recurses through every level. An item with no text number, or whose looked-up text is empty,
// keeps its current caption. The prefix is stored apart from the caption, so localizing again with
// another language rebuilds the caption cleanly.
void LocalizeAll(std::vector<CommandItem>& items, const std::function<std::string(int)>& text) {
    for (CommandItem& item : items) {
        if (item.text) {
            std::string t = text(item.text);
            if (!t.empty()) item.caption = item.prefix + t;
        }
        LocalizeAll(item.items, text);
    }
}

// Children are searched before the item itself, so the deepest match in the first branch that
// holds the word wins. The caption is lowercased and given a leading space, so a word at its start
// matches. Because the pattern ends in a space, a word that ends the caption never matches; "
// target " is not found in " target".
const CommandItem* FirstHolding(const std::vector<CommandItem>& items, const std::string& pattern) {
    for (const CommandItem& item : items) {
        if (const CommandItem* inner = FirstHolding(item.items, pattern)) return inner;
        if ((" " + core::Lower(item.caption)).find(pattern) != std::string::npos) return &item;
    }
    return nullptr;
}

// Each lookup gives an index of 0 or more when it finds the word, so either table makes the word
// known.
bool IsKnownWord(const std::string& lowerWord) {
    return core::LookupReserved(lowerWord) >= 0 || core::LookupStatement(lowerWord) >= 0;
}

}  // namespace

// Cuts at the first '<', and at the first '[' only when there is no '<', so placeholders are not
// inserted. "set logging [option | text]" gives "set logging ". "Prompt ([!caption]<line1> ..."
// gives "prompt ([!caption]", because the '<' wins over the earlier '['. The text is converted to
// CP1251 before it is lowercased.
std::string InsertionText(std::string_view caption) {
    std::string text = core::Lower(core::Utf8ToCp1251(caption));
    std::size_t cut = text.find('<');
    if (cut == std::string::npos) cut = text.find('[');
    if (cut != std::string::npos) text.resize(cut);
    return text;
}

// Captions stay English until Localize is called.
CommandMenu::CommandMenu() : items_(BuildTree()) {}

void CommandMenu::Localize(const std::function<std::string(int)>& text) { LocalizeAll(items_, text); }

// Only top-level items are searched, where BuildTree puts the Plugins action. Each call replaces
// its items rather than adding to them, with one submenu per library. Captions are converted from
// CP1251 to UTF-8 and have text 0, so Localize leaves them alone, while the insert text is kept as
// the plugin gives it.
void CommandMenu::SetPlugins(const std::vector<actions::PluginMenu>& plugins) {
    for (CommandItem& item : items_) {
        if (item.kind != CommandKind::Plugins) continue;
        item.items.clear();
        for (const actions::PluginMenu& library : plugins) {
            CommandItem sub = Sub(core::Cp1251ToUtf8(library.caption), 0, {});
            for (const actions::PluginMenuItem& f : library.items) {
                CommandItem leaf = Action(core::Cp1251ToUtf8(f.caption), 0, CommandKind::Plugin);
                leaf.insertText = f.insertText;
                sub.items.push_back(std::move(leaf));
            }
            item.items.push_back(std::move(sub));
        }
    }
}

// Insert items derive their text from their caption, while plugin items carry text of their own.
// Every other kind, such as a submenu or Cut, inserts nothing.
std::optional<std::string> CommandMenu::InsertTextOf(const CommandItem& item) {
    if (item.kind == CommandKind::Insert) return InsertionText(item.caption);
    if (item.kind == CommandKind::Plugin) return item.insertText;
    return std::nullopt;
}

// Spaces on both sides keep a word from matching inside a longer word. The caption returned is the
// current one, localized if Localize has run.
std::optional<std::string> CommandMenu::TooltipForWord(std::string_view word) const {
    const std::string pattern = " " + std::string(word) + " ";
    if (const CommandItem* item = FirstHolding(items_, pattern)) return item->caption;
    return std::nullopt;
}

// The caret is clamped to the line's length. If the word at the caret is not a known keyword, the
// search steps back one word at a time. For "msg xyz" with the caret after "xyz", an unknown "xyz"
// leads to "msg", which is checked next.
std::optional<std::string> TooltipWordAt(std::string_view line, std::size_t caretColumn) {
    std::size_t pos = std::min(caretColumn, line.size());
    for (;;) {
        // The word around pos: a run of word characters it stands in or ends.
        std::size_t start = pos, end = pos;
        while (start > 0 && IsEditorWordChar(line[start - 1])) --start;
        while (end < line.size() && IsEditorWordChar(line[end])) ++end;
        // Lowercased because the keyword lookups are given lowercase words.
        std::string word = core::Lower(line.substr(start, end - start));
        if (!word.empty() && IsKnownWord(word)) return word;
        // The start of the word before it, on this line only.
        std::size_t p = start;
        while (p > 0 && !IsEditorWordChar(line[p - 1])) --p;
        // Only non-word characters lie before this word, so there is no earlier word on the line
        // to try.
        if (p == 0) return std::nullopt;
        while (p > 0 && IsEditorWordChar(line[p - 1])) --p;
        pos = p;
    }
}

// Finds the word first, then the menu caption holding it; either step can come up empty.
std::optional<std::string> CommandMenu::TooltipAt(std::string_view line, std::size_t caretColumn) const {
    const std::optional<std::string> word = TooltipWordAt(line, caretColumn);
    if (!word) return std::nullopt;
    return TooltipForWord(*word);
}

}  // namespace dravnik::ui
