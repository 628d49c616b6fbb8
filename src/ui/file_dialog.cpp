/*
 * Shows the system's Open or Save dialog for a FileDialogAsk and returns the chosen path narrowed
 * to the engine's 8-bit text. Both public calls use one helper that differs only in its flags and
 * in which dialog function it calls.
 */
#include "ui/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/win32/text_win.h"

namespace dravnik::ui {

namespace {

std::optional<std::string> Ask(const FileDialogAsk& ask, bool save) {
    // The dialog wants the filter's parts ended by nulls, and one more.
    std::wstring filter = ask.filter + L"|";
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    // The same buffer carries the proposed name in and the chosen path out; the copy stops one
    // short of its size, so a null always ends it.
    std::vector<wchar_t> name(32768, L'\0');
    std::copy_n(ask.proposed.begin(), std::min(ask.proposed.size(), name.size() - 1), name.begin());
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = ask.owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(ask.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = ask.folder.c_str();
    ofn.lpstrTitle = ask.title.c_str();
    ofn.lpstrDefExt = ask.extension;
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? static_cast<DWORD>(OFN_OVERWRITEPROMPT) : static_cast<DWORD>(OFN_FILEMUSTEXIST));
    // Cancelling and failing both return false, and both give nothing.
    if (!(save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return std::nullopt;
    return platform::win32::Narrow(name.data());
}

}  // namespace

std::optional<std::string> AskOpenFile(const FileDialogAsk& ask) { return Ask(ask, false); }
std::optional<std::string> AskSaveFile(const FileDialogAsk& ask) { return Ask(ask, true); }

}  // namespace dravnik::ui
