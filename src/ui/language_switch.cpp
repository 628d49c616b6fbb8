/*
 * Applies an interface language to the main window by walking the text table row by row and
 * handing each looked-up text to the control directory, the script editor's command menu or the
 * priority slider's hint. The process-wide language base is set first, then the rows are written
 * in table order, then afterApply runs and the menu bar is redrawn. ApplyAtStartup rewrites the
 * stored Language value before applying it. ChooseLanguage applies any item but Default, which
 * only shows a notice.
 */
#include "ui/language_switch.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/language_table.h"
#include "ui/script_editor.h"

namespace dravnik::ui {

using platform::win32::WidenUtf8;

void LanguageSwitch::ApplyAtStartup(int userPrimaryLanguage) {
    const LanguageItem item = StartupLanguage(settings_.dravnik.language, userPrimaryLanguage);
    settings_.dravnik.language = LanguageValue(item);
    Apply(LanguageMenuItemOf(item).base);
}

void LanguageSwitch::Apply(int base) {
    // Set before any text is written, so code run from the rows or from afterApply that reads the
    // process-wide base sees the new language.
    core::SetLanguageBase(base);
    const auto text = [base](int n) { return WidenUtf8(core::TextOf(base, n)); };
    const auto rows = InterfaceTexts();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TextRow& row = rows[i];
        switch (row.target) {
            case TextTarget::Caption:
            case TextTarget::Filter:
                controls_.SetLanguageCaption(row.name, text(row.text));
                break;
            case TextTarget::Hint:
                controls_.SetLanguageHint(row.name, text(row.text));
                break;
            case TextTarget::ListItem: {
                // The list is emptied and takes the run's items in order,
                // which clears its selection.
                std::vector<std::wstring> items;
                // The inner loop takes the whole run of rows for this list and stops on the first
                // row that differs. The --i below leaves i on the run's last row, so the outer ++i
                // lands on the row that stopped it. Example: rows 5 to 7 fill one list and row 8
                // is a caption; the loop ends at 8, i becomes 7, and the outer loop goes on at 8.
                for (; i < rows.size() && rows[i].target == TextTarget::ListItem && rows[i].name == row.name; ++i)
                    items.push_back(text(rows[i].text));
                --i;
                controls_.SetLanguageListItems(row.name, items);
                break;
            }
            case TextTarget::HeaderCell:
                controls_.SetLanguageHeaderCell(row.name, row.extra, text(row.text));
                break;
            case TextTarget::JoinedCaption:
                controls_.SetLanguageCaption(row.name, text(row.text) + L" " + text(row.extra));
                break;
            case TextTarget::UnitCaption:
                controls_.SetLanguageCaption(row.name, WidenUtf8(UnitLabel(core::TextOf(base, row.text))));
                break;
            case TextTarget::CommandMenu:
                editor_.LocalizeCommands([base](int n) { return std::string(core::TextOf(base, n)); });
                break;
            case TextTarget::PriorityHint:
                // The slider's own hint, which follows its position: made
                // again in the new language.
                if (HWND slider = controls_.Find(row.name)) {
                    const int position = static_cast<int>(SendMessageW(slider, TBM_GETPOS, 0, 0));
                    controls_.SetHint(row.name, WidenUtf8(ClientPriorityHint(position)));
                }
                break;
        }
    }
    if (afterApply) afterApply();
    DrawMenuBar(main_);
}

void LanguageSwitch::ChooseLanguage(LanguageItem item) {
    if (item != LanguageItem::Default) {
        Apply(LanguageMenuItemOf(item).base);
        return;
    }
    // Nothing changes before the next start, which finds "Default" stored.
    if (core::LanguageBase() != core::kNoLanguage) {
        MessageBoxW(main_, WidenUtf8(core::Text(439)).c_str(), WidenUtf8(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL);
    } else {
        MessageBoxW(main_, WidenUtf8("Выбран язык по умолчанию.\rНеобходим перезапуск.").c_str(), L"Info",
                    MB_OK | MB_SYSTEMMODAL);
    }
}

}  // namespace dravnik::ui
