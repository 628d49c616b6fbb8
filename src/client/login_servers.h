// The game client's list of login servers, "login.cfg" in its folder, as
// the "Select UO server" window shows and writes it.
//
// A server line is "LoginServer=host,port", optionally followed by " //"
// and a comment; a ";" in front disables the server. The client reads the
// file at every start, so it is always replaced whole (see
// FileService::WriteAllAtomic), never written in place.
//
// Portable: text in, text out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnik::client {

inline constexpr char kLoginFileName[] = "login.cfg";

struct LoginServerRow {
    bool enabled = false;     // the mark column: "X"
    std::string address;
    std::string port;         // digits only after reading; any text while edited
    std::string description;  // empty: no " //" part
    friend bool operator==(const LoginServerRow&, const LoginServerRow&) = default;
};

// Every line that names "LoginServer" (any letter case) gives a row, marked
// when the line begins with the word. The address runs from after
// "LoginServer=" to the first comma; after the comma comes the port, and
// after a "//" the description. Non-digits are trimmed from both ends of the
// port; a row whose port is then no integer is left out.
std::vector<LoginServerRow> ParseLoginServers(std::string_view text);

// Whether a port text is an integer, as saving asks.
bool IsPortNumber(std::string_view port);

// One line per row with an integer port, in order, each ending in CR LF.
std::string FormatLoginServers(const std::vector<LoginServerRow>& rows);

// folder + "\" (when it has none at its end) + "login.cfg".
std::string LoginFilePath(std::string_view folder);

}  // namespace dravnik::client
