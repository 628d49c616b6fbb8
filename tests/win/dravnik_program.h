// dravnik.exe started by a Windows test in a folder of its own (so its
// settings and log files are the test's), and found and driven through its
// windows.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace dravnik::test {

class DravnikProgram {
public:
    // Starts dravnik.exe copied into `folder` (created), with arguments.
    explicit DravnikProgram(const std::wstring& arguments = L"", const std::wstring& folder = L"");
    ~DravnikProgram();
    DravnikProgram(const DravnikProgram&) = delete;
    DravnikProgram& operator=(const DravnikProgram&) = delete;

    bool Started() const { return started_; }
    HANDLE Process() const { return pi_.hProcess; }
    DWORD ProcessId() const { return pi_.dwProcessId; }
    const std::wstring& Folder() const { return folder_; }

    // The visible main window (class TfmMain), waiting up to ms for it.
    HWND WaitForMain(unsigned ms = 20000);
    // A visible top-level window of the program whose title begins with the
    // text, waiting up to ms.
    HWND WaitForWindow(const std::wstring& titleStart, unsigned ms = 10000) const;
    // A visible top-level window of the program of that class.
    HWND WaitForWindowOfClass(const std::wstring& cls, unsigned ms = 10000) const;
    // The About window of a first start is in the way of the main window:
    // closes it when it comes within a few seconds.
    void DismissAbout();
    // Asks the program to exit and waits; the exit code, or -1 on a time-out.
    int Close(unsigned ms = 15000);
    int WaitExit(unsigned ms = 15000);

private:
    PROCESS_INFORMATION pi_{};
    bool started_ = false;
    std::wstring folder_;
    HWND main_ = nullptr;
};

// A folder of the test's own in the temporary folder, with a "Scripts"
// folder in it, and without the files an earlier run left there.
std::wstring TestFolder(const wchar_t* name, std::initializer_list<const wchar_t*> leftovers);
// A control at any depth below a window, by its identifier.
HWND Control(HWND parent, int id);
std::wstring WindowText(HWND h);
// Keys pressed through the system's input: down in order, up in reverse,
// as a user presses a combination.
void Press(std::initializer_list<WORD> keys);
// The pointer moved to a point of the screen through the system's input,
// as the user moves it: the window below gets its mouse messages (a bare
// SetCursorPos brings none under Wine).
void MovePointer(POINT screen);
// A left click through the system's input at a point of the screen, the
// pointer moved there first.
void ClickAt(POINT screen);
// A command sent to a window, as its menu item or button sends it.
void Command(HWND window, int id);
// A picture of a window as the screen shows it, written as name + ".bmp"
// into the folder DRAVNIK_SCREENSHOTS names, else the temporary folder.
void SaveShot(HWND window, const std::string& name);
std::wstring ControlText(HWND parent, int id);
// The text of the first child of that class below a window, at any depth,
// that has any text.
std::wstring ChildTextOfClass(HWND parent, const wchar_t* cls);
// A list view of another process: the text of a cell, and a cell's screen
// rectangle (the messages carry pointers, so their records are made in the
// other process's memory).
std::wstring ListViewCell(HWND list, int row, int column);
RECT ListViewCellRect(HWND list, int row, int column);
int ListViewRows(HWND list);
// The screen rectangle of a tab of another process's tab control, and its
// caption.
RECT TabItemRect(HWND tabs, int index);
std::wstring TabItemText(HWND tabs, int index);
// The caption of a column header of another process's list view.
std::wstring ListViewHeaderText(HWND list, int column);
// The tooltip text another process shows over one of its controls, or
// "<no hint>".
std::wstring HintOf(HWND control);
// Drops a file on a window of another process, as the shell does: the
// dropped-files record is made in that process's memory.
bool DropFile(HWND target, const std::wstring& path);
// Writes a file (8-bit text) and reads one back.
bool WriteTextFile(const std::wstring& path, const std::string& text);
std::string ReadTextFile(const std::wstring& path);

}  // namespace dravnik::test
