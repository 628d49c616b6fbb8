// Plugin libraries: the DLLs of the program's "Plugins" folder. Each one
// names its functions in InitPlugin; every function becomes a reserved word
// "base.function" (lower-case, base = the file name up to its first "."),
// which scripts call inside any parameter as base.function(arguments) and
// whose result text replaces the call.
//
// There is one PluginManager for the process, owned by the ready engine
// (engine_setup.h), made after the script engine and destroyed before it:
//
//   actions::PluginManager& plugins = ready.Plugins();
//   // start-up, on the main thread, before any script starts (so before
//   // the slots named on the command line are started):
//   plugins.LoadProgramPlugins(appWindow, [&host](std::string_view line) { host.LogNotice(line); });
//   editor.SetPlugins(plugins.Menu());           // the editor's Plugins submenu
//   sampleMemo.SetText(PluginManager::SampleText());  // the plugin sample window
//   // exit, on the main thread, after engine.ShutdownAll():
//   plugins.Unload();                            // the ready engine unloads as well
//
// Load and Unload add and remove reserved words of the engine, which the
// script threads read without a lock while they substitute a line: both
// must run while no script thread runs (before the first script starts,
// and after every script has been stopped). Calls themselves may come
// from any number of script threads at once. A call still inside a plugin
// when Unload comes (a script thread suspended in it) is waited for a few
// seconds; a library whose call does not come back is left loaded rather
// than freed under it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace dravnik::core {
class ValueRegistry;
}

namespace dravnik::actions {

struct PluginLibrary {
    std::string fileName;                // as the folder lists it: "MyPlug.dll"
    std::string base;                    // up to the first ".": "MyPlug"
    std::vector<std::string> functions;  // as the plugin names them, in registration order
};

struct PluginMenuItem {
    std::string caption;     // "Function1 ()"
    std::string insertText;  // "MyPlug.Function1 ()", put at the editor's caret
};

struct PluginMenu {
    std::string caption;  // "MyPlug"
    std::vector<PluginMenuItem> items;
};

class PluginManager {
public:
    // Receives the program's own time-stamped notice lines (slot 0's log).
    using NoticeLog = std::function<void(std::string_view)>;

    PluginManager(core::ValueRegistry& values, platform::Platform& platform);
    ~PluginManager();  // unloads
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    // The folder of the program's plugins, below the program's folder.
    static constexpr std::string_view kFolder = "Plugins";

    // Loads the plugins of the "Plugins" folder next to the program: Load
    // of ProgramFolder() + "Plugins".
    void LoadProgramPlugins(platform::Hwnd appWindow, const NoticeLog& log);
    // Loads every ".dll" of the folder (plugins loaded before are unloaded
    // first) and logs one line per file, without a time stamp: "Plugin
    // loaded: MyPlug.dll. 2 functions found" or "Error loading plugin:
    // Bad.dll. Load failed." appWindow goes to InitPlugin as App. A folder
    // that does not exist loads nothing and logs nothing.
    void Load(std::string_view folder, platform::Hwnd appWindow, const NoticeLog& log);
    // Calls each library's DonePlugin, frees it and removes its words, in
    // load order.
    void Unload();

    // The loaded libraries in load order.
    std::vector<PluginLibrary> Libraries() const;
    // The Plugins menu in the order it shows: every library's submenu and
    // every function's item is inserted at the top, so the last library
    // loaded comes first and the functions keep the order the plugin named
    // them in.
    std::vector<PluginMenu> Menu() const;

    // The source of the sample plugin (C), lines ending in "\n" (a Windows
    // edit control wants "\r\n"), plain ASCII.
    static std::string_view SampleText();

    struct Library;

private:
    void LoadOne(const std::string& folder, const std::string& file, platform::Hwnd appWindow,
                 const NoticeLog& log);

    core::ValueRegistry& values_;
    platform::Platform& platform_;
    std::vector<std::shared_ptr<Library>> loaded_;
};

}  // namespace dravnik::actions
