// End-to-end scripts: every file under tests/scripts runs through the
// console runner, and its output must be what the file expects. A script
// carries its expectations in comments, which the language ignores:
//   // expect: text      a log line, in order
//   // stderr: text      a message line containing text, in order
//   // exit: n           the runner's exit status (default 0)
//   // args: ...         options for the runner (default --timeout 5000)
//   // env: NAME=value   the runner's locale (default LC_ALL=en_US.UTF-8,
//                        so that messages are English wherever it runs)
// The environment variable DRAVNIK_RUN names another runner command, so the
// same files run through the Windows program under Wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <unistd.h>
#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Expectations {
    std::vector<std::string> out;
    std::vector<std::string> err;
    int exit = 0;
    std::string args = "--timeout 5000";
    std::string env = "LC_ALL=en_US.UTF-8";
};

Expectations Read(const fs::path& file) {
    Expectations e;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto take = [&](const std::string& marker, auto&& sink) {
            const std::size_t at = line.find(marker);
            if (at == std::string::npos) return;
            sink(line.substr(at + marker.size()));
        };
        take("// expect: ", [&](std::string v) { e.out.push_back(std::move(v)); });
        take("// expect:", [&](std::string v) {
            if (v.empty()) e.out.emplace_back();
        });
        take("// stderr: ", [&](std::string v) { e.err.push_back(std::move(v)); });
        take("// exit: ", [&](const std::string& v) { e.exit = std::stoi(v); });
        take("// args: ", [&](std::string v) { e.args = std::move(v); });
        take("// env: ", [&](std::string v) { e.env = std::move(v); });
    }
    return e;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    // Windows programs end their lines with CR LF.
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

std::vector<fs::path> Scripts() {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(DRAVNIK_SCRIPTS_DIR))
        if (e.is_regular_file() && e.path().extension() == ".txt" && e.path().filename().string()[0] != '_')
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class Script : public ::testing::TestWithParam<fs::path> {};

TEST_P(Script, GivesTheOutputItExpects) {
    const fs::path file = GetParam();
    const Expectations e = Read(file);
    const fs::path out = fs::temp_directory_path() / ("dravnik-out-" + std::to_string(::getpid()));
    const fs::path err = fs::temp_directory_path() / ("dravnik-err-" + std::to_string(::getpid()));
    // DRAVNIK_RUN replaces the runner (the Windows one under Wine, say).
    const char* runner = std::getenv("DRAVNIK_RUN");
    const std::string run = runner ? std::string(runner) : "'" DRAVNIK_RUN_PATH "'";
    const std::string command = "cd '" + file.parent_path().string() + "' && env " + e.env + " " + run + " " + e.args + " '" +
                                file.filename().string() + "' >'" + out.string() + "' 2>'" + err.string() +
                                "' </dev/null";
    const int status = std::system(command.c_str());
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<std::string> stdoutLines = Lines(out);
    const std::vector<std::string> stderrLines = Lines(err);
    fs::remove(out);
    fs::remove(err);

    std::ostringstream shown;
    for (const auto& l : stderrLines) shown << "  stderr: " << l << "\n";
    EXPECT_EQ(stdoutLines, e.out) << shown.str();
    EXPECT_EQ(exitCode, e.exit) << shown.str();
    std::size_t next = 0;
    for (const std::string& wanted : e.err) {
        while (next < stderrLines.size() && stderrLines[next].find(wanted) == std::string::npos) ++next;
        EXPECT_LT(next, stderrLines.size()) << "no message containing: " << wanted << "\n" << shown.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Script, ::testing::ValuesIn(Scripts()), [](const auto& p) {
    std::string name = fs::relative(p.param, DRAVNIK_SCRIPTS_DIR).replace_extension().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

}  // namespace
