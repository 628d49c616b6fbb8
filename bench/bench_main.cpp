// Runs every benchmark, then prints the ratios the benchmark files asked for.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratios.h"

namespace dravnik::bench {
namespace {

struct Wanted {
    std::string label, measured, baseline;
    double goal;
    std::string counter;  // empty: real time
};

std::vector<Wanted>& Ratios() {
    static std::vector<Wanted> ratios;
    return ratios;
}

struct WantedLimit {
    std::string label, benchmark, counter;
    double goal;
    std::string unit;
};

std::vector<WantedLimit>& Limits() {
    static std::vector<WantedLimit> limits;
    return limits;
}

// Keeps the time of every run while printing as usual.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations <= 0) continue;
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
            for (const auto& [name, counter] : r.counters) counters[r.benchmark_name()][name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, std::map<std::string, double>> counters;
};

}  // namespace

void Ratio(std::string label, std::string measured, std::string baseline, double goal) {
    Ratios().push_back({std::move(label), std::move(measured), std::move(baseline), goal, {}});
}

void CounterRatio(std::string label, std::string measured, std::string baseline, std::string counter, double goal) {
    Ratios().push_back({std::move(label), std::move(measured), std::move(baseline), goal, std::move(counter)});
}

void Limit(std::string label, std::string benchmark, std::string counter, double goal, std::string unit) {
    Limits().push_back({std::move(label), std::move(benchmark), std::move(counter), goal, std::move(unit)});
}

}  // namespace dravnik::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    dravnik::bench::Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nRatios (real time unless the label says otherwise, same run):\n");
    int missed = 0;
    for (const auto& r : dravnik::bench::Ratios()) {
        double measured = 0;
        double baseline = 0;
        if (r.counter.empty()) {
            const auto m = recorder.times.find(r.measured);
            const auto b = recorder.times.find(r.baseline);
            if (m == recorder.times.end() || b == recorder.times.end()) continue;
            measured = m->second;
            baseline = b->second;
        } else {
            const auto m = recorder.counters.find(r.measured);
            const auto b = recorder.counters.find(r.baseline);
            if (m == recorder.counters.end() || b == recorder.counters.end()) continue;
            const auto mc = m->second.find(r.counter);
            const auto bc = b->second.find(r.counter);
            if (mc == m->second.end() || bc == b->second.end()) continue;
            measured = mc->second;
            baseline = bc->second;
        }
        if (baseline <= 0) continue;
        const double ratio = measured / baseline;
        const bool met = r.goal <= 0 || ratio <= r.goal;
        missed += met ? 0 : 1;
        if (r.goal > 0)
            std::printf("  %-60s %8.2fx  (goal <= %.1fx%s)\n", r.label.c_str(), ratio, r.goal, met ? "" : ", MISSED");
        else
            std::printf("  %-60s %8.2fx\n", r.label.c_str(), ratio);
    }
    bool limitsHeader = false;
    for (const auto& l : dravnik::bench::Limits()) {
        const auto b = recorder.counters.find(l.benchmark);
        if (b == recorder.counters.end()) continue;
        const auto c = b->second.find(l.counter);
        if (c == b->second.end()) continue;
        if (!limitsHeader) std::printf("\nLimits (measured inside the benchmark):\n");
        limitsHeader = true;
        const bool met = c->second <= l.goal;
        missed += met ? 0 : 1;
        std::printf("  %-60s %8.2f %s  (goal <= %g%s)\n", l.label.c_str(), c->second, l.unit.c_str(), l.goal,
                    met ? "" : ", MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
