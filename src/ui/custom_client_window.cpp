/*
 * Builds a tool window with 25 labelled number fields in two columns, a client-kind combo and two
 * search rows, and ties them to the custom client profile. Fill copies the settings into the
 * fields; each later edit is parsed and written both through the profiles and into the settings. A
 * search finds the client's window by class, opens its process for reading and creates an
 * OffsetSearch. RunSlice then runs it in 20 ms slices driven by one-shot timers. EndSearch closes
 * the process and writes a match into its field, which stores it like a typed value.
 */
#include "ui/custom_client_window.h"

#include <commctrl.h>

#include <charconv>

#include "client/process_memory.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/control_directory.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using client::Row;
using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

constexpr wchar_t kClassName[] = L"TfmCustomClient";
// The class name of the client's top-level window; StartOrStop finds the client by it alone, with
// no title given.
constexpr char kClientClass[] = "Ultima Online";
constexpr int kRows = 13;
// A column is a label, a field and a 12-pixel gap: 104 + 86 + 12 = 202 pixels. Two columns plus an
// 8-pixel margin give kWidth = 412.
constexpr int kLabelWidth = 104, kFieldWidth = 86, kRowHeight = 22, kColumnWidth = kLabelWidth + kFieldWidth + 12;
// The search rows sit 40 pixels below the 13 field rows: 13 × 22 + 40 = 326. The two 26-pixel
// search rows and an 8-pixel margin then give kHeight = 386.
constexpr int kSearchTop = kRows * kRowHeight + 40;
constexpr int kWidth = 2 * kColumnWidth + 8;
constexpr int kHeight = kSearchTop + 2 * 26 + 8;
// Steps of a slice are tried until this much time has passed.
constexpr ULONGLONG kSliceMs = 20;

// Pairs a label with the profile row its field edits. The array index is the field's position on
// screen and the offset of its control id from cmd::kCustomFieldFirst.
struct Field {
    const wchar_t* label;
    Row row;
};
// In the window's order; "Hidden\War" fills both rows.
constexpr std::array<Field, CustomClientWindow::kFieldCount> kFields{{
    {L"Name", Row::Name},
    {L"Trans", Row::Trans},
    {L"Crim", Row::Crim},
    {L"PathF", Row::PathF},
    {L"CP", Row::CP},
    {L"LMess", Row::LMess},
    {L"Coords", Row::Coords},
    {L"Target", Row::Target},
    {L"LastSpell", Row::LastSpell},
    {L"LastSkill", Row::LastSkill},
    {L"LastLiftedID", Row::LastLiftedID},
    {L"LastObjectType", Row::LastObjectType},
    {L"LastStaticType", Row::LastStaticType},
    {L"LastTargetKind", Row::LastTargetKind},
    {L"LastTargetXYZ", Row::LastTargetXYZ},
    {L"LastOb", Row::LastOb},
    {L"LastTar", Row::LastTar},
    {L"CharDir", Row::CharDir},
    {L"Fontcolor", Row::Fontcolor},
    {L"Wght", Row::Wght},
    {L"LastSpellStartNum", Row::LastSpellStartNum},
    {L"Skills", Row::Skills},
    {L"Hidden\\War", Row::Hidden},
    {L"AlwaysRun", Row::AlwaysRun},
    {L"ConsoleUnicodeText", Row::ConsoleUnicodeText},
}};
// Indices into kFields and fields_ of the CP and LMess fields, which give the start and take the
// result of the two searches; they must stay in step with the order above.
constexpr int kCpField = 4, kLMessField = 5;

// Reads a field as a whole signed decimal. Empty text, stray characters ("12a", " 5") or a value
// out of int64 range give nullopt, while "-5" parses and is left for the caller to reject.
std::optional<std::int64_t> NumberOf(HWND w) {
    const std::string text = Narrow(WindowTextOf(w));
    std::int64_t v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// One running search: the search itself, which of the two it is (true for the gold/CP one), the
// open process handle that EndSearch must close, and the reader over that process's memory.
struct CustomClientWindow::Search {
    client::OffsetSearch search;
    bool block;
    platform::Handle process;
    std::unique_ptr<client::ProcessMemory> memory;
};

CustomClientWindow::CustomClientWindow(PageContext& context, client::ClientProfiles& profiles)
    : FloatingWindow(context.instance, context.main, Placement::ScreenCentre), context_(context), profiles_(profiles) {}

// A search still running holds an open process handle; ending it closes the handle.
CustomClientWindow::~CustomClientWindow() {
    if (search_) EndSearch(false);
}

bool CustomClientWindow::Build() {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, kWidth, kHeight);
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, L"Custom Client", place)) return false;
    // Fields run down the first column, then the second. Field 13 lands at x = 8 + 202 = 210, y =
    // 8, and field 24 at y = 8 + 11 × 22 = 250.
    for (int i = 0; i < kFieldCount; ++i) {
        const int x = 8 + (i / kRows) * kColumnWidth;
        const int y = 8 + (i % kRows) * kRowHeight;
        AddControl(L"STATIC", kFields[static_cast<std::size_t>(i)].label, SS_LEFT, x, y + 3, kLabelWidth, 16);
        fields_[static_cast<std::size_t>(i)] = AddControl(L"EDIT", L"0", ES_AUTOHSCROLL | WS_TABSTOP, x + kLabelWidth, y,
                                                          kFieldWidth, 20, cmd::kCustomFieldFirst + i, WS_EX_CLIENTEDGE);
    }
    // The client kind takes the thirteenth row of the second column, y = 8 + 12 × 22 = 272, which
    // the 25 fields leave empty.
    const int kindX = 8 + kColumnWidth, kindY = 8 + 12 * kRowHeight;
    AddControl(L"STATIC", L"Client Ver ", SS_LEFT, kindX, kindY + 3, kLabelWidth, 16);
    kind_ = AddControl(WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kindX + kLabelWidth, kindY,
                       kFieldWidth, 200, cmd::kCustomKind);
    // The choices go in by index, so a combo index is the same choice number that
    // CustomKindChoiceText and CustomKindForChoice take.
    for (int i = 0; i < client::kCustomKindChoices; ++i)
        SendMessageW(kind_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(client::CustomKindChoiceText(i)).c_str()));

    // The searches: the gold amount for CP, a text of the last message for LMess.
    AddControl(L"STATIC", L"Gold", SS_LEFT, 8, kSearchTop + 3, 60, 16);
    gold_ = AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 72, kSearchTop, 110, 20, cmd::kGoldField,
                       WS_EX_CLIENTEDGE);
    goldStart_ = AddControl(L"BUTTON", L"Start", BS_PUSHBUTTON | WS_TABSTOP, 188, kSearchTop, 60, 20, cmd::kGoldStart);
    blockResult_ = AddControl(L"EDIT", L"", ES_READONLY, 256, kSearchTop, 110, 20, cmd::kBlockResult, WS_EX_CLIENTEDGE);
    AddControl(L"STATIC", L"Text", SS_LEFT, 8, kSearchTop + 29, 60, 16);
    words_ = AddControl(L"EDIT", L"You see", ES_AUTOHSCROLL | WS_TABSTOP, 72, kSearchTop + 26, 110, 20,
                        cmd::kMessageField, WS_EX_CLIENTEDGE);
    messageStart_ =
        AddControl(L"BUTTON", L"Start", BS_PUSHBUTTON | WS_TABSTOP, 188, kSearchTop + 26, 60, 20, cmd::kMessageStart);
    messageResult_ =
        AddControl(L"EDIT", L"", ES_READONLY, 256, kSearchTop + 26, 110, 20, cmd::kMessageResult, WS_EX_CLIENTEDGE);
    // The result boxes show progress only while their search runs; StartOrStop shows one and
    // EndSearch hides it again.
    ShowWindow(blockResult_, SW_HIDE);
    ShowWindow(messageResult_, SW_HIDE);
    ControlDirectory& controls = context_.controls;
    const std::pair<const char*, HWND> named[] = {{"seCustomCP", fields_[kCpField]},
                                                  {"seCustomLMess", fields_[kLMessField]},
                                                  {"sbFindCP", goldStart_},
                                                  {"sbFindLMess", messageStart_}};
    // Registered so that the language texts and the tests reach them by name; the hints below are
    // defaults that the language's hints replace.
    for (const auto& [name, hwnd] : named) controls.Add(name, hwnd);
    controls.SetHint("seCustomCP", L"Starting address");
    controls.SetHint("seCustomLMess", L"Starting address");
    controls.SetHint("sbFindCP", L"Gold");
    controls.SetHint("sbFindLMess", L"First 32 (unicode - 16) characters");
    // Build fills the fields on creation, so the first Show needs no Fill of its own.
    Fill();
    return true;
}

void CustomClientWindow::Show() {
    // Read before FloatingWindow::Show, which may build the window: only a window that already
    // existed is refilled here, and never while a search runs.
    const bool made = Exists();
    FloatingWindow::Show();
    if (made && Visible() && !search_) Fill();
}

void CustomClientWindow::Fill() {
    if (!hwnd_) return;
    // Set while writing, so the EN_CHANGE that each SetWindowTextW raises is not taken for a
    // user's edit and written back to the profile.
    filling_ = true;
    const CustomClientSettings& c = context_.settings.customClient;
    for (int i = 0; i < kFieldCount; ++i)
        SetWindowTextW(fields_[static_cast<std::size_t>(i)],
                       std::to_wstring(c.rows[static_cast<std::size_t>(kFields[static_cast<std::size_t>(i)].row)]).c_str());
    // CB_SETCURSEL raises no CBN_SELCHANGE, so this does not reach the profile either.
    SendMessageW(kind_, CB_SETCURSEL, static_cast<WPARAM>(c.clientKind), 0);
    filling_ = false;
}

void CustomClientWindow::FieldChanged(int i) {
    if (filling_) return;
    HWND field = fields_[static_cast<std::size_t>(i)];
    const auto v = NumberOf(field);
    if (!v) return;  // half-typed; nothing changes yet
    if (*v < 0) {
        // Shown as 0 at once; that change comes back here and stores 0.
        SetWindowTextW(field, L"0");
        return;
    }
    const Row row = kFields[static_cast<std::size_t>(i)].row;
    // The profile takes the value and returns what it keeps; that returned value, not the typed
    // one, goes into the settings.
    const std::uint32_t stored = profiles_.SetCustom(row, *v);
    CustomClientSettings& c = context_.settings.customClient;
    c.rows[static_cast<std::size_t>(row)] = stored;
    // The single "Hidden\War" field sets both rows: War gets the typed value in the profile and
    // Hidden's kept value in the settings.
    if (row == Row::Hidden) {
        profiles_.SetCustom(Row::War, *v);
        c.rows[static_cast<std::size_t>(Row::War)] = stored;
    }
}

void CustomClientWindow::StartOrStop(bool block) {
    // Either Start button stops a running search; the other button is disabled meanwhile, so the
    // click comes from the one reading Stop.
    if (search_) {
        EndSearch(false);
        return;
    }
    platform::Platform& p = context_.platform;
    // Without a client window, its process id, or a handle with read access, the click does
    // nothing and shows no message.
    const platform::Hwnd top = p.windows->Find(kClientClass, nullptr);
    std::uint32_t pid = 0;
    if (!top || !p.windows->ThreadProcessId(top, &pid)) return;
    const platform::Handle process = p.processes->Open(pid, platform::access::kVmRead);
    if (!process) return;
    HWND field = fields_[block ? kCpField : kLMessField];
    // A start field that does not parse starts the search at 0.
    const auto start = static_cast<std::uint32_t>(NumberOf(field).value_or(0));
    std::optional<client::OffsetSearch> s;
    if (block) {
        const auto gold = NumberOf(gold_);
        // The block search looks for the gold amount (0 when the gold box does not parse) in the
        // layout of the client kind picked by the version setting.
        s = client::OffsetSearch::CharacterBlock(start, static_cast<std::uint32_t>(gold.value_or(0)),
                                                  profiles_.Kind(context_.settings.client.versionIndex));
    } else {
        s = client::OffsetSearch::LastMessage(start, Narrow(WindowTextOf(words_)));
    }
    // From here Search owns the process handle, and EndSearch closes it.
    search_ = std::make_unique<Search>(Search{*s, block, process, std::make_unique<client::ProcessMemory>(*p.processes, process)});
    HWND result = block ? blockResult_ : messageResult_;
    // The result box shows the start address at once, before the first slice moves it on.
    SetWindowTextW(result, std::to_wstring(start).c_str());
    ShowWindow(result, SW_SHOW);
    SetWindowTextW(block ? goldStart_ : messageStart_, L"Stop");
    // The other search button is disabled, so only one search runs at a time.
    EnableWindow(block ? messageStart_ : goldStart_, FALSE);
    // The first slice runs at once rather than after a timer tick.
    RunSlice();
}

void CustomClientWindow::RunSlice() {
    if (!search_) return;
    // Steps of 64 run until the search stops running or 20 ms have passed, so each slice does at
    // least one step even when a read is slow.
    const ULONGLONG end = GetTickCount64() + kSliceMs;
    client::OffsetSearch::State state;
    do state = search_->search.Run(*search_->memory, 64);
    while (state == client::OffsetSearch::State::Running && GetTickCount64() < end);
    // Shows the address the search will look at next.
    SetWindowTextW(search_->block ? blockResult_ : messageResult_, std::to_wstring(search_->search.Next()).c_str());
    if (state == client::OffsetSearch::State::Running) {
        // A 1 ms timer that OnMessage kills before calling back lets queued messages, such as a
        // click on Stop, run between slices.
        SetTimer(hwnd_, timer::kOffsetSearch, 1, nullptr);
        return;
    }
    EndSearch(state == client::OffsetSearch::State::Found);
}

void CustomClientWindow::EndSearch(bool found) {
    KillTimer(hwnd_, timer::kOffsetSearch);
    // search_ is emptied first, so a StartOrStop or Show reached while this runs sees no search.
    std::unique_ptr<Search> s = std::move(search_);
    context_.platform.processes->Close(s->process);
    ShowWindow(s->block ? blockResult_ : messageResult_, SW_HIDE);
    SetWindowTextW(s->block ? goldStart_ : messageStart_, L"Start");
    EnableWindow(s->block ? messageStart_ : goldStart_, TRUE);
    if (found) {
        // The address before the start when nothing had to be read: below
        // 0 that shows as 0.
        const std::int64_t match = static_cast<std::int64_t>(s->search.Next()) - 1;
        // Writing the field raises EN_CHANGE, so FieldChanged stores the match in the profile and
        // the settings as if it had been typed.
        SetWindowTextW(fields_[s->block ? kCpField : kLMessField], std::to_wstring(match).c_str());
    } else if (s->search.Current() == client::OffsetSearch::State::Exhausted) {
        MessageBoxW(hwnd_, L"Nothing matched up to the end of the client's address space.",
                    Widen(kProductWord).c_str(), MB_OK);
    }
}

LRESULT CustomClientWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wp);
            const int code = HIWORD(wp);
            // Field ids are contiguous from kCustomFieldFirst, so the offset is the field's index
            // in kFields.
            if (id >= cmd::kCustomFieldFirst && id < cmd::kCustomFieldFirst + kFieldCount && code == EN_CHANGE) {
                FieldChanged(id - cmd::kCustomFieldFirst);
            } else if (id == cmd::kCustomKind && code == CBN_SELCHANGE) {
                const auto choice = static_cast<std::int32_t>(SendMessageW(kind_, CB_GETCURSEL, 0, 0));
                // The combo index goes into the settings as it is, and is mapped to a client kind
                // for the profile.
                context_.settings.customClient.clientKind = choice;
                profiles_.SetCustomKind(client::CustomKindForChoice(choice));
            } else if ((id == cmd::kGoldStart || id == cmd::kMessageStart) && code == BN_CLICKED) {
                StartOrStop(id == cmd::kGoldStart);
            }
            return 0;
        }
        case WM_TIMER:
            if (wp == timer::kOffsetSearch) {
                // Killed first, so each SetTimer in RunSlice gives exactly one tick and one slice.
                KillTimer(hwnd_, timer::kOffsetSearch);
                RunSlice();
            }
            return 0;
        default:
            return FloatingWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
