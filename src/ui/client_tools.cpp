/*
 * Implements the context helpers that the client tool groups share, and the ClientTools holder.
 * The context reads the LMess address of the selected version and shows error boxes, and it posts
 * the boxes that threads ask for to the interface thread. ClientTools places the launcher, GM page
 * and alarm groups in the right column of the Misc. page, chains the GM page onto the binding
 * callback, toggles the command panels and makes the server editor the first time it is opened.
 */
#include "ui/client_tools.h"

#include "platform/win32/text_win.h"
#include "ui/alarm_group.h"
#include "ui/app_info.h"
#include "ui/command_panels.h"
#include "ui/gm_page_group.h"
#include "ui/launcher_group.h"
#include "ui/login_servers_window.h"
#include "ui/settings.h"
#include "ui/ui_dispatch.h"

namespace dravnik::ui {

std::uint32_t ClientToolsContext::MessageAddress() const {
    return profiles.Address(client::Row::LMess, page.settings.client.versionIndex);
}

void ClientToolsContext::ErrorBox(const std::string& text) const {
    MessageBoxW(page.main, platform::win32::Widen(text).c_str(), platform::win32::Widen(kErrorTitle).c_str(),
                MB_OK | MB_ICONERROR);
}

void ClientToolsContext::PostErrorBox(const std::string& text, std::atomic<bool>& shown,
                                      std::function<void()> before) const {
    // exchange returns the earlier value, so while one box is pending, later requests return here.
    // ErrorBox blocks until its box closes, and only then is the flag cleared.
    if (shown.exchange(true)) return;
    // The posted call holds this and a reference to shown, so both must outlive it.
    page.dispatcher.Post([this, text, &shown, before = std::move(before)] {
        if (before) before();
        ErrorBox(text);
        shown = false;
    });
}

ClientTools::ClientTools(ClientToolsContext context)
    : context_(std::move(context)), panels_(std::make_unique<CommandPanels>(context_.page)) {}

ClientTools::~ClientTools() = default;

// The right column of the Misc. page.
void ClientTools::AddGroups(GroupPage& miscPage) {
    launcher_ = &miscPage.Add<LauncherGroup>(264, 8, context_);
    gmPage_ = &miscPage.Add<GmPageGroup>(264, 100, context_);
    alarm_ = &miscPage.Add<AlarmGroup>(264, 178, context_);
    // The GM page's select button names the window Ctrl+A bound.
    client::WindowBindings& bindings = context_.page.bindings;
    // The handler set earlier is kept and called first, so both handlers hear each binding.
    bindings.onBound = [this, before = bindings.onBound](client::BindingKind kind) {
        if (before) before(kind);
        if (gmPage_) gmPage_->Bound(kind);
    };
}

void ClientTools::Capture(Settings&) { panels_->StorePositions(); }

void ClientTools::Refresh() { panels_->KeepOnTop(); }

void ClientTools::Close() {
    if (launcher_) launcher_->Close();
    if (gmPage_) gmPage_->Close();
    if (alarm_) alarm_->Close();
}

void ClientTools::ToggleShipPanel() { panels_->Toggle(panels_->Ship()); }
void ClientTools::ToggleHousePanel() { panels_->Toggle(panels_->House()); }
void ClientTools::ToggleAnimalPanel() { panels_->Toggle(panels_->Animal()); }

void ClientTools::OpenServerEditor() {
    if (!servers_)
        servers_ = std::make_unique<LoginServersWindow>(context_.page.instance, context_.page.main,
                                                        *context_.page.platform.files, context_.page.controls);
    servers_->Open(context_.clientPath);
}

}  // namespace dravnik::ui
