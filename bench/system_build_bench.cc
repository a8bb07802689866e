// Times `zelmir build SYSTEM` of a system of 10 database files of 100
// fields each, 40 screens (4 per file, 25 fields each) and 11 programs (a
// maintenance program per file and the master with the menu): cold (no
// stamp, no program, every program generated, compiled and linked, as many
// at once as the machine has cores) and unchanged (nothing to build). The
// floor of a cold build is the compiler: the slowest single program's
// compile and link, timed alone, is reported with the ratio.
//
// usage: system_build_bench [RUNS]   (default 3; the workspace goes to
// LINESORT_BENCH_DIR or TMPDIR)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "builder/build.h"
#include "builder/harbour_toolchain.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kFiles = 10, kFields = 100, kScreensPerFile = 4, kFieldsPerScreen = 25;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string three(int n) { return std::string(n < 100 ? (n < 10 ? "00" : "0") : "") + std::to_string(n); }
std::string fileName(int f) { return "FIL" + two(f); }
std::string fieldName(int f, int i) { return "F" + two(f) + "_" + three(i); }
std::string screenName(int f, int s) { return "S" + two(f) + std::string(1, static_cast<char>('A' + s)); }

json description() {
  json files = json::array(), screens = json::array(), programs = json::array();
  for (int f = 1; f <= kFiles; ++f) {
    json fields = json::array();
    for (int i = 1; i <= kFields; ++i) {
      json field = {{"name", fieldName(f, i)}, {"description", "Field " + std::to_string(i) + " of " + fileName(f)}};
      switch (i == 1 ? 1 : i % 4) {
        case 1: field.update({{"type", "NU"}, {"width", 8}}); break;
        case 2: field.update({{"type", "AN"}, {"width", 20}}); break;
        case 3: field.update({{"type", "DA"}, {"width", 8}}); break;
        default: field.update({{"type", "AN"}, {"width", 10}}); break;
      }
      fields.push_back(field);
    }
    files.push_back({{"name", fileName(f)},
                     {"description", "File " + std::to_string(f)},
                     {"fields", fields},
                     {"indexes", json::array({{{"number", 1},
                                               {"construction", "STR(~" + fieldName(f, 1) + "~,8)"},
                                               {"duplicates", "U"}}})}});
    json programScreens = json::array();
    for (int s = 0; s < kScreensPerFile; ++s) {
      // The key first on every screen, then 24 more fields in two columns.
      json rows = json::array({"", "   " + screenName(f, s)});
      json placed = json::array();
      std::vector<int> members = {1};
      for (int k = 1; members.size() < static_cast<size_t>(kFieldsPerScreen); ++k)
        members.push_back(1 + s * (kFields / kScreensPerFile) + k);
      std::vector<std::string> lines(16, std::string(78, ' '));
      for (size_t m = 0; m < members.size(); ++m) {
        const int row = 3 + static_cast<int>(m % 13), column = m < 13 ? 4 : 42;
        const std::string label = fieldName(f, members[m]) + " :";
        lines[static_cast<size_t>(row - 3)].replace(static_cast<size_t>(column - 1), label.size(), label);
        placed.push_back({{"name", fieldName(f, members[m])}, {"file", fileName(f)}, {"row", row}, {"column", column + 11}});
      }
      for (std::string& line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
      }
      screens.push_back({{"name", screenName(f, s)}, {"description", "Screen " + screenName(f, s)}, {"rows", rows},
                         {"fields", placed}});
      programScreens.push_back({{"name", screenName(f, s)}});
    }
    programs.push_back({{"name", "PRG" + two(f)},
                        {"type", 1},
                        {"prefix", "p" + two(f)},
                        {"menu_entry", json::array({"Maintenance of " + fileName(f), std::string(1, static_cast<char>('A' + f)), "1", ""})},
                        {"screens", programScreens},
                        {"files", json::array({{{"name", fileName(f)}, {"type", "U"}, {"access_code", 1}}})}});
  }
  programs.push_back({{"name", "BIGMAIN"},
                      {"type", 1},
                      {"prefix", "bm"},
                      {"master", true},
                      {"option", "Y"},
                      {"menu_entry", json::array({"Main menu", "A", "1", ""})},
                      {"screens", json::array({{{"name", screenName(1, 0)}}})},
                      {"files", json::array({{{"name", fileName(1)}, {"type", "U"}, {"access_code", 1}}})}});
  return {{"system", {{"name", "BIG"}, {"description", "Ten files, 100 fields"}, {"files", files}}},
          {"screens", screens},
          {"menu", {{"stem", "BIGMENU"}, {"version2", true}, {"entries", json::array()}}},
          {"programs", programs}};
}

double seconds(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return status == 0 ? took : -1;
}

// Removes every program, executable and stamp: the next build is cold.
void removeOutputs() {
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("PRG", 0) == 0 || name.rfind("BIGMAIN", 0) == 0) fs::remove(entry.path());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const char* base = std::getenv("LINESORT_BENCH_DIR");
  if (!base || !*base) base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/system-build-bench-XXXXXX";
  if (!::mkdtemp(dir.data())) return 1;
  const std::string ws = dir + "/ws";
  const std::string init = std::string("'") + ZELMIR_PATH + "' init '" + ws + "' --date 24/12/2026 >/dev/null";
  if (std::system(init.c_str()) != 0 || ::chdir(ws.c_str()) != 0) {
    std::fprintf(stderr, "system_build_bench: cannot make the workspace\n");
    return 1;
  }
  std::ofstream("big.json") << description().dump(1);
  const std::string zmdefs = std::string("'") + ZMDEFS_PATH + "' big.json data --install . >zmdefs.txt 2>&1";
  if (std::system(zmdefs.c_str()) != 0) {
    std::fprintf(stderr, "system_build_bench: zmdefs refused the description:\n");
    std::system("cat zmdefs.txt >&2");
    return 1;
  }
  const bool compiler = zelmir::builder::findHarbourToolchain().found();
  const std::string build = std::string("'") + ZELMIR_PATH + "' build BIG >build.txt 2>&1";

  // Each build must have done what it is timed for.
  auto says = [](const char* summary) {
    std::ifstream in("build.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find(summary) != std::string::npos) return true;
    std::fprintf(stderr, "system_build_bench: the build did not say \"%s\":\n%s", summary, text.c_str());
    return false;
  };
  std::vector<double> cold, unchanged;
  for (int i = 0; i < runs; ++i) {
    removeOutputs();
    cold.push_back(seconds(build));
    if (cold.back() < 0 || !says("BIG: 11 programs: 11 built\n")) return 1;
    for (int j = 0; j < 3; ++j) {
      unchanged.push_back(seconds(build));
      if (unchanged.back() < 0 || !says("BIG: 11 programs up to date, nothing built\n")) return 1;
    }
  }

  // Each program alone, in this process: the slowest compile and link.
  double slowestCompile = 0, slowestProgram = 0;
  std::string slowest;
  zelmir::builder::BuildOptions options;
  options.compile = compiler;
  options.cforge = CFORGE_PATH;
  options.linesort = LINESORT_PATH;
  for (int f = 0; f <= kFiles; ++f) {
    const std::string program = f == 0 ? "BIGMAIN" : "PRG" + two(f);
    options.request = "data/" + program + ".json";
    std::fflush(stdout);
    const int saved = ::dup(1), null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    zelmir::builder::BuildTimes t;
    const int status = zelmir::builder::buildProgram(options, &t);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
    if (status != 0) std::fprintf(stderr, "system_build_bench: %s: status %d\n", program.c_str(), status);
    if (t.compiling > slowestCompile) slowestCompile = t.compiling, slowest = program;
    slowestProgram = std::max(slowestProgram, t.generation + t.sorting + t.compiling);
  }

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("zelmir build BIG: %d files of %d fields, %d screens, %d programs, %u cores%s\n", kFiles, kFields,
              kFiles * kScreensPerFile, kFiles + 1, cores, compiler ? ", compiled" : " (no compiler found: not compiled)");
  std::printf("  cold build        %8.3f s  (median of %d)\n", median(cold), runs);
  std::printf("  unchanged rebuild %8.3f s  (median of %zu)\n", median(unchanged), unchanged.size());
  if (compiler)
    std::printf("  slowest program alone: %.3f s compile and link (%s), %.3f s whole build; cold / compile = %.2f\n",
                slowestCompile, slowest.c_str(), slowestProgram, median(cold) / slowestCompile);
  ::chdir("/");
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
