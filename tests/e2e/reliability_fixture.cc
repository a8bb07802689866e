#include "tests/e2e/reliability_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zelmir::e2e {

namespace fs = std::filesystem;

int soakScaled(int normal, int soak) {
  const char* v = std::getenv("ZELMIR_ORLA_SOAK");
  return v && *v && std::string(v) != "0" ? soak : normal;
}

pid_t startProgram(const Workspace& ws, const std::string& program, const std::string& keys) {
  const std::string keyFile = ws.path(".kill-keys"), dumpFile = ws.path(".kill-screen");
  ws.write(".kill-keys", keys);
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(ws.dir().c_str()) != 0) _exit(97);
    if (!freopen("/dev/null", "w", stderr) || !freopen("/dev/null", "r", stdin)) _exit(98);
    std::vector<std::string> all = {program, "--keys", keyFile, "--screen", dumpFile};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(99);
  }
  return pid;
}

int waitProgram(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

long wholeRunMicros(const Workspace& ws, const std::string& program, const std::string& keys) {
  const auto start = std::chrono::steady_clock::now();
  const int status = waitProgram(startProgram(ws, program, keys));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(status, 3) << "the whole run did not end at the end of its script";
  return std::max<long>(1000, std::chrono::duration_cast<std::chrono::microseconds>(took).count());
}

int killRounds(const Workspace& ws, const std::string& program, const std::string& keys, long micros,
               int rounds, std::mt19937& rng, const std::function<void()>& reset,
               const std::function<bool(int round)>& check) {
  int torn = 0;
  for (int round = 0; round < rounds; ++round) {
    reset();
    const pid_t pid = startProgram(ws, program, keys);
    usleep(static_cast<useconds_t>(rng() % static_cast<unsigned long>(micros)));
    kill(pid, SIGKILL);
    waitProgram(pid);
    if (!check(round)) ++torn;
  }
  return torn;
}

void copyOrlaFile(const std::string& from, const std::string& to) {
  for (const char* end : {"-wal", "-shm", "-journal"}) fs::remove(to + end);
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace zelmir::e2e
