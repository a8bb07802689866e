// Times `linesort IN OUT` against `LC_ALL=C sort -s -k1.1,1.5 IN | cut -c6-`
// on generated numbered lines (random five-digit keys, 20-60 characters of
// text), and reports LINESORT's peak memory against the input size.
//
// usage: linesort_bench [LINES ...]   (default: 100000 1000000)
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Run {
  double seconds;
  long peakKiB;
};

Run timed(const std::vector<std::string>& argv) {
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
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

std::string generate(const std::string& path, long lines) {
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> key(0, 99999), length(20, 60), letter(' ', '~');
  FILE* f = std::fopen(path.c_str(), "w");
  std::string line;
  for (long i = 0; i < lines; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", key(rng));
    line = number;
    for (int n = length(rng); n > 0; --n) line += static_cast<char>(letter(rng));
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
  }
  std::fclose(f);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes = {100000, 1000000};
  if (argc > 1) {
    sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  }
  char dirTemplate[] = "/tmp/linesort-bench-XXXXXX";
  std::string dir = mkdtemp(dirTemplate);
  std::printf("%10s %12s %12s %8s %14s %12s\n", "lines", "linesort s", "sort|cut s", "ratio",
              "peak MiB", "input MiB");
  for (long n : sizes) {
    std::string in = generate(dir + "/in", n);
    struct stat st {};
    stat(in.c_str(), &st);
    // Warm the page cache so both commands read from memory.
    timed({"/bin/sh", "-c", "cat '" + in + "' >/dev/null"});
    Run ours = timed({LINESORT_PATH, in, dir + "/out1"});
    Run theirs = timed({"/bin/sh", "-c",
                        "LC_ALL=C sort -s -k1.1,1.5 '" + in + "' | cut -c6- >'" + dir + "/out2'"});
    std::printf("%10ld %12.3f %12.3f %8.2f %14.1f %12.1f\n", n, ours.seconds, theirs.seconds,
                theirs.seconds / ours.seconds, ours.peakKiB / 1024.0, st.st_size / 1048576.0);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
