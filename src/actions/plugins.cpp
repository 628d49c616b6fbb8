#include "actions/plugins.h"

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <shared_mutex>
#include <utility>

#include "actions/plugin_interface.h"
#include "core/codepage.h"
#include "core/errors.h"
#include "core/script_engine.h"
#include "core/substitution.h"
#include "core/text.h"
#include "core/values.h"

namespace dravnik::actions {

struct PluginManager::Library {
    PluginLibrary info;
    platform::Handle module = 0;
    platform::LibraryService* service = nullptr;
    // Shared while one of its functions runs, exclusive while it is freed.
    std::shared_timed_mutex calls;
    std::atomic<bool> open{true};
    // What InitPlugin's Version points to. A plugin may keep the pointer
    // and read it later, so it lives as long as the library is loaded.
    double version = kPluginInterfaceVersion;
};

namespace {

using Library = PluginManager::Library;

// Export names are short; a "name" with no end this far is garbage.
constexpr std::size_t kMaxNameLength = 4096;
// Memory comes in pages of at least this size, so a read that stays inside
// one page is either all there or not at all.
constexpr std::uintptr_t kPage = 4096;
// How long Unload waits for a plugin call still running (a script that was
// told to stop at exit) before it leaves that library loaded.
constexpr auto kUnloadWait = std::chrono::seconds(5);

// ---------------------------------------------------------------- what a plugin hands out

template <typename T>
bool ReadValue(platform::LibraryService& libs, std::uintptr_t at, T& out) {
    return libs.ReadOwn(reinterpret_cast<const void*>(at), &out, sizeof out);
}

std::optional<std::string> ReadName(platform::LibraryService& libs, std::uintptr_t at) {
    std::string name;
    char chunk[64];
    while (name.size() < kMaxNameLength) {
        const std::uintptr_t p = at + name.size();
        if (p < at) return std::nullopt;
        std::size_t n = std::min<std::size_t>({sizeof chunk, kPage - p % kPage, kMaxNameLength - name.size()});
        if (!libs.ReadOwn(reinterpret_cast<const void*>(p), chunk, n)) {
            // Memory may be readable only up to the name's end.
            n = 1;
            if (!libs.ReadOwn(reinterpret_cast<const void*>(p), chunk, n)) return std::nullopt;
        }
        if (const void* zero = std::memchr(chunk, 0, n)) {
            name.append(chunk, static_cast<const char*>(zero) - chunk);
            return name;
        }
        name.append(chunk, n);
    }
    return std::nullopt;
}

// The names an InitPlugin result offers, in the order they are registered:
// FunctionCount counts down, so the last name comes first. Nothing when the
// record or a name cannot be read (a plugin that returned garbage).
std::optional<std::vector<std::string>> ReadFunctionNames(platform::LibraryService& libs, const tInitStruct* init) {
    tInitStruct record{};
    if (!init || !ReadValue(libs, reinterpret_cast<std::uintptr_t>(init), record)) return std::nullopt;
    const auto table = reinterpret_cast<std::uintptr_t>(record.FunctionNames);
    std::vector<std::string> names;
    for (std::uint32_t left = record.FunctionCount; left != 0; --left) {
        const std::uintptr_t index = left - 1;
        if (table == 0 || index > (UINTPTR_MAX - table) / sizeof(char*)) return std::nullopt;
        char* pointer = nullptr;
        if (!ReadValue(libs, table + index * sizeof(char*), pointer) || !pointer) return std::nullopt;
        auto name = ReadName(libs, reinterpret_cast<std::uintptr_t>(pointer));
        if (!name) return std::nullopt;
        names.push_back(std::move(*name));
    }
    return names;
}

template <typename F>
F Export(platform::LibraryService& libs, platform::Handle module, std::string_view name,
         std::string_view underscored) {
    platform::LibraryProc proc = libs.Symbol(module, name);
    if (!proc) proc = libs.Symbol(module, underscored);
    return reinterpret_cast<F>(proc);
}

// ---------------------------------------------------------------- faults

// A fault inside a plugin reads as the exception the plugin template's
// runtime would have raised for it: class name and message.
struct FaultText {
    std::uint32_t code;
    const char* className;
    const char* message;
};

constexpr std::uint32_t kAccessViolation = 0xC0000005;

constexpr FaultText kFaultTexts[] = {
    {0xC0000094, "EDivByZero", "Division by zero"},
    {0xC0000095, "EIntOverflow", "Integer overflow"},
    {0xC000008C, "ERangeError", "Range check error"},
    {0xC000008E, "EZeroDivide", "Floating point division by zero"},
    {0xC0000091, "EOverflow", "Floating point overflow"},
    {0xC0000093, "EUnderflow", "Floating point underflow"},
    {0xC000008D, "EInvalidOp", "Invalid floating point operation"},
    {0xC000008F, "EInvalidOp", "Invalid floating point operation"},
    {0xC0000090, "EInvalidOp", "Invalid floating point operation"},
    {0xC0000092, "EInvalidOp", "Invalid floating point operation"},
    {0xC00000FD, "EStackOverflow", "Stack overflow"},
    {0xC0000096, "EPrivilege", "Privileged instruction"},
    {0xC000013A, "EControlC", "Control-C hit"},
};

// Addresses as pointers print: all digits of the pointer width, upper case.
std::string AddressText(std::uintptr_t address) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%0*" PRIXPTR, static_cast<int>(2 * sizeof(void*)), address);
    return buffer;
}

core::ScriptError FaultError(const platform::LibraryFault& fault) {
    if (fault.code == kAccessViolation) {
        const char* access = fault.access == 1 ? "Write" : fault.access == 8 ? "Execution" : "Read";
        std::string text = "Access violation at address " + AddressText(fault.address);
        if (!fault.module.empty()) text += " in module '" + fault.module + "'";
        text += ". " + std::string(access) + " of address " + AddressText(fault.target);
        return core::ScriptError("EAccessViolation", text);
    }
    for (const FaultText& t : kFaultTexts)
        if (t.code == fault.code) return core::ScriptError(t.className, t.message);
    char code[16];
    std::snprintf(code, sizeof code, "%" PRIX32, fault.code);
    return core::ScriptError("EExternalException", std::string("External exception ") + code);
}

// ---------------------------------------------------------------- calls

struct InitCall {
    InitPluginFunction init;
    std::int32_t app;
    double* version;
    tInitStruct* result;
};

struct FunctionCall {
    PluginFunction function;
    tParamStruct* record;
};

std::string CallFunction(Library& lib, PluginFunction function, core::ValueCall& call) {
    // Plugins get texts of their own to read (or write) freely.
    std::string written = core::Trim(call.argument);
    std::string substituted = call.substitution.Param("calc " + written, -1);
    // Every call has its own record: scripts on several threads call
    // plugins at the same time. It is cleared whole, so a plugin that
    // leaves no zero returns its own text and nothing of an earlier call.
    auto record = std::make_unique<tParamStruct>();
    record->WindowHandle = call.target.LineWorkWindow.load();
    record->WindowPID = call.target.Binding().processId;
    record->ParamString = substituted.data();
    record->ParamStringOrig = written.data();

    std::shared_lock lock(lib.calls);
    if (!lib.open.load()) return {};  // unloaded meanwhile (the program is closing)
    if (!function) {
        // The plugin named a function it does not export: the call would
        // jump to address 0, and reads as that fault.
        throw FaultError(platform::LibraryFault{kAccessViolation, 0, {}, 0, 0});
    }
    FunctionCall c{function, record.get()};
    const auto fault = lib.service->Guarded(
        [](void* p) {
            auto* f = static_cast<FunctionCall*>(p);
            f->function(f->record);
        },
        &c);
    if (fault) throw FaultError(*fault);
    return std::string(record->Result, strnlen(record->Result, kPluginResultRead));
}

std::string JoinPath(std::string_view folder, std::string_view file) {
    std::string path(folder);
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    return path + std::string(file);
}

bool HasDllExtension(std::string_view file) {
    const std::size_t dot = file.rfind('.');
    return dot != std::string_view::npos && core::EqualsNoCase(file.substr(dot), ".dll");
}

}  // namespace

PluginManager::PluginManager(core::ValueRegistry& values, platform::Platform& platform)
    : values_(values), platform_(platform) {}

PluginManager::~PluginManager() { Unload(); }

void PluginManager::LoadProgramPlugins(platform::Hwnd appWindow, const NoticeLog& log) {
    Load(platform_.files->ProgramFolder() + std::string(kFolder), appWindow, log);
}

void PluginManager::Load(std::string_view folder, platform::Hwnd appWindow, const NoticeLog& log) {
    if (!loaded_.empty()) Unload();
    // The folder's listing order is the load order. The listing names every
    // entry; only names whose extension is ".dll", in any case, are taken.
    const auto entries = platform_.files->List(folder);
    if (!entries) return;
    const std::string path(folder);
    for (const platform::DirEntry& e : *entries)
        if (HasDllExtension(e.name)) LoadOne(path, e.name, appWindow, log);
}

void PluginManager::LoadOne(const std::string& folder, const std::string& file, platform::Hwnd appWindow,
                            const NoticeLog& log) {
    platform::LibraryService& libs = *platform_.libraries;
    auto lib = std::make_shared<Library>();
    lib->info.fileName = file;
    lib->info.base = file.substr(0, file.find('.'));
    lib->service = &libs;

    // The full path of the listed file: a path relative to the current
    // folder could load some other file of that name.
    lib->module = libs.Load(JoinPath(folder, file));
    std::string reason;
    std::vector<std::string> names;
    if (!lib->module) {
        reason = "Load failed.";
    } else if (const auto init = Export<InitPluginFunction>(libs, lib->module, "InitPlugin", "_InitPlugin"); !init) {
        reason = "'InitPlugin' not found.";
    } else {
        InitCall c{init, static_cast<std::int32_t>(appWindow), &lib->version, nullptr};
        const auto fault = libs.Guarded(
            [](void* p) {
                auto* i = static_cast<InitCall*>(p);
                i->result = i->init(i->app, 0, i->version);
            },
            &c);
        std::optional<std::vector<std::string>> offered;
        if (!fault) offered = ReadFunctionNames(libs, c.result);
        if (offered) names = std::move(*offered);
        else reason = "Call 'InitPlugin' failed.";
    }

    // A library that offers no function is not kept (FunctionCount 0 has no
    // reason of its own: the line ends after the file name).
    if (names.empty()) {
        if (lib->module) libs.Free(lib->module);
        if (log) log("Error loading plugin: " + core::Cp1251ToUtf8(file) + ". " + reason);
        return;
    }
    for (const std::string& name : names) {
        const auto function = reinterpret_cast<PluginFunction>(libs.Symbol(lib->module, name));
        values_.AddFunction(lib->info.base + "." + name,
                            {core::ValueForm::Call, true,
                             [lib, function](core::ValueCall& call) { return CallFunction(*lib, function, call); }});
        lib->info.functions.push_back(name);
    }
    loaded_.push_back(lib);
    if (log) log("Plugin loaded: " + core::Cp1251ToUtf8(file) + ". " + std::to_string(names.size()) + " functions found");
}

void PluginManager::Unload() {
    for (const auto& lib : loaded_) {
        values_.RemoveFunctions(lib->info.base);
        lib->open = false;
        std::unique_lock lock(lib->calls, std::defer_lock);
        if (!lock.try_lock_for(kUnloadWait)) continue;  // still running plugin code: never free it under a call
        if (auto done = Export<DonePluginFunction>(*lib->service, lib->module, "DonePlugin", "_DonePlugin")) {
            // Its errors are ignored.
            (void)lib->service->Guarded([](void* p) { (*static_cast<DonePluginFunction*>(p))(); }, &done);
        }
        lib->service->Free(lib->module);
    }
    loaded_.clear();
}

std::vector<PluginLibrary> PluginManager::Libraries() const {
    std::vector<PluginLibrary> out;
    for (const auto& lib : loaded_) out.push_back(lib->info);
    return out;
}

std::vector<PluginMenu> PluginManager::Menu() const {
    std::vector<PluginMenu> menu;
    for (auto lib = loaded_.rbegin(); lib != loaded_.rend(); ++lib) {
        const PluginLibrary& info = (*lib)->info;
        PluginMenu m{info.base, {}};
        for (auto f = info.functions.rbegin(); f != info.functions.rend(); ++f)
            m.items.push_back({*f + " ()", info.base + "." + *f + " ()"});
        menu.push_back(std::move(m));
    }
    return menu;
}

}  // namespace dravnik::actions
