#include "actions/array_file.h"

#include <cstdint>
#include <limits>

namespace dravnik::actions {

namespace {

// Lines end at LF; a CR before it belongs to the line end (files written on
// Windows), a lone CR stays in the text.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) {
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
        }
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

int ReadArrayFile(std::string_view text, const ArrayFileRead& o, std::vector<core::ArrayRow>& rows,
                  const std::function<bool()>& stop) {
    const int row = o.row < 1 ? 1 : o.row;
    const int column = o.column < 1 ? 1 : o.column;
    Lines lines(text);
    std::string_view line;
    for (int skip = 1; skip < o.firstLine; ++skip)
        if (!lines.Next(line)) return row - 1;
    std::int64_t last = row - 1;
    for (std::int64_t i = 0; !o.lines || i < *o.lines; ++i) {
        const std::int64_t r = row + i;
        if (r > std::numeric_limits<int>::max()) break;
        if (stop && stop()) break;
        if (!lines.Next(line)) break;
        if (rows.size() < static_cast<std::size_t>(r)) rows.resize(static_cast<std::size_t>(r));
        core::ArrayRow& cells = rows[static_cast<std::size_t>(r - 1)];
        last = r;
        // Fields are the texts before each tab; a line that does not end in
        // one has its last field ended by the line end.
        std::size_t start = 0;
        int field = 0;
        std::int64_t stored = 0;
        while (start < line.size()) {
            std::size_t tab = line.find('\t', start);
            if (tab == std::string_view::npos) tab = line.size();
            ++field;
            if (field >= o.firstField) {
                if (o.fields && stored >= *o.fields) break;
                const std::int64_t c = column + stored;
                if (c > std::numeric_limits<int>::max()) break;
                if (cells.size() < static_cast<std::size_t>(c)) cells.resize(static_cast<std::size_t>(c));
                cells[static_cast<std::size_t>(c - 1)] = std::string(line.substr(start, tab - start));
                ++stored;
            }
            start = tab + 1;
        }
    }
    return static_cast<int>(last);
}

std::string WriteArrayFile(const std::vector<core::ArrayRow>& rows, const ArrayFileWrite& o) {
    std::string out;
    const std::size_t first = static_cast<std::size_t>(o.row < 1 ? 1 : o.row);
    const std::size_t column = static_cast<std::size_t>(o.column < 1 ? 1 : o.column);
    if (rows.empty() || rows.size() < first) return out;
    std::int64_t written = 0;
    for (std::size_t r = first - 1; r < rows.size() && (!o.rows || written < *o.rows); ++r, ++written) {
        const core::ArrayRow& cells = rows[r];
        std::int64_t n = 0;
        for (std::size_t c = column - 1; c < cells.size() && (!o.fields || n < *o.fields); ++c, ++n) {
            out += cells[c];
            out += '\t';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace dravnik::actions
