// The interface text table: which numbered text goes into which control
// when a language is applied, in the order the texts are written, and the
// seven items of the Language menu. Controls go by the names the control
// directory knows; a name that no window has made yet is passed over, and
// the control takes its text when it is made (control_directory.h).
// Portable: the table and its rules are tested natively.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/settings_values.h"

namespace dravnik::ui {

enum class TextTarget : std::uint8_t {
    Caption,        // window text, page, menu item or submenu caption
    Hint,           // the tooltip
    ListItem,       // one item of a list; a run of rows for one list replaces its items
    HeaderCell,     // the header cell of column `extra` of a list view
    Filter,         // the filter of a file dialog (a named text)
    JoinedCaption,  // the text, a blank and text `extra`
    UnitCaption,    // the repeat-count unit (UnitLabel)
    CommandMenu,    // the editor's command menu: each numbered item its own text
    PriorityHint,   // the hint of the client-priority slider (ClientPriorityHint)
};

struct TextRow {
    int text;  // the text number
    std::string_view name;
    TextTarget target;
    int extra = 0;
};

// The whole table, in the order the texts are written.
std::span<const TextRow> InterfaceTexts();

// The name of the slider that sets the priority of started clients.
inline constexpr std::string_view kClientPriorityName = "tbUOPriority";

// The repeat-count unit label from text 179, the word for one repetition
// written as "1" + a blank + the unit ("1 раз", "1 Mal"): the unit alone. A
// text that does not begin so ("Once", "Uma") is shown whole.
std::string UnitLabel(std::string_view text179);

// The slider's hint in the language in force: text 333 + " (" + the name of
// the position (1 text 330, 2 text 332, 3 text 331) + ")". UTF-8.
std::string ClientPriorityHint(int position);

// ---- the Language menu

struct LanguageMenuItem {
    LanguageItem item;
    std::string_view name;     // the menu item's name
    std::string_view caption;  // the same in every language
    int tag;                   // the Windows primary language identifier
    int base;                  // the language base it applies (0: none)
};

// In menu order: Default, Russian, English, Portuguese, Belarusian,
// Ukrainian, German.
std::span<const LanguageMenuItem> LanguageMenuItems();
const LanguageMenuItem& LanguageMenuItemOf(LanguageItem item);

}  // namespace dravnik::ui
