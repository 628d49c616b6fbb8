#include "actions/mask_list.h"

#include "core/text.h"

namespace dravnik::actions {

namespace {

// Splits one side of the mask text the way a string list takes delimited
// text: items end at ";" and at blanks or control characters, a
// double-quoted item keeps its blanks ("" inside stands for one quote), and
// empty items are dropped.
std::vector<std::string> SplitMasks(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const auto separator = [](char c) { return c == ';' || static_cast<unsigned char>(c) <= ' '; };
    while (i < text.size()) {
        while (i < text.size() && separator(text[i])) ++i;
        if (i >= text.size()) break;
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        }
        while (i < text.size() && !separator(text[i])) item += text[i++];
        if (!item.empty()) items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
    // Greedy with one backtrack point (the last "*"): linear in practice and
    // never exponential, whatever the mask.
    std::size_t m = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star = m++;
            resume = n;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

void MatchMaskList::SetMasks(std::string_view masks) {
    if (masks == masks_) return;
    masks_ = std::string(masks);
    parsed_ = false;
}

void MatchMaskList::SetCaseSensitive(bool on) {
    if (on == caseSensitive_) return;
    caseSensitive_ = on;
    parsed_ = false;
}

void MatchMaskList::Parse() {
    if (parsed_) return;
    const std::string text = caseSensitive_ ? masks_ : core::Upper(masks_);
    const std::size_t bar = text.find('|');
    include_ = SplitMasks(std::string_view(text).substr(0, bar));
    exclude_ = bar == std::string::npos ? std::vector<std::string>{} : SplitMasks(std::string_view(text).substr(bar + 1));
    if (include_.empty() && !exclude_.empty()) include_.emplace_back("*");
    parsed_ = true;
}

bool MatchMaskList::Matches(std::string_view name) {
    if (name.empty()) return false;
    Parse();
    std::string n = caseSensitive_ ? std::string(name) : core::Upper(name);
    if (appendDot_ && n.find('.') == std::string::npos) n += '.';
    bool included = false;
    for (const std::string& mask : include_)
        if (MaskMatches(mask, n)) {
            included = true;
            break;
        }
    if (!included) return false;
    for (const std::string& mask : exclude_)
        if (MaskMatches(mask, n)) return false;
    return true;
}

}  // namespace dravnik::actions
