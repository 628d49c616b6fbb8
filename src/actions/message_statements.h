// The message, log, sound and hint statements.
#pragma once

#include "core/statements.h"

namespace dravnik::actions {

// set logging ... (also what log runs).
void SetLogging(core::Exec& x);

}  // namespace dravnik::actions
