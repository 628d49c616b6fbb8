/*
 * Keeps one window and process handle per binding kind. AccessOf picks the rights each kind opens
 * with. Bind stores the new pair, closes the handle it replaced and then calls onBound, and the
 * destructor closes the handles that remain. CharacterNameOfCaption cuts a name out of a caption.
 */
#include "client/window_bindings.h"

namespace dravnik::client {

BindingAccess AccessOf(BindingKind kind) {
    switch (kind) {
        case BindingKind::MainClient: return {platform::access::kReadWrite, false};
        case BindingKind::SecondWindow: return {0, false};
        case BindingKind::GmPage: return {platform::access::kRead, false};
        case BindingKind::Login: return {platform::access::kVmRead, true};
    }
    return {};
}

WindowBindings::~WindowBindings() {
    for (WindowBinding& b : bindings_)
        if (b.process) platform_.processes->Close(b.process);
}

void WindowBindings::Bind(BindingKind kind, platform::Hwnd window) {
    WindowBinding next;
    next.window = window;
    const BindingAccess access = AccessOf(kind);
    if (window) {
        platform_.windows->ThreadProcessId(window, &next.processId);
        // No process is opened when the kind's rights are zero or the window's process id stays 0,
        // so process stays 0.
        if (access.rights && next.processId)
            next.process = platform_.processes->Open(next.processId, access.rights, access.inheritable);
    }
    WindowBinding& current = bindings_[Index(kind)];
    // The old handle is put aside and closed only after the new binding is stored; onBound fires
    // for an unbinding too.
    const platform::Handle old = current.process;
    current = next;
    if (old) platform_.processes->Close(old);
    if (onBound) onBound(kind);
}

std::string CharacterNameOfCaption(const std::string& caption) {
    const std::size_t dash = caption.find('-');
    // "UO - Bob (Sim)": the dash is at 3, so the name starts at 4 and runs to the "(" at 9, giving
    // " Bob ", trimmed to "Bob". With no dash the name starts at the beginning.
    const std::size_t start = dash == std::string::npos ? 0 : dash + 1;
    std::size_t end = caption.find('(', start);
    if (end == std::string::npos) end = caption.size();
    std::string name = caption.substr(start, end - start);
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

}  // namespace dravnik::client
