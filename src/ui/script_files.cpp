/*
 * Helpers for script files: the next slot number from the tabs' numbers, a delay read from a file
 * name, paths made absolute or relative to the program folder, the reopen list, and a script's
 * lines. ScriptFileLines is where reading starts: data that begins as rich text goes through
 * RtfToPlainText and then SplitLines, anything else goes straight to SplitLines.
 * AbsoluteScriptPath and RelativeToProgram reverse each other for non-empty paths under the
 * program folder, and AddToReopenList stores names in the relative form.
 */
#include "ui/script_files.h"

#include <cctype>
#include <utility>

#include "core/text.h"

namespace dravnik::ui {

// When the last number is 99 the one after the number before it is used, and a lone 99 gives 0:
// {3, 7} gives 8, {3, 99} gives 4.
int NextSlotNumber(const std::vector<int>& tabs) {
    if (tabs.empty()) return 0;
    if (tabs.back() != 99) return tabs.back() + 1;
    return tabs.size() >= 2 ? tabs[tabs.size() - 2] + 1 : 0;
}

// The delay is the text between the last two dots of the bare name: run.250.txt gives 250; fewer
// than two dots gives the default, and a part core::ToInt rejects gives the fixed string below.
std::string DelayFromFileName(std::string_view fileName, std::string_view defaultDelay) {
    const std::string name = FileNameOnly(fileName);
    const std::size_t last = name.rfind('.');
    if (last == std::string::npos || last == 0) return std::string(defaultDelay);
    const std::size_t before = name.rfind('.', last - 1);
    if (before == std::string::npos) return std::string(defaultDelay);
    const std::string part = name.substr(before + 1, last - before - 1);
    return core::ToInt(part) ? part : std::string("100");
}

bool IsAbsolutePath(std::string_view path) {
    // Two leading backslashes or a drive letter and colon count as absolute, so C:name does too.
    if (path.rfind("\\\\", 0) == 0) return true;
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string AbsoluteScriptPath(std::string_view path, std::string_view programFolder) {
    if (path.empty() || IsAbsolutePath(path)) return std::string(path);
    // The folder is joined as it is, so it must end with its separator; an empty path stays empty.
    return std::string(programFolder) + std::string(path);
}

std::string RelativeToProgram(std::string_view path, std::string_view programFolder) {
    // Only a path strictly longer than the folder and starting with it, ignoring case, loses the
    // prefix.
    if (!programFolder.empty() && path.size() > programFolder.size() &&
        core::EqualsNoCase(path.substr(0, programFolder.size()), programFolder))
        return std::string(path.substr(programFolder.size()));
    return std::string(path);
}

// The new name goes first in its program-relative form; older entries follow in order, minus any
// equal to it ignoring case, up to kReopenCount; entries are moved out of the old list.
void AddToReopenList(std::vector<std::string>& list, std::string_view name, std::string_view programFolder) {
    std::vector<std::string> result;
    result.reserve(kReopenCount);
    result.push_back(RelativeToProgram(name, programFolder));
    for (std::string& old : list) {
        if (result.size() >= kReopenCount) break;
        if (!core::EqualsNoCase(old, result.front())) result.push_back(std::move(old));
    }
    list = std::move(result);
}

std::string FileNameOnly(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

namespace {

// CR, LF and CRLF each end a line; a final break adds no empty line and empty text gives none: a,
// CRLF, CRLF, b, LF splits into a, an empty line and b.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        if (i == text.size()) {
            if (i > start) lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    return lines;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The text of a rich-text document: paragraphs become line breaks, escaped
// characters their bytes; control words and the groups that hold no text
// (font and colour tables, pictures, "\*" destinations) are dropped.
std::string RtfToPlainText(std::string_view rtf) {
    std::string out;
    struct Group {
        bool skip;
    };
    std::vector<Group> groups;
    // skip holds inside a dropped group; each opening brace saves it and the matching closing
    // brace restores it, so skipping ends with the group that began it; a stray closing brace is
    // ignored.
    bool skip = false;
    std::size_t i = 0;
    int skipBytes = 0;  // characters still owed to a \u replacement
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back({skip});
            ++i;
            continue;
        }
        if (c == '}') {
            if (!groups.empty()) {
                skip = groups.back().skip;
                groups.pop_back();
            }
            ++i;
            continue;
        }
        // Raw line breaks mean nothing here; paragraphs come only from par and line control words.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipBytes > 0) --skipBytes;
            else if (!skip) out += c;
            ++i;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= rtf.size()) break;
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            if (!skip) out += next;
            i += 2;
            continue;
        }
        if (next == '\'') {
            // A backslash, quote and two hex digits give that byte; a malformed one is stepped
            // over as two characters.
            if (i + 3 < rtf.size() && HexValue(rtf[i + 2]) >= 0 && HexValue(rtf[i + 3]) >= 0) {
                if (skipBytes > 0) --skipBytes;
                else if (!skip) out += static_cast<char>(HexValue(rtf[i + 2]) * 16 + HexValue(rtf[i + 3]));
                i += 4;
            } else {
                i += 2;
            }
            continue;
        }
        if (next == '*') {
            skip = true;
            i += 2;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            if (next == '~' && !skip) out += ' ';
            i += 2;
            continue;
        }
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j]))) ++j;
        const std::string word(rtf.substr(i + 1, j - i - 1));
        std::string number;
        // A control word may carry a signed number and ends at one optional space, which belongs
        // to the word.
        if (j < rtf.size() && (rtf[j] == '-' || std::isdigit(static_cast<unsigned char>(rtf[j])))) {
            const std::size_t k = j;
            ++j;
            while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) ++j;
            number = std::string(rtf.substr(k, j - k));
        }
        if (j < rtf.size() && rtf[j] == ' ') ++j;
        i = j;
        if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict" ||
            word == "header" || word == "footer") {
            skip = true;
        } else if (!skip && (word == "par" || word == "line")) {
            out += "\r\n";
        } else if (!skip && word == "tab") {
            out += '\t';
        } else if (word == "u" && !number.empty()) {
            // A Unicode character with a one-byte replacement after it.
            if (!skip) out += '?';
            // The next plain character or hex-escaped byte, shown or not, is consumed as the
            // replacement.
            skipBytes = 1;
        }
    }
    return out;
}

std::vector<std::string> ScriptFileLines(std::string_view data) {
    if (data.rfind("{\\rtf", 0) == 0) {
        std::vector<std::string> lines = SplitLines(RtfToPlainText(data));
        // The last paragraph mark leaves an empty line behind.
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    return SplitLines(data);
}

}  // namespace dravnik::ui
