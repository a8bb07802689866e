// Times headless runs of termcheck (which shows a clock, so it wakes every
// virtual second): one <wait N> for growing N, and chains of H hand-overs
// ("R" restarts termcheck in place), each followed by 20 keys. A wait should
// cost the same whatever N, a hand-over the same whatever H.
//
// usage: headless_bench
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

double timedRun(const std::string& keys) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(TERMCHECK_PATH, TERMCHECK_PATH, "--keys", keys.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 3) {
    std::fprintf(stderr, "termcheck did not end at the end of its script: %d\n", status);
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/headless-bench-XXXXXX";
  const std::string dir = mkdtemp(dirTemplate);
  const std::string keys = dir + "/keys.txt";
  std::printf("%16s %12s\n", "wait seconds", "run s");
  for (long long seconds : {10LL, 100000LL, 99999999LL}) {
    std::ofstream(keys) << "\"a\" <wait " << seconds << "> \"b\"\n";
    std::printf("%16lld %12.3f\n", seconds, timedRun(keys));
  }
  std::printf("%16s %12s %16s\n", "hand-overs", "run s", "ms per hand-over");
  for (int handOvers : {10, 100, 1000}) {
    std::ofstream out(keys);
    for (int i = 0; i < handOvers; ++i) out << "\"R\" \"abcdefghijklmnopqrst\"\n";
    out.close();
    const double s = timedRun(keys);
    std::printf("%16d %12.3f %16.3f\n", handOvers, s, 1000 * s / handOvers);
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
