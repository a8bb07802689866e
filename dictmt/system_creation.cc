#include "dictmt/system_creation.h"

#include <filesystem>
#include <system_error>

#include "console/file_names.h"
#include "console/file_search.h"
#include "dictionary/system_file.h"
#include "dictmt/dictmt.h"

namespace zelmir::dictmt {

namespace fs = std::filesystem;

namespace {

void copyQuietly(const std::string& from, const fs::path& to) {
  std::error_code ec;
  fs::copy_file(console::resolveFileName(from), to, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

void copySystemCompanions(const std::string& directory, const std::string& name) {
  copyQuietly("standard.slb", directory + name + ".slb");
  if (directory.empty()) return;
  // The directory without its last character (its separator).
  const fs::path target = directory.substr(0, directory.size() - 1);
  std::string found = "*.lt?";
  int more = 0;
  for (console::FindFirst(found, more); more; console::FindNext(found, more))
    copyQuietly(found, target.empty() ? fs::path("/") / found : target / found);
}

SystemCreation createSystem(const std::string& directory, const std::string& name,
                            console::FileHold& hold) {
  dictionary::KeyedFile file(kSystemChannel);
  const SystemCreation made = file.createNew(
      directory + name + ".ZM", {dictionary::encode(dictionary::SystemHeader{})}, &hold);
  if (made == SystemCreation::kCreated) copySystemCompanions(directory, name);
  return made;
}

}  // namespace zelmir::dictmt
