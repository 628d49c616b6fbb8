/*
 * Registers the Settings menu's option rows: flags for how scripts run, a read-error submenu, and
 * the stay-on-top, save-position and startup-window submenus, whose rows each flip one bit of a
 * shared int field. It also adds the online manual under Help. Nearly every row is flip-only, so
 * its tick follows the setting. The stop and pause read-error rows also capture the Settings
 * object by reference and clear each other's bit after the toggle. So the object passed in must be
 * the one later given to Run, and it must outlive the table.
 */
#include "ui/commands_options.h"

#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

namespace {

// Stopping and pausing on a read error exclude each other: turning one on
// turns the other off; the message bit stays as it is.
void KeepOnly(std::int32_t& policy, std::int32_t turnedOn, std::int32_t other) {
    // Acts only when the bit just toggled ended up set. With the policy holding only kPause,
    // choosing "stop script" toggles it to kPause | kStop, and this then clears kPause. Choosing
    // it again toggles kStop off and leaves the policy alone.
    if (policy & turnedOn) policy &= ~other;
}

}  // namespace

// Orders follow the settings family's rule: ten times the item's place in
// the interface text table.
void RegisterOptionCommands(CommandTable& t, OptionCommandActions& a, Settings& s) {
    using menu::kSettings;

    // What a script shows and does while it runs; the engine reads these
    // through their bindings.
    t.Add(Command::Item(cmd::kShowScriptProcessing, "miShowScriptProcessing", {kSettings, 1780}, 186,
                        "Indicate script process")
              .Flips(DRAVNIK_FLAG(script.showScriptProcessing)));
    // Flip-only: no action, and the tick comes from the flag.
    t.Add(Command::Item(cmd::kMoveMouseBack, "miMoveMouseBack", {kSettings, 1820}, 190,
                        "Return mouse cursor after clicks")
              .Flips(DRAVNIK_FLAG(dravnik.moveMouseBack)));
    // The separator opens the group of fault options; the check family's row at order 1945 falls
    // between this row and the next.
    t.Add(Command::Item(cmd::kStopUnknownCommand, "miStopSUncC", {kSettings, 1940, true}, 203,
                        "Stop script on unknown command")
              .Flips(DRAVNIK_FLAG(dravnik.stopUnknownCommand)));
    t.Add(Command::Item(cmd::kPauseOnClientClose, "miPauseSOnClientClose", {kSettings, 1950}, 204,
                        "Stop script if client is closed or hung")
              .Flips(DRAVNIK_FLAG(script.pauseOnClientClose)));
    // Orders only compare within one menu, so the submenu's own items can continue the numbering
    // at 1970 to 1990.
    t.AddMenu({menu::kReadErrors, {kSettings, 1960}, 205, "On error reading character parameters..."});
    // The toggle sets or clears kStop first; KeepOnly then drops kPause only if kStop is now on.
    t.Add(Command::Item(cmd::kReadErrorStop, "miStopSErrorRead", {menu::kReadErrors, 1970}, 206, "stop script")
              .Flips(DRAVNIK_BITS(dravnik.readErrorPolicy, readerror::kStop))
              .Does([&s] { KeepOnly(s.dravnik.readErrorPolicy, readerror::kStop, readerror::kPause); }));
    // The mirror of the stop row, clearing kStop when pause turns on.
    t.Add(Command::Item(cmd::kReadErrorPause, "miPauseSErrorRead", {menu::kReadErrors, 1980}, 207, "pause script")
              .Flips(DRAVNIK_BITS(dravnik.readErrorPolicy, readerror::kPause))
              .Does([&s] { KeepOnly(s.dravnik.readErrorPolicy, readerror::kPause, readerror::kStop); }));
    // This bit is outside both KeepOnly calls, so it combines freely with stop or pause.
    t.Add(Command::Item(cmd::kReadErrorMessage, "miInformErrorRead", {menu::kReadErrors, 1990}, 208, "show message")
              .Flips(DRAVNIK_BITS(dravnik.readErrorPolicy, readerror::kShowMessage)));
    // The separator starts a later group; order 2410 keeps it after the char-parameters items at
    // 2170 to 2210 from the client panel family.
    t.Add(Command::Item(cmd::kShowTimerVar, "miShowTimerVar", {kSettings, 2410, true}, 321, "Show 'timer' variable")
              .Flips(DRAVNIK_FLAG(script.showTimerVariable)));
    t.Add(Command::Item(cmd::kMoveMouseBeforeClick, "miMoveMouseBeforeClick", {kSettings, 2570}, 377,
                        "Move cursor to a point of click")
              .Flips(DRAVNIK_FLAG(dravnik.moveMouseBeforeClick)));
    t.Add(Command::Item(cmd::kShowRemainingWait, "miShowRemainingWait", {kSettings, 2700}, 481,
                        "Show remaining waiting time")
              .Flips(DRAVNIK_FLAG(dravnik.showRemainingWait)));

    // The panels: each binds its window to its bits when it is made.
    using menu::kStayOnTop;
    // Each stay-on-top row flips its own bit of stayOnTop, so any combination of panels can be
    // ticked.
    t.Add(Command::Item(cmd::kStayOnTopShip, "miSOTShipControl", {kStayOnTop, 2030}, 213, "Ship Control")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kShipPanel)));
    t.Add(Command::Item(cmd::kStayOnTopHouse, "miSOTHouseControl", {kStayOnTop, 2040}, 214, "House Control")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kHousePanel)));
    // In Windows menu text a doubled ampersand shows as one "&" instead of marking an access key.
    t.Add(Command::Item(cmd::kStayOnTopAnimal, "miSOTAnimalVendor", {kStayOnTop, 2050}, 215, "Animal && Vendor")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kAnimalPanel)));
    t.Add(Command::Item(cmd::kStayOnTopCharParams, "miSOTCharParameters", {kStayOnTop, 2060}, 216, "Char Parameters")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kCharPanel)));
    // No such window exists; the bit is kept for the settings file.
    t.Add(Command::Item(cmd::kStayOnTopScriptWindow, "miSOTScriptWindow", {kStayOnTop, 2070}, 217, "Script window")
              .Flips(DRAVNIK_BITS(dravnik.stayOnTop, sot::kScriptWindow)));

    t.AddMenu({menu::kSavePositions, {kSettings, 2080}, 218, "Save positions of..."});
    // The save-position rows work the same way on the saveWinPosition bits, one bit per window.
    t.Add(Command::Item(cmd::kSavePosMain, "miSPosDnk", {menu::kSavePositions, 2090}, 219, "Dravnik window")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kMainWindow)));
    t.Add(Command::Item(cmd::kSavePosScriptWindow, "miSPosS", {menu::kSavePositions, 2100}, 220, "Script window")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kScriptWindow)));
    t.Add(Command::Item(cmd::kSavePosCharParams, "miSPosCP", {menu::kSavePositions, 2110}, 221, "CharParameters panel")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kCharPanel)));
    t.Add(Command::Item(cmd::kSavePosHouse, "miSPosHC", {menu::kSavePositions, 2120}, 222, "House control panel")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kHousePanel)));
    t.Add(Command::Item(cmd::kSavePosShip, "miSPosSC", {menu::kSavePositions, 2130}, 223, "Ship control panel")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kShipPanel)));
    t.Add(Command::Item(cmd::kSavePosAnimal, "miSPosAC", {menu::kSavePositions, 2140}, 224, "Animal control panel")
              .Flips(DRAVNIK_BITS(dravnik.saveWinPosition, winpos::kAnimalPanel)));

    t.AddMenu({menu::kStartupWindows, {kSettings, 2150}, 225, "On startup, turn on windows... "});
    // The startup submenu holds this one row, which flips a bit of autoOpenWin.
    t.Add(Command::Item(cmd::kAutoOpenCharParams, "miAutoOpenCP", {menu::kStartupWindows, 2160}, 226, "Char Parameters")
              .Flips(DRAVNIK_BITS(dravnik.autoOpenWin, autoopen::kCharPanel)));

    // After the script language manual.
    t.Add(Command::Item(cmd::kOnlineManual, "miOnlineManual", {menu::kHelp, 25}, 0, "Online manual")
              .Does([&a] { a.OpenOnlineManual(); }));
}

}  // namespace dravnik::ui
