// Array files: tab-separated text, one array row per line, every cell
// followed by a tab, lines ended by CR LF. load_array reads them and
// save_array writes them; both take a window of rows and fields.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables.h"

namespace dravnik::actions {

struct ArrayFileRead {
    int row = 1;                // array row of the first line read (1-based)
    int column = 1;             // array column of the first field stored
    int firstLine = 1;          // lines before it are skipped
    int firstField = 1;         // fields before it are skipped on every line
    std::optional<int> lines;   // at most this many lines; nothing: all
    std::optional<int> fields;  // at most this many fields per line; nothing: all
};

// Reads the text of an array file into rows (0-based vector, array row r at
// rows[r - 1]), growing them as needed; the cells of a row outside the
// fields stored keep their texts. `stop` is asked before every line. Returns
// the last array row written, or row - 1 when no line was read; the caller
// sizes the array to it.
int ReadArrayFile(std::string_view text, const ArrayFileRead& options, std::vector<core::ArrayRow>& rows,
                  const std::function<bool()>& stop = {});

struct ArrayFileWrite {
    int row = 1;                // first array row written
    int column = 1;             // first column written on every row
    std::optional<int> rows;    // at most this many rows; nothing: all
    std::optional<int> fields;  // at most this many cells per row; nothing: all
};

// The file text for the rows; empty when the array has fewer rows than the
// first row asked for.
std::string WriteArrayFile(const std::vector<core::ArrayRow>& rows, const ArrayFileWrite& options);

}  // namespace dravnik::actions
