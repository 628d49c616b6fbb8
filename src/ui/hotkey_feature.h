// The global hotkeys and the pointing keys in the main window: the hotkey
// board with its system side, the controls of page "Add" and the Edit
// HotKeys window, the slot hotkeys, the capture desk, and the commands of
// all of them. The main window holds one; it routes the program's own
// Ctrl+A and Ctrl+B through PreTranslate and releases every hotkey first
// at shutdown.
//
// A named hotkey runs the command of its name (hotkey_table.h) as a menu
// does, so an action registered later by another family gets its key
// without a change here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "actions/recorder.h"
#include "client/window_bindings.h"
#include "ui/capture_desk.h"
#include "ui/commands_hotkeys.h"
#include "ui/edit_hotkeys_window.h"
#include "ui/hotkey_board.h"
#include "ui/hotkey_group.h"
#include "ui/hotkey_system_win.h"
#include "ui/page.h"
#include "ui/script_page.h"
#include "ui/slot_hotkeys.h"

namespace dravnik::ui {

class HotkeyFeature final : private HotkeyView, public HotkeyGroupEvents, public HotkeyCommandActions {
public:
    struct Links {
        std::function<int()> page;                          // the page shown
        std::function<void(std::string_view)> runCommand;  // as its menu item would
    };
    HotkeyFeature(PageContext& context, ScriptPage& script, client::WindowBindings& bindings,
                  actions::TRecorder& recorder, Links links);
    ~HotkeyFeature() override;

    // The hotkey controls on page "Add".
    void AddGroups(GroupPage& addPage);
    // The program's own Ctrl+A and Ctrl+B; true when taken.
    bool PreTranslate(const MSG& msg);
    // Shutdown: every registration and claim goes before anything else.
    void ReleaseAll();

    CaptureDesk& Capture() { return *capture_; }
    // Shows the keys of the registered named hotkeys on the controls of
    // their actions again (after a language replaced their texts).
    void MentionKeys();
    HotkeyBoard& Board() { return board_; }

    // ---- HotkeyCommandActions (commands_hotkeys.h)
    void ToggleEditHotkeys() override;
    void RecordMacro() override;
    void StopMacro() override;
    void PlayMacro() override;
    void SwitchDravnikClient() override { capture_->SwitchDravnikClient(); }
    void LockAllScripts() override { capture_->LockAllScripts(); }
    void SetWorkWindow(bool fromMenu) override { capture_->SetWorkWindow(fromMenu); }
    void DefineColour() override { capture_->DefineColour(); }
    void ToggleCoordsInCaption(int mode) override;
    void InsertRelative() override { capture_->InsertRelative(); }
    void InsertAbsolute() override { capture_->InsertAbsolute(); }
    void InsertColour() override { capture_->InsertColour(); }
    void InsertKey() override { capture_->InsertKey(); }
    void OpenWindowList() override { capture_->OpenWindowList(); }
    void ToggleAutoInsert(int mode) override;
    void CaptureOptionsChanged() override { capture_->ApplyOptions(); }

private:
    // ---- HotkeyView
    void ShowSwitch(int entry, bool on) override;
    void ShowKeyText(int entry, const std::string& keyText) override;
    void MentionKey(int entry, const std::string& keyText) override;
    void EnableControls(bool on) override;
    void Notice(const std::string& text) override;
    void Registered(int entry) override;
    void Fired(int entry) override;
    std::string SlotFileName(int slot) override;
    // ---- HotkeyGroupEvents
    void EnableClicked(bool on) override;
    void BoxClicked(int entry, bool checked) override;
    void EditNamed(int entry) override;
    void GridClicked(int slot, int column) override;
    void ApplySettings(const Settings& settings) override;
    void CaptureSettings(Settings& settings) override;
    void SettingsRefreshed(const Settings& settings) override;

    std::vector<int> HotkeySlots() const;
    void EditEntry(int entry, bool checked);
    void ShowAllKeyTexts();
    void RecorderError(const actions::RecorderResult& result);

    PageContext& context_;
    ScriptPage& script_;
    actions::TRecorder& recorder_;
    Links links_;
    HotkeySystemWin system_;
    HotkeyBoard board_;
    SlotHotkeys slots_;
    EditHotkeysWindow edit_;
    std::unique_ptr<CaptureDesk> capture_;
    HotkeyGroup* group_ = nullptr;
};

}  // namespace dravnik::ui
