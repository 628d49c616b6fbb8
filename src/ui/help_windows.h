// The help windows (a read-only text in a sizable tool window) and the
// About window. Created on first use, then shown and hidden; closing one
// hides it.
#pragma once

#include <windows.h>

#include <string>

namespace dravnik::ui {

class TextWindow {
public:
    TextWindow(HINSTANCE instance, HWND owner, std::wstring title, std::wstring text, int width, int height);
    ~TextWindow();
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    void Toggle();
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // With the application-window style the window gets a taskbar button.
    void SetOnTaskbar(bool on);
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HINSTANCE instance_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND memo_ = nullptr;
    HFONT font_ = nullptr;
};

class AboutWindow {
public:
    AboutWindow(HINSTANCE instance, HWND owner);
    ~AboutWindow();
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Showing it disables the main window; hiding enables it again.
    void Toggle();
    void Show();
    void Hide();
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    HWND Handle() const { return hwnd_; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    HINSTANCE instance_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;
};

// The embedded text of a resource (UTF-8 in the program), or empty.
std::wstring ResourceText(HINSTANCE instance, const wchar_t* name);

}  // namespace dravnik::ui
