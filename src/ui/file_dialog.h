// The program's Open and Save file dialogs. Every one starts in a folder,
// shows a title and a filter whose parts are kept with "|" between them
// (as the language files hold them), and gives back the chosen name in the
// engine's 8-bit text, or nothing when the user cancels.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace dravnik::ui {

struct FileDialogAsk {
    HWND owner = nullptr;
    std::wstring folder;
    std::wstring title;
    std::wstring filter;                 // "Text files (*.txt)|*.txt|All files (*.*)|*.*"
    const wchar_t* extension = nullptr;  // added to a name typed without one
    std::wstring proposed;               // the name the dialog starts with
    int filterIndex = 0;                 // from 1; 0 takes the first
};

// Open asks for a file that exists; Save asks before overwriting one.
std::optional<std::string> AskOpenFile(const FileDialogAsk& ask);
std::optional<std::string> AskSaveFile(const FileDialogAsk& ask);

}  // namespace dravnik::ui
