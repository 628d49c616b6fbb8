#include "ui/options_window.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"TfmOptions";
constexpr int kWidth = 220;
constexpr int kHeight = 150;
}  // namespace

OptionsWindow::OptionsWindow(HINSTANCE instance, HWND owner, HostOptions& options, ControlDirectory& controls)
    : FloatingWindow(instance, owner, Placement::ScreenCentre), options_(options), controls_(controls) {}

bool OptionsWindow::Build() {
    RECT frame{0, 0, kWidth, kHeight};
    Place place;
    place.exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    place.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRectEx(&frame, place.style, FALSE, place.exStyle);
    place.width = frame.right - frame.left;
    place.height = frame.bottom - frame.top;
    Class cls;
    cls.name = kClassName;
    if (!Create(cls, L"Options", place)) return false;
    controls_.Add("pOptions", hwnd_);
    controls_.Add("gbOutputMessagesTo",
                  AddControl(L"BUTTON", L"Output messages to...", BS_GROUPBOX, 8, 4, kWidth - 16, 100));
    AddControl(L"BUTTON", L"MessageBox", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 18, 22, 120, 18, kMessageBox);
    AddControl(L"BUTTON", L"Hint", BS_AUTORADIOBUTTON, 18, 42, 120, 18, kHint);
    AddControl(L"BUTTON", L"Dev/null", BS_AUTORADIOBUTTON, 18, 62, 120, 18, kNowhere);
    AddControl(L"BUTTON", L"Log", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 18, 82, 120, 18, kLogAlso);
    AddControl(L"BUTTON", L"Close", BS_PUSHBUTTON | WS_TABSTOP, kWidth - 84, kHeight - 34, 76, 25, kClose);
    return true;
}

void OptionsWindow::Refresh() {
    if (!hwnd_) return;
    const int output = options_.output.load();
    CheckRadioButton(hwnd_, kMessageBox, kNowhere,
                     output == static_cast<int>(MessageOutput::MessageBox) ? kMessageBox
                     : output == static_cast<int>(MessageOutput::Hint)     ? kHint
                                                                           : kNowhere);
    CheckDlgButton(hwnd_, kLogAlso, options_.messagesToLogAlso.load() ? BST_CHECKED : BST_UNCHECKED);
}

void OptionsWindow::Show() {
    if (!hwnd_ && !Build()) return;
    Refresh();
    FloatingWindow::Show();
}

void OptionsWindow::OnCommand(int id) {
    switch (id) {
        case kMessageBox: options_.output = static_cast<int>(MessageOutput::MessageBox); break;
        case kHint: options_.output = static_cast<int>(MessageOutput::Hint); break;
        case kNowhere: options_.output = static_cast<int>(MessageOutput::Nowhere); break;
        case kLogAlso: options_.messagesToLogAlso = IsDlgButtonChecked(hwnd_, kLogAlso) == BST_CHECKED; break;
        case kClose: Toggle(); break;
        default: break;
    }
}

LRESULT OptionsWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
        OnCommand(LOWORD(wp));
        return 0;
    }
    return FloatingWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
