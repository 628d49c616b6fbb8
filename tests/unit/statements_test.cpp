// The statement words of the keyword table against the handlers a fully
// set-up engine has registered.
#include "core/statements.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "core/keywords.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

// The engine as the program builds it: the core families and every action
// family registered.
struct FullEngine : test::EngineFixture {};

TEST(StatementTable, EveryStatementWordHasAHandler) {
    FullEngine world;
    // Only the free positions have no handler: they hold no word, so no line
    // reaches them. Words without an action of their own have one all the
    // same: ":" does nothing, and post_up, post_down, sendex_up and
    // sendex_down report the word as unrecognized, as for any unknown word.
    const std::set<std::string_view> withoutHandler = {""};
    for (int i = 0; i < kStatementCount; ++i) {
        const std::string_view word = StatementWord(static_cast<Stmt>(i));
        EXPECT_EQ(world.engine.Statements().Find(i) == nullptr, withoutHandler.contains(word))
            << "statement " << i << " \"" << word << "\"";
    }
}

}  // namespace
}  // namespace dravnik::core
