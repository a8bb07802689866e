#include "cforge/output_guard.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "console/file_names.h"

namespace zelmir::cforge {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file a name leads to: as written, or as the programs resolve it
// (whatever its case). False when neither exists.
bool statNamed(const std::string& path, struct stat& info) {
  if (::stat(path.c_str(), &info) == 0) return true;
  const std::string resolved = console::resolveFileName(path);
  return resolved != path && ::stat(resolved.c_str(), &info) == 0;
}

// The name that leads to the file statNamed found.
std::string statNamedPath(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? path : console::resolveFileName(path);
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool looksLikeOrlaFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  unsigned char head[100] = {};
  ssize_t got = 0;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got != static_cast<ssize_t>(sizeof head)) return false;
  static constexpr char kMagic[] = "SQLite format 3";  // with its code 0: 16 bytes
  if (std::memcmp(head, kMagic, sizeof kMagic) != 0) return false;
  // The application id: 4 bytes at offset 68, high byte first.
  const uint32_t id = (uint32_t{head[68]} << 24) | (uint32_t{head[69]} << 16) |
                      (uint32_t{head[70]} << 8) | uint32_t{head[71]};
  return id == 0x4F524C41;  // "ORLA"
}

namespace {

// The last part of a path, in upper case.
std::string upperBaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return upper(slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1));
}

bool textByte(unsigned char c) { return c >= 32 || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

bool isDatabaseFileName(const std::string& name) {
  const std::string base = upperBaseName(name);
  const size_t dot = base.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string ext = base.substr(dot + 1);
  for (const char* e : {"DBF", "DBT", "FPT", "NTX", "IDX", "CDX", "MDX"})
    if (ext == e) return true;
  return false;
}

bool isInstallationFileName(const std::string& name) {
  const std::string base = upperBaseName(name);
  for (const char* e : {"FD01", "TABLE.KYS", "SCREEN.KYS", "RESERVED"})
    if (base == e) return true;
  return false;
}

bool isProgramText(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  bool text = true, markSeen = false;
  unsigned char chunk[65536];
  for (ssize_t got; text && (got = ::read(fd, chunk, sizeof chunk)) > 0;) {
    for (ssize_t i = 0; i < got && text; ++i) {
      // Nothing but the end of the file may follow the mark 26.
      if (markSeen) text = false;
      else if (chunk[i] == 26) markSeen = true;
      else text = textByte(chunk[i]);
    }
  }
  ::close(fd);
  if (!text) return false;
  if (info.st_size == 0 || markSeen) return true;
  const std::string base = upperBaseName(path);
  return base.size() > 4 && base.compare(base.size() - 4, 4, ".PRG") == 0;
}

bool isDictionaryFileName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return false;
  const std::string ext = upper(std::string_view(name).substr(dot + 1));
  for (const char* e : {"ZM", "VP", "SD", "FD", "RD", "RV", "CLR", "QXF", "SLB", "$$$"})
    if (ext == e) return true;
  // Statement section files .P1 ... .P19 (any number), library texts .ltC, .ltF.
  if (ext.size() >= 2 && ext[0] == 'P' &&
      ext.find_first_not_of("0123456789", 1) == std::string::npos)
    return true;
  return ext.size() == 3 && ext[0] == 'L' && ext[1] == 'T' && std::isalpha(static_cast<unsigned char>(ext[2]));
}

std::string outputFileConflict(const std::string& output, const std::string& requestPath,
                               const std::string& dataDirectory) {
  const std::string refused = output + ": is ";
  // A database or installation file is never a program's output, even a
  // new one: a program would open it as one.
  if (isDatabaseFileName(output)) return refused + "a database file";
  if (isInstallationFileName(output)) return refused + "an installation file";
  struct stat target {};
  if (!statNamed(output, target)) return "";  // a new file is nobody's input
  struct stat info {};
  if (statNamed(requestPath, info) && sameFile(info, target)) return refused + "the request file";
  if (looksLikeOrlaFile(output) || looksLikeOrlaFile(console::resolveFileName(output)))
    return refused + "an ORLA file";
  const std::string directory = dataDirectory.empty() ? "." : dataDirectory;
  const std::string named = statNamedPath(output);
  const std::string notProgram =
      isProgramText(named) ? "" : refused + "no program text (only a program zelmir wrote, or a .PRG text, is replaced)";
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return notProgram;
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!isDictionaryFileName(name)) continue;
    std::string path = directory;
    if (path.back() != '/') path += '/';
    path += name;
    if (::stat(path.c_str(), &info) == 0 && sameFile(info, target)) {
      found = name;
      break;
    }
  }
  ::closedir(dir);
  return found.empty() ? notProgram : refused + "a dictionary file of the data directory (" + found + ")";
}

}  // namespace zelmir::cforge
