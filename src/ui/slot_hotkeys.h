// What the start/stop and pause hotkeys of a script slot do. The decision
// is a pure function of the slot's run state; carrying it out goes through
// the script tabs, so the shown slot's buttons and editor follow as they do
// for the start and pause buttons, and any other slot changes without
// being shown.
//
// Portable: the tabs' rules and the engine's host, no window.
#pragma once

#include "core/host.h"
#include "core/script_engine.h"
#include "ui/script_tabs.h"

namespace dravnik::ui {

struct SlotRun {
    bool exists = false;   // the slot has a tab
    bool running = false;  // started and not asked to stop
    bool paused = false;
};

enum class StartStopStep {
    NotCreated,  // "System error: script not created."
    Stop,        // a running script that is not paused
    Resume,      // a paused script goes on where it was
    Start,       // a stopped script starts from its first line
};
enum class PauseStep { NotCreated, Pause, Resume, Nothing };

StartStopStep DecideStartStop(const SlotRun& run);
PauseStep DecidePause(const SlotRun& run);

inline constexpr char kScriptNotCreated[] = "System error: script not created.";
inline constexpr char kNoWorkWindowHint[] = "Error in script execution. Can't find work window.";

class SlotHotkeys {
public:
    SlotHotkeys(ScriptTabs& tabs, TabView& view, core::ScriptEngine& engine, core::ScriptHost& host)
        : tabs_(tabs), view_(view), engine_(engine), host_(host) {}

    SlotRun RunOf(int slot) const;
    // The start/stop hotkey of a slot, and its pause hotkey. A press that
    // comes while another one waits for a script thread is dropped.
    void StartStop(int slot);
    void Pause(int slot);

private:
    void ReportNotCreated();
    void Start(int slot);
    void Resume(int slot);

    ScriptTabs& tabs_;
    TabView& view_;
    core::ScriptEngine& engine_;
    core::ScriptHost& host_;
    bool busy_ = false;
};

}  // namespace dravnik::ui
