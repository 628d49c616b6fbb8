/*
 * Links the Char Parameters window, its record tables and the "UO properties" group to client
 * memory. Apply and Capture move the record tables, layout and caption bits between the settings
 * and the window. Refresh and FetchId first open a Source for the client chosen in the settings
 * (the top client, the main binding or the current script's), read it through a CharacterReader,
 * and fill the panel and, when any caption bit is set, decorate the client's window title. The
 * option and console commands open the top client's process for their call alone and close it
 * again when it opened.
 */
#include "ui/client_panel.h"

#include "client/process_memory.h"
#include "client/record_table.h"
#include "core/codepage.h"
#include "core/script_memory.h"
#include "core/texts.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/client_options_group.h"
#include "ui/custom_client_window.h"
#include "ui/file_dialog.h"
#include "ui/group.h"
#include "ui/menu_view.h"
#include "ui/script_page.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;
using platform::win32::WidenUtf8;

namespace {

constexpr char kClientClass[] = "Ultima Online";

// Text N of the language in force (UTF-8); the English text where it has none.
std::string TextOr(int n, std::string_view english) {
    std::string text = core::Text(n);
    return text.empty() ? std::string(english) : text;
}


}  // namespace

// The client a refresh reads: its window and its memory, with the process
// handle opened for this refresh alone when the choice is the top client.
struct ClientPanel::Source {
    platform::Hwnd window = 0;
    std::shared_ptr<core::TScanThread> script;
    std::unique_ptr<client::ClientMemory> memory;
    // Non-zero only when OpenSource opened the process itself; the main binding's handle is
    // borrowed and never closed here.
    platform::Handle opened = 0;
    platform::ProcessService* processes = nullptr;
    // The memory reader is dropped before the handle it reads through is closed.
    ~Source() {
        memory.reset();
        if (opened) processes->Close(opened);
    }
};

ClientPanel::ClientPanel(PageContext& context, client::ClientProfiles& profiles, VariablesWindow& window,
                         ScriptPage& script)
    : context_(context), profiles_(profiles), window_(window), script_(script) {
    window_.onRefresh = [this] { Refresh(); };
    window_.onLayout = [this](int bit) { context_.settings.dravnik.charPanelLayout = bit; };
    // Once the window is built its tables get their command target, menu and callbacks, and the
    // settings are applied to fill them.
    window_.onBuilt = [this] {
        RecordTablesView& tables = window_.Tables();
        tables.commandTarget = context_.main;
        tables.popupMenu = context_.menus.Find(menu::kRecordTables);
        tables.fetchId = [this](bool lastTarget) { return FetchId(lastTarget); };
        tables.insertId = [this](const std::string& id) { script_.InsertAtCaret(id); };
        tables.tooMany = [this] {
            MessageBoxW(window_.Handle(), WidenUtf8(TextOr(430, "Too much strings...")).c_str(), Widen(kProductWord).c_str(), MB_OK);
        };
        Apply(context_.settings);
    };
    // The bindings hook passes a process handle that its caller keeps; ReadOptions only reads
    // through it.
    context_.bindings.hooks.refreshClientOptions = [this](platform::Handle process) { ReadOptions(process); };
}

ClientPanel::~ClientPanel() = default;

// The options group sits at (8, 212) of the misc page and keeps this panel to read options.
void ClientPanel::AddGroups(GroupPage& miscPage) {
    options_ = &miscPage.Add<ClientOptionsGroup>(8, 212, *this);
}

// ---------------------------------------------------------------- settings

void ClientPanel::Apply(const Settings& s) {
    // The layout is stored even before the window exists; everything after it needs the built
    // window.
    window_.SetLayout(s.dravnik.charPanelLayout);
    if (!window_.Exists()) return;
    const bool hex = s.dravnik.showHex;
    RecordTablesView& tables = window_.Tables();
    tables.hex = hex;
    // Each table is rebuilt from three parallel setting lists: record numbers, ids and comments.
    tables.Table(false) = client::RecordTable::FromLists(
        {s.script.lastObjectNum, s.script.lastObject, s.script.lastObjectDesc}, hex);
    tables.Table(true) = client::RecordTable::FromLists(
        {s.script.lastTargetNum, s.script.lastTarget, s.script.lastTargetDesc}, hex);
    tables.Render();
    window_.Panel().SetCaptionBits(s.dravnik.showStat);
    window_.SetDrinkTimerOn((s.dravnik.showStat & client::showstat::kDrinkTimer) != 0);
}

void ClientPanel::Capture(Settings& s) {
    s.dravnik.charPanelLayout = window_.Layout();
    if (!window_.Exists()) return;
    window_.StorePosition();
    RecordTablesView& tables = window_.Tables();
    const auto objects = tables.Table(false).ToLists();
    const auto targets = tables.Table(true).ToLists();
    s.script.lastObjectNum = objects.numbers;
    s.script.lastObject = objects.ids;
    s.script.lastObjectDesc = objects.comments;
    s.script.lastTargetNum = targets.numbers;
    s.script.lastTarget = targets.ids;
    s.script.lastTargetDesc = targets.comments;
    // The drink timer has no box, so its bit comes from the window's own switch.
    s.dravnik.showStat =
        window_.Panel().CaptionBits() | (window_.DrinkTimerOn() ? client::showstat::kDrinkTimer : 0);
}

// ---------------------------------------------------------------- refresh

std::unique_ptr<ClientPanel::Source> ClientPanel::OpenSource(int choice) {
    // Choice 1 is the top client, opened for reading for this source only; 2 is the main binding,
    // whose process handle is used as it stands; any other value is the current script's client.
    // Nothing is returned when there is no window, no process id or no current script.
    platform::Platform& p = context_.platform;
    auto source = std::make_unique<Source>();
    source->processes = p.processes;
    switch (choice) {
        case 1: {
            source->window = p.windows->Find(kClientClass, nullptr);
            std::uint32_t pid = 0;
            if (!source->window || !p.windows->ThreadProcessId(source->window, &pid)) return nullptr;
            source->opened = p.processes->Open(pid, platform::access::kRead);
            source->memory = std::make_unique<client::ProcessMemory>(*p.processes, source->opened);
            break;
        }
        case 2: {
            const client::WindowBinding& main = context_.bindings.Get(client::BindingKind::MainClient);
            source->window = main.window;
            source->memory = std::make_unique<client::ProcessMemory>(*p.processes, main.process);
            break;
        }
        default: {
            source->script = script_.Current();
            if (!source->script) return nullptr;
            source->window = source->script->Binding().window;
            source->memory = std::make_unique<core::ScriptClientMemory>(*source->script);
            break;
        }
    }
    if (!source->window) return nullptr;
    return source;
}

void ClientPanel::Refresh() {
    if (!window_.Exists()) return;
    const auto source = OpenSource(context_.settings.dravnik.showCharParamsScript);
    if (!source) return;
    const client::CharacterReader reader(*source->memory, profiles_, Version());
    const bool hex = context_.settings.dravnik.showHex;
    CharPanelView& panel = window_.Panel();

    // Skills are read only while the grid is on view.
    if (panel.SkillsShown()) {
        std::array<std::int16_t, client::kSkillCount> values{};
        const auto read = reader.ReadSkills();
        if (read) values = *read;
        auto rows = client::SkillRows(values, reader.Kind(), context_.settings.dravnik.sortSkillList);
        // When reading skills fails, the zeros still give rows with names and order, and each
        // value then reads "error".
        if (!read)
            for (auto& row : rows) row.value = "error";
        panel.SetSkills(rows);
    }
    const auto block = reader.ReadBlock();
    const bool newLayout = reader.Layout() == client::BlockLayout::New;
    // The weight is read only for the new block layout.
    const auto weight = newLayout ? reader.ReadWeight() : std::nullopt;
    const std::vector<std::string> lines = client::CharacterLines(block, weight);
    panel.SetName(block ? block->panelName : std::string());
    // Luck shows only when a block was read and it uses the new layout.
    panel.SetLines(lines, block && newLayout);

    // A failed read shows "error" as the message.
    const std::string message = reader.ReadLastMessage().value_or("error");
    panel.SetMessage(drink_.Step(message, window_.DrinkDelay()));
    const auto values = client::ValueRows(reader, hex);
    panel.SetValues(values);

    const std::int32_t bits =
        panel.CaptionBits() | (window_.DrinkTimerOn() ? client::showstat::kDrinkTimer : 0);
    // The bits are stored on each refresh, so the settings follow the boxes without waiting for
    // Capture.
    context_.settings.dravnik.showStat = bits;
    if (bits != 0) {
        // The title is read (up to 255 characters) and written back decorated only when some bit
        // is set; values[0] and values[1] are the first two value rows.
        const std::string caption = context_.platform.windows->Text(source->window, 255);
        context_.platform.windows->SetText(
            source->window, client::DecoratedCaption(caption, bits, lines, values[0], values[1], drink_));
    }
}

// ---------------------------------------------------------------- tables

std::string ClientPanel::FetchId(bool lastTarget) {
    // Reads the last object or last target id from the same source Refresh uses; any failure gives
    // "error".
    const auto source = OpenSource(context_.settings.dravnik.showCharParamsScript);
    if (!source) return "error";
    const client::CharacterReader reader(*source->memory, profiles_, Version());
    const auto id = reader.ReadValue(lastTarget ? client::Row::LastTar : client::Row::LastOb, client::Width::U32);
    return id ? client::IdText(static_cast<std::uint32_t>(*id), context_.settings.dravnik.showHex) : "error";
}

std::optional<std::uint32_t> ClientPanel::TableRecordId(bool lastTarget, int record) {
    if (window_.Exists()) return window_.Tables().Table(lastTarget).IdOfRecord(record);
    // Before the window was first opened the tables are the settings' lists.
    const ScriptSettings& s = context_.settings.script;
    // The lists are read with hex display off; the lookup returns the record's numeric id.
    const auto table = lastTarget
                           ? client::RecordTable::FromLists({s.lastTargetNum, s.lastTarget, s.lastTargetDesc}, false)
                           : client::RecordTable::FromLists({s.lastObjectNum, s.lastObject, s.lastObjectDesc}, false);
    return table.IdOfRecord(record);
}

// The table dialogs start in the "Scripts" folder.
FileDialogAsk ClientPanel::TableFiles(int title, std::string_view english) {
    FileDialogAsk ask;
    ask.owner = window_.Handle();
    ask.folder = Widen(context_.platform.files->ProgramFolder() + "Scripts");
    ask.title = WidenUtf8(TextOr(title, english));
    ask.filter = WidenUtf8(TextOr(434, "Table files (*.tbl)|*.tbl|All files (*.*)|*.*"));
    ask.extension = L"tbl";
    return ask;
}

void ClientPanel::OpenTable(bool lastTarget) {
    // A cancelled dialog or an unreadable file leaves the table as it is.
    const auto file = AskOpenFile(TableFiles(435, "Load table..."));
    if (!file) return;
    if (const auto text = context_.platform.files->ReadAll(*file)) window_.Tables().Open(lastTarget, *text);
}

void ClientPanel::SaveTable(bool lastTarget) {
    const auto file = AskSaveFile(TableFiles(436, "Save table as..."));
    // A cancelled dialog does nothing; only a failed write shows the message.
    if (file && !context_.platform.files->WriteAll(*file, window_.Tables().FileText(lastTarget), false))
        MessageBoxW(window_.Handle(), (L"Cannot write " + Widen(*file)).c_str(), Widen(kErrorTitle).c_str(), MB_OK);
}

// The tables' ids and the capture strip's colour follow the new choice, and the panel is refreshed
// only when it is visible.
void ClientPanel::HexChanged() {
    const bool hex = context_.settings.dravnik.showHex;
    if (window_.Exists()) {
        RecordTablesView& tables = window_.Tables();
        tables.hex = hex;
        tables.Table(false).ShowIds(hex);
        tables.Table(true).ShowIds(hex);
        tables.Render();
    }
    script_.Capture().ShowHex(hex);
    if (window_.Visible()) Refresh();
}

void ClientPanel::RegisterCommands() { RegisterClientPanelCommands(context_.commands, *this); }

void ClientPanel::SortChanged() {
    if (window_.Visible()) Refresh();
}

void ClientPanel::CopyLastMessage() {
    if (window_.Exists()) context_.platform.clipboard->SetText(window_.Panel().Message());
}

// ---------------------------------------------------------------- client options, console text

std::optional<bool> ClientPanel::ToggleOption(client::Row row) {
    platform::Platform& p = context_.platform;
    const platform::Hwnd top = p.windows->Find(kClientClass, nullptr);
    std::uint32_t pid = 0;
    if (!top || !p.windows->ThreadProcessId(top, &pid)) return std::nullopt;
    // Toggling needs write access, so the top client is opened for reading and writing; no client
    // or no handle gives nullopt.
    const platform::Handle process = p.processes->Open(pid, platform::access::kReadWrite);
    if (!process) return std::nullopt;
    client::ProcessMemory memory(*p.processes, process);
    const auto state = client::CharacterReader(memory, profiles_, Version()).ToggleOption(row);
    // The handle is closed before the box is updated, and the box shows only a state the reader
    // reports.
    p.processes->Close(process);
    if (state && options_) options_->Show(row, *state);
    return state;
}

void ClientPanel::ReadOptions(platform::Handle process) {
    // The caller owns `process` and closes it; a row whose read fails keeps its box unchanged.
    if (!options_ || !process) return;
    client::ProcessMemory memory(*context_.platform.processes, process);
    const client::CharacterReader reader(memory, profiles_, Version());
    for (client::Row row : ClientOptionsGroup::Rows())
        if (const auto on = reader.ReadOption(row)) options_->Show(row, *on);
}

void ClientPanel::ReadOptionsOfTopClient() {
    platform::Platform& p = context_.platform;
    const platform::Hwnd top = p.windows->Find(kClientClass, nullptr);
    std::uint32_t pid = 0;
    if (!top || !p.windows->ThreadProcessId(top, &pid)) return;
    const platform::Handle process = p.processes->Open(pid, platform::access::kRead);
    ReadOptions(process);
    if (process) p.processes->Close(process);
}

void ClientPanel::CopyConsoleText() {
    platform::Platform& p = context_.platform;
    const platform::Hwnd top = p.windows->Find(kClientClass, nullptr);
    std::uint32_t pid = 0;
    if (!top || !p.windows->ThreadProcessId(top, &pid)) return;
    const platform::Handle process = p.processes->Open(pid, platform::access::kReadWrite);
    client::ProcessMemory memory(*p.processes, process);
    const auto text = client::CharacterReader(memory, profiles_, Version()).ReadConsoleText();
    if (process) p.processes->Close(process);
    // When the read gives nothing, the clipboard gets the fallback text, converted from UTF-8 to
    // code page 1251.
    p.clipboard->SetText(text ? *text : core::Utf8ToCp1251(TextOr(475, "Error reading memory")));
}

void ClientPanel::ShowCustomClient() {
    // The custom client window is made on first use and reused afterwards.
    if (!custom_) custom_ = std::make_unique<CustomClientWindow>(context_, profiles_);
    custom_->Show();
}

}  // namespace dravnik::ui
