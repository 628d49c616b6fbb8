/*
 * Provides the shared machinery behind the program's windows. It registers each class once by name
 * and supplies a static procedure that routes messages to the FormWindow object kept in
 * GWLP_USERDATA. It also makes plain panels that forward their children's notifications upward,
 * the message font, and a topmost switch. Create registers the class with Procedure and passes
 * this as the creation parameter. Procedure binds the object at WM_NCCREATE and unbinds it at
 * WM_NCDESTROY, while Release or the destructor can unbind it earlier. The font is made on first
 * use, shared by the window's controls and deleted with the object.
 */
#include "ui/form_window.h"

namespace dravnik::ui {

namespace {

constexpr wchar_t kPanelClass[] = L"TDravnikPanel";

LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            // The panel's parent handles its children's commands, notifications, owner drawing and
            // colours. Its result, such as a brush for WM_CTLCOLOR*, goes back to the child.
            return SendMessageW(GetParent(hwnd), msg, wp, lp);
        default:
            return DefWindowProcW(hwnd, msg, wp, lp);
    }
}

// Registering a class a second time fails harmlessly; each class is
// registered with the procedure its first window needs.
void RegisterOnce(HINSTANCE instance, const FormWindow::Class& cls, WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // The style, icon, cursor and background of a class are likewise those of its first
    // registration.
    if (GetClassInfoExW(instance, cls.name, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = cls.style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    // The cursor is loaded from the system's set (null module), while the icon is a resource of
    // this module.
    wc.hCursor = cls.cursor ? LoadCursorW(nullptr, cls.cursor) : nullptr;
    wc.hIcon = cls.icon ? LoadIconW(instance, cls.icon) : nullptr;
    // background holds a system colour index plus one, which the class takes as its brush. With 0
    // the class has no brush and the window paints its own background.
    wc.hbrBackground = cls.background ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(cls.background)) : nullptr;
    wc.lpszClassName = cls.name;
    RegisterClassExW(&wc);
}

}  // namespace

HFONT CreateMessageFont(LONG height) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
    // A height of 0 keeps the system's own message font height.
    if (height != 0) metrics.lfMessageFont.lfHeight = height;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HWND CreatePanel(HINSTANCE instance, HWND parent, int x, int y, int width, int height, DWORD exStyle) {
    FormWindow::Class cls;
    cls.name = kPanelClass;
    RegisterOnce(instance, cls, &PanelProc);
    return CreateWindowExW(exStyle, kPanelClass, L"", WS_CHILD | WS_CLIPCHILDREN, x, y, width, height, parent, nullptr,
                           instance, nullptr);
}

void SetTopmost(HWND window, bool on) {
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (on) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kFlags);
        return;
    }
    // A window that is already not topmost is left untouched.
    if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST)) return;
    HWND owner = GetWindow(window, GW_OWNER);
    if (owner) SetWindowLongPtrW(window, GWLP_HWNDPARENT, 0);
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
    if (owner) SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

FormWindow::Place FormWindow::Place::Sized(DWORD style, DWORD exStyle, int width, int height) {
    // The client size is grown by the frame the styles imply, and width and height become the
    // outer size. x and y keep CW_USEDEFAULT.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    Place place;
    place.style = style;
    place.exStyle = exStyle;
    place.width = frame.right - frame.left;
    place.height = frame.bottom - frame.top;
    return place;
}

FormWindow::~FormWindow() {
    // The derived object is gone: no message may reach it on the way out.
    if (hwnd_) DestroyWindow(Release());
    // The font is deleted only after the window and its controls that use it are destroyed just
    // above.
    if (font_) DeleteObject(font_);
}

bool FormWindow::Create(const Class& cls, const std::wstring& title, const Place& place) {
    // A second Create on an existing window does nothing and reports success.
    if (hwnd_) return true;
    RegisterOnce(instance_, cls, &FormWindow::Procedure);
    HWND parent = place.parent ? place.parent : owner_;
    // For a child window the menu argument carries the control id; a top-level window gets no
    // menu.
    auto* menuOrId = (place.style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)) : nullptr;
    CreateWindowExW(place.exStyle, cls.name, title.c_str(), place.style, place.x, place.y, place.width, place.height,
                    parent, menuOrId, instance_, static_cast<FormWindow*>(this));
    // hwnd_ is set by Procedure at WM_NCCREATE during CreateWindowExW. A creation that fails later
    // passes through WM_NCDESTROY, which clears it again.
    return hwnd_ != nullptr;
}

HWND FormWindow::Release() {
    HWND h = hwnd_;
    // With the user data cleared, Procedure passes every further message of this window to
    // DefWindowProc.
    if (h) SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    return h;
}

LRESULT CALLBACK FormWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        // Known from the first message on: the default handling of the
        // creation messages needs the window.
        if (self) {
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // The hwnd_ check also turns away a user-data pointer whose object no longer holds this
    // window.
    if (!self || self->hwnd_ != hwnd) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // WM_NCDESTROY is the window's last message. The object drops the dead handle, and Create
        // can make the window again.
        self->Release();
        return DefWindowProcW(hwnd, msg, wp, lp);
    }
    return self->OnMessage(msg, wp, lp);
}

LRESULT FormWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcW(hwnd_, msg, wp, lp); }

void FormWindow::Show() {
    if (hwnd_) ShowWindow(hwnd_, SW_SHOW);
}

void FormWindow::Hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void FormWindow::Toggle() {
    if (Visible()) Hide();
    else Show();
}

HFONT FormWindow::Font() {
    // Made once, so a later SetFontHeight has no effect on it. When the system gives no metrics it
    // stays null and is tried again on the next call.
    if (!font_) font_ = CreateMessageFont(fontHeight_);
    return font_;
}

HWND FormWindow::AddControl(const wchar_t* cls, const std::wstring& text, DWORD style, int x, int y, int width,
                            int height, int id, DWORD exStyle, HWND parent) {
    // Every control is made visible and a child of the given parent or of the window, with id as
    // its control id.
    HWND c = CreateWindowExW(exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                             parent ? parent : hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_,
                             nullptr);
    // The font is set without a redraw.
    if (c && Font()) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    return c;
}

}  // namespace dravnik::ui
