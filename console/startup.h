// Start-up and ending of an interactive program's console, and the hand-over
// of a headless run to the next program.
//
// Every interactive program calls startConsole() first. It takes
// "--keys FILE" and "--screen FILE" out of the arguments, then picks the
// terminal: headless when --keys is given, the real terminal (ncurses) when
// standard input is a terminal, and otherwise it prints one line and the
// program ends with status 2. It also installs the SIGTERM/SIGHUP handlers.
//
// Hand-over: when the main menu starts another program in place of this one,
// replaceProgram() carries a headless run over. The next program gets
// "--keys" the same key script and "--screen" the same dump; the environment
// variable ZELMIR_HANDOVER ("CLOCKMS SCREENS OFFSET TAKEN LINE WAITMS")
// tells it to append to the dump, to go on numbering its screens and with
// the virtual clock, and where in the script to read on: the byte offset and
// line of a token, the items of it already taken, and what is left of a wait
// under way (-1: none). No file is written for it, so a run killed at any
// moment leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "console/terminal.h"

namespace zelmir::console {

// Returns 0 when theConsole() has its terminal. Otherwise returns the exit
// status (2) after one line on stderr: no terminal and no --keys, a missing
// option argument, an unreadable or malformed key script (with its line and
// token), an unwritable screen file, or a terminal ncurses cannot start.
int startConsole(int& argc, char** argv);

// True when the console runs from a key script.
bool headlessRun();

// Starts the program file path in place of this one with args (not counting
// argv[0], which becomes path), carrying a headless run over. The caller
// has closed its files. Returns only when the program could not be started:
// the errno value, with the terminal taken back.
int replaceProgram(const std::string& path, const std::vector<std::string>& args);

// The "--keys SCRIPT --screen DUMP" arguments of a hand-over (empty on a real
// terminal). Sets ZELMIR_HANDOVER; call it only right before the exec.
std::vector<std::string> handOverArguments();

// Ends the program: closes everything, gives the terminal back, exits.
[[noreturn]] void endProgram(int status);
// The key script ran out while the program waited for a key (the last snap
// is already in the dump): ends with status 3.
[[noreturn]] void endScriptRun();
// SIGTERM or SIGHUP arrived: ends with status 128 + the signal number.
[[noreturn]] void endTerminated();

// What every key loop does with a read that gave no key: kScriptEnd and
// kTerminate end the program as above; kKey and kTimeout return.
void actOnReadStatus(ReadStatus status);

}  // namespace zelmir::console
