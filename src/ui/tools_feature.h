// The tools players use without writing a script, in the main window: the
// clicker rows and the screenshot options of the General page, the
// AutoMove group of the Misc. page, the macro strip, the journal player's
// window, the macro file dialogs, and the commands of all of them
// (commands_tools.h). The main window holds one and stops its timers first
// at shutdown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actions/recorder.h"
#include "ui/auto_move_group.h"
#include "ui/clicker_group.h"
#include "ui/commands_tools.h"
#include "ui/macro_player_window.h"
#include "ui/macro_strip.h"
#include "ui/screenshot_group.h"

namespace dravnik::ui {

class ToolsFeature final : public ToolCommandActions {
public:
    struct Links {
        std::function<std::string()> settingsPath;
        std::function<std::string()> programFolder;  // with its trailing separator
        std::function<platform::Hwnd()> workWindow;  // the active script's; 0 none
    };
    ToolsFeature(PageContext& context, actions::TRecorder& recorder, Links links);
    ~ToolsFeature() override;

    // The groups of the General and Misc. pages.
    void AddGroups(GroupPage& general, GroupPage& misc);
    // Shutdown: no row ticks any more.
    void StopAll();

    // ---- ToolCommandActions
    void FlipClickerRow(int row) override;
    void Screenshot() override;
    void AutoMove(int point) override;
    void SetAutoMovePoint(int point) override;
    void ToggleMacroStrip() override;
    void LoadMacroFile() override;
    void SaveMacroFile() override;
    void SaveMacroMessages() override;
    void ToggleMacroPlayer() override;
    void MacroEndlessChanged() override;

private:
    class Timers;
    std::optional<std::string> AskMacroFile(bool save);

    PageContext& context_;
    actions::TRecorder& recorder_;
    Links links_;
    std::unique_ptr<Timers> timers_;
    ClickerGroup* clicker_ = nullptr;
    AutoMoveGroup* autoMove_ = nullptr;
    MacroStrip strip_;
    MacroPlayerWindow player_;
};

}  // namespace dravnik::ui
