// The settings file is edited by hand and may be damaged: any bytes must
// parse, write back to a file that reads the same, and give settings that
// survive a save and a second reading unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/ini_file.h"
#include "ui/settings.h"

namespace {

using dravnik::ui::IniFile;
using dravnik::ui::SaveContext;
using dravnik::ui::Settings;

std::string Fresh(const Settings& s) {
    IniFile ini;
    // Log window open and hotkeys on, so that every value is written.
    Settings all = s;
    all.hotkeys.enableHK = true;
    dravnik::ui::WriteAllSettings(ini, all, SaveContext{true, true, ""});
    dravnik::ui::WriteExitSettings(ini, all);
    dravnik::ui::WriteScriptTemplate(ini, all.scriptTemplate);
    dravnik::ui::WriteMacros(ini, all.macros, dravnik::ui::kMacroCount);
    return ini.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::Parse(bytes);

    // What was kept writes back to a file that reads the same: one round
    // reaches the fixed point.
    const std::string first = ini.Text();
    const IniFile again = IniFile::Parse(first);
    if (again.Text() != first) __builtin_trap();
    for (const auto& name : ini.SectionNames()) {
        const auto entries = ini.Entries(name);
        if (again.Entries(name) != entries) __builtin_trap();
        for (const auto& [key, value] : entries)
            if (!ini.Get(name, key)) __builtin_trap();
    }

    // Settings read from it, saved over it and read again are the same.
    Settings s;
    dravnik::ui::ReadSettings(ini, s);
    dravnik::ui::WriteAllSettings(ini, s, SaveContext{true, false, ""});
    dravnik::ui::WriteExitSettings(ini, s);
    Settings back;
    dravnik::ui::ReadSettings(IniFile::Parse(ini.Text()), back);
    const std::string expected = Fresh(s);
    if (Fresh(back) != expected) __builtin_trap();

    // And what a fresh file holds reads back as itself.
    Settings fresh;
    dravnik::ui::ReadSettings(IniFile::Parse(expected), fresh);
    if (Fresh(fresh) != expected) __builtin_trap();
    return 0;
}
