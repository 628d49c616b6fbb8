// Script lines run on slot 0 against the fake platform, with a client
// window bound, for the tests of the action statement families.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/texts.h"
#include "support/engine_fixture.h"

namespace dravnik::test {

class StatementTest : public ::testing::Test, protected EngineFixture {
protected:
    static constexpr std::uint32_t kClientPid = 77;

    void SetUp() override {
        core::SetLanguageBase(core::kEnglish);
        s0 = engine.CreateScript(0);
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online - Bob",
                                       .rect = {100, 50, 740, 530}, .clientOrigin = {104, 80},
                                       .client = {0, 0, 632, 446}, .processId = kClientPid});
    }
    void TearDown() override {
        engine.ShutdownAll();
        core::SetLanguageBase(core::kNoLanguage);
    }

    // Runs the lines, then parks the script paused so that its variables can
    // be read; the next run stops it first (which empties them). A script
    // that pauses or stops by itself parks there.
    void Run(std::vector<std::string> lines) {
        core::TScanThread& s = *s0;
        if (s.IsRunning()) {
            s.RequestStop();
            ASSERT_TRUE(WaitEnded(s));
        }
        lines.emplace_back("pause_script");
        lines.emplace_back("end_script");  // parks before this line
        Start(s, std::move(lines));
        ASSERT_TRUE(WaitParked(s));
    }

    std::int32_t Num(const char* name) { return s0->Vars().Numeric(name).value_or(-999); }
    std::string Str(const char* name) { return s0->Vars().String(name).value_or("<none>"); }
    std::string Cell(const char* name, int r, int c) {
        const auto a = s0->Vars().Array(name);
        return a ? a->Get(r, c) : "<none>";
    }
    std::vector<core::ArrayRow> Table(const char* name) {
        const auto a = s0->Vars().Array(name);
        return a ? a->Rows() : std::vector<core::ArrayRow>{};
    }

    std::shared_ptr<core::TScanThread> s0;
    platform::Hwnd client = 0;
};

}  // namespace dravnik::test
