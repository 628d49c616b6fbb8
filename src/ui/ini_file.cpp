/*
 * Reads and writes an INI file in memory while keeping its layout. Parse decodes the bytes to code
 * page 1251 and splits them into lines. It builds sections that keep comments and line order, with
 * lower-cased maps from key to line index and from section name to section index. FindOrAdd, Set,
 * ReplaceKeys and the erase calls keep those maps in step, setting modified_ only on a real
 * difference. Text writes everything back with CRLF line ends and no byte order mark.
 */
#include "ui/ini_file.h"

#include <algorithm>
#include <cstdint>

#include "core/codepage.h"
#include "core/text.h"

namespace dravnik::ui {

namespace {

// Every byte up to the space counts as blank, NUL and other control characters among them; bytes
// from 0x80 up stay, because the unsigned cast keeps them large.
bool Trimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && Trimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && Trimmed(s.back())) s.remove_suffix(1);
    return s;
}

// UTF-16 to code page 1251. Characters outside the code page (surrogate
// pairs among them) become "?"; an odd last byte is dropped.
std::string Utf16ToCp1251(std::string_view bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        // Each two-byte unit is assembled in the given order: bytes 0x41 then 0x00 give 0x0041
        // little-endian and 0x4100 big-endian.
        text.push_back(core::Cp1251FromUnicode(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    return text;
}

IniEncoding BomOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return IniEncoding::Utf8Bom;
    if (bytes.starts_with("\xFF\xFE")) return IniEncoding::Utf16LeBom;
    if (bytes.starts_with("\xFE\xFF")) return IniEncoding::Utf16BeBom;
    return IniEncoding::Ansi;
}

std::string Decode(std::string_view bytes, IniEncoding& encoding) {
    // The byte order mark is cut off before conversion; bytes without one are copied as they
    // stand.
    encoding = BomOf(bytes);
    switch (encoding) {
        case IniEncoding::Utf8Bom: return core::Utf8ToCp1251(bytes.substr(3));
        case IniEncoding::Utf16LeBom: return Utf16ToCp1251(bytes.substr(2), false);
        case IniEncoding::Utf16BeBom: return Utf16ToCp1251(bytes.substr(2), true);
        case IniEncoding::Ansi: break;
    }
    return std::string(bytes);
}

// Names and values are single lines.
std::string OneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

IniFile IniFile::Parse(std::string_view bytes, IniReport* report) {
    IniReport r;
    const std::string text = Decode(bytes, r.encoding);
    r.nulBytes = text.find('\0') != std::string::npos;

    IniFile ini;
    Section* current = nullptr;  // the section being read

    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        // CR, LF and CR LF each end one line: the LF right after a CR is skipped, so "a\r\nb"
        // gives two lines, not three.
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        // Blank lines are dropped and not counted; Text writes one blank line after each section
        // instead.
        if (line.empty()) continue;
        ++r.lines;

        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            ++r.sections;
            // Adding a section may move the others; `current` is taken anew here.
            current = &ini.FindOrAdd(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const bool comment = line.front() == ';';
        const std::size_t eq = comment ? std::string_view::npos : line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : Trim(line.substr(0, eq));
        // Before the first section, a line goes to the preamble. Inside one, a comment, a line
        // without '=' or a line with nothing before '=' is kept as a non-key line. Only
        // non-comments count as junk.
        if (current == nullptr || key.empty()) {
            if (!comment) ++r.junkLines;
            if (current == nullptr) ini.preamble_.emplace_back(line);
            else current->lines.push_back({false, {}, std::string(line)});
            continue;
        }
        ++r.keys;
        // emplace keeps the first index, so a repeated key is counted and kept among the lines,
        // but lookups find its first occurrence.
        if (!current->keys.emplace(core::Lower(key), current->lines.size()).second) ++r.repeatedKeys;
        current->lines.push_back({true, std::string(key), std::string(Trim(line.substr(eq + 1)))});
    }
    // FindOrAdd marked the file changed while sections were built; a freshly parsed file starts
    // unchanged.
    ini.modified_ = false;
    if (report) *report = r;
    return ini;
}

std::string IniFile::Text() const {
    std::string out;
    for (const auto& line : preamble_) out.append(line).append("\r\n");
    // A file that begins like a byte order mark would read back in another
    // encoding; such a first line (junk, never read) becomes a comment.
    if (BomOf(out) != IniEncoding::Ansi) out.insert(0, ";");
    for (const auto& section : sections_) {
        out.append("[").append(section.name).append("]\r\n");
        for (const auto& line : section.lines) {
            // Keys are written as key=value without spaces; non-key lines keep their whole text in
            // value and are written as that.
            if (line.isKey) out.append(line.key).append("=");
            out.append(line.value).append("\r\n");
        }
        out.append("\r\n");
    }
    return out;
}

void IniFile::Section::Reindex() {
    keys.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].isKey) keys.emplace(core::Lower(lines[i].key), i);
}

const IniFile::Line* IniFile::Section::FindKey(std::string_view key) const {
    const auto it = keys.find(core::Lower(key));
    return it == keys.end() ? nullptr : &lines[it->second];
}

void IniFile::ReindexSections() {
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i) sectionIndex_.emplace(core::Lower(sections_[i].name), i);
}

IniFile::Section* IniFile::Find(std::string_view section) {
    const auto it = sectionIndex_.find(core::Lower(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    const auto it = sectionIndex_.find(core::Lower(section));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::FindOrAdd(std::string_view section) {
    if (Section* s = Find(section)) return *s;
    // push_back may move every section, so a pointer or reference from an earlier Find or
    // FindOrAdd must not be kept across this call.
    sections_.push_back({OneLine(section), {}, {}});
    sectionIndex_.emplace(core::Lower(sections_.back().name), sections_.size() - 1);
    modified_ = true;
    return sections_.back();
}

std::optional<std::string_view> IniFile::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    const Line* line = s == nullptr ? nullptr : s->FindKey(key);
    if (line == nullptr) return std::nullopt;
    // The view points into the stored line and lasts only until that section's lines change.
    return line->value;
}

bool IniFile::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::vector<std::string> IniFile::SectionNames() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const auto& s : sections_) names.push_back(s.name);
    return names;
}

IniEntries IniFile::Entries(std::string_view section) const {
    IniEntries out;
    if (const Section* s = Find(section))
        for (const auto& line : s->lines)
            if (line.isKey) out.emplace_back(line.key, line.value);
    return out;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Section& s = FindOrAdd(section);
    std::string v = OneLine(value);
    // An existing key keeps its line and stored spelling; only its first occurrence changes, and
    // the file is marked only if the value differs.
    if (const auto it = s.keys.find(core::Lower(key)); it != s.keys.end()) {
        Line& line = s.lines[it->second];
        if (line.value != v) {
            line.value = std::move(v);
            modified_ = true;
        }
        return;
    }
    // A new key goes at the section's end; line breaks in key or value become blanks, so "a\r\nb"
    // is stored as "a  b".
    s.lines.push_back({true, OneLine(key), std::move(v)});
    s.keys.emplace(core::Lower(s.lines.back().key), s.lines.size() - 1);
    modified_ = true;
}

void IniFile::Erase(std::string_view section, std::string_view key) {
    // Most erases find nothing (a short reopen list clearing the rest of
    // its keys); they must not rebuild the section each time.
    const Section* s = Find(section);
    if (s == nullptr || s->FindKey(key) == nullptr) return;
    // Every line whose key matches without regard to case is removed, repeats included.
    ReplaceKeys(section, [key](std::string_view k) { return core::EqualsNoCase(k, key); }, {});
}

void IniFile::ReplaceKeys(std::string_view section, const std::function<bool(std::string_view key)>& match,
                          const IniEntries& entries) {
    // With nothing to add, a missing section is not created.
    Section* s = entries.empty() ? Find(section) : &FindOrAdd(section);
    if (s == nullptr) return;
    std::vector<Line> kept;
    kept.reserve(s->lines.size() + entries.size());
    std::size_t insertAt = std::string::npos;
    bool removed = false;
    for (const auto& line : s->lines) {
        if (line.isKey && match(line.key)) {
            // New entries take the place of the first removed key, or go at the end: [x=1, ;c,
            // y=2] with y replaced by y=3 gives [x=1, ;c, y=3].
            if (insertAt == std::string::npos) insertAt = kept.size();
            removed = true;
            continue;
        }
        kept.push_back(line);
    }
    if (insertAt == std::string::npos) insertAt = kept.size();
    std::vector<Line> added;
    added.reserve(entries.size());
    for (const auto& [key, value] : entries) added.push_back({true, OneLine(key), OneLine(value)});
    kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());

    // Only a real difference marks the file changed, so rewriting the same
    // keys in the same place leaves an unchanged file alone.
    if (removed || !added.empty()) {
        const bool same = kept.size() == s->lines.size() &&
                          std::equal(kept.begin(), kept.end(), s->lines.begin(), [](const Line& a, const Line& b) {
                              return a.isKey == b.isKey && a.key == b.key && a.value == b.value;
                          });
        if (!same) modified_ = true;
    }
    s->lines = std::move(kept);
    // The line indices have changed, so the key map is rebuilt.
    s->Reindex();
}

void IniFile::ReplaceSection(std::string_view section, const IniEntries& entries) {
    // All key lines go and the entries take the first one's place. With no entries, FindOrAdd then
    // creates a missing section, which marks the file changed.
    ReplaceKeys(section, [](std::string_view) { return true; }, entries);
    Section& s = FindOrAdd(section);
    // Comments and other lines go too: the section is made anew.
    const auto before = s.lines.size();
    std::erase_if(s.lines, [](const Line& l) { return !l.isKey; });
    if (s.lines.size() != before) modified_ = true;
    s.Reindex();
}

void IniFile::EraseSection(std::string_view section) {
    const auto before = sections_.size();
    std::erase_if(sections_, [section](const Section& s) { return core::EqualsNoCase(s.name, section); });
    if (sections_.size() == before) return;
    modified_ = true;
    // Later sections shift down, so the name map is rebuilt.
    ReindexSections();
}

}  // namespace dravnik::ui
