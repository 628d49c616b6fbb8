// Loading the settings file: reading must stay linear in the size of the
// file, however many sections and keys people (or junk) put into it. A file
// eight times as large must cost about eight times as much; a search through
// the sections or keys for every line would make it sixty-four times.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ratios.h"
#include "ui/ini_file.h"
#include "ui/settings.h"

namespace dravnik {
namespace {

// The settings of a full save, then `sections` sections of 20 keys each,
// two of them repeated.
std::string BigFile(int sections) {
    ui::IniFile full;
    ui::WriteAllSettings(full, ui::Settings{}, ui::SaveContext{true, true, ""});
    std::string text = full.Text();
    for (int i = 0; i < sections; ++i) {
        text += "[Section" + std::to_string(i) + "]\r\n";
        for (int k = 0; k < 20; ++k) text += "Key" + std::to_string(k % 18) + "=value " + std::to_string(k) + "\r\n";
        text += "\r\n";
    }
    return text;
}

void BM_ParseIni(benchmark::State& state) {
    const std::string text = BigFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ui::IniFile ini = ui::IniFile::Parse(text);
        benchmark::DoNotOptimize(ini);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseIni)->Arg(1000)->Arg(8000);

// What start-up does with a file of a full save: parse it and read every
// setting.
void BM_LoadSettings(benchmark::State& state) {
    const std::string text = BigFile(0);
    for (auto _ : state) {
        ui::Settings s;
        benchmark::DoNotOptimize(ui::ReadSettings(ui::IniFile::Parse(text), s));
    }
}
BENCHMARK(BM_LoadSettings);

// The baseline: every byte of the large file read once.
void BM_ScanIniBytes(benchmark::State& state) {
    const std::string text = BigFile(8000);
    for (auto _ : state) {
        std::size_t lines = 0;
        benchmark::DoNotOptimize(text.data());
        for (char c : text) lines += c == '\n';
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_ScanIniBytes);

struct RegisterRatios {
    RegisterRatios() {
        // Linear, less what a file past the caches costs (about 1.5x at this
        // size); a search per line would give 64.
        bench::Ratio("parsing a settings file 8x as large", "BM_ParseIni/8000", "BM_ParseIni/1000", 20.0);
        bench::Ratio("parsing a 3.5 MB settings file vs reading its bytes", "BM_ParseIni/8000", "BM_ScanIniBytes");
    }
} registerRatios;

}  // namespace
}  // namespace dravnik
