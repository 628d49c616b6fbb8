/*
 * Splits prompt item text into items, sorts them into a caption, labels and checkable entries, and
 * turns the user's choice back into answer text.
 */
#include "ui/prompt_items.h"

namespace dravnik::ui {

int PromptLayout::Checkables() const {
    int n = 0;
    for (const PromptItem& i : items) n += i.label ? 0 : 1;
    return n;
}

std::vector<std::string> SplitPromptItems(std::string_view text) {
    std::vector<std::string> items;
    // Text outside a 0xA2 ... 0xA1 pair is skipped, and an unclosed last item runs to the end, so
    // "x\xA2a\xA1\xA2b" gives "a" and "b".
    for (std::size_t p = 0; (p = text.find('\xA2', p)) != std::string_view::npos;) {
        const std::size_t end = text.find('\xA1', p + 1);
        if (end == std::string_view::npos) {
            items.emplace_back(text.substr(p + 1));
            break;
        }
        items.emplace_back(text.substr(p + 1, end - p - 1));
        p = end + 1;
    }
    return items;
}

PromptLayout LayoutPrompt(std::string_view itemText) {
    PromptLayout layout;
    bool captionTaken = false;
    for (std::string& item : SplitPromptItems(itemText)) {
        // Only the first "!" item becomes the caption; later ones stay in place as labels, and
        // empty items count as checkables.
        if (!item.empty() && item[0] == '!') {
            item.erase(0, 1);
            if (!captionTaken) {
                layout.caption = std::move(item);
                captionTaken = true;
            } else {
                layout.items.push_back({std::move(item), true});
            }
            continue;
        }
        layout.items.push_back({std::move(item), false});
    }
    return layout;
}

std::string EncodeCheckBoxes(const std::vector<bool>& checked) {
    std::string out;
    for (bool c : checked) out += c ? "1 " : "0 ";
    return out;
}

std::string EncodeOption(int chosen) { return std::to_string(chosen > 0 ? chosen : 0); }

}  // namespace dravnik::ui
