#include "client/speech.h"

#include "platform/messages.h"

namespace dravnik::client {

void SayLine(platform::WindowService& windows, platform::Hwnd window, std::string_view line) {
    for (char c : line) windows.Send(window, platform::wm::kChar, static_cast<unsigned char>(c), 0);
    windows.Send(window, platform::wm::kChar, 13, 0);
}

std::string ShipLine(const ShipButton& button, ShipSpeed speed) {
    std::string line;
    if (button.moves && speed != ShipSpeed::Normal) {
        line = kShipSpeedNames[static_cast<std::size_t>(speed)];
        line += ' ';
    }
    line += button.text;
    return line;
}

std::string AnimalLine(std::string_view order, bool usePrefix, std::string_view prefix, bool useSuffix,
                       std::string_view suffix) {
    std::string line;
    if (usePrefix) line = std::string(prefix) + " ";
    line += order;
    if (useSuffix) line += " " + std::string(suffix);
    return line;
}

}  // namespace dravnik::client
