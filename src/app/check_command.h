// dravnik-run --check: the findings of a script file without running it,
// one line each, and the exit status 0 when there are none, 1 otherwise.
#pragma once

#include <string>

#include "app/console_host.h"
#include "core/script_check.h"
#include "core/script_engine.h"

namespace dravnik::app {

// Checks the script of slot 0 against the file of procedures in slot 99
// (when one is loaded) and prints each finding:
//   line 3: stops [440]: Can't find end of While 'End_While', check the script
// then "<file>: N findings" (or "no findings"). Returns the exit status.
int CheckLoadedScript(core::ScriptEngine& engine, ConsoleHost& host, const std::string& file,
                      const core::CheckOptions& options);

// One finding as the runner prints it; a message of several lines goes on
// on lines indented by four blanks.
std::string FindingLine(const core::Finding& finding);

}  // namespace dravnik::app
