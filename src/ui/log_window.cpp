/*
 * Runs the log tool window: a tab strip along the bottom and one read-only multiline edit per
 * page. Page 0 is the main log "M" (slot -1), and the rest are slot pages kept in ascending slot
 * order. Each page keeps its text and line count in memory whether or not the window exists, so
 * lines added before Make are shown once it creates the memos. shown_ indexes the visible page,
 * and every insert, removal or rename of a page keeps the tab items, pages_ and shown_ at matching
 * indices before calling Select. Closing only hides the window.
 */
#include "ui/log_window.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/text_win.h"
#include "ui/log_format.h"

namespace dravnik::ui {

namespace {
constexpr wchar_t kClassName[] = L"TfmLog";
constexpr int kDefaultWidth = 475;
constexpr int kDefaultHeight = 332;

using platform::win32::WidenUtf8;

int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
}  // namespace

LogWindow::LogWindow(HINSTANCE instance, HWND owner)
    : FormWindow(instance, owner), colour_(GetSysColor(COLOR_WINDOWTEXT)), background_(GetSysColorBrush(COLOR_INFOBK)) {
    // The main page is made first and is never removed, so pages_[0] always exists and slot pages
    // are searched from index 1.
    pages_.emplace_back(-1);
}

LogWindow::~LogWindow() {
    if (hwnd_) DestroyWindow(Release());
    if (font_) DeleteObject(font_);
    if (mainFont_) DeleteObject(mainFont_);
}

LogWindow::Page* LogWindow::Find(int slot) {
    for (Page& p : pages_)
        if (p.slot == slot) return &p;
    return nullptr;
}
const LogWindow::Page* LogWindow::Find(int slot) const {
    for (const Page& p : pages_)
        if (p.slot == slot) return &p;
    return nullptr;
}

HWND LogWindow::MakeMemo() {
    HWND memo = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                WS_CHILD | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                    ES_AUTOHSCROLL | ES_NOHIDESEL,
                                0, 0, 10, 10, hwnd_, nullptr, instance_, nullptr);
    // A limit of 0 lifts the edit control's default text limit to its maximum.
    SendMessageW(memo, EM_SETLIMITTEXT, 0, 0);
    if (font_) SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return memo;
}

void LogWindow::Make(const LogWindowPlacement& placement) {
    Class cls;
    cls.name = kClassName;
    Place place;
    place.exStyle = placement.stayOnTop ? WS_EX_TOPMOST : 0;
    place.style = WS_OVERLAPPEDWINDOW;
    place.x = 0;
    place.y = 0;
    place.width = kDefaultWidth;
    place.height = kDefaultHeight;
    if (!Create(cls, L"Log Window", place)) return;
    tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | TCS_BOTTOM | WS_CLIPSIBLINGS, 0, 0, 10,
                            10, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(tabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        page.memo = MakeMemo();
        SetWindowTextW(page.memo, WidenUtf8(page.text).c_str());
        // Pages that gathered text before the window existed get their memos and tabs here, in
        // pages_ order.
        const std::wstring caption = page.slot < 0 ? L"M" : std::to_wstring(page.slot);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption.c_str());
        SendMessageW(tabs_, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    Select(0);
}

void LogWindow::Open(const LogWindowPlacement& placement, int scriptLeft, int scriptTop, int scriptWidth,
                     int scriptHeight) {
    const bool created = !hwnd_;
    if (created) Make(placement);
    if (!hwnd_) return;
    // A window that already existed is moved only when a script gives a position or a size;
    // otherwise it is shown where it was.
    if (created || scriptWidth >= 0 || scriptLeft >= 0) {
        const RECT& m = placement.mainWindow;
        int left = m.right;
        int top = m.top;
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        if (placement.rememberPosition) {
            if (placement.left != -1) left = placement.left;
            if (placement.top != -1) top = placement.top;
            if (placement.width != -1) width = placement.width;
            if (placement.height != -1) height = placement.height;
        }
        // Script values replace a pair only when both of its numbers are non-negative.
        if (scriptLeft >= 0 && scriptTop >= 0) {
            left = scriptLeft;
            top = scriptTop;
        }
        if (scriptWidth >= 0 && scriptHeight >= 0) {
            width = scriptWidth;
            height = scriptHeight;
        }
        RECT desktop{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
        // A window that would pass the work area's right edge goes to the left of the main window
        // instead, and is then kept off negative x. Example: a main window from 100 to 1800, width
        // 475 and a work area ending at 1920 give 1800 + 475 = 2275 > 1920, so left becomes 100 −
        // 475 = −375, clamped to 0.
        if (left + width > desktop.right) left = m.left - width;
        if (left < 0) left = 0;
        SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
}

void LogWindow::Toggle(const LogWindowPlacement& placement) {
    if (Visible()) Hide();
    else Open(placement);
}

void LogWindow::Hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

RECT LogWindow::Frame() const {
    RECT r{-1, -1, -1, -1};
    if (!hwnd_) return r;
    RECT w{};
    GetWindowRect(hwnd_, &w);
    // The RECT carries left, top, width and height, not right and bottom; all four are -1 when
    // there is no window.
    return {w.left, w.top, w.right - w.left, w.bottom - w.top};
}

void LogWindow::Rebuild(Page& page) {
    if (page.memo) {
        SetWindowTextW(page.memo, WidenUtf8(page.text).c_str());
        // The caret is put at the end and scrolled into view, so the newest lines are visible
        // after a full reload.
        SendMessageW(page.memo, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        SendMessageW(page.memo, EM_SCROLLCARET, 0, 0);
    }
}

bool LogWindow::Append(Page& page, const std::string& line) {
    bool trimmed = false;
    // The trim is judged on the count before this line. At 1025 lines the older half goes, the
    // memo is reloaded from the cut text, and lines is recounted from its line breaks.
    if (TrimMemo(page.text, page.lines)) {
        page.lines = CountLines(page.text);
        trimmed = true;
        Rebuild(page);
    }
    const std::string add = line + "\r\n";
    page.text += add;
    ++page.lines;
    if (page.memo) {
        const int length = GetWindowTextLengthW(page.memo);
        // Only the new line is inserted at the end of the memo, so the whole text is not reloaded
        // on each append.
        SendMessageW(page.memo, EM_SETSEL, length, length);
        SendMessageW(page.memo, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(WidenUtf8(add).c_str()));
    }
    return trimmed;
}

bool LogWindow::AppendToMain(const std::string& line) { return Append(pages_[0], line); }

bool LogWindow::AppendToSlot(int slot, const std::string& line, bool* trimmed) {
    Page* page = Find(slot);
    if (!page || slot < 0) return false;
    const bool cut = Append(*page, line);
    // trimmed is only ever set, never cleared, so a caller can gather cuts over several calls.
    if (trimmed) *trimmed = *trimmed || cut;
    return true;
}

void LogWindow::AddSlotPage(int slot) {
    if (slot < 0 || Find(slot)) return;
    // Pages stay in slot order after "M".
    auto at = std::find_if(pages_.begin() + 1, pages_.end(), [&](const Page& p) { return p.slot > slot; });
    const std::size_t index = static_cast<std::size_t>(at - pages_.begin());
    Page page(slot);
    // A slot page opens with the slot's number.
    page.text = std::to_string(slot) + "\r\n";
    page.lines = 1;
    if (hwnd_) {
        page.memo = MakeMemo();
        SetWindowTextW(page.memo, WidenUtf8(page.text).c_str());
        const std::wstring caption = std::to_wstring(slot);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption.c_str());
        SendMessageW(tabs_, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
    if (hwnd_) {
        // A shown page at or after the insertion point has moved one place right; Select shows it
        // again and lines up the tab.
        if (shown_ >= index) ++shown_;
        Select(shown_);
    }
}

void LogWindow::RemoveSlotPage(int slot) {
    for (std::size_t i = 1; i < pages_.size(); ++i) {
        if (pages_[i].slot != slot) continue;
        if (pages_[i].memo) DestroyWindow(pages_[i].memo);
        if (tabs_) SendMessageW(tabs_, TCM_DELETEITEM, i, 0);
        pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(i));
        // When the shown page is removed, the main page is shown; a shown page after the removed
        // one has moved one place left.
        if (hwnd_) Select(shown_ == i ? 0 : (shown_ > i ? shown_ - 1 : shown_));
        return;
    }
}

void LogWindow::RenameSlotPage(int from, int to) {
    if (from < 0 || to < 0 || from == to || Find(to)) return;
    const auto it = std::find_if(pages_.begin() + 1, pages_.end(), [&](const Page& p) { return p.slot == from; });
    if (it == pages_.end()) {
        AddSlotPage(to);
        return;
    }
    const std::size_t index = static_cast<std::size_t>(it - pages_.begin());
    const bool shown = hwnd_ && shown_ == index;
    Page page = std::move(*it);
    pages_.erase(it);
    if (tabs_) SendMessageW(tabs_, TCM_DELETEITEM, index, 0);
    if (hwnd_ && shown_ > index) --shown_;
    page.slot = to;
    // Back in slot order after "M".
    auto at = std::find_if(pages_.begin() + 1, pages_.end(), [&](const Page& p) { return p.slot > to; });
    const std::size_t place = static_cast<std::size_t>(at - pages_.begin());
    if (tabs_) {
        const std::wstring caption = std::to_wstring(to);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption.c_str());
        SendMessageW(tabs_, TCM_INSERTITEMW, place, reinterpret_cast<LPARAM>(&item));
    }
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(place), std::move(page));
    if (!hwnd_) return;
    // The shown page follows the renamed page; any other shown page shifts as it would for an
    // insert. Example: with M, 2, 5 and 9, showing 5, renaming 2 to 7 leaves shown_ at 1 after the
    // erase and inserts at 2 before 9, so 5 stays shown at 1.
    if (shown) shown_ = place;
    else if (shown_ >= place) ++shown_;
    Select(shown_);
}

bool LogWindow::HasSlotPage(int slot) const { return slot >= 0 && Find(slot) != nullptr; }

void LogWindow::FollowSlot(int slot) {
    if (!hwnd_ || shown_ == 0) return;  // only while a slot page is shown
    for (std::size_t i = 1; i < pages_.size(); ++i)
        if (pages_[i].slot == slot) return Select(i);
    Select(0);
}

void LogWindow::Clear(int slot) {
    Page* page = Find(slot);
    if (!page) return;
    page->text.clear();
    page->lines = 0;
    Rebuild(*page);
}

bool LogWindow::Save(int slot, const std::string& file, platform::FileService& files) const {
    const Page* page = Find(slot);
    // UTF-8 with its mark, as the log file.
    return page && files.WriteAll(file, std::string(kUtf8Mark) + page->text, false);
}

std::string LogWindow::Text(int slot) const {
    const Page* page = Find(slot);
    return page ? page->text : std::string();
}

void LogWindow::Select(std::size_t index) {
    if (index >= pages_.size()) index = 0;
    if (shown_ < pages_.size() && pages_[shown_].memo) ShowWindow(pages_[shown_].memo, SW_HIDE);
    shown_ = index;
    if (tabs_) SendMessageW(tabs_, TCM_SETCURSEL, index, 0);
    if (pages_[index].memo) ShowWindow(pages_[index].memo, SW_SHOW);
    Layout();
}

void LogWindow::Layout() {
    if (!hwnd_) return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    // The tab strip's height follows its font: height × 20 / 12.
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    // With an lfHeight of -11 this gives 11 × 20 / 12 = 18, plus 6, a 24-pixel strip; 18 is the
    // floor.
    const int tabHeight = std::max(18, static_cast<int>(-lf.lfHeight * 20 / 12) + 6);
    MoveWindow(tabs_, 0, client.bottom - tabHeight, client.right, tabHeight, TRUE);
    for (Page& p : pages_)
        if (p.memo) MoveWindow(p.memo, 0, 0, client.right, std::max<LONG>(0, client.bottom - tabHeight), TRUE);
}

void LogWindow::SetFont(const LOGFONTW& font, COLORREF colour, bool mainPageOnly) {
    HFONT made = CreateFontIndirectW(&font);
    if (!made) return;
    // A main-page font touches only page 0. A general font goes to every memo, page 0 included,
    // and to memos made later through MakeMemo.
    if (mainPageOnly) {
        if (mainFont_) DeleteObject(mainFont_);
        mainFont_ = made;
        if (pages_[0].memo) SendMessageW(pages_[0].memo, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    } else {
        if (font_) DeleteObject(font_);
        font_ = made;
        for (Page& p : pages_)
            if (p.memo) SendMessageW(p.memo, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    }
    // One text colour serves all pages; the repaint makes the memos ask for it again through the
    // WM_CTLCOLOR messages.
    colour_ = colour;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void LogWindow::SetStayOnTop(bool on) {
    if (hwnd_) SetTopmost(hwnd_, on);
}

LRESULT LogWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CLOSE:
            // Closing only hides it.
            Hide();
            return 0;
        case WM_SIZE:
            Layout();
            return 0;
        case WM_NOTIFY: {
            const auto* n = reinterpret_cast<const NMHDR*>(lp);
            if (n->hwndFrom == tabs_ && n->code == TCN_SELCHANGE)
                Select(static_cast<std::size_t>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        // Read-only edit controls ask with WM_CTLCOLORSTATIC and editable ones with
        // WM_CTLCOLOREDIT, so both are answered here.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT: {
            // Read-only memos on the info background.
            HDC dc = reinterpret_cast<HDC>(wp);
            SetBkColor(dc, GetSysColor(COLOR_INFOBK));
            SetTextColor(dc, colour_);
            return reinterpret_cast<LRESULT>(background_);
        }
        default:
            return FormWindow::OnMessage(msg, wp, lp);
    }
}

}  // namespace dravnik::ui
