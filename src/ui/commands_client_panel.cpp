// The commands of the Char Parameters window, the client options and the
// custom profile: Settings menu items, the option boxes and the actions of
// their hotkeys.
#include "ui/commands_client_panel.h"

#include <iterator>
#include <utility>

#include "ui/commands_options.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"

namespace dravnik::ui {

namespace {
constexpr std::string_view kShowCharParams = "miShowCharParams";  // "Show char parameters of..."
}

// Orders are ten times the item's place in the interface text table.
void RegisterClientPanelCommands(CommandTable& t, ClientPanelCommandActions& a) {
    using menu::kSettings;
    t.AddMenu({kShowCharParams, {kSettings, 2170}, 228, "Show char parameters of..."});
    t.Add(Command::Item(cmd::kShowCharParamsScript, "miSCPscript", {kShowCharParams, 2180}, 229, "Active script")
              .Flips(DRAVNIK_VALUE(dravnik.showCharParamsScript, 0)));
    t.Add(Command::Item(cmd::kShowCharParamsTop, "miSCPtopuo", {kShowCharParams, 2190}, 230, "Upper UO window")
              .Flips(DRAVNIK_VALUE(dravnik.showCharParamsScript, 1)));
    t.Add(Command::Item(cmd::kShowCharParamsMain, "miSCPdnk", {kShowCharParams, 2200}, 231, "Dravnik window")
              .Flips(DRAVNIK_VALUE(dravnik.showCharParamsScript, 2)));
    t.Add(Command::Item(cmd::kShowHex, "miShowHex", {kSettings, 2210}, 232, "Show numbers in hex format")
              .Flips(DRAVNIK_FLAG(dravnik.showHex))
              .Does([&a] { a.HexChanged(); }));
    t.Add(Command::Item(cmd::kSortSkillList, "miSortSkillList", {kSettings, 2420}, 322,
                        "Sort SkillList on the panel of char parameters")
              .Flips(DRAVNIK_FLAG(dravnik.sortSkillList))
              .Does([&a] { a.SortChanged(); }));

    // The option boxes and their hotkeys toggle the flag in the client.
    const std::pair<int, std::pair<std::string_view, client::Row>> options[] = {
        {cmd::kOptionNames, {"cbName", client::Row::Name}},   {cmd::kOptionTrans, {"cbTrans", client::Row::Trans}},
        {cmd::kOptionPathF, {"cbPathF", client::Row::PathF}}, {cmd::kOptionCrim, {"cbCrim", client::Row::Crim}},
        {cmd::kOptionRun, {"cbRun", client::Row::AlwaysRun}},
    };
    const int texts[] = {196, 198, 199, 200, 347};
    const std::string_view captions[] = {"Names ", "Transparency", "Pathfinding", "Criminal Actions", "Always run"};
    for (std::size_t i = 0; i < std::size(options); ++i) {
        const client::Row row = options[i].second.second;
        t.Add(Command::Item(options[i].first, options[i].second.first, {}, texts[i], captions[i])
                  .Does([&a, row] { a.ToggleOptionOfTopClient(row); }));
    }
    t.Add(Command::Item(cmd::kCopyConsoleText, "acCopyConsoleText").Does([&a] { a.CopyConsoleText(); }));
    t.Add(Command::Item(cmd::kCopyLastMessage, "miCopyLM", {}, 161, "Copy").Does([&a] { a.CopyLastMessage(); }));
    // The record tables' menu; its items act on the table it was opened on.
    t.AddMenu({menu::kRecordTables, {}, 0, ""});
    t.Add(Command::Item(cmd::kOpenTable, "miLoadLO", {menu::kRecordTables, 10}, 298, "Open")
              .Does([&a] { a.OpenTable(); }));
    t.Add(Command::Item(cmd::kSaveTable, "miSaveLO", {menu::kRecordTables, 20}, 299, "Save")
              .Does([&a] { a.SaveTable(); }));
    t.Add(Command::Item(cmd::kClearTable, "miClesrLO", {menu::kRecordTables, 30}, 300, "Clear")
              .Does([&a] { a.ClearTable(); }));
    // The version selector runs it by this name when "custom" is chosen.
    t.Add(Command::Item(cmd::kCustomClient, "acCustomClient").Does([&a] { a.ShowCustomClient(); }));
}

}  // namespace dravnik::ui
