// The program's command line: "/c" client path, "/i" settings file, "/r"
// slot to run, "/s" script file; anything else is reported by position.
#pragma once

#include <string>
#include <vector>

namespace dravnik::ui {

struct CommandLine {
    std::string clientPath;            // /c
    std::string settingsFile;          // /i
    std::vector<int> runSlots;         // /r, only 0 to 99
    std::vector<std::string> scripts;  // /s, in order
    // "Error in command line parameters (N):\r\n" + the parameter, one per bad one.
    std::vector<std::string> errors;
};

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace dravnik::ui
