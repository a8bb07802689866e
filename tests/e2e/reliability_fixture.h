// Kill tests of the programs: a program started on a key script is killed
// (SIGKILL) at a random moment of its run, and the files it was saving are
// checked for whole actions afterwards. The moment is drawn from the length
// of one whole run, measured first; the tests count kills, not seconds.
#pragma once

#include <sys/types.h>

#include <functional>
#include <random>
#include <string>

#include "tests/e2e/headless_run.h"

namespace zelmir::e2e {

// ZELMIR_ORLA_SOAK=1 (make soak) runs the long versions.
int soakScaled(int normal, int soak);

// Starts program in the workspace on the key script without waiting.
pid_t startProgram(const Workspace& ws, const std::string& program, const std::string& keys);
// Waits for pid; its exit status, or 128 + the signal that ended it.
int waitProgram(pid_t pid);
// The microseconds one whole run of program on keys takes (status 3 expected).
long wholeRunMicros(const Workspace& ws, const std::string& program, const std::string& keys);

// Runs `rounds` kills: before each, reset() puts the files back; the program
// is started and killed after a random part of `micros`; check() then tells
// whether the files hold whole actions only. Returns the number of torn
// results.
int killRounds(const Workspace& ws, const std::string& program, const std::string& keys, long micros,
               int rounds, std::mt19937& rng, const std::function<void()>& reset,
               const std::function<bool(int round)>& check);

// Copies a closed ORLA file (journal files of the target go).
void copyOrlaFile(const std::string& from, const std::string& to);

}  // namespace zelmir::e2e
