#include "core/value_families.h"
#include "core/values.h"

namespace dravnik::core {

void RegisterWindowValues(ValueRegistry& registry) { (void)registry; }

}  // namespace dravnik::core
