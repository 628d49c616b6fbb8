// The settings file in memory: sections of Key=Value lines, read whole,
// changed in place and written back whole in one go (the Windows profile
// functions rewrite the file for every key).
//
// Section and key names compare without regard to case, code page 1251
// letters included. Text is 8-bit code page 1251 like everywhere in the
// engine. Lines the program does not understand stay where they were, so
// keys and sections of other versions survive a rewrite.
//
// Reading is forgiving, since people edit this file by hand:
//   - a UTF-8 or UTF-16 byte order mark is honoured and the text converted
//     to code page 1251; without one the bytes are taken as they are;
//   - lines end in CR LF, LF or CR; blanks and control characters around a
//     line, a key and a value are dropped; blank lines are dropped;
//   - "[name]" opens a section; a second section of the same name carries on
//     the first one (its lines are added to it);
//   - "key=value" splits at the first "="; of several lines with the same
//     key in a section the first one counts, for reading and for writing;
//     the later ones are kept as they are but never read;
//   - comments (";" first), lines without "=" and lines before the first
//     section are kept verbatim and never read.
// Writing gives "[name]", then "key=value" lines, then an empty line, for
// every section, each line ending in CR LF.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dravnik::ui {

enum class IniEncoding { Ansi, Utf8Bom, Utf16LeBom, Utf16BeBom };

// What a parse found, for telling the user about a damaged file.
struct IniReport {
    IniEncoding encoding = IniEncoding::Ansi;
    std::size_t lines = 0;          // lines that were not blank
    std::size_t sections = 0;       // section headers, repeated ones included
    std::size_t keys = 0;           // key lines, repeated keys included
    std::size_t repeatedKeys = 0;   // key lines that an earlier line of the same key hides
    std::size_t junkLines = 0;      // lines that are neither header, key line nor comment
    bool nulBytes = false;          // the file holds NUL bytes: binary, not text
};

// Key/value pairs of one section in file order.
using IniEntries = std::vector<std::pair<std::string, std::string>>;

class IniFile {
public:
    IniFile() = default;

    // Never fails: whatever the bytes, the result is the best reading of them.
    static IniFile Parse(std::string_view bytes, IniReport* report = nullptr);
    // The whole file, code page 1251, lines ending in CR LF.
    std::string Text() const;

    // The value of the first line with this key; nothing when the section or
    // the key is missing.
    std::optional<std::string_view> Get(std::string_view section, std::string_view key) const;
    bool HasSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    // The key lines of a section in file order, repeated keys included.
    IniEntries Entries(std::string_view section) const;

    // Changes the value of the key's first line in place, or appends the key
    // to its section, or appends the section to the file. A value is one
    // line: CR and LF in it become blanks. Blanks around a value do not
    // survive a reading, as the reader drops them.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of the key.
    void Erase(std::string_view section, std::string_view key);
    // Removes every key line that `match` selects and puts `entries` where
    // the first of them was (at the end of the section when there was none),
    // so a group of keys rewritten on every save keeps its place.
    void ReplaceKeys(std::string_view section, const std::function<bool(std::string_view key)>& match,
                     const IniEntries& entries);
    // Empties a section in its place (or appends it) and fills it with `entries`.
    void ReplaceSection(std::string_view section, const IniEntries& entries);
    void EraseSection(std::string_view section);

    // Whether any call above changed the contents since the parse (or since
    // ClearModified): the file needs writing only then.
    bool Modified() const { return modified_; }
    void ClearModified() { modified_ = false; }

private:
    struct Line {
        bool isKey = false;
        std::string key;    // key lines only
        std::string value;  // the value, or the whole text of any other line
    };
    struct Section {
        std::string name;
        std::vector<Line> lines;
        // Lower-cased key -> index of its first line, so that files with
        // many keys (or junk) read in linear time.
        std::unordered_map<std::string, std::size_t> keys;
        void Reindex();
        const Line* FindKey(std::string_view key) const;
    };

    Section* Find(std::string_view section);
    const Section* Find(std::string_view section) const;
    Section& FindOrAdd(std::string_view section);
    void ReindexSections();

    std::vector<std::string> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;  // lower-cased name -> index
    bool modified_ = false;
};

}  // namespace dravnik::ui
