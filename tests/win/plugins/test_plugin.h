/*
 * The plugin records as a plugin sees them, for the test plugins (the
 * sample plugin spells them out itself, as a plugin writer would).
 */
#ifndef DRAVNIK_TEST_PLUGIN_H
#define DRAVNIK_TEST_PLUGIN_H

#include <stdint.h>

#ifdef _WIN64
#define PLUGIN_CALL
#else
#define PLUGIN_CALL __stdcall
#endif
#define PLUGIN_EXPORT __declspec(dllexport)

#pragma pack(push, 1)
typedef struct {
    uint32_t FunctionCount;
    char** FunctionNames;
} tInitStruct;

typedef struct {
    uint32_t WindowHandle;
    uint32_t WindowPID;
    uint32_t Reserved;
    char* ParamString;
    char* ParamStringOrig;
    char Result[32768];
} tParamStruct;
#pragma pack(pop)

#endif
