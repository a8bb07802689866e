// A ZELMIR workspace: the current directory the programs run in, with the
// installation files (FD01, TABLE.KYS, SCREEN.KYS, RESERVED, standard.slb,
// the statement library texts) and the data directory FD01 names.
#pragma once

#include <string>
#include <vector>

namespace zelmir::tools {

struct InitOptions {
  std::string directory;
  // Where the installation files are read from, in order: each file is
  // taken from the first directory that has it.
  std::vector<std::string> installDirectories;
  bool force = false;            // replace the installation files of an existing workspace
  std::string today;             // working date written to FD01 (dd/mm/yyyy)
};

// Creates the workspace. Returns "" on success, else a one-line reason
// (an existing workspace without force, a missing installation file, a
// directory that cannot be made). Data files already in the workspace are
// never touched.
std::string initWorkspace(const InitOptions& options);

// True for a valid day written DD/MM/YYYY, the form FD01 keeps its working
// date in.
bool isWorkingDate(const std::string& text);

// The FD01 a new workspace gets.
std::string defaultConfiguration(const std::string& today);

// Where the installation files are: $ZMINSTALL alone when it is set, else
// the directories the build knows of (the sources' install/ and the files
// the build makes, such as RESERVED).
std::vector<std::string> installDirectories();

// The first of installDirectories() that holds TABLE.KYS (the sources'
// installation files), or "".
std::string findInstallDirectory();

}  // namespace zelmir::tools
