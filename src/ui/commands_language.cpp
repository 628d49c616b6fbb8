/*
 * Adds a Language submenu under Settings and one radio row per LanguageMenuItems entry, with
 * consecutive ids from cmd::kLanguageFirst and orders 10, 20, 30 and so on. Each row sets the
 * language setting to its value and then calls ChooseLanguage.
 */
#include "ui/commands_language.h"

#include "ui/language_table.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

void RegisterLanguageCommands(CommandTable& t, LanguageCommandActions& a) {
    t.AddMenu({kLanguageMenu, {menu::kSettings, 215, true}, 0, "Language"});
    int id = cmd::kLanguageFirst;
    for (const LanguageMenuItem& m : LanguageMenuItems()) {
        const LanguageItem item = m.item;
        t.Add(Command::Item(id, m.name, {kLanguageMenu, 10 * (id - cmd::kLanguageFirst + 1)}, 0, m.caption)
                  .Flips(DRAVNIK_VALUE(dravnik.language, LanguageValue(item)))
                  .AsRadio()
                  .Does([&a, item] { a.ChooseLanguage(item); }));
        ++id;
    }
}

}  // namespace dravnik::ui
