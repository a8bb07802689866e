// What a program's build read and wrote, kept beside its source as
// <program>.stamp, so that a system build passes over a program whose
// inputs are as they were at its last good build. The stamp holds one line
// per input (a digest of its content and its path), the build's own
// programs and the compiler (their size and time, as they are large and
// only ever replaced whole), and the outputs it left (size and time: a
// source or executable touched since is built again).
//
// A program's inputs: its request; the workspace's FD01, TABLE.KYS and
// SCREEN.KYS; the system file and the program definition file the request
// names; every file of the data directory whose stem is one of its screens,
// its report, the program, the system or its menu file; every library text
// (*.lt?, *.slb) of the data directory and of the workspace. The error
// listing (.GEN) is written by the build and is none of them. An ORLA
// file's digest is of what it holds, read through its journal (-wal ...),
// whose bytes come and go with its readers.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cforge/generation_request.h"

namespace zelmir::builder {

// The digest of the bytes (64-bit FNV-1a, as 16 hex digits).
std::string contentDigest(const std::string& bytes);

// The files of a directory (names only, no subdirectories), read once per
// system build and shared by its programs.
std::vector<std::string> directoryFiles(const std::string& directory);

// Digests of input files by path, each file read once per run.
class DigestCache {
 public:
  // "missing" for a file that cannot be read.
  const std::string& digest(const std::string& path);

 private:
  std::map<std::string, std::string> digests_;
};

// The input files of one program's build (paths as the workspace sees
// them, in name order, each once).
struct InputScan {
  std::string dataDirectory;                // FD01's first line
  std::vector<std::string> dataFiles;       // directoryFiles(dataDirectory)
  std::vector<std::string> workspaceFiles;  // directoryFiles(".")
};
std::vector<std::string> buildInputs(const std::string& requestPath, const cforge::GenerationRequest& request,
                                     const InputScan& scan);

// A stamp: "input DIGEST PATH", "tool SIZE:TIME PATH", "output SIZE:TIME
// PATH" lines, compared whole.
struct BuildStamp {
  std::map<std::string, std::string> inputs;   // path -> digest
  std::map<std::string, std::string> tools;    // path -> size:time ("none" for a tool not found)
  std::map<std::string, std::string> outputs;  // path -> size:time
  bool operator==(const BuildStamp&) const = default;
};

// "SIZE:TIME" of a file, "missing" when there is none.
std::string fileSignature(const std::string& path);

// The stamp's text, and the stamp read back (false for a missing or
// unreadable stamp: the program is built).
std::string stampText(const BuildStamp& stamp);
bool readStamp(const std::string& path, BuildStamp& stamp);
// Writes the stamp beside and renames it over path. False when it cannot.
bool writeStamp(const std::string& path, const BuildStamp& stamp);

}  // namespace zelmir::builder
