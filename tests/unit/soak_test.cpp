// The soak: 99 scripts run mixed scripts (loops, procedures, waits, writes
// into each other's variables, starting, pausing and stopping each other)
// while another thread starts, stops, pauses, resumes, steps, reloads and
// replaces slots at random. It runs on the system's clock, so the waits
// really sleep.
//
// Checks: no deadlock (a watchdog names the slots that do not park and
// aborts), every slot parks when stopped, a script that finishes leaves all
// the variables it wrote, and neither threads, process handles nor heap grow
// between the end of the first thousand cycles and the end of the last.
//
// The short form runs with the unit tests (and under the sanitizers); the
// long form on demand, with the number of cycles in DRAVNIK_SOAK_CYCLES
// (scripts/soak runs 99,000 under ThreadSanitizer and AddressSanitizer) and
// prints its figures.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "actions/engine_setup.h"
#include "core/script_engine.h"
#include "core/texts.h"
#include "platform/native/native_platform.h"
#include "support/fake_platform.h"

extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace dravnik::core {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSlots = 99;

// Heap in use: the sanitizers' allocator when there is one, else malloc's.
std::size_t HeapInUse() {
    if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

std::size_t CountEntries(const char* folder) {
    std::error_code error;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::end(it);
         it.increment(error))
        ++n;
    return n;
}

// Counts what the engine asks of the shell; keeps nothing, so it cannot grow.
class CountingHost : public ScriptHost {
public:
    bool ShowMessage(TScanThread&, std::string_view) override {
        ++messages;
        return false;
    }
    void Log(TScanThread&, std::string_view) override { ++logs; }
    std::atomic<long> messages{0};
    std::atomic<long> logs{0};
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t p; (p = text.find(from)) != std::string::npos;) text.replace(p, from.size(), to);
    return text;
}

// The script of a slot: one of four kinds, naming its neighbours.
std::vector<std::string> ScriptOf(int slot) {
    static const std::vector<std::vector<std::string>> kinds = {
        {
            // Procedures, a subroutine, arrays and writes into the next slot.
            "set #n 0", ":top", "set #n #n + 1", "set #k #n - #n / 10 * 10 + 1", "set %a [#k 1] #n",
            "set $s item#n", "call work #n $s", "set $got.{next} $work", "set #seen.{next} #n", "gosub tick",
            "wait 2", "goto top", ":tick", "set #t #t + 1", "return", "proc work #x $y", "set $result #x $y",
            "wait 1", "end_proc",
        },
        {
            // Loops, text functions and conditions.
            ":again", "for #i 1 20", "set $w string_upper (abc#i)", "if #i > 10 and $w <> x",
            "set #big #big + 1", "end_if", "end_for", "repeat 3", "wait 1", "end_repeat",
            "set #loops.{other} #big", "wait 3", "goto again",
        },
        {
            // Starts, pauses, resumes and stops its neighbours.
            ":again", "start_script {other}", "wait 5", "pause_script {third}", "wait 2", "resume_script {third}",
            "wait 2", "stop_script {next}", "wait 3", "goto again",
        },
        {
            // Finishes by itself after writing into another slot.
            "set #x 0", "repeat 50", "set #x #x + 1", "set $v.{other} val#x", "end_repeat", "wait 10",
            "end_script",
        },
    };
    std::vector<std::string> lines = kinds[static_cast<std::size_t>(slot % 4)];
    for (std::string& line : lines) {
        line = Replace(line, "{next}", std::to_string((slot + 1) % kSlots));
        line = Replace(line, "{other}", std::to_string((slot + 7) % kSlots));
        line = Replace(line, "{third}", std::to_string((slot + 13) % kSlots));
    }
    return lines;
}

class Soak : public ::testing::Test {
protected:
    static constexpr std::uint32_t kClientPid = 55;

    void SetUp() override {
        SetLanguageBase(kNoLanguage);
        platform.Get().time = &clock;
        platform.processes.live.insert(kClientPid);
        client = platform.windows.Add({.className = "Ultima Online", .text = "Ultima Online",
                                       .rect = {0, 0, 640, 480}, .clientOrigin = {4, 30},
                                       .client = {0, 0, 632, 446}, .processId = kClientPid});
        engine.Options().showScriptProcessing = true;
        for (int slot = 0; slot < kSlots; ++slot) Create(slot);
        engine.Script(0)->SetDisplayed(true);
        watchdog = std::thread([this] { Watch(); });
    }

    void TearDown() override {
        done = true;
        watchdog.join();
        engine.ShutdownAll();
    }

    void Create(int slot) {
        auto s = engine.CreateScript(slot);
        s->Bind(client);
        s->SetLines(ScriptOf(slot));
        s->SetLineDelay("0");
    }

    // Aborts with the slots that are not parked when nothing moves on for a
    // long time: a deadlock would otherwise hang the test run.
    void Watch() {
        long seen = -1;
        auto since = Clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (progress != seen) {
                seen = progress;
                since = Clock::now();
                continue;
            }
            if (Clock::now() - since < std::chrono::seconds(60)) continue;
            std::fprintf(stderr, "soak: no progress for 60 s in phase %s; slots not parked:\n", phase.load());
            for (int slot = 0; slot < kSlots; ++slot) {
                const auto s = engine.Script(slot);
                if (!s || s->IsSuspended()) continue;
                std::fprintf(stderr, "  slot %d: running %d paused %d stop %d line %d\n", slot, s->IsRunning(),
                             s->IsPaused(), s->StopRequested(), s->CurrentLine());
            }
            std::fflush(stderr);
            std::abort();
        }
    }

    // Stops every slot and waits until each has parked; the slots that do
    // not are named. A script stopped late in a sweep may have started one
    // stopped earlier (it was in start_script), so the sweep is repeated
    // until one finds every slot parked.
    void StopAllAndWait() {
        const auto parked = [&](int slot) {
            const auto s = engine.Script(slot);
            return !s || (s->IsSuspended() && !s->IsRunning());
        };
        const auto allParked = [&] {
            for (int slot = 0; slot < kSlots; ++slot)
                if (!parked(slot)) return false;
            return true;
        };
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            for (int slot = 0; slot < kSlots; ++slot)
                if (const auto s = engine.Script(slot)) s->RequestStop();
            ++progress;
            const auto sweepEnd = Clock::now() + std::chrono::milliseconds(500);
            while (!allParked() && Clock::now() < sweepEnd) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (allParked()) break;
        }
        for (int slot = 0; slot < kSlots; ++slot) {
            const auto s = engine.Script(slot);
            EXPECT_TRUE(parked(slot)) << "slot " << slot << " did not park after a stop: running " << s->IsRunning()
                                      << " paused " << s->IsPaused() << " stop " << s->StopRequested() << " parked "
                                      << s->IsSuspended() << " line " << s->CurrentLine();
        }
    }

    struct Usage {
        std::size_t heap, threads, files;
        int handles;
    };
    // With every slot stopped: a slot made anew has no thread until its
    // first start, so each is woken once (it parks again at once).
    Usage Measure() {
        for (int slot = 0; slot < kSlots; ++slot) engine.Script(slot)->Wake();
        StopAllAndWait();
        return {HeapInUse(), CountEntries("/proc/self/task"), CountEntries("/proc/self/fd"),
                platform.processes.openHandles};
    }

    // One random transition of one random slot.
    void Transition(std::mt19937& random) {
        const int slot = static_cast<int>(random() % kSlots);
        const unsigned what = random() % 100;
        auto s = engine.Script(slot);
        if (!s) return;
        if (what < 25) {
            s->Start(false);
        } else if (what < 45) {
            s->RequestStop();
        } else if (what < 60) {
            s->Pause();
        } else if (what < 75) {
            s->Resume();
        } else if (what < 85) {
            s->Step();
        } else if (what < 97) {
            // New lines, as a resume after an edit or load_script gives them.
            s->SetLines(ScriptOf(slot));
        } else {
            // The tab closed and opened again: a new script thread.
            engine.RemoveScript(slot);
            Create(slot);
        }
    }

    platform::native::NativeTime clock;
    test::FakePlatform platform;
    CountingHost host;
    client::ClientProfiles profiles;
    actions::ReadyEngine ready{platform.Get(), host, profiles};
    ScriptEngine& engine = ready.Scripts();
    platform::Hwnd client = 0;
    std::atomic<long> progress{0};
    std::atomic<bool> done{false};
    std::atomic<const char*> phase{"start"};
    std::thread watchdog;
};

TEST_F(Soak, NinetyNineScriptsUnderRandomStartsStopsPausesAndReloads) {
    const char* asked = std::getenv("DRAVNIK_SOAK_CYCLES");
    const long cycles = std::max(2000L, asked ? std::atol(asked) : 2000L);
    std::mt19937 random(20240521);
    const auto start = Clock::now();

    for (int slot = 0; slot < kSlots; ++slot) engine.Script(slot)->Start(false);
    Usage first{};
    for (long cycle = 1; cycle <= cycles; ++cycle) {
        phase = "transitions";
        Transition(random);
        ++progress;
        // A transition now and then, not all at once: the scripts run their
        // lines in between.
        if (cycle % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(400));
        if (cycle == 1000) {
            phase = "first thousand";
            StopAllAndWait();
            first = Measure();
            for (int slot = 0; slot < kSlots; ++slot) engine.Script(slot)->Start(false);
        }
    }
    phase = "last stop";
    StopAllAndWait();
    const Usage last = Measure();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    EXPECT_EQ(last.threads, first.threads) << "threads";
    EXPECT_EQ(last.files, first.files) << "open files";
    EXPECT_EQ(last.handles, first.handles) << "process handles";
    EXPECT_EQ(last.handles, kSlots) << "one handle per bound slot";
    // The stores are empty after a stop; what is left is the same lines and
    // tables, give or take what an allocator keeps around.
    EXPECT_LT(static_cast<double>(last.heap), static_cast<double>(first.heap) * 1.05 + 256 * 1024)
        << "heap after the first thousand cycles " << first.heap << ", after the last " << last.heap;

    // Scripts that finish leave what they wrote: each writes its own
    // variables and one into slot 0, then pauses.
    phase = "finishers";
    const std::vector<std::string> finisher = {
        "for #i 1 20", "eval (set #v#i #i)", "eval (set $s#i text#i)", "end_for",
        "set #from{slot}.0 {slot}", "pause_script", "end_script"};
    const auto finisherOf = [&](int slot) {
        std::vector<std::string> lines = finisher;
        for (std::string& l : lines) l = Replace(l, "{slot}", std::to_string(slot));
        return lines;
    };
    const auto pausedAtEnd = [&](TScanThread& s) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!(s.IsPaused() && s.IsSuspended()) && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return s.IsPaused() && s.IsSuspended();
    };
    // Slot 0 first: the others write into it once it has started.
    engine.Script(0)->SetLines(finisherOf(0));
    engine.Script(0)->Start(false);
    ASSERT_TRUE(pausedAtEnd(*engine.Script(0)));
    for (int slot = 1; slot < kSlots; ++slot) {
        engine.Script(slot)->SetLines(finisherOf(slot));
        engine.Script(slot)->Start(false);
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        TScanThread& s = *engine.Script(slot);
        ASSERT_TRUE(pausedAtEnd(s)) << "slot " << slot;
        ++progress;
        for (int i = 1; i <= 20; ++i) {
            EXPECT_EQ(s.Vars().Numeric("v" + std::to_string(i)), i) << "slot " << slot;
            EXPECT_EQ(s.Vars().String("s" + std::to_string(i)), "text" + std::to_string(i)) << "slot " << slot;
        }
        EXPECT_EQ(engine.Script(0)->Vars().Numeric("from" + std::to_string(slot)), slot);
    }
    phase = "end";
    StopAllAndWait();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("soak: %ld cycles in %.1f s; heap %zu KB after the first thousand, %zu KB after the last; "
                "peak resident %ld MB; %zu threads; %ld messages, %ld log lines\n",
                cycles, seconds, first.heap / 1024, last.heap / 1024, usage.ru_maxrss / 1024, last.threads,
                host.messages.load(), host.logs.load());
}

}  // namespace
}  // namespace dravnik::core
