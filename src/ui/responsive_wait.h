// Waiting on the user-interface thread while its windows stay alive: the
// messages that arrive meanwhile are handled. A quit request ends the wait
// early and stays queued for the message loop.
#pragma once

#include <cstdint>

namespace dravnik::ui {

void WaitResponsive(std::uint32_t ms);

}  // namespace dravnik::ui
