/*
 * Plugins that go wrong while they load, one DLL per way, chosen by the
 * macro the build defines:
 *   BROKEN_NO_INIT      exports a function but no InitPlugin
 *   BROKEN_INIT_CRASH   InitPlugin writes to address 0
 *   BROKEN_BAD_RECORD   InitPlugin returns a pointer to nothing
 *   BROKEN_BAD_NAMES    the names table lies in memory that is not there
 *   BROKEN_EMPTY        FunctionCount 0 (and a DonePlugin that must not run)
 *   BROKEN_UNDERSCORE   a working plugin exporting _InitPlugin and _DonePlugin
 * The DonePlugins count their calls in DRAVNIK_WINTEST_DONE, as WinTest.dll.
 */
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "test_plugin.h"

PLUGIN_EXPORT unsigned char PLUGIN_CALL Function(tParamStruct* ps) {
    snprintf(ps->Result, sizeof ps->Result, "function(%s)", ps->ParamString);
    return 1;
}

#if !defined(BROKEN_NO_INIT)

static char* names[] = {"Function"};
static tInitStruct initStruct;

static void CountDone(void) {
    char text[16] = "0";
    GetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", text, sizeof text);
    snprintf(text, sizeof text, "%d", atoi(text) + 1);
    SetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", text);
}

#endif

#if defined(BROKEN_UNDERSCORE)

PLUGIN_EXPORT tInitStruct* PLUGIN_CALL _InitPlugin(int32_t App, int32_t Scr, double* Version) {
    (void)App;
    (void)Scr;
    (void)Version;
    initStruct.FunctionCount = 1;
    initStruct.FunctionNames = names;
    return &initStruct;
}

PLUGIN_EXPORT void PLUGIN_CALL _DonePlugin(void) { CountDone(); }

#elif !defined(BROKEN_NO_INIT)

PLUGIN_EXPORT tInitStruct* PLUGIN_CALL InitPlugin(int32_t App, int32_t Scr, double* Version) {
    (void)App;
    (void)Scr;
    (void)Version;
    initStruct.FunctionCount = 1;
    initStruct.FunctionNames = names;
#if defined(BROKEN_INIT_CRASH)
    {
        volatile int* volatile nowhere = 0;
        *nowhere = 1;
    }
#elif defined(BROKEN_BAD_RECORD)
    return (tInitStruct*)(uintptr_t)16;
#elif defined(BROKEN_BAD_NAMES)
    /* Reserved, never committed: nothing there to read, and nothing else
     * can be put there either. */
    initStruct.FunctionNames = (char**)VirtualAlloc(NULL, 4096, MEM_RESERVE, PAGE_NOACCESS);
#elif defined(BROKEN_EMPTY)
    initStruct.FunctionCount = 0;
#endif
    return &initStruct;
}

PLUGIN_EXPORT void PLUGIN_CALL DonePlugin(void) { CountDone(); }

#endif
