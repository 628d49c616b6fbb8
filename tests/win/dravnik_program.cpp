/*
 * Starts dravnik.exe for a Windows test, either in place from ProgramFolder() or copied into a
 * folder of the test's own, and finds its visible top-level windows by enumerating every window
 * and filtering by process id, class and title start. The Wait methods repeat that search through
 * WaitFor until a window turns up or the time runs out. WaitForMain must run before Close, because
 * Close can only post WM_CLOSE to the main window WaitForMain stored. The free functions drive and
 * read the program's controls with messages and synthetic input. Common-control messages carry
 * pointers, so their records are built in the program's own memory through RemoteBlock.
 */
#include "win/dravnik_program.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cwchar>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/image.h"
#include "platform/win32/platform_win.h"
#include "win/sim_client.h"

namespace dravnik::test {

// An empty folder runs the copy in ProgramFolder() in place. Otherwise the folder is created (an
// existing one is fine) and dravnik.exe is copied over any copy already there. The process starts
// with folder_ as its working folder, and a failed start leaves pi_ zeroed and started_ false.
DravnikProgram::DravnikProgram(const std::wstring& arguments, const std::wstring& folder) {
    folder_ = folder.empty() ? ProgramFolder() : folder;
    if (!folder.empty()) {
        CreateDirectoryW(folder_.c_str(), nullptr);
        // The trailing backslash lets later code append file names directly, as with folder_ +
        // L"dravnik.exe".
        if (folder_.back() != L'\\') folder_ += L'\\';
        CopyFileW((ProgramFolder() + L"dravnik.exe").c_str(), (folder_ + L"dravnik.exe").c_str(), FALSE);
    }
    std::wstring command = L"\"" + folder_ + L"dravnik.exe\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    // CreateProcessW may write into its command line, so it gets the mutable buffer of a non-const
    // string rather than a literal.
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &si,
                              &pi_);
}

DravnikProgram::~DravnikProgram() {
    if (!started_) return;
    // Only a program still running is killed, with exit code 99. The bounded wait afterwards lets
    // the process end before its handles are closed.
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 99);
    WaitForSingleObject(pi_.hProcess, 5000);
    CloseHandle(pi_.hProcess);
    CloseHandle(pi_.hThread);
}

namespace {
// An empty cls or titleStart means no filter on that field; found stays null until a window
// matches.
struct Search {
    DWORD pid;
    std::wstring cls;
    std::wstring titleStart;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match. A class name longer than the 63-character
// buffer is cut short, so it can never equal a longer cls.
BOOL CALLBACK Visit(HWND h, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != s->pid || !IsWindowVisible(h)) return TRUE;
    wchar_t cls[64]{};
    GetClassNameW(h, cls, 64);
    if (!s->cls.empty() && s->cls != cls) return TRUE;
    // rfind with position 0 matches only at the start, so it tests whether the title begins with
    // titleStart.
    if (!s->titleStart.empty() && WindowText(h).rfind(s->titleStart, 0) != 0) return TRUE;
    s->found = h;
    return FALSE;
}
}  // namespace

HWND DravnikProgram::WaitForMain(unsigned ms) {
    Search s{pi_.dwProcessId, L"TfmMain", L"", nullptr};
    WaitFor([&] {
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
    }, ms);
    // main_ is kept for Close, and it stays null when the main window never showed within ms.
    main_ = s.found;
    return main_;
}

HWND DravnikProgram::WaitForWindow(const std::wstring& titleStart, unsigned ms) const {
    Search s{pi_.dwProcessId, L"", titleStart, nullptr};
    WaitFor([&] {
        s.found = nullptr;
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
    }, ms);
    return s.found;
}

int DravnikProgram::WaitExit(unsigned ms) {
    // WaitExit gives -1 on a time-out; otherwise the process has ended, so GetExitCodeProcess
    // reports its real exit code.
    if (!WaitFor([&] { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0; }, ms)) return -1;
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return static_cast<int>(code);
}

HWND DravnikProgram::WaitForWindowOfClass(const std::wstring& cls, unsigned ms) const {
    Search s{pi_.dwProcessId, cls, L"", nullptr};
    WaitFor([&] {
        s.found = nullptr;
        EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
        return s.found != nullptr;
    }, ms);
    return s.found;
}

// Found by its class: its title is an interface text of the language in force.
void DravnikProgram::DismissAbout() {
    // Posting does not wait for the About window to handle the message. When no About window
    // appears within 3 seconds, nothing is done.
    if (HWND about = WaitForWindowOfClass(L"TfmAbout", 3000)) PostMessageW(about, WM_CLOSE, 0, 0);
}

// TestFolder gives the temporary path plus "dravnik-" + name, with a trailing backslash. Creating
// folders that already exist fails harmlessly, and leftovers are names relative to that folder.
// For example, name L"x" with {L"a.log"} deletes %TEMP%dravnik-x\a.log.
std::wstring TestFolder(const wchar_t* name, std::initializer_list<const wchar_t*> leftovers) {
    wchar_t temp[MAX_PATH]{};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"dravnik-" + name + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"Scripts").c_str(), nullptr);
    for (const wchar_t* file : leftovers) DeleteFileW((folder + file).c_str());
    return folder;
}

int DravnikProgram::Close(unsigned ms) {
    // Without an earlier WaitForMain, main_ is null and Close only waits for the program to exit
    // on its own.
    if (main_) PostMessageW(main_, WM_CLOSE, 0, 0);
    return WaitExit(ms);
}

namespace {

struct FindById {
    int id;
    HWND found;
};

// EnumChildWindows visits every descendant, so the first window in enumeration order with that id
// wins, whatever its depth.
BOOL CALLBACK VisitById(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<FindById*>(lp);
    if (GetDlgCtrlID(h) != f->id) return TRUE;
    f->found = h;
    return FALSE;
}

struct FindByClass {
    const wchar_t* cls;
    HWND found;
};

// Class names compare case-insensitively, and children with empty text are passed over.
BOOL CALLBACK VisitByClass(HWND h, LPARAM lp) {
    auto* f = reinterpret_cast<FindByClass*>(lp);
    wchar_t name[64]{};
    GetClassNameW(h, name, 64);
    if (_wcsicmp(name, f->cls) != 0 || WindowText(h).empty()) return TRUE;
    f->found = h;
    return FALSE;
}

}  // namespace

HWND Control(HWND parent, int id) {
    FindById find{id, nullptr};
    EnumChildWindows(parent, VisitById, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// GetWindowText does not ask a control of another process for its text:
// the message does.
std::wstring WindowText(HWND h) {
    // A hung or failing window gives an empty string after at most 2 seconds. The buffer holds n
    // characters plus the terminator, and it is cut to the count WM_GETTEXT reports as copied.
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &n)) return {};
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(h, WM_GETTEXT, n + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &got);
    text.resize(static_cast<std::size_t>(got));
    return text;
}

std::wstring ControlText(HWND parent, int id) {
    HWND c = Control(parent, id);
    return c ? WindowText(c) : L"<none>";
}

std::wstring ChildTextOfClass(HWND parent, const wchar_t* cls) {
    FindByClass find{cls, nullptr};
    EnumChildWindows(parent, VisitByClass, reinterpret_cast<LPARAM>(&find));
    return find.found ? WindowText(find.found) : L"<none>";
}

bool WriteTextFile(const std::wstring& path, const std::string& text) {
    // CREATE_ALWAYS replaces any existing file, and the bytes are written as given, with no
    // conversion.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    // A short write counts as a failure even when WriteFile succeeds.
    const bool ok = WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr) && wrote == text.size();
    CloseHandle(f);
    return ok;
}

namespace {

// Memory in another process, freed with the object.
class RemoteBlock {
public:
    // The owning process is found from the window handle. If opening it or allocating in it fails,
    // address_ stays null and Ok() is false.
    RemoteBlock(HWND window, std::size_t size) : size_(size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBlock() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    bool Ok() const { return address_ != nullptr; }
    char* Address() const { return static_cast<char*>(address_); }
    bool Write(std::size_t offset, const void* data, std::size_t size) {
        SIZE_T done = 0;
        // The range is checked before the memory is touched. For example, with size_ 8, a write of
        // 8 bytes at offset 4 is refused.
        return offset + size <= size_ && WriteProcessMemory(process_, Address() + offset, data, size, &done) && done == size;
    }
    bool Read(std::size_t offset, void* data, std::size_t size) const {
        SIZE_T done = 0;
        return offset + size <= size_ && ReadProcessMemory(process_, Address() + offset, data, size, &done) && done == size;
    }

private:
    std::size_t size_;
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

}  // namespace

int ListViewRows(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring ListViewCell(HWND list, int row, int column) {
    constexpr std::size_t kChars = 512;
    // The layout is the LVITEMW at offset 0 and a text buffer of kChars characters right after it.
    // pszText points into that buffer in the other process, so the list view writes the text
    // there.
    RemoteBlock block(list, sizeof(LVITEMW) + kChars * sizeof(wchar_t));
    if (!block.Ok()) return L"<no access>";
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(block.Address() + sizeof(LVITEMW));
    block.Write(0, &item, sizeof item);
    // LVM_GETITEMTEXTW returns the number of characters it copied, and the string is cut to that
    // count. For example, a return of 5 keeps 5 characters; a negative return keeps none.
    const auto n = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.Address()));
    std::wstring text(kChars, L'\0');
    block.Read(sizeof(LVITEMW), text.data(), kChars * sizeof(wchar_t));
    text.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return text;
}

RECT ListViewCellRect(HWND list, int row, int column) {
    RECT r{};
    RemoteBlock block(list, sizeof(RECT));
    if (!block.Ok()) return r;
    // For LVM_GETSUBITEMRECT, top carries the subitem index and left carries the kind of rectangle
    // wanted.
    r.top = column;
    r.left = LVIR_BOUNDS;
    block.Write(0, &r, sizeof r);
    SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(block.Address()));
    block.Read(0, &r, sizeof r);
    // A RECT is two POINTs, so mapping two points to a null window turns the list's client
    // coordinates into screen coordinates.
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT TabItemRect(HWND tabs, int index) {
    RECT r{};
    RemoteBlock block(tabs, sizeof(RECT));
    if (!block.Ok()) return r;
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.Address()));
    block.Read(0, &r, sizeof r);
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::wstring TabItemText(HWND tabs, int index) {
    constexpr std::size_t kChars = 256;
    RemoteBlock block(tabs, sizeof(TCITEMW) + kChars * sizeof(wchar_t));
    if (!block.Ok()) return L"<no access>";
    TCITEMW item{};
    // Only the text is requested, into the buffer that follows the record in the other process.
    item.mask = TCIF_TEXT;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(block.Address() + sizeof(TCITEMW));
    block.Write(0, &item, sizeof item);
    // A zero result, such as for an index with no tab, gives "<no tab>" before any text is read.
    if (!SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(block.Address())))
        return L"<no tab>";
    std::wstring text(kChars, L'\0');
    block.Read(sizeof(TCITEMW), text.data(), kChars * sizeof(wchar_t));
    // The text ends at its first null. If the control filled all kChars characters without a
    // terminator, all of them are kept.
    text.resize(wcsnlen(text.c_str(), kChars));
    return text;
}

std::wstring ListViewHeaderText(HWND list, int column) {
    constexpr std::size_t kChars = 256;
    RemoteBlock block(list, sizeof(LVCOLUMNW) + kChars * sizeof(wchar_t));
    if (!block.Ok()) return L"<no access>";
    LVCOLUMNW cell{};
    cell.mask = LVCF_TEXT;
    cell.cchTextMax = kChars;
    cell.pszText = reinterpret_cast<wchar_t*>(block.Address() + sizeof(LVCOLUMNW));
    block.Write(0, &cell, sizeof cell);
    // A zero result, such as for a column that does not exist, gives "<no column>".
    if (!SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(block.Address())))
        return L"<no column>";
    std::wstring text(kChars, L'\0');
    block.Read(sizeof(LVCOLUMNW), text.data(), kChars * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), kChars));
    return text;
}

namespace {

struct Tooltips {
    DWORD pid;
    std::vector<HWND> found;
};

// VisitTooltip always returns TRUE, so every top-level window is checked and each tooltip window
// of the process is collected.
BOOL CALLBACK VisitTooltip(HWND h, LPARAM lp) {
    auto* t = reinterpret_cast<Tooltips*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t cls[64]{};
    GetClassNameW(h, cls, 64);
    if (pid == t->pid && _wcsicmp(cls, TOOLTIPS_CLASSW) == 0) t->found.push_back(h);
    return TRUE;
}

}  // namespace

// Each tooltip window of the process lists its tools; the one for the
// control (a tool identified by its handle) gives the text.
std::wstring HintOf(HWND control) {
    Tooltips tips{0, {}};
    // The process to search is the one that owns the control.
    GetWindowThreadProcessId(control, &tips.pid);
    EnumWindows(VisitTooltip, reinterpret_cast<LPARAM>(&tips));
    constexpr std::size_t kChars = 512;
    for (HWND tip : tips.found) {
        const int count = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
        RemoteBlock block(tip, sizeof(TTTOOLINFOW) + kChars * sizeof(wchar_t));
        // The first tooltip whose process memory cannot be reached ends the search with "<no
        // access>", without trying the others.
        if (!block.Ok()) return L"<no access>";
        for (int i = 0; i < count; ++i) {
            TTTOOLINFOW tool{};
            // The record is rebuilt for each index, because the previous read overwrote it with
            // another tool's data.
            tool.cbSize = sizeof tool;
            block.Write(0, &tool, sizeof tool);
            if (!SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(block.Address())))
                continue;
            block.Read(0, &tool, sizeof tool);
            // Only tools registered by window handle and naming this control count; tools
            // identified by an id and a rectangle are skipped.
            if (!(tool.uFlags & TTF_IDISHWND) || reinterpret_cast<HWND>(tool.uId) != control) continue;
            // The enumerated record is reused with lpszText pointing at the buffer after it, and
            // it is written back before asking for the text.
            tool.lpszText = reinterpret_cast<wchar_t*>(block.Address() + sizeof(TTTOOLINFOW));
            block.Write(0, &tool, sizeof tool);
            std::wstring text(kChars, L'\0');
            // The first character is cleared so that a tool with no text reads back as an empty
            // string.
            block.Write(sizeof(TTTOOLINFOW), text.data(), sizeof(wchar_t));
            SendMessageW(tip, TTM_GETTEXTW, kChars, reinterpret_cast<LPARAM>(block.Address()));
            block.Read(sizeof(TTTOOLINFOW), text.data(), kChars * sizeof(wchar_t));
            text.resize(wcsnlen(text.c_str(), kChars));
            return text;
        }
    }
    // "<no hint>" is returned when no tooltip of the process holds a handle-identified tool for
    // the control.
    return L"<no hint>";
}

// The names form a double-null-terminated list: the path, its terminator, and the list's end.
// pFiles gives the offset of the names from the record's start. For example, a 10-character path
// takes sizeof(DROPFILES) + 24 bytes.
bool DropFile(HWND target, const std::wstring& path) {
    std::wstring names = path;
    names.push_back(L'\0');
    names.push_back(L'\0');
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    RemoteBlock block(target, size);
    if (!block.Ok()) return false;
    DROPFILES drop{};
    drop.pFiles = sizeof(DROPFILES);
    drop.fWide = TRUE;
    if (!block.Write(0, &drop, sizeof drop) || !block.Write(sizeof drop, names.data(), names.size() * sizeof(wchar_t)))
        return false;
    // A fixed block is its own handle; the program frees it with DragFinish,
    // which lets a block it did not allocate alone.
    SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block.Address()), 0);
    // SendMessageW returns only after the target has handled the drop, so the block is still
    // allocated while it is used and is freed when this function returns.
    return true;
}

// For example, {VK_CONTROL, 'S'} sends Ctrl down, S down, S up, Ctrl up. All events go in one
// SendInput call, so they arrive as a single sequence.
void Press(std::initializer_list<WORD> keys) {
    std::vector<INPUT> in;
    for (WORD k : keys) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        in.push_back(i);
    }
    // Walking backwards with a pre-decrement releases the keys in reverse order.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = *--it;
        i.ki.dwFlags = KEYEVENTF_KEYUP;
        in.push_back(i);
    }
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
}

void MovePointer(POINT screen) {
    // Absolute coordinates run from 0 to 65535 across the primary screen. w and h are the largest
    // pixel indices, so the far edge maps to 65535. For example, on a 1920-pixel-wide screen, x =
    // 1919 gives 65535.
    const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = MulDiv(screen.x, 65535, w);
    in.mi.dy = MulDiv(screen.y, 65535, h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

void ClickAt(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    // A predicate that is never true makes WaitFor take its whole 150 ms as a pause. The button
    // events carry no coordinates, so they act at the cursor position just set.
    WaitFor([] { return false; }, 150);
    INPUT in[2]{};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

// With the high word of wParam zero and lParam zero, the command looks as if it came from a menu
// item. SendMessageW returns once the window has handled it.
void Command(HWND window, int id) { SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0); }

void SaveShot(HWND window, const std::string& name) {
    // Wine paints a window that just came up a little later.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The pause gives the forced repaint time to reach the screen before the capture.
    WaitFor([] { return false; }, 300);
    platform::win32::Win32Platform platform;
    RECT r{};
    GetWindowRect(window, &r);
    platform::Image24 image;
    // The capture takes what the screen shows inside the window's rectangle, including anything
    // covering it. A failed ASSERT returns from this function before anything is written.
    ASSERT_TRUE(platform.Get().screen->CaptureScreen({r.left, r.top, r.right, r.bottom}, image)) << name;
    char folder[MAX_PATH] = "";
    // GetEnvironmentVariableA returns 0 when DRAVNIK_SCREENSHOTS is unset, and then the temporary
    // folder is used instead.
    if (!GetEnvironmentVariableA("DRAVNIK_SCREENSHOTS", folder, MAX_PATH)) GetTempPathA(MAX_PATH, folder);
    EXPECT_TRUE(platform.Get().files->WriteAll(std::string(folder) + "\\" + name + ".bmp", platform::EncodeBmp(image),
                                               false))
        << name;
}

std::string ReadTextFile(const std::wstring& path) {
    // Sharing read and write lets a file be read while the program still has it open for writing.
    // A missing file gives the same empty string as an empty file.
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return {};
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    CloseHandle(f);
    return text;
}

}  // namespace dravnik::test
