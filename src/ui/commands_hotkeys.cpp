/*
 * Registers the hotkey family's rows: the Edit Hot Keys button, a Macros submenu on the menu bar,
 * several Settings items, actions that only hotkeys reach, and the capture buttons and boxes of
 * the Script page. Most rows only call a method of the HotkeyCommandActions object, which the
 * lambdas capture by reference, so that object must outlive the table. The cursor-coordinates
 * items have no toggle: their action changes the setting, and CoordsShown derives the tick from
 * it.
 */
#include "ui/commands_hotkeys.h"

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

namespace {

// The Macros submenu's name is local to this family; other rows reach the submenu through the same
// string.
constexpr std::string_view kMacros = "nxxx";
constexpr std::string_view kShowCoords = "miShowCoords";

// Each mode instantiates its own plain function, which can serve as a CommandRule because that
// type is a function pointer and cannot capture.
template <std::int32_t Mode>
bool CoordsShown(const CommandState& s) {
    return s.settings.dravnik.showCoordsInCaption == Mode;
}

}  // namespace

void RegisterHotkeyCommands(CommandTable& t, HotkeyCommandActions& a) {
    // An empty place puts the row in no menu; it is reached only by id or by name.
    t.Add(Command::Item(cmd::kEditHotkeys, "sbEditHK", {}, 80, "Edit Hot Keys").Does([&a] { a.ToggleEditHotkeys(); }));

    // The Macros menu, between Script and Settings; its file items belong
    // to the macro tools.
    t.AddMenu({kMacros, {menu::kBar, 15}, 171, "Macros"});
    // Orders start at 30 with a separator before Record, so rows of this menu with lower orders
    // sort above the recording group.
    t.Add(Command::Item(cmd::kRecordMacro, "miRec", {kMacros, 30, true}, 174, "Record ").Does([&a] { a.RecordMacro(); }));
    t.Add(Command::Item(cmd::kStopMacro, "miStopRec", {kMacros, 40}, 175, "Stop ").Does([&a] { a.StopMacro(); }));
    t.Add(Command::Item(cmd::kPlayMacro, "miPlay", {kMacros, 50}, 176, "Play ").Does([&a] { a.PlayMacro(); }));

    using menu::kSettings;
    // A flip-only row: Run toggles the flag, and the tick is read from the same flag.
    t.Add(Command::Item(cmd::kLockOnStartup, "miLockOnStartup", {kSettings, 112}, 189, "Attach all scripts on startup")
              .Flips(DRAVNIK_FLAG(script.lockOnStartup)));
    t.AddMenu({kShowCoords, {kSettings, 114}, 192, "Show cursor coordinates"});
    // Without a toggle, Run only calls the action; once the action has changed showCoordsInCaption
    // to 1, CoordsShown<1> ticks this item.
    t.Add(Command::Item(cmd::kShowCoordsRelative, "miSKRel", {kShowCoords, 10}, 193, "Relative")
              .Does([&a] { a.ToggleCoordsInCaption(1); })
              .TickedWhen(CoordsShown<1>));
    // The same as Relative with mode 2, so at most one of the two items is ticked at a time.
    t.Add(Command::Item(cmd::kShowCoordsAbsolute, "miSKAbs", {kShowCoords, 20}, 194, "Absolute")
              .Does([&a] { a.ToggleCoordsInCaption(2); })
              .TickedWhen(CoordsShown<2>));
    t.Add(Command::Item(cmd::kShowAllWindows, "miShowAllWindows", {kSettings, 116}, 355, "Show all windows")
              .Flips(DRAVNIK_FLAG(dravnik.showAllWindows)));
    t.Add(Command::Item(cmd::kTransparentHotkeys, "miTransparentHotKeys", {kSettings, 118}, 385,
                        "'Transparent' hotkeys")
              .Flips(DRAVNIK_FLAG(hotkeys.transparentHotKeys)));

    // Hotkeys only.
    t.Add(Command::Item(cmd::kSwitchDravnikClient, "acSwitchDravnikUO", {}, 0, "Dravnik <-> UO")
              .Does([&a] { a.SwitchDravnikClient(); }));
    t.Add(Command::Item(cmd::kLockAllScripts, "acLockAllScripts", {}, 0, "Lock all Scripts")
              .Does([&a] { a.LockAllScripts(); }));
    // Passes false because this row is the global-hotkey path, not the menu's own Ctrl+A.
    t.Add(Command::Item(cmd::kSetWorkWindow, "acSetWorkWindow", {}, 0, "Set work window")
              .Does([&a] { a.SetWorkWindow(false); }));

    // The capture tools of the Script page.
    t.Add(Command::Item(cmd::kDefineColour, "sbDefineColor", {}, 0, "Ctrl+B").Does([&a] { a.DefineColour(); }));
    // No text and no caption: the row exists only so the button's WM_COMMAND finds an action.
    t.Add(Command::Item(cmd::kInsertRelative, "btXY", {}).Does([&a] { a.InsertRelative(); }));
    t.Add(Command::Item(cmd::kInsertAbsolute, "btXYabs", {}).Does([&a] { a.InsertAbsolute(); }));
    t.Add(Command::Item(cmd::kInsertColour, "btColor", {}).Does([&a] { a.InsertColour(); }));
    t.Add(Command::Item(cmd::kInsertKey, "btAddM", {}, 0, "Add").Does([&a] { a.InsertKey(); }));
    t.Add(Command::Item(cmd::kWindowList, "sbWindowList", {}, 0, "W").Does([&a] { a.OpenWindowList(); }));
    // The two insertion boxes exclude each other.
    t.Add(Command::Item(cmd::kAutoInsertRelative, "cbInsertXY", {}).Does([&a] { a.ToggleAutoInsert(1); }));
    // Mode 2 selects the absolute box; the actions object keeps the two boxes exclusive.
    t.Add(Command::Item(cmd::kAutoInsertAbsolute, "cbInsertXYabs", {}).Does([&a] { a.ToggleAutoInsert(2); }));
    // Does is written before Flips, but Run always applies the toggle first, so
    // CaptureOptionsChanged sees the flipped determineColour.
    t.Add(Command::Item(cmd::kAutoColour, "CBInsertColor", {})
              .Does([&a] { a.CaptureOptionsChanged(); })
              .Flips(DRAVNIK_FLAG(script.determineColour)));
}

}  // namespace dravnik::ui
