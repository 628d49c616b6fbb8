// Plugin libraries: the DLLs of the program's "Plugins" folder. Each one
// names its functions in InitPlugin; every function becomes a reserved word
// "base.function" (lower-case, base = the file name up to its first "."),
// which scripts call inside any parameter as base.function(arguments) and
// whose result text replaces the call.
//
// The main window owns one PluginManager for the process: it loads the
// plugins at start-up, reads Menu() for the editor's Plugins menu, shows
// SampleText() in the plugin sample window, and unloads at exit. Load and
// Unload change the engine's reserved words, so they run on the main thread
// while no script runs a line; Unload also waits (a few seconds at most)
// for plugin calls still in progress before it frees a library.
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

    // Loads every ".dll" of the folder (plugins loaded before are unloaded
    // first) and logs one line per file: "Plugin loaded: ..." or "Error
    // loading plugin: ...". appWindow goes to InitPlugin as App.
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

    // The source of the sample plugin (C), lines ending in "\n".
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
