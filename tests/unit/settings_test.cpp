// The settings model: defaults, the written form of every section, reading
// back what was written, damaged and out-of-range values, and the packed
// values (hotkeys, fonts, languages).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "ui/settings.h"

namespace dravnik::ui {
namespace {

std::string Crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string Written(const Settings& s, const SaveContext& context = {true, false, ""}) {
    IniFile ini;
    WriteAllSettings(ini, s, context);
    return ini.Text();
}

Settings ReadText(std::string_view text, std::vector<BadValue>* bad = nullptr) {
    Settings s;
    const auto b = ReadSettings(IniFile::Parse(text), s);
    if (bad) *bad = b;
    return s;
}

// "Save settings" with every setting at its default, on a new file. Changing
// this text changes what users' files look like.
const char kDefaultFile[] = R"([Dravnik]
SaveWinPosition=0
SOT=31
SOTLogWindow=1
Top=-1
Left=-1
CParamsTop=-1
CParamsLeft=-1
SEditorTop=-1
SEditorLeft=-1
SEditorHeight=-1
SEditorWidth=-1
HouseControlTop=-1
HouseControlLeft=-1
ShipControlTop=-1
ShipControlLeft=-1
AnimalControlTop=-1
AnimalControlLeft=-1
AutoOpenWin=0
ShowScriptNames=0
ShowRuningScript=0
ShowRuningScriptOnTaskbar=0
ShowStat=0
MacrosRepCount=1
ShowCoordsInCaption=0
SaveOnExit=0
StopUnknownCommand=1
ShowCharParamsScript=0
ShowHex=0
MoveMouseBack=1
MoveMouseBeforeClick=0
TypeCharParamsForm=16
ErrorReadCP=0
MinToTray=0
StartMinimized=0
GMPageAlarm=1
Language=99
Fl=0
ScriptHeight=0
ScriptWidth=0
ShowAllWindows=0
SortSkillList=1
WivVer=0
RenameSelf=0
RenameSelfTo=Program Manager
Logging=0
LogFont=Microsoft Sans Serif,8,-1,0
LogLimitMb=10
miShowHelpOnTaskbar=0
ShowRemainingWait=0
AutoOpenLog=1
OutputMessagesTo=2
OutputMessagesToLogAlso=1

[Client]
Version=1.26.4b
Number=1
UOPriority=2
StartUOMinimized=0
StartUOOnly=0

[Click]
Mouse=-1
Interval_m=5000
Coords=0,0
Key_1=-1
Key_2=-1
Key_3=-1
Key_4=-1
Key_5=-1
Interval_k1=5000
Interval_k2=1200
Interval_k3=900
Interval_k4=5000
Interval_k5=1200
SendBS_k1=0
SendBS_k2=0
SendBS_k3=0
SendBS_k4=0
SendBS_k5=0
Quantity_m=-1
Quantity_k1=-1
Quantity_k2=-1
Quantity_k3=-1
Quantity_k4=-1
Quantity_k5=-1

[Screen_saver]
Date=0
Jpg=1
Jpg_quality=75
Path=C:\
ScreenType=0

[Script]
ScriptPriority=2
InsertXY=0
Det_color=1
Add_Space=1
LastObjectNum=,
LastObject=,
LastObjectDesc=,
LastTargetNum=,
LastTarget=,
LastTargetDesc=,
Current_script=0
FontColor=0
FontName=Microsoft Sans Serif
FontSize=8
FontNameSyn=Courier New
FontSizeSyn=9
FontStyle=0
TabSize=4
ScriptDelayDef=100
PauseNil=0
ShowScriptProcessing=1
LockOnStartup=0
PauseSOnClientClose=0
ShowTimerVariable=1
SendExDelayDef=0
MouseClicksDelay=10
Knopusechki=1
GutterVisible=1
SaveScriptsOnExit=1
SaveScriptsOnRun=0
ShowCommandHint=0

[Alarm]
Hour=0
Min=0
Delay=1000

[Auto_Move]
Coords=300, 240
Coords2=300, 240
Coords3=300, 240
MoveMouse=0
Delay=350
DelayAfterEnter=0
SaveCount=0
StoD1=0
StoD2=0
StoD3=0

[HouseMenu]
LockDown=I wish to lock this down
Secure=I wish to secure this
Release=I wish to release this
Ban=I ban thee
Trash=I wish to place a trash barrel
Remove=Remove thyself
Strongbox=I wish to place a strongbox

[Hotkeys]
EnableHK=1
Scr=False,PrintScreen,0,0,0
SScript=False,Delete,0,1,0
Rec=False,Insert,0,1,0
RecStop=False,Home,0,1,0
Play=False,End,0,1,0
SNames=False,Insert,0,0,0
Move_1=False,C,0,0,1
1=False,1,0,0,1
2=False,2,0,0,1
3=False,3,0,0,1
4=False,4,0,0,1
5=False,5,0,0,1
Mes=False,M,0,0,1
DnkUO=False,U,0,0,1
Move_2=False,X,0,0,1
Move_3=False,Z,0,0,1
SetMove_1=False,C,0,1,0
SetMove_2=False,X,0,1,0
SetMove_3=False,Z,0,1,0
PScript=False,Pause,0,0,0
CharParams=False,P,0,0,1
LockAllScriptToUO=False,A,0,1,1
ClipboardConsoleText=False,Insert,0,0,1
Transp=False,1,0,1,0
PathF=False,2,0,1,0
CrimAct=False,3,0,1,0
ARun=False,G,0,1,0
StopAllScript=False,End,0,1,1
SetWorkWindow=False,A,0,0,1
PauseAllScript=False,Pause,0,1,0
StartAllScript=False,Home,0,1,1
ShowScriptProcessing=False,S,1,1,0
ScriptHKList_0=False,S,0,1,0
ScriptHKList_Pause_0=False,S,0,0,1
TransparentHotKeys=0

[CustomClient]
AlwaysRun=0
CP=0
CharDir=0
ConsoleUnicodeText=0
Coords=0
Crim=0
Fontcolor=0
Hidden_War=0
LastMess=0
LastLiftedID=0
LastOb=0
LastTar=0
LastObjectType=0
LastSkill=0
LastSpell=0
LastStaticType=0
LastTargetKind=0
LastTargetXYZ=0
LastSpellStartNum=0
Name=0
PathF=0
Skills=0
Target=0
Trans=0
Wght=0
ClVer=-1

[Highlighter]
Assembler=-16777211,0,0
Comment=-16777211,8388608,2
Preprocessor=-16777211,32768,2
Identifier=-16777211,0,0
Reserved Word=-16777211,0,1
Number=-16777211,8388608,0
Float=-16777211,8388608,0
Hexadecimal=-16777211,8388608,0
String=-16777211,8388608,0
Character=-16777211,8388608,0
Space=-16777211,0,0
Symbol=-16777211,0,0
RW Time=-16777211,0,1
RW CharParam=-16777211,0,1
RW LastObject=-16777211,0,1
RW ColorAndCord=-16777211,0,1
RW Function=-16777211,0,1
RW Macros=-16777211,0,1
RW Mouse=-16777211,0,1
RW Keyboard=-16777211,0,1
RW For=-16777211,0,1
RW If=-16777211,0,1
RW Sub=-16777211,0,1
RW Array=-16777211,0,1
RW Script=-16777211,0,1
RW Proc=-16777211,0,1
RW Windows=-16777211,0,1
RW Memory=-16777211,0,1
RW Msg=-16777211,0,1
RW Wait=-16777211,0,1
RW Other=-16777211,0,1
RW Get=-16777211,0,1
RW EndScript=-16777211,0,1
RW Plugin=-16777211,0,1

[LoggingErrors]
clrinvalid=1
FileOpError=1

)";

TEST(Settings, DefaultFileByteForByte) {
    EXPECT_EQ(Written(Settings{}), Crlf(kDefaultFile));
    // An empty or missing file reads as the defaults.
    EXPECT_EQ(Written(ReadText("")), Crlf(kDefaultFile));
    // And the default file reads as itself.
    std::vector<BadValue> bad;
    EXPECT_EQ(Written(ReadText(Crlf(kDefaultFile), &bad)), Crlf(kDefaultFile));
    EXPECT_TRUE(bad.empty());
}

// Settings with something other than the default everywhere.
Settings Changed() {
    Settings s;
    s.dravnik.saveWinPosition = winpos::kMainWindow | winpos::kShipPanel;
    s.dravnik.stayOnTop = sot::kMainWindow;
    s.dravnik.logWindowOnTop = false;
    s.dravnik.top = 12;
    s.dravnik.left = 34;
    s.dravnik.logPos = "10,20,475,332";
    s.dravnik.macrosRepCount = -3;
    s.dravnik.showCoordsInCaption = 2;
    s.dravnik.saveOnExit = true;
    s.dravnik.charPanelLayout = 64;
    s.dravnik.language = 4;
    s.dravnik.shownVersion = 23200;
    s.dravnik.renameSelfTo = "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0";  // in code page 1251
    s.dravnik.logFont = "Tahoma,10,255,9";
    s.dravnik.outputMessagesTo = 0;
    s.client.versionIndex = 21;
    s.click.mouse = 2;
    s.click.keys = {0, 5, -1, 98, 3};
    s.click.intervalsK[2] = "1000+500";
    s.click.sendBS[4] = true;
    s.screenshots.path = "D:\\shots\\";
    s.screenshots.screenType = 4;
    s.script.scriptPriority = 3;
    s.script.tabs = {{0, "Scripts\\farm.txt", "250"}, {3, "", "99"}, {60, "C:\\x.txt", "5"}, {99, "procs.txt", "100"}};
    s.script.currentScript = 2;
    s.script.editorFontStyle = 9;
    s.script.tabSize = 8;
    s.hotkeys.named[0] = {true, "F9", hotkeymod::kCtrl};
    s.hotkeys.named[7] = {true, ",", hotkeymod::kShift | hotkeymod::kAlt};
    s.hotkeys.scriptStart[60] = {true, "F5", hotkeymod::kAlt};
    s.hotkeys.scriptPause[3] = {true, "num_+", 0};
    s.hotkeys.transparentHotKeys = true;
    s.alarm = {23, 58, "2000"};
    s.autoMove.saveCount = true;
    s.autoMove.moveCount = {25, 0, 65535};
    s.autoMove.swapEnds[1] = true;
    s.houseMenu.phrases[3] = "Begone";
    s.customClient.rows[static_cast<std::size_t>(client::Row::PathF)] = 1234;
    s.customClient.rows[static_cast<std::size_t>(client::Row::Hidden)] = 0x838636;
    s.customClient.rows[static_cast<std::size_t>(client::Row::War)] = 0x838636;
    s.customClient.rows[static_cast<std::size_t>(client::Row::LastTar)] = 0x4363C66A;
    s.customClient.clientKind = 4;
    s.highlighter.SetAttr(HighlightAttr::Comment, {0xFFFFFF, 255, kBold | kUnderline});
    s.loggingErrors.fileErrors = false;
    return s;
}

TEST(Settings, WhatIsWrittenReadsBackTheSame) {
    const std::string first = Written(Changed(), {true, true, ""});
    std::vector<BadValue> bad;
    const Settings back = ReadText(first, &bad);
    EXPECT_TRUE(bad.empty());
    EXPECT_EQ(back.script.tabs, (std::vector<ScriptTab>{{0, "Scripts\\farm.txt", "250"},
                                                        {60, "C:\\x.txt", "5"},
                                                        {99, "procs.txt", "100"}}))
        << "a tab without a file leaves nothing behind";
    EXPECT_EQ(back.hotkeys.named[7], (HotkeyValue{true, ",", hotkeymod::kShift | hotkeymod::kAlt}));
    EXPECT_EQ(back.hotkeys.scriptStart[60], (HotkeyValue{true, "F5", hotkeymod::kAlt}));
    EXPECT_EQ(back.customClient.rows, Changed().customClient.rows);

    // Rewriting the read settings over the file changes not a byte, and the
    // slot keys stay where they were.
    IniFile ini = IniFile::Parse(first);
    WriteAllSettings(ini, back, {true, true, ""});
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.Text(), first);

    // Slot 3 gets a file: its keys join the others in their place.
    Settings more = back;
    more.script.tabs.insert(more.script.tabs.begin() + 1, ScriptTab{3, "b.txt", "99"});
    WriteAllSettings(ini, more, {true, true, ""});
    const std::string text = ini.Text();
    EXPECT_NE(text.find("Current_script=2\r\nLast_script0=Scripts\\farm.txt\r\nScript_delay0=250\r\n"
                        "Last_script3=b.txt\r\nScript_delay3=99\r\nLast_script60="),
              std::string::npos);
    EXPECT_NE(text.find("Script_delay99=100\r\nFontColor=0\r\n"), std::string::npos);
}

// `text` with each `from` replaced by its `to`; every `from` must be there once.
std::string Edited(std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> edits) {
    for (const auto& [from, to] : edits) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from << " is there twice";
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

TEST(Settings, AnOlderFileReadChangedAndSavedKeepsItsFormByteForByte) {
    // A file as older versions leave it: the slot keys at the end of their
    // section (they were deleted and added again on every save), values the
    // encodings of older versions wrote, a key and a section this version
    // does not know, a comment, and the sections written at other moments
    // after the rest.
    const std::string older = Edited(Crlf(kDefaultFile), {
        {"Top=-1\r\nLeft=-1\r\n", "Top=120\r\nLeft=340\r\n"},
        {"AnimalControlLeft=-1\r\n", "AnimalControlLeft=-1\r\nLogPos=10,20,475,332\r\n"},
        {"MacrosRepCount=1\r\n", "MacrosRepCount=-3\r\n"},
        {"Language=99\r\n", "; Belarusian was chosen\r\nLanguage=0\r\nOldOption=1\r\n"},
        {"OutputMessagesTo=2\r\n", "OutputMessagesTo=0\r\n"},
        {"Current_script=0\r\n", "Current_script=1\r\n"},
        {"FontStyle=0\r\n", "FontStyle=9\r\n"},
        {"ShowCommandHint=0\r\n",
         "ShowCommandHint=0\r\nLast_script0=C:\\Scripts\\farm.txt\r\nScript_delay0=250\r\n"
         "Last_script5=mine.txt\r\nScript_delay5=99\r\n"},
        {"Scr=False,PrintScreen,0,0,0\r\n", "Scr=True,F9,0,0,1\r\n"},
        {"ScriptHKList_Pause_0=False,S,0,0,1\r\n",
         "ScriptHKList_Pause_0=False,S,0,0,1\r\nScriptHKList_5=True,F5,0,1,0\r\nScriptHKList_Pause_5=False,S,0,0,1\r\n"},
        {"Comment=-16777211,8388608,2\r\n", "Comment=16777215,255,3\r\n"},
        {"FileOpError=1\r\n\r\n",
         "FileOpError=1\r\n\r\n[ScriptTemplate]\r\nline0=\"// new script\"\r\n\r\n"
         "[LastScripts]\r\nLine_0=C:\\Scripts\\farm.txt\r\n\r\n"
         "[Makros_1]\r\nName=Hi\r\nEnter=1\r\nPause=800\r\nString_1=hello\r\nString_2=\r\nString_3=\r\n\r\n"
         "[Plugins]\r\nPath=Plugins\\\r\n\r\n"},
    });

    IniFile ini = IniFile::Parse(older);
    Settings s;
    ASSERT_TRUE(ReadSettings(ini, s).empty());
    EXPECT_EQ(s.dravnik.top, 120);
    EXPECT_EQ(MacroRepeatCount(s.dravnik.macrosRepCount), 3);
    EXPECT_TRUE(MacroRepeatInfinite(s.dravnik.macrosRepCount));
    EXPECT_EQ(StartupLanguage(s.dravnik.language, 25), LanguageItem::Default);
    EXPECT_EQ(MessageOutputOf(s.dravnik.outputMessagesTo), MessageOutput::Nowhere);
    EXPECT_EQ(EditorFontStyleFromBits(s.script.editorFontStyle), (FontStyle{true, false, false, true}));
    EXPECT_EQ(s.script.tabs, (std::vector<ScriptTab>{{0, "C:\\Scripts\\farm.txt", "250"}, {5, "mine.txt", "99"}}));
    EXPECT_EQ(s.script.currentScript, 1);
    EXPECT_EQ(s.hotkeys.named[0], (HotkeyValue{true, "F9", hotkeymod::kCtrl}));
    EXPECT_EQ(s.hotkeys.scriptStart[5], (HotkeyValue{true, "F5", hotkeymod::kAlt}));
    EXPECT_EQ(s.hotkeys.scriptPause[5], (HotkeyValue{false, "S", hotkeymod::kCtrl}));
    EXPECT_EQ(s.highlighter.Attr(HighlightAttr::Comment), (TextAttr{0xFFFFFF, 255, kBold | kItalic}));
    EXPECT_EQ(s.scriptTemplate, (std::vector<std::string>{"// new script"}));
    EXPECT_EQ(s.macros[0].lines[0], "hello");

    // Saved unchanged, with the log window closed: not a byte moves.
    WriteAllSettings(ini, s, {true, false, ""});
    EXPECT_FALSE(ini.Modified());
    EXPECT_EQ(ini.Text(), older);

    // The user closes tab 5, opens a file in slot 7, gives it a hotkey,
    // unticks "stay on top" and a colour changes.
    s.dravnik.stayOnTop = 0;
    s.script.tabs = {{0, "C:\\Scripts\\farm.txt", "250"}, {7, "new.txt", "300"}};
    s.hotkeys.scriptStart[7] = {true, "F7", hotkeymod::kAlt};
    s.highlighter.SetAttr(HighlightAttr::Number, {0xFFFFFF, 255, kBold});
    WriteAllSettings(ini, s, {true, false, ""});
    EXPECT_EQ(ini.Text(),
              Edited(older, {
                  {"SOT=31\r\n", "SOT=0\r\n"},
                  {"Last_script5=mine.txt\r\nScript_delay5=99\r\n", "Last_script7=new.txt\r\nScript_delay7=300\r\n"},
                  // A slot's first hotkeys join the end of the section, as older versions added them.
                  {"TransparentHotKeys=0\r\n",
                   "TransparentHotKeys=0\r\nScriptHKList_7=True,F7,0,1,0\r\nScriptHKList_Pause_7=False,S,0,0,1\r\n"},
                  {"Number=-16777211,8388608,0\r\n", "Number=16777215,255,1\r\n"},
              }));
}

TEST(Settings, UnreadableValuesTakeTheirDefaultsAndReadingGoesOn) {
    std::vector<BadValue> bad;
    const Settings s = ReadText(
        "[Dravnik]\nSOT=abc\nSOTLogWindow=0\nShowHex=\nMoveMouseBack=yes\nTop=$10\nLeft=0x20\n"
        "ScriptHeight=4294967295\nScriptWidth=99999999999999999999\nShowScriptNames=10\n"
        "[Client]\nNumber=7\n"
        "[CustomClient]\nCP=12x\nCrim=5\n",
        &bad);
    EXPECT_EQ(s.dravnik.stayOnTop, 31);
    EXPECT_FALSE(s.dravnik.logWindowOnTop) << "keys after a bad one are still read";
    EXPECT_FALSE(s.dravnik.showHex);
    EXPECT_TRUE(s.dravnik.moveMouseBack);
    EXPECT_EQ(s.dravnik.top, 16);
    EXPECT_EQ(s.dravnik.left, 32);
    EXPECT_EQ(s.dravnik.scriptHeight, -1) << "low 32 bits of a 64-bit number";
    EXPECT_EQ(s.dravnik.scriptWidth, 0);
    EXPECT_TRUE(s.dravnik.showScriptNames) << "only the first character counts";
    EXPECT_EQ(s.client.versionIndex, 7);
    EXPECT_EQ(s.customClient.rows[static_cast<std::size_t>(client::Row::Crim)], 5u);
    EXPECT_EQ(bad, (std::vector<BadValue>{{"Dravnik", "SOT", "abc"},
                                          {"Dravnik", "ShowHex", ""},
                                          {"Dravnik", "MoveMouseBack", "yes"},
                                          {"Dravnik", "ScriptWidth", "99999999999999999999"},
                                          {"CustomClient", "CP", "12x"}}));
}

struct RangeCase {
    const char* file;
    std::int32_t (*get)(const Settings&);
    std::int32_t expected;
};

TEST(Settings, ValuesOutsideTheirControlsAreBroughtIn) {
    const RangeCase cases[] = {
        {"[Screen_saver]\nJpg_quality=0", [](const Settings& s) { return s.screenshots.jpgQuality; }, 1},
        {"[Screen_saver]\nJpg_quality=500", [](const Settings& s) { return s.screenshots.jpgQuality; }, 100},
        {"[Script]\nTabSize=0", [](const Settings& s) { return s.script.tabSize; }, 1},
        {"[Script]\nTabSize=99", [](const Settings& s) { return s.script.tabSize; }, 32},
        {"[Script]\nScriptPriority=7", [](const Settings& s) { return s.script.scriptPriority; }, 3},
        {"[Script]\nInsertXY=3", [](const Settings& s) { return s.script.insertXY; }, 0},
        {"[Script]\nMouseClicksDelay=-5", [](const Settings& s) { return s.script.mouseClicksDelay; }, 0},
        {"[Script]\nSendExDelayDef=-1", [](const Settings& s) { return s.script.sendExDelay; }, 0},
        {"[Client]\nNumber=22", [](const Settings& s) { return s.client.versionIndex; }, 1},
        {"[Client]\nNumber=-1", [](const Settings& s) { return s.client.versionIndex; }, 1},
        {"[Client]\nUOPriority=0", [](const Settings& s) { return s.client.clientPriority; }, 1},
        {"[Client]\nUOPriority=9", [](const Settings& s) { return s.client.clientPriority; }, 3},
        {"[Click]\nMouse=4", [](const Settings& s) { return s.click.mouse; }, -1},
        {"[Click]\nKey_3=99", [](const Settings& s) { return s.click.keys[2]; }, -1},
        {"[Click]\nKey_3=98", [](const Settings& s) { return s.click.keys[2]; }, 98},
        {"[Alarm]\nHour=24", [](const Settings& s) { return s.alarm.hour; }, 0},
        {"[Alarm]\nHour=-1", [](const Settings& s) { return s.alarm.hour; }, 23},
        {"[Alarm]\nMin=60", [](const Settings& s) { return s.alarm.min; }, 0},
        {"[Alarm]\nMin=-2147483648", [](const Settings& s) { return s.alarm.min; }, 52},
        {"[Dravnik]\nMacrosRepCount=-3", [](const Settings& s) { return s.dravnik.macrosRepCount; }, -3},
        {"[Dravnik]\nMacrosRepCount=0", [](const Settings& s) { return s.dravnik.macrosRepCount; }, 1},
        {"[Dravnik]\nMacrosRepCount=5000", [](const Settings& s) { return s.dravnik.macrosRepCount; }, 1000},
        {"[Dravnik]\nMacrosRepCount=-2147483648", [](const Settings& s) { return s.dravnik.macrosRepCount; }, -1000},
        {"[Dravnik]\nOutputMessagesTo=0", [](const Settings& s) { return s.dravnik.outputMessagesTo; }, 0},
        {"[Dravnik]\nOutputMessagesTo=3", [](const Settings& s) { return s.dravnik.outputMessagesTo; }, 0},
        {"[Dravnik]\nTypeCharParamsForm=3", [](const Settings& s) { return s.dravnik.charPanelLayout; }, 16},
        {"[Dravnik]\nTypeCharParamsForm=64", [](const Settings& s) { return s.dravnik.charPanelLayout; }, 64},
        {"[Dravnik]\nWivVer=3", [](const Settings& s) { return s.dravnik.windowsVersion; }, 0},
        {"[Dravnik]\nShowCoordsInCaption=3", [](const Settings& s) { return s.dravnik.showCoordsInCaption; }, 0},
        {"[Dravnik]\nShowCharParamsScript=-1", [](const Settings& s) { return s.dravnik.showCharParamsScript; }, 0},
        {"[Dravnik]\nLogLimitMb=-5", [](const Settings& s) { return s.dravnik.logLimitMb; }, 0},
        {"[Dravnik]\nLogLimitMb=999999", [](const Settings& s) { return s.dravnik.logLimitMb; }, 262143},
        {"[Dravnik]\nLanguage=12345", [](const Settings& s) { return s.dravnik.language; }, 12345},
        {"[Auto_Move]\nSaveCount=1\nMoveCount1=70000", [](const Settings& s) { return s.autoMove.moveCount[0]; },
         65535},
        {"[Auto_Move]\nSaveCount=0\nMoveCount1=25", [](const Settings& s) { return s.autoMove.moveCount[0]; }, 0},
        {"[CustomClient]\nName=-5",
         [](const Settings& s) {
             return static_cast<std::int32_t>(s.customClient.rows[static_cast<std::size_t>(client::Row::PathF)]);
         },
         0},
        {"[CustomClient]\nClVer=9", [](const Settings& s) { return s.customClient.clientKind; }, -1},
        {"[CustomClient]\nClVer=5", [](const Settings& s) { return s.customClient.clientKind; }, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(c.get(ReadText(c.file)), c.expected) << c.file;
}

TEST(Settings, CustomClientKeysFillTheFieldsStoredFilesExpect) {
    const Settings s = ReadText("[CustomClient]\nName=1234\nHidden_War=99\nWght=1\nLastMess=7\n");
    auto row = [&](client::Row r) { return s.customClient.rows[static_cast<std::size_t>(r)]; };
    EXPECT_EQ(row(client::Row::PathF), 1234u);
    EXPECT_EQ(row(client::Row::Name), 0u);
    EXPECT_EQ(row(client::Row::Hidden), 99u);
    EXPECT_EQ(row(client::Row::War), 99u);
    EXPECT_EQ(row(client::Row::LastSpellStartNum), 1u);
    EXPECT_EQ(row(client::Row::LMess), 7u);

    client::ClientProfiles profiles;
    ApplyCustomClient(s.customClient, profiles);
    EXPECT_EQ(profiles.Address(client::Row::PathF, client::kCustomVersion), 1234u);
    EXPECT_EQ(CaptureCustomClient(profiles, -1).rows, s.customClient.rows);
}

TEST(Settings, SlotListAndTemplate) {
    // "x" for tab 0: the template goes into the editor. Slot 99 the same.
    Settings s = ReadText(
        "[Script]\nLast_script0=x\nScript_delay0=300\nLast_script7=a.txt\nLast_script99=x\nCurrent_script=1\n"
        "[ScriptTemplate]\nline0=\"  indented\"\nline1=\"say \"hi\"\"\nline2=\"\"\nline3=x\n");
    EXPECT_EQ(s.script.tabs, (std::vector<ScriptTab>{{0, "", "300"}, {7, "a.txt", "99"}}));
    EXPECT_EQ(s.script.currentScript, 1);
    EXPECT_EQ(s.scriptTemplate, (std::vector<std::string>{"  indented", "say \"hi\"", "", ""}));

    IniFile ini;
    WriteScriptTemplate(ini, s.scriptTemplate);
    EXPECT_EQ(ini.Text(), "[ScriptTemplate]\r\nline0=\"  indented\"\r\nline1=\"say \"hi\"\"\r\nline2=\"\"\r\n"
                          "line3=\"\"\r\n\r\n");
    WriteScriptTemplate(ini, {"one"});
    EXPECT_EQ(ini.Text(), "[ScriptTemplate]\r\nline0=\"one\"\r\n\r\n");

    // The exit keys alone, with SaveOnExit off: reopen list, slot list, language, shown version.
    s.lastScripts = {"b.txt", "a.txt"};
    s.dravnik.language = 2;
    s.dravnik.shownVersion = 23200;
    // The slot keys take the place of the old ones.
    IniFile exit = IniFile::Parse("[LastScripts]\nLine_0=old\nLine_5=stale\n[Script]\nLast_script4=gone.txt\n");
    WriteExitSettings(exit, s);
    EXPECT_EQ(exit.Text(),
              "[LastScripts]\r\nLine_0=b.txt\r\nLine_1=a.txt\r\n\r\n"
              "[Script]\r\nLast_script7=a.txt\r\nScript_delay7=99\r\nCurrent_script=1\r\n\r\n"
              "[Dravnik]\r\nLanguage=2\r\nFl=23200\r\n\r\n");
    s.dravnik.saveOnExit = true;
    IniFile exit2;
    WriteExitSettings(exit2, s);
    EXPECT_EQ(exit2.Text(), "[LastScripts]\r\nLine_0=b.txt\r\nLine_1=a.txt\r\n\r\n[Dravnik]\r\nFl=23200\r\n\r\n");
}

TEST(Settings, HotkeysAreReadEvenWhileSwitchedOffAndWrittenOnlyWhileOn) {
    const Settings s = ReadText(
        "[Hotkeys]\nEnableHK=0\nScr=True,F9,0,0,1\nRec=False,,0,0,0\nScriptHKList_60=True,F5,0,1,0\n"
        "ScriptHKList_Pause_60=TRUE,,,1,0,0\n");
    EXPECT_FALSE(s.hotkeys.enableHK);
    EXPECT_EQ(s.hotkeys.named[0], (HotkeyValue{true, "F9", hotkeymod::kCtrl}));
    EXPECT_EQ(s.hotkeys.named[2], (HotkeyValue{false, "Insert", hotkeymod::kAlt})) << "default key kept";
    EXPECT_EQ(s.hotkeys.scriptStart[60], (HotkeyValue{true, "F5", hotkeymod::kAlt}));
    EXPECT_EQ(s.hotkeys.scriptPause[60], (HotkeyValue{true, ",", hotkeymod::kShift}));

    IniFile ini = IniFile::Parse("[Hotkeys]\nScr=True,F9,0,0,1\n");
    WriteAllSettings(ini, s, {true, false, ""});
    EXPECT_EQ(ini.Entries("Hotkeys"),
              (IniEntries{{"Scr", "True,F9,0,0,1"}, {"EnableHK", "0"}, {"TransparentHotKeys", "0"}}));
}

TEST(Settings, HotkeyValues) {
    struct Case {
        const char* text;
        HotkeyValue expected;
    };
    using namespace hotkeymod;
    const Case cases[] = {
        {"True,F9,0,0,1", {true, "F9", kCtrl}},
        {"true,A,1,1,1", {true, "A", kShift | kAlt | kCtrl}},
        {"False,,0,0,0", {false, "", 0}},
        {"True,,,0,0,1", {true, ",", kCtrl}},
        {" True , num_+ , 0 , 1 , 0 ", {true, "num_+", kAlt}},
        {"True,F9", {true, "F9", 0}},
        {"True", {true, "", 0}},
        {"yes,F1,2,1,x", {false, "F1", kAlt}},
        {"", {false, "", 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseHotkeyValue(c.text), c.expected) << c.text;
        if (!c.expected.key.empty()) {
            EXPECT_EQ(ParseHotkeyValue(FormatHotkeyValue(c.expected)), c.expected);
        }
    }
    EXPECT_EQ(FormatHotkeyValue({true, ",", kCtrl}), "True,,,0,0,1");
    HotkeyValue entry{true, "Delete", kAlt};
    ApplyStoredHotkey(entry, "True,,0,0,0");
    EXPECT_EQ(entry, (HotkeyValue{false, "Delete", kAlt})) << "no key: only switched off";
}

TEST(Settings, FontStringsAndStyles) {
    EXPECT_EQ(ParseFontString("Microsoft Sans Serif,8,-1,0"), (FontSpec{"Microsoft Sans Serif", 8, -1, {}}));
    EXPECT_EQ(ParseFontString("Tahoma,big,red,bold"), (FontSpec{"Tahoma", 8, kWindowTextColour, {}}));
    EXPECT_EQ(ParseFontString("Arial"), (FontSpec{"Arial", 8, kWindowTextColour, {}}));
    EXPECT_EQ(ParseFontString("Arial,12,$FF,9").style, (FontStyle{true, false, false, true}));
    EXPECT_EQ(ParseFontString("Arial,12,$FF,9").colour, 255);
    EXPECT_EQ(FormatFontString({"Tahoma", 10, 255, {true, false, false, true}}), "Tahoma,10,255,9");

    // The editor's FontStyle counts the other way: 9 is bold and strike-out, 1 strike-out alone.
    EXPECT_EQ(EditorFontStyleFromBits(9), (FontStyle{true, false, false, true}));
    EXPECT_EQ(EditorFontStyleFromBits(1), (FontStyle{false, false, false, true}));
    EXPECT_EQ(FontStyleFromBits(1), (FontStyle{true, false, false, false}));
    EXPECT_EQ(EditorFontStyleBits({false, true, true, false}), 6);
    EXPECT_EQ(FontStyleBits({false, true, true, false}), 6);
    EXPECT_EQ(EditorFontStyleBits({true, false, false, false}), 8);
}

TEST(Settings, PackedChoices) {
    EXPECT_EQ(StartupLanguage(99, 25), LanguageItem::Russian);
    EXPECT_EQ(StartupLanguage(99, 9), LanguageItem::English);
    EXPECT_EQ(StartupLanguage(2, 9), LanguageItem::Russian);
    EXPECT_EQ(StartupLanguage(8, 9), LanguageItem::Portuguese);
    EXPECT_EQ(StartupLanguage(0, 25), LanguageItem::Default) << "older versions wrote 0 for the other three";
    EXPECT_EQ(StartupLanguage(1, 25), LanguageItem::Default);
    for (auto item : {LanguageItem::Russian, LanguageItem::English, LanguageItem::Portuguese,
                      LanguageItem::Belarusian, LanguageItem::Ukrainian, LanguageItem::German})
        EXPECT_EQ(StartupLanguage(LanguageValue(item), 9), item);
    EXPECT_EQ(LanguageValue(LanguageItem::Default), 1);
    EXPECT_EQ(LanguageValue(LanguageItem::Portuguese), 8);

    EXPECT_EQ(MessageOutputOf(0), MessageOutput::Nowhere);
    EXPECT_EQ(MessageOutputOf(2), MessageOutput::MessageBox);
    EXPECT_EQ(ScreenshotSourceOf(0), ScreenshotSource::AllScreen);
    EXPECT_EQ(ScreenshotSourceOf(4), ScreenshotSource::ActiveWindow);
    EXPECT_EQ(MacroRepeatCount(-3), 3);
    EXPECT_TRUE(MacroRepeatInfinite(-3));
    EXPECT_EQ(MacroRepeatValue(3, true), -3);
    EXPECT_EQ(AlarmIntervalMs("abc"), 1000);
    EXPECT_EQ(AlarmIntervalMs("100"), 500);
    EXPECT_EQ(AlarmIntervalMs("60000"), 30000);
    EXPECT_EQ(ParseCoords("300, 240"), (std::pair{300, 240}));
    EXPECT_FALSE(ParseCoords("300 240"));
    EXPECT_EQ(ParseLogPos("10,x,475"), (std::array<int, 4>{10, -1, 475, -1}));
}

}  // namespace
}  // namespace dravnik::ui
