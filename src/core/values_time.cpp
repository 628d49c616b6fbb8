#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

void RegisterTimeValues(ValueRegistry& registry) { (void)registry; }

}  // namespace dravnik::core
