// Times `linesort IN OUT` against the pipeline a user would otherwise run,
// `LC_ALL=C sort -s -k1.1,1.5 IN | cut -c6- >OUT`, and against `cat IN >OUT`
// (reading and writing the same bytes, nothing more), on generated numbered
// lines: random five-digit keys with 20-60 characters of text, and the same
// with every key equal. Each command runs three times on a warm page cache;
// the median counts. Also reports LINESORT's peak memory against the input.
//
// usage: linesort_bench [LINES ...]   (default: 100000 1000000 10000000)
// Scratch files go to $LINESORT_BENCH_DIR (default /tmp).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 3;
std::string kOutput;  // the file every command writes

struct Run {
  double seconds;
  long peakKiB;
};

// Runs argv with its standard output going to outPath (when given).
Run timed(const std::vector<std::string>& argv, const std::string& outPath = "") {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (!outPath.empty()) {
      int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
      close(fd);
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "command failed: %s\n", argv[0].c_str());
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

// The median time of kRepeats runs, and the largest peak memory.
Run medianOf(const std::vector<std::string>& argv, const std::string& outPath = "") {
  std::vector<double> seconds;
  long peak = 0;
  for (int i = 0; i < kRepeats; ++i) {
    // Every command writes a new file, as a user's would (replacing a file
    // costs more on some file systems),
    // and starts with nothing of the files before it still to be written out.
    unlink(kOutput.c_str());
    sync();
    Run r = timed(argv, outPath);
    seconds.push_back(r.seconds);
    peak = std::max(peak, r.peakKiB);
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds[kRepeats / 2], peak};
}

void generate(const std::string& path, long lines, bool equalKeys) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> key(0, 99999), length(20, 60), letter(' ', '~');
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "cannot create %s\n", path.c_str());
    std::exit(1);
  }
  std::string line;
  for (long i = 0; i < lines; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", equalKeys ? 10 : key(rng));
    line = number;
    for (int n = length(rng); n > 0; --n) line += static_cast<char>(letter(rng));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes = {100000, 1000000, 10000000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  }
  const char* base = std::getenv("LINESORT_BENCH_DIR");
  std::string dirTemplate = std::string(base && *base ? base : "/tmp") + "/linesort-bench-XXXXXX";
  if (!mkdtemp(dirTemplate.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = dirTemplate;
  const std::string in = dir + "/in", out = dir + "/out";
  kOutput = out;
  std::printf("%9s %6s %9s %11s %11s %8s %9s %9s %9s %10s\n", "lines", "keys", "input MiB",
              "linesort s", "sort|cut s", "cat s", "/sort|cut", "/cat", "peak MiB", "peak/input");
  for (bool equalKeys : {false, true}) {
    for (long n : sizes) {
      generate(in, n, equalKeys);
      struct stat st {};
      stat(in.c_str(), &st);
      const double inputMiB = st.st_size / 1048576.0;
      timed({"/bin/cat", in}, "/dev/null");  // warm the page cache
      Run cat = medianOf({"/bin/cat", in}, out);
      Run ours = medianOf({LINESORT_PATH, in, out});
      Run pipeline = medianOf(
          {"/bin/sh", "-c", "LC_ALL=C sort -s -k1.1,1.5 '" + in + "' | cut -c6- >'" + out + "'"});
      const double peakMiB = ours.peakKiB / 1024.0;
      std::printf("%9ld %6s %9.1f %11.3f %11.3f %8.3f %9.2f %9.2f %9.1f %10.2f\n", n,
                  equalKeys ? "equal" : "random", inputMiB, ours.seconds, pipeline.seconds,
                  cat.seconds, ours.seconds / pipeline.seconds, ours.seconds / cat.seconds, peakMiB,
                  peakMiB / inputMiB);
      std::fflush(stdout);
    }
  }
  unlink(in.c_str());
  unlink(out.c_str());
  rmdir(dir.c_str());
  return 0;
}
