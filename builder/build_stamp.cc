#include "builder/build_stamp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "console/file_hold.h"
#include "console/file_names.h"
#include "orla/orla_file.h"

namespace zelmir::builder {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The name before its first "." ("SHOP.ZM-wal" is of the stem SHOP).
std::string stemOf(const std::string& name) { return upper(name.substr(0, name.find('.'))); }

std::string extensionOf(const std::string& name) {
  const size_t dot = name.find('.');
  return dot == std::string::npos ? "" : upper(name.substr(dot));
}

bool isLibraryText(const std::string& name) {
  const std::string ext = extensionOf(name);
  return (ext.size() == 4 && ext.compare(0, 3, ".LT") == 0) || ext == ".SLB";
}

// An ORLA file's journal (SHOP.ZM-wal ...): read with its file.
bool isJournal(const std::string& ext) {
  for (const char* end : {"-WAL", "-SHM", "-JOURNAL"}) {
    const size_t n = std::char_traits<char>::length(end);
    if (ext.size() > n && ext.compare(ext.size() - n, n, end) == 0) return true;
  }
  return false;
}

std::string join(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  bytes = out.str();
  return !in.bad();
}

}  // namespace

std::string contentDigest(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char ch : bytes) {
    hash ^= ch;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::string> directoryFiles(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(directory.empty() ? "." : directory, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// An ORLA file's digest is of what it holds (key length, flag, entries in
// order), read through its journal: its bytes move between the file and
// the journal as readers come and go, while what it holds stays.
bool orlaDigest(const std::string& path, std::string& digest) {
  std::unique_ptr<orla::OrlaFile> file;
  if (orla::OrlaFile::open(path, file) != 0) return false;
  std::string content = "orla " + std::to_string(file->keyLength()) + file->dupFlag() + file->mark() + "\n";
  file->beginRead();
  orla::OrlaFile::Entry entry;
  int16_t rc = file->seek(orla::OrlaFile::Seek::kFirst, "", entry);
  while (rc == 0) {
    content += entry.key;
    content += static_cast<char>(entry.record & 0xff);
    content += static_cast<char>((entry.record >> 8) & 0xff);
    rc = file->seek(orla::OrlaFile::Seek::kAfter, entry.key, entry);
  }
  file->commitGroup();
  if (rc != 4) return false;
  digest = contentDigest(content);
  return true;
}

}  // namespace

const std::string& DigestCache::digest(const std::string& path) {
  auto found = digests_.find(path);
  if (found != digests_.end()) return found->second;
  std::string bytes;
  if (!readFile(path, bytes)) return digests_[path] = "missing";
  static const std::string kSqlite("SQLite format 3\0", 16);
  std::string digest;
  if (bytes.compare(0, kSqlite.size(), kSqlite) == 0 && orlaDigest(path, digest)) return digests_[path] = digest;
  return digests_[path] = contentDigest(bytes);
}

std::vector<std::string> buildInputs(const std::string& requestPath, const cforge::GenerationRequest& request,
                                     const InputScan& scan) {
  std::set<std::string> inputs = {requestPath, "FD01", "TABLE.KYS", "SCREEN.KYS"};
  // The ORLA files the request names, wherever they are (their journals
  // are read with them).
  for (const std::string& orla : {request.systemFile, request.programDefinitionFile})
    if (!orla.empty()) inputs.insert(console::resolveFileName(orla));
  std::set<std::string> stems = {upper(request.programName), upper(request.systemName),
                                 upper(request.menuFileStem), upper(request.reportName)};
  for (const cforge::ProgramScreen& screen : request.screens) stems.insert(upper(screen.name));
  stems.erase("");
  // What a build writes is none of its inputs, even where the data
  // directory is the workspace: the error listing, a source, a stamp, and
  // an executable (no extension: the files without one that a build reads
  // are the ORLA files above).
  for (const std::string& name : scan.dataFiles) {
    const std::string ext = extensionOf(name);
    if (ext.empty() || isJournal(ext) || ext == ".GEN" || ext == ".PRG" || ext == ".SRC" ||
        ext.rfind(".STAMP", 0) == 0)
      continue;
    if (stems.count(stemOf(name)) || isLibraryText(name)) inputs.insert(join(scan.dataDirectory, name));
  }
  for (const std::string& name : scan.workspaceFiles)
    if (isLibraryText(name)) inputs.insert(name);
  return {inputs.begin(), inputs.end()};
}

std::string fileSignature(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "missing";
  return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec);
}

std::string stampText(const BuildStamp& stamp) {
  std::string text = "zelmir build stamp 1\n";
  for (const auto& [path, digest] : stamp.inputs) text += "input " + digest + " " + path + "\n";
  for (const auto& [path, signature] : stamp.tools) text += "tool " + signature + " " + path + "\n";
  for (const auto& [path, signature] : stamp.outputs) text += "output " + signature + " " + path + "\n";
  return text;
}

bool readStamp(const std::string& path, BuildStamp& stamp) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!in || !std::getline(in, line) || line != "zelmir build stamp 1") return false;
  stamp = {};
  while (std::getline(in, line)) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos) return false;
    const std::string kind = line.substr(0, first);
    const std::string value = line.substr(first + 1, second - first - 1);
    const std::string file = line.substr(second + 1);
    if (kind == "input") stamp.inputs[file] = value;
    else if (kind == "tool") stamp.tools[file] = value;
    else if (kind == "output") stamp.outputs[file] = value;
    else return false;
  }
  return true;
}

bool writeStamp(const std::string& path, const BuildStamp& stamp) {
  return console::replaceHeldFile(path, [&](const std::string& beside) -> std::string {
    std::ofstream out(beside, std::ios::binary | std::ios::trunc);
    out << stampText(stamp);
    out.flush();
    return out ? "" : beside + ": cannot be written";
  }).empty();
}

}  // namespace zelmir::builder
