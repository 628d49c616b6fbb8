/*
 * Creates the screenshot controls on a settings page and ties the path, the date check box and the
 * JPEG quality to their settings through bindings_. The BMP/JPG radio pair stands for one bool, so
 * Apply and Capture first run the base class's binding work and then set or read that pair by
 * hand. OnControl updates the bool on each click of the pair.
 */
#include "ui/screenshot_group.h"
// after windows.h
#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/group_frame.h"
#include "tools/screenshot_names.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

}  // namespace

void ScreenshotGroup::Create(const GroupSite& site) {
    ControlDirectory& names = site.context.controls;
    HWND frame = AddGroupFrame(site, "gbScreenShot", L"ScreenShot (PrintScreen) :", 0, 0, 584, 56);
    path_ = site.Add("edScr", L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 12, 22, 250, 22, cmd::kScreenshotPath,
                     WS_EX_CLIENTEDGE);
    names.SetHint("edScr", L"Path to save");
    HWND date = site.Add("cbDate", L"BUTTON", L"Date", BS_AUTOCHECKBOX | WS_TABSTOP, 274, 24, 60, 18,
                         cmd::kScreenshotDate);
    names.SetHint("cbDate", L"Add date and time to filename");
    bindings_.Text(path_, DRAVNIK_FIELD(screenshots.path));
    bindings_.Check(date, DRAVNIK_FIELD(screenshots.date));
    // WS_GROUP here starts the radio group and WS_GROUP on the quality edit ends it, so auto radio
    // clicks toggle only between bmp and jpg.
    bmp_ = site.Add("rbBmp", L"BUTTON", L"bmp", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 344, 24, 50, 18,
                    cmd::kScreenshotBmp);
    jpg_ = site.Add("rbJpg", L"BUTTON", L"jpg", BS_AUTORADIOBUTTON, 398, 24, 50, 18, cmd::kScreenshotJpg);
    names.SetHint("rbBmp", L"High quality (more disk space)");
    names.SetHint("rbJpg", L"Low quality (less disk space)");
    HWND quality = site.Add("SpinEdit1", L"EDIT", L"", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 458, 22, 56,
                            22, cmd::kScreenshotQuality, WS_EX_CLIENTEDGE);
    // The up-down is created with no size; UDM_SETBUDDY with UDS_ALIGNRIGHT places it against the
    // edit, and UDS_SETBUDDYINT writes its position of 1 to 100 into the edit as text.
    HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                                WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                                0, 0, 0, 0, site.page, nullptr, site.context.instance, nullptr);
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(quality), 0);
    SendMessageW(spin, UDM_SETRANGE32, 1, 100);
    names.SetHint("SpinEdit1", L"JPG quality");
    bindings_.Number(quality, DRAVNIK_FIELD(screenshots.jpgQuality), 1, 100);
    LowerGroupFrame(frame);
}

void ScreenshotGroup::Apply(const Settings& s) {
    Group::Apply(s);
    // Exactly one of the pair is checked, chosen by the single jpg flag.
    SendMessageW(bmp_, BM_SETCHECK, s.screenshots.jpg ? BST_UNCHECKED : BST_CHECKED, 0);
    SendMessageW(jpg_, BM_SETCHECK, s.screenshots.jpg ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ScreenshotGroup::Capture(Settings& s) {
    Group::Capture(s);
    s.screenshots.jpg = SendMessageW(jpg_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool ScreenshotGroup::OnControl(HWND control, int code, Settings& s) {
    if ((control == bmp_ || control == jpg_) && code == BN_CLICKED) {
        s.screenshots.jpg = control == jpg_;
        return true;
    }
    // Leaving the folder field ends it with a backslash, so the whole text
    // is the folder.
    if (control == path_ && code == EN_KILLFOCUS) {
        const std::string text = Narrow(WindowTextOf(path_));
        const std::string field = tools::FieldWithSeparator(text);
        if (field != text) SetWindowTextW(path_, Widen(field).c_str());
        // Returns true only when the text was rewritten; an unchanged path returns false without
        // reaching Group::OnControl.
        return field != text;
    }
    return Group::OnControl(control, code, s);
}

}  // namespace dravnik::ui
