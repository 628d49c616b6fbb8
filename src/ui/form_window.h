// One shape for every window class of the program: the object behind the
// window, found again in every message; the class registered once; the
// message font; creation; and showing, hiding and toggling.
//
// To make a window class: derive from FormWindow, override OnMessage for
// the messages it handles (passing the rest to FormWindow::OnMessage), and
// call Create from the constructor's body or later, never earlier: the
// creation messages must reach the derived class. The window goes with the
// object; messages arriving after the object is gone get DefWindowProc.
// A floating tool window of the main window derives from FloatingWindow
// (floating_window.h) instead.
#pragma once

#include <windows.h>

#include <string>

namespace dravnik::ui {

// The system's message font; at `height` pixels (a negative LOGFONT height)
// when not 0. Null when the system gives no metrics.
HFONT CreateMessageFont(LONG height = 0);

// A plain panel: a child window whose children's notifications go on to the
// window above it (WM_COMMAND, WM_NOTIFY, WM_DRAWITEM, colours).
HWND CreatePanel(HINSTANCE instance, HWND parent, int x, int y, int width, int height, DWORD exStyle = 0);

// Puts a top-level window on top of all others, or back among the others,
// without activating it. Works for owned windows too: Wine keeps an owned
// window topmost against HWND_NOTOPMOST, so the owner is let go for that
// call and taken back.
void SetTopmost(HWND window, bool on);

class FormWindow {
public:
    struct Class {
        const wchar_t* name = nullptr;
        UINT style = 0;
        int background = COLOR_BTNFACE + 1;  // a system colour + 1, or 0 for none
        const wchar_t* icon = nullptr;        // a resource name
        const wchar_t* cursor = MAKEINTRESOURCEW(32512);  // IDC_ARROW; null for none
    };
    struct Place {
        DWORD exStyle = 0;
        DWORD style = 0;
        int x = CW_USEDEFAULT;
        int y = CW_USEDEFAULT;
        int width = CW_USEDEFAULT;
        int height = CW_USEDEFAULT;
        HWND parent = nullptr;  // null: the owner; HWND_MESSAGE for a message-only window
        int id = 0;             // the control id of a child window

        // A window of these styles whose client area is width x height.
        static Place Sized(DWORD style, DWORD exStyle, int width, int height);
    };

    virtual ~FormWindow();
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    HWND Owner() const { return owner_; }
    bool Exists() const { return hwnd_ != nullptr; }
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    virtual void Show();
    virtual void Hide();
    void Toggle();

protected:
    FormWindow(HINSTANCE instance, HWND owner) : instance_(instance), owner_(owner) {}

    bool Create(const Class& cls, const std::wstring& title, const Place& place);
    // Everything not handled; call it for the messages a class leaves alone.
    virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
    // Lets the window go without destroying it: messages no longer reach
    // the object (for a window that goes away while its object stays).
    HWND Release();

    // The font of the window's controls (the message font), made on first
    // use; SetFontHeight before that chooses its height.
    HFONT Font();
    void SetFontHeight(LONG height) { fontHeight_ = height; }
    // A child control in the window's font; parent null: the window.
    HWND AddControl(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int width, int height,
                    int id = 0, DWORD exStyle = 0, HWND parent = nullptr);

    HINSTANCE instance_;
    HWND owner_;
    HWND hwnd_ = nullptr;

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HFONT font_ = nullptr;
    LONG fontHeight_ = 0;
};

}  // namespace dravnik::ui
