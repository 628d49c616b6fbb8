#include "ui/capture_strip.h"
// after windows.h
#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/hotkey_keys.h"
#include "ui/menu_ids.h"
#include "ui/point_capture.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

std::string TextOf(HWND w) {
    wchar_t text[64]{};
    GetWindowTextW(w, text, 64);
    return Narrow(text);
}

}  // namespace

CaptureStrip::CaptureStrip(PageContext& context, HWND page) : FormWindow(context.instance, page), context_(context) {
    Class cls;
    cls.name = L"TDravnikCaptureStrip";
    Place place;
    place.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    place.exStyle = WS_EX_CONTROLPARENT;
    place.x = place.y = 0;
    place.width = 10;
    place.height = kHeight;
    place.parent = page;
    if (!Create(cls, L"", place)) return;
    label_ = Add("Label4", L"STATIC", L"Point (Ctrl+A):", SS_LEFTNOWORDWRAP, 0);
    relative_ = Add("btXY", L"BUTTON", L"", BS_PUSHBUTTON, cmd::kInsertRelative);
    relativeBox_ = Add("cbInsertXY", L"BUTTON", L"", BS_CHECKBOX, cmd::kAutoInsertRelative);
    absolute_ = Add("btXYabs", L"BUTTON", L"", BS_PUSHBUTTON, cmd::kInsertAbsolute);
    absoluteBox_ = Add("cbInsertXYabs", L"BUTTON", L"", BS_CHECKBOX, cmd::kAutoInsertAbsolute);
    colour_ = Add("btColor", L"BUTTON", L"", BS_PUSHBUTTON, cmd::kInsertColour);
    colourBox_ = Add("CBInsertColor", L"BUTTON", L"", BS_CHECKBOX, cmd::kAutoColour);
    swatch_ = Add("shColor", L"STATIC", L"", SS_OWNERDRAW, cmd::kColourSwatch);
    define_ = Add("sbDefineColor", L"BUTTON", L"Ctrl+B", BS_PUSHBUTTON, cmd::kDefineColour);
    keys_ = Add("cbM", WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, cmd::kInsertKeyList);
    for (std::string_view name : HotkeyEditKeyNames())
        SendMessageW(keys_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    addKey_ = Add("btAddM", L"BUTTON", L"Add", BS_PUSHBUTTON, cmd::kInsertKey);
    windows_ = Add("sbWindowList", L"BUTTON", L"W", BS_PUSHBUTTON, cmd::kWindowList);

    ControlDirectory& names = context_.controls;
    names.SetHint("btAddM", L"Add key to script");
    names.SetHint("btXY", L"Relative point coordinates");
    names.SetHint("btColor", L"Point color");
    names.SetHint("sbDefineColor", L"Get color from selected coordinates (Ctrl+B)");
    names.SetHint("btXYabs", L"Absolute point coordinates");
    names.SetHint("cbM", L"Key");
    names.SetHint("cbInsertXY", L"Automatically insert Relative point coordinates into script");
    names.SetHint("CBInsertColor", L"Automatically determine color");
    names.SetHint("cbInsertXYabs", L"Automatically insert Absolute point coordinates into script");
    names.SetHint("sbWindowList", L"Windows");
}

HWND CaptureStrip::Add(const char* name, const wchar_t* cls, const wchar_t* text, DWORD style, int id, DWORD exStyle) {
    HWND c = CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, hwnd_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    if (c && context_.font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(context_.font), FALSE);
    if (c && *name) context_.controls.Add(name, c);
    return c;
}

void CaptureStrip::Layout(int x, int y, int width) {
    if (!hwnd_) return;
    MoveWindow(hwnd_, x, y, width, kHeight, TRUE);
    struct Slot {
        HWND control;
        int width;
        int height;
    };
    const Slot row[] = {{label_, 74, 16},      {relative_, 54, 22}, {relativeBox_, 14, 14}, {absolute_, 54, 22},
                        {absoluteBox_, 14, 14}, {colour_, 60, 22},   {colourBox_, 14, 14},   {swatch_, 14, 14},
                        {define_, 40, 22},      {keys_, 76, 240},    {addKey_, 30, 22},      {windows_, 22, 22}};
    int at = 4;
    for (const Slot& p : row) {
        const int top = p.control == keys_ ? 3 : (kHeight - p.height) / 2;
        MoveWindow(p.control, at, top, p.width, p.height, TRUE);
        at += p.width + 4;
    }
    // The list box draws nothing after its first move unless told to.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CaptureStrip::ShowOptions(int insertXY, bool determineColour) {
    SendMessageW(relativeBox_, BM_SETCHECK, insertXY == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(absoluteBox_, BM_SETCHECK, insertXY == 2 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(colourBox_, BM_SETCHECK, determineColour ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CaptureStrip::ShowRelative(platform::Point p) { SetWindowTextW(relative_, Widen(PointText(p)).c_str()); }
void CaptureStrip::ShowAbsolute(platform::Point p) { SetWindowTextW(absolute_, Widen(PointText(p)).c_str()); }
std::string CaptureStrip::RelativeText() const { return TextOf(relative_); }
std::string CaptureStrip::AbsoluteText() const { return TextOf(absolute_); }
std::string CaptureStrip::ColourText() const { return TextOf(colour_); }

void CaptureStrip::ShowColour(platform::Colour c, bool hex) {
    colourValue_ = c;
    colourKnown_ = true;
    ShowHex(hex);
    context_.controls.SetStateHint("btColor", Widen(ColourHint(c)));
    InvalidateRect(swatch_, nullptr, TRUE);
}

void CaptureStrip::ShowHex(bool hex) {
    if (colourKnown_) SetWindowTextW(colour_, Widen(ui::ColourText(colourValue_, hex)).c_str());
}

std::string CaptureStrip::ChosenKey() const {
    const LRESULT at = SendMessageW(keys_, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return {};
    wchar_t text[64]{};
    if (SendMessageW(keys_, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >= 63) return {};
    SendMessageW(keys_, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return Narrow(text);
}

LRESULT CaptureStrip::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // The buttons' commands run in the main window.
            return SendMessageW(GetParent(hwnd_), msg, wp, lp);
        case WM_TIMER:
            if (onTimer) onTimer();
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (item->hwndItem != swatch_) break;
            HBRUSH brush = CreateSolidBrush(colourKnown_ ? colourValue_ : GetSysColor(COLOR_BTNFACE));
            FillRect(item->hDC, &item->rcItem, brush);
            DeleteObject(brush);
            FrameRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            return TRUE;
        }
        default:
            break;
    }
    return FormWindow::OnMessage(msg, wp, lp);
}

}  // namespace dravnik::ui
