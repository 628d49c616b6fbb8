/*
 * Keeps one table of option rows and the two passes over it: ApplyOptions copies model fields into
 * the engine, host and client-profile targets, and CaptureOptions copies them back. Each row pairs
 * a settings key with an apply function and an optional capture function. Most rows are made by
 * DRAVNIK_BIND, whose two lambdas cast each way, to the target's loaded type and to the field's
 * type, so a field and an option of different integer or bool types still bind. The rows that need
 * another conversion are written out by hand.
 */
#include "ui/option_bindings.h"

#include <type_traits>

namespace dravnik::ui {

namespace {

// Within a row, s is the model and t the targets: DRAVNIK_BIND(key, field,
// where) copies s.field into t.where and back.
#define DRAVNIK_BIND(key, field, where)                                                       \
    OptionBinding {                                                                           \
        key,                                                                                  \
            [](const Settings& s, OptionTargets& t) {                                         \
                t.where = static_cast<std::remove_cvref_t<decltype(t.where.load())>>(s.field); \
            },                                                                                \
            [](Settings& s, const OptionTargets& t) {                                         \
                s.field = static_cast<std::remove_cvref_t<decltype(s.field)>>(t.where.load()); \
            }                                                                                 \
    }

// Both passes visit the rows in this order. Only the CustomClient row has no capture, so a capture
// leaves s.customClient as it is.
const OptionBinding kBindings[] = {
    // The host: messages and the log.
    {"OutputMessagesTo",
     [](const Settings& s, OptionTargets& t) {
         // The stored output value goes through MessageOutputOf before the target holds it as an
         // int; the capture copies the int back as it stands.
         t.host.output = static_cast<int>(MessageOutputOf(s.dravnik.outputMessagesTo));
     },
     [](Settings& s, const OptionTargets& t) { s.dravnik.outputMessagesTo = t.host.output.load(); }},
    DRAVNIK_BIND("OutputMessagesToLogAlso", dravnik.outputMessagesToLogAlso, host.messagesToLogAlso),
    DRAVNIK_BIND("AutoOpenLog", dravnik.autoOpenLog, host.autoOpenLog),
    DRAVNIK_BIND("Logging", dravnik.logging, host.logToFile),
    DRAVNIK_BIND("LogLimitMb", dravnik.logLimitMb, host.logLimitMb),

    // The engine.
    DRAVNIK_BIND("ErrorReadCP", dravnik.readErrorPolicy, engine.readErrorPolicy),
    DRAVNIK_BIND("StopUnknownCommand", dravnik.stopUnknownCommand, engine.stopOnUnknownCommand),
    DRAVNIK_BIND("MoveMouseBack", dravnik.moveMouseBack, engine.moveMouseBack),
    DRAVNIK_BIND("MoveMouseBeforeClick", dravnik.moveMouseBeforeClick, engine.moveMouseBeforeClick),
    DRAVNIK_BIND("ShowAllWindows", dravnik.showAllWindows, engine.showAllWindows),
    DRAVNIK_BIND("ShowRemainingWait", dravnik.showRemainingWait, engine.showRemainingWait),
    DRAVNIK_BIND("clrinvalid", loggingErrors.colourErrors, engine.logColourErrors),
    DRAVNIK_BIND("FileOpError", loggingErrors.fileErrors, engine.logFileErrors),
    DRAVNIK_BIND("ShowScriptProcessing", script.showScriptProcessing, engine.showScriptProcessing),
    DRAVNIK_BIND("ShowTimerVariable", script.showTimerVariable, engine.showTimerVariable),
    DRAVNIK_BIND("PauseSOnClientClose", script.pauseOnClientClose, engine.pauseOnClientClose),
    DRAVNIK_BIND("SendExDelayDef", script.sendExDelay, engine.sendExDelay),
    DRAVNIK_BIND("MouseClicksDelay", script.mouseClicksDelay, engine.mouseClickDelay),
    {"PauseNil", [](const Settings& s, OptionTargets& t) { t.engine.SetEmptyLinePause(s.script.emptyLineDelay); },
     [](Settings& s, const OptionTargets& t) { s.script.emptyLineDelay = t.engine.EmptyLinePause(); }},
    DRAVNIK_BIND("Number", client.versionIndex, engine.clientVersion),
    DRAVNIK_BIND("Jpg_quality", screenshots.jpgQuality, engine.screenshotQuality),

    // The client profiles: the custom column.
    {"CustomClient", [](const Settings& s, OptionTargets& t) { ApplyCustomClient(s.customClient, t.profiles); },
     nullptr},
};

#undef DRAVNIK_BIND

}  // namespace

// The span views the namespace-scope table, which lives for the whole program.
std::span<const OptionBinding> OptionBindings() { return kBindings; }

void ApplyOptions(const Settings& settings, OptionTargets& to) {
    // apply is called on every row with no null check, so each row needs one.
    for (const OptionBinding& b : kBindings) b.apply(settings, to);
}

void CaptureOptions(Settings& settings, const OptionTargets& from) {
    // Rows with a null capture are skipped, and their fields keep their values.
    for (const OptionBinding& b : kBindings)
        if (b.capture) b.capture(settings, from);
}

}  // namespace dravnik::ui
