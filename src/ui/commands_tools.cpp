/*
 * Registers the tool rows: six clicker start buttons, the screenshot and its source submenu in
 * Settings, three auto-move pairs, the macro strip, the Macros menu rows and the macro options.
 * The clicker and auto-move rows are made in loops. Each loop counter is both the id offset from
 * its family's first id and the argument captured by value into the lambda. Each screenshot source
 * row writes one value into screenshots.screenType and is ticked by SourceIs, so the tick is
 * computed from the stored value.
 */
#include "ui/commands_tools.h"

#include <array>

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

namespace {

constexpr std::string_view kMacros = "nxxx";
// Key of the screenshot source submenu, placed in Settings at 2360.
constexpr std::string_view kScreenshotSource = "N27";

// `ScreenType`: any value but 2 and 4 is the whole screen.
template <ScreenshotSource Source>
bool SourceIs(const CommandState& s) {
    // Compares through ScreenshotSourceOf rather than the raw number, so an unlisted value still
    // ticks a row. For example, screenType 7 ticks All screen, though that row writes 1.
    return ScreenshotSourceOf(s.settings.screenshots.screenType) == Source;
}

// The tick is computed from dravnik.macrosRepCount through MacroRepeatInfinite; no separate flag
// is stored for it.
bool Endless(const CommandState& s) { return MacroRepeatInfinite(s.settings.dravnik.macrosRepCount); }

}  // namespace

void RegisterToolCommands(CommandTable& t, ToolCommandActions& a) {
    // The clicker rows' start buttons; the first is row 0's point button.
    constexpr std::array<std::string_view, 6> kStarts{"btS0", "btS1", "btS2", "btS3", "btS4", "btS5"};
    // row is captured by value: a reference would point to the loop variable after it is gone, and
    // every button would use a dead row.
    for (int row = 0; row < 6; ++row)
        t.Add(Command::Item(cmd::kClickerStartFirst + row, kStarts[static_cast<std::size_t>(row)])
                  .Does([&a, row] { a.FlipClickerRow(row); }));

    t.Add(Command::Item(cmd::kScreenshot, "acScreenshot", {}, 0, "Print Screen").Does([&a] { a.Screenshot(); }));
    t.AddMenu({kScreenshotSource, {menu::kSettings, 2360}, 201, "Save screenshot of ..."});
    t.Add(Command::Item(cmd::kScreenshotActiveWindow, "miSaveScrActiweWindow", {kScreenshotSource, 10}, 305,
                        "Active window")
              .Flips(DRAVNIK_VALUE(screenshots.screenType, 4))
              .TickedWhen(SourceIs<ScreenshotSource::ActiveWindow>));
    t.Add(Command::Item(cmd::kScreenshotWorkWindow, "miSaveScrWorkWindow", {kScreenshotSource, 20}, 306,
                        "Working window")
              .Flips(DRAVNIK_VALUE(screenshots.screenType, 2))
              .TickedWhen(SourceIs<ScreenshotSource::WorkWindow>));
    t.Add(Command::Item(cmd::kScreenshotAllScreen, "miSaveScrAllScreen", {kScreenshotSource, 30}, 307, "All screen")
              .Flips(DRAVNIK_VALUE(screenshots.screenType, 1))
              .TickedWhen(SourceIs<ScreenshotSource::AllScreen>));

    constexpr std::array<std::string_view, 3> kMoves{"acAutoMove1", "acAutoMove2", "acAutoMove3"};
    constexpr std::array<std::string_view, 3> kSetMoves{"acSetAutoMove1", "acSetAutoMove2", "acSetAutoMove3"};
    // n gives points 0 to 2 and is the id offset from both first ids; i is the same value as an
    // array index.
    for (int n = 0; n < 3; ++n) {
        const auto i = static_cast<std::size_t>(n);
        t.Add(Command::Item(cmd::kAutoMoveFirst + n, kMoves[i]).Does([&a, n] { a.AutoMove(n); }));
        t.Add(Command::Item(cmd::kSetAutoMoveFirst + n, kSetMoves[i]).Does([&a, n] { a.SetAutoMovePoint(n); }));
    }
    // Store number of dragging items sits in Settings at 1830, among rows registered by the
    // settings file.
    t.Add(Command::Item(cmd::kStoreMoveCount, "miAMoveCount", {menu::kSettings, 1830}, 191,
                        "Store number of dragging items")
              .Flips(DRAVNIK_FLAG(autoMove.saveCount)));

    t.Add(Command::Item(cmd::kMacroStrip, "sbMacros", {}, 77, "Macros panel").Does([&a] { a.ToggleMacroStrip(); }));
    // Above the recorder's items in the Macros menu.
    t.Add(Command::Item(cmd::kLoadMacro, "miLMkeymouse", {kMacros, 10}, 172, "Load").Does([&a] { a.LoadMacroFile(); }));
    t.Add(Command::Item(cmd::kSaveMacro, "miSMkeymouse", {kMacros, 20}, 173, "Save").Does([&a] { a.SaveMacroFile(); }));
    // Load and Save take 10 and 20; the player row comes later at 60.
    t.Add(Command::Item(cmd::kMacroPlayer, "miSpeed", {kMacros, 60, true}, 171, "Macros")
              .Does([&a] { a.ToggleMacroPlayer(); }));
    // Infinitely has no menu place and no binding: MacroEndlessChanged makes the change and
    // Endless supplies the tick.
    t.Add(Command::Item(cmd::kMacroEndless, "N20", {}, 183, "Infinitely")
              .Does([&a] { a.MacroEndlessChanged(); })
              .TickedWhen(Endless));
    // A command, not an option: at 2250 it falls between Save settings (2240) and Save settings on
    // exit (2260).
    t.Add(Command::Item(cmd::kSaveMacroMessages, "miSaveMacros", {menu::kSettings, 2250}, 236, "Save macro messages")
              .Does([&a] { a.SaveMacroMessages(); }));
}

}  // namespace dravnik::ui
