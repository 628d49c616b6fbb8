#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

void RegisterTextFunctions(ValueRegistry& registry) { (void)registry; }

}  // namespace dravnik::core
