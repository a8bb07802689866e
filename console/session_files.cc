#include "console/session_files.h"

#include <unistd.h>

#include <cstdio>

#include "console/file_names.h"

namespace zelmir::console {

void deleteHandOverFiles() {
  for (const char* name : {"ZELMIR1.BAT", "qxf.$$$"}) {
    // Every spelling of the name goes: a second one would be found next time.
    for (int tries = 0; tries < 8 && fileExists(name); ++tries) ::unlink(resolveFileName(name).c_str());
  }
}

bool writeSessionEndBatch() {
  std::FILE* f = std::fopen(resolveFileName("ZELMIR1.BAT").c_str(), "wb");
  if (!f) return false;
  bool ok = std::fputs("ZELMIR3\r\n", f) >= 0;
  return (std::fclose(f) == 0) && ok;
}

}  // namespace zelmir::console
