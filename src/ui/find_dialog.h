// The system's modeless find and replace dialogs, working on an editor or
// a read-only memo. One dialog is open at a time and remembers the window
// it works on; the search itself is RunFind (find_replace.h).
//
// The target is any window that answers the edit messages WM_GETTEXT,
// WM_GETTEXTLENGTH, EM_GETSEL, EM_SETSEL, EM_REPLACESEL and EM_SCROLLCARET
// (a standard edit control, or the script editor).
//
// The dialog is modeless: the message loop must give it its keys, so call
// FindDialog::PreTranslate(msg) for every message before TranslateMessage
// and skip the message when it returns true.
#pragma once

#include <windows.h>

namespace dravnik::ui {

class FindDialog {
public:
    // Opens the find dialog (or, with `replace`, the replace dialog) on
    // `target`; an open one is brought up, retargeted, or closed first when
    // it is of the other kind. The dialogs start searching down, with the
    // whole-word option disabled; direction, match case and the texts are
    // kept from one opening to the next.
    static void Open(HWND target, bool replace);
    static void Close();
    // The open dialog, or nullptr.
    static HWND Handle();
    // The window it works on (nullptr when none is open).
    static HWND Target();
    // IsDialogMessage for the open dialog.
    static bool PreTranslate(MSG& msg);
};

}  // namespace dravnik::ui
