// Plugin libraries: loading, exports, and calls that survive a plugin that
// crashes.
//
// GCC has no __try/__except, so a call into a library goes through a small
// assembly frame that registers an exception handler of its own: on x64 an
// SEH handler in the function's unwind data, on x86 a record on the fs:[0]
// chain. The handler only sees what the library's own handlers (and the
// system's, such as the guard inside lstrlen) left alone, so a plugin that
// catches its own faults keeps working. It unwinds the plugin's frames
// (running their termination handlers) and resumes at the end of the frame,
// which then returns 1 instead of 0. Nothing with a destructor lives between
// that frame and the plugin: the caller's lambda only forwards the call.
//
// Stack overflows are caught as well; the stack's guard page is restored
// afterwards so the next overflow on that thread is caught again.
#include <windows.h>
// after windows.h
#include <malloc.h>

#include "platform/win32/platform_win.h"
#include "platform/win32/text_win.h"

namespace dravnik::platform::win32 {

namespace {

// What the handler saw, per thread: the first fault of the running call.
struct GuardState {
    bool faulted = false;
    DWORD code = 0;
    std::uintptr_t address = 0;
    std::uint32_t access = 0;
    std::uintptr_t target = 0;
};

thread_local GuardState tGuard;

void Record(const EXCEPTION_RECORD* rec) {
    // A fault raised while the plugin's frames unwind must not hide the one
    // that started it.
    if (tGuard.faulted) return;
    tGuard.faulted = true;
    tGuard.code = rec->ExceptionCode;
    tGuard.address = reinterpret_cast<std::uintptr_t>(rec->ExceptionAddress);
    if (rec->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && rec->NumberParameters >= 2) {
        tGuard.access = static_cast<std::uint32_t>(rec->ExceptionInformation[0]);
        tGuard.target = static_cast<std::uintptr_t>(rec->ExceptionInformation[1]);
    }
}

std::string ModuleOf(std::uintptr_t address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(address), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::wstring_view p(path, n);
    const auto slash = p.find_last_of(L"\\/");
    return Narrow(slash == std::wstring_view::npos ? p : p.substr(slash + 1));
}

}  // namespace

}  // namespace dravnik::platform::win32

// The frame and its handler have fixed assembler names, the same on x86
// and x64 (where C names differ by a leading underscore).
extern "C" int DravnikGuardedInvoke(void (*call)(void*), void* context) __asm__("dravnik_guarded_invoke");
extern "C" void DravnikGuardedLanding() __asm__("dravnik_guarded_landing");

#if defined(__x86_64__)

extern "C" EXCEPTION_DISPOSITION DravnikGuardHandler(EXCEPTION_RECORD* rec, void* frame, CONTEXT* context,
                                                     DISPATCHER_CONTEXT* dispatch) __asm__("dravnik_guard_handler");

extern "C" EXCEPTION_DISPOSITION DravnikGuardHandler(EXCEPTION_RECORD* rec, void* frame, CONTEXT* context,
                                                     DISPATCHER_CONTEXT* dispatch) {
    if (rec->ExceptionFlags & EXCEPTION_UNWIND) return ExceptionContinueSearch;
    dravnik::platform::win32::Record(rec);
    // Back to our frame: rsp as after its prologue, rax = 1, at the landing.
    RtlUnwindEx(frame, reinterpret_cast<PVOID>(&DravnikGuardedLanding), rec, reinterpret_cast<PVOID>(1), context,
                dispatch->HistoryTable);
    return ExceptionContinueSearch;  // not reached
}

__asm__(R"(
    .text
    .p2align 4
    .globl dravnik_guarded_invoke
    .def dravnik_guarded_invoke; .scl 2; .type 32; .endef
    .seh_proc dravnik_guarded_invoke
dravnik_guarded_invoke:
    subq $40, %rsp
    .seh_stackalloc 40
    .seh_handler dravnik_guard_handler, @except
    .seh_endprologue
    movq %rcx, %rax
    movq %rdx, %rcx
    callq *%rax
    xorl %eax, %eax
    .globl dravnik_guarded_landing
dravnik_guarded_landing:
    addq $40, %rsp
    ret
    .seh_endproc
)");

#elif defined(__i386__)

// The registration record on the fs:[0] chain, as the frame pushes it.
struct DravnikGuardRecord {
    void* next;
    void* handler;
    DWORD savedEbp;
};

extern "C" EXCEPTION_DISPOSITION __cdecl DravnikGuardHandler(EXCEPTION_RECORD* rec, void* frame, CONTEXT* context,
                                                             void* dispatch) __asm__("dravnik_guard_handler");
// RtlUnwind up to (not including) a frame; it does not keep ebx, esi and
// edi, so it is called from assembly that does.
extern "C" void __cdecl DravnikUnwindTo(void* frame, EXCEPTION_RECORD* rec) __asm__("dravnik_unwind_to");

extern "C" EXCEPTION_DISPOSITION __cdecl DravnikGuardHandler(EXCEPTION_RECORD* rec, void* frame, CONTEXT* context,
                                                             void* dispatch) {
    (void)dispatch;
    if (rec->ExceptionFlags & EXCEPTION_UNWIND) return ExceptionContinueSearch;
    dravnik::platform::win32::Record(rec);
    // Unwinds the plugin's records, leaving ours on top of the chain.
    DravnikUnwindTo(frame, rec);
    const auto* record = static_cast<const DravnikGuardRecord*>(frame);
    context->Esp = reinterpret_cast<DWORD>(frame);
    context->Ebp = record->savedEbp;
    context->Eip = reinterpret_cast<DWORD>(&DravnikGuardedLanding);
    context->Eax = 1;
    return ExceptionContinueExecution;
}

__asm__(R"(
    .text
    .p2align 4
    .globl dravnik_guarded_invoke
dravnik_guarded_invoke:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl %ebp
    pushl $dravnik_guard_handler
    pushl %fs:0
    movl %esp, %fs:0
    pushl 12(%ebp)
    call *8(%ebp)
    addl $4, %esp
    xorl %eax, %eax
    .globl dravnik_guarded_landing
dravnik_guarded_landing:
    movl (%esp), %ecx
    movl %ecx, %fs:0
    addl $12, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .p2align 4
    .globl dravnik_unwind_to
dravnik_unwind_to:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl %ebp
    pushl $0
    pushl 12(%ebp)
    pushl $1f
    pushl 8(%ebp)
    call _RtlUnwind@16
1:
    popl %ebp
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

#else
#error "plugin calls are guarded on x86 and x64 only"
#endif

namespace dravnik::platform::win32 {

Handle Win32Libraries::Load(std::string_view path) {
    // A broken or missing dependency is reported by the failure, not by a
    // system box the user has to close.
    DWORD previous = 0;
    const BOOL quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previous);
    HMODULE module = LoadLibraryW(Widen(path).c_str());
    if (quiet) SetThreadErrorMode(previous, nullptr);
    return reinterpret_cast<Handle>(module);
}

LibraryProc Win32Libraries::Symbol(Handle module, std::string_view name) {
    if (!module) return nullptr;
    const std::string n(name);
    return reinterpret_cast<LibraryProc>(GetProcAddress(reinterpret_cast<HMODULE>(module), n.c_str()));
}

void Win32Libraries::Free(Handle module) {
    if (module) FreeLibrary(reinterpret_cast<HMODULE>(module));
}

std::optional<LibraryFault> Win32Libraries::Guarded(void (*call)(void* context), void* context) {
    const GuardState outer = tGuard;
    tGuard = {};
    const bool faulted = DravnikGuardedInvoke(call, context) != 0;
    const GuardState seen = tGuard;
    tGuard = outer;
    if (!faulted) return std::nullopt;
    if (seen.code == EXCEPTION_STACK_OVERFLOW) _resetstkoflw();
    LibraryFault fault;
    fault.code = seen.code;
    fault.address = seen.address;
    fault.module = ModuleOf(seen.address);
    fault.access = seen.access;
    fault.target = seen.target;
    return fault;
}

bool Win32Libraries::ReadOwn(const void* address, void* out, std::size_t size) {
    if (size == 0) return true;
    if (!address) return false;
    // Reading through the process handle fails on memory that is not
    // there instead of faulting, and leaves stack guard pages alone.
    SIZE_T read = 0;
    return ReadProcessMemory(GetCurrentProcess(), address, out, size, &read) && read == size;
}

}  // namespace dravnik::platform::win32
