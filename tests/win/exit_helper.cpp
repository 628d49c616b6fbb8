// dravnik-exit.exe code [ms [file]]: a program for the tests of exec and
// execandwait. It waits ms milliseconds, creates the file when one is named,
// and ends with the exit code.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
    const auto code = argc > 1 ? static_cast<UINT>(std::strtoul(argv[1], nullptr, 0)) : 0u;
    if (argc > 2) Sleep(static_cast<DWORD>(std::strtoul(argv[2], nullptr, 0)));
    if (argc > 3) {
        HANDLE f = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
    }
    return static_cast<int>(code);
}
