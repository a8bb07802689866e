#include "tests/e2e/headless_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zelmir::e2e {

namespace fs = std::filesystem;

namespace {

// A file that can't be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Position of the c-th (1-based) UTF-8 character of a row.
size_t byteOfColumn(const std::string& row, int col) {
  // Steps over one lead byte and its continuation bytes (10xxxxxx) per column: in "╔A" column 2 is
  // byte 3. A column past the end gives row.size(), so the callers' substr yields an empty string
  // instead of throwing.
  size_t i = 0;
  for (int c = 1; c < col && i < row.size(); ++c) {
    ++i;
    while (i < row.size() && (static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

std::string Screen::cell(int r, int c) const {
  const std::string& text = row(r);
  size_t begin = byteOfColumn(text, c);
  size_t end = byteOfColumn(text, c + 1);
  return text.substr(begin, end - begin);
}

std::string Screen::text(int r, int c, int len) const {
  const std::string& t = row(r);
  size_t begin = byteOfColumn(t, c);
  return t.substr(begin, byteOfColumn(t, c + len) - begin);
}

bool Screen::contains(const std::string& text) const {
  for (const auto& r : rows)
    if (r.find(text) != std::string::npos) return true;
  return false;
}

std::vector<Screen> parseDump(const std::string& text) {
  std::vector<Screen> screens;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("--- ", 0) != 0) continue;
    Screen s;
    std::istringstream head(line.substr(4));
    head >> s.kind >> s.number;
    // Rows are taken by count, so screen text that itself begins with "--- " isn't mistaken for a
    // header.
    for (int r = 0; r < 25 && std::getline(in, line); ++r) s.rows.push_back(line);
    std::getline(in, s.cursor);
    for (int r = 0; r < 25 && std::getline(in, line); ++r) s.video.push_back(line);
    // A block cut short by the end of the dump is dropped; every screen kept has 25 rows in both
    // maps.
    if (s.rows.size() == 25 && s.video.size() == 25) screens.push_back(std::move(s));
  }
  return screens;
}

std::string programPath(const std::string& name) {
  return std::string(ZELMIR_BIN_DIR) + "/" + name;
}

Workspace::Workspace() {
  std::string templ = (fs::temp_directory_path() / "zelmir-e2e-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = templ;
  std::string cmd = "'" + programPath("zelmir") + "' init '" + dir_ + "' --force --date " + kWorkingDate + " >/dev/null";
  if (std::system(cmd.c_str()) != 0) throw std::runtime_error("zelmir init failed");
}

Workspace::~Workspace() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void Workspace::write(const std::string& name, const std::string& text) const {
  std::ofstream(path(name), std::ios::binary) << text;
}

std::string Workspace::read(const std::string& name) const { return readFile(path(name)); }

bool Workspace::exists(const std::string& name) const { return fs::exists(path(name)); }

RunResult Workspace::run(const std::string& program, const std::string& keys,
                         const std::map<std::string, std::string>& env,
                         const std::vector<std::string>& args) const {
  const std::string keyFile = path(".keys"), dumpFile = path(".screen"), errFile = path(".err");
  write(".keys", keys);
  // Without this, a program that ends before dumping would seem to show the previous run's
  // screens.
  fs::remove(dumpFile);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir_.c_str()) != 0) _exit(97);
    // Set in the child only, so the variables don't carry over to later runs.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (!freopen(errFile.c_str(), "w", stderr)) _exit(98);
    if (!freopen("/dev/null", "r", stdin)) _exit(98);
    std::vector<std::string> all = {program, "--keys", keyFile, "--screen", dumpFile};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into all, which must not grow from here on.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit skips the buffers and exit handlers copied from the test
    // process.
    _exit(99);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  RunResult r;
  // Death by a signal becomes 128 plus its number, so SIGSEGV (11) gives 139.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.dump = readFile(dumpFile);
  r.err = readFile(errFile);
  r.screens = parseDump(r.dump);
  return r;
}

}  // namespace zelmir::e2e
