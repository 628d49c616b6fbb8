/*
 * Maps names to controls, to items of a tab control, or to plain strings, so captions, hints, list
 * texts and header cells can be set by name. Texts of the language in force are kept in language_,
 * apart from entries_. They are applied when a name is added, when a SetLanguage method sets them,
 * and for a whole window through ApplyLanguageTexts(HWND). A caption for a name with no entry and
 * no live window goes to the menu view, when one is set. Tooltip controls are made on first use,
 * one per top-level window, and destroyed with the directory.
 */
#include "ui/control_directory.h"

#include <commctrl.h>

#include "ui/menu_view.h"
#include "ui/window_text.h"

namespace dravnik::ui {

// IsWindow skips tooltips already destroyed along with their top-level window.
ControlDirectory::~ControlDirectory() {
    for (auto& [root, tip] : tooltips_)
        if (IsWindow(tip)) DestroyWindow(tip);
}

void ControlDirectory::Add(std::string_view name, HWND control) {
    // A name added again replaces its older entry and resets the hint to empty, so the next
    // SetStateHint with text adds the tool afresh.
    entries_.insert_or_assign(std::string(name), Entry{control, -1, {}, nullptr});
    // Applying the stored texts at once lets a control made after a language switch show that
    // language.
    ApplyLanguageTextsOf(name);
}

void ControlDirectory::AddTab(std::string_view name, HWND tabs, int index) {
    // tab holds the item's index in the tab control. -1 marks a plain control, and Find and
    // SetStateHint use tab < 0 to tell them apart.
    entries_.insert_or_assign(std::string(name), Entry{tabs, index, {}, nullptr});
    ApplyLanguageTextsOf(name);
}

void ControlDirectory::AddText(std::string_view name, std::wstring& text) {
    // A text entry has no window, so Get rejects it; only SetCaption and Caption, which check text
    // first, reach it.
    entries_.insert_or_assign(std::string(name), Entry{nullptr, -1, {}, &text});
    ApplyLanguageTextsOf(name);
}

const ControlDirectory::Entry* ControlDirectory::Get(std::string_view name) const {
    auto it = entries_.find(name);
    // An entry whose window was destroyed reads as missing, so no dead handle is handed out.
    if (it == entries_.end() || !IsWindow(it->second.hwnd)) return nullptr;
    return &it->second;
}

HWND ControlDirectory::Find(std::string_view name) const {
    const Entry* e = Get(name);
    // Tab items give null here, since their handle is the whole tab control.
    return e && e->tab < 0 ? e->hwnd : nullptr;
}

bool ControlDirectory::SetCaption(std::string_view name, const std::wstring& text) {
    // A text entry is checked before any window, so its string takes the caption.
    if (auto it = entries_.find(name); it != entries_.end() && it->second.text) {
        *it->second.text = text;
        return true;
    }
    if (const Entry* e = Get(name)) {
        if (e->tab < 0) return SetWindowTextW(e->hwnd, text.c_str()) != FALSE;
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(text.c_str());
        return SendMessageW(e->hwnd, TCM_SETITEMW, static_cast<WPARAM>(e->tab), reinterpret_cast<LPARAM>(&item)) != 0;
    }
    // With neither a text entry nor a live window, the menu view gets the name if one is set;
    // otherwise the call returns false.
    return menus_ && menus_->SetCaption(name, text);
}

std::wstring ControlDirectory::Caption(std::string_view name) const {
    if (auto it = entries_.find(name); it != entries_.end() && it->second.text) return *it->second.text;
    if (const Entry* e = Get(name)) {
        if (e->tab < 0) return WindowTextOf(e->hwnd);
        // Tab texts are read into 256 chars, with room for 255 plus the terminator, so longer
        // texts come back cut.
        wchar_t text[256]{};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 255;
        SendMessageW(e->hwnd, TCM_GETITEMW, static_cast<WPARAM>(e->tab), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    return menus_ ? menus_->Caption(name) : std::wstring();
}

// One tooltip control per top-level window, made when its first hint is
// set; each named control is a tool of it, identified by its handle.
HWND ControlDirectory::TooltipFor(HWND control) {
    // GA_ROOT puts all controls of one top-level window under one tooltip.
    HWND root = GetAncestor(control, GA_ROOT);
    auto it = tooltips_.find(root);
    // A tooltip destroyed with its window is made again here.
    if (it != tooltips_.end() && IsWindow(it->second)) return it->second;
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0,
                               0, 0, root, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(root, GWLP_HINSTANCE)),
                               nullptr);
    tooltips_[root] = tip;
    return tip;
}

bool ControlDirectory::SetHint(std::string_view name, const std::wstring& given) {
    const auto language = language_.find(name);
    // A hint of the language in force wins over the given text; the given text is used only when
    // the language has no hint for this name.
    return SetStateHint(name,
                        language != language_.end() && language->second.hint ? *language->second.hint : given);
}

bool ControlDirectory::SetStateHint(std::string_view name, const std::wstring& text) {
    auto it = entries_.find(name);
    // Tab items cannot carry a hint, because the tool below is identified by a window handle of
    // its own.
    if (it == entries_.end() || !IsWindow(it->second.hwnd) || it->second.tab >= 0) return false;
    Entry& e = it->second;
    HWND tip = TooltipFor(e.hwnd);
    if (!tip) return false;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes the control's handle the tool id, and TTF_SUBCLASS lets the tooltip see
    // the control's mouse messages without relaying.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(e.hwnd);
    tool.uId = reinterpret_cast<UINT_PTR>(e.hwnd);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    // The stored hint chooses the message. From "" to "Start" adds the tool, from "Start" to ""
    // deletes it, and from "Start" to "Stop" updates the text.
    if (e.hint.empty() && !text.empty()) SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    else if (text.empty()) SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    else SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Stored even when empty, so the next call knows whether the tool is registered.
    e.hint = text;
    return true;
}

std::wstring ControlDirectory::Hint(std::string_view name) const {
    const Entry* e = Get(name);
    return e ? e->hint : std::wstring();
}

bool ControlDirectory::SetListItems(std::string_view name, const std::vector<std::wstring>& items) {
    HWND list = Find(name);
    if (!list) return false;
    wchar_t cls[32]{};
    GetClassNameW(list, cls, 32);
    // Only combo boxes and list boxes are filled; the class comparison ignores case, and any other
    // class returns false.
    const bool combo = _wcsicmp(cls, WC_COMBOBOXW) == 0;
    if (!combo && _wcsicmp(cls, WC_LISTBOXW) != 0) return false;
    // The row chosen before the new texts stays chosen: the clicker's click
    // type is a setting, and a language switch must not empty it.
    const LRESULT chosen = SendMessageW(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    SendMessageW(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::wstring& item : items)
        SendMessageW(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    // A chosen row past the new end is dropped: row 4 with three new items leaves none chosen, and
    // -1 (none chosen) stays none.
    if (chosen >= 0 && static_cast<std::size_t>(chosen) < items.size())
        SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    return true;
}

bool ControlDirectory::SetHeaderCell(std::string_view name, int column, const std::wstring& text) {
    HWND list = Find(name);
    if (!list) return false;
    LVCOLUMNW cell{};
    cell.mask = LVCF_TEXT;
    cell.pszText = const_cast<wchar_t*>(text.c_str());
    // Non-zero means the column was set; a list without that column gives false.
    return SendMessageW(list, LVM_SETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&cell)) != 0;
}

// ---------------------------------------------------------------- the language in force

void ControlDirectory::SetLanguageCaption(std::string_view name, const std::wstring& text) {
    // Stored before it is applied, so a control added later under this name still gets the text
    // even if this apply fails.
    language_[std::string(name)].caption = text;
    SetCaption(name, text);
}

void ControlDirectory::SetLanguageHint(std::string_view name, const std::wstring& text) {
    language_[std::string(name)].hint = text;
    SetHint(name, text);
}

void ControlDirectory::SetLanguageListItems(std::string_view name, const std::vector<std::wstring>& items) {
    language_[std::string(name)].items = items;
    SetListItems(name, items);
}

void ControlDirectory::SetLanguageHeaderCell(std::string_view name, int column, const std::wstring& text) {
    // Cells are kept per column, so setting one column leaves the other stored columns as they
    // are.
    language_[std::string(name)].headerCells[column] = text;
    SetHeaderCell(name, column, text);
}

void ControlDirectory::ApplyLanguageTexts(std::string_view name, const LanguageTexts& texts) {
    // Only the parts the language gives are applied; a missing part leaves the control's current
    // text.
    if (texts.caption) SetCaption(name, *texts.caption);
    if (texts.hint) SetHint(name, *texts.hint);
    if (texts.items) SetListItems(name, *texts.items);
    for (const auto& [column, text] : texts.headerCells) SetHeaderCell(name, column, text);
}

void ControlDirectory::ApplyLanguageTextsOf(std::string_view name) {
    if (auto it = language_.find(name); it != language_.end()) ApplyLanguageTexts(name, it->second);
}

void ControlDirectory::ApplyLanguageTexts(HWND window) {
    for (const auto& [name, texts] : language_) {
        const Entry* e = Get(name);
        // Applies to the window itself and to every named control inside it. Dead handles and text
        // entries are skipped, since Get returns null for them.
        if (e && (e->hwnd == window || IsChild(window, e->hwnd))) ApplyLanguageTexts(name, texts);
    }
}

}  // namespace dravnik::ui
