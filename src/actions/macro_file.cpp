#include "actions/macro_file.h"

#include <array>
#include <charconv>

#include "core/text.h"

namespace dravnik::actions {

namespace {

// ORDER NAMES: writing takes the first name with a message's value, and
// files in the field carry these names; never reorder or rename.
constexpr std::array<MacroMessageName, kMacroMessageNameCount> kNames{{
    {"NULL", 0},
    {"CREATE", 1},
    {"DESTROY", 2},
    {"MOVE", 3},
    {"SIZE", 5},
    {"ACTIVATE", 6},
    {"SETFOCUS", 7},
    {"KILLFOCUS", 8},
    {"ENABLE", 10},
    {"SETREDRAW", 11},
    {"SETTEXT", 12},
    {"GETTEXT", 13},
    {"GETTEXTLENGTH", 14},
    {"PAINT", 15},
    {"CLOSE", 16},
    {"QUERYENDSESSION", 17},
    {"QUIT", 18},
    {"QUERYOPEN", 19},
    {"ERASEBKGND", 20},
    {"SYSCOLORCHANGE", 21},
    {"ENDSESSION", 22},
    {"SYSTEMERROR", 23},
    {"SHOWWINDOW", 24},
    {"CTLCOLOR", 25},
    {"WININICHANGE", 26},
    {"DEVMODECHANGE", 27},
    {"ACTIVATEAPP", 28},
    {"FONTCHANGE", 29},
    {"TIMECHANGE", 30},
    {"CANCELMODE", 31},
    {"SETCURSOR", 32},
    {"MOUSEACTIVATE", 33},
    {"CHILDACTIVATE", 34},
    {"QUEUESYNC", 35},
    {"GETMINMAXINFO", 36},
    {"PAINTICON", 38},
    {"ICONERASEBKGND", 39},
    {"NEXTDLGCTL", 40},
    {"SPOOLERSTATUS", 42},
    {"DRAWITEM", 43},
    {"MEASUREITEM", 44},
    {"DELETEITEM", 45},
    {"VKEYTOITEM", 46},
    {"CHARTOITEM", 47},
    {"SETFONT", 48},
    {"GETFONT", 49},
    {"SETHOTKEY", 50},
    {"GETHOTKEY", 51},
    {"QUERYDRAGICON", 55},
    {"COMPAREITEM", 57},
    {"GETOBJECT", 61},
    {"COMPACTING", 65},
    {"COMMNOTIFY", 68},
    {"WINDOWPOSCHANGING", 70},
    {"WINDOWPOSCHANGED", 71},
    {"POWER", 72},
    {"COPYDATA", 74},
    {"CANCELJOURNAL", 75},
    {"NOTIFY", 78},
    {"INPUTLANGCHANGEREQUEST", 80},
    {"INPUTLANGCHANGE", 81},
    {"TCARD", 82},
    {"HELP", 83},
    {"USERCHANGED", 84},
    {"NOTIFYFORMAT", 85},
    {"CONTEXTMENU", 123},
    {"STYLECHANGING", 124},
    {"STYLECHANGED", 125},
    {"DISPLAYCHANGE", 126},
    {"GETICON", 127},
    {"SETICON", 128},
    {"NCCREATE", 129},
    {"NCDESTROY", 130},
    {"NCCALCSIZE", 131},
    {"NCHITTEST", 132},
    {"NCPAINT", 133},
    {"NCACTIVATE", 134},
    {"GETDLGCODE", 135},
    {"NCMOUSEMOVE", 160},
    {"NCLBUTTONDOWN", 161},
    {"NCLBUTTONUP", 162},
    {"NCLBUTTONDBLCLK", 163},
    {"NCRBUTTONDOWN", 164},
    {"NCRBUTTONUP", 165},
    {"NCRBUTTONDBLCLK", 166},
    {"NCMBUTTONDOWN", 167},
    {"NCMBUTTONUP", 168},
    {"NCMBUTTONDBLCLK", 169},
    {"KEYDOWN", 256},
    {"KEYUP", 257},
    {"CHAR", 258},
    {"DEADCHAR", 259},
    {"SYSKEYDOWN", 260},
    {"SYSKEYUP", 261},
    {"SYSCHAR", 262},
    {"SYSDEADCHAR", 263},
    {"KEYLAST", 264},
    {"INITDIALOG", 272},
    {"COMMAND", 273},
    {"SYSCOMMAND", 274},
    {"TIMER", 275},
    {"HSCROLL", 276},
    {"VSCROLL", 277},
    {"INITMENU", 278},
    {"INITMENUPOPUP", 279},
    {"MENUSELECT", 287},
    {"MENUCHAR", 288},
    {"ENTERIDLE", 289},
    {"MENURBUTTONUP", 290},
    {"MENUDRAG", 291},
    {"MENUGETOBJECT", 292},
    {"UNINITMENUPOPUP", 293},
    {"MENUCOMMAND", 294},
    {"CHANGEUISTATE", 295},
    {"UPDATEUISTATE", 296},
    {"QUERYUISTATE", 297},
    {"MOUSEMOVE", 512},
    {"LBUTTONDOWN", 513},
    {"LBUTTONUP", 514},
    {"LBUTTONDBLCLK", 515},
    {"RBUTTONDOWN", 516},
    {"RBUTTONUP", 517},
    {"RBUTTONDBLCLK", 518},
    {"MBUTTONDOWN", 519},
    {"MBUTTONUP", 520},
    {"MBUTTONDBLCLK", 521},
    {"MOUSEWHEEL", 522},
    {"PARENTNOTIFY", 528},
    {"ENTERMENULOOP", 529},
    {"EXITMENULOOP", 530},
    {"NEXTMENU", 531},
    {"MDICREATE", 544},
    {"MDIDESTROY", 545},
    {"MDIACTIVATE", 546},
    {"MDIRESTORE", 547},
    {"MDINEXT", 548},
    {"MDIMAXIMIZE", 549},
    {"MDITILE", 550},
    {"MDICASCADE", 551},
    {"MDIICONARRANGE", 552},
    {"MDIGETACTIVE", 553},
    {"MDISETMENU", 560},
    {"ENTERSIZEMOVE", 561},
    {"EXITSIZEMOVE", 562},
    {"DROPFILES", 563},
    {"MDIREFRESHMENU", 564},
    {"MOUSEHOVER", 673},
    {"MOUSELEAVE", 675},
    {"CUT", 768},
    {"COPY", 769},
    {"PASTE", 770},
    {"CLEAR", 771},
    {"UNDO", 772},
    {"RENDERFORMAT", 773},
    {"RENDERALLFORMATS", 774},
    {"DESTROYCLIPBOARD", 775},
    {"DRAWCLIPBOARD", 776},
    {"PAINTCLIPBOARD", 777},
    {"VSCROLLCLIPBOARD", 778},
    {"SIZECLIPBOARD", 779},
    {"ASKCBFORMATNAME", 780},
    {"CHANGECBCHAIN", 781},
    {"HSCROLLCLIPBOARD", 782},
    {"QUERYNEWPALETTE", 783},
    {"PALETTEISCHANGING", 784},
    {"PALETTECHANGED", 785},
    {"HOTKEY", 786},
    {"PENWINFIRST", 896},
    {"PENWINLAST", 911},
    {"DDE_FIRST", 992},
    {"USER", 1024},
    {"APP", 32768},
    {"SIZING", 532},
    {"CAPTURECHANGED", 533},
    {"MOVING", 534},
    {"POWERBROADCAST", 536},
    {"DEVICECHANGE", 537},
    {"PRINT", 791},
    {"PRINTCLIENT", 792},
    {"HANDHELDFIRST", 856},
    {"HANDHELDLAST", 863},
}};

// A short list would leave empty entries at the end of the array.
constexpr bool AllNamed() {
    for (const MacroMessageName& n : kNames)
        if (n.name.empty()) return false;
    return true;
}
static_assert(AllNamed(), "the message name list must have 181 names");

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

enum class Field { Number, Negative, Other };

// A field is a number when it is decimal digits with an optional sign and
// fits 32 unsigned bits; a negative number is told apart so it can stop the
// load. Anything else (words, hexadecimal, overflow, binary) is no number.
Field ReadField(std::string_view f, std::uint32_t& value) {
    value = 0;
    bool negative = false;
    if (!f.empty() && (f.front() == '-' || f.front() == '+')) {
        negative = f.front() == '-';
        f.remove_prefix(1);
    }
    if (f.empty()) return Field::Other;
    std::uint64_t v = 0;
    bool overflow = false;
    for (char c : f) {
        if (!core::IsDigit(c)) return Field::Other;
        if (!overflow) {
            v = v * 10 + static_cast<std::uint64_t>(c - '0');
            overflow = v > 0xFFFFFFFFull;
        }
    }
    if (negative && (v != 0 || overflow)) return Field::Negative;
    if (overflow) return Field::Other;
    value = static_cast<std::uint32_t>(v);
    return Field::Number;
}

// Splits off the next blank-separated field; empty at the end of the line.
std::string_view NextField(std::string_view& line) {
    std::size_t start = 0;
    while (start < line.size() && IsBlankByte(line[start])) ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlankByte(line[end])) ++end;
    const std::string_view field = line.substr(start, end - start);
    line.remove_prefix(end);
    return field;
}

// Reads one line into e; false when a field is negative.
bool ReadLine(std::string_view line, JournalEvent& e) {
    std::uint32_t* targets[] = {&e.message, &e.paramL, &e.paramH, &e.time, &e.hwnd};
    for (int i = 0; i < 5; ++i) {
        const std::string_view field = NextField(line);
        std::uint32_t v = 0;
        switch (ReadField(field, v)) {
            case Field::Negative:
                return false;
            case Field::Number:
                *targets[i] = v;
                break;
            case Field::Other:
                *targets[i] = i == 0 ? MessageByName(field).value_or(0) : 0;
                break;
        }
    }
    e.hwnd = 0;
    return true;
}

void AppendNumber(std::string& out, std::uint32_t v) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

}  // namespace

std::span<const MacroMessageName> MacroMessageNames() { return kNames; }

std::string_view MessageNameOf(std::uint32_t message) {
    for (const MacroMessageName& n : kNames)
        if (n.message == message) return n.name;
    return {};
}

std::optional<std::uint32_t> MessageByName(std::string_view name) {
    // The longest name has 22 characters; longer text names nothing.
    if (name.empty() || name.size() > 32) return std::nullopt;
    const std::string upper = core::Upper(name);
    for (const MacroMessageName& n : kNames)
        if (n.name == upper) return n.message;
    return std::nullopt;
}

std::string WriteMacroText(std::span<const JournalEvent> events) {
    std::string out;
    out.reserve(events.size() * 32);
    for (const JournalEvent& e : events) {
        const std::string_view name = MessageNameOf(e.message);
        if (name.empty()) AppendNumber(out, e.message);
        else out.append(name);
        for (std::uint32_t v : {e.paramL, e.paramH, e.time, e.hwnd}) {
            out.push_back(' ');
            AppendNumber(out, v);
        }
        out.append("\r\n");
    }
    return out;
}

MacroReadResult ReadMacroText(std::string_view text, std::vector<JournalEvent>& out, std::size_t maxEvents) {
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string_view line = text.substr(pos, end - pos);
        // CR LF is one line end; a lone CR or LF is one as well.
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        JournalEvent e;
        if (!ReadLine(line, e)) return {MacroReadStatus::NegativeField, lineNumber};
        if (out.size() >= maxEvents) return {MacroReadStatus::TooManyEvents, lineNumber};
        out.push_back(e);
        ++lineNumber;
    }
    return {};
}

}  // namespace dravnik::actions
