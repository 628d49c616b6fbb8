/*
 * Checks RunFind against a fake find target that records its text, its selection, each replacement
 * and each beep. A table of find-next rows covers direction, wrap-round, case and misses. Each row
 * checks the outcome, the selection afterwards, the beep count, and that the text is untouched.
 * Separate tests drive Replace and ReplaceAll through the same fake. They cover a read-only
 * target, a replacement that holds the find text, and a replacement that keeps making new
 * occurrences.
 */
#include "ui/find_replace.h"

#include <gtest/gtest.h>

#include <string>

namespace dravnik::ui {
namespace {

// A text with a selection, as the editor or a memo holds it.
class FakeTarget final : public FindTarget {
public:
    // The selection defaults to an empty one at the start of the text.
    explicit FakeTarget(std::string text, std::size_t start = 0, std::size_t length = 0)
        : text_(std::move(text)), start_(start), length_(length) {}
    std::string Text() override { return text_; }
    std::size_t SelStart() override { return start_; }
    std::size_t SelLength() override { return length_; }
    void Select(std::size_t start, std::size_t length) override {
        start_ = start;
        length_ = length;
    }
    void Replace(std::size_t start, std::size_t length, std::string_view text) override {
        // Each call counts as one change, so ReplaceAll's test can show that the whole text is
        // rewritten by a single Replace.
        text_.replace(start, length, text);
        ++replaces;
    }
    bool ReadOnly() override { return readOnly; }
    void Beep() override { ++beeps; }

    // Gives the selection as text, so a test can check that the inserted replacement ends up
    // selected.
    std::string Selected() const { return text_.substr(start_, length_); }

    // The fields are public so the tests can read the selection and counters straight after
    // RunFind.
    std::string text_;
    std::size_t start_, length_;
    int beeps = 0;
    int replaces = 0;
    bool readOnly = false;
};

// Fills FindRequest in member order: action, find text, replacement, search downwards, match case.
// By default the search runs down and ignores case.
FindRequest Request(FindAction action, std::string find, std::string replace = "", bool down = true,
                    bool matchCase = false) {
    return {action, std::move(find), std::move(replace), down, matchCase};
}

struct FindCase {
    const char* name;
    const char* text;
    std::size_t selStart, selLength;
    bool down, matchCase;
    const char* find;
    FindOutcome outcome;
    std::size_t foundAt;  // the selection's start afterwards
};

class FindNext : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindNext, Finds) {
    const FindCase& c = GetParam();
    FakeTarget t(c.text, c.selStart, c.selLength);
    EXPECT_EQ(RunFind(t, Request(FindAction::FindNext, c.find, "", c.down, c.matchCase)), c.outcome);
    // On a miss, the expected start shows where the collapsed selection sits. In
    // MissingCollapsesAndBeeps the selection starts at 1 with length 3 and ends at start 1, so a
    // miss keeps the start and drops the length.
    EXPECT_EQ(t.start_, c.foundAt);
    if (c.outcome == FindOutcome::Found) {
        EXPECT_EQ(t.length_, std::string(c.find).size());
        EXPECT_EQ(t.beeps, 0);
    } else {
        EXPECT_EQ(t.length_, 0u) << "the selection collapses";
        EXPECT_EQ(t.beeps, 1);
    }
    // Find next leaves the text alone whether it finds anything or not.
    EXPECT_EQ(t.text_, c.text);
}

// In DownWrapsRound the selection 6..8 covers the last "ab" and nothing follows it, so the search
// wraps to 0. In UpNeedsTheWholeOccurrenceBeforeTheStart the caret at 4 sits inside the "ab" at
// 3..5, so the search upwards takes the one at 0. In UpFromTheStartFindsTheLast the search starts
// at 0, wraps and lands on the last occurrence at 6.
const FindCase kFind[] = {
    {"DownFromTheSelectionsEnd", "ab ab ab", 0, 2, true, false, "ab", FindOutcome::Found, 3},
    {"DownWrapsRound", "ab ab ab", 6, 2, true, false, "ab", FindOutcome::Found, 0},
    {"UpFromTheStartFindsTheLast", "ab ab ab", 0, 0, false, false, "ab", FindOutcome::Found, 6},
    {"UpFromTheSelectionsStart", "ab ab ab", 6, 2, false, false, "ab", FindOutcome::Found, 3},
    {"UpNeedsTheWholeOccurrenceBeforeTheStart", "ab ab", 4, 0, false, false, "ab", FindOutcome::Found, 0},
    {"CaseIgnored", "x MOVE y", 0, 0, true, false, "move", FindOutcome::Found, 2},
    {"CaseMatched", "x MOVE y move", 0, 0, true, true, "move", FindOutcome::Found, 9},
    {"CyrillicCaseIgnored", "a \xcf\xd0\xc8\xc2\xc5\xd2", 0, 0, true, false, "\xef\xf0\xe8", FindOutcome::Found, 2},
    {"AcrossALineBreak", "end\r\nif", 0, 0, true, false, "d\r\ni", FindOutcome::Found, 2},
    {"MissingCollapsesAndBeeps", "ab ab", 1, 3, true, false, "zz", FindOutcome::NotFound, 1},
    {"CaseMatchedMissing", "MOVE", 0, 0, true, true, "move", FindOutcome::NotFound, 0},
    {"EmptyFindText", "abc", 1, 1, true, false, "", FindOutcome::NotFound, 1},
    {"LongerThanTheText", "ab", 0, 0, false, false, "abc", FindOutcome::NotFound, 0},
};

// Each instance is named after its row, so a failure names the case rather than its index. Names
// must be identifiers, hence the CamelCase.
INSTANTIATE_TEST_SUITE_P(Cases, FindNext, ::testing::ValuesIn(kFind),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Replace, ReplacesTheSelectedOccurrenceAndSelectsTheNewText) {
    // Offset 9 is just past "wait 10\r\n" (4 + 1 + 2 + 2), and length 4 covers "wait".
    FakeTarget t("wait 10\r\nwait 20", 9, 4);  // the second "wait" selected
    EXPECT_EQ(RunFind(t, Request(FindAction::Replace, "wait", "sleep")), FindOutcome::Replaced);
    EXPECT_EQ(t.text_, "wait 10\r\nsleep 20");
    EXPECT_EQ(t.Selected(), "sleep");
    // The next press goes on from there and wraps round to the first.
    EXPECT_EQ(RunFind(t, Request(FindAction::Replace, "WAIT", "pause")), FindOutcome::Replaced);
    EXPECT_EQ(t.text_, "pause 10\r\nsleep 20");
    EXPECT_EQ(t.beeps, 0);
}

TEST(Replace, UpwardsTakesTheOccurrenceEndingAtTheSelectionsEnd) {
    FakeTarget t("ab ab ab", 3, 2);
    // Searching upwards with 3..5 selected replaces that very "ab", which ends at the selection's
    // end, rather than the one at 0.
    EXPECT_EQ(RunFind(t, Request(FindAction::Replace, "ab", "X", false)), FindOutcome::Replaced);
    EXPECT_EQ(t.text_, "ab X ab");
}

TEST(ReplaceAll, ReplacesEveryOccurrenceAsOneChangeAndEndsWithTheBeep) {
    FakeTarget t("a1 a2\r\nA3", 4, 0);
    // The outcome is NotFound because replacing everything ends with a search that finds nothing,
    // hence one beep and a collapsed selection. "A3" is included since case is ignored.
    EXPECT_EQ(RunFind(t, Request(FindAction::ReplaceAll, "a", "bb")), FindOutcome::NotFound);
    EXPECT_EQ(t.text_, "bb1 bb2\r\nbb3");
    EXPECT_EQ(t.replaces, 1);
    EXPECT_EQ(t.beeps, 1);
    EXPECT_EQ(t.length_, 0u);
}

TEST(ReplaceAll, AReplacementHoldingTheFindTextBeepsAndChangesNothing) {
    struct Case {
        const char* find;
        const char* replacement;
        bool matchCase;
        bool refused;
    };
    // Without match case, "Ab" contains "a", so it is refused. Either way there is one beep: a
    // refusal beeps, and a finished ReplaceAll ends with its beep.
    const Case cases[] = {
        {"a", "ab", false, true},
        {"a", "Ab", false, true},
        {"a", "ab", true, true},
        {"a", "Ab", true, false},  // with match case "Ab" holds no "a"
    };
    for (const Case& c : cases) {
        FakeTarget t("a a");
        const FindOutcome outcome =
            RunFind(t, Request(FindAction::ReplaceAll, c.find, c.replacement, true, c.matchCase));
        EXPECT_EQ(outcome == FindOutcome::Refused, c.refused) << c.replacement << " " << c.matchCase;
        EXPECT_EQ(t.beeps, 1);
        EXPECT_EQ(t.text_, c.refused ? "a a" : "Ab Ab");
    }
}

TEST(ReplaceAll, ReplacementsThatKeepMakingOccurrencesStop) {
    // Each "ab" becomes "bbaa", which with the "a" before it makes a new "ab".
    FakeTarget t("aab");
    // After one pass "aab" could keep yielding new "ab"s. The single Replace and the size bound
    // show that the work stops instead of growing.
    EXPECT_EQ(RunFind(t, Request(FindAction::ReplaceAll, "ab", "bbaa")), FindOutcome::NotFound);
    EXPECT_EQ(t.beeps, 1);
    EXPECT_EQ(t.replaces, 1);
    EXPECT_LT(t.text_.size(), 10000u);
}

TEST(Replace, AReadOnlyTargetIsSearchedButNeverChanged) {
    FakeTarget t("abc abc", 0, 3);
    t.readOnly = true;
    // Both replacing actions are refused with a beep each on a read-only target.
    EXPECT_EQ(RunFind(t, Request(FindAction::Replace, "abc", "x")), FindOutcome::Refused);
    EXPECT_EQ(RunFind(t, Request(FindAction::ReplaceAll, "abc", "x")), FindOutcome::Refused);
    EXPECT_EQ(t.text_, "abc abc");
    EXPECT_EQ(t.beeps, 2);
    // Finding still works: searching down from the selection 0..3 reaches the second "abc" at 4.
    EXPECT_EQ(RunFind(t, Request(FindAction::FindNext, "abc")), FindOutcome::Found);
    EXPECT_EQ(t.start_, 4u);
}

}  // namespace
}  // namespace dravnik::ui
