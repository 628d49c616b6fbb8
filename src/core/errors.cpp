#include "core/errors.h"

#include "core/text.h"

namespace dravnik::core {

std::int32_t StrToInt(std::string_view text) {
    if (const auto v = ToInt(text)) return *v;
    throw ConvertError(text);
}

}  // namespace dravnik::core
