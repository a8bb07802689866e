// BUILDR, menu option "H. Generate/Compile a Program": the system and one
// program of it (or every program), built and compiled as `zelmir build
// SYSTEM` builds them, the progress shown line by line, the generation
// listing on the screen or the printer, and the program built offered to
// run. The work is the builder's (builder/system_build.h).
#pragma once

namespace zelmir::buildr {

// The program's own work; returns to go to the main menu.
void runBuildr();

}  // namespace zelmir::buildr
