/*
 * Builds the script-defaults rows on a settings page: five fields bound to script settings, then a
 * priority trackbar and a client-version list, each row below the last. The trackbar and the list
 * are not bound, so Apply and Capture move their values by hand after the base binding work, and
 * OnControl keeps the settings current as they change. Picking the custom version posts the
 * custom-client command to the main window, through the context saved in Create.
 */
#include "ui/script_defaults_group.h"
// after windows.h
#include <commctrl.h>

#include <algorithm>

#include "client/profiles.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"

namespace dravnik::ui {

namespace {

constexpr int kLabelWidth = 164;
constexpr int kFieldLeft = 168;
constexpr int kFieldWidth = 64;
constexpr int kRow = 26;

// The highest count a delay field takes.
constexpr std::int32_t kMaxDelay = 0x7FFFFFFF;

}  // namespace

void ScriptDefaultsGroup::Create(const GroupSite& site) {
    context_ = &site.context;
    ControlDirectory& names = site.context.controls;
    int y = 0;
    // A label, and an edit after it; with `lo` < `hi` an up-down is its buddy.
    auto field = [&](const char* label, const wchar_t* caption, const char* name, int id, DWORD style, const wchar_t* hint,
                     int lo = 0, int hi = 0) {
        site.Add(label, L"STATIC", caption, SS_LEFT, 0, y + 3, kLabelWidth, 16);
        HWND edit = site.Add(name, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP | style, kFieldLeft, y, kFieldWidth, 21, id,
                             WS_EX_CLIENTEDGE);
        if (lo < hi) {
            HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                        WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS |
                                            UDS_NOTHOUSANDS,
                                        0, 0, 0, 0, site.page, nullptr, site.context.instance, nullptr);
            SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
            SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(lo), hi);
        }
        names.SetHint(name, hint);
        // y is shared with the rest of Create, so the five fields land at 0, 26, 52, 78 and 104
        // and the trackbar row at 130.
        y += kRow;
        return edit;
    };
    bindings_.Number(field("Label6", L"Tab size", "seTabSize", cmd::kTabSizeField, ES_NUMBER, L"Tab size", 1, 32),
                     DRAVNIK_FIELD(script.tabSize), 1, 32);
    // The two delay fields given no lo and hi get no up-down, and they are bound as text rather
    // than as numbers with bounds.
    bindings_.Text(field("Label7", L"Delay between lines", "eScriptDelayDef", cmd::kNewScriptDelayField, ES_NUMBER,
                         L"Delay between lines for new scripts"),
                   DRAVNIK_FIELD(script.newScriptDelay));
    bindings_.Text(field("Label11", L"Delay between empty lines", "edPauseNil", cmd::kEmptyLineDelayField, ES_NUMBER,
                         L"Delay between empty or non comands lines"),
                   DRAVNIK_FIELD(script.emptyLineDelay));
    // The up-down arrows stop at 10000, while the binding is given bounds up to kMaxDelay.
    bindings_.Number(field("Label15", L"Delay SendEx", "seSendExDelayDef", cmd::kSendExDelayField, ES_NUMBER,
                           L"Delay between sended symbols in 'SendEx' command", 0, 10000),
                     DRAVNIK_FIELD(script.sendExDelay), 0, kMaxDelay);
    bindings_.Number(field("Label9", L"Delay in mouse clicks", "seMouseClicksDelay", cmd::kMouseClicksDelayField,
                           ES_NUMBER, L"Delay between press and release mouse button in mouse command", 0, 10000),
                     DRAVNIK_FIELD(script.mouseClicksDelay), 0, kMaxDelay);

    // Lowest, normal, highest, time-critical.
    site.Add("Label17", L"STATIC", L"New scripts priority", SS_LEFT, 0, y + 5, kLabelWidth, 16);
    priority_ = site.Add("tbScriptPriority", TRACKBAR_CLASSW, L"", TBS_AUTOTICKS | TBS_BOTTOM | WS_TABSTOP, kFieldLeft - 6,
                         y, kFieldWidth + 20, 28, cmd::kPrioritySlider);
    // Positions 0 to 3 match the four priorities listed above; this row is 6 taller to fit the
    // trackbar.
    SendMessageW(priority_, TBM_SETRANGE, FALSE, MAKELPARAM(0, 3));
    y += kRow + 6;

    site.Add("lClientVersion", L"STATIC", L"Client version", SS_LEFT, 0, y + 3, kLabelWidth, 16);
    // The 320 height is the dropped-down list's height, not the closed box's.
    version_ = site.Add("cbClientVersion", WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kFieldLeft, y,
                        kFieldWidth + 20, 320, cmd::kClientVersionList);
    // Entries are appended in version order with no sorting, so a list index equals the
    // versionIndex stored in settings.
    for (int v = 0; v < client::kVersionCount; ++v)
        SendMessageW(version_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(platform::win32::Widen(client::VersionText(v)).c_str()));
}

void ScriptDefaultsGroup::Apply(const Settings& s) {
    Group::Apply(s);
    // A stored priority outside 0 to 3 is clamped for display, so 7 shows as 3; the settings value
    // itself is not changed here.
    SendMessageW(priority_, TBM_SETPOS, TRUE, std::clamp(s.script.scriptPriority, 0, 3));
    SendMessageW(version_, CB_SETCURSEL, static_cast<WPARAM>(s.client.versionIndex), 0);
}

void ScriptDefaultsGroup::Capture(Settings& s) {
    Group::Capture(s);
    s.script.scriptPriority = static_cast<std::int32_t>(SendMessageW(priority_, TBM_GETPOS, 0, 0));
    const auto chosen = static_cast<int>(SendMessageW(version_, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL returns -1 when nothing is selected, and the stored version is then kept.
    if (chosen >= 0) s.client.versionIndex = chosen;
}

bool ScriptDefaultsGroup::OnControl(HWND control, int code, Settings& s) {
    if (control == priority_ && code == kControlScrolled) {
        s.script.scriptPriority = static_cast<std::int32_t>(SendMessageW(priority_, TBM_GETPOS, 0, 0));
        return true;
    }
    if (control == version_ && code == CBN_SELCHANGE) {
        const auto chosen = static_cast<int>(SendMessageW(version_, CB_GETCURSEL, 0, 0));
        if (chosen < 0) return false;
        s.client.versionIndex = chosen;
        // The custom column is filled in its own window.
        if (chosen == client::kCustomVersion) {
            // The command is posted, so it runs after this notification returns. If it is not
            // found, nothing is posted, though the index is still stored.
            if (const Command* c = context_->commands.Find(kCustomClientCommand))
                PostMessageW(context_->main, WM_COMMAND, static_cast<WPARAM>(c->id), 0);
        }
        return true;
    }
    return Group::OnControl(control, code, s);
}

}  // namespace dravnik::ui
