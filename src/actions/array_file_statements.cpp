// Arrays to and from files and from a list of values: load_array,
// save_array and init_arr. The file statements never stop a script; what
// they have to say goes to the log while the script logs.
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "actions/array_file.h"
#include "actions/paren_group.h"
#include "actions/statements.h"
#include "actions/variable_target.h"
#include "core/codepage.h"
#include "core/lexer.h"
#include "core/script_engine.h"
#include "core/text.h"

namespace dravnik::actions {

using core::Exec;

namespace {

// The file name and the numbers before it: the name is the rest of the line
// from the last word (looking no further than word 8), and only the words
// between the array and the name are numbers; a missing, non-integer or
// non-positive number is no number.
struct FileWords {
    std::string file;
    std::vector<std::optional<int>> numbers;  // words 2 to 7
};

FileWords ReadFileWords(Exec& x) {
    FileWords w;
    int k = 8;
    for (; k >= 2; --k) {
        w.file = x.Param(-k);
        if (!w.file.empty()) break;
    }
    w.numbers.resize(6);
    for (int n = 2; n < k && n <= 7; ++n) {
        const auto v = core::ToInt(x.Param(n));
        if (v && *v >= 1) w.numbers[static_cast<std::size_t>(n - 2)] = *v;
    }
    // A bare name is a file of the "Scripts" folder beside the program.
    if (w.file.find_first_of("\\/:") == std::string::npos && !w.file.empty())
        w.file = x.script.Platform().files->ProgramFolder() + "Scripts\\" + w.file;
    return w;
}

// The array of word 1 in the script's own store: lower-case, without "%".
std::string ArrayName(Exec& x) {
    std::string name = core::Lower(x.Param(1));
    if (!name.empty() && name[0] == '%') name.erase(0, 1);
    return name;
}

// The text holds a system error text (code page 1251, as the platform gives).
void LogIfLogging(Exec& x, const std::string& text) {
    if (x.script.Logging.load()) x.script.Host().Log(x.script, core::Cp1251ToUtf8(text));
}

// load_array %array [row [column [first-line [first-field [lines [fields]]]]]] file
void LoadArray(Exec& x) {
    platform::FileService& files = *x.script.Platform().files;
    const FileWords w = ReadFileWords(x);
    const std::string name = ArrayName(x);
    core::VariableStore& store = x.script.Vars();
    store.EnsureArray(name);

    std::string message;
    try {
        const auto text = files.ReadAll(w.file);
        if (!text) {
            LogIfLogging(x, "Cannot open file " + w.file);
            return;
        }
        ArrayFileRead options;
        options.row = w.numbers[0].value_or(1);
        options.column = w.numbers[1].value_or(1);
        options.firstLine = w.numbers[2].value_or(1);
        options.firstField = w.numbers[3].value_or(1);
        options.lines = w.numbers[4];
        options.fields = w.numbers[5];
        std::vector<core::ArrayRow> rows = store.Array(name)->Rows();
        const int last = ReadArrayFile(*text, options, rows, [&] { return x.script.StopRequested(); });
        rows.resize(static_cast<std::size_t>(last));
        const std::size_t columns = rows.empty() ? 0 : rows.front().size();
        store.SetArraySize(name, 0, 0)->Assign(std::move(rows));
        message = "Array Size = " + std::to_string(last) + " x " + std::to_string(columns);
    } catch (const std::bad_alloc&) {
        message = "EOutOfMemory. Out of memory. " + files.ErrorText(files.LastError());
    } catch (const std::exception& e) {
        message = std::string("Exception. ") + e.what() + ". " + files.ErrorText(files.LastError());
    }
    LogIfLogging(x, message);
}

// save_array %array [row [column [rows [fields]]]] file
void SaveArray(Exec& x) {
    platform::FileService& files = *x.script.Platform().files;
    const FileWords w = ReadFileWords(x);
    const auto array = x.script.Vars().Array(ArrayName(x));
    ArrayFileWrite options;
    options.row = w.numbers[0].value_or(1);
    options.column = w.numbers[1].value_or(1);
    options.rows = w.numbers[2];
    options.fields = w.numbers[3];
    std::string text;
    try {
        if (array) text = WriteArrayFile(array->Rows(), options);
    } catch (const std::bad_alloc&) {
        text.clear();
        LogIfLogging(x, "Ops...");
    }
    // The file is made (or emptied) whether or not there is anything to write.
    if (!files.WriteAll(w.file, text, false)) LogIfLogging(x, "Ops...");
}

// init_arr %array [(row [width [column]])] values
void InitArr(Exec& x) {
    std::string line = x.line;
    // "%a(1 2)" is "%a (1 2)".
    int position = 0;
    std::string_view word = core::WordView(line, 1, &position);
    if (position == 0) return;
    if (const std::size_t paren = word.find('('); paren != std::string_view::npos) {
        line.insert(static_cast<std::size_t>(position - 1) + paren, " ");
        word = core::WordView(line, 1, &position);
    }
    const std::string arrayWord(word);
    const std::size_t after = line.find_first_not_of(" \t", static_cast<std::size_t>(position - 1) + word.size());
    if (after != std::string::npos && line[after] == '[')
        x.script.ShowMessage("(" + std::to_string(x.index) + "): '[',']' must be '(',')' ");

    const VariableTarget target = ParseTarget(arrayWord);
    std::shared_ptr<core::TScanThread> keep;
    core::VariableStore* store = StoreFor(x, target, keep);
    if (!store || target.name.empty()) return;
    store->EnsureArray(target.name);

    std::string rest = x.substitution.Param(line, -2);
    int row = 1, column = 1;
    std::optional<int> width = 1;  // without a position every value takes a row of its own
    if (const auto g = FirstParenGroup(rest)) {
        const std::string inner = "exp " + std::string(g->inner);
        const auto startRow = core::ToInt(core::Word(inner, 1));
        if (startRow && *startRow >= 1) {
            row = *startRow;
            const auto w = core::ToInt(core::Word(inner, 2));
            width = w && *w >= 1 ? w : std::nullopt;
            const auto c = core::ToInt(core::Word(inner, 3));
            column = c && *c >= 1 ? *c : 1;
        }
        rest = rest.substr(0, g->open) + " " + rest.substr(g->close + 1);
    }

    // The values as written, one after the other from the start cell.
    struct Cell {
        std::int64_t row, column;
        std::string value;
    };
    std::vector<Cell> cells;
    const std::string values = "exp " + rest;
    std::int64_t r = row, c = column, onRow = 0, lastRow = 0, lastColumn = 0;
    for (int n = 1;; ++n) {
        int at = 0;
        const std::string_view v = core::WordView(values, n, &at);
        if (at == 0) break;
        if (width && onRow == *width) {
            ++r;
            c = column;
            onRow = 0;
        }
        cells.push_back({r, c, std::string(v)});
        lastRow = std::max(lastRow, r);
        lastColumn = std::max(lastColumn, c);
        ++c;
        ++onRow;
    }
    if (cells.empty()) return;
    if (lastRow > INT32_MAX || lastColumn > INT32_MAX) return;
    const auto array =
        store->EnsureArraySize(target.name, static_cast<int>(lastRow), static_cast<int>(lastColumn));
    for (Cell& cell : cells) array->Set(cell.row, cell.column, std::move(cell.value));
}

}  // namespace

void RegisterArrayFileStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::LoadArray, LoadArray);
    r.Register(core::Stmt::SaveArray, SaveArray);
    r.Register(core::Stmt::InitArr, InitArr);
}

}  // namespace dravnik::actions
