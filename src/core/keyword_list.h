// The keyword table: 311 words in a fixed order that the interpreter, the
// substitution of values and the editor's colouring share. Indexes 0 to 193
// are the reserved words (values, functions, colour names and the names set
// and get accept), 194 to 310 the statements. Empty entries hold the
// positions of the words after them.
//
// ORDER KEYWORDS: the positions are part of the language; never reorder.
//
// Each row carries what the places that know a word need of it, so that a
// new statement is one row here and one handler in its family's file:
//   reserved words: X(Identifier, "word", class)
//   statements:     X(Identifier, "word", class, parameters, menu, "caption", text)
// class       the editor's colour class (WordClass; None: coloured as a plain name)
// parameters  which words Param takes as written (ParamRule, keywords.h)
// menu        whether the command menu has an item of the statement's own
//             (MenuEntry): NoMenu, Item, Hidden, or WordAndText, whose
//             caption is its first word followed by interface text `text`
// caption     that item's caption in English (the built-in fixed caption);
//             `text` is the interface text that replaces it (0: none)
// A word in both ranges (log, eval) has one class in both rows.
#pragma once

// The colour classes in the order of their attributes in the settings file.
#define DRAVNIK_WORD_CLASSES(X) \
    X(Time) X(CharParam) X(LastObject) X(ColorAndCord) X(Function) X(Macros) X(Mouse) X(Keyboard) X(For) X(If) \
    X(Sub) X(Array) X(Script) X(Proc) X(Windows) X(Memory) X(Msg) X(Wait) X(Other) X(Get) X(EndScript) X(Plugin)

#define DRAVNIK_RESERVED_WORDS(X) \
    X(Name, "name", CharParam) /* 0 */ \
    X(Gold, "gold", CharParam) /* 1 */ \
    X(Wght, "wght", CharParam) /* 2 */ \
    X(Armor, "armor", CharParam) /* 3 */ \
    X(Hits, "hits", CharParam) /* 4 */ \
    X(Mana, "mana", CharParam) /* 5 */ \
    X(Stam, "stam", CharParam) /* 6 */ \
    X(Lastmsg, "lastmsg", CharParam) /* 7 */ \
    X(Coordx, "coordx", None) /* 8 */ \
    X(Coordy, "coordy", None) /* 9 */ \
    X(Min, "min", Time) /* 10 */ \
    X(Hour, "hour", Time) /* 11 */ \
    X(Sec, "sec", Time) /* 12 */ \
    X(Str, "str", CharParam) /* 13 */ \
    X(Int, "int", CharParam) /* 14 */ \
    X(Dex, "dex", CharParam) /* 15 */ \
    X(Chardir, "chardir", CharParam) /* 16 */ \
    X(Timer, "timer", Time) /* 17 */ \
    X(Lastobjectid, "lastobjectid", LastObject) /* 18 */ \
    X(Lastobjecttype, "lastobjecttype", LastObject) /* 19 */ \
    X(Lasttargetid, "lasttargetid", LastObject) /* 20 */ \
    X(Lasttargetx, "lasttargetx", LastObject) /* 21 */ \
    X(Lasttargety, "lasttargety", LastObject) /* 22 */ \
    X(Lasttargetz, "lasttargetz", LastObject) /* 23 */ \
    X(Lasttargetkind, "lasttargetkind", LastObject) /* 24 */ \
    X(Lastliftedid, "lastliftedid", LastObject) /* 25 */ \
    X(Lastskill, "lastskill", LastObject) /* 26 */ \
    X(Lastspell, "lastspell", LastObject) /* 27 */ \
    X(Laststatictype, "laststatictype", LastObject) /* 28 */ \
    X(Coordz, "coordz", None) /* 29 */ \
    X(Target, "target", CharParam) /* 30 */ \
    X(Charposx, "charposx", CharParam) /* 31 */ \
    X(Charposy, "charposy", CharParam) /* 32 */ \
    X(Charposz, "charposz", CharParam) /* 33 */ \
    X(Lastobject, "lastobject", None) /* 34 */ \
    X(Lasttarget, "lasttarget", None) /* 35 */ \
    X(Skills, "skills", CharParam) /* 36 */ \
    X(War, "war", CharParam) /* 37 */ \
    X(Hidden, "hidden", CharParam) /* 38 */ \
    X(Arun, "arun", CharParam) /* 39 */ \
    X(Delimiter, "delimiter", ColorAndCord) /* 40 */ \
    X(Spellname, "spellname", CharParam) /* 41 */ \
    X(Windowpos, "windowpos", Windows) /* 42 */ \
    X(Findwindow, "findwindow", Windows) /* 43 */ \
    X(Workwindow, "workwindow", Windows) /* 44 */ \
    X(Random, "random", Function) /* 45 */ \
    X(Getwindow, "getwindow", Windows) /* 46 */ \
    X(Getwindowtext, "getwindowtext", Windows) /* 47 */ \
    X(MousePos, "mouse_pos", Mouse) /* 48 */ \
    X(Color, "color", Other) /* 49 */ \
    X(Number, "number", Other) /* 50 */ \
    X(Word, "word", Other) /* 51 */ \
    X(Xxx, "xxx", None) /* 52 */ \
    X(Year, "year", Time) /* 53 */ \
    X(Month, "month", Time) /* 54 */ \
    X(Day, "day", Time) /* 55 */ \
    X(Priority, "priority", Script) /* 56 */ \
    X(Prompt, "prompt", Function) /* 57 */ \
    X(Setwindowtext, "setwindowtext", Windows) /* 58 */ \
    X(Psysresist, "psysresist", CharParam) /* 59 */ \
    X(Fireresist, "fireresist", CharParam) /* 60 */ \
    X(Coldresist, "coldresist", CharParam) /* 61 */ \
    X(Poisresist, "poisresist", CharParam) /* 62 */ \
    X(Enerresist, "enerresist", CharParam) /* 63 */ \
    X(Luck, "luck", CharParam) /* 64 */ \
    X(Damage, "damage", CharParam) /* 65 */ \
    X(Hitsmax, "hitsmax", CharParam) /* 66 */ \
    X(Manamax, "manamax", CharParam) /* 67 */ \
    X(Stammax, "stammax", CharParam) /* 68 */ \
    X(Wghtmax, "wghtmax", CharParam) /* 69 */ \
    X(Damagemax, "damagemax", CharParam) /* 70 */ \
    X(Followers, "followers", CharParam) /* 71 */ \
    X(Followersmax, "followersmax", CharParam) /* 72 */ \
    X(Linedelay, "linedelay", Wait) /* 73 */ \
    X(Fontcolor, "fontcolor", CharParam) /* 74 */ \
    X(Findcolor, "findcolor", Function) /* 75 */ \
    X(Size, "size", Function) /* 76 */ \
    X(Clipboard, "clipboard", Other) /* 77 */ \
    X(Logging, "logging", Msg) /* 78 */ \
    X(Getlayout, "getlayout", Keyboard) /* 79 */ \
    X(Setlayout, "setlayout", Keyboard) /* 80 */ \
    X(Windowfromcursor, "windowfromcursor", Function) /* 81 */ \
    X(Getselectedtext, "getselectedtext", Windows) /* 82 */ \
    X(Setselectedtext, "setselectedtext", Windows) /* 83 */ \
    X(Scripts, "scripts", Script) /* 84 */ \
    X(CurrentScript, "current_script", Script) /* 85 */ \
    X(ActiveScript, "active_script", Script) /* 86 */ \
    X(Hex2dec, "hex2dec", Function) /* 87 */ \
    X(Dec2hex, "dec2hex", Function) /* 88 */ \
    X(Findimage, "findimage", Function) /* 89 */ \
    X(Defcolor, "defcolor", ColorAndCord) /* 90 */ \
    X(Defx, "defx", ColorAndCord) /* 91 */ \
    X(Defy, "defy", ColorAndCord) /* 92 */ \
    X(Defxabs, "defxabs", ColorAndCord) /* 93 */ \
    X(Defyabs, "defyabs", ColorAndCord) /* 94 */ \
    X(Workwindowpid, "workwindowpid", Windows) /* 95 */ \
    X(Posex, "posex", Other) /* 96 */ \
    X(Copy, "copy", Other) /* 97 */ \
    X(Delete, "delete", Other) /* 98 */ \
    X(Insert, "insert", Other) /* 99 */ \
    X(Errorlevel, "errorlevel", Proc) /* 100 */ \
    X(Screenheight, "screenheight", ColorAndCord) /* 101 */ \
    X(Screenwidth, "screenwidth", ColorAndCord) /* 102 */ \
    X(Desktopheight, "desktopheight", ColorAndCord) /* 103 */ \
    X(Desktopwidth, "desktopwidth", ColorAndCord) /* 104 */ \
    X(Monitorheight, "monitorheight", ColorAndCord) /* 105 */ \
    X(Monitorwidth, "monitorwidth", ColorAndCord) /* 106 */ \
    X(Monitor, "monitor", ColorAndCord) /* 107 */ \
    X(Indexof, "indexof", Other) /* 108 */ \
    X(Fileexists, "fileexists", Proc) /* 109 */ \
    X(Filegetattr, "filegetattr", Proc) /* 110 */ \
    X(Filegetdate, "filegetdate", Proc) /* 111 */ \
    X(Windowfrompoint, "windowfrompoint", Function) /* 112 */ \
    X(MouseposX, "mousepos_x", Mouse) /* 113 */ \
    X(MouseposY, "mousepos_y", Mouse) /* 114 */ \
    X(MouseposabsX, "mouseposabs_x", Mouse) /* 115 */ \
    X(MouseposabsY, "mouseposabs_y", Mouse) /* 116 */ \
    X(Abs, "abs", Function) /* 117 */ \
    X(Round, "round", Function) /* 118 */ \
    X(Floor, "floor", Function) /* 119 */ \
    X(Ceil, "ceil", Function) /* 120 */ \
    X(Frac, "frac", Function) /* 121 */ \
    X(Sqrt, "sqrt", Function) /* 122 */ \
    X(Power, "power", Function) /* 123 */ \
    X(Exp, "exp", Function) /* 124 */ \
    X(Ln, "ln", Function) /* 125 */ \
    X(Log, "log", Msg) /* 126 */ \
    X(Sin, "sin", Function) /* 127 */ \
    X(Cos, "cos", Function) /* 128 */ \
    X(Tan, "tan", Function) /* 129 */ \
    X(Arcsin, "arcsin", Function) /* 130 */ \
    X(Arccos, "arccos", Function) /* 131 */ \
    X(Arctan, "arctan", Function) /* 132 */ \
    X(Degtorad, "degtorad", Function) /* 133 */ \
    X(Radtodeg, "radtodeg", Function) /* 134 */ \
    X(Trunc, "trunc", Function) /* 135 */ \
    X(Pi, "pi", Function) /* 136 */ \
    X(Minx, "minx", Function) /* 137 */ \
    X(Maxx, "maxx", Function) /* 138 */ \
    X(Mean, "mean", Function) /* 139 */ \
    X(Free140, "", None) /* 140 */ \
    X(PointDistance, "point_distance", Function) /* 141 */ \
    X(PointDirection, "point_direction", Function) /* 142 */ \
    X(LengthdirX, "lengthdir_x", Function) /* 143 */ \
    X(LengthdirY, "lengthdir_y", Function) /* 144 */ \
    X(IsReal, "is_real", Function) /* 145 */ \
    X(IsString, "is_string", Function) /* 146 */ \
    X(Chr, "chr", Function) /* 147 */ \
    X(Ord, "ord", Function) /* 148 */ \
    X(StringReplace, "string_replace", Function) /* 149 */ \
    X(StringCount, "string_count", Function) /* 150 */ \
    X(StringLower, "string_lower", Function) /* 151 */ \
    X(StringUpper, "string_upper", Function) /* 152 */ \
    X(StringLetters, "string_letters", Function) /* 153 */ \
    X(StringDigits, "string_digits", Function) /* 154 */ \
    X(Free155, "", None) /* 155 */ \
    X(Free156, "", None) /* 156 */ \
    X(Free157, "", None) /* 157 */ \
    X(Free158, "", None) /* 158 */ \
    X(Dayofweek, "dayofweek", Function) /* 159 */ \
    X(Claqua, "claqua", ColorAndCord) /* 160 */ \
    X(Clblack, "clblack", ColorAndCord) /* 161 */ \
    X(Clblue, "clblue", ColorAndCord) /* 162 */ \
    X(Cldkgray, "cldkgray", ColorAndCord) /* 163 */ \
    X(Clfuchsia, "clfuchsia", ColorAndCord) /* 164 */ \
    X(Clgray, "clgray", ColorAndCord) /* 165 */ \
    X(Clgreen, "clgreen", ColorAndCord) /* 166 */ \
    X(Cllime, "cllime", ColorAndCord) /* 167 */ \
    X(Clltgray, "clltgray", ColorAndCord) /* 168 */ \
    X(Clmaroon, "clmaroon", ColorAndCord) /* 169 */ \
    X(Clnavy, "clnavy", ColorAndCord) /* 170 */ \
    X(Clolive, "clolive", ColorAndCord) /* 171 */ \
    X(Clpurple, "clpurple", ColorAndCord) /* 172 */ \
    X(Clred, "clred", ColorAndCord) /* 173 */ \
    X(Clsilver, "clsilver", ColorAndCord) /* 174 */ \
    X(Clteal, "clteal", ColorAndCord) /* 175 */ \
    X(Clwhite, "clwhite", ColorAndCord) /* 176 */ \
    X(Clyellow, "clyellow", ColorAndCord) /* 177 */ \
    X(Shownames, "shownames", CharParam) /* 178 */ \
    X(Transparency, "transparency", CharParam) /* 179 */ \
    X(Pathfinding, "pathfinding", CharParam) /* 180 */ \
    X(Criminalactions, "criminalactions", CharParam) /* 181 */ \
    X(Eval, "eval", Function) /* 182 */ \
    X(Colortorgb, "colortorgb", ColorAndCord) /* 183 */ \
    X(Colortored, "colortored", ColorAndCord) /* 184 */ \
    X(Colortogreen, "colortogreen", ColorAndCord) /* 185 */ \
    X(Colortoblue, "colortoblue", ColorAndCord) /* 186 */ \
    X(Ltrim, "ltrim", None) /* 187 */ \
    X(Rtrim, "rtrim", None) /* 188 */ \
    X(Trim, "trim", None) /* 189 */ \
    X(Free190, "", None) /* 190 */ \
    X(Free191, "", None) /* 191 */ \
    X(Free192, "", None) /* 192 */ \
    X(Free193, "", None) /* 193 */

#define DRAVNIK_STATEMENTS(X) \
    X(Continue, "continue", For, Full, Item, "continue", 0) /* 0 */ \
    X(Break, "break", For, Full, Item, "break [level]", 267) /* 1 */ \
    X(For, "for", For, TargetAsWritten, Item, "for #<name> <start> <end> [step]", 269) /* 2 */ \
    X(EndFor, "end_for", For, Full, Item, "end_for", 0) /* 3 */ \
    X(Goto, "goto", Sub, Full, Item, "goto <label>", 293) /* 4 */ \
    X(Gosub, "gosub", Sub, Full, Item, "gosub <label>", 280) /* 5 */ \
    X(Return, "return", Sub, Full, Item, "return", 0) /* 6 */ \
    X(Else, "else", If, Full, Item, "else", 0) /* 7 */ \
    X(MacroLoad, "macro_load", Macros, HashNames, Item, "macro_load <filename>", 282) /* 8 */ \
    X(MacroPlay, "macro_play", Macros, Full, Item, "macro_play [count] [speed]", 283) /* 9 */ \
    X(Repeat, "repeat", For, Full, Item, "repeat <count>", 268) /* 10 */ \
    X(EndRepeat, "end_repeat", For, Full, Item, "end_repeat", 0) /* 11 */ \
    X(Exec, "exec", Proc, HashNames, WordAndText, "exec <filename> [parameters]", 290) /* 12 */ \
    X(Terminate, "terminate", Proc, HashNames, Item, "terminate <window caption>", 291) /* 13 */ \
    X(Waitfortarget, "waitfortarget", Wait, Full, Item, "waitfortarget [time]", 254) /* 14 */ \
    X(Wait, "wait", Wait, Full, Item, "wait <delay>", 253) /* 15 */ \
    X(Msg, "msg", Msg, Full, Item, "msg [text]", 295) /* 16 */ \
    X(Say, "say", Keyboard, Full, Item, "say [text]", 294) /* 17 */ \
    X(Send, "send", Keyboard, Full, WordAndText, "send <key [delay]> | <text>", 250) /* 18 */ \
    X(Sendex, "sendex", Keyboard, Full, Item, "sendex <key list>", 251) /* 19 */ \
    X(Left, "left", Mouse, Full, Item, "left <x> <y> [abs] [~^rlm]", 0) /* 20 */ \
    X(Right, "right", Mouse, Full, Item, "right", 0) /* 21 */ \
    X(DoubleLeft, "double_left", Mouse, Full, Item, "double_left", 0) /* 22 */ \
    X(DoubleRight, "double_right", Mouse, Full, Item, "double_right", 0) /* 23 */ \
    X(LeftDown, "left_down", Mouse, Full, Item, "left_down", 0) /* 24 */ \
    X(LeftUp, "left_up", Mouse, Full, Item, "left_up", 0) /* 25 */ \
    X(RightDown, "right_down", Mouse, Full, Item, "right_down", 0) /* 26 */ \
    X(RightUp, "right_up", Mouse, Full, Item, "right_up", 0) /* 27 */ \
    X(Move, "move", Mouse, Full, Item, "move <coord> [abs]", 264) /* 28 */ \
    X(Drag, "drag", Mouse, AllWords, Item, "drag <source> <destination> [count]", 265) /* 29 */ \
    X(Flash, "flash", Msg, Full, Item, "flash [parameter]", 297) /* 30 */ \
    X(Alarm, "alarm", Msg, Full, Item, "alarm [filename]", 296) /* 31 */ \
    X(EndScript, "end_script", EndScript, Full, Item, "end_script", 0) /* 32 */ \
    X(PauseScript, "pause_script", Script, Full, Item, "pause_script [number | all]", 287) /* 33 */ \
    X(ResumeScript, "resume_script", Script, Full, Item, "resume_script <number | all>", 288) /* 34 */ \
    X(StopScript, "stop_script", Script, Full, Item, "stop_script [number | all]", 286) /* 35 */ \
    X(StartScript, "start_script", Script, Full, Item, "start_script <number>", 285) /* 36 */ \
    X(Call, "call", Sub, AllWords, Item, "call <name> [var1] [var2] ...", 278) /* 37 */ \
    X(Proc, "proc", Sub, Full, Item, "proc <name> [var1] [var2] ...", 279) /* 38 */ \
    X(EndProc, "end_proc", Sub, Full, Item, "end_proc", 0) /* 39 */ \
    X(Set, "set", Get, TargetAsWritten, Item, "set #<name> <var> [<operation> <var>]", 252) /* 40 */ \
    X(If, "if", If, Full, Item, "if <var> <operation> <var> [<and | or | xor> ...]", 275) /* 41 */ \
    X(IfNot, "if_not", If, Full, Item, "if_not <...>", 0) /* 42 */ \
    X(EndIf, "end_if", If, Full, Item, "end_if", 0) /* 43 */ \
    X(While, "while", For, Full, Item, "while <var> <operation> <var> [<and | or | xor> ...]", 271) /* 44 */ \
    X(WhileNot, "while_not", For, Full, Item, "while_not <...>", 0) /* 45 */ \
    X(EndWhile, "end_while", For, Full, Item, "end_while", 0) /* 46 */ \
    X(Label, ":", None, Full, NoMenu, "", 0) /* 47 */ \
    X(Injection, "injection", Other, Full, Item, "injection <command> [; command...]", 292) /* 48 */ \
    X(Get, "get", Get, AsWritten, NoMenu, "", 0) /* 49 */ \
    X(LoadArray, "load_array", Array, AllWords, Item, \
      "load_array <%array> [#array_x] [#array_y] [#file_x] [#file_y] [#count_x] [#count_y] [$filename]", 0) /* 50 */ \
    X(SaveArray, "save_array", Array, AllWords, Item, \
      "save_array <%array> [#array_x] [#array_y] [#count_x] [#count_y] [$filename] [append]", 0) /* 51 */ \
    X(Showwindow, "showwindow", Windows, Full, Item, "showwindow <handle> <state>", 0) /* 52 */ \
    X(Kleft, "kleft", Mouse, Full, Item, "kleft <x> <y> [abs]", 0) /* 53 */ \
    X(Kright, "kright", Mouse, Full, Item, "kright", 0) /* 54 */ \
    X(DoubleKleft, "double_kleft", Mouse, Full, Item, "double_kleft", 0) /* 55 */ \
    X(DoubleKright, "double_kright", Mouse, Full, Item, "double_kright", 0) /* 56 */ \
    X(KleftDown, "kleft_down", Mouse, Full, Item, "kleft_down", 0) /* 57 */ \
    X(KleftUp, "kleft_up", Mouse, Full, Item, "kleft_up", 0) /* 58 */ \
    X(KrightDown, "kright_down", Mouse, Full, Item, "kright_down", 0) /* 59 */ \
    X(KrightUp, "kright_up", Mouse, Full, Item, "kright_up", 0) /* 60 */ \
    X(Readmem, "readmem", Memory, TargetAsWritten, Item, "readmem <variable> <adress> <type> <size>", 0) /* 61 */ \
    X(Writemem, "writemem", Memory, TargetAsWritten, Item, \
      "writemem <variable> <adress> <type> [result]", 0) /* 62 */ \
    X(Printscreen, "printscreen", Other, Full, Item, \
      "printscreen <handle> <x> <y> <width> <heigth> <path>", 0) /* 63 */ \
    X(Post, "post", Keyboard, Full, WordAndText, "post <key [delay]> | <text>", 250) /* 64 */ \
    X(Pleft, "pleft", Mouse, Full, Item, "pleft <x> <y> [abs] [~^rlm]", 0) /* 65 */ \
    X(Pright, "pright", Mouse, Full, Item, "pright", 0) /* 66 */ \
    X(DoublePleft, "double_pleft", Mouse, Full, Item, "double_pleft", 0) /* 67 */ \
    X(DoublePright, "double_pright", Mouse, Full, Item, "double_pright", 0) /* 68 */ \
    X(PleftDown, "pleft_down", Mouse, Full, Item, "pleft_down", 0) /* 69 */ \
    X(PleftUp, "pleft_up", Mouse, Full, Item, "pleft_up", 0) /* 70 */ \
    X(PrightDown, "pright_down", Mouse, Full, Item, "pright_down", 0) /* 71 */ \
    X(PrightUp, "pright_up", Mouse, Full, Item, "pright_up", 0) /* 72 */ \
    X(Middle, "middle", Mouse, Full, Item, "middle", 0) /* 73 */ \
    X(DoubleMiddle, "double_middle", Mouse, Full, Item, "double_middle", 0) /* 74 */ \
    X(MiddleDown, "middle_down", Mouse, Full, Item, "middle_down", 0) /* 75 */ \
    X(MiddleUp, "middle_up", Mouse, Full, Item, "middle_up", 0) /* 76 */ \
    X(Pmiddle, "pmiddle", Mouse, Full, Item, "pmiddle", 0) /* 77 */ \
    X(DoublePmiddle, "double_pmiddle", Mouse, Full, Item, "double_pmiddle", 0) /* 78 */ \
    X(PmiddleDown, "pmiddle_down", Mouse, Full, Item, "pmiddle_down", 0) /* 79 */ \
    X(PmiddleUp, "pmiddle_up", Mouse, Full, Item, "pmiddle_up", 0) /* 80 */ \
    X(Kmiddle, "kmiddle", Mouse, Full, Item, "kmiddle", 0) /* 81 */ \
    X(DoubleKmiddle, "double_kmiddle", Mouse, Full, Item, "double_kmiddle", 0) /* 82 */ \
    X(KmiddleDown, "kmiddle_down", Mouse, Full, Item, "kmiddle_down", 0) /* 83 */ \
    X(KmiddleUp, "kmiddle_up", Mouse, Full, Item, "kmiddle_up", 0) /* 84 */ \
    X(PostUp, "post_up", Keyboard, Full, Hidden, "post_up <key>", 0) /* 85 */ \
    X(PostDown, "post_down", Keyboard, Full, Hidden, "post_down <key> [time]", 0) /* 86 */ \
    X(SendUp, "send_up", Keyboard, Full, Item, "send_up <key>", 0) /* 87 */ \
    X(SendDown, "send_down", Keyboard, Full, Item, "send_down <key> [time]", 0) /* 88 */ \
    X(SendexUp, "sendex_up", Keyboard, Full, Hidden, "sendex_up", 0) /* 89 */ \
    X(SendexDown, "sendex_down", Keyboard, Full, Hidden, "sendex_down", 0) /* 90 */ \
    X(WheelDown, "wheel_down", Mouse, Full, Item, "wheel_down <x> <y> [abs] [~^rlm] count", 0) /* 91 */ \
    X(WheelUp, "wheel_up", Mouse, Full, Item, "wheel_up", 0) /* 92 */ \
    X(PwheelDown, "pwheel_down", Mouse, Full, Item, "pwheel_down", 0) /* 93 */ \
    X(PwheelUp, "pwheel_up", Mouse, Full, Item, "pwheel_up", 0) /* 94 */ \
    X(KwheelDown, "kwheel_down", Mouse, Full, Item, "kwheel_down <x> <y> [abs] count", 0) /* 95 */ \
    X(KwheelUp, "kwheel_up", Mouse, Full, Item, "kwheel_up <x> <y> [abs] count", 0) /* 96 */ \
    X(LoadScript, "load_script", Script, Full, Item, "load_script <scriptNumber> <file>", 0) /* 97 */ \
    X(Hint, "hint", Msg, Full, Item, \
      "hint ([fontSize fontColor [posX posY [width height]]] (any text))", 0) /* 98 */ \
    X(MacroSend, "macro_send", Macros, Full, Item, "macro_send <list of keys>", 0) /* 99 */ \
    X(Execandwait, "execandwait", Proc, Full, WordAndText, "ExecAndWait <filename> [parameters]", 290) /* 100 */ \
    X(Send217, "send217", Keyboard, Full, WordAndText, "send217 <key [delay]> | <text>", 250) /* 101 */ \
    X(Filerename, "filerename", Proc, Full, Item, "filerename (<OldFileName> <NewFileName>)", 0) /* 102 */ \
    X(Filecopy, "filecopy", Proc, Full, Item, "filecopy (<ExistingFileName> <NewFileName>)", 0) /* 103 */ \
    X(Filedelete, "filedelete", Proc, Full, Item, "filedelete (<FileName>)", 0) /* 104 */ \
    X(Filesetattr, "filesetattr", Proc, Full, Item, "filesetattr (<FileName> <Attributes>)", 0) /* 105 */ \
    X(Filesetdate, "filesetdate", Proc, Full, Item, "filesetdate (<FileName> <Date> [Time])", 0) /* 106 */ \
    X(Dircreate, "dircreate", Proc, Full, Item, "dircreate (<Dir>)", 0) /* 107 */ \
    X(Dirremove, "dirremove", Proc, Full, Item, "dirremove (<Dir>)", 0) /* 108 */ \
    X(Dir, "dir", Proc, Full, Item, "dir (%resultArray [Path [Filemask]])", 0) /* 109 */ \
    X(InitArr, "init_arr", Array, Full, Item, \
      "init_arr %arr [(startRow [colCount [startCol]])] set of values", 0) /* 110 */ \
    X(Log, "log", Msg, Full, NoMenu, "", 0) /* 111 */ \
    X(Eval, "eval", Function, Full, NoMenu, "", 0) /* 112 */ \
    X(Free113, "", None, Full, NoMenu, "", 0) /* 113 */ \
    X(Free114, "", None, Full, NoMenu, "", 0) /* 114 */ \
    X(Free115, "", None, Full, NoMenu, "", 0) /* 115 */ \
    X(Free116, "", None, Full, NoMenu, "", 0) /* 116 */
