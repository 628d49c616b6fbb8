#include "core/variables.h"

#include <algorithm>

#include "core/text.h"

namespace dravnik::core {

// ---------------------------------------------------------------- arrays

namespace {

bool Inside(const std::vector<ArrayRow>& rows, std::int64_t r, std::int64_t c) {
    return r >= 1 && c >= 1 && r <= static_cast<std::int64_t>(rows.size()) &&
           c <= static_cast<std::int64_t>(rows[static_cast<std::size_t>(r - 1)].size());
}

}  // namespace

std::string ArrayValue::Get(std::int64_t r, std::int64_t c) const {
    std::lock_guard lock(mutex_);
    if (!Inside(rows_, r, c)) return {};
    return rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
}

std::optional<ArrayRow> ArrayValue::GetRow(std::int64_t r) const {
    std::lock_guard lock(mutex_);
    if (r < 1 || r > static_cast<std::int64_t>(rows_.size())) return std::nullopt;
    return rows_[static_cast<std::size_t>(r - 1)];
}

std::pair<int, int> ArrayValue::Size() const {
    std::lock_guard lock(mutex_);
    return {static_cast<int>(rows_.size()), rows_.empty() ? 0 : static_cast<int>(rows_.front().size())};
}

void ArrayValue::EnsureSize(int rows, int cols) {
    std::lock_guard lock(mutex_);
    const int haveRows = static_cast<int>(rows_.size());
    const int haveCols = rows_.empty() ? 0 : static_cast<int>(rows_.front().size());
    if (haveRows >= rows && haveCols >= cols) return;
    const int newRows = std::max(haveRows, rows);
    const int newCols = std::max(haveCols, cols);
    rows_.resize(static_cast<std::size_t>(std::max(newRows, 0)));
    for (ArrayRow& row : rows_)
        if (static_cast<int>(row.size()) < newCols) row.resize(static_cast<std::size_t>(newCols));
}

void ArrayValue::SetSize(int rows, int cols) {
    std::lock_guard lock(mutex_);
    rows_.resize(static_cast<std::size_t>(std::max(rows, 0)));
    for (ArrayRow& row : rows_) row.resize(static_cast<std::size_t>(std::max(cols, 0)));
}

bool ArrayValue::Set(std::int64_t r, std::int64_t c, std::string value) {
    std::lock_guard lock(mutex_);
    if (!Inside(rows_, r, c)) return false;
    rows_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = std::move(value);
    return true;
}

std::vector<ArrayRow> ArrayValue::Rows() const {
    std::lock_guard lock(mutex_);
    return rows_;
}

void ArrayValue::Assign(std::vector<ArrayRow> rows) {
    std::lock_guard lock(mutex_);
    rows_ = std::move(rows);
}

// ---------------------------------------------------------------- store

std::string VariableStore::NormalName(std::string_view name) {
    std::string out(name.substr(0, kMaxName));
    LowerInPlace(out);
    return out;
}

VariableStore::VariableStore() { display_.emplace_back("timer"); }

void VariableStore::SetListener(VariableListener* listener) {
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

void VariableStore::Notify(const std::string& display, const std::string& value, bool created) const {
    VariableListener* listener;
    {
        std::lock_guard lock(mutex_);
        listener = listener_;
    }
    if (listener) listener->VariableChanged(display, value, created);
}

std::optional<std::int32_t> VariableStore::Numeric(std::string_view name) const {
    return NumericByKey(NormalName(name));
}

std::optional<std::int32_t> VariableStore::NumericByKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = numeric_.find(key);
    if (it == numeric_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> VariableStore::String(std::string_view name) const {
    const std::string key = NormalName(name);
    std::lock_guard lock(mutex_);
    auto it = strings_.find(key);
    if (it == strings_.end()) return std::nullopt;
    return it->second;
}

void VariableStore::EnsureNumeric(std::string_view name) { EnsureNumericByKey(NormalName(name)); }

void VariableStore::EnsureNumericByKey(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (!numeric_.try_emplace(key, 0).second) return;
        display_.push_back("#" + key);
    }
    Notify("#" + key, "0", true);
}

void VariableStore::EnsureString(std::string_view name) {
    const std::string key = NormalName(name);
    {
        std::lock_guard lock(mutex_);
        if (!strings_.try_emplace(key).second) return;
        display_.push_back("$" + key);
    }
    Notify("$" + key, "", true);
}

void VariableStore::SetNumeric(std::string_view name, std::int32_t value) { SetNumericByKey(NormalName(name), value); }

void VariableStore::SetNumericByKey(const std::string& key, std::int32_t value) {
    bool created;
    {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = numeric_.insert_or_assign(key, value);
        (void)it;
        created = inserted;
        if (created) display_.push_back("#" + key);
        if (!listener_ || !listener_->Listening()) return;
    }
    Notify("#" + key, std::to_string(value), created);
}

void VariableStore::SetString(std::string_view name, std::string_view value) {
    const std::string key = NormalName(name);
    bool created;
    {
        std::lock_guard lock(mutex_);
        auto [it, inserted] = strings_.insert_or_assign(key, std::string(value));
        (void)it;
        created = inserted;
        if (created) display_.push_back("$" + key);
        if (!listener_ || !listener_->Listening()) return;
    }
    Notify("$" + key, std::string(value), created);
}

std::shared_ptr<ArrayValue> VariableStore::Array(std::string_view name) const {
    const std::string key = NormalName(name);
    std::lock_guard lock(mutex_);
    auto it = arrays_.find(key);
    return it == arrays_.end() ? nullptr : it->second.value;
}

std::shared_ptr<ArrayValue> VariableStore::EnsureArray(std::string_view name) {
    const std::string key = NormalName(name);
    std::lock_guard lock(mutex_);
    ArrayEntry& entry = arrays_[key];
    if (!entry.value) entry.value = std::make_shared<ArrayValue>();
    return entry.value;
}

void VariableStore::ShareArray(std::string_view name, std::shared_ptr<ArrayValue> array) {
    const std::string key = NormalName(name);
    std::lock_guard lock(mutex_);
    arrays_[key] = ArrayEntry{std::move(array), true};
}

std::shared_ptr<ArrayValue> VariableStore::ResizeLocked(const std::string& key,
                                                        const std::function<void(ArrayValue&)>& resize) {
    std::lock_guard lock(mutex_);
    ArrayEntry& entry = arrays_[key];
    if (!entry.value) entry.value = std::make_shared<ArrayValue>();
    if (entry.shared) {
        // Resizing a parameter array makes it the procedure's own copy.
        entry.value = std::make_shared<ArrayValue>(entry.value->Rows());
        entry.shared = false;
    }
    resize(*entry.value);
    return entry.value;
}

std::shared_ptr<ArrayValue> VariableStore::EnsureArraySize(std::string_view name, int rows, int cols) {
    // An array that is large enough is not resized, and stays shared.
    if (auto a = Array(name)) {
        const auto [r, c] = a->Size();
        if (r >= rows && c >= cols) return a;
    }
    return ResizeLocked(NormalName(name), [&](ArrayValue& a) { a.EnsureSize(rows, cols); });
}

std::shared_ptr<ArrayValue> VariableStore::SetArraySize(std::string_view name, int rows, int cols) {
    return ResizeLocked(NormalName(name), [&](ArrayValue& a) { a.SetSize(rows, cols); });
}

void VariableStore::Clear() {
    std::lock_guard lock(mutex_);
    numeric_.clear();
    strings_.clear();
    arrays_.clear();
    display_.assign(1, "timer");
}

std::vector<std::string> VariableStore::DisplayList() const {
    std::lock_guard lock(mutex_);
    return display_;
}

std::vector<std::pair<std::string, std::string>> VariableStore::Snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(display_.size());
    for (const std::string& d : display_) {
        if (d.size() < 2) continue;
        const std::string key = d.substr(1);
        if (d[0] == '#') {
            auto it = numeric_.find(key);
            if (it != numeric_.end()) out.emplace_back(d, std::to_string(it->second));
        } else if (d[0] == '$') {
            auto it = strings_.find(key);
            if (it != strings_.end()) out.emplace_back(d, it->second);
        }
    }
    return out;
}

std::size_t VariableStore::NumericCount() const {
    std::lock_guard lock(mutex_);
    return numeric_.size();
}

std::size_t VariableStore::StringCount() const {
    std::lock_guard lock(mutex_);
    return strings_.size();
}

}  // namespace dravnik::core
