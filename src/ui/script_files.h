// The rules of script tabs and script files that need no window: the number
// of a new slot, the delay carried in a file name, file names relative to
// the program folder, the reopen list, and reading a script file (plain
// text, or rich text turned into its plain text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravnik::ui {

// The next slot number: the last tab's number plus one, skipping a last
// tab "99" (then the tab before it, or 0 when "99" is alone).
int NextSlotNumber(const std::vector<int>& tabs);

// A name with two dots or more carries the delay between its last two
// dots ("farm.500.txt" → "500"; a part that is no number gives "100");
// otherwise the default for new scripts.
std::string DelayFromFileName(std::string_view fileName, std::string_view defaultDelay);

// A name that starts neither with "\\" nor with a drive letter and ":" lies
// in the program folder.
bool IsAbsolutePath(std::string_view path);
std::string AbsoluteScriptPath(std::string_view path, std::string_view programFolder);
// Without the program folder when the file lies inside it (any case).
std::string RelativeToProgram(std::string_view path, std::string_view programFolder);

constexpr std::size_t kReopenCount = 10;
// Puts a name at the top of the reopen list: an item with the same name
// (any case) goes, items past the tenth are dropped.
void AddToReopenList(std::vector<std::string>& list, std::string_view name, std::string_view programFolder);

// The lines of a script file. A file whose first line begins with "{\rtf"
// is rich text and gives its plain text.
std::vector<std::string> ScriptFileLines(std::string_view data);
std::string RtfToPlainText(std::string_view rtf);

// The file name without its folder.
std::string FileNameOnly(std::string_view path);

}  // namespace dravnik::ui
