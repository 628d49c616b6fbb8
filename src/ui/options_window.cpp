/*
 * Runs the stay-on-top Options window, whose controls edit both the shared HostOptions and the
 * Settings model. The window is built on the first Show, which then fills the controls through
 * Refresh; after that, Show only refreshes and shows. Refresh writes values in with refreshing_
 * set, so OnCommand drops the EN_CHANGE notices that its own text writes raise. Each user change
 * updates the model, and for the message output and the log flag the host options too, then calls
 * onSettingChanged if one is set.
 */
#include "ui/options_window.h"

#include <algorithm>
#include <string>

#include "core/text.h"
#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {
constexpr wchar_t kClassName[] = L"TfmOptions";
// Controls are laid out against these sizes: the limit field at x 186 gets width 260 - 194 = 66
// and so ends 8 pixels from the right edge, like the group box.
constexpr int kWidth = 260;
constexpr int kHeight = 236;
// The limit is kept in 128-byte blocks, megabytes * 8192, within 32 bits.
constexpr std::int32_t kMaxLogLimitMb = 0x7FFFFFFF / 8192;

}  // namespace

OptionsWindow::OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options, Settings& settings,
                             ControlDirectory& controls)
    : FloatingWindow(instance, owner, Placement::ScreenCentre), options_(options), settings_(settings),
      controls_(controls) {}

bool OptionsWindow::Build() {
    Place place = Place::Sized(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kWidth, kHeight);
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, L"Options", place)) return false;
    controls_.Add("pOptions", hwnd_);
    controls_.Add("gbOutputMessagesTo",
                  AddControl(L"BUTTON", L"Output messages to...", BS_GROUPBOX, 8, 4, kWidth - 16, 100));
    // WS_GROUP on the first radio button starts the group that the three auto radio buttons share.
    // WS_GROUP on the check box starts a new group, which keeps the check box out of it.
    AddControl(L"BUTTON", L"MessageBox", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 18, 22, 120, 18, kMessageBox);
    AddControl(L"BUTTON", L"Hint", BS_AUTORADIOBUTTON, 18, 42, 120, 18, kHint);
    AddControl(L"BUTTON", L"Dev/null", BS_AUTORADIOBUTTON, 18, 62, 120, 18, kNowhere);
    controls_.Add("cbOutputMessagesToLogAlso",
                  AddControl(L"BUTTON", L"Log", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 18, 82, 120, 18, kLogAlso));

    AddControl(L"STATIC", L"Log file limit, MB (0: none)", SS_LEFT, 8, 115, 170, 16);
    // ES_NUMBER lets only digits be typed into the limit.
    controls_.Add("edLogLimitMb", AddControl(L"EDIT", L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, 186, 112,
                                             kWidth - 194, 21, cmd::kLogLimitField, WS_EX_CLIENTEDGE));
    AddControl(L"STATIC", L"Caption of the renamed window", SS_LEFT, 8, 142, kWidth - 16, 16);
    controls_.Add("edRenameSelfTo", AddControl(L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 8, 160, kWidth - 16, 21,
                                               cmd::kRenameToField, WS_EX_CLIENTEDGE));
    // With a size of 260 by 236, this puts the Close button at 176, 202.
    AddControl(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, kWidth - 84, kHeight - 34, 76, 25, kClose);
    return true;
}

void OptionsWindow::Refresh() {
    // Before the first Show there are no controls to fill.
    if (!hwnd_) return;
    refreshing_ = true;
    const int output = options_.output.load();
    // Any value other than MessageBox or Hint checks Dev/null.
    CheckRadioButton(hwnd_, kMessageBox, kNowhere,
                     output == static_cast<int>(MessageOutput::MessageBox) ? kMessageBox
                     : output == static_cast<int>(MessageOutput::Hint)     ? kHint
                                                                           : kNowhere);
    CheckDlgButton(hwnd_, kLogAlso, options_.messagesToLogAlso.load() ? BST_CHECKED : BST_UNCHECKED);
    // The limit and the caption are read from the model, not from the host options.
    SetDlgItemTextW(hwnd_, cmd::kLogLimitField, std::to_wstring(settings_.dravnik.logLimitMb).c_str());
    SetDlgItemTextW(hwnd_, cmd::kRenameToField, Widen(settings_.dravnik.renameSelfTo).c_str());
    refreshing_ = false;
}

void OptionsWindow::Show() {
    // Build runs only while there is no window; if it fails, nothing is shown.
    if (!hwnd_ && !Build()) return;
    Refresh();
    FloatingWindow::Show();
}

void OptionsWindow::OnCommand(int id, int code) {
    switch (id) {
        case kMessageBox:
        case kHint:
        case kNowhere: {
            // The model and the host both: the options follow the model
            // whenever any setting changes.
            const MessageOutput chosen = id == kMessageBox ? MessageOutput::MessageBox
                                         : id == kHint     ? MessageOutput::Hint
                                                           : MessageOutput::Nowhere;
            options_.output = static_cast<int>(chosen);
            settings_.dravnik.outputMessagesTo = static_cast<std::int32_t>(chosen);
            if (onSettingChanged) onSettingChanged();
            break;
        }
        case kLogAlso:
            options_.messagesToLogAlso = IsDlgButtonChecked(hwnd_, kLogAlso) == BST_CHECKED;
            settings_.dravnik.outputMessagesToLogAlso = options_.messagesToLogAlso.load();
            if (onSettingChanged) onSettingChanged();
            break;
        case kClose: Toggle(); break;
        case cmd::kLogLimitField: {
            // Only typing counts: other notifications and the text that Refresh writes are
            // ignored.
            if (code != EN_CHANGE || refreshing_) break;
            // A field that holds no number keeps the limit.
            const auto mb = core::ToInt(Narrow(WindowTextOf(GetDlgItem(hwnd_, id))));
            if (!mb) break;
            // Clamped to 0..262143, the largest megabyte count that still fits in 32 bits when
            // multiplied by 8192; 300000 becomes 262143.
            settings_.dravnik.logLimitMb = std::clamp(*mb, 0, kMaxLogLimitMb);
            if (onSettingChanged) onSettingChanged();
            break;
        }
        case cmd::kRenameToField:
            if (code != EN_CHANGE || refreshing_) break;
            // Every edit is stored as typed, an empty field included.
            settings_.dravnik.renameSelfTo = Narrow(WindowTextOf(GetDlgItem(hwnd_, id)));
            if (onSettingChanged) onSettingChanged();
            break;
        default: break;
    }
}

LRESULT OptionsWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        // LOWORD is the control id and HIWORD its notification code; every WM_COMMAND is handled
        // here and answered with 0.
        OnCommand(LOWORD(wp), HIWORD(wp));
        return 0;
    }
    return FloatingWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
