/*
 * WinTest.dll: a plugin for the Windows tests. Echo shows what a call
 * receives; Crash, Overflow and Divide fail the way careless plugins do;
 * Handled faults inside the system and lets the system's own handler deal
 * with it; Garbage fills Result without a closing zero; Version reads the
 * version through the pointer InitPlugin kept; Missing is named but not
 * exported. DonePlugin counts its calls in the environment variable
 * DRAVNIK_WINTEST_DONE, which the test reads after the library is gone.
 */
#include <windows.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "test_plugin.h"

static char* names[] = {"Echo", "Crash", "Overflow", "Divide", "Handled", "Garbage", "Version", "Missing"};
static double* keptVersion;
static tInitStruct initStruct;
static volatile int depthLimit = 1 << 30;
static volatile int divisor = 0;

PLUGIN_EXPORT tInitStruct* PLUGIN_CALL InitPlugin(int32_t App, int32_t Scr, double* Version) {
    (void)App;
    (void)Scr;
    keptVersion = Version;
    initStruct.FunctionCount = sizeof names / sizeof names[0];
    initStruct.FunctionNames = names;
    return &initStruct;
}

PLUGIN_EXPORT void PLUGIN_CALL DonePlugin(void) {
    char text[16] = "0";
    GetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", text, sizeof text);
    snprintf(text, sizeof text, "%d", atoi(text) + 1);
    SetEnvironmentVariableA("DRAVNIK_WINTEST_DONE", text);
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Echo(tParamStruct* ps) {
    snprintf(ps->Result, sizeof ps->Result, "%s|%s|%lu|%lu", ps->ParamString, ps->ParamStringOrig,
             (unsigned long)ps->WindowHandle, (unsigned long)ps->WindowPID);
    return 1;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Crash(tParamStruct* ps) {
    volatile int* volatile nowhere = 0;
    *nowhere = (int)strlen(ps->ParamString);
    return 1;
}

static int Deep(volatile char* previous, int n) {
    volatile char buffer[4096];
    buffer[0] = previous ? previous[0] : (char)n;
    return n < depthLimit ? Deep(buffer, n + 1) + buffer[1] : 0;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Overflow(tParamStruct* ps) {
    snprintf(ps->Result, sizeof ps->Result, "%d", Deep(0, 1));
    return 1;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Divide(tParamStruct* ps) {
    snprintf(ps->Result, sizeof ps->Result, "%d", 10 / divisor);
    return 1;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Handled(tParamStruct* ps) {
    /* lstrlenA guards itself: a bad pointer gives 0, not a fault. */
    snprintf(ps->Result, sizeof ps->Result, "handled %d", lstrlenA((const char*)16));
    return 1;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Garbage(tParamStruct* ps) {
    memset(ps->Result, 'x', sizeof ps->Result);
    return 1;
}

PLUGIN_EXPORT unsigned char PLUGIN_CALL Version(tParamStruct* ps) {
    snprintf(ps->Result, sizeof ps->Result, "%g", *keptVersion);
    return 1;
}
