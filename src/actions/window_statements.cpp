// Statements that act on windows themselves: showwindow, flash, printscreen
// and injection (a text handed to the Injection assistant inside the client).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "actions/statements.h"
#include "core/errors.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/texts.h"
#include "core/window_image.h"
#include "platform/image.h"
#include "platform/messages.h"

namespace dravnik::actions {

using core::Exec;
using platform::Hwnd;

namespace {

struct ShowMode {
    const char* word;  // upper case
    int command;
};

constexpr ShowMode kShowModes[] = {
    {"HIDE", platform::sw::kHide},   {"MAXIMIZE", platform::sw::kMaximize}, {"MINIMIZE", platform::sw::kMinimize},
    {"RESTORE", platform::sw::kRestore}, {"SHOW", platform::sw::kShow},
};

// showwindow [handle] [mode]: a handle of 0 or no number is the work window.
void ShowWindow(Exec& x) {
    platform::WindowService& windows = *x.script.Platform().windows;
    const auto given = core::ToInt(x.Param(1));
    const Hwnd w = given && *given ? static_cast<Hwnd>(*given) : x.script.LineWorkWindow.load();
    const std::string mode = core::Upper(x.Param(2));
    for (const ShowMode& m : kShowModes) {
        if (mode == m.word) {
            windows.Show(w, m.command);
            return;
        }
    }
    // Any other word, or none, activates the window.
    if (windows.Minimized(w)) windows.Show(w, platform::sw::kRestore);
    windows.BringToTop(w);
    windows.SetForeground(w);
    windows.Show(w, platform::sw::kShowNa);
}

// flash 1 inverts the work window's caption once; flash alone flashes the
// program's own window.
void Flash(Exec& x) {
    if (!x.Word(1).empty()) {
        x.script.Platform().windows->Flash(x.script.LineWorkWindow.load(), true);
        return;
    }
    x.script.Host().FlashMainWindow();
}

bool EndsWithJpg(std::string_view file) {
    return file.size() >= 4 && core::Lower(file.substr(file.size() - 4)) == ".jpg";
}

// printscreen source x y width height file. Source 0 is the screen, 1 the
// work window (the foreground window when there is none), any other number
// that window, which draws itself so that a covered window comes out whole.
// Failures are not reported: a capture that cannot be made writes no file.
void PrintScreen(Exec& x) {
    const int source = core::ToInt(x.Param(1)).value_or(0);
    std::int32_t left = core::StrToInt(x.Param(2));
    std::int32_t top = core::StrToInt(x.Param(3));
    std::int32_t width = core::StrToInt(x.Param(4));
    std::int32_t height = core::StrToInt(x.Param(5));
    const std::string file = x.Param(-6);

    platform::Platform& p = x.script.Platform();
    const platform::Rect screen = p.screen->PrimaryScreen();
    const std::int64_t screenW = screen.Width();
    const std::int64_t screenH = screen.Height();

    platform::Image24 window;
    std::int64_t areaW = screenW;
    std::int64_t areaH = screenH;
    if (source != 0) {
        Hwnd w = source == 1 ? x.script.LineWorkWindow.load() : static_cast<Hwnd>(source);
        if (source == 1 && !w) w = p.windows->Foreground();
        if (!core::CaptureWindowImage(x.script, w, window)) return;
        areaW = window.Width();
        areaH = window.Height();
    }

    // The sizes as 64-bit numbers: the script's values may be anything.
    std::int64_t wide = width, high = height, atX = left, atY = top;
    if (wide == 0 || atX + wide > areaW) wide = areaW - atX;
    if (high == 0 || atY + high > areaH) high = areaH - atY;
    if (std::llabs(wide) > 2 * screenW) wide = screenW;
    if (std::llabs(high) > 2 * screenH) high = screenH;
    if (atX < 0 || atX > 2 * screenW) atX = screenW;
    if (atY < 0 || atY > 2 * screenH) atY = screenH;
    if (wide <= 0 || high <= 0) return;

    platform::Image24 shot;
    const auto w32 = static_cast<std::int32_t>(wide);
    const auto h32 = static_cast<std::int32_t>(high);
    const auto x32 = static_cast<std::int32_t>(atX);
    const auto y32 = static_cast<std::int32_t>(atY);
    if (source == 0) {
        if (!p.screen->CaptureScreen({screen.left + x32, screen.top + y32, screen.left + x32 + w32,
                                      screen.top + y32 + h32}, shot))
            return;
    } else {
        // Areas beyond the window stay black.
        shot.Reset(w32, h32);
        shot.Blit(window, x32, y32, 0, 0, w32, h32);
    }

    if (EndsWithJpg(file)) {
        const int quality = std::clamp(x.script.Engine().Options().screenshotQuality.load(), 1, 100);
        p.screen->SaveJpeg(file, shot, quality);
    } else {
        p.files->WriteAll(file, platform::EncodeBmp(shot), false);
    }
}

// The Injection assistant answers its message with a known value when it
// runs inside the client; the text then travels as a global atom (which the
// assistant, not this side, deletes).
constexpr std::uint32_t kInjectionMessage = 0x4721;
constexpr platform::LResult kInjectionAnswer = 0x4321;

void Injection(Exec& x) {
    core::TScanThread& s = x.script;
    platform::Platform& p = s.Platform();
    const Hwnd w = s.LineWorkWindow.load();
    const std::string text = x.Param(-1);
    if (p.windows->Send(w, kInjectionMessage, 0, 0) == kInjectionAnswer) {
        const std::uint16_t atom = p.atoms->AddGlobal(text);
        p.windows->Send(w, kInjectionMessage, 1, static_cast<platform::LParam>(atom));
        return;
    }
    // Not an error of the script: it pauses, and resuming goes on with the
    // next line.
    s.PauseAndShow();
    s.ShowMessage(core::Text(448));
}

}  // namespace

void RegisterWindowStatements(core::StatementRegistry& r) {
    r.Register(core::Stmt::Showwindow, ShowWindow);
    r.Register(core::Stmt::Flash, Flash);
    r.Register(core::Stmt::Printscreen, PrintScreen);
    r.Register(core::Stmt::Injection, Injection);
}

}  // namespace dravnik::actions
