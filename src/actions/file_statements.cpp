// File and folder statements: filerename, filecopy, filedelete, filesetattr,
// filesetdate, dircreate, dirremove, and dir, which lists a folder tree into
// an array. They take their parameters from the line's first parenthesised
// group and report through errorlevel (the system's error code) and, when
// the script logs and the option asks for it, the log.
#include <string>
#include <vector>

#include "actions/mask_list.h"
#include "actions/paren_group.h"
#include "actions/statements.h"
#include "core/codepage.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::actions {

using core::Exec;
namespace fileattr = platform::fileattr;

namespace {

platform::FileService& Files(Exec& x) { return *x.script.Platform().files; }

bool LogsFileErrors(Exec& x) {
    return x.script.Logging.load() && x.script.Engine().Options().logFileErrors.load();
}

// errorlevel and the log line after a file statement: the statement word
// and the system's text for the code, also for success.
void ReportCode(Exec& x, std::uint32_t code) {
    x.script.errorlevel = static_cast<std::int32_t>(code);
    if (LogsFileErrors(x)) x.script.Host().Log(x.script, core::Cp1251ToUtf8(x.Param(0) + ": " + Files(x).ErrorText(code)));
}

// The same with the system's last error, read at once: asking for its text
// may change it.
void Report(Exec& x) { ReportCode(x, Files(x).LastError()); }

// The parameter group: the text between the line's first "(" and its ")",
// without blanks and tabs at the ends.
std::optional<std::string> Group(Exec& x) {
    const auto g = FirstParenGroup(x.line);
    if (!g) return std::nullopt;
    return std::string(TrimBlanks(g->inner));
}

// The n-th double-quoted string of g (0-based) and where it ends.
std::optional<std::string> Quoted(std::string_view g, int n, std::size_t from = 0) {
    std::size_t open = g.find('"', from);
    for (;;) {
        if (open == std::string_view::npos) return std::nullopt;
        const std::size_t close = g.find('"', open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (n-- == 0) return std::string(g.substr(open + 1, close - open - 1));
        open = g.find('"', close + 1);
    }
}

std::string Calc(Exec& x, std::string_view text, int n) {
    return x.substitution.Param("calc " + std::string(text), n);
}

// Source and destination of filerename and filecopy. A quoted name is taken
// as written; otherwise the words are substituted. A destination in quotes
// (the group ends with a quote) is the quoted string after the source.
std::pair<std::string, std::string> TwoNames(Exec& x, const std::string& g) {
    const bool quotedSource = !g.empty() && g.front() == '"';
    std::string source = quotedSource ? Quoted(g, 0).value_or("") : Calc(x, g, 1);
    std::string target;
    if (g.size() > 1 && g.back() == '"') {
        if (quotedSource) {
            target = Quoted(g, 1).value_or("");
        } else {
            // After an unquoted source, its first quoted string.
            const std::string line = "calc " + g;
            int position = 0;
            const std::string_view first = core::WordView(line, 1, &position);
            const std::size_t after = position > 5 ? static_cast<std::size_t>(position - 6) + first.size() : 0;
            target = Quoted(g, 0, after).value_or("");
        }
    } else {
        target = Calc(x, g, -2);
    }
    return {std::move(source), std::move(target)};
}

// The name of filesetattr and filesetdate, and their lower-case second
// parameter.
std::pair<std::string, std::string> NameAndText(Exec& x, const std::string& g) {
    std::string name = !g.empty() && g.front() == '"' ? Quoted(g, 0).value_or("") : Calc(x, g, 1);
    return {std::move(name), core::Lower(Calc(x, g, -2))};
}

// The one name of filedelete, dircreate and dirremove: its first quoted
// string (or the whole group), substituted.
std::string OneName(Exec& x, const std::string& g) { return Calc(x, Quoted(g, 0).value_or(g), -1); }

void FileRename(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    const auto [from, to] = TwoNames(x, *g);
    Files(x).Rename(from, to);
    Report(x);
}

void FileCopy(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    const auto [from, to] = TwoNames(x, *g);
    Files(x).Copy(from, to, true);
    Report(x);
}

void FileDelete(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    Files(x).Delete(OneName(x, *g));
    Report(x);
}

struct AttributeLetter {
    char letter;
    std::uint32_t bit;
};
constexpr AttributeLetter kSettable[] = {
    {'r', fileattr::kReadOnly}, {'a', fileattr::kArchive}, {'s', fileattr::kSystem}, {'h', fileattr::kHidden}};

// filesetattr (name +r-h): at each letter's first occurrence, a "+" just
// before it sets the attribute and a "-" clears it.
void FileSetAttr(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    const auto [name, text] = NameAndText(x, *g);
    if (auto attributes = Files(x).Attributes(name)) {
        for (const AttributeLetter& a : kSettable) {
            const std::size_t at = text.find(a.letter);
            if (at == std::string::npos || at == 0) continue;
            if (text[at - 1] == '+') *attributes |= a.bit;
            else if (text[at - 1] == '-') *attributes &= ~a.bit;
        }
        Files(x).SetAttributes(name, *attributes);
    }
    Report(x);
}

// filesetdate (name date-time): a text that is no date changes nothing.
void FileSetDate(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    const auto [name, text] = NameAndText(x, *g);
    if (const auto when = x.script.Platform().time->ParseDateTime(text)) Files(x).SetModified(name, *when);
    Report(x);
}

// The system's codes dircreate reports.
constexpr std::uint32_t kFileNotFound = 2;

// dircreate (name): a relative name is made absolute with the current
// folder; every missing parent is created too.
void DirCreate(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    std::string name = OneName(x, *g);
    const bool rooted = name.size() >= 3 && (name[0] == '\\' || name[0] == '/' || name[1] == ':');
    if (!rooted) {
        std::string current = Files(x).CurrentDirectory();
        // A drive's root ("c:\") already ends in the separator.
        if (current.empty() || (current.back() != '\\' && current.back() != '/')) current += '\\';
        name = current + name;
    }
    ReportCode(x, Files(x).CreateFolders(name) ? 0 : kFileNotFound);
}

void DirRemove(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    Files(x).RemoveFolder(OneName(x, *g));
    Report(x);
}

// ---------------------------------------------------------------- dir

struct DirLetter {
    std::uint32_t bit;
    char letter;
};
constexpr DirLetter kDirLetters[] = {{fileattr::kReadOnly, 'R'}, {fileattr::kArchive, 'A'}, {fileattr::kSystem, 'S'},
                                     {fileattr::kHidden, 'H'},   {fileattr::kVolume, 'V'},  {fileattr::kDirectory, 'D'}};

class FolderWalk {
public:
    FolderWalk(Exec& x, MatchMaskList* masks) : x_(x), masks_(masks) {}

    // Rows for the entries of a folder and, depth first, of its subfolders.
    void Walk(const std::string& folder, std::vector<std::string>& between) {
        const auto entries = Files(x_).List(folder);
        if (!entries) return;
        const std::size_t depth = between.size() + 1;
        for (const platform::DirEntry& e : *entries) {
            if (x_.script.StopRequested()) return;
            if (!masks_ || masks_->Matches(e.name)) {
                core::ArrayRow row;
                row.reserve(depth + 3);
                row.push_back(DateText(e.modified));
                row.push_back(std::to_string(e.size));
                std::string letters;
                for (const DirLetter& l : kDirLetters)
                    if (e.attributes & l.bit) letters += l.letter;
                row.push_back(std::move(letters));
                row.insert(row.end(), between.begin(), between.end());
                row.push_back(e.name);
                columns_ = std::max(columns_, row.size());
                rows_.push_back(std::move(row));
            }
            if (e.attributes & fileattr::kDirectory) {
                between.push_back(e.name);
                Walk(folder + "\\" + e.name, between);
                between.pop_back();
            }
        }
    }

    // The rows, every one as wide as the deepest.
    std::vector<core::ArrayRow> Take() {
        for (core::ArrayRow& r : rows_) r.resize(columns_);
        return std::move(rows_);
    }

private:
    std::string DateText(const platform::LocalTime& t) {
        platform::TimeService& time = *x_.script.Platform().time;
        return time.ShortDateText(t) + " " + time.LongTimeText(t);
    }

    Exec& x_;
    MatchMaskList* masks_;
    std::vector<core::ArrayRow> rows_;
    std::size_t columns_ = 0;
};

// dir (%array folder [masks]): a row per entry of the folder tree that the
// masks take: date and time, size, attribute letters, the folders between
// the start and the entry, and its name.
void Dir(Exec& x) {
    const auto g = Group(x);
    if (!g) return;
    const std::string setLine = "set " + *g;
    std::string arrayWord = x.substitution.Param(setLine, 1);
    if (!arrayWord.empty() && arrayWord[0] == '%') arrayWord.erase(0, 1);
    const std::string name = core::Lower(arrayWord);

    // The words after the array, substituted as a whole.
    int position = 0;
    const std::string_view first = core::WordView(setLine, 1, &position);
    const std::string after =
        position > 0 ? setLine.substr(static_cast<std::size_t>(position - 1) + first.size()) : std::string();
    // The blank at the end keeps the quotes of a quoted folder standing
    // alone, which the rest-of-line form would take off before the split.
    const std::string rest = "exp " + x.substitution.Param("calc " + after + " ", -1);
    int at = 0;
    const std::string_view folderWord = core::WordView(rest, 1, &at);
    std::string folder(folderWord);
    if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"') folder = folder.substr(1, folder.size() - 2);
    // Everything after the folder: a list of only exclusions begins with
    // "|", which is no word character and would be lost to a word split.
    const std::string masks =
        at ? core::Lower(TrimBlanks(std::string_view(rest).substr(static_cast<std::size_t>(at - 1) + folderWord.size())))
           : std::string();

    core::VariableStore& store = x.script.Vars();
    if (folder.empty()) {
        store.SetArraySize(name, 0, 0)->Assign({{"", "", "", Files(x).CurrentDirectory()}});
        return;
    }
    if (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    MatchMaskList maskList;
    maskList.SetMasks(masks);
    maskList.SetCaseSensitive(false);
    FolderWalk walk(x, masks.empty() ? nullptr : &maskList);
    std::vector<std::string> between;
    walk.Walk(folder, between);
    std::vector<core::ArrayRow> rows = walk.Take();
    const std::size_t count = rows.size();
    const std::size_t columns = count ? rows.front().size() : 0;
    store.SetArraySize(name, 0, 0)->Assign(std::move(rows));
    x.script.errorlevel = static_cast<std::int32_t>(count);
    if (LogsFileErrors(x)) {
        std::string text = "Array Size = " + std::to_string(count);
        if (count) text += "  x  " + std::to_string(columns);
        x.script.Host().Log(x.script, text);
    }
}

}  // namespace

void RegisterFileStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Filerename, FileRename);
    r.Register(core::Stmt::Filecopy, FileCopy);
    r.Register(core::Stmt::Filedelete, FileDelete);
    r.Register(core::Stmt::Filesetattr, FileSetAttr);
    r.Register(core::Stmt::Filesetdate, FileSetDate);
    r.Register(core::Stmt::Dircreate, DirCreate);
    r.Register(core::Stmt::Dirremove, DirRemove);
    r.Register(core::Stmt::Dir, Dir);
}

}  // namespace dravnik::actions
