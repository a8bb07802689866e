// FILE, the part without open files: deleting and renaming with the error
// captured instead of raised, and locating a program file. Names resolve
// without regard to case within their directory (an exact match first).
#pragma once

#include <array>
#include <string>

namespace zelmir::console {

// The companion files the keyed store may keep beside a file ("-wal",
// "-shm", "-journal"). Deleting or renaming a file takes those that exist
// along, so that a new file of the same name starts clean.
std::array<std::string, 3> companionFiles(const std::string& path);

// ok = 1 when the file was deleted; 0 when deleting failed (a missing file,
// a directory, no permission). Never raises an error.
void FileDelete(const std::string& name, int& ok);

// ok = 1 when old name now has the new name; 0 when renaming failed: no
// such file, a file of the new name (in any case) already exists, another
// file system, no permission. Never raises an error.
void FileRename(const std::string& oldName, const std::string& newName, int& ok);

// The path of the program file name: looked for in the current directory,
// then in each directory of the environment variable ZMRUN (separated by
// ";" or ":"), then in the directory of the running executable. Returns the
// path of the first regular file found, or empty when there is none.
std::string LocateProgramFile(const std::string& name);

}  // namespace zelmir::console
