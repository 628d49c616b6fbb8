// Errors a statement raises and the run loop catches: the script stops with
// "(" line "): Error, check the script!" and the error's class name and
// message, as a conversion error of the Delphi runtime read.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dravnik::core {

class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string className, const std::string& message)
        : std::runtime_error(message), className_(std::move(className)) {}
    const std::string& ClassName() const { return className_; }
    // Class name, a blank and the message: the text the run loop shows.
    std::string Text() const { return className_ + " " + what(); }

private:
    std::string className_;
};

// A text that should have been an integer.
inline ScriptError ConvertError(std::string_view text) {
    return ScriptError("EConvertError", "'" + std::string(text) + "' is not a valid integer value");
}

// StrToInt: the integer, or a conversion error.
std::int32_t StrToInt(std::string_view text);

}  // namespace dravnik::core
