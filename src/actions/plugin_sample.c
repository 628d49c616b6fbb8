/*
 * Dravnik plugin sample (C)
 *
 * A plugin is a DLL in the folder "Plugins" next to dravnik.exe. At start-up
 * Dravnik loads every ".dll" there, calls its InitPlugin and registers each
 * function it names as a script word made of the file name up to its first
 * ".", a full stop and the function name, in lower case. Built as Sample.dll,
 * this file gives scripts the words sample.echo, sample.written,
 * sample.window and sample.table:
 *
 *     set $a sample.echo(#hits of $max)     // the arguments, values substituted
 *     msg sample.written(#hits of $max)     // the arguments as written
 *     set %t sample.table(x)                // a 2 x 2 array
 *
 * A call's result text replaces the call in the script line, like a
 * built-in function's value. A call without parentheses gets empty
 * arguments.
 *
 * Build (MinGW-w64):
 *     64-bit:  x86_64-w64-mingw32-gcc -O2 -shared -o Sample.dll plugin_sample.c
 *     32-bit:  i686-w64-mingw32-gcc -O2 -shared -o Sample.dll plugin_sample.c -Wl,--kill-at
 * (--kill-at exports InitPlugin instead of its decorated stdcall name.) With
 * other compilers export the undecorated names InitPlugin, DonePlugin and
 * your functions, for example with a .def file. Dravnik also accepts the
 * names _InitPlugin and _DonePlugin.
 *
 * The interface
 *
 * 32-bit: every export uses the standard system calling convention
 * (stdcall) and the records are packed (no padding). 64-bit: the same
 * fields in the same order, packed, with pointers 8 bytes wide; x64 has
 * one calling convention.
 *
 *   tInitStruct* InitPlugin(int32 App, int32 Scr, double* Version)
 *       App: Dravnik's application window. Scr: 0 (reserved).
 *       Version: the interface version, 2.19; compare it with the version
 *       you need. Return a record that stays valid until DonePlugin.
 *       FunctionCount 0 makes Dravnik unload the library again.
 *
 *   void DonePlugin(void)                       optional
 *       Called before the library is freed when Dravnik closes.
 *
 *   BOOLEAN Function(tParamStruct* AdressPS)    one per name offered
 *       Write the result text, zero-terminated, into Result. Dravnik clears
 *       Result before the call and reads at most 32762 characters of it, up
 *       to the first zero. The returned value is ignored.
 *
 * tInitStruct                         32-bit offset   64-bit offset
 *     uint32  FunctionCount           0               0
 *     char**  FunctionNames           4               4
 * FunctionNames points to FunctionCount pointers to zero-terminated names.
 * The 32-bit value just before the first pointer holds their number (the
 * layout of a dynamic array in Dravnik's original plugin template); keep it
 * for plugins that are read by other tools, Dravnik itself does not read it.
 *
 * tParamStruct                        32-bit offset   64-bit offset
 *     uint32  WindowHandle            0               0    the script's work window, 0 when none
 *     uint32  WindowPID               4               4    the process id of that window
 *     uint32  Reserved                8               8
 *     char*   ParamString             12              12   the arguments, values substituted
 *     char*   ParamStringOrig         16              20   the arguments as written
 *     char    Result[32768]           20              28   your result text
 *
 * The arguments are the text between the parentheses after the name, with
 * blanks removed at both ends. With $v holding "x", sample.echo($v) gets
 * ParamString "x" and ParamStringOrig "$v". Texts are 8-bit, Windows code
 * page 1251.
 *
 * Functions run on the thread of the script that calls them, and several
 * scripts may call them at the same time, each with a record of its own:
 * keep shared state behind a lock. A function that crashes stops the
 * script that called it with an error message; Dravnik goes on.
 *
 * For set %array the result may hold a table: a tab ends a cell and the
 * two characters "/n" end a row.
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#if defined(_WIN64) || !defined(_WIN32)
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

/* The names, with their number just before the first pointer. */
static struct {
    uint32_t unused;
    uint32_t count;
    char* names[4];
} functionTable = {0, 4, {"Echo", "Written", "Window", "Table"}};

static tInitStruct initStruct;

static void SetResult(tParamStruct* ps, const char* text) {
    size_t n = strlen(text);
    if (n > sizeof ps->Result - 1) n = sizeof ps->Result - 1;
    memcpy(ps->Result, text, n);
    ps->Result[n] = '\0';
}

PLUGIN_EXPORT tInitStruct* PLUGIN_CALL InitPlugin(int32_t App, int32_t Scr, double* Version) {
    (void)App;
    (void)Scr;
    initStruct.FunctionNames = functionTable.names;
    /* This sample needs nothing newer than the first interface. */
    initStruct.FunctionCount = (Version && *Version >= 2.0) ? functionTable.count : 0;
    return &initStruct;
}

PLUGIN_EXPORT void PLUGIN_CALL DonePlugin(void) {
    /* Free here what InitPlugin or the functions allocated. */
}

/* The arguments with their values. */
PLUGIN_EXPORT unsigned char PLUGIN_CALL Echo(tParamStruct* ps) {
    SetResult(ps, ps->ParamString);
    return 1;
}

/* The arguments as the script wrote them. */
PLUGIN_EXPORT unsigned char PLUGIN_CALL Written(tParamStruct* ps) {
    SetResult(ps, ps->ParamStringOrig);
    return 1;
}

/* The work window and its process: "handle pid". */
PLUGIN_EXPORT unsigned char PLUGIN_CALL Window(tParamStruct* ps) {
    char text[32];
    snprintf(text, sizeof text, "%lu %lu", (unsigned long)ps->WindowHandle, (unsigned long)ps->WindowPID);
    SetResult(ps, text);
    return 1;
}

/* Two rows of two cells, the first cell being the argument. */
PLUGIN_EXPORT unsigned char PLUGIN_CALL Table(tParamStruct* ps) {
    char text[300];
    snprintf(text, sizeof text, "%.200s\tb/nc\td", ps->ParamString);
    SetResult(ps, text);
    return 1;
}
