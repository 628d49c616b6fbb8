// The records and exports a plugin library shares with the program. Plugins
// are written against this layout (see plugin_sample.c, which the program
// shows as its plugin sample), so nothing here may move.
//
// 32-bit: the system's standard calling convention, records packed.
// 64-bit: the same fields in the same order, packed, pointers 8 bytes wide
// (the one calling convention of x64).
#pragma once

#include <cstddef>
#include <cstdint>

namespace dravnik::actions {

#if defined(_WIN32) && defined(__i386__)
#define DRAVNIK_PLUGIN_CALL __stdcall
#else
#define DRAVNIK_PLUGIN_CALL
#endif

// What a plugin passes to InitPlugin, compared by plugins with the version
// they need.
constexpr double kPluginInterfaceVersion = 2.19;

// The plugin writes its result here; the program reads at most this many
// characters of it, up to the first zero.
constexpr std::size_t kPluginResultSize = 32768;
constexpr std::size_t kPluginResultRead = 32762;

#pragma pack(push, 1)

struct tInitStruct {
    std::uint32_t FunctionCount;  // 0 makes the program unload the library
    // FunctionCount pointers to zero-terminated names; the 32-bit value just
    // before the first pointer holds their number (the layout of a dynamic
    // array of the plugin template's language; the program does not read it).
    char** FunctionNames;
};

struct tParamStruct {
    std::uint32_t WindowHandle;   // the calling script's work window, 0 when none
    std::uint32_t WindowPID;      // its process id
    std::uint32_t Reserved;
    char* ParamString;            // the arguments with values substituted
    char* ParamStringOrig;        // the arguments as written
    char Result[kPluginResultSize];
};

#pragma pack(pop)

static_assert(offsetof(tParamStruct, ParamString) == 12);
static_assert(offsetof(tParamStruct, ParamStringOrig) == 12 + sizeof(void*));
static_assert(offsetof(tParamStruct, Result) == 12 + 2 * sizeof(void*));
static_assert(sizeof(tInitStruct) == 4 + sizeof(void*));

using InitPluginFunction = tInitStruct*(DRAVNIK_PLUGIN_CALL*)(std::int32_t app, std::int32_t scr, double* version);
using DonePluginFunction = void(DRAVNIK_PLUGIN_CALL*)();
// Its result (a one-byte boolean) is ignored.
using PluginFunction = std::uint8_t(DRAVNIK_PLUGIN_CALL*)(tParamStruct* record);

}  // namespace dravnik::actions
