// The settings file on disk: where it is, loading it at start-up, and the
// moments it is written. It is open only for one reading or one writing;
// every write reads the file as it is now, changes it, and writes it back
// through a temporary file that replaces the old one, so a crash during the
// write leaves the old file or the new one, never half of one.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "ui/ini_file.h"
#include "ui/settings.h"

namespace dravnik::ui {

inline constexpr char kSettingsFileName[] = "dravnik.ini";
// Shown (in a box titled kErrorTitle) when a save is refused because
// start-up did not run to its end, and when the writes at exit fail.
inline constexpr char kSettingsNotSavedMessage[] = "Settings not loaded correctly. Not saved.";
inline constexpr char kErrorOnExitMessage[] = "Error on exit";
// A save that could not read or write the file (no text of its own in the
// program's tables; a failed save must not pass silently).
inline constexpr char kCantSaveSettingsMessage[] = "Can't save settings";

// The file named by "/i" on the command line, else "dravnik.ini" in the
// program folder.
std::string SettingsFilePath(std::string_view programFolder, std::string_view commandLineFile);

enum class LoadStatus {
    Loaded,       // read; see badValues and junkLines for damage
    Missing,      // no file yet (the first start): every setting at its default
    Empty,        // nothing but blanks: defaults
    NotSettings,  // text without any section, or binary: defaults; the first
                  //   save keeps the old file as the path + ".bak"
    Unreadable,   // the file exists but could not be read: defaults
};

struct LoadResult {
    LoadStatus status = LoadStatus::Missing;
    std::vector<BadValue> badValues;  // values that could not be converted; they took their defaults
    std::size_t junkLines = 0;        // lines that are neither section, key nor comment
    IniEncoding encoding = IniEncoding::Ansi;
    // Nothing worth telling the user: a clean file, or none yet.
    bool Clean() const {
        return (status == LoadStatus::Loaded || status == LoadStatus::Missing) && badValues.empty() && junkLines == 0;
    }
};

// Start-up: `s` becomes the defaults with the file's values over them. Never
// fails; what went wrong is in the result, for a message if the caller wants.
LoadResult LoadSettingsFile(platform::FileService& files, std::string_view path, Settings& s);
// A short English description of a load that was not clean, naming the
// file; empty for a clean one.
std::string DescribeLoad(const LoadResult& result, std::string_view path);

enum class SaveStatus {
    Written,     // the file was replaced
    Unchanged,   // nothing differed; the file was left alone
    Refused,     // start-up is not complete (kSettingsNotSavedMessage); the file was left alone
    ReadFailed,  // the file exists but could not be read; left alone rather than lose what it holds
    WriteFailed, // the new file could not be written; the old one is as it was
};

// One change of the settings file: read it as it is now (a missing file is
// an empty one), apply `change`, and write it back if anything changed.
SaveStatus EditSettingsFile(platform::FileService& files, std::string_view path,
                            const std::function<void(IniFile&)>& change);

// "Save settings": every section (WriteAllSettings), and the client path into
// the game's registry key. Refused until start-up is complete.
SaveStatus SaveAllSettings(platform::Platform& platform, std::string_view path, const Settings& s,
                           const SaveContext& context);

// The writes of shutdown, unless the user chose "Exit without save" (then
// do not call this): the exit keys (WriteExitSettings) and, when SaveOnExit
// is on, every section as "Save settings" does, in one write. When the full
// save is refused the exit keys are still written and `fullSaveRefused` is
// set. A failure is told with kErrorOnExitMessage.
SaveStatus SaveSettingsAtExit(platform::Platform& platform, std::string_view path, const Settings& s,
                              const SaveContext& context, bool* fullSaveRefused = nullptr);

// "Save script template": section ScriptTemplate anew.
SaveStatus SaveScriptTemplate(platform::FileService& files, std::string_view path,
                              const std::vector<std::string>& lines);
// "Save macro messages": sections Makros_1 .. Makros_11.
SaveStatus SaveMacroMessages(platform::FileService& files, std::string_view path,
                             const std::array<MacroSettings, kMacroCount>& macros);
// The macro panel's own reading of its sections; defaults where the file
// has nothing.
void LoadMacroMessages(platform::FileService& files, std::string_view path,
                       std::array<MacroSettings, kMacroCount>& macros);

// The client path into the game's registry key (local machine
// "Software\Origin Worlds Online\Ultima Online\1.0"): "ExePath" the path,
// "InstCDPath" its folder with the trailing backslash. Failures are
// ignored; an empty path writes nothing, so a cleared field does not wipe
// the game's own entry.
void WriteClientRegistry(platform::RegistryService& registry, std::string_view clientPath);

}  // namespace dravnik::ui
