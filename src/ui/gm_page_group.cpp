/*
 * Runs the Options group for GM pages. It holds a push-like Select button for picking the watched
 * window, a Flash checkbox that starts the page monitor through thread_, and a Beep checkbox bound
 * to the gmPageAlarm setting. The group is also the monitor's link: PageWindow, MessageAddress and
 * the settings read in ReadFailed go through the dispatcher's Invoke, while PlaySound calls the
 * sound service directly. Bound updates the Select button once a window is bound. Close, which the
 * destructor also calls, closes thread_.
 */
#include "ui/gm_page_group.h"

#include "platform/win32/text_win.h"
#include "ui/menu_ids.h"
#include "ui/settings.h"
#include "ui/ui_dispatch.h"

namespace dravnik::ui {

using client::BindingKind;
using platform::win32::Widen;

GmPageGroup::GmPageGroup(ClientToolsContext& tools) : tools_(tools), thread_(tools.page.dispatcher) {}

GmPageGroup::~GmPageGroup() { Close(); }

void GmPageGroup::Close() {
    // Because the destructor calls this, thread_, whose monitor holds this group, is closed before
    // the group's members go away.
    ticked_ = false;
    thread_.Close();
}

void GmPageGroup::Create(const GroupSite& site) {
    ControlDirectory& names = site.context.controls;
    HWND frame = site.Add("gbGM", L"BUTTON", L"For GM`s", BS_GROUPBOX, 0, 0, 328, 70);
    // Below the controls it frames, so it never paints over them.
    SetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A push-like auto-checkbox: it stays pressed while selecting, and OnControl passes its check
    // state to SetSelecting.
    select_ = site.Add("sbGMPage", L"BUTTON", L"Select", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 8, 18, 100, 24,
                       cmd::kGmPageSelect);
    names.SetHint("sbGMPage", L"Press button and select the window (Ctrl+A)");
    flash_ = site.Add("cbGMPage", L"BUTTON", L"Flash when new page comes", BS_AUTOCHECKBOX | WS_TABSTOP, 116, 18, 204, 20,
                      cmd::kGmPageFlash);
    names.SetHint("cbGMPage", L"Dravnik will be flashing when you will recive Page");
    // Starts disabled. SetTicked enables it only while Flash is on, and ReadFailed disables it
    // again.
    beepBox_ = site.Add("cbGMPageAlarm", L"BUTTON", L"Beep", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED, 116, 42, 120,
                        20, cmd::kGmPageBeep);
    names.SetHint("cbGMPageAlarm", L"Dravnik will make a sound when you will recive a Page");
    // Bound to the gmPageAlarm setting through bindings_.
    bindings_.Check(beepBox_, DRAVNIK_FIELD(dravnik.gmPageAlarm));
}

void GmPageGroup::Apply(const Settings& s) {
    Group::Apply(s);
    // beep_ mirrors gmPageAlarm after each Apply and after each control change.
    beep_ = s.dravnik.gmPageAlarm;
}

bool GmPageGroup::OnControl(HWND control, int code, Settings& s) {
    if (code == BN_CLICKED && control == select_) {
        tools_.page.bindings.SetSelecting(BindingKind::GmPage, SendMessageW(select_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        // Select and Flash change no setting, so they return false here and never reach
        // Group::OnControl.
        return false;
    }
    if (code == BN_CLICKED && control == flash_) {
        SetTicked(SendMessageW(flash_, BM_GETCHECK, 0, 0) == BST_CHECKED);
        return false;
    }
    const bool changed = Group::OnControl(control, code, s);
    // Re-read after any control, so a click on Beep shows in beep_.
    beep_ = s.dravnik.gmPageAlarm;
    return changed;
}

void GmPageGroup::SetTicked(bool on) {
    ticked_ = on;
    SendMessageW(flash_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    EnableWindow(beepBox_, on);
    if (on) {
        // The monitor runs through thread_ with this group as its argument, so the group must
        // outlive it, which Close ensures.
        thread_.Start([this] { client::RunGmPageMonitor(tools_.page.platform, *this); });
    } else {
        // Turning Flash off stops any flashing of the bound GM page window.
        tools_.page.platform.windows->Flash(tools_.page.bindings.Window(BindingKind::GmPage), false);
    }
}

// The select button shows the character's name and comes up.
void GmPageGroup::Bound(BindingKind kind) {
    // Reacts only to GM page bindings, and only once the Select button exists.
    if (kind != BindingKind::GmPage || !select_) return;
    const platform::Hwnd window = tools_.page.bindings.Window(BindingKind::GmPage);
    // A finished pick ends selection mode and lets the push-like button pop up.
    if (tools_.page.bindings.Selecting(BindingKind::GmPage)) {
        tools_.page.bindings.SetSelecting(BindingKind::GmPage, false);
        SendMessageW(select_, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // The caption is read up to 255 characters. An empty name leaves the button's text unchanged.
    const std::string name = client::CharacterNameOfCaption(tools_.page.platform.windows->Text(window, 255));
    if (!name.empty()) SetWindowTextW(select_, Widen(name).c_str());
}

// ---------------------------------------------------------------- the monitor's links

platform::Hwnd GmPageGroup::PageWindow() {
    platform::Hwnd window = 0;
    // The binding is read inside the dispatcher's Invoke into a local captured by reference,
    // rather than directly from the caller's thread.
    tools_.page.dispatcher.Invoke([&] { window = tools_.page.bindings.Window(BindingKind::GmPage); });
    return window;
}

std::uint32_t GmPageGroup::MessageAddress() {
    std::uint32_t address = 0;
    tools_.page.dispatcher.Invoke([&] { address = tools_.MessageAddress(); });
    return address;
}

// Called directly, without the dispatcher.
void GmPageGroup::PlaySound() { tools_.page.platform.sound->PlayAlert(); }

// Stop or pause in the read-error policy end the monitor; "show message"
// tells the user, in front of the GM page window.
void GmPageGroup::ReadFailed() {
    std::int32_t policy = 0;
    tools_.page.dispatcher.Invoke([this, &policy] {
        policy = tools_.page.settings.dravnik.readErrorPolicy;
        // Flash and Beep are reset here directly rather than through SetTicked, so the bound
        // window's flashing is left as it is.
        if (policy & (readerror::kStop | readerror::kPause)) {
            SetWindowTextW(select_, L"error");
            ticked_ = false;
            SendMessageW(flash_, BM_SETCHECK, BST_UNCHECKED, 0);
            EnableWindow(beepBox_, FALSE);
        }
    });
    // policy was copied out inside Invoke, so this test needs no further access to the settings.
    if (policy & readerror::kShowMessage) {
        // The callback brings the GM page window to the front and then the main window.
        tools_.PostErrorBox(kGmPageReadError, boxShown_, [this] {
            tools_.page.platform.windows->SetForeground(tools_.page.bindings.Window(BindingKind::GmPage));
            SetForegroundWindow(tools_.page.main);
        });
    }
}

}  // namespace dravnik::ui
