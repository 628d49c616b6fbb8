#include "client/login_servers.h"

#include <algorithm>
#include <cstdint>

namespace dravnik::client {

namespace {

constexpr std::string_view kWord = "LoginServer";
// "LoginServer" and its "=".
constexpr std::size_t kPrefixLength = 12;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t FindNoCase(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; same && i < word.size(); ++i) same = LowerAscii(text[at + i]) == LowerAscii(word[i]);
        if (same) return at;
    }
    return std::string_view::npos;
}

std::string TrimNonDigits(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && !IsDigit(s[first])) ++first;
    std::size_t last = s.size();
    while (last > first && !IsDigit(s[last - 1])) --last;
    return std::string(s.substr(first, last - first));
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace

bool IsPortNumber(std::string_view port) {
    if (port.empty() || port.size() > 10) return false;
    std::int64_t n = 0;
    for (char c : port) {
        if (!IsDigit(c)) return false;
        n = n * 10 + (c - '0');
    }
    return n <= INT32_MAX;
}

std::vector<LoginServerRow> ParseLoginServers(std::string_view text) {
    std::vector<LoginServerRow> rows;
    for (std::string_view line : Lines(text)) {
        const std::size_t at = FindNoCase(line, kWord);
        if (at == std::string_view::npos) continue;
        LoginServerRow row;
        row.enabled = at == 0;
        const std::size_t from = std::min(line.size(), at + kPrefixLength);
        const std::size_t comma = line.find(',', from);
        std::string_view rest;
        if (comma == std::string_view::npos) {
            row.address = std::string(line.substr(from));
        } else {
            row.address = std::string(line.substr(from, comma - from));
            rest = line.substr(comma + 1);
        }
        const std::size_t slashes = rest.find("//");
        if (slashes != std::string_view::npos) {
            row.description = std::string(rest.substr(slashes + 2));
            rest = rest.substr(0, slashes);
        }
        row.port = TrimNonDigits(rest);
        if (IsPortNumber(row.port)) rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatLoginServers(const std::vector<LoginServerRow>& rows) {
    std::string out;
    for (const LoginServerRow& row : rows) {
        if (!IsPortNumber(row.port)) continue;
        if (!row.enabled) out += ';';
        out += std::string(kWord) + "=" + row.address + "," + row.port;
        if (!row.description.empty()) out += " //" + row.description;
        out += "\r\n";
    }
    return out;
}

std::string LoginFilePath(std::string_view folder) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + kLoginFileName;
}

}  // namespace dravnik::client
