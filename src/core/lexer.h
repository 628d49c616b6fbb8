// Lines and words of a script: comment removal, the word splitter and the
// statement word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravnik::core {

// Word n of a line, without substitution. n >= 1: word n, or empty when
// the line has fewer words; n = 0: the statement word (as written; see
// StatementWord for the lower-case form); n < 0: the rest of the line from
// word -n on, separators between and after the words included. A word is a
// run of word characters, or of any characters inside a quoted stretch;
// a double quote opens a stretch only when another one follows later in the
// line. `position` receives the 1-based position of the word (0 if none).
std::string_view WordView(std::string_view line, int n, int* position = nullptr);
std::string Word(std::string_view line, int n, int* position = nullptr);
// Every word of the line in order, word 0 first: WordView(line, n) for each
// n, found in one pass over the line.
std::vector<std::string_view> SplitWords(std::string_view line);
// The same into a vector that keeps its room.
void SplitWords(std::string_view line, std::vector<std::string_view>& words);

// Word 0, lower-cased.
std::string StatementWord(std::string_view line);

// The line without its line comment and trailing blanks and tabs. A "//"
// starts a comment unless it lies inside a quoted text or forms the last two
// characters of the line (then it is kept: `left 10 20 //`), except on a
// line that holds nothing else, which is all comment.
std::string CutComment(std::string_view line);

// Whether a prepared line opens a block comment: "(*" with only blanks and
// tabs before it. The comment lasts up to and including the first later line
// that contains "*)".
bool OpensBlockComment(std::string_view prepared);
// Index of the line that closes a block comment opened at `open`, or -1 when
// it is never closed.
int BlockCommentEnd(const std::vector<std::string>& lines, int open);

// A prepared line and the index of the line the script goes on with.
struct PreparedLine {
    std::string text;      // empty when the line holds no statement
    std::string command;   // statement word, lower-case
    int next;              // the line run after this one, before the loop adds 1: index itself,
                           // or the closing line of a block comment (lines.size() when unclosed)
};
PreparedLine PrepareLine(const std::vector<std::string>& lines, int index);

// The first line, from line 0, whose statement word is ":" followed by the
// label name (compared in lower case); -1 when there is none.
int FindLabel(const std::vector<std::string>& lines, std::string_view name);

}  // namespace dravnik::core
