// msg, log, alarm and hint as the user sees them.
#include <gtest/gtest.h>

#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::core {
namespace {

class HintHost : public test::RecordingHost {
public:
    void ShowScriptHint(TScanThread&, const HintRequest& hint) override {
        std::lock_guard lock(mutex);
        hints.push_back(hint);
    }
    std::mutex mutex;
    std::vector<HintRequest> hints;
};

class Alerts : public ::testing::Test, protected test::EngineFixture {
protected:
    void SetUp() override {
        other = std::make_unique<actions::ReadyEngine>(platform.Get(), hints, profiles);
        s = other->Scripts().CreateScript(0);
    }
    void TearDown() override { other->Scripts().ShutdownAll(); }
    void Run(std::vector<std::string> lines) {
        lines.emplace_back("end_script");
        Start(*s, std::move(lines));
        ASSERT_TRUE(WaitEnded(*s));
    }

    HintHost hints;
    std::unique_ptr<actions::ReadyEngine> other;
    std::shared_ptr<TScanThread> s;
};

TEST_F(Alerts, HintPlainAndPlaced) {
    Run({"set #h 5", "hint Hello|World #h", "hint (12 255 100 100 -1 -1 (Alarm!))", "hint ( 9 x (a (b) c) )"});
    ASSERT_EQ(hints.hints.size(), 3u);
    const HintRequest& plain = hints.hints[0];
    EXPECT_EQ(plain.text, "Hello\nWorld 5");
    EXPECT_EQ(plain.fontSize, -1);
    EXPECT_EQ(plain.left, -1);
    const HintRequest& placed = hints.hints[1];
    EXPECT_EQ(placed.text, "Alarm!");
    EXPECT_EQ(placed.fontSize, 12);
    EXPECT_EQ(placed.fontColour, 255);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.top, 100);
    EXPECT_EQ(placed.right, -1);
    EXPECT_EQ(placed.bottom, -1);
    // The last balanced group is the text; a word that is no number is -1.
    const HintRequest& nested = hints.hints[2];
    EXPECT_EQ(nested.text, "a (b) c");
    EXPECT_EQ(nested.fontSize, 9);
    EXPECT_EQ(nested.fontColour, -1);
}

TEST_F(Alerts, AlarmFallsBackToTheProgramsSound) {
    platform.sound.playable = {"ring.wav"};
    Run({"alarm", "alarm missing.wav", "alarm ring.wav"});
    EXPECT_EQ(platform.sound.Played(),
              (std::vector<std::string>{"<alert>", "missing.wav", "<alert>", "ring.wav"}));
}

TEST_F(Alerts, MessagesAndLogLines) {
    SetLanguageBase(kEnglish);
    hints.messagesStop = false;
    Run({"set #hits 30", "msg Hits: #hits/nDone", "log Hello", "log off", "set logging mode notime noline",
         "set logging commands", "set #a 5", "msg #a"});
    SetLanguageBase(kNoLanguage);
    EXPECT_EQ(hints.Messages(), (std::vector<std::string>{"0: Hits: 30\r\nDone", "0: 5"}));
    const auto logs = hints.Logs();
    ASSERT_GE(logs.size(), 3u);
    EXPECT_EQ(logs[0], "0: Hello");
    EXPECT_EQ(s->LogMode.load(), 1 + 8);
    // With commands logged: the line with the variable's value, then the
    // assignment, then the msg line.
    EXPECT_NE(std::find(logs.begin(), logs.end(), "0: msg #a(5)"), logs.end());
}

// What the host shows is UTF-8: a script's own text (code page 1251) is
// converted where it joins a message, so a German message carries a
// Cyrillic word of the script unharmed, and a message is cut at 255
// characters, not bytes.
TEST_F(Alerts, MessagesReachTheHostInUtf8) {
    SetLanguageBase(kGerman);
    hints.messagesStop = false;
    const std::string privet = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет" in code page 1251
    Run({"msg " + privet + " \xA1\xB3", "log " + privet, "hint " + privet, "goto " + privet,
         "msg " + std::string(300, '\xE6')});
    SetLanguageBase(kNoLanguage);
    const auto messages = hints.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "0: Привет Ўі");
    EXPECT_EQ(messages[1], "0: Sprungmarke 'привет' nicht gefunden, bitte Skript prüfen");
    std::string letters;
    for (int i = 0; i < 255; ++i) letters += "ж";
    EXPECT_EQ(messages[2], "0: " + letters);
    EXPECT_EQ(hints.Logs().at(0), "0: Привет");
    ASSERT_EQ(hints.hints.size(), 1u);
    EXPECT_EQ(hints.hints[0].text, "Привет");
}

}  // namespace
}  // namespace dravnik::core
