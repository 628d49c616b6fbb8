/*
 * Converts between the settings' FontSpec (name, point size, colour, style) and GDI's LOGFONTW and
 * COLORREF, and runs the common font dialog on them. ChooseFontWithApply seeds the dialog from the
 * current spec and hands a DialogState to the hook through lCustData. The hook keeps that state in
 * the dialog's user data at WM_INITDIALOG and reads it back when Apply is pressed. On OK the
 * dialog's result is converted back to a FontSpec.
 */
#include "ui/font_choice.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cwchar>

#include "platform/win32/text_win.h"

namespace dravnik::ui {

LOGFONTW ToLogFont(const FontSpec& font) {
    LOGFONTW lf{};
    HDC dc = GetDC(nullptr);
    // Points become a negative (character) pixel height at the screen's vertical DPI. For example,
    // 10 pt at 96 dpi gives -MulDiv(10, 96, 72) = -13.
    lf.lfHeight = -MulDiv(font.size, GetDeviceCaps(dc, LOGPIXELSY), 72);
    ReleaseDC(nullptr, dc);
    lf.lfWeight = font.style.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.style.italic;
    lf.lfUnderline = font.style.underline;
    lf.lfStrikeOut = font.style.strikeOut;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::wstring name = platform::win32::Widen(font.name);
    // lf is zero-filled and at most LF_FACESIZE - 1 characters are copied, so the last slot stays
    // a terminator and longer names are cut.
    wcsncpy(lf.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    return lf;
}

COLORREF ColourOf(const FontSpec& font) {
    const auto c = static_cast<std::uint32_t>(font.colour);
    // A colour with the top byte set names a system colour.
    if ((c & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(c & 0xFF));
    // Otherwise the low three bytes are an RGB COLORREF in 0x00BBGGRR order.
    return static_cast<COLORREF>(c & 0xFFFFFFu);
}

FontSpec FromLogFont(const LOGFONTW& font, COLORREF colour) {
    FontSpec result;
    result.name = platform::win32::Narrow(font.lfFaceName);
    HDC dc = GetDC(nullptr);
    // The sign of the height is dropped, so cell and character heights both convert. For example,
    // -13 at 96 dpi gives MulDiv(13, 72, 96) = 10 pt, since 9.75 is rounded.
    result.size = MulDiv(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight, 72, GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(nullptr, dc);
    result.colour = static_cast<std::int32_t>(colour);
    // Only weights from FW_BOLD up count as bold; semibold reads as not bold.
    result.style.bold = font.lfWeight >= FW_BOLD;
    result.style.italic = font.lfItalic != 0;
    result.style.underline = font.lfUnderline != 0;
    result.style.strikeOut = font.lfStrikeOut != 0;
    return result;
}

namespace {

struct DialogState {
    std::function<void(const FontSpec&)> apply;
};

// The Apply button: the dialog tells its current font.
UINT_PTR CALLBACK Hook(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        const auto* cf = reinterpret_cast<const CHOOSEFONTW*>(lp);
        // The CHOOSEFONTW arrives in lParam only with WM_INITDIALOG, so its custom data is kept in
        // the dialog's user data for later messages.
        SetWindowLongPtrW(dialog, GWLP_USERDATA, static_cast<LONG_PTR>(cf->lCustData));
        return TRUE;
    }
    // psh3 is the id of the Apply button. The font is read from the dialog's current selections
    // with WM_CHOOSEFONT_GETLOGFONT.
    if (msg == WM_COMMAND && LOWORD(wp) == psh3) {
        auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
        LOGFONTW lf{};
        SendMessageW(dialog, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&lf));
        if (state && state->apply) state->apply(FromLogFont(lf, GetSysColor(COLOR_WINDOWTEXT)));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<FontSpec> ChooseFontWithApply(HWND owner, const FontSpec& current,
                                            std::function<void(const FontSpec&)> apply) {
    // state lives in this frame. ChooseFontW is modal, so the hook uses the pointer to it only
    // while this call runs.
    DialogState state{std::move(apply)};
    LOGFONTW lf = ToLogFont(current);
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = owner;
    cf.lpLogFont = &lf;
    cf.rgbColors = ColourOf(current);
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_APPLY | CF_ENABLEHOOK;
    cf.lpfnHook = &Hook;
    cf.lCustData = reinterpret_cast<LPARAM>(&state);
    // ChooseFontW returns FALSE both on Cancel and on failure, and either way the result is
    // nullopt.
    if (!ChooseFontW(&cf)) return std::nullopt;
    return FromLogFont(lf, cf.rgbColors);
}

}  // namespace dravnik::ui
