#include "actions/key_names.h"

#include <gtest/gtest.h>

namespace dravnik::actions {
namespace {

TEST(KeyNames, LookupIgnoresCaseButNeedsTheWholeName) {
    const std::pair<const char*, int> cases[] = {
        {"enter", 26}, {"ENTER", 26}, {"Enter", 26}, {"Ente", -1}, {"", -1},
        {"Esc", 99},   {"Escape", 16}, {"Space", 100}, {"Spacebar", 70},
        {"1", 55},     {"num_1", 75},  {"num_decimal", 84}, {"\\", 89}, {"}", 98},
    };
    for (const auto& [name, index] : cases) EXPECT_EQ(FindKeyName(name), index) << name;
}

TEST(KeyNames, CodesAndTheirKinds) {
    ASSERT_EQ(KeyNames().size(), static_cast<std::size_t>(kKeyNameCount));
    EXPECT_EQ(KeyNames()[99].code, 27);
    EXPECT_EQ(KeyNames()[16].code, 27);
    EXPECT_EQ(KeyNames()[100].code, 32);
    EXPECT_EQ(KeyNames()[70].code, 32);
    EXPECT_EQ(KeyNames()[55].code, 49);
    EXPECT_TRUE(IsVirtualKeyEntry(26));
    EXPECT_FALSE(IsVirtualKeyEntry(55));
    EXPECT_TRUE(IsVirtualKeyEntry(75));
    EXPECT_FALSE(IsVirtualKeyEntry(86));
    EXPECT_FALSE(IsVirtualKeyEntry(100));
}

}  // namespace
}  // namespace dravnik::actions
