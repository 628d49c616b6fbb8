/*
 * Connects the hotkey board to the page controls, the Edit HotKeys window, the slot runner and the
 * capture desk. The constructor routes several inputs: system hotkey messages go to the board, the
 * edit window's apply goes to the board and its close goes to the toggle, and the script page's
 * row callbacks go to both the grid and the board. The board answers through the HotkeyView
 * methods. A fired named entry runs links_.runCommand, and a fired slot entry starts, stops or
 * pauses its script. group_ stays null until AddGroups, so view calls that touch it check it
 * first.
 */
#include "ui/hotkey_feature.h"

#include <array>

#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/hotkey_keys.h"
#include "ui/script_files.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// Where a named hotkey's key is shown besides its own label: the controls
// that start the same action. Names of controls that do not exist (yet)
// are passed over.
enum class Mention {
    Hint,               // the hint becomes the key text
    CaptionAfterBlank,  // "Record " becomes "Record (Alt + Insert)"
    HintAfterDot,       // "Macros panel" becomes "Macros panel (Ctrl + M)"
};
// MentionKey scans every row of kMentions, so an entry may be listed against more than one
// control.
struct KeyMention {
    int entry;
    std::string_view control;
    Mention how;
};
// MentionKeys walks only entries below kNamedHotkeyCount, so an entry number here counts only when
// it is a named entry.
constexpr std::array<KeyMention, 16> kMentions{{
    {1, "btStart", Mention::Hint},
    {19, "sbPause", Mention::Hint},
    {6, "btAMove1", Mention::Hint},
    {14, "btAMove2", Mention::Hint},
    {15, "btAMove3", Mention::Hint},
    {7, "btS1", Mention::Hint},
    {8, "btS2", Mention::Hint},
    {9, "btS3", Mention::Hint},
    {10, "btS4", Mention::Hint},
    {11, "btS5", Mention::Hint},
    {2, "miRec", Mention::CaptionAfterBlank},
    {3, "miStopRec", Mention::CaptionAfterBlank},
    {4, "miPlay", Mention::CaptionAfterBlank},
    {5, "cbName", Mention::CaptionAfterBlank},
    {12, "sbMacros", Mention::HintAfterDot},
    {20, "sbCharParams", Mention::HintAfterDot},
}};

// The entry whose registration CaptureDesk asks about through setWorkWindowHotkeyOn.
constexpr int kSetWorkWindowEntry = 28;
// Repeat count handed to Replay when the stored macro repeat count is negative.
constexpr int kEndlessReplay = 777;

}  // namespace

// board_ is built from system_, which the member order puts first; capture_ is made in the body so
// its link lambda can refer to board_.
HotkeyFeature::HotkeyFeature(PageContext& context, ScriptPage& script, client::WindowBindings& bindings,
                             actions::TRecorder& recorder, Links links)
    : context_(context),
      script_(script),
      recorder_(recorder),
      links_(std::move(links)),
      system_(context.instance),
      board_(system_, *this),
      slots_(script.Tabs(), script, context.engine, context.host),
      edit_(context.instance, context.main) {
    CaptureDesk::Links desk;
    desk.page = links_.page;
    // Evaluated each time CaptureDesk asks, so it reports the board's registration at that moment,
    // not at construction.
    desk.setWorkWindowHotkeyOn = [this] { return board_.Registered(kSetWorkWindowEntry); };
    capture_ = std::make_unique<CaptureDesk>(context, script, bindings, std::move(desk));
    // transparentHotKeys is read when the key fires, so a settings change takes effect without
    // rewiring.
    system_.onHotkey = [this](int id) { board_.OnHotkey(id, context_.settings.hotkeys.transparentHotKeys); };
    // Closing goes through ToggleEditHotkeys so the sbEditHK button's check follows the window.
    edit_.onClose = [this] { ToggleEditHotkeys(); };
    edit_.onApply = [this](int entry, const std::string& key, std::uint8_t modifiers) {
        board_.ChangeKey(entry, key, modifiers);
    };
    ScriptPage::HotkeyRows& rows = script_.hotkeyRows;
    // The grid row is made before the board hears of the slot, so anything the board then shows
    // for it has a row to land in; without the row SetKeyText and SetMark do nothing.
    rows.added = [this](int slot) {
        if (group_) group_->AddRow(slot);
        board_.SlotAdded(slot);
    };
    // Reverse order of adding: the board lets go of the slot while its row still exists, then the
    // row goes.
    rows.removed = [this](int slot) {
        board_.SlotRemoved(slot);
        if (group_) group_->RemoveRow(slot);
    };
    // The row is relabelled first so the board's follow-up for slot `to` finds it by its new
    // number.
    rows.renamed = [this](int from, int to) {
        if (group_) group_->RenameRow(from, to);
        board_.SlotRenamed(from, to);
    };
    // The file name reaches only the grid; the board is not told.
    rows.file = [this](int slot, const std::string& file) {
        if (group_) group_->SetRowFile(slot, Widen(file));
    };
}

// The row callbacks capture this, so they are emptied before the object goes away; a later call
// from the script page would otherwise reach a destroyed feature.
HotkeyFeature::~HotkeyFeature() { script_.hotkeyRows = {}; }

// Until this runs group_ is null, and the view methods that touch the group do nothing.
void HotkeyFeature::AddGroups(GroupPage& addPage) { group_ = &addPage.Add<HotkeyGroup>(264, 4, *this); }

void HotkeyFeature::ReleaseAll() { board_.ReleaseAll(); }

// Keeps the tabs' order and drops slot numbers outside 0..kScriptHotkeySlots-1, which get no slot
// hotkeys.
std::vector<int> HotkeyFeature::HotkeySlots() const {
    std::vector<int> slots;
    for (int slot : script_.Tabs().Slots())
        if (slot >= 0 && slot < kScriptHotkeySlots) slots.push_back(slot);
    return slots;
}

// The program's own Ctrl+A and Ctrl+B, wherever the focus is in the main
// window.
bool HotkeyFeature::PreTranslate(const MSG& msg) {
    // Only a key-down of A or B is looked at; wParam holds the virtual key, which for letters is
    // the upper-case character.
    if (msg.message != WM_KEYDOWN || (msg.wParam != 'A' && msg.wParam != 'B')) return false;
    // GetKeyState is negative while a key is down, so this needs Ctrl down with Alt and Shift up;
    // Ctrl+Shift+A, for instance, passes through.
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) return false;
    // Only messages for the main window or a window inside it are taken; other top-level windows
    // keep their own Ctrl+A and Ctrl+B.
    if (!msg.hwnd || GetAncestor(msg.hwnd, GA_ROOT) != context_.main) return false;
    // Ctrl+A passes fromMenu as true, as the menu command does; returning true tells the caller
    // the message was consumed.
    if (msg.wParam == 'A') capture_->SetWorkWindow(true);
    else capture_->DefineColour();
    return true;
}

// ---------------------------------------------------------------- the view of the board

void HotkeyFeature::ShowSwitch(int entry, bool on) {
    // Named entries show as their check box; slot entries show as the X mark in the grid's start
    // or pause column.
    if (!group_) return;
    if (IsNamedEntry(entry)) group_->SetChecked(entry, on);
    else group_->SetMark(SlotOfEntry(entry), IsPauseEntry(entry), on);
}

void HotkeyFeature::ShowKeyText(int entry, const std::string& keyText) {
    if (group_) group_->SetKeyText(entry, Widen(keyText));
}

// For Hint the state hint becomes the key text itself; the other two rebuild the caption or hint
// from the control's current text through CaptionWithKey or HintWithKey.
void HotkeyFeature::MentionKey(int entry, const std::string& keyText) {
    ControlDirectory& names = context_.controls;
    for (const KeyMention& m : kMentions) {
        if (m.entry != entry) continue;
        switch (m.how) {
            case Mention::Hint: names.SetStateHint(m.control, Widen(keyText)); break;
            case Mention::CaptionAfterBlank:
                names.SetCaption(m.control, Widen(CaptionWithKey(Narrow(names.Caption(m.control)), keyText)));
                break;
            case Mention::HintAfterDot:
                names.SetStateHint(m.control, Widen(HintWithKey(Narrow(names.Hint(m.control)), keyText)));
                break;
        }
    }
}

// Unregistered named entries are skipped, so their controls keep whatever text they have.
void HotkeyFeature::MentionKeys() {
    for (int entry = 0; entry < kNamedHotkeyCount; ++entry)
        if (board_.Registered(entry))
            MentionKey(entry, HotkeyKeyText(board_.Table()[entry].modifiers, board_.Table()[entry].key));
}

void HotkeyFeature::EnableControls(bool on) {
    if (group_) group_->EnableControls(on);
}

void HotkeyFeature::Notice(const std::string& text) { context_.host.LogNotice(text); }

// Apply in the editing window is enabled only when the entry just registered is the one being
// edited.
void HotkeyFeature::Registered(int entry) {
    if (edit_.Entry() == entry) edit_.EnableApply(true);
}

// A named entry runs the command of its NamedHotkeyControls row by index, as its menu item would;
// a slot entry pauses or starts/stops its slot, then the script page redraws its run state.
void HotkeyFeature::Fired(int entry) {
    if (IsNamedEntry(entry)) {
        if (links_.runCommand) links_.runCommand(NamedHotkeyControls()[static_cast<std::size_t>(entry)].command);
        return;
    }
    if (IsPauseEntry(entry)) slots_.Pause(SlotOfEntry(entry));
    else slots_.StartStop(SlotOfEntry(entry));
    script_.ShowRunState();
}

// Returns an empty string when the engine has no script in the slot, otherwise the file name
// without its path.
std::string HotkeyFeature::SlotFileName(int slot) {
    auto s = context_.engine.Script(slot);
    return s ? FileNameOnly(s->ScriptFileName()) : std::string();
}

// ---------------------------------------------------------------- the page's events

void HotkeyFeature::EnableClicked(bool on) {
    // The setting is written before the board switches, so it already holds the new value while
    // the board works.
    context_.settings.hotkeys.enableHK = on;
    if (on) board_.SwitchAllOn(HotkeySlots());
    else board_.SwitchAllOff();
}

void HotkeyFeature::BoxClicked(int entry, bool checked) {
    if (checked) board_.SwitchOn(entry);
    else board_.SwitchOff(entry);
}

void HotkeyFeature::EditNamed(int entry) {
    // The box's current check decides whether the editor treats the entry as wanted; focus then
    // returns to that box.
    EditEntry(entry, group_ && group_->Checked(entry));
    if (group_ && group_->Box(entry)) SetFocus(group_->Box(entry));
    // The focus went to the main window; the editing window stays in
    // front of it (Wine raises the owner over it otherwise).
    if (edit_.Visible())
        SetWindowPos(edit_.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The caption comes from the named control, or for a slot is built, e.g. slot 3 pause gives
// "Script 3: pause". The last argument is true when the entry is registered or its box/mark is on.
void HotkeyFeature::EditEntry(int entry, bool checked) {
    const HotkeyEntry& e = board_.Table()[entry];
    std::wstring caption;
    if (IsNamedEntry(entry)) {
        caption = Widen(NamedHotkeyControls()[static_cast<std::size_t>(entry)].caption);
    } else {
        caption = L"Script " + std::to_wstring(SlotOfEntry(entry)) + (IsPauseEntry(entry) ? L": pause" : L": start");
    }
    const bool registered = board_.Registered(entry);
    edit_.Edit(entry, caption, e.key, e.modifiers, registered, registered || checked);
    // Opened by toggling only when hidden, so editing another entry while the window is open does
    // not close it.
    if (!edit_.Visible()) ToggleEditHotkeys();
}

// Slots outside the hotkey range are ignored whatever the column.
void HotkeyFeature::GridClicked(int slot, int column) {
    if (slot < 0 || slot >= kScriptHotkeySlots) return;
    switch (column) {
        case hotkeygrid::kStartMark:
        case hotkeygrid::kPauseMark: {
            const int entry = column == hotkeygrid::kStartMark ? StartEntry(slot) : PauseEntry(slot);
            // Mark clicks do nothing while hotkeys are off as a whole.
            if (!board_.AllOn()) return;
            // The toggle follows the board's registration, not the X shown in the cell.
            if (board_.Registered(entry)) board_.SwitchOff(entry);
            else board_.SwitchOn(entry);
            return;
        }
        case hotkeygrid::kStartKey:
            EditEntry(StartEntry(slot), group_ && group_->Mark(slot, false));
            return;
        case hotkeygrid::kPauseKey:
            EditEntry(PauseEntry(slot), group_ && group_->Mark(slot, true));
            return;
        // Clicks on the number or file columns clear the editing window's current choice.
        default:
            edit_.ClearChoice();
            return;
    }
}

// Writes the key text of every named entry, then the start and pause entries of each hotkey slot.
void HotkeyFeature::ShowAllKeyTexts() {
    for (int entry = 0; entry < kNamedHotkeyCount; ++entry)
        ShowKeyText(entry, HotkeyKeyText(board_.Table()[entry].modifiers, board_.Table()[entry].key));
    for (int slot : HotkeySlots())
        for (int entry : {StartEntry(slot), PauseEntry(slot)})
            ShowKeyText(entry, HotkeyKeyText(board_.Table()[entry].modifiers, board_.Table()[entry].key));
}

// Start-up: the hotkeys of the settings, registered when hotkeys are on;
// the slots' own come with them, as their tabs exist by now.
void HotkeyFeature::ApplySettings(const Settings& settings) {
    // The table is loaded first so SwitchAllOn registers the stored keys and the texts written
    // below are the loaded ones.
    board_.Table().Load(settings.hotkeys);
    if (group_) group_->SetEnableBox(settings.hotkeys.enableHK);
    if (settings.hotkeys.enableHK) {
        board_.SwitchAllOn(HotkeySlots());
    } else {
        board_.SwitchAllOff();
        // Only the off path writes every key text here; the on path leaves that to the board's
        // SwitchAllOn.
        ShowAllKeyTexts();
    }
    capture_->ApplyOptions();
}

void HotkeyFeature::CaptureSettings(Settings& settings) {
    board_.Table().Store(settings.hotkeys);
    // enableHK is taken from the board's state, not from the check box.
    settings.hotkeys.enableHK = board_.AllOn();
}

void HotkeyFeature::SettingsRefreshed(const Settings& settings) {
    (void)settings;
    capture_->ApplyOptions();
}

// ---------------------------------------------------------------- commands

void HotkeyFeature::ToggleEditHotkeys() {
    edit_.Toggle();
    // The button is looked up by name each time and skipped when not found.
    if (HWND button = context_.controls.Find("sbEditHK"))
        SendMessageW(button, BM_SETCHECK, edit_.Visible() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void HotkeyFeature::RecorderError(const actions::RecorderResult& result) {
    // Success shows nothing; a failure shows its error text in a modal box over the main window.
    if (result.Ok()) return;
    MessageBoxW(context_.main, Widen(result.error).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_ICONERROR);
}

void HotkeyFeature::RecordMacro() { RecorderError(recorder_.RecordAnew()); }

void HotkeyFeature::StopMacro() { recorder_.Stop(); }

// The repeat count is the macro panel's: negative means "Infinitely".
void HotkeyFeature::PlayMacro() {
    const std::int32_t stored = context_.settings.dravnik.macrosRepCount;
    // A stored -1 gives kEndlessReplay; a stored 5 goes through MacroRepeatCount(5).
    RecorderError(recorder_.Replay(stored < 0 ? kEndlessReplay : MacroRepeatCount(stored)));
}

void HotkeyFeature::ToggleCoordsInCaption(int mode) {
    std::int32_t& v = context_.settings.dravnik.showCoordsInCaption;
    // The same mode again switches off: with v 2 and mode 2, v becomes 0; with v 1 and mode 2, v
    // becomes 2.
    v = v == mode ? 0 : mode;
    capture_->ApplyOptions();
}

void HotkeyFeature::ToggleAutoInsert(int mode) {
    std::int32_t& v = context_.settings.script.insertXY;
    // Same toggle rule as the coordinates: the current mode again gives 0, any other mode replaces
    // it.
    v = v == mode ? 0 : mode;
    capture_->ApplyOptions();
}

}  // namespace dravnik::ui
