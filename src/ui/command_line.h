// The program's command line: "/c" client path, "/i" settings file, "/r"
// slot to run, "/s" script file; anything else is reported by position.
#pragma once

#include <string>
#include <vector>

namespace dravnik::ui {

// A parameter that is none of the switches, with its 1-based position.
struct BadParameter {
    int position = 0;
    std::string text;
    bool operator==(const BadParameter&) const = default;
};

struct CommandLine {
    std::string clientPath;            // /c
    std::string settingsFile;          // /i
    std::vector<int> runSlots;         // /r, only 0 to 99
    std::vector<std::string> scripts;  // /s, in order
    std::vector<BadParameter> errors;
};

// "Error in command line parameters (N):\r\n" + the parameter, in the
// language in force (text 408), UTF-8.
std::string CommandLineError(const BadParameter& bad);

// `args` without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace dravnik::ui
