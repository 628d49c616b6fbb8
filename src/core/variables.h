// The variables of one script slot: numeric (#name, signed 32-bit), string
// ($name) and arrays (%name [row col]), and the display list that maps them
// to rows of the variables table.
//
// Other script threads read and write a store through slot suffixes while
// its own thread runs, and the user edits it from the variables table, so
// every operation locks: a value is replaced whole or not at all, and no
// reader ever sees a half-written text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dravnik::core {

using ArrayRow = std::vector<std::string>;

// A table of texts addressed by 1-based row and column. Rows may differ in
// length (files and folder listings fill them so); the column count of an
// array is that of its first row.
class ArrayValue {
public:
    ArrayValue() = default;
    explicit ArrayValue(std::vector<ArrayRow> rows) : rows_(std::move(rows)) {}

    // Element (r, c); empty outside the array (also for r or c below 1).
    std::string Get(std::int64_t r, std::int64_t c) const;
    // Row r, or nothing when there is no such row.
    std::optional<ArrayRow> GetRow(std::int64_t r) const;
    // Rows, and columns of the first row (0 when there are no rows).
    std::pair<int, int> Size() const;

    // Grows to at least rows x cols when it has fewer rows than asked or its
    // first row fewer columns; the whole array takes the larger of each,
    // keeping its elements. Never shrinks.
    void EnsureSize(int rows, int cols);
    // Exactly rows x cols (every row cols long), keeping what fits.
    void SetSize(int rows, int cols);
    // Assigns an existing element; false when (r, c) lies outside.
    bool Set(std::int64_t r, std::int64_t c, std::string value);

    std::vector<ArrayRow> Rows() const;
    void Assign(std::vector<ArrayRow> rows);
    // Runs f with the rows locked, for statements that fill an array in bulk.
    template <typename F>
    auto Edit(F&& f) {
        std::lock_guard lock(mutex_);
        return f(rows_);
    }

private:
    mutable std::mutex mutex_;
    std::vector<ArrayRow> rows_;
};

// Told about variables created and assigned, so that the variables table can
// follow the store of the script that is shown.
class VariableListener {
public:
    virtual ~VariableListener() = default;
    // displayName is "#name" or "$name"; value is the new value's text.
    virtual void VariableChanged(const std::string& displayName, const std::string& value, bool created) = 0;
    // Whether changes are wanted now (building their texts costs).
    virtual bool Listening() const { return true; }
};

class VariableStore {
public:
    // Longer names are cut: names are a fixed 255-character text.
    static constexpr std::size_t kMaxName = 255;
    // Lower-case (code page 1251) and cut to kMaxName.
    static std::string NormalName(std::string_view name);

    VariableStore();

    void SetListener(VariableListener* listener);

    // Names are given without the sigil and are normalised here.
    std::optional<std::int32_t> Numeric(std::string_view name) const;
    std::optional<std::string> String(std::string_view name) const;
    // Finds or creates (0, or the empty text).
    void EnsureNumeric(std::string_view name);
    void EnsureString(std::string_view name);
    void SetNumeric(std::string_view name, std::int32_t value);
    void SetString(std::string_view name, std::string_view value);

    // The same for names already normalised (lines read once keep them so).
    std::optional<std::int32_t> NumericByKey(const std::string& key) const;
    // Runs read(value) with the string variable's value under the lock,
    // without a copy; false when there is no such variable, else what read
    // returns.
    template <typename Read>
    bool ReadStringByKey(const std::string& key, Read&& read) const {
        std::lock_guard lock(mutex_);
        const auto it = strings_.find(key);
        return it != strings_.end() && read(std::string_view(it->second));
    }
    void EnsureNumericByKey(const std::string& key);
    void SetNumericByKey(const std::string& key, std::int32_t value);

    // The array of that name, or null.
    std::shared_ptr<ArrayValue> Array(std::string_view name) const;
    // Finds or creates an empty array.
    std::shared_ptr<ArrayValue> EnsureArray(std::string_view name);
    // Makes the name refer to another store's array, so element assignments
    // reach it (array parameters of procedures). Resizing through this store
    // then separates the two.
    void ShareArray(std::string_view name, std::shared_ptr<ArrayValue> array);
    // Sizing through the store, which separates a shared array first.
    std::shared_ptr<ArrayValue> EnsureArraySize(std::string_view name, int rows, int cols);
    std::shared_ptr<ArrayValue> SetArraySize(std::string_view name, int rows, int cols);

    // Empties all three tables; the display list is {"timer"} again.
    void Clear();

    // "timer", then "#name" or "$name" per variable in order of creation.
    std::vector<std::string> DisplayList() const;
    // Display names with their value texts, in display-list order ("timer"
    // excluded).
    std::vector<std::pair<std::string, std::string>> Snapshot() const;
    std::size_t NumericCount() const;
    std::size_t StringCount() const;

private:
    struct ArrayEntry {
        std::shared_ptr<ArrayValue> value;
        bool shared = false;
    };
    void Notify(const std::string& display, const std::string& value, bool created) const;
    std::shared_ptr<ArrayValue> ResizeLocked(const std::string& name, const std::function<void(ArrayValue&)>& resize);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::int32_t> numeric_;
    std::unordered_map<std::string, std::string> strings_;
    std::unordered_map<std::string, ArrayEntry> arrays_;
    std::vector<std::string> display_;
    VariableListener* listener_ = nullptr;
};

}  // namespace dravnik::core
