/*
 * Parses catalogue files line by line into numbered UTF-8 texts plus per-line errors. Each
 * language maps to its file code, English name and text base through arrays kept in kLanguages
 * order. The compiled-in sources are all parsed together on the first lookup and never changed
 * afterwards, so FindCatalogueText and CatalogueText hand out pointers and views into that one
 * parsed set.
 */
#include "core/catalogue.h"

#include <cstddef>

#include "core/codepage.h"

namespace dravnik::core {

namespace {

constexpr std::array<std::string_view, kLanguages.size()> kCodes{"en", "ru", "pt", "be", "de", "uk"};
constexpr std::array<std::string_view, kLanguages.size()> kNames{"English",    "Russian", "Portuguese",
                                                                  "Belarusian", "German",  "Ukrainian"};
// LanguageOfBase searches this array, so a base missing from it, such as 6000, gives no language.
constexpr std::array<int, kLanguages.size()> kBases{1000, 2000, 3000, 4000, 5000, 7000};

constexpr std::size_t Index(Language language) { return static_cast<std::size_t>(language); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One line without its line end. Returns the error message, empty when the
// line is a comment or a good text (then `number` is set, 0 for a comment).
std::string ParseLine(std::string_view line, int& number, std::string& text) {
    // number is cleared first so every error return leaves it 0. The whole line is checked as
    // UTF-8 before anything else, so even a bad comment line is reported.
    number = 0;
    if (!IsUtf8(line)) return "the line is not valid UTF-8 (save the file as UTF-8)";
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return {};

    const std::size_t digits = i;
    int value = 0;
    // Digits stop adding once the value passes 500, so a long run cannot overflow: "99999999"
    // stops at 999 and is reported with all its digits.
    for (; i < line.size() && IsDigit(line[i]); ++i)
        if (value <= kLastTextNumber) value = value * 10 + (line[i] - '0');
    if (i == digits) return "a line holds a text number and a quoted text, or a comment starting with #";
    if (value < kFirstTextNumber || value > kLastTextNumber)
        return "text number " + std::string(line.substr(digits, i - digits)) + " is outside 1 to 500";

    const std::size_t afterNumber = i;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // A quote right after the digits, as in 5"x", is rejected; at least one blank must separate
    // them.
    if (i == afterNumber || i == line.size() || line[i] != '"')
        return "the number must be followed by blanks and the text in double quotes";

    text.clear();
    for (++i;; ++i) {
        if (i == line.size()) return "the text has no closing double quote";
        const char c = line[i];
        if (c == '"') break;
        // Raw tabs count as control characters here, though the blanks around the number may be
        // tabs.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "a control character stands in the text (write \\n or \\r for line breaks)";
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        if (++i == line.size()) return "the text has no closing double quote";
        switch (line[i]) {
            case 'n': text.push_back('\n'); break;
            case 'r': text.push_back('\r'); break;
            case '"': text.push_back('"'); break;
            case '\\': text.push_back('\\'); break;
            default: return "unknown escape \\" + std::string(1, line[i]) + " (known: \\n \\r \\\" \\\\)";
        }
    }
    for (++i; i < line.size(); ++i)
        if (!IsBlank(line[i])) return "only blanks may follow the closing double quote";
    // number is set only on success, so the caller can tell a comment (0, no message) from a text.
    number = value;
    return {};
}

}  // namespace

std::string_view LanguageCode(Language language) { return kCodes[Index(language)]; }

std::string_view LanguageName(Language language) { return kNames[Index(language)]; }

int BaseOf(Language language) { return kBases[Index(language)]; }

std::optional<Language> LanguageNamed(std::string_view word) {
    // Only ASCII letters are folded. Each language is tried in kLanguages order, its code before
    // its name.
    const auto same = [word](std::string_view known) {
        if (known.size() != word.size()) return false;
        for (std::size_t i = 0; i < known.size(); ++i) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            if (lower(known[i]) != lower(word[i])) return false;
        }
        return true;
    };
    for (const Language l : kLanguages)
        if (same(LanguageCode(l)) || same(LanguageName(l))) return l;
    return std::nullopt;
}

std::optional<Language> LanguageOfBase(int base) {
    for (std::size_t i = 0; i < kBases.size(); ++i)
        if (kBases[i] == base) return kLanguages[i];
    return std::nullopt;
}

Catalogue ParseCatalogue(std::string_view source) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());

    Catalogue result;
    std::map<int, int> firstLine;
    int lineNumber = 0;
    std::string text;
    while (!source.empty()) {
        ++lineNumber;
        // A last line without a line end is still read. A final line end adds no empty line
        // because the loop ends once source is empty.
        const std::size_t end = source.find('\n');
        std::string_view line = source.substr(0, end);
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        int number = 0;
        std::string problem = ParseLine(line, number, text);
        if (problem.empty() && number != 0) {
            const auto [it, fresh] = firstLine.emplace(number, lineNumber);
            if (fresh)
                result.texts.emplace(number, text);
            else
                problem = "text number " + std::to_string(number) + " is already on line " + std::to_string(it->second);
        }
        if (!problem.empty()) result.errors.push_back({lineNumber, std::move(problem)});
    }
    return result;
}

std::string QuoteCatalogueText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

namespace {

// Parsed once, on first use from any thread, and never changed after.
const Catalogue& Compiled(Language language) {
    // A function-local static is initialised once, even with several threads racing to first use.
    // Only the texts of the embedded files are used here; their parse errors are dropped.
    static const std::array<Catalogue, kLanguages.size()> catalogues = [] {
        std::array<Catalogue, kLanguages.size()> all;
        for (const Language l : kLanguages) all[Index(l)] = ParseCatalogue(EmbeddedCatalogueSource(l));
        return all;
    }();
    return catalogues[Index(language)];
}

}  // namespace

const std::string* FindCatalogueText(Language language, int n) {
    const auto& texts = Compiled(language).texts;
    const auto it = texts.find(n);
    // The pointer aims into that static map, which is never changed, so it stays valid.
    return it == texts.end() ? nullptr : &it->second;
}

std::string_view CatalogueText(Language language, int n) {
    const std::string* text = FindCatalogueText(language, n);
    return text ? std::string_view(*text) : std::string_view();
}

}  // namespace dravnik::core
