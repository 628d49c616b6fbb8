#include "core/variables.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace dravnik::core {
namespace {

TEST(VariableStore, NamesAreCaseInsensitiveAndCut) {
    VariableStore s;
    s.SetNumeric("A", 5);
    EXPECT_EQ(s.Numeric("a"), 5);
    s.SetString("\xD1\xE8\xEB\xE0", "x");  // "Сила"
    EXPECT_EQ(s.String("\xF1\xE8\xEB\xE0"), "x");  // "сила"
    EXPECT_FALSE(s.Numeric("\xF1\xE8\xEB\xE0")) << "#, $ and % are separate namespaces";

    const std::string longName(256, 'n');
    s.SetNumeric(longName, 1);
    EXPECT_EQ(s.Numeric(std::string(255, 'n')), 1) << "a 256-character name is stored cut to 255";
}

TEST(VariableStore, DisplayListFollowsCreationOrder) {
    VariableStore s;
    EXPECT_EQ(s.DisplayList(), std::vector<std::string>{"timer"});
    s.SetString("b", "x");
    s.EnsureNumeric("a");
    s.SetNumeric("a", 3);
    s.EnsureArray("arr");
    EXPECT_EQ(s.DisplayList(), (std::vector<std::string>{"timer", "$b", "#a"}));
    EXPECT_EQ(s.Snapshot(), (std::vector<std::pair<std::string, std::string>>{{"$b", "x"}, {"#a", "3"}}));
    s.Clear();
    EXPECT_EQ(s.DisplayList(), std::vector<std::string>{"timer"});
    EXPECT_FALSE(s.Numeric("a"));
    EXPECT_FALSE(s.Array("arr"));
}

TEST(ArrayValue, ReadsOutsideAsEmpty) {
    ArrayValue a;
    a.EnsureSize(2, 4);
    EXPECT_EQ(a.Size(), (std::pair<int, int>{2, 4}));
    EXPECT_TRUE(a.Set(2, 4, "x"));
    EXPECT_FALSE(a.Set(3, 1, "y"));
    EXPECT_EQ(a.Get(2, 4), "x");
    const std::pair<std::int64_t, std::int64_t> outside[] = {{3, 2}, {1, 9}, {0, 1}, {1, 0}, {-1, -1}};
    for (const auto& [r, c] : outside) EXPECT_EQ(a.Get(r, c), "") << r << "," << c;
    EXPECT_FALSE(a.GetRow(0));
    EXPECT_FALSE(a.GetRow(3));
}

TEST(ArrayValue, EnsureSizeGrowsAndKeepsSetSizeIsExact) {
    ArrayValue a;
    a.EnsureSize(1, 2);
    a.Set(1, 2, "k");
    a.EnsureSize(3, 1);  // more rows, fewer columns: columns stay
    EXPECT_EQ(a.Size(), (std::pair<int, int>{3, 2}));
    EXPECT_EQ(a.Get(1, 2), "k");
    a.EnsureSize(1, 1);
    EXPECT_EQ(a.Size(), (std::pair<int, int>{3, 2})) << "never shrinks";
    a.SetSize(1, 1);
    EXPECT_EQ(a.Size(), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(a.Get(1, 2), "");
    a.SetSize(0, 5);
    EXPECT_EQ(a.Size(), (std::pair<int, int>{0, 0}));
}

TEST(VariableStore, SharedArraysSeparateWhenResized) {
    VariableStore caller;
    VariableStore procedure;
    auto rows = caller.EnsureArraySize("a", 2, 2);
    procedure.ShareArray("p", rows);
    procedure.Array("p")->Set(1, 1, "from procedure");
    EXPECT_EQ(caller.Array("a")->Get(1, 1), "from procedure") << "element assignments reach the caller";
    procedure.EnsureArraySize("p", 5, 5);
    procedure.Array("p")->Set(5, 5, "own");
    EXPECT_EQ(caller.Array("a")->Size(), (std::pair<int, int>{2, 2})) << "resizing separates the two";
    EXPECT_EQ(procedure.Array("p")->Get(1, 1), "from procedure");
}

// Several script threads read and write one store (slot suffixes) while the
// user edits it: no torn text, no lost entry, nothing for the sanitizers.
TEST(VariableStore, ConcurrentReadersAndWritersSeeWholeValues) {
    VariableStore s;
    std::atomic<bool> torn{false};
    const std::string a(1000, 'a');
    const std::string b(3000, 'b');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) {
                if (t % 2 == 0) {
                    s.SetString("text", (i % 2) ? a : b);
                    s.SetNumeric("n" + std::to_string(i % 50), i);
                    s.EnsureArraySize("arr", i % 7 + 1, 3)->Set(1, 1, (i % 2) ? a : b);
                } else {
                    const auto v = s.String("text");
                    if (v && *v != a && *v != b) torn = true;
                    const std::string e = s.EnsureArray("arr")->Get(1, 1);
                    if (!e.empty() && e != a && e != b) torn = true;
                    (void)s.Snapshot();
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(s.NumericCount(), 50u);
}

}  // namespace
}  // namespace dravnik::core
