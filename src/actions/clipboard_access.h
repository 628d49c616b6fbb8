// The clipboard as scripts use it: another program may hold it open for a
// moment, so reads and writes try again every millisecond, up to 250 times,
// and give up early when the script is told to stop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravnik::core {
class TScanThread;
}

namespace dravnik::actions {

// The clipboard's text; empty when it holds none; nothing when it stayed
// busy or the script was told to stop.
std::optional<std::string> ReadClipboard(core::TScanThread& script);
bool WriteClipboard(core::TScanThread& script, std::string_view text);

}  // namespace dravnik::actions
