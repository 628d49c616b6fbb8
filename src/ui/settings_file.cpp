/*
 * Finds, loads and saves the settings file through the platform's file and registry services, and
 * turns load outcomes into messages for the user. Loading resets the model to defaults, parses the
 * file and reads the sections only when the parse found at least one. Every save goes through
 * EditSettingsFile: it opens the current file, lets a callback change the parsed copy, and writes
 * the whole text atomically only when something changed or the file is being replaced. Full saves
 * are refused until start-up has completed, and they write the client path to the registry before
 * touching the file.
 */
#include "ui/settings_file.h"


namespace dravnik::ui {

namespace {

constexpr char kGameRegistryKey[] = "Software\\Origin Worlds Online\\Ultima Online\\1.0";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The file as it is on disk, parsed. A file that holds something but no
// section is not ours; it is kept aside before it is written over.
enum class Opened { Ok, ReadFailed, NotSettings };

// Resets ini first, so a missing file gives an empty IniFile and Ok. A file that holds lines but
// no section is emptied again and reported as NotSettings. The parse report is copied out only
// when a pointer is given.
Opened Open(platform::FileService& files, std::string_view path, IniFile& ini, IniReport* report = nullptr) {
    ini = IniFile{};
    if (!files.Exists(path)) return Opened::Ok;
    const auto data = files.ReadAll(path);
    if (!data) return Opened::ReadFailed;
    IniReport r;
    ini = IniFile::Parse(*data, &r);
    if (report) *report = r;
    if (r.lines > 0 && r.sections == 0) {
        ini = IniFile{};
        return Opened::NotSettings;
    }
    return Opened::Ok;
}

}  // namespace

std::string SettingsFilePath(std::string_view programFolder, std::string_view commandLineFile) {
    if (!commandLineFile.empty()) return std::string(commandLineFile);
    std::string path(programFolder);
    // Adds a backslash only when the folder does not already end in a separator: "C:\\Prog"
    // becomes "C:\\Prog\\" plus the file name, while "C:/Prog/" is kept as it is. An empty folder
    // gives the bare file name.
    if (!path.empty() && !IsSeparator(path.back())) path += '\\';
    return path + kSettingsFileName;
}

LoadResult LoadSettingsFile(platform::FileService& files, std::string_view path, Settings& s) {
    // The model is reset before any check, so every early return leaves it holding defaults.
    s = Settings{};
    LoadResult result;
    if (!files.Exists(path)) {
        result.status = LoadStatus::Missing;
        return result;
    }
    const auto data = files.ReadAll(path);
    if (!data) {
        result.status = LoadStatus::Unreadable;
        return result;
    }
    IniReport report;
    const IniFile ini = IniFile::Parse(*data, &report);
    result.encoding = report.encoding;
    result.junkLines = report.junkLines;
    // Zero lines counts as Empty before sections are checked. Encoding and junk lines are reported
    // in every parsed case, but ReadSettings runs only for Loaded.
    if (report.lines == 0) {
        result.status = LoadStatus::Empty;
    } else if (report.sections == 0) {
        result.status = LoadStatus::NotSettings;
    } else {
        result.status = LoadStatus::Loaded;
        result.badValues = ReadSettings(ini, s);
    }
    return result;
}

std::string DescribeLoad(const LoadResult& result, std::string_view path) {
    const std::string file(path);
    switch (result.status) {
        // A missing file gives no message and falls through to the empty return.
        case LoadStatus::Missing: break;
        case LoadStatus::Empty: return "The settings file " + file + " is empty. Default settings are used.";
        case LoadStatus::Unreadable: return "The settings file " + file + " cannot be read. Default settings are used.";
        case LoadStatus::NotSettings:
            return "The file " + file + " is not a settings file. Default settings are used; the file will be kept " +
                   "as " + file + ".bak when the settings are saved.";
        case LoadStatus::Loaded: {
            std::string text;
            if (!result.badValues.empty()) {
                text = "Some values in the settings file " + file + " cannot be read; their defaults are used:";
                // At most ten bad values are listed; for example, 13 of them give ten lines
                // followed by "... 3 more".
                constexpr std::size_t kShown = 10;
                for (std::size_t i = 0; i < result.badValues.size() && i < kShown; ++i) {
                    const auto& b = result.badValues[i];
                    text += "\r\n[" + b.section + "] " + b.key + "=" + b.text;
                }
                if (result.badValues.size() > kShown)
                    text += "\r\n... " + std::to_string(result.badValues.size() - kShown) + " more";
            }
            // The junk-line note goes on its own line after any bad values; the text stays empty
            // when there is neither.
            if (result.junkLines > 0) {
                if (!text.empty()) text += "\r\n";
                text += "The settings file " + file + " has " + std::to_string(result.junkLines) +
                        " lines that are not settings; they are kept as they are.";
            }
            return text;
        }
    }
    return {};
}

SaveStatus EditSettingsFile(platform::FileService& files, std::string_view path,
                            const std::function<void(IniFile&)>& change) {
    IniFile ini;
    const Opened opened = Open(files, path, ini);
    if (opened == Opened::ReadFailed) return SaveStatus::ReadFailed;
    // If the backup copy fails, the save stops before the foreign file is written over.
    if (opened == Opened::NotSettings) {
        // Someone's file under the settings name (a wrong "/i", say): keep it.
        if (!files.Copy(path, std::string(path) + ".bak", false)) return SaveStatus::WriteFailed;
    }
    // Clearing the flag first makes Modified reflect only the callback's edits. A NotSettings file
    // is rewritten even when nothing changed, because its content was dropped.
    ini.ClearModified();
    change(ini);
    if (!ini.Modified() && opened == Opened::Ok) return SaveStatus::Unchanged;
    return files.WriteAllAtomic(path, ini.Text()) ? SaveStatus::Written : SaveStatus::WriteFailed;
}

SaveStatus SaveAllSettings(platform::Platform& platform, std::string_view path, const Settings& s,
                           const SaveContext& context) {
    // A refused save touches neither the registry nor the file.
    if (!context.startupComplete) return SaveStatus::Refused;
    WriteClientRegistry(*platform.registry, context.clientPath);
    return EditSettingsFile(*platform.files, path, [&](IniFile& ini) { WriteAllSettings(ini, s, context); });
}

SaveStatus SaveSettingsAtExit(platform::Platform& platform, std::string_view path, const Settings& s,
                              const SaveContext& context, bool* fullSaveRefused) {
    // The exit keys and the full save share one edit and a single write. fullSaveRefused tells the
    // caller that SaveOnExit was on but start-up had not finished.
    const bool full = s.dravnik.saveOnExit && context.startupComplete;
    if (fullSaveRefused) *fullSaveRefused = s.dravnik.saveOnExit && !context.startupComplete;
    if (full) WriteClientRegistry(*platform.registry, context.clientPath);
    return EditSettingsFile(*platform.files, path, [&](IniFile& ini) {
        WriteExitSettings(ini, s);
        if (full) WriteAllSettings(ini, s, context);
    });
}

SaveStatus SaveScriptTemplate(platform::FileService& files, std::string_view path,
                              const std::vector<std::string>& lines) {
    return EditSettingsFile(files, path, [&](IniFile& ini) { WriteScriptTemplate(ini, lines); });
}

SaveStatus SaveMacroMessages(platform::FileService& files, std::string_view path,
                             const std::array<MacroSettings, kMacroCount>& macros) {
    return EditSettingsFile(files, path, [&](IniFile& ini) { WriteMacros(ini, macros); });
}

void LoadMacroMessages(platform::FileService& files, std::string_view path,
                       std::array<MacroSettings, kMacroCount>& macros) {
    IniFile ini;
    // The Open status is ignored: a missing, unreadable or foreign file leaves ini empty for
    // ReadMacros.
    Open(files, path, ini);
    ReadMacros(ini, macros);
}

void WriteClientRegistry(platform::RegistryService& registry, std::string_view clientPath) {
    // An empty path writes nothing. InstCDPath keeps the folder with its trailing separator:
    // "C:\\UO\\client.exe" gives "C:\\UO\\". A path without a separator writes only ExePath.
    if (clientPath.empty()) return;
    registry.WriteString(platform::RegistryRoot::LocalMachine, kGameRegistryKey, "ExePath", clientPath);
    const auto slash = clientPath.find_last_of("\\/");
    if (slash != std::string_view::npos)
        registry.WriteString(platform::RegistryRoot::LocalMachine, kGameRegistryKey, "InstCDPath",
                             clientPath.substr(0, slash + 1));
}

}  // namespace dravnik::ui
