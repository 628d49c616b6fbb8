#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

void RegisterScriptValues(ValueRegistry& registry) { (void)registry; }

}  // namespace dravnik::core
