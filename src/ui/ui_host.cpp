#include "ui/ui_host.h"

#include <chrono>
#include <condition_variable>

#include "core/codepage.h"
#include "core/script_engine.h"
#include "core/texts.h"
#include "platform/win32/handles_win.h"
#include "platform/win32/text_win.h"
#include "ui/app_info.h"
#include "ui/log_format.h"
#include "ui/prompt_dialog.h"

namespace dravnik::ui {

using platform::win32::Widen;
using platform::win32::WidenUtf8;

// A prompt a script waits on.
struct PromptWait {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<std::string> answer;
    bool closed = false;
    std::unique_ptr<PromptDialog> dialog;  // UI thread only
};

namespace {

std::string FileNameOnly(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr UINT kMessageHintMs = 3000;
constexpr UINT kScriptHintMs = 4000;

}  // namespace

UiHost::UiHost(HINSTANCE instance, UiDispatcher& dispatcher, platform::Platform& platform, HostOptions& options)
    : instance_(instance), dispatcher_(dispatcher), platform_(platform), options_(options) {}

UiHost::~UiHost() = default;

template <typename T, typename F>
T UiHost::Ask(T fallback, F&& f) {
    T result = fallback;
    dispatcher_.Invoke([&] {
        if (view_) result = f();
    });
    return result;
}

LogWindow& UiHost::Log() {
    if (!logWindow_) logWindow_ = std::make_unique<LogWindow>(instance_, view_ ? view_->MainHandle() : nullptr);
    return *logWindow_;
}

void UiHost::SetLogFile(std::string path) { logFile_ = std::make_unique<LogFile>(*platform_.files, std::move(path)); }

void UiHost::CloseLogFile() {
    if (logFile_) logFile_->Close();
}

std::string UiHost::TimeText() {
    const platform::LocalTime t = platform_.time->Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

// ---------------------------------------------------------------- messages

bool UiHost::ShowMessage(core::TScanThread& script, std::string_view text) {
    // The client first, then this program in front of it.
    platform_.windows->SetForeground(script.Binding().window);
    platform_.time->Sleep(1);
    BringToFront();
    if (options_.messagesToLogAlso.load()) Log(script, text);
    const auto mode = static_cast<MessageOutput>(options_.output.load());
    const std::string fileName = FileNameOnly(script.ScriptFileName());
    if (mode == MessageOutput::MessageBox) {
        const std::wstring title =
            Ask<std::wstring>(Widen(kProductWord), [&] { return view_->TitleWord(); }) + L" Message  (" +
            Widen(script.ScriptName()) + L": " + Widen(fileName) + L")";
        // The box belongs to the script thread: only this slot waits for it.
        MessageBoxW(nullptr, WidenUtf8(text).c_str(), title.c_str(), MB_OK | MB_SYSTEMMODAL);
        return true;
    }
    if (mode == MessageOutput::Hint) {
        const std::string hint = script.ScriptName() + ": " + core::Cp1251ToUtf8(fileName) + "\r\n" + std::string(text);
        const std::wstring wide = WidenUtf8(core::Utf8Head(hint, 255));
        dispatcher_.Invoke([&] {
            if (!messageHint_) messageHint_ = std::make_unique<HintWindow>(instance_);
            const POINT at = view_ ? view_->HintPlace() : POINT{-1, -1};
            messageHint_->Show(wide, at.x, at.y, -1, -1, kMessageHintMs);
        });
        script.Sleep(kMessageHintMs);
    }
    return false;
}

void UiHost::ShowErrorBox(std::string_view text) {
    BringToFront();
    MessageBoxW(nullptr, WidenUtf8(text).c_str(), Widen(kErrorTitle).c_str(), MB_OK | MB_SYSTEMMODAL | MB_ICONERROR);
}

// ---------------------------------------------------------------- log

void UiHost::Log(core::TScanThread& script, std::string_view text) {
    // The pieces of the line are the script's own: read them on its thread.
    if (script.StopRequested()) return;
    LogLineParts parts;
    parts.time = TimeText();
    parts.slotName = script.ScriptName();
    // The script's own parts join the UTF-8 text converted.
    parts.fileName = core::Cp1251ToUtf8(FileNameOnly(script.ScriptFileName()));
    parts.lineNumber = script.CurrentLine();
    parts.commandWord = core::Cp1251ToUtf8(script.commandWord);
    parts.flags = script.LogMode.load();
    parts.text = std::string(text);
    const std::string line = ComposeLogLine(parts);
    const int slot = script.Slot();
    dispatcher_.Invoke([&] { WriteLine(slot, line, false); });
}

void UiHost::LogNotice(std::string_view text) {
    const std::string line = ComposeNoticeLine(TimeText(), text);
    dispatcher_.Invoke([&] { WriteLine(0, line, true); });
}

void UiHost::OpenLogWindowNow() {
    if (view_ && logWindow_) logWindow_->Open(view_->LogPlacement());
}

void UiHost::WriteLine(int slot, const std::string& line, bool notice) {
    Log();
    if (options_.autoOpenLog.load() && !logWindow_->Visible()) OpenLogWindowNow();
    bool trimmed = logWindow_->AppendToMain(line);
    // Notices go to slot 0's page; a procedure's lines to its caller's.
    logWindow_->AppendToSlot(notice ? 0 : slot, line, &trimmed);
    if (options_.logToFile.load() && logFile_ &&
        logFile_->Write(line, trimmed, options_.logLimitMb.load()) == LogFile::Result::Failed)
        logWindow_->AppendToMain("Can't wrie to log file.");
}

void UiHost::ClearLog(core::TScanThread& script, bool current) {
    const int slot = current ? script.Slot() : -1;
    dispatcher_.Invoke([&] {
        if (logWindow_) logWindow_->Clear(slot);
    });
}

void UiHost::SaveLog(core::TScanThread& script, bool current, std::string_view file) {
    const int slot = current ? script.Slot() : -1;
    const std::string path(file);
    dispatcher_.Invoke([&] {
        if (logWindow_) logWindow_->Save(slot, path, *platform_.files);
    });
}

void UiHost::OpenLogWindow(core::TScanThread&, int left, int top, int width, int height) {
    dispatcher_.Invoke([&] {
        Log();
        // Only a window that does not exist yet takes the script's place.
        if (logWindow_->Exists()) {
            logWindow_->Open(view_ ? view_->LogPlacement() : LogWindowPlacement{});
            return;
        }
        logWindow_->Open(view_ ? view_->LogPlacement() : LogWindowPlacement{}, left, top, width, height);
    });
}

void UiHost::CloseLogWindow() {
    dispatcher_.Invoke([&] {
        if (logWindow_) logWindow_->Hide();
    });
}

// ---------------------------------------------------------------- hints

void UiHost::ShowHint(std::string_view text, std::uint32_t ms) {
    const std::wstring wide = WidenUtf8(text);
    dispatcher_.Invoke([&] {
        if (!tabHint_) tabHint_ = std::make_unique<HintWindow>(instance_);
        const POINT at = view_ ? view_->HintPlace() : POINT{-1, -1};
        tabHint_->Show(wide, at.x, at.y, -1, -1, ms);
    });
}

void UiHost::ShowScriptHint(core::TScanThread& script, const core::HintRequest& hint) {
    const int slot = script.Slot();
    std::string text;
    for (char c : hint.text) {
        if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
        text += c;
    }
    const std::wstring wide = WidenUtf8(text);
    dispatcher_.Invoke([&] {
        auto& window = scriptHints_[slot];
        if (!window) window = std::make_unique<HintWindow>(instance_);
        window->SetFont(hint.fontSize, hint.fontColour);
        window->Show(wide, hint.left, hint.top, hint.right, hint.bottom, kScriptHintMs);
    });
}

// ---------------------------------------------------------------- the shown script

void UiHost::ShowPausedState(core::TScanThread& script) {
    const int slot = script.Slot();
    dispatcher_.Invoke([&] {
        if (view_) view_->ShowPausedState(slot);
    });
}

void UiHost::RefreshRunButtons(core::TScanThread& script) {
    const int slot = script.Slot();
    dispatcher_.Post([this, slot] {
        if (view_) view_->RefreshRunButtons(slot);
    });
}

void UiHost::ShowCurrentLine(core::TScanThread& script, int line) {
    const int slot = script.Slot();
    dispatcher_.Invoke([&] {
        if (view_) view_->ShowCurrentLine(slot, line);
    });
}

void UiHost::ShowRemainingWait(core::TScanThread& script, std::optional<std::uint32_t> ms) {
    const int slot = script.Slot();
    dispatcher_.Invoke([&] {
        if (view_) view_->ShowRemainingWait(slot, ms);
    });
}

void UiHost::ShowTimer(core::TScanThread& script, std::uint32_t ms) {
    if (!options_.variablesShown.load(std::memory_order_relaxed)) return;
    const int slot = script.Slot();
    dispatcher_.Post([this, slot, ms] {
        if (view_) view_->ShowTimer(slot, ms);
    });
}

void UiHost::VariableChanged(core::TScanThread& script, const std::string& displayName, const std::string& value) {
    if (!options_.variablesShown.load(std::memory_order_relaxed)) return;
    const int slot = script.Slot();
    dispatcher_.Invoke([&] {
        if (view_) view_->VariableChanged(slot, displayName, value);
    });
}

void UiHost::BringToFront() {
    dispatcher_.Invoke([&] {
        if (!view_) return;
        HWND main = view_->MainHandle();
        if (IsIconic(main)) ShowWindow(main, SW_RESTORE);
        SetForegroundWindow(main);
    });
}

void UiHost::FlashMainWindow() {
    mainWindowFlashing = true;
    dispatcher_.Invoke([&] {
        if (!view_) return;
        // FlashWindow returns the state before the call, not a failure.
        SetLastError(0);
        FlashWindow(view_->MainHandle(), TRUE);
        if (GetLastError() != 0) mainWindowFlashing = false;
    });
}

// ---------------------------------------------------------------- prompt

std::optional<std::string> UiHost::Prompt(core::TScanThread& script, std::string_view items, core::PromptKind kind,
                                          int number) {
    platform_.windows->SetForeground(script.Binding().window);
    platform_.time->Sleep(1);
    BringToFront();
    auto wait = std::make_shared<PromptWait>();
    {
        std::lock_guard lock(promptMutex_);
        prompts_[&script] = wait;
    }
    const std::wstring title = L"Dravnik Prompt  (" + Widen(script.ScriptName()) + L": " +
                               Widen(FileNameOnly(script.ScriptFileName())) + L")";
    const std::string itemText(items);
    const bool russian = core::HelpInRussian();
    const bool opened = dispatcher_.Invoke([&] {
        wait->dialog = std::make_unique<PromptDialog>(instance_, title, kind, itemText, number, russian,
                                                      [wait](std::string answer) {
                                                          std::lock_guard lock(wait->mutex);
                                                          wait->answer = std::move(answer);
                                                          wait->closed = true;
                                                          wait->done.notify_all();
                                                      });
    });
    std::optional<std::string> answer;
    if (opened) {
        std::unique_lock lock(wait->mutex);
        // The script waits until the dialog closes or the script is stopped.
        while (!wait->closed && !script.StopRequested())
            wait->done.wait_for(lock, std::chrono::milliseconds(50));
        answer = wait->answer;
    }
    dispatcher_.Invoke([&] { wait->dialog.reset(); });
    std::lock_guard lock(promptMutex_);
    prompts_.erase(&script);
    return answer;
}

void UiHost::CancelPrompt(core::TScanThread& script) {
    std::shared_ptr<PromptWait> wait;
    {
        std::lock_guard lock(promptMutex_);
        auto it = prompts_.find(&script);
        if (it == prompts_.end()) return;
        wait = it->second;
    }
    std::lock_guard lock(wait->mutex);
    wait->closed = true;
    wait->done.notify_all();
}

// ---------------------------------------------------------------- tabs and captures

bool UiHost::LoadScript(core::TScanThread& caller, std::string_view slotText, std::string_view file) {
    const int slot = caller.Slot();
    const std::string s(slotText);
    const std::string f(file);
    return Ask<bool>(false, [&] { return view_->LoadScript(slot, s, f); });
}

std::vector<core::TabInfo> UiHost::Tabs() {
    return Ask<std::vector<core::TabInfo>>({}, [&] { return view_->Tabs(); });
}

std::string UiHost::ActiveScriptCaption() {
    return Ask<std::string>({}, [&] { return view_->ActiveScriptCaption(); });
}

std::string UiHost::CapturedPointCaption(bool absolute) {
    return Ask<std::string>({}, [&] { return view_->CapturedPointCaption(absolute); });
}

std::string UiHost::CapturedColourCaption() {
    return Ask<std::string>({}, [&] { return view_->CapturedColourCaption(); });
}

std::optional<std::uint32_t> UiHost::TableRecordId(bool lastTarget, int record) {
    return Ask<std::optional<std::uint32_t>>(std::nullopt, [&] { return view_->TableRecordId(lastTarget, record); });
}

}  // namespace dravnik::ui
