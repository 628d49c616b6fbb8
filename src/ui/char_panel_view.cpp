/*
 * Builds and fills the character panel's controls in a parent window, stacking four bands top to
 * bottom from the layout constants. The top band holds both the character lines with their labels
 * and the skills grid, and the Skills button decides which of the two is visible; Show, ShowSkills
 * and ShowLines keep that choice and the panel's own visibility in step. Both grids are written
 * cell by cell through SetCell. The caption boxes pair one to one with kBoxes, so CaptionBits and
 * SetCaptionBits convert between ticks and "ShowStat" bits by index.
 */
#include "ui/char_panel_view.h"

#include <commctrl.h>

#include "platform/win32/text_win.h"
#include "ui/control_directory.h"
#include "ui/menu_ids.h"
#include "ui/window_text.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

namespace {

// The bands follow one another with 2 pixels between them: lines at 20 (8 × 13 + 6 = 110 high),
// message at 132, values at 176 (15 × 14 + 6 = 216 high) and boxes at 394, so Height gives 394 +
// 36 = 430.
constexpr int kLine = 13;        // one line of the character memo
constexpr int kLinesTop = 20;
constexpr int kLinesHeight = 8 * kLine + 6;
constexpr int kMessageTop = kLinesTop + kLinesHeight + 2;
constexpr int kMessageHeight = 42;
constexpr int kValuesTop = kMessageTop + kMessageHeight + 2;
constexpr int kValuesHeight = 15 * 14 + 6;
constexpr int kBoxesTop = kValuesTop + kValuesHeight + 2;
constexpr int kBoxesHeight = 36;

// Create makes one static label per entry, 13 pixels apart, one beside each line of the memo.
constexpr const wchar_t* kLabels[] = {L"Hits", L"Mana", L"Stamina", L"Gold", L"Weight", L"A:ph/f/c/p/e", L"Damage",
                                      L"Followers,"};
// The caption boxes in the order of their bits' parts, with their bits.
constexpr std::pair<const wchar_t*, std::int32_t> kBoxes[] = {
    {L"Hits", client::showstat::kHits},     {L"Mana", client::showstat::kMana},
    {L"Stam", client::showstat::kStam},     {L"Gold", client::showstat::kGold},
    {L"Wght", client::showstat::kWeight}, {L"Armor", client::showstat::kArmor},
    {L"X Y", client::showstat::kCoordinates}};

// Writing column 0 of a row at or past the item count inserts a new item with that text; anything
// else only sets the cell's text, so rows have to be filled in order and column 0 first.
void SetCell(HWND list, int row, int column, const std::string& text) {
    std::wstring w = Widen(text);
    if (column == 0 && row >= static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0))) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = w.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return;
    }
    LVITEMW cell{};
    cell.iSubItem = column;
    cell.pszText = w.data();
    SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
}

}  // namespace

int CharPanelView::Height() { return kBoxesTop + kBoxesHeight; }

void CharPanelView::Create(HINSTANCE instance, HWND parent, HFONT font, ControlDirectory* controls) {
    name_ = Add(instance, parent, font, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 4, 2, 130, 16, cmd::kCharName);
    skillsButton_ = Add(instance, parent, font, L"BUTTON", L"Skills", BS_AUTOCHECKBOX | BS_PUSHLIKE, 138, 0, 54, 18,
                        cmd::kCharSkills);
    for (int i = 0; i < 8; ++i)
        labels_.push_back(Add(instance, parent, font, L"STATIC", kLabels[i], SS_LEFT, 4, kLinesTop + 3 + i * kLine, 64,
                              kLine, 0));
    // "Luck" sits over the right end of the lines: made first, it is above
    // them, and the lines leave its place unpainted.
    luck_ = Add(instance, parent, font, L"STATIC", L"Luck", SS_RIGHT, kWidth - 40, kLinesTop + 3 + 7 * kLine, 36,
                kLine, 0);
    lines_ = Add(instance, parent, font, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | WS_CLIPSIBLINGS, 70, kLinesTop + 3,
                 kWidth - 74, 8 * kLine, cmd::kCharLines);
    skills_ = Add(instance, parent, font, WC_LISTVIEWW, L"",
                  LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER, 0, kLinesTop, kWidth,
                  kLinesHeight, cmd::kCharSkillGrid, WS_EX_CLIENTEDGE);
    SendMessageW(skills_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Three columns hold the skill's index, its name and its value.
    AddColumn(skills_, 0, 16, L"");
    AddColumn(skills_, 1, 88, L"");
    AddColumn(skills_, 2, 30 + 40, L"");
    // The grid starts hidden; Show and ShowSkills make it visible only while the Skills button is
    // down.
    ShowWindow(skills_, SW_HIDE);
    message_ = Add(instance, parent, font, L"EDIT", L"", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, 0,
                   kMessageTop, kWidth, kMessageHeight, cmd::kCharMessage, WS_EX_CLIENTEDGE);
    values_ = Add(instance, parent, font, WC_LISTVIEWW, L"", LVS_REPORT | LVS_SINGLESEL | LVS_NOCOLUMNHEADER, 0,
                  kValuesTop, kWidth, kValuesHeight, cmd::kCharValues, WS_EX_CLIENTEDGE);
    SendMessageW(values_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddColumn(values_, 0, 92, L"");
    AddColumn(values_, 1, kWidth - 96, L"");
    // The fifteen value rows are named once here, so SetValues only ever writes column 1.
    for (int i = 0; i < 15; ++i) SetCell(values_, i, 0, std::string(client::kValueRowNames[static_cast<std::size_t>(i)]));
    HWND boxes = Add(instance, parent, font, L"BUTTON", L"", BS_GROUPBOX, 0, kBoxesTop - 4, kWidth, kBoxesHeight + 4, 0);
    if (controls) {
        controls->Add("pCPchekbokses", boxes);
        controls->Add("sgCharParams", values_);
    }
    // Four boxes to a row, 48 pixels apart, with 15 pixels between rows: box 5 ("Armor") lands at
    // x 52, y 413. Each id is kCaptionBoxFirst plus the box's index.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const int x = 4 + static_cast<int>(i % 4) * 48;
        const int y = kBoxesTop + 4 + static_cast<int>(i / 4) * 15;
        boxes_[i] = Add(instance, parent, font, L"BUTTON", kBoxes[i].first, BS_AUTOCHECKBOX, x, y, 47, 14,
                        cmd::kCaptionBoxFirst + static_cast<int>(i));
    }
}

// ShowAll changes every control, so the lines-or-skills choice is applied again afterwards to hide
// whichever one the Skills button does not pick.
void CharPanelView::Show(bool shown) {
    shown_ = shown;
    ShowAll(shown);
    if (shown) ShowSkills(SkillsShown());
}

bool CharPanelView::SkillsShown() const { return SendMessageW(skillsButton_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Luck is shown only with the new block layout, as last set by SetLines.
void CharPanelView::ShowLines(bool shown) {
    for (HWND label : labels_) ShowWindow(label, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(lines_, shown ? SW_SHOW : SW_HIDE);
    ShowWindow(luck_, shown && newLayout_ ? SW_SHOW : SW_HIDE);
}

// The button's check is set even while the panel is hidden; Show applies it when the panel comes
// back.
void CharPanelView::ShowSkills(bool on) {
    SendMessageW(skillsButton_, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    if (!shown_) return;
    ShowLines(!on);
    ShowWindow(skills_, on ? SW_SHOW : SW_HIDE);
}

void CharPanelView::SetName(const std::string& name) { SetWindowTextW(name_, Widen(name).c_str()); }

// Lines are joined with CRLF so the static breaks them, e.g. {"a", "b"} becomes "a\r\nb". The
// labels are redone only when the layout flag changes and the lines, not the skills, are on view.
void CharPanelView::SetLines(const std::vector<std::string>& lines, bool newLayout) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
    SetWindowTextW(lines_, Widen(text).c_str());
    if (newLayout != newLayout_) {
        newLayout_ = newLayout;
        if (shown_ && !SkillsShown()) ShowLines(true);
    }
}

void CharPanelView::SetSkills(const std::vector<client::SkillRow>& rows) {
    // Redrawing is held off while every cell is written, and the grid is repainted once at the
    // end.
    SendMessageW(skills_, WM_SETREDRAW, FALSE, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i);
        SetCell(skills_, row, 0, std::to_string(rows[i].index));
        SetCell(skills_, row, 1, rows[i].name);
        SetCell(skills_, row, 2, rows[i].value);
    }
    SendMessageW(skills_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(skills_, nullptr, FALSE);
}

void CharPanelView::SetMessage(const std::string& text) {
    const std::wstring w = Widen(text);
    // Rewriting the same text would drop the user's selection every refresh.
    if (Message() != text) SetWindowTextW(message_, w.c_str());
}

std::string CharPanelView::Message() const {
    return Narrow(WindowTextOf(message_));
}

void CharPanelView::SetValues(const std::array<std::string, 15>& values) {
    for (int i = 0; i < 15; ++i) SetCell(values_, i, 1, values[static_cast<std::size_t>(i)]);
}

// Each ticked box adds the bit paired with it in kBoxes; no ticks give 0.
std::int32_t CharPanelView::CaptionBits() const {
    std::int32_t bits = 0;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (SendMessageW(boxes_[i], BM_GETCHECK, 0, 0) == BST_CHECKED) bits |= kBoxes[i].second;
    return bits;
}

// A box is ticked when any of its bits is set in `bits`; bits no box has, such as the drink
// timer's, are ignored.
void CharPanelView::SetCaptionBits(std::int32_t bits) {
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        SendMessageW(boxes_[i], BM_SETCHECK, (bits & kBoxes[i].second) ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace dravnik::ui
