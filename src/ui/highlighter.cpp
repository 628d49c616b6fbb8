#include "ui/highlighter.h"

#include <algorithm>
#include <cstring>

#include "core/keywords.h"
#include "core/text.h"

namespace dravnik::ui {

namespace {

using A = HighlightAttr;

constexpr std::array<std::string_view, kHighlightAttrCount> kAttrNames{
#define DRAVNIK_X(id, name, fg, style) name,
    DRAVNIK_HIGHLIGHT_TOKEN_ATTRS(DRAVNIK_X)
#undef DRAVNIK_X
#define DRAVNIK_X(id) "RW " #id,
    DRAVNIK_WORD_CLASSES(DRAVNIK_X)
#undef DRAVNIK_X
};

constexpr std::array<TextAttr, kHighlightAttrCount> kDefaults{
#define DRAVNIK_X(id, name, fg, style) TextAttr{kSystemWindowColour, fg, style},
    DRAVNIK_HIGHLIGHT_TOKEN_ATTRS(DRAVNIK_X)
#undef DRAVNIK_X
#define DRAVNIK_X(id) TextAttr{kSystemWindowColour, 0x000000, kBold},
    DRAVNIK_WORD_CLASSES(DRAVNIK_X)
#undef DRAVNIK_X
};

static_assert(kKeywordClassCount == core::kWordClassCount, "one attribute per colour class");

// The keyword classes are the colour classes of the keyword table's rows:
// words of no class (coordx, coordy, coordz, lastobject, lasttarget, xxx,
// ltrim, rtrim, trim and ":") stay plain names, and log and eval, in both
// ranges, are coloured alike by their rows. Beyond the table the editor
// colours easyuo, the registry key scripts read with get and set.
struct ClassWord {
    std::string_view word;
    core::WordClass wordClass;
};
constexpr ClassWord kWordsBeyondTheTable[] = {{"easyuo", core::WordClass::Other}};

constexpr HighlightAttr AttrOf(core::WordClass c) {
    return static_cast<HighlightAttr>(static_cast<int>(kFirstKeywordClass) + static_cast<int>(c) - 1);
}
static_assert(AttrOf(core::WordClass::Mouse) == A::RwMouse && AttrOf(core::WordClass::Plugin) == A::RwPlugin);

// Every classed word once, the table's words first; f(word, class).
template <class F>
void ForEachClassWord(F&& f) {
    for (const core::ReservedRow& r : core::kReservedRows)
        if (r.wordClass != core::WordClass::None) f(r.word, r.wordClass);
    for (const core::StatementRow& s : core::kStatementRows)
        if (s.wordClass != core::WordClass::None && core::LookupReserved(s.word) < 0) f(s.word, s.wordClass);
    for (const ClassWord& w : kWordsBeyondTheTable) f(w.word, w.wordClass);
}

constexpr std::size_t LongestClassWord() {
    std::size_t longest = 0;
    for (const core::ReservedRow& r : core::kReservedRows)
        if (r.wordClass != core::WordClass::None) longest = std::max(longest, r.word.size());
    for (const core::StatementRow& s : core::kStatementRows)
        if (s.wordClass != core::WordClass::None) longest = std::max(longest, s.word.size());
    for (const ClassWord& w : kWordsBeyondTheTable) longest = std::max(longest, w.word.size());
    return longest;
}

// Byte classes of the token rules.
enum Kind : std::uint8_t {
    kSymbolByte,    // every other byte: one symbol each
    kSpaceByte,     // blanks, tabs and other control characters
    kBreakByte,     // CR and LF: each line break its own token
    kDigitByte,     // starts a number
    kWordByte,      // A-Z, a-z, "_": starts a word
    kOpenerByte,    // / ( { ' # $
};

constexpr std::array<Kind, 256> MakeKinds() {
    std::array<Kind, 256> k{};
    for (int c = 0; c <= 0x20; ++c) k[static_cast<std::size_t>(c)] = kSpaceByte;
    k[0x7F] = kSpaceByte;
    k['\r'] = k['\n'] = kBreakByte;
    for (int c = '0'; c <= '9'; ++c) k[static_cast<std::size_t>(c)] = kDigitByte;
    for (int c = 'A'; c <= 'Z'; ++c) k[static_cast<std::size_t>(c)] = k[static_cast<std::size_t>(c + 32)] = kWordByte;
    k['_'] = kWordByte;
    for (unsigned char c : std::string_view("/({'#$")) k[c] = kOpenerByte;
    return k;
}
constexpr std::array<Kind, 256> kKinds = MakeKinds();

constexpr bool IsAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
constexpr bool IsDigitByte(unsigned char c) { return c >= '0' && c <= '9'; }
constexpr bool IsWordPart(unsigned char c) { return IsAsciiLetter(c) || IsDigitByte(c) || c == '_'; }
// What follows "#" or "$" in a variable token: letters, digits and ".".
constexpr bool IsVariablePart(unsigned char c) { return IsAsciiLetter(c) || IsDigitByte(c) || c == '.'; }
// Numbers take the lower-case letters a to f only.
constexpr bool IsNumberLetter(unsigned char c) { return c >= 'a' && c <= 'f'; }
constexpr unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Keyword lookup: open addressing over the lower-cased words, hashed while
// the word is scanned. Words longer than the longest keyword never look.
class KeywordTable {
public:
    static constexpr std::size_t kSlots = 1024;  // about a quarter full
    static constexpr std::size_t kMaxWord = LongestClassWord();

    KeywordTable() {
        ForEachClassWord([&](std::string_view w, core::WordClass c) {
            std::uint32_t h = kSeed;
            for (char ch : w) h = Step(h, static_cast<unsigned char>(ch));
            std::size_t slot = h & (kSlots - 1);
            while (!slots_[slot].word.empty()) slot = (slot + 1) & (kSlots - 1);
            slots_[slot] = {w, AttrOf(c)};
        });
    }

    static constexpr std::uint32_t kSeed = 2166136261u;
    static constexpr std::uint32_t Step(std::uint32_t h, unsigned char lowerByte) {
        return (h ^ lowerByte) * 16777619u;
    }

    // `lower` holds the word in lower case, `hash` its hash.
    std::optional<HighlightAttr> Find(std::string_view lower, std::uint32_t hash) const {
        for (std::size_t slot = hash & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
            const Entry& e = slots_[slot];
            if (e.word.empty()) return std::nullopt;
            if (e.word == lower) return e.attr;
        }
    }

private:
    struct Entry {
        std::string_view word;
        HighlightAttr attr = A::Identifier;
    };
    std::array<Entry, kSlots> slots_{};
};

const KeywordTable& Keywords() {
    static const KeywordTable table;
    return table;
}

// The attribute of the word s[start, end), already known to be made of
// letters, digits and "_".
HighlightAttr WordAttr(const char* s, std::size_t start, std::size_t end, const KeywordTable& keywords) {
    const std::size_t n = end - start;
    if (n > KeywordTable::kMaxWord) return A::Identifier;
    char lower[KeywordTable::kMaxWord];
    std::uint32_t h = KeywordTable::kSeed;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char c = LowerAscii(static_cast<unsigned char>(s[start + k]));
        lower[k] = static_cast<char>(c);
        h = KeywordTable::Step(h, c);
    }
    return keywords.Find(std::string_view(lower, n), h).value_or(A::Identifier);
}

struct SpanSink {
    static constexpr bool kWantsSpans = true;
    std::vector<Span>& spans;
    void Add(std::size_t start, std::size_t length, HighlightAttr attr) {
        spans.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length), attr});
    }
};

struct StateOnly {
    static constexpr bool kWantsSpans = false;
    void Add(std::size_t, std::size_t, HighlightAttr) {}
};

// The token rules, applied from the start of a line.
template <class Sink>
LineState Scan(std::string_view line, LineState state, Sink& sink) {
    const char* const s = line.data();
    const std::size_t n = line.size();
    const auto at = [s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    std::size_t i = 0;

    // Blanks and tabs at the start of the line: only right after them do
    // "(*" open and "*)" close a comment.
    std::size_t lead = 0;
    while (lead < n && (s[lead] == ' ' || s[lead] == '\t')) ++lead;

    switch (state) {
        case LineState::None:
            break;
        case LineState::ParenComment:
            if (lead + 1 < n && s[lead] == '*' && s[lead + 1] == ')') {
                i = lead + 2;
                sink.Add(0, i, A::Comment);
                break;
            }
            // Any other "*)" leaves the comment open.
            if (n > 0) sink.Add(0, n, A::Comment);
            return state;
        case LineState::BraceComment:
        case LineState::Directive: {
            const A attr = state == LineState::Directive ? A::Preprocessor : A::Comment;
            const void* close = n > 0 ? std::memchr(s, '}', n) : nullptr;
            if (!close) {
                if (n > 0) sink.Add(0, n, attr);
                return state;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(close) - s) + 1;
            sink.Add(0, i, attr);
            break;
        }
    }

    while (i < n) {
        const std::size_t start = i;
        const unsigned char c = at(i);
        A attr = A::Symbol;
        switch (kKinds[c]) {
            case kSpaceByte:
                while (++i < n && kKinds[at(i)] == kSpaceByte) {
                }
                attr = A::Space;
                break;
            case kBreakByte:
                i += c == '\r' && i + 1 < n && s[i + 1] == '\n' ? 2 : 1;
                attr = A::Space;
                break;
            case kDigitByte:
                // Digits, a to f and "."; a "." after a letter or before
                // another ".", and a letter after a ".", end the number.
                while (++i < n) {
                    const unsigned char d = at(i);
                    if (IsDigitByte(d)) continue;
                    if (IsNumberLetter(d)) {
                        if (s[i - 1] == '.') break;
                        continue;
                    }
                    if (d == '.' && !(i + 1 < n && s[i + 1] == '.') && !IsNumberLetter(at(i - 1))) continue;
                    break;
                }
                attr = A::Number;
                break;
            case kWordByte:
                while (++i < n && IsWordPart(at(i))) {
                }
                if constexpr (Sink::kWantsSpans) attr = WordAttr(s, start, i, Keywords());
                break;
            case kOpenerByte:
                if (c == '/' && i + 1 < n && s[i + 1] == '/') {
                    sink.Add(i, n - i, A::Comment);
                    return LineState::None;
                }
                if (c == '(' && i == lead && i + 1 < n && s[i + 1] == '*') {
                    sink.Add(i, n - i, A::Comment);
                    return LineState::ParenComment;
                }
                if (c == '{') {
                    const bool directive = i + 1 < n && s[i + 1] == '$';
                    attr = directive ? A::Preprocessor : A::Comment;
                    const void* close = std::memchr(s + i + 1, '}', n - i - 1);
                    if (!close) {
                        sink.Add(i, n - i, attr);
                        return directive ? LineState::Directive : LineState::BraceComment;
                    }
                    i = static_cast<std::size_t>(static_cast<const char*>(close) - s) + 1;
                    break;
                }
                if (c == '\'') {
                    // Up to the next single quote; a doubled one stays inside.
                    attr = A::String;
                    while (++i < n) {
                        if (s[i] != '\'') continue;
                        if (i + 1 < n && s[i + 1] == '\'') {
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    break;
                }
                if (c == '#' || c == '$') {
                    while (++i < n && IsVariablePart(at(i))) {
                    }
                    attr = c == '#' ? A::Character : A::Hexadecimal;
                    break;
                }
                ++i;  // "/" or "(" on its own
                break;
            case kSymbolByte:
                ++i;
                break;
        }
        sink.Add(start, i - start, attr);
    }
    return LineState::None;
}

}  // namespace

std::string_view AttrName(HighlightAttr attr) {
    const auto k = static_cast<std::size_t>(attr);
    return k < kAttrNames.size() ? kAttrNames[k] : std::string_view{};
}

LineState ColourLine(std::string_view line, LineState state, std::vector<Span>& spans) {
    spans.clear();
    SpanSink sink{spans};
    return Scan(line, state, sink);
}

LineState NextLineState(std::string_view line, LineState state) {
    StateOnly sink;
    return Scan(line, state, sink);
}

std::optional<HighlightAttr> KeywordClassOf(std::string_view word) {
    if (word.empty()) return std::nullopt;
    for (char c : word)
        if (!IsWordPart(static_cast<unsigned char>(c))) return std::nullopt;
    const A attr = WordAttr(word.data(), 0, word.size(), Keywords());
    if (attr == A::Identifier) return std::nullopt;
    return attr;
}

std::vector<std::string_view> KeywordClassWords(HighlightAttr keywordClass) {
    std::vector<std::string_view> words;
    ForEachClassWord([&](std::string_view w, core::WordClass c) {
        if (AttrOf(c) == keywordClass) words.push_back(w);
    });
    return words;
}

// --- Attributes and their settings ---

THighlighter::THighlighter() : attrs_(kDefaults) {}

TextAttr THighlighter::DefaultAttr(HighlightAttr attr) {
    const auto k = static_cast<std::size_t>(attr);
    return k < kDefaults.size() ? kDefaults[k] : TextAttr{};
}

SettingsEntries THighlighter::WriteSettings() const {
    SettingsEntries out;
    out.reserve(attrs_.size());
    for (std::size_t k = 0; k < attrs_.size(); ++k) {
        const TextAttr& a = attrs_[k];
        out.emplace_back(std::string(kAttrNames[k]),
                         std::to_string(static_cast<std::int32_t>(a.background)) + "," +
                             std::to_string(static_cast<std::int32_t>(a.foreground)) + "," +
                             std::to_string(static_cast<int>(a.style)));
    }
    return out;
}

namespace {

// The text before the first "," of `rest`, which keeps what follows that
// comma. Without a comma the field is empty and `rest` stays whole.
std::string_view NextField(std::string_view& rest) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return {};
    const std::string_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}

}  // namespace

void THighlighter::ReadSettings(const SettingsEntries& section) {
    for (std::size_t k = 0; k < attrs_.size(); ++k) {
        const auto entry = std::find_if(section.begin(), section.end(),
                                        [&](const auto& e) { return core::EqualsNoCase(e.first, kAttrNames[k]); });
        if (entry == section.end() || entry->second.empty()) continue;
        std::string_view rest = entry->second;
        const std::string_view background = NextField(rest);
        const std::string_view foreground = NextField(rest);
        TextAttr& a = attrs_[k];
        a.background = static_cast<AttrColour>(core::ToInt(background).value_or(0xFFFFFF));
        a.foreground = static_cast<AttrColour>(core::ToInt(foreground).value_or(0));
        a.style = static_cast<std::uint8_t>(core::ToInt(rest).value_or(kBold | kItalic) &
                                            (kBold | kItalic | kUnderline | kStrikeOut));
    }
}

// --- Line states ---

void TLineStates::Reset(std::size_t lineCount, const LineText& line) {
    ends_.resize(lineCount);
    LineState state = LineState::None;
    for (std::size_t i = 0; i < lineCount; ++i) ends_[i] = state = NextLineState(line(i), state);
}

std::size_t TLineStates::Changed(std::size_t first, std::size_t removed, std::size_t inserted, const LineText& line) {
    first = std::min(first, ends_.size());
    removed = std::min(removed, ends_.size() - first);
    // The state the first line after the edit started in before it.
    LineState oldStart = first + removed == 0 ? LineState::None : ends_[first + removed - 1];

    const auto at = ends_.begin() + static_cast<std::ptrdiff_t>(first);
    ends_.erase(at, at + static_cast<std::ptrdiff_t>(removed));
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(first), inserted, LineState::None);

    const std::size_t edited = first + inserted;
    LineState state = StartState(first);
    for (std::size_t i = first; i < ends_.size(); ++i) {
        // Past the edited lines a line that starts as before ends as before,
        // and so does everything after it.
        if (i >= edited && state == oldStart) return i;
        const LineState oldEnd = ends_[i];
        ends_[i] = state = NextLineState(line(i), state);
        if (i >= edited) oldStart = oldEnd;
    }
    return ends_.size();
}

}  // namespace dravnik::ui
