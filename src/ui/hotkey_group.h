// The hotkey controls of page "Add": "Enable HotKeys" (`cbEnableHK`), the
// group "HotKeys list" (`gbHotKeyList`) with a check box (`cbhkScr` ...)
// and a label button with the key text (`lhkScr` ...) per named hotkey in
// a scrolling list, and the script-hotkey grid (`sghkScriptHKList`): per
// slot its number, file name, start mark, start key, pause key and pause
// mark. The group only shows and reports; the hotkeys' rules are the
// board's (hotkey_board.h), carried out by the hotkey feature.
#pragma once

#include <memory>
#include <string>

#include "ui/group.h"
#include "ui/hotkey_table.h"

namespace dravnik::ui {

// What the user does to the group.
class HotkeyGroupEvents {
public:
    virtual ~HotkeyGroupEvents() = default;
    virtual void EnableClicked(bool on) = 0;
    virtual void BoxClicked(int entry, bool checked) = 0;
    // A label button, or a right click on a check box.
    virtual void EditNamed(int entry) = 0;
    // A click on a grid row; columns as shown: 0 number, 1 file name, 2
    // start mark, 3 start key, 4 pause key, 5 pause mark.
    virtual void GridClicked(int slot, int column) = 0;
    virtual void ApplySettings(const Settings& settings) = 0;
    virtual void CaptureSettings(Settings& settings) = 0;
    // A command changed settings.
    virtual void SettingsRefreshed(const Settings& settings) = 0;
};

// The grid's columns as shown.
namespace hotkeygrid {
constexpr int kNumber = 0, kFile = 1, kStartMark = 2, kStartKey = 3, kPauseKey = 4, kPauseMark = 5;
}

class HotkeyGroup final : public Group {
public:
    explicit HotkeyGroup(HotkeyGroupEvents& events);
    ~HotkeyGroup() override;

    void Create(const GroupSite& site) override;
    void Apply(const Settings& s) override { events_.ApplySettings(s); }
    void Capture(Settings& s) override { events_.CaptureSettings(s); }
    void Refresh(const Settings& s) override { events_.SettingsRefreshed(s); }
    bool OnControl(HWND control, int code, Settings& s) override;

    void SetEnableBox(bool on);
    // The check boxes, label buttons and grid follow "Enable HotKeys".
    void EnableControls(bool on);
    void SetChecked(int entry, bool on);
    bool Checked(int entry) const;
    void SetKeyText(int entry, const std::wstring& text);

    // ---- grid rows (not slot 99)
    void AddRow(int slot);
    void RemoveRow(int slot);
    void RenameRow(int from, int to);
    void SetRowFile(int slot, const std::wstring& file);
    std::wstring RowFile(int slot) const;
    void SetMark(int slot, bool pause, bool on);
    bool Mark(int slot, bool pause) const;

    // A named hotkey's check box, for the editing window's focus.
    HWND Box(int entry) const;

private:
    class ListPanel;
    class GridPanel;
    void OnGridClick(int row, int column);
    void OnContextMenu(HWND control);
    int RowOf(int slot) const;
    void SetCell(int row, int column, const std::wstring& text);

    HotkeyGroupEvents& events_;
    HWND enableBox_ = nullptr;
    HWND frame_ = nullptr;
    std::unique_ptr<ListPanel> list_;
    std::unique_ptr<GridPanel> grid_;
    HWND gridView_ = nullptr;
    HWND boxes_[kNamedHotkeyCount]{};
    HWND labels_[kNamedHotkeyCount]{};
    HFONT bold_ = nullptr;
};

}  // namespace dravnik::ui
