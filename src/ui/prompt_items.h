// The prompt dialog's items and its answer, apart from the window: the item
// text holds each item between 0xA2 and 0xA1; an item beginning with "!" is
// a label (the first one replaces the dialog's "Select value:" line).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"

namespace dravnik::ui {

struct PromptItem {
    std::string text;
    bool label = false;
};

struct PromptLayout {
    std::string caption;             // the first label item, or empty for the default line
    std::vector<PromptItem> items;   // the rest, in order
    int Checkables() const;
};

std::vector<std::string> SplitPromptItems(std::string_view itemText);
PromptLayout LayoutPrompt(std::string_view itemText);

// The answer: the field's text for a text prompt; "1 " or "0 " per check
// box in order; the number (from 1) of the chosen option, or "0".
std::string EncodeCheckBoxes(const std::vector<bool>& checked);
std::string EncodeOption(int chosen);

}  // namespace dravnik::ui
