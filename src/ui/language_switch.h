// The interface language of the main window: applying one writes the text
// table (language_table.h) into the controls by name, in the table's order,
// and sets the process-wide language base that every message site reads;
// choosing one from the Language menu applies it, or for "Default" says
// that the built-in texts come back with the next start. With no language
// applied the controls show the built-in (Russian) texts.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/commands_language.h"
#include "ui/control_directory.h"
#include "ui/settings.h"

namespace dravnik::ui {

class ScriptEditor;

class LanguageSwitch final : public LanguageCommandActions {
public:
    LanguageSwitch(HWND main, ControlDirectory& controls, Settings& settings, ScriptEditor& editor)
        : main_(main), controls_(controls), settings_(settings), editor_(editor) {}

    // At start-up, from the stored Language value: 99 the user's language
    // (Russian for a Russian user, English for any other), 2, 4, 8 and 16,
    // 32, 64 their languages, anything else none. The value becomes the
    // checked item's, which the next exit writes.
    void ApplyAtStartup(int userPrimaryLanguage);
    // Sets the base (0: no language) and writes every text of the table.
    void Apply(int base);

    // The Language menu: the item is ticked already.
    void ChooseLanguage(LanguageItem item) override;

    // Runs after a language's texts are written: texts that carry a state
    // of their own (a hotkey's key in a caption or hint) are made again.
    std::function<void()> afterApply;

private:
    HWND main_;
    ControlDirectory& controls_;
    Settings& settings_;
    ScriptEditor& editor_;
};

}  // namespace dravnik::ui
