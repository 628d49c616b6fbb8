#include "client/record_table.h"

#include <charconv>

#include "client/char_panel.h"

namespace dravnik::client {

namespace {

std::optional<std::int64_t> Decimal(std::string_view text) {
    std::int64_t v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

// The fields of a list up to each ","; what follows the last "," is no field.
std::vector<std::string> Fields(std::string_view list) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t comma = list.find(','); comma != std::string_view::npos; comma = list.find(',', from)) {
        out.emplace_back(list.substr(from, comma - from));
        from = comma + 1;
    }
    return out;
}

std::string Joined(const std::vector<TableRecord>& rows, std::string TableRecord::*field) {
    std::string out;
    for (const TableRecord& r : rows) out += r.*field + ",";
    return out;
}

}  // namespace

bool RecordTable::Empty() const { return rows_.size() == 1 && rows_.front().number.empty(); }

std::optional<int> RecordTable::Add() {
    if (Empty()) {
        rows_.front().number = "1";
        return 0;
    }
    const auto last = Decimal(rows_.back().number);
    // A last number of 550 or more, however large a file made it, adds nothing.
    if (last && *last >= kMaxRecordNumber) return std::nullopt;
    const std::int64_t number = last ? *last + 1 : kMaxRecordNumber;
    rows_.push_back({std::to_string(number), {}, {}});
    return static_cast<int>(rows_.size()) - 1;
}

void RecordTable::Delete(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    if (rows_.size() == 1) rows_.front() = TableRecord{};
    else rows_.erase(rows_.begin() + row);
}

std::optional<std::uint32_t> RecordTable::IdOfRecord(int number) const {
    for (const TableRecord& r : rows_)
        if (const auto n = Decimal(r.number); n && *n == number) return ParseId(r.id);
    return std::nullopt;
}

void RecordTable::ShowIds(bool hex) {
    for (TableRecord& r : rows_)
        if (const auto id = ParseId(r.id)) r.id = IdText(*id, hex);
}

RecordTable::Lists RecordTable::ToLists() const {
    return {Joined(rows_, &TableRecord::number), Joined(rows_, &TableRecord::id), Joined(rows_, &TableRecord::comment)};
}

RecordTable RecordTable::FromLists(const Lists& lists, bool hex) {
    const std::vector<std::string> numbers = Fields(lists.numbers);
    const std::vector<std::string> ids = Fields(lists.ids);
    const std::vector<std::string> comments = Fields(lists.comments);
    RecordTable table;
    table.rows_.clear();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        TableRecord r;
        if (!numbers[i].empty()) {
            const auto n = Decimal(numbers[i]);
            if (!n) continue;
            r.number = std::to_string(*n);
        }
        if (i < ids.size() && !ids[i].empty()) {
            const auto id = ParseId(ids[i]);
            if (!id) continue;
            r.id = IdText(*id, hex);
        }
        if (i < comments.size()) r.comment = comments[i];
        table.rows_.push_back(std::move(r));
    }
    if (table.rows_.empty()) table.rows_.emplace_back();
    return table;
}

std::string RecordTable::FileText() const {
    const Lists l = ToLists();
    return l.numbers + "\r\n" + l.ids + "\r\n" + l.comments + "\r\n";
}

RecordTable RecordTable::FromFileText(std::string_view text, bool hex) {
    std::string lines[3];
    std::size_t from = 0;
    for (std::string& line : lines) {
        if (from > text.size()) break;
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        line = std::string(text.substr(from, end - from));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        from = end + 1;
    }
    return FromLists({lines[0], lines[1], lines[2]}, hex);
}

}  // namespace dravnik::client
