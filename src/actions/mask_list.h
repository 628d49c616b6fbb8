// File-name masks of the dir statement (`tMatchMaskList`): include masks,
// then after a "|" exclude masks, each list split at ";" and blanks, with
// "*" and "?" as wildcards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravnik::actions {

class MatchMaskList {
public:
    explicit MatchMaskList(std::string masks = {}, bool appendDot = true)
        : masks_(std::move(masks)), appendDot_(appendDot) {}

    void SetMasks(std::string_view masks);
    void SetCaseSensitive(bool on);

    // False for an empty name. With append-dot on, a name without "." is
    // matched as name + "." so that "*.*" also takes names without extension.
    bool Matches(std::string_view name);

    const std::vector<std::string>& Includes() { Parse(); return include_; }
    const std::vector<std::string>& Excludes() { Parse(); return exclude_; }

private:
    void Parse();

    std::string masks_;
    bool caseSensitive_ = false;
    bool appendDot_ = true;
    bool parsed_ = false;
    std::vector<std::string> include_;
    std::vector<std::string> exclude_;
};

// The whole name against one mask: "*" any run of characters (none too),
// "?" exactly one character, anything else itself.
bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace dravnik::actions
