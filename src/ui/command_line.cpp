/*
 * Sorts each argument into the CommandLine by the letter after a leading slash, in either case,
 * and takes the rest of the argument as its value.
 */
#include "ui/command_line.h"

#include "core/codepage.h"
#include "core/text.h"
#include "core/texts.h"

namespace dravnik::ui {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine c;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Arguments shorter than two characters, or without a leading slash, get letter '\0' and
        // land in errors. "/R12" gives 'r' with value "12"; "/s" alone gives an empty script name.
        const char letter = a.size() >= 2 && a[0] == '/' ? core::ToLower(a[1]) : '\0';
        const std::string value = a.size() > 2 ? a.substr(2) : std::string();
        switch (letter) {
            case 'c': c.clientPath = value; break;
            case 'i': c.settingsFile = value; break;
            case 'r':
                // Other slot numbers, and words that are no number, are ignored.
                if (const auto n = core::ToInt(value); n && *n >= 0 && *n <= 99) c.runSlots.push_back(*n);
                break;
            case 's': c.scripts.push_back(value); break;
            default:
                c.errors.push_back({static_cast<int>(i + 1), a});
                break;
        }
    }
    return c;
}

std::string CommandLineError(const BadParameter& bad) {
    return core::Text(408) + std::to_string(bad.position) + "):\r\n" + core::Cp1251ToUtf8(bad.text);
}

}  // namespace dravnik::ui
