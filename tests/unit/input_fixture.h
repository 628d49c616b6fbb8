// A script bound to a fake client window whose lines the test runs one at a
// time on its own thread, and short names for the messages the input
// statements deliver.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/keywords.h"
#include "core/lexer.h"
#include "core/texts.h"
#include "platform/messages.h"
#include "support/engine_fixture.h"

namespace dravnik::test {

class InputFixture : public ::testing::Test, protected EngineFixture {
protected:
    // The client area's (0, 0) is at (104, 80) on the screen.
    static constexpr platform::Point kOrigin{104, 80};

    void SetUp() override {
        core::SetLanguageBase(core::kEnglish);
        s0 = engine.CreateScript(0);
        s0->StartOnCallingThread();
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Bob",
                                       .rect = {100, 50, 740, 530}, .clientOrigin = kOrigin,
                                       .client = {0, 0, 632, 446}, .processId = 77});
        s0->Bind(client);
        s0->mouseClickDelay = 0;
    }
    void TearDown() override { core::SetLanguageBase(core::kNoLanguage); }

    // Runs one line's statement on the test's thread, as the run loop would.
    void Line(const std::string& line) {
        const std::string word = core::StatementWord(line);
        const core::StatementHandler handler = engine.Statements().Find(core::LookupStatement(word));
        ASSERT_NE(handler, nullptr) << line;
        core::Substitution substitution(*s0);
        int index = 0;
        core::Exec x{*s0, substitution, nullptr, line, index};
        s0->commandWord = word;
        handler(x);
    }

    // Runs lines on the script's thread (once per test) until it ends or
    // pauses; messages then show what the run loop reported.
    void RunScript(std::vector<std::string> lines) {
        lines.emplace_back("end_script");
        Start(*s0, std::move(lines), "0");
        ASSERT_TRUE(WaitParked(*s0));
    }

    std::vector<SentMessage> Sent() const { return platform.windows.Messages(); }
    void Clear() {
        platform.windows.ClearMessages();
        platform.input.ClearEvents();
    }

    SentMessage Msg(Delivery d, std::uint32_t m, WParam wp, LParam lp) const { return {d, client, m, wp, lp}; }
    // WM_CHAR through the Unicode functions, the character as UTF-16.
    SentMessage Char(Delivery d, WParam utf16, LParam lp) const {
        return {d, client, platform::wm::kChar, utf16, lp, d != Delivery::DirectPost};
    }
    // WM_SETCURSOR before a mouse message.
    SentMessage Cursor(Delivery d, std::uint32_t m) const {
        return {d, client, platform::wm::kSetCursor, client, static_cast<LParam>(1u | (m << 16))};
    }

    std::shared_ptr<core::TScanThread> s0;
    Hwnd client = 0;
};

inline LParam Bits(std::uint32_t v) { return static_cast<LParam>(v); }

}  // namespace dravnik::test
