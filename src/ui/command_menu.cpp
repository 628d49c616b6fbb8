#include "ui/command_menu.h"

#include <algorithm>
#include <utility>

#include "core/keywords.h"
#include "core/text.h"
#include "ui/editor_model.h"

namespace dravnik::ui {

namespace {

// The tree below is written with these: a leaf with a fixed caption, a leaf
// whose caption is an interface text, the same hidden, and submenus.
CommandItem Leaf(std::string caption, int text = 0) {
    CommandItem item;
    item.caption = std::move(caption);
    item.text = text;
    return item;
}

CommandItem Hidden(std::string caption) {
    CommandItem item = Leaf(std::move(caption));
    item.hidden = true;
    return item;
}

// A caption made of a fixed word and a text: "send" + text 250.
CommandItem Prefixed(std::string prefix, int text, std::string_view english) {
    CommandItem item = Leaf(prefix + std::string(english), text);
    item.prefix = std::move(prefix);
    return item;
}

CommandItem Action(std::string caption, int text, CommandKind kind) {
    CommandItem item = Leaf(std::move(caption), text);
    item.kind = kind;
    return item;
}

CommandItem Sub(std::string caption, int text, std::vector<CommandItem> items) {
    CommandItem item = Leaf(std::move(caption), text);
    item.kind = CommandKind::Submenu;
    item.items = std::move(items);
    return item;
}

std::vector<CommandItem> Leaves(std::initializer_list<const char*> captions) {
    std::vector<CommandItem> items;
    for (const char* c : captions) items.push_back(Leaf(c));
    return items;
}

std::vector<CommandItem> Join(std::vector<CommandItem> a, std::vector<CommandItem> b) {
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    return a;
}

constexpr std::string_view kSendParams = " <key [delay]> | <text>";  // text 250
constexpr std::string_view kExecParams = " <filename> [parameters]";  // text 290

std::vector<CommandItem> BuildTree() {
    std::vector<CommandItem> t;
    t.push_back(Action("Cut", 240, CommandKind::Cut));
    t.push_back(Action("Copy", 241, CommandKind::Copy));
    t.push_back(Action("Paste", 242, CommandKind::Paste));
    t.push_back(Action("Undo", 243, CommandKind::Undo));
    t.push_back(Sub("Variables", 245,
                    Join({Sub("Time", 246, Leaves({"Hour", "Min", "Sec", "Year", "Month", "Day", "Timer"})),
                          Sub("Char Parameters", 247,
                              Leaves({"Name", "Str", "Int", "Dex", "Hits", "Mana", "Stam", "Gold", "Wght", "Armor",
                                      "CharposX", "CharposY", "CharposZ", "CharDir", "LastMsg", "war", "hidden", "arun",
                                      "skills <number>", "spellname <number>", "fontcolor <number>", "psysresist",
                                      "fireresist", "coldresist", "poisresist", "enerresist", "luck", "damage",
                                      "hitsmax", "manamax", "stammax", "wghtmax", "damagemax", "followers",
                                      "followersmax"})),
                          Sub("Last objects", 248,
                              Leaves({"LastObjectID", "LastObjectType", "LastTargetID", "LastTargetX", "LastTargetY",
                                      "LastTargetZ", "LastTargetKind", "LastLiftedID", "LastSkill", "LastSpell",
                                      "LastStaticType"})),
                          Sub("Color, coordinates, screen", 383,
                              Leaves({"defX", "defY", "defXabs", "defYabs", "defColor", "screenheight", "screenwidth",
                                      "desktopheight", "desktopwidth", "monitorheight", "monitorwidth", "monitor"}))},
                         Leaves({"Target", "delimiter", "linedelay", "EasyUO*n $var"}))));
    t.push_back(Sub("Functions", 365,
                    Leaves({"Random (<number>)",
                            "Prompt ([!caption]<line1> [line2] [line3] [line4] [line5] [(timeout)])", "size (<var>)",
                            "FindColor (<StartX StartY EndX EndY ShiftX ShiftY (RequiredColor) ResultArray> [type "
                            "[count [deviation]]] [abs])",
                            "FindImage (StartX StartY EndX EndY (filename) ResultArray [type|handle [accuracy [count "
                            "[deviation]]]] [abs])",
                            "dec2hex (#b)", "hex2dec ($a)", "color (#x #y [handle] [abs])", "dayofweek (Year Month Day)",
                            "get color <#color> <#x> <#y> [handle] [abs]"})));
    t.push_back(Action("Plugins", 0, CommandKind::Plugins));
    t.push_back(Leaf("set #<name> <var> [<operation> <var>]", 252));
    t.push_back(Leaf("wait <delay>", 253));
    t.push_back(Leaf("waitfortarget [time]", 254));
    t.push_back(Sub(
        "Mouse", 255,
        Join({Leaf("get mouse_pos <#x> <#y> [abs]"), Leaf("move <coord> [abs]", 264),
              Leaf("drag <source> <destination> [count]", 265),
              Sub("simple", 0,
                  Leaves({"left <x> <y> [abs] [~^rlm]", "right", "middle", "double_left", "double_right",
                          "double_middle", "left_down", "left_up", "right_down", "right_up", "middle_down",
                          "middle_up"})),
              Sub("k", 0,
                  Leaves({"kleft <x> <y> [abs]", "kright", "kmiddle", "double_kleft", "double_kright",
                          "double_kmiddle", "kleft_down", "kleft_up", "kright_down", "kright_up", "kmiddle_down",
                          "kmiddle_up"})),
              Sub("p", 0,
                  Leaves({"pleft <x> <y> [abs] [~^rlm]", "pright", "pmiddle", "double_pleft", "double_pright",
                          "double_pmiddle", "pleft_down", "pleft_up", "pright_down", "pright_up", "pmiddle_down",
                          "pmiddle_up"})),
              Sub("wheel", 0,
                  Leaves({"wheel_down <x> <y> [abs] [~^rlm] count", "wheel_up", "pwheel_down", "pwheel_up",
                          "kwheel_down <x> <y> [abs] count", "kwheel_up <x> <y> [abs] count"}))},
             Leaves({"mousepos_x", "mousepos_y", "mouseposabs_x", "mouseposabs_y"}))));
    t.push_back(Sub("Keys", 379,
                    {Prefixed("send", 250, kSendParams), Prefixed("send217", 250, kSendParams),
                     Leaf("send_down <key> [time]"), Leaf("send_up <key>"), Leaf("sendex <key list>", 251),
                     Hidden("sendex_down"), Hidden("sendex_up"), Prefixed("post", 250, kSendParams),
                     Hidden("post_down <key> [time]"), Hidden("post_up <key>"), Leaf("set $var getlayout"),
                     Leaf("set $var setlayout (layout)"), Leaf("say [text]", 294)}));
    t.push_back(Sub("Cycles", 266,
                    {Leaf("break [level]", 267), Leaf("continue"), Leaf("repeat <count>", 268), Leaf("end_repeat"),
                     Leaf("for #<name> <start> <end> [step]", 269), Leaf("end_for"),
                     Leaf("while <var> <operation> <var> [<and | or | xor> ...]", 271),
                     Leaf("while <coord> <color> [color2]", 270), Leaf("while lastmsg <message>", 272),
                     Leaf("while_not <...>"), Leaf("end_while")}));
    t.push_back(Sub("Conditions", 273,
                    {Leaf("if <var> <operation> <var> [<and | or | xor> ...]", 275),
                     Leaf("if <coord> <color> [color2]", 274), Leaf("if lastmsg <message>", 276),
                     Leaf("if_not <...>"), Leaf("else"), Leaf("end_if")}));
    t.push_back(Sub("Sub-programms", 277,
                    {Leaf("call <name> [var1] [var2] ...", 278), Leaf("proc <name> [var1] [var2] ...", 279),
                     Leaf("end_proc"), Leaf("gosub <label>", 280), Leaf("return")}));
    t.push_back(Sub("Macros", 281,
                    {Leaf("macro_load <filename>", 282), Leaf("macro_play [count] [speed]", 283),
                     Leaf("macro_send <list of keys>")}));
    t.push_back(Sub("Arrays", 387,
                    Leaves({"load_array <%array> [#array_x] [#array_y] [#file_x] [#file_y] [#count_x] [#count_y] "
                            "[$filename]",
                            "save_array <%array> [#array_x] [#array_y] [#count_x] [#count_y] [$filename] [append]",
                            "init_arr %arr [(startRow [colCount [startCol]])] set of values",
                            "set %result indexOf ( %arr [noabs] [case] [[startRow [EndRow]] count] (text) )"})));
    t.push_back(Sub("Scripts", 284,
                    Join({Leaf("start_script <number>", 285), Leaf("stop_script [number | all]", 286),
                          Leaf("pause_script [number | all]", 287), Leaf("resume_script <number | all>", 288)},
                         Leaves({"load_script <scriptNumber> <file>", "set priority <0 | 1 | 2 | 3>",
                                 "set #a current_script", "set #a active_script", "get scripts %a"}))));
    t.push_back(Sub("Programms", 289,
                    {Prefixed("exec", 290, kExecParams), Prefixed("ExecAndWait", 290, kExecParams),
                     Leaf("terminate <window caption>", 291)}));
    t.push_back(Sub("Files", 0,
                    Leaves({"filecopy (<ExistingFileName> <NewFileName>)", "filerename (<OldFileName> <NewFileName>)",
                            "filedelete (<FileName>)", "filesetdate (<FileName> <Date> [Time])",
                            "filesetattr (<FileName> <Attributes>)", "msg filegetattr (<FileName>)",
                            "msg filegetdate (<FileName>)", "msg fileexists (<FileName>)", "dircreate (<Dir>)",
                            "dirremove (<Dir>)", "dir (%resultArray [Path [Filemask]])", "msg errorlevel"})));
    t.push_back(Sub("Windows", 0,
                    Leaves({"set windowpos [x] [y] [width] [height] [handle]",
                            "get windowpos <handle> [#X #Y [#width #height [#result]]]",
                            "set #var findwindow (<caption>)", "set workwindow <handle>",
                            "set #var getwindow (<handle> <direction>)", "set $var getwindowtext (<handle>)",
                            "set #result setwindowtext (<handle> <caption>)", "showwindow <handle> <state>",
                            "set #w windowfromcursor", "set #var workwindowpid"})));
    t.push_back(Sub("Memory", 0,
                    Leaves({"readmem <variable> <adress> <type> <size>",
                            "writemem <variable> <adress> <type> [result]"})));
    t.push_back(Sub("Clipboard", 0, Leaves({"set clipboard <var | text>", "get clipboard <$var | %var>"})));
    t.push_back(Sub("Strings", 482,
                    Leaves({"set #n PosEx (SubStr String [Offset=1])", "set $s Copy (String Index Count)",
                            "set $s Delete (String Index Count)", "set $s Insert (Source String Index)",
                            "get number <#var> <#pos> <$string>", "get word <$var> <#pos> <$string>",
                            "set $w getselectedtext", "set $w setselectedtext (text)", "is_real (x)", "is_string (x)",
                            "chr (val)", "ord (str)", "string_replace (str substr newstr [all])",
                            "string_count (substr str)", "string_lower (str)", "string_upper (str)",
                            "string_letters (str)", "string_digits (str)"})));
    t.push_back(Sub("Numbers", 494,
                    Leaves({"abs (x)", "round (x)", "floor (x)", "ceil (x)", "frac (x)", "sqrt (x)", "power (x n)",
                            "exp (x)", "ln (x)", "log (n x)", "sin (x)", "cos (x)", "tan (x)", "arcsin (x)",
                            "arccos (x)", "arctan (x)", "degtorad (x)", "radtodeg (x)", "trunc (x)",
                            "minx (val1 val2 val3 ...)", "maxx (val1 val2 val3 ...)", "mean (val1 val2 val3 ...)",
                            "point_distance (x1 y1 x2 y2)", "point_direction (x1 y1 x2 y2)", "lengthdir_x (len dir)",
                            "lengthdir_y (len dir)", "Pi"})));
    t.push_back(Sub("Display Messages", 483,
                    {Leaf("set logging [option | text]"), Leaf("msg [text]", 295),
                     Leaf("hint ([fontSize fontColor [posX posY [width height]]] (any text))"), Leaf("hint [text]"),
                     Leaf("alarm [filename]", 296), Leaf("flash [parameter]", 297)}));
    t.push_back(Leaf("injection <command> [; command...]", 292));
    t.push_back(Leaf("goto <label>", 293));
    t.push_back(Leaf("printscreen <handle> <x> <y> <width> <heigth> <path>"));
    t.push_back(Leaf("end_script"));
    return t;
}

void LocalizeAll(std::vector<CommandItem>& items, const std::function<std::string(int)>& text) {
    for (CommandItem& item : items) {
        if (item.text) {
            std::string t = text(item.text);
            if (!t.empty()) item.caption = item.prefix + t;
        }
        LocalizeAll(item.items, text);
    }
}

const CommandItem* FirstHolding(const std::vector<CommandItem>& items, const std::string& pattern) {
    for (const CommandItem& item : items) {
        if (const CommandItem* inner = FirstHolding(item.items, pattern)) return inner;
        if ((" " + core::Lower(item.caption)).find(pattern) != std::string::npos) return &item;
    }
    return nullptr;
}

bool IsKnownWord(const std::string& lowerWord) {
    return core::LookupReserved(lowerWord) >= 0 || core::LookupStatement(lowerWord) >= 0;
}

}  // namespace

std::string InsertionText(std::string_view caption) {
    std::string text = core::Lower(caption);
    std::size_t cut = text.find('<');
    if (cut == std::string::npos) cut = text.find('[');
    if (cut != std::string::npos) text.resize(cut);
    return text;
}

CommandMenu::CommandMenu() : items_(BuildTree()) {}

void CommandMenu::Localize(const std::function<std::string(int)>& text) { LocalizeAll(items_, text); }

void CommandMenu::SetPlugins(const std::vector<actions::PluginMenu>& plugins) {
    for (CommandItem& item : items_) {
        if (item.kind != CommandKind::Plugins) continue;
        item.items.clear();
        for (const actions::PluginMenu& library : plugins) {
            CommandItem sub = Sub(library.caption, 0, {});
            for (const actions::PluginMenuItem& f : library.items) {
                CommandItem leaf = Action(f.caption, 0, CommandKind::Plugin);
                leaf.insertText = f.insertText;
                sub.items.push_back(std::move(leaf));
            }
            item.items.push_back(std::move(sub));
        }
    }
}

std::optional<std::string> CommandMenu::InsertTextOf(const CommandItem& item) {
    if (item.kind == CommandKind::Insert) return InsertionText(item.caption);
    if (item.kind == CommandKind::Plugin) return item.insertText;
    return std::nullopt;
}

std::optional<std::string> CommandMenu::TooltipForWord(std::string_view word) const {
    const std::string pattern = " " + std::string(word) + " ";
    if (const CommandItem* item = FirstHolding(items_, pattern)) return item->caption;
    return std::nullopt;
}

std::optional<std::string> TooltipWordAt(std::string_view line, std::size_t caretColumn) {
    std::size_t pos = std::min(caretColumn, line.size());
    for (;;) {
        // The word around pos: a run of word characters it stands in or ends.
        std::size_t start = pos, end = pos;
        while (start > 0 && IsEditorWordChar(line[start - 1])) --start;
        while (end < line.size() && IsEditorWordChar(line[end])) ++end;
        std::string word = core::Lower(line.substr(start, end - start));
        if (!word.empty() && IsKnownWord(word)) return word;
        // The start of the word before it, on this line only.
        std::size_t p = start;
        while (p > 0 && !IsEditorWordChar(line[p - 1])) --p;
        if (p == 0) return std::nullopt;
        while (p > 0 && IsEditorWordChar(line[p - 1])) --p;
        pos = p;
    }
}

std::optional<std::string> CommandMenu::TooltipAt(std::string_view line, std::size_t caretColumn) const {
    const std::optional<std::string> word = TooltipWordAt(line, caretColumn);
    if (!word) return std::nullopt;
    return TooltipForWord(*word);
}

}  // namespace dravnik::ui
