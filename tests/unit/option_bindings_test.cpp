// The settings that act through the engine's and the host's options: each
// field reaches its own option and comes back from it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/option_bindings.h"

namespace dravnik::ui {
namespace {

// Holds the three objects that ApplyOptions writes and CaptureOptions reads. The applied checks
// look at these members directly, so Get must hand out a bundle that reaches these same members.
struct Targets {
    core::EngineOptions engine;
    HostOptions host;
    client::ClientProfiles profiles;
    OptionTargets Get() { return {engine, host, profiles}; }
};

// One case per binding: a value other than the default in the model, the
// option that must show it, and the field that must get it back.
struct Case {
    // Must equal an OptionBindings key exactly, letter case included, because the first test
    // compares the two key sets as strings.
    const char* key;
    // Every case's set runs on one shared Settings, so each must touch only its own field.
    // Otherwise one case would undo another before ApplyOptions sees it.
    void (*set)(Settings&);
    // Runs after ApplyOptions and sees only the targets. A binding that writes the wrong option
    // fails here under the key of the field that went missing.
    bool (*applied)(const Targets&);
    // Runs on a fresh Settings filled only by CaptureOptions. For CustomClient it checks that the
    // row stayed zero, not that it came back.
    bool (*captured)(const Settings&);
};

// Values are chosen away from the defaults, so a field left untouched by a binding is caught. For
// example, OutputMessagesTo 1 must show as MessageOutput::Hint in host.output and come back as 1.
// PauseNil is a text value, so it is compared through EmptyLinePause rather than a load.
const Case kCases[] = {
    {"OutputMessagesTo", [](Settings& s) { s.dravnik.outputMessagesTo = 1; },
     [](const Targets& t) { return t.host.output.load() == static_cast<int>(MessageOutput::Hint); },
     [](const Settings& s) { return s.dravnik.outputMessagesTo == 1; }},
    {"OutputMessagesToLogAlso", [](Settings& s) { s.dravnik.outputMessagesToLogAlso = false; },
     [](const Targets& t) { return !t.host.messagesToLogAlso.load(); },
     [](const Settings& s) { return !s.dravnik.outputMessagesToLogAlso; }},
    {"AutoOpenLog", [](Settings& s) { s.dravnik.autoOpenLog = false; },
     [](const Targets& t) { return !t.host.autoOpenLog.load(); }, [](const Settings& s) { return !s.dravnik.autoOpenLog; }},
    {"Logging", [](Settings& s) { s.dravnik.logging = true; }, [](const Targets& t) { return t.host.logToFile.load(); },
     [](const Settings& s) { return s.dravnik.logging; }},
    {"LogLimitMb", [](Settings& s) { s.dravnik.logLimitMb = 3; },
     [](const Targets& t) { return t.host.logLimitMb.load() == 3u; }, [](const Settings& s) { return s.dravnik.logLimitMb == 3; }},
    {"ErrorReadCP", [](Settings& s) { s.dravnik.readErrorPolicy = 6; },
     [](const Targets& t) { return t.engine.readErrorPolicy.load() == 6; },
     [](const Settings& s) { return s.dravnik.readErrorPolicy == 6; }},
    {"StopUnknownCommand", [](Settings& s) { s.dravnik.stopUnknownCommand = false; },
     [](const Targets& t) { return !t.engine.stopOnUnknownCommand.load(); },
     [](const Settings& s) { return !s.dravnik.stopUnknownCommand; }},
    {"MoveMouseBack", [](Settings& s) { s.dravnik.moveMouseBack = false; },
     [](const Targets& t) { return !t.engine.moveMouseBack.load(); }, [](const Settings& s) { return !s.dravnik.moveMouseBack; }},
    {"MoveMouseBeforeClick", [](Settings& s) { s.dravnik.moveMouseBeforeClick = true; },
     [](const Targets& t) { return t.engine.moveMouseBeforeClick.load(); },
     [](const Settings& s) { return s.dravnik.moveMouseBeforeClick; }},
    {"ShowAllWindows", [](Settings& s) { s.dravnik.showAllWindows = true; },
     [](const Targets& t) { return t.engine.showAllWindows.load(); }, [](const Settings& s) { return s.dravnik.showAllWindows; }},
    {"ShowRemainingWait", [](Settings& s) { s.dravnik.showRemainingWait = true; },
     [](const Targets& t) { return t.engine.showRemainingWait.load(); },
     [](const Settings& s) { return s.dravnik.showRemainingWait; }},
    {"clrinvalid", [](Settings& s) { s.loggingErrors.colourErrors = false; },
     [](const Targets& t) { return !t.engine.logColourErrors.load(); },
     [](const Settings& s) { return !s.loggingErrors.colourErrors; }},
    {"FileOpError", [](Settings& s) { s.loggingErrors.fileErrors = false; },
     [](const Targets& t) { return !t.engine.logFileErrors.load(); }, [](const Settings& s) { return !s.loggingErrors.fileErrors; }},
    {"ShowScriptProcessing", [](Settings& s) { s.script.showScriptProcessing = false; },
     [](const Targets& t) { return !t.engine.showScriptProcessing.load(); },
     [](const Settings& s) { return !s.script.showScriptProcessing; }},
    {"ShowTimerVariable", [](Settings& s) { s.script.showTimerVariable = false; },
     [](const Targets& t) { return !t.engine.showTimerVariable.load(); },
     [](const Settings& s) { return !s.script.showTimerVariable; }},
    {"PauseSOnClientClose", [](Settings& s) { s.script.pauseOnClientClose = true; },
     [](const Targets& t) { return t.engine.pauseOnClientClose.load(); },
     [](const Settings& s) { return s.script.pauseOnClientClose; }},
    {"SendExDelayDef", [](Settings& s) { s.script.sendExDelay = 40; },
     [](const Targets& t) { return t.engine.sendExDelay.load() == 40; }, [](const Settings& s) { return s.script.sendExDelay == 40; }},
    {"MouseClicksDelay", [](Settings& s) { s.script.mouseClicksDelay = 55; },
     [](const Targets& t) { return t.engine.mouseClickDelay.load() == 55; },
     [](const Settings& s) { return s.script.mouseClicksDelay == 55; }},
    {"PauseNil", [](Settings& s) { s.script.emptyLineDelay = "25"; },
     [](const Targets& t) { return t.engine.EmptyLinePause() == "25"; },
     [](const Settings& s) { return s.script.emptyLineDelay == "25"; }},
    {"Number", [](Settings& s) { s.client.versionIndex = 7; },
     [](const Targets& t) { return t.engine.clientVersion.load() == 7; }, [](const Settings& s) { return s.client.versionIndex == 7; }},
    {"Jpg_quality", [](Settings& s) { s.screenshots.jpgQuality = 33; },
     [](const Targets& t) { return t.engine.screenshotQuality.load() == 33; },
     [](const Settings& s) { return s.screenshots.jpgQuality == 33; }},
    // Applied only: the profiles are never read back into the model.
    {"CustomClient", [](Settings& s) { s.customClient.rows[static_cast<std::size_t>(client::Row::Coords)] = 0x1234; },
     [](const Targets& t) { return t.profiles.Custom(client::Row::Coords) == 0x1234u; },
     [](const Settings& s) { return s.customClient.rows[static_cast<std::size_t>(client::Row::Coords)] == 0u; }},
};

// Three phases: the case table must cover exactly the bindings, then all changes are applied at
// once, then all are read back.
TEST(OptionBindings, EachFieldReachesItsOptionAndComesBack) {
    // A set is used so that lookup by key is cheap. A key written twice in kCases collapses into
    // one entry.
    std::set<std::string> covered;
    for (const Case& c : kCases) covered.insert(c.key);
    // Every binding needs a case. A binding added without a case fails here and is named in the
    // message.
    for (const OptionBinding& b : OptionBindings())
        EXPECT_TRUE(covered.count(std::string(b.key))) << b.key << " wants a case here";
    // Since every binding key is already in the set, equal sizes mean no case is left over for a
    // binding that no longer exists. For example, one stale case makes the set one larger than the
    // binding list.
    EXPECT_EQ(covered.size(), OptionBindings().size());

    Settings changed;
    // All the changes go into one model, so the apply step has to route every field in a single
    // pass.
    for (const Case& c : kCases) c.set(changed);
    Targets targets;
    OptionTargets to = targets.Get();
    // The changed model is pushed through the bundle into the three targets.
    ApplyOptions(changed, to);
    for (const Case& c : kCases) EXPECT_TRUE(c.applied(targets)) << c.key;

    // Every option lands in its own field of a fresh model.
    Settings back;
    // Capture goes into a default model. A field that no binding fills keeps its default, and its
    // captured check fails, because every set value differs from the default.
    CaptureOptions(back, to);
    for (const Case& c : kCases) EXPECT_TRUE(c.captured(back)) << c.key;
}

// A stored value that names no MessageOutput is applied as Nowhere. Capturing then overwrites the
// same model's 7 with the 0 that Nowhere reads back as.
TEST(OptionBindings, AStoredOutputOutsideItsValuesMeansNowhere) {
    Settings s;
    s.dravnik.outputMessagesTo = 7;
    Targets targets;
    OptionTargets to = targets.Get();
    ApplyOptions(s, to);
    EXPECT_EQ(targets.host.output.load(), static_cast<int>(MessageOutput::Nowhere));
    // This captures into s itself, the model that held 7, so the check below sees the replacement
    // and not a fresh default.
    CaptureOptions(s, to);
    EXPECT_EQ(s.dravnik.outputMessagesTo, 0) << "saved as what it meant";
}

}  // namespace
}  // namespace dravnik::ui
