// dravnik-run: runs a script file from the command line, without the main
// window. Messages go to the error stream, log lines to the output stream.
//
//   dravnik-run [options] script.txt
//     --procedures FILE   the file of procedures (slot 99)
//     --delay MS          delay between lines (default 0)
//     --empty-delay MS    delay of lines without a statement (default 0)
//     --passes N          stop after N passes over the script
//     --timeout MS        stop after MS milliseconds
//     --continue          messages do not stop a failing script (as with
//                         messages going to the hint or the log)
//     --skip-unknown      lines with unknown commands are skipped
//     --check             runs nothing: prints what the script's run would
//                         report, found from its lines (check_command.h)
//     --language L        the language of the messages: en, ru, pt, be, de
//                         or uk (or its English name); by default Russian
//                         when the user's locale is Russian, else English
//
// Exit status: 0 when the script ended (end_script, its passes, its time),
// 1 when it stopped on an error, 2 when it could not be run. With --check:
// 0 without findings, 1 with findings, 2 when the files cannot be read.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "actions/engine_setup.h"
#include "app/check_command.h"
#include "app/console_host.h"
#include "client/profiles.h"
#include "core/catalogue.h"
#include "core/script_engine.h"
#include "core/text.h"
#include "core/texts.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/platform_win.h"
using PlatformImpl = dravnik::platform::win32::Win32Platform;
#else
#include "platform/native/native_platform.h"
using PlatformImpl = dravnik::platform::native::NativePlatform;
#endif

namespace {

int Usage(const char* why) {
    std::fprintf(stderr, "dravnik-run: %s\nusage: dravnik-run [--procedures FILE] [--delay MS] [--empty-delay MS] "
                         "[--passes N] [--timeout MS] [--continue] [--skip-unknown] [--language en|ru|pt|be|de|uk] "
                         "[--check] script.txt\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dravnik;
#ifdef _WIN32
    // What the runner prints is UTF-8, and so is what it reads.
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
#endif
    std::string script;
    std::string procedures;
    std::string delay = "0";
    std::string emptyDelay = "0";
    int passes = 0;
    long timeout = 0;
    bool messagesStop = true;
    bool stopOnUnknown = true;
    bool check = false;
    std::optional<core::Language> language;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--procedures") {
            const char* v = value("file");
            if (!v) return Usage("--procedures needs a file");
            procedures = v;
        } else if (a == "--delay" || a == "--empty-delay" || a == "--passes" || a == "--timeout") {
            const char* v = value("number");
            const auto n = v ? core::ToInt(v) : std::nullopt;
            if (!n || *n < 0) return Usage((a + " needs a number").c_str());
            if (a == "--delay") delay = v;
            else if (a == "--empty-delay") emptyDelay = v;
            else if (a == "--passes") passes = *n;
            else timeout = *n;
        } else if (a == "--continue") {
            messagesStop = false;
        } else if (a == "--skip-unknown") {
            stopOnUnknown = false;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--language") {
            const char* v = value("language");
            language = v ? core::LanguageNamed(v) : std::nullopt;
            if (!language) return Usage("--language needs one of en, ru, pt, be, de, uk");
        } else if (!a.empty() && a[0] == '-') {
            return Usage(("unknown option " + a).c_str());
        } else if (script.empty()) {
            script = a;
        } else {
            return Usage("one script at a time");
        }
    }
    if (script.empty()) return Usage("no script given");

    PlatformImpl platformImpl;
    platform::Platform& platform = platformImpl.Get();
    // The user's own language when it is Russian, else English, as the
    // program chooses at its first start.
    constexpr int kRussianPrimaryLanguage = 25;
    if (!language)
        language = platform.time->UserLanguage() == kRussianPrimaryLanguage ? core::Language::Russian
                                                                            : core::Language::English;
    core::SetLanguageBase(core::BaseOf(*language));
    app::ConsoleHost host(platform, stdout, stderr);
    client::ClientProfiles profiles;
    actions::ReadyEngine ready(platform, host, profiles);
    core::ScriptEngine& engine = ready.Scripts();
    host.SetEngine(&engine);
    host.SetMessagesStop(messagesStop);
    host.SetPassLimit(passes);
    engine.Options().stopOnUnknownCommand = stopOnUnknown;
    engine.Options().SetEmptyLinePause(emptyDelay);
    engine.Options().SetLineDelayField(delay);

    std::string error;
    if (!procedures.empty() && !host.LoadInto(core::ScriptEngine::kProceduresSlot, procedures, &error))
        return Usage(error.c_str());
    if (!host.LoadInto(0, script, &error)) return Usage(error.c_str());
    if (check) {
        core::CheckOptions options;
        options.messagesStop = messagesStop;
        options.stopOnUnknownCommand = stopOnUnknown;
        options.lineDelay = delay;
        options.emptyLinePause = emptyDelay;
        return app::CheckLoadedScript(engine, host, script, options);
    }
    auto main = engine.Script(0);
    if (main->Lines()->Size() == 0) return 0;
    main->SetLineDelay(delay);
    main->SetDisplayed(true);
    if (const platform::Hwnd client = platform.windows->Find("Ultima Online", nullptr)) main->Bind(client);
    main->Start();

    const std::uint32_t start = platform.time->Ticks();
    // Ended: no longer running and parked again.
    while (main->IsRunning() || !main->IsSuspended()) {
        if (timeout > 0 && platform.time->Ticks() - start >= static_cast<std::uint32_t>(timeout) &&
            !main->StopRequested())
            main->RequestStop();
        // A paused script waits for nobody here: it runs on.
        if (main->IsPaused() && main->IsSuspended() && !main->StopRequested()) main->Resume();
        platform.time->Sleep(2);
    }
    const int status = main->StoppedByError() ? 1 : 0;
    engine.ShutdownAll();
    return status;
}
