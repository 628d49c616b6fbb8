// The program's name and version as the user sees them.
#pragma once

namespace dravnik::ui {

inline constexpr char kProductWord[] = "Dravnik";
inline constexpr char kVersion[] = "2.32";
inline constexpr char kBuildDate[] = "16.11.2012";
// The window hint, and the caption unless the program renames itself:
// product word, two blanks, "v" and the version, three blanks, the mark.
inline constexpr char kWindowHint[] = "Dravnik  v2.32   QZ";
inline constexpr char kErrorTitle[] = "Dravnik Error Message";

}  // namespace dravnik::ui
