// The command line's own help, the same in every program: `--help` or `-h`
// prints the usage on standard output, one line a command with what it
// does, and ends with status 0; a command word that is none of a program's
// is named, with the nearest of its commands.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace zelmir::console {

struct CommandUsage {
  std::string_view usage;  // "zelmir build REQUEST.json [-o FILE] [--compile]"
  std::string_view what;   // "builds one whole program"
};

// True when the arguments (argv[1] ...) ask for the usage: the first is
// --help or -h.
bool asksForHelp(int argc, char** argv);

// "usage:" and then a line a command: its usage and, beside it, what it does.
void printUsage(std::FILE* out, std::span<const CommandUsage> commands);

// The command of `commands` nearest to `word` (the fewest letters typed
// wrong, left out, added or swapped), "" when none is near enough to be
// what was meant.
std::string nearestCommand(std::string_view word, std::span<const std::string_view> commands);

// "PROGRAM: unknown command 'WORD'; did you mean 'NEAREST'?" or, with
// nothing near, "PROGRAM: unknown command 'WORD'; PROGRAM --help lists the
// commands", on standard error.
void sayUnknownCommand(std::string_view program, std::string_view word, std::span<const std::string_view> commands);

}  // namespace zelmir::console
