// readmem and writemem with the real Win32 platform against the simulated
// client's memory: values the simulator holds at a build's addresses read
// back, and what the statements write lands where the simulator keeps it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "client/profiles.h"
#include "win/sim_client.h"
#include "win/statement_runner.h"

namespace dravnik {
namespace {

using client::Row;

// Memory of the simulator's image that no client build uses.
constexpr std::uint32_t kScratch = 0x1010000;

std::string Hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

class MemoryStatementsWin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.Ok()) << sim_.Error();
        runner_ = std::make_unique<test::StatementRunner>(platform_);
        runner_->script->Bind(sim_.Hwnd());
        ASSERT_NE(runner_->script->Binding().process, 0u);
        process_ = OpenProcess(PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION, FALSE, sim_.ProcessId());
        ASSERT_TRUE(process_);
        const std::vector<std::uint8_t> zeros(256, 0);
        Poke(kScratch, zeros.data(), zeros.size());
    }
    void TearDown() override {
        runner_.reset();
        if (process_) CloseHandle(process_);
    }

    void Poke(std::uint32_t address, const void* data, std::size_t size) {
        SIZE_T done = 0;
        ASSERT_TRUE(WriteProcessMemory(process_, reinterpret_cast<void*>(static_cast<std::uintptr_t>(address)), data,
                                       size, &done));
    }
    template <typename T>
    T Peek(std::uint32_t address) {
        T v{};
        SIZE_T done = 0;
        ReadProcessMemory(process_, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address)), &v, sizeof v,
                          &done);
        return v;
    }
    std::int32_t Num(const char* name) { return runner_->script->Vars().Numeric(name).value_or(-999); }
    std::string Str(const char* name) { return runner_->script->Vars().String(name).value_or("<none>"); }
    // A real number as this system writes it.
    std::string Real(const char* text) {
        std::string s = text;
        for (char& c : s)
            if (c == '.') c = platform_.Get().time->DecimalSeparator();
        return s;
    }

    test::SimClient sim_;
    platform::win32::Win32Platform platform_;
    std::unique_ptr<test::StatementRunner> runner_;
    HANDLE process_ = nullptr;
};

TEST_F(MemoryStatementsWin, ReadMemTakesTheClientsValuesAtItsAddresses) {
    client::ClientProfiles profiles;
    const int v = 7;  // the simulator's default build
    runner_->Line("readmem #skill " + Hex(profiles.Address(Row::LastSkill, v)) + " dword");
    EXPECT_EQ(Num("skill"), 25);
    runner_->Line("readmem #type " + Hex(profiles.Address(Row::LastObjectType, v)) + " word");
    EXPECT_EQ(Num("type"), 0x0EED);
    // Three 16-bit words; a word reads unsigned.
    runner_->Line("readmem #z " + Hex(profiles.Address(Row::LastTargetXYZ, v) + 4) + " w");
    EXPECT_EQ(Num("z"), 65531);
    runner_->Line("readmem $names " + Hex(profiles.Address(Row::Name, v)) + " byte");
    EXPECT_EQ(Str("names"), "1");
    runner_->Line("readmem #none 0x10 dword");
    EXPECT_EQ(Num("none"), -1);
}

TEST_F(MemoryStatementsWin, EveryTypeWrittenReadsBack) {
    struct Case {
        std::string value;
        const char* type;
        std::int32_t bytes;
        std::string readBack;
        const char* readType;
    };
    const Case cases[] = {
        {"123456", "dword", 4, "123456", "dword"},
        {"-2", "dword", 4, "-2", "d"},
        {"300", "byte", 1, "44", "b"},
        {"70000", "word", 2, "4464", "w"},
        {"xyz", "char", 1, "x", "c"},
        {Real("1.5"), "double", 8, Real("1.5"), "double"},
        {Real("0.25"), "float", 4, Real("0.25"), "float"},
        {Real("2.5"), "real", 6, Real("2.5"), "real"},
        {"hello", "string", 5, "hello", "string 10"},
    };
    std::uint32_t address = kScratch;
    for (const Case& c : cases) {
        runner_->Line("writemem " + c.value + " " + Hex(address) + " " + c.type + " #n");
        EXPECT_EQ(Num("n"), c.bytes) << c.value << " " << c.type;
        runner_->Line("readmem $back " + Hex(address) + " " + c.readType);
        EXPECT_EQ(Str("back"), c.readBack) << c.value << " " << c.type;
        address += 16;
    }
    // Where the simulator keeps them.
    EXPECT_EQ(Peek<std::int32_t>(kScratch), 123456);
    EXPECT_EQ(Peek<std::int32_t>(kScratch + 16), -2);
    EXPECT_EQ(Peek<double>(kScratch + 5 * 16), 1.5);
    EXPECT_EQ(Peek<float>(kScratch + 6 * 16), 0.25f);
}

TEST_F(MemoryStatementsWin, ATextStopsAtItsZeroByteAndFailuresGiveMinusOneAndZero) {
    const char text[] = "Hello\0World";
    Poke(kScratch, text, sizeof text);
    runner_->Line("readmem $t " + Hex(kScratch) + " s 12");
    EXPECT_EQ(Str("t"), "Hello");
    runner_->Line("readmem $t " + Hex(kScratch) + " s 3");
    EXPECT_EQ(Str("t"), "Hel");
    runner_->Line("writemem 5 0x10 dword #n");
    EXPECT_EQ(Num("n"), 0);
    runner_->Line("writemem abc " + Hex(kScratch) + " dword #n");
    EXPECT_EQ(Num("n"), 0);
    EXPECT_EQ(Peek<char>(kScratch), 'H');
}

}  // namespace
}  // namespace dravnik
