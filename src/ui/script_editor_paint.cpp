// The script editor's layout, scrolling and painting. A fixed-pitch font
// lays text out in cells the width of "W" whatever the style of a token, so
// bold keywords keep their columns; any other font by each character's
// advance in the plain style. Only the invalidated rows are
// drawn, into a back buffer that is then copied to the screen in one go:
// colouring that follows typing does not flicker.
#include <algorithm>
#include <array>
#include <cwchar>
#include <string>

#include "ui/script_editor.h"

namespace dravnik::ui {

namespace {

// Code page 1251 maps every byte to one UTF-16 unit.
const std::array<wchar_t, 256>& WideOfByte() {
    // Built on the first call and kept for the life of the program; every later call returns the
    // same table.
    static const std::array<wchar_t, 256> table = [] {
        std::array<wchar_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            auto w = static_cast<wchar_t>(b);
            // Bytes below 0x80 keep their own value as the code unit; a high byte that does not
            // convert to exactly one unit shows as a question mark.
            if (b >= 0x80 && MultiByteToWideChar(1251, 0, &c, 1, &w, 1) != 1) w = L'?';
            t[static_cast<std::size_t>(b)] = w;
        }
        return t;
    }();
    return table;
}

// A top byte of all ones names a system colour by the index in the low byte; any other value is an
// RGB colour taken from the low three bytes.
COLORREF Resolve(AttrColour c) {
    if ((c & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(c & 0xFFu));
    return static_cast<COLORREF>(c & 0xFFFFFFu);
}

// The editor's own background, beyond the ends of the lines.
constexpr int kBackground = COLOR_BTNHIGHLIGHT;
// Line numbers: "Courier New", 11 pixels high, no room on the left, 2 on the right.
constexpr int kGutterFontHeight = 11;
constexpr int kGutterRightOffset = 2;
constexpr int kGutterMinDigits = 2;
constexpr int kCaretWidth = 2;

// The gutter cell of a noted line: red where the run stops or pauses,
// amber where it shows a message and goes on, grey-blue where it says
// nothing but reads the line otherwise than it looks.
struct NoteLook {
    COLORREF back;
    COLORREF text;
};
// Indexed by the kind's value, so the rows must follow the order of NoteKind's values: red with
// white text, then amber, then grey-blue, both with black text.
const NoteLook& LookOf(NoteKind kind) {
    static const NoteLook looks[] = {
        {RGB(204, 32, 32), RGB(255, 255, 255)},
        {RGB(236, 160, 0), RGB(0, 0, 0)},
        {RGB(150, 160, 210), RGB(0, 0, 0)},
    };
    return looks[static_cast<std::size_t>(kind)];
}

}  // namespace

// ---- Fonts

const std::vector<std::wstring>& ScriptEditor::FixedPitchFallbacks() {
    // Liberation Mono has the metrics of Courier New; the others are the
    // fixed-pitch faces Windows and Linux systems usually carry.
    static const std::vector<std::wstring> faces{L"Courier New",    L"Liberation Mono", L"Cousine",
                                                 L"DejaVu Sans Mono", L"Consolas",      L"Lucida Console",
                                                 L"Courier"};
    return faces;
}

namespace {
// Any face reported means the name exists: the callback sets the flag behind the parameter and
// returns 0 to stop the enumeration at the first match.
int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The face itself, or the first fixed-pitch face the system has. Asking
// for a missing face gives whatever the font mapper likes, often a
// proportional one.
void ChooseExistingFace(LOGFONTW& font) {
    if (!font.lfFaceName[0] || ScriptEditor::FaceExists(font.lfFaceName)) return;
    for (const std::wstring& face : ScriptEditor::FixedPitchFallbacks()) {
        if (!ScriptEditor::FaceExists(face.c_str())) continue;
        // The first fallback present wins, so the order of FixedPitchFallbacks is the order of
        // preference; the copy is cut to fit and terminated by hand.
        wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        font.lfFaceName[LF_FACESIZE - 1] = L'\0';
        return;
    }
    // None: the mapper picks by pitch.
    font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    font.lfFaceName[0] = L'\0';
}
}  // namespace

// Asks the screen's device context for families of this name in any character set; the zeroed
// struct keeps the name terminated after the bounded copy.
bool ScriptEditor::FaceExists(const wchar_t* face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

void ScriptEditor::SetFont(const LOGFONTW& font, COLORREF colour) {
    font_ = font;
    ChooseExistingFace(font_);
    font_.lfCharSet = RUSSIAN_CHARSET;
    fontColour_ = colour;
    MakeFonts();
    if (!hwnd_) return;
    // The caret is recreated because its height is the new line height.
    if (focused_) ShowSystemCaret(true);
    UpdateScrollBars();
    // Re-clamps the current position, since the new cell size changes how many lines and columns
    // fit.
    ScrollTo(topLine_, leftColumn_);
    InvalidateRect(hwnd_, nullptr, FALSE);
    PlaceCaret();
}

void ScriptEditor::FreeFonts() {
    for (HFONT& f : fonts_) {
        if (f) DeleteObject(f);
        f = nullptr;
    }
    if (gutterFont_) DeleteObject(gutterFont_);
    gutterFont_ = nullptr;
}

// One font per combination of the style's low four bits and the base font's own attributes, so a
// bold base font makes every style bold; each is created on first use and kept until FreeFonts.
HFONT ScriptEditor::FontFor(std::uint8_t style) {
    std::uint8_t bits = style & 0x0F;
    if (font_.lfWeight >= FW_BOLD) bits |= kBold;
    if (font_.lfItalic) bits |= kItalic;
    if (font_.lfUnderline) bits |= kUnderline;
    if (font_.lfStrikeOut) bits |= kStrikeOut;
    HFONT& f = fonts_[bits];
    if (!f) {
        LOGFONTW lf = font_;
        lf.lfWeight = (bits & kBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (bits & kItalic) ? TRUE : FALSE;
        lf.lfUnderline = (bits & kUnderline) ? TRUE : FALSE;
        lf.lfStrikeOut = (bits & kStrikeOut) ? TRUE : FALSE;
        f = CreateFontIndirectW(&lf);
    }
    return f;
}

void ScriptEditor::MakeFonts() {
    FreeFonts();
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, FontFor(0));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"W", 1, &size);
    // The width of W is the cell of a fixed-pitch font and the scroll unit for any font; both it
    // and the height are kept at least 1 because they are divisors.
    charWidth_ = std::max<int>(1, size.cx);
    lineHeight_ = std::max<int>(1, tm.tmHeight);
    // The bit is set for a font that is NOT of fixed pitch.
    fixedPitch_ = (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
    advance_.fill(charWidth_);
    // A proportional font gets every byte's character measured in the plain style; a failed or
    // zero measurement keeps the W width.
    if (!fixedPitch_) {
        const auto& wide = WideOfByte();
        for (std::size_t b = 0; b < advance_.size(); ++b) {
            INT width = 0;
            if (GetCharWidth32W(dc, wide[b], wide[b], &width) && width > 0) advance_[b] = width;
        }
    }

    // A negative lfHeight sets the character height rather than the cell height; the gutter's size
    // does not follow the editor's font.
    LOGFONTW gutter{};
    gutter.lfHeight = -kGutterFontHeight;
    gutter.lfWeight = FW_NORMAL;
    gutter.lfCharSet = DEFAULT_CHARSET;
    wcscpy(gutter.lfFaceName, L"Courier New");
    ChooseExistingFace(gutter);
    gutterFont_ = CreateFontIndirectW(&gutter);
    SelectObject(dc, gutterFont_);
    GetTextMetricsW(dc, &tm);
    GetTextExtentPoint32W(dc, L"0", 1, &size);
    gutterCharWidth_ = std::max<int>(1, size.cx);
    gutterTextHeight_ = tm.tmHeight;
    // Rows take the taller of the two fonts, so a small editor font never clips the line numbers.
    lineHeight_ = std::max(lineHeight_, gutterTextHeight_);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
}

// ---- Layout

int ScriptEditor::GutterWidth() const {
    if (!gutterVisible_) return 0;
    int digits = 1;
    // Digits of the last line's number, lines counting from 0: 1234 lines end at 1233, four
    // digits; five lines end at 4, one digit, raised to the minimum of two.
    for (std::size_t last = model_.LineCount() - 1; last >= 10; last /= 10) ++digits;
    return std::max(digits, kGutterMinDigits) * gutterCharWidth_ + kGutterRightOffset;
}

int ScriptEditor::VisibleLines() const { return std::max(1, clientHeight_ / lineHeight_); }

int ScriptEditor::VisibleColumns() const { return std::max(1, (clientWidth_ - TextLeft()) / charWidth_); }

// Tabs open up to their stops as blanks.
int ScriptEditor::TextX(const std::string& text, std::size_t index) const {
    // Fixed pitch places by display column; otherwise the advances of the bytes before index are
    // summed, a tab adding spaces up to its stop: were the stop 8, a tab at column 5 adds three.
    if (fixedPitch_) return static_cast<int>(DisplayColumn(text, index)) * charWidth_;
    index = std::min(index, text.size());
    std::size_t column = 0;
    int x = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\t') {
            const std::size_t stop = (column / kDisplayTabStop + 1) * kDisplayTabStop;
            x += static_cast<int>(stop - column) * advance_[' '];
            column = stop;
        } else {
            x += advance_[static_cast<unsigned char>(text[i])];
            ++column;
        }
    }
    return x;
}

// The nearer character boundary.
std::size_t ScriptEditor::IndexAtX(const std::string& text, int x) const {
    // Fixed pitch rounds to the nearest column boundary: with cells 8 wide, x 11 gives column 1
    // and x 12 gives column 2.
    if (fixedPitch_)
        return IndexAtColumn(text, static_cast<std::size_t>(std::max(0, (x + charWidth_ / 2) / charWidth_)));
    int left = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int right = TextX(text, i + 1);
        // Otherwise the first character whose midpoint lies right of x is the answer; past every
        // midpoint, the end of the line is.
        if (x < (left + right) / 2) return i;
        left = right;
    }
    return text.size();
}

int ScriptEditor::CaretX() const {
    const TextPos caret = model_.Caret();
    return TextX(model_.Line(caret.line), caret.col);
}

TextPos ScriptEditor::PosFromPoint(int x, int y) const {
    // Rows above the window round toward minus infinity: y -1 with 16-pixel lines is row -1, not
    // 0; the line is then clamped into the document.
    const long row = y >= 0 ? y / lineHeight_ : -((-y + lineHeight_ - 1) / lineHeight_);
    const long last = static_cast<long>(model_.LineCount()) - 1;
    const auto line = static_cast<std::size_t>(std::clamp(topLine_ + row, 0L, last));
    const std::string& text = model_.Line(line);
    return {line, IndexAtX(text, x - TextLeft() + leftColumn_ * charWidth_)};
}

// ---- Scrolling

void ScriptEditor::ScrollTo(long top, long left) {
    // Top goes no further than leaves the last line on the bottom row; left gets one extra column
    // so a caret after the widest line can be shown.
    const long maxTop = std::max(0L, static_cast<long>(model_.LineCount()) - VisibleLines());
    const long maxLeft = std::max(0L, static_cast<long>(model_.WidestLine()) + 1 - VisibleColumns());
    top = std::clamp(top, 0L, maxTop);
    left = std::clamp(left, 0L, maxLeft);
    if (top == topLine_ && left == leftColumn_) return;
    topLine_ = static_cast<int>(top);
    leftColumn_ = static_cast<int>(left);
    if (!hwnd_) return;
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateScrollBars();
    PlaceCaret();
}

void ScriptEditor::EnsureVisible(TextPos pos) {
    pos = model_.Clamp(pos);
    long top = topLine_, left = leftColumn_;
    const auto line = static_cast<long>(pos.line);
    const long rows = VisibleLines();
    if (line < top)
        top = line;
    else if (line >= top + rows)
        top = line - rows + 1;
    // The caret's scroll unit: the one its left edge falls in.
    const long column = TextX(model_.Line(pos.line), pos.col) / charWidth_;
    const long columns = VisibleColumns();
    if (column < left)
        left = column;
    else if (column >= left + columns)
        left = column - columns + 1;
    ScrollTo(top, left);
}

void ScriptEditor::UpdateScrollBars() {
    if (!hwnd_) return;
    const int gutter = GutterWidth();
    if (gutter != gutterWidthShown_) {
        // More digits in the gutter move every line's text.
        gutterWidthShown_ = gutter;
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
    // Vertical range covers line indexes with a page of visible lines; horizontal covers columns
    // up to the widest line, leaving the extra column ScrollTo allows.
    const SCROLLINFO bars[2] = {
        {sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, static_cast<int>(model_.LineCount()) - 1,
         static_cast<UINT>(VisibleLines()), topLine_, 0},
        {sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, static_cast<int>(model_.WidestLine()),
         static_cast<UINT>(VisibleColumns()), leftColumn_, 0},
    };
    for (int i = 0; i < 2; ++i) {
        const SCROLLINFO& now = bars[i];
        SCROLLINFO& shown = shownBars_[i];
        // A zero cbSize means nothing was sent yet; SetScrollInfo is called only for a bar whose
        // range, page or position changed since the last call.
        if (shown.cbSize && shown.nMax == now.nMax && shown.nPage == now.nPage && shown.nPos == now.nPos) continue;
        shown = now;
        SetScrollInfo(hwnd_, i == 0 ? SB_VERT : SB_HORZ, &now, TRUE);
    }
}

// ---- The caret

void ScriptEditor::PlaceCaret() {
    if (!hwnd_ || !focused_) return;
    int x = TextLeft() + CaretX() - leftColumn_ * charWidth_;
    const int y = (CaretLine() - topLine_) * lineHeight_;
    // A caret scrolled out to the left is moved off the window rather than drawn over the gutter.
    if (x < TextLeft()) x = -2 * kCaretWidth;  // scrolled out to the left
    SetCaretPos(x, y);
}

void ScriptEditor::ShowSystemCaret(bool on) {
    if (!hwnd_) return;
    if (!on) {
        DestroyCaret();
        return;
    }
    // A null bitmap gives a solid caret kCaretWidth wide and one line high.
    CreateCaret(hwnd_, nullptr, kCaretWidth, lineHeight_);
    PlaceCaret();
    ShowCaret(hwnd_);
}

// ---- Damage

void ScriptEditor::InvalidateLines(std::size_t first, std::size_t end) {
    if (!hwnd_ || end <= first) return;
    const long rows = clientHeight_ / lineHeight_ + 1;
    const long from = std::max(0L, static_cast<long>(first) - topLine_);
    const long to = std::min(rows, static_cast<long>(std::min<std::size_t>(end, 0x7FFFFFFF)) - topLine_);
    if (from >= to) return;
    RECT r{0, static_cast<int>(from) * lineHeight_, clientWidth_, static_cast<int>(to) * lineHeight_};
    InvalidateRect(hwnd_, &r, FALSE);
}

void ScriptEditor::InvalidateSelection(TextPos from, TextPos to) { InvalidateLines(from.line, to.line + 1); }

// ---- Painting

void ScriptEditor::ReleaseBackBuffer() {
    if (!backDc_) return;
    SelectObject(backDc_, backOld_);
    DeleteObject(backBitmap_);
    DeleteDC(backDc_);
    backDc_ = nullptr;
    backBitmap_ = nullptr;
    backOld_ = nullptr;
    backSize_ = {};
}

void ScriptEditor::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    const RECT r = ps.rcPaint;
    if (r.right > r.left && r.bottom > r.top && clientWidth_ > 0 && clientHeight_ > 0) {
        if (!backDc_ || backSize_.cx != clientWidth_ || backSize_.cy != clientHeight_) {
            ReleaseBackBuffer();
            backDc_ = CreateCompatibleDC(dc);
            backBitmap_ = CreateCompatibleBitmap(dc, clientWidth_, clientHeight_);
            backOld_ = SelectObject(backDc_, backBitmap_);
            backSize_ = {clientWidth_, clientHeight_};
        }
        HGDIOBJ oldFont = SelectObject(backDc_, GetStockObject(SYSTEM_FIXED_FONT));
        FillRect(backDc_, &r, GetSysColorBrush(kBackground));
        SetBkMode(backDc_, OPAQUE);
        // Only rows touching the update rectangle are drawn; rows past the last line keep the
        // background filled above.
        const int firstRow = r.top / lineHeight_;
        const int lastRow = (r.bottom - 1) / lineHeight_;
        for (int row = firstRow; row <= lastRow; ++row) {
            const auto line = static_cast<std::size_t>(topLine_ + row);
            if (line >= model_.LineCount()) break;
            PaintLine(backDc_, line, row * lineHeight_);
        }
        PaintGutter(backDc_, r.top, r.bottom);
        SelectObject(backDc_, oldFont);
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, backDc_, r.left, r.top, SRCCOPY);
    }
    EndPaint(hwnd_, &ps);
}

void ScriptEditor::PaintLine(HDC dc, std::size_t line, int y) {
    const std::string& text = model_.Line(line);
    const auto size = static_cast<std::uint32_t>(text.size());
    // The highlighter starts from the state the model keeps for the start of this line; without
    // one the whole line is a single span, and an empty line gets none.
    if (highlighter_) {
        ColourLine(text, model_.States().StartState(line), spans_);
    } else {
        spans_.clear();
        if (size) spans_.push_back({0, size, HighlightAttr::Identifier});
    }

    // Cells: the line's characters with tabs opened up to their stops, each
    // with its advance.
    const auto& wide = WideOfByte();
    cells_.clear();
    advances_.clear();
    // columns_ maps each byte index to its first cell, with a last entry for the end of the line,
    // so a span's byte range turns into a cell range.
    columns_.resize(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        columns_[i] = cells_.size();
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\t') {
            // A tab fills blanks up to the next multiple of kDisplayTabStop, always at least one.
            const std::size_t stop = (cells_.size() / kDisplayTabStop + 1) * kDisplayTabStop;
            cells_.resize(stop, L' ');
            advances_.resize(stop, advance_[' ']);
        } else {
            cells_.push_back(wide[byte]);
            advances_.push_back(advance_[byte]);
        }
    }
    columns_[text.size()] = cells_.size();
    // cellX_ holds each cell's left edge as the running sum of advances, its last entry the width
    // of the whole line.
    cellX_.resize(cells_.size() + 1);
    int at = 0;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        cellX_[c] = at;
        at += advances_[c];
    }
    cellX_[cells_.size()] = at;

    // The selected stretch of this line, and whether its line break is selected.
    std::size_t selFrom = 0, selTo = 0;
    bool breakSelected = false;
    const TextPos s = model_.SelStart(), e = model_.SelEnd();
    // Selection columns are byte indexes; a middle line is selected whole, and every line before
    // the last also has its line break selected.
    if (s != e && line >= s.line && line <= e.line) {
        selFrom = line == s.line ? s.col : 0;
        selTo = line == e.line ? e.col : text.size();
        breakSelected = line < e.line;
    }

    // The line's left edge in window coordinates after horizontal scrolling, one scroll unit being
    // charWidth_ pixels.
    const int left = TextLeft() - leftColumn_ * charWidth_;
    const COLORREF selText = GetSysColor(COLOR_HIGHLIGHTTEXT), selBack = GetSysColor(COLOR_HIGHLIGHT);
    for (const Span& span : spans_) {
        const TextAttr attr = highlighter_ ? highlighter_->Attr(span.attr) : TextAttr{};
        // A foreground of 0 means the editor's font colour; the background is always resolved from
        // the attribute.
        const COLORREF foreground = attr.foreground == 0 ? fontColour_ : Resolve(attr.foreground);
        const COLORREF background = Resolve(attr.background);
        HFONT font = FontFor(attr.style);
        std::size_t a = span.start;
        const std::size_t end = span.start + span.length;
        while (a < end) {
            // Pieces end where the selection starts or ends.
            std::size_t b = end;
            // Each piece is wholly selected or not: a span over bytes 0 to 10 with 4 to 6 selected
            // is drawn as 0-4, 4-6 and 6-10.
            if (a < selFrom && selFrom < b) b = selFrom;
            if (a < selTo && selTo < b) b = selTo;
            const bool selected = a >= selFrom && a < selTo;
            const std::size_t c0 = columns_[a], c1 = columns_[b];
            const int x0 = left + cellX_[c0];
            const int x1 = left + cellX_[c1];
            // Empty pieces and those wholly under the gutter or past the right edge are skipped;
            // ETO_OPAQUE fills the cell with the background and the advances keep the layout of
            // cellX_.
            if (x1 > TextLeft() && x0 < clientWidth_ && c1 > c0) {
                SelectObject(dc, font);
                SetTextColor(dc, selected ? selText : foreground);
                SetBkColor(dc, selected ? selBack : background);
                const RECT cell{x0, y, x1, y + lineHeight_};
                ExtTextOutW(dc, x0, y, ETO_OPAQUE | ETO_CLIPPED, &cell, cells_.data() + c0, static_cast<UINT>(c1 - c0),
                            advances_.data() + c0);
            }
            a = b;
        }
    }
    // A selected line break shows as one cell-wide block after the line's last character.
    if (breakSelected) {
        const int x = left + cellX_[columns_[text.size()]];
        const RECT cell{x, y, x + charWidth_, y + lineHeight_};
        FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
}

void ScriptEditor::PaintGutter(HDC dc, int top, int bottom) {
    // Painted after the text, which may reach in from the left when the
    // view is scrolled sideways.
    const int gutter = GutterWidth();
    // The strip between gutter and text is cleared even with no gutter, since scrolled text may
    // have been drawn into it.
    const RECT margin{gutter, top, TextLeft(), bottom};
    FillRect(dc, &margin, GetSysColorBrush(kBackground));
    if (!gutter) return;
    const RECT area{0, top, gutter, bottom};
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    SelectObject(dc, gutterFont_);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    const int lastRow = (bottom - 1) / lineHeight_;
    for (int row = top / lineHeight_; row <= lastRow; ++row) {
        const auto line = static_cast<std::size_t>(topLine_ + row);
        if (line >= model_.LineCount()) break;
        // A line the check noted: its cell of the gutter in the note's colour.
        const LineNote* note = NoteAt(line);
        if (note) {
            const NoteLook& look = LookOf(note->kind);
            const RECT cell{0, row * lineHeight_, gutter, (row + 1) * lineHeight_};
            HBRUSH brush = CreateSolidBrush(look.back);
            FillRect(dc, &cell, brush);
            DeleteObject(brush);
            SetTextColor(dc, look.text);
        }
        const std::wstring number = std::to_wstring(line);  // the first line is 0
        // Right-aligned by counting digits at the width of 0, and centred vertically in the row.
        const int x = gutter - kGutterRightOffset - static_cast<int>(number.size()) * gutterCharWidth_;
        const int y = row * lineHeight_ + (lineHeight_ - gutterTextHeight_) / 2;
        ExtTextOutW(dc, x, y, 0, nullptr, number.c_str(), static_cast<UINT>(number.size()), nullptr);
        if (note) SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    SetBkMode(dc, OPAQUE);
}

}  // namespace dravnik::ui
