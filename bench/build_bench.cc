// Times `zelmir build --compile` of the sample's master program (SHOPMAIN)
// in a fresh workspace, split into generation (the build's steps and
// CFORGE), sorting (LINESORT and the program file) and compiling (hbmk2,
// when a Harbour toolchain is found: ZELMIR_HARBOUR or hbmk2 on PATH). The
// median of RUNS builds is reported.
//
// usage: build_bench [RUNS]   (default 5; the workspace goes to
// LINESORT_BENCH_DIR or TMPDIR)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "builder/build.h"
#include "builder/harbour_toolchain.h"

namespace fs = std::filesystem;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* base = std::getenv("LINESORT_BENCH_DIR");
  if (!base || !*base) base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/build-bench-XXXXXX";
  if (!::mkdtemp(dir.data())) return 1;
  const std::string ws = dir + "/ws";
  const std::string make = std::string("'") + ZELMIR_PATH + "' init '" + ws + "' --date 24/12/2026 >/dev/null && '" +
                           ZMDEFS_PATH + "' '" + SAMPLE_PATH + "' '" + ws + "/data' --install '" + ws + "' >/dev/null";
  if (std::system(make.c_str()) != 0 || ::chdir(ws.c_str()) != 0) {
    std::fprintf(stderr, "build_bench: cannot make the workspace\n");
    return 1;
  }
  const bool compiler = zelmir::builder::findHarbourToolchain().found();
  zelmir::builder::BuildOptions options;
  options.request = "data/SHOPMAIN.json";
  options.compile = compiler;
  options.cforge = CFORGE_PATH;
  options.linesort = LINESORT_PATH;
  std::vector<double> generation, sorting, compiling, total;
  int status = 0;
  for (int i = 0; i < runs; ++i) {
    // The build's own report lines are not part of the figures.
    std::fflush(stdout);
    const int saved = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    zelmir::builder::BuildTimes t;
    status = zelmir::builder::buildProgram(options, &t);
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    ::close(null);
    generation.push_back(t.generation);
    sorting.push_back(t.sorting);
    compiling.push_back(t.compiling);
    total.push_back(t.generation + t.sorting + t.compiling);
  }
  std::error_code ec;
  const auto lines = fs::file_size("SHOPMAIN.PRG", ec);
  std::printf("zelmir build%s of SHOPMAIN (%ju bytes), median of %d runs, status %d\n",
              compiler ? " --compile" : " (no compiler found: not compiled)", static_cast<uintmax_t>(lines), runs,
              status);
  std::printf("  generation %8.3f s\n  sorting    %8.3f s\n  compiling  %8.3f s\n  total      %8.3f s\n",
              median(generation), median(sorting), median(compiling), median(total));
  ::chdir("/");
  fs::remove_all(dir, ec);
  return status == 0 ? 0 : 1;
}
