// The driver state every phase works with: the request, the start-up
// settings, the line writer with its numbering blocks, the error report and
// the screen. The driver owns all of it for the length of one run; phases
// borrow it and call one another only through it.
#pragma once

#include <string>
#include <string_view>

#include "cforge/error_report.h"
#include "cforge/generation_request.h"
#include "cforge/generator_screen.h"
#include "cforge/line_writer.h"
#include "cforge/numbering_blocks.h"
#include "cforge/phases/screen_run_state.h"

namespace zelmir::cforge {

// The ORLA channels of what the build leaves open.
constexpr int kProgramDefinitionChannel = 1;
constexpr int kSystemChannel = 2;

// What start-up reads from the installation files.
struct StartupSettings {
  std::string dataDirectory;  // FD01 line 1, put in front of every definition file name
  std::string dialect = "C";  // FD01 line 14: "C" Clipper family, anything else FoxBASE
  int foreground = 7;         // FD01 line 12
  int background = 0;         // FD01 line 13
  char commandSign = '#';     // SCREEN.KYS
  char fieldDelimiter = '|';  // SCREEN.KYS
};

struct GenerationContext {
  GenerationRequest& request;
  const StartupSettings& settings;
  LineWriter& writer;
  NumberingBlocks& blocks;
  ErrorReport& errors;
  GeneratorScreen& screen;
  // Whether the system file opened on its channel: without it, field
  // look-ups find nothing instead of failing on a closed channel.
  bool systemFileOpen = false;
  // The same for the program definition file: without it, there are no
  // list definitions and no list or report loop statements to read.
  bool programDefinitionOpen = false;
  // Key fields, list posting arguments and the return block, shared by the
  // start-up, the screen phase, the list phase and the translator.
  ScreenRunState screenRun{};

  bool clipper() const { return settings.dialect == "C"; }
  // The data directory + stem + extension.
  std::string definitionPath(std::string_view stem, std::string_view extension) const {
    return settings.dataDirectory + std::string(stem) + std::string(extension);
  }
};

}  // namespace zelmir::cforge
