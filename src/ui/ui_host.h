// The engine's host inside dravnik.exe: messages, log lines, hints and the
// prompt dialog for script threads, and the run-state displays of the main
// window. Script threads call in from their own thread; everything that
// touches a window runs on the user-interface thread through the
// dispatcher while the script waits, exactly where the call is made.
#pragma once

#include <windows.h>

#include <atomic>
#include <map>
#include <optional>
#include <vector>
#include <memory>
#include <mutex>
#include <string>

#include "core/host.h"
#include "platform/platform.h"
#include "ui/hint_window.h"
#include "ui/host_options.h"
#include "ui/log_file.h"
#include "ui/log_window.h"
#include "ui/settings_values.h"
#include "ui/ui_dispatch.h"

namespace dravnik::ui {

// What the main window offers the host; called on the UI thread only.
class ShellView {
public:
    virtual ~ShellView() = default;
    virtual HWND MainHandle() = 0;
    // The product word for titles: "Dravnik", or the renaming text.
    virtual std::wstring TitleWord() = 0;
    // Where the message hint goes: just below the script tab strip.
    virtual POINT HintPlace() = 0;
    virtual LogWindowPlacement LogPlacement() = 0;
    virtual void ShowPausedState(int slot) { (void)slot; }
    virtual void RefreshRunButtons(int slot) { (void)slot; }
    virtual void ShowCurrentLine(int slot, int line) { (void)slot; (void)line; }
    virtual void ShowRemainingWait(int slot, std::optional<std::uint32_t> ms) { (void)slot; (void)ms; }
    virtual void ShowTimer(int slot, std::uint32_t ms) { (void)slot; (void)ms; }
    virtual void VariableChanged(int slot, const std::string& name, const std::string& value) {
        (void)slot; (void)name; (void)value;
    }
    virtual bool LoadScript(int callerSlot, const std::string& slotText, const std::string& file) {
        (void)callerSlot; (void)slotText; (void)file; return false;
    }
    virtual std::vector<core::TabInfo> Tabs() { return {}; }
    virtual std::string ActiveScriptCaption() { return {}; }
    virtual std::string CapturedPointCaption(bool absolute) { (void)absolute; return {}; }
    virtual std::string CapturedColourCaption() { return {}; }
    virtual std::optional<std::uint32_t> TableRecordId(bool lastTarget, int record) {
        (void)lastTarget; (void)record; return std::nullopt;
    }
};

class UiHost final : public core::ScriptHost {
public:
    UiHost(HINSTANCE instance, UiDispatcher& dispatcher, platform::Platform& platform, HostOptions& options);
    ~UiHost() override;

    // Set once the main window exists (before any script runs).
    void SetView(ShellView* view) { view_ = view; }
    void SetLogFile(std::string path);
    // The log window's object (its window is made when it first opens).
    LogWindow& Log();
    LogFile* File() { return logFile_.get(); }
    // Shutdown: the file takes no more lines.
    void CloseLogFile();

    // ---- ScriptHost
    bool ShowMessage(core::TScanThread& script, std::string_view text) override;
    void ShowErrorBox(std::string_view text) override;
    void Log(core::TScanThread& script, std::string_view text) override;
    void LogNotice(std::string_view text) override;
    void ClearLog(core::TScanThread& script, bool current) override;
    void SaveLog(core::TScanThread& script, bool current, std::string_view file) override;
    void OpenLogWindow(core::TScanThread& script, int left, int top, int width, int height) override;
    void CloseLogWindow() override;
    void ShowHint(std::string_view text, std::uint32_t ms) override;
    void ShowScriptHint(core::TScanThread& script, const core::HintRequest& hint) override;
    void ShowPausedState(core::TScanThread& script) override;
    void RefreshRunButtons(core::TScanThread& script) override;
    void ShowCurrentLine(core::TScanThread& script, int line) override;
    void ShowRemainingWait(core::TScanThread& script, std::optional<std::uint32_t> ms) override;
    void ShowTimer(core::TScanThread& script, std::uint32_t ms) override;
    void VariableChanged(core::TScanThread& script, const std::string& displayName, const std::string& value) override;
    void BringToFront() override;
    void FlashMainWindow() override;
    // Set by the flash statement, cleared when flashing fails.
    std::atomic<bool> mainWindowFlashing{false};
    std::optional<std::string> Prompt(core::TScanThread& script, std::string_view items, core::PromptKind kind,
                                      int number) override;
    void CancelPrompt(core::TScanThread& script) override;
    bool LoadScript(core::TScanThread& caller, std::string_view slotText, std::string_view file) override;
    std::vector<core::TabInfo> Tabs() override;
    std::string ActiveScriptCaption() override;
    std::string CapturedPointCaption(bool absolute) override;
    std::string CapturedColourCaption() override;
    std::optional<std::uint32_t> TableRecordId(bool lastTarget, int record) override;

    // ---- the UI thread's side
    // Writes a composed line: log window pages and the file (UI thread).
    void WriteLine(int slot, const std::string& line, bool notice);
    void OpenLogWindowNow();

private:
    std::string TimeText();
    template <typename T, typename F>
    T Ask(T fallback, F&& f);

    HINSTANCE instance_;
    UiDispatcher& dispatcher_;
    platform::Platform& platform_;
    HostOptions& options_;
    ShellView* view_ = nullptr;
    std::unique_ptr<LogWindow> logWindow_;
    std::unique_ptr<LogFile> logFile_;
    std::unique_ptr<HintWindow> messageHint_;
    std::unique_ptr<HintWindow> tabHint_;
    std::map<int, std::unique_ptr<HintWindow>> scriptHints_;  // by slot
    std::mutex promptMutex_;
    std::map<core::TScanThread*, std::shared_ptr<struct PromptWait>> prompts_;
};

}  // namespace dravnik::ui
