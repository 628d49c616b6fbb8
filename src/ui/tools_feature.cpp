#include "ui/tools_feature.h"

#include "platform/win32/text_win.h"
#include "tools/screenshot.h"
#include "ui/file_dialog.h"
#include "ui/menu_ids.h"
#include "ui/settings_file.h"
#include "ui/tool_texts.h"
#include "ui/ui_host.h"

namespace dravnik::ui {

using platform::win32::Narrow;
using platform::win32::Widen;

// A message-only window for the rows' timers.
class ToolsFeature::Timers final : public FormWindow {
public:
    explicit Timers(HINSTANCE instance) : FormWindow(instance, nullptr) {
        Class cls;
        cls.name = L"TDravnikToolTimers";
        Place place;
        place.parent = HWND_MESSAGE;
        Create(cls, L"", place);
    }
    std::function<void(UINT_PTR)> onTimer;

private:
    LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_TIMER) {
            if (onTimer) onTimer(wp);
            return 0;
        }
        return FormWindow::OnMessage(msg, wp, lp);
    }
};

ToolsFeature::ToolsFeature(PageContext& context, actions::TRecorder& recorder, Links links)
    : context_(context),
      recorder_(recorder),
      links_(std::move(links)),
      timers_(std::make_unique<Timers>(context.instance)),
      strip_(context, MacroStrip::Links{links_.settingsPath, links_.workWindow}),
      player_(context, recorder) {
    timers_->onTimer = [this](UINT_PTR id) {
        if (clicker_) clicker_->OnTimer(id);
    };
    client::WindowBindings::PointHooks& hooks = context.bindings.hooks;
    hooks.generalPage = [this](platform::Point p) {
        if (clicker_) clicker_->SetClickPoint(p);
    };
    hooks.miscPage = [this](platform::Point p) {
        if (autoMove_) autoMove_->TakePointedPoint(p);
    };
}

ToolsFeature::~ToolsFeature() {
    context_.bindings.hooks.generalPage = nullptr;
    context_.bindings.hooks.miscPage = nullptr;
}

void ToolsFeature::AddGroups(GroupPage& general, GroupPage& misc) {
    clicker_ = &general.Add<ClickerGroup>(8, 8, timers_->Handle());
    general.Add<ScreenshotGroup>(8, 292);
    autoMove_ = &misc.Add<AutoMoveGroup>(8, 8);
}

void ToolsFeature::StopAll() {
    if (!clicker_) return;
    for (int row = 0; row < 6; ++row)
        if (clicker_->Running(row)) clicker_->Flip(row);
}

void ToolsFeature::FlipClickerRow(int row) {
    if (clicker_) clicker_->Flip(row);
}

// ---------------------------------------------------------------- screenshots

void ToolsFeature::Screenshot() {
    const ScreenshotSettings& s = context_.settings.screenshots;
    tools::ScreenshotOptions options;
    options.pathField = s.path;
    options.timeStamped = s.date;
    options.jpeg = s.jpg;
    options.quality = std::clamp(s.jpgQuality, 1, 100);
    switch (ScreenshotSourceOf(s.screenType)) {
        case ScreenshotSource::ActiveWindow: options.source = tools::ScreenshotSource::ActiveWindow; break;
        case ScreenshotSource::WorkWindow: options.source = tools::ScreenshotSource::WorkWindow; break;
        case ScreenshotSource::AllScreen: options.source = tools::ScreenshotSource::AllScreen; break;
    }
    const platform::Hwnd work = links_.workWindow ? links_.workWindow() : 0;
    const tools::ScreenshotResult result = tools::TakeScreenshot(context_.platform, options, work);
    if (result.failure != tools::ScreenshotFailure::None)
        context_.host.ShowErrorBox(ErrorBoxText(tools::ScreenshotFailureText(result.failure)));
}

// ---------------------------------------------------------------- auto-move

void ToolsFeature::AutoMove(int point) {
    if (autoMove_) autoMove_->Drag(point);
}

void ToolsFeature::SetAutoMovePoint(int point) {
    if (autoMove_) autoMove_->SetPointAtCursor(point);
}

// ---------------------------------------------------------------- macros

void ToolsFeature::ToggleMacroStrip() {
    strip_.Toggle();
    SendMessageW(context_.controls.Find("sbMacros"), BM_SETCHECK, strip_.Visible() ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ToolsFeature::ToggleMacroPlayer() { player_.Toggle(); }

void ToolsFeature::MacroEndlessChanged() {
    std::int32_t& stored = context_.settings.dravnik.macrosRepCount;
    stored = MacroRepeatValue(MacroRepeatCount(stored), !MacroRepeatInfinite(stored));
    player_.ShowRepeat();
}

void ToolsFeature::SaveMacroMessages() {
    if (!links_.settingsPath) return;
    const SaveStatus status = ui::SaveMacroMessages(*context_.platform.files, links_.settingsPath(), context_.settings.macros);
    if (status == SaveStatus::ReadFailed || status == SaveStatus::WriteFailed) context_.host.ShowErrorBox("Error");
}

// The macro file dialogs open in the program's folder with the macro files
// chosen in the filter.
std::optional<std::string> ToolsFeature::AskMacroFile(bool save) {
    FileDialogAsk ask;
    ask.owner = context_.main;
    ask.folder = Widen(links_.programFolder ? links_.programFolder() : std::string());
    ask.title = Widen(save ? ToolText(428, "Save macros as...") : ToolText(429, "Load macros..."));
    ask.filter = Widen(ToolText(
        159, "Text files (*.txt)|*.txt|Script files (*.scr)|*.scr|Keymacros files (*.mac)|*.mac|All files (*.*)|*.*"));
    ask.filterIndex = 3;
    ask.extension = L"mac";
    return save ? AskSaveFile(ask) : AskOpenFile(ask);
}

void ToolsFeature::LoadMacroFile() {
    const auto file = AskMacroFile(false);
    if (file && !recorder_.LoadMacroFile(*file).Ok()) context_.host.ShowErrorBox("Error");
}

void ToolsFeature::SaveMacroFile() {
    const auto file = AskMacroFile(true);
    if (file && !recorder_.SaveMacroFile(*file)) context_.host.ShowErrorBox("Error");
}

}  // namespace dravnik::ui
