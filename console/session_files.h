// The files in the current directory that belong to the hand-over between
// programs: ZELMIR1.BAT, left for the launcher when the user's work ends,
// and qxf.$$$, the parameter file of the generate/compile programs.
#pragma once

namespace zelmir::console {

// Deletes ZELMIR1.BAT and qxf.$$$ (any case of the names) when they exist;
// a missing file is not an error.
void deleteHandOverFiles();

// Writes ZELMIR1.BAT with the single line "ZELMIR3". Returns false when it
// could not be written.
bool writeSessionEndBatch();

}  // namespace zelmir::console
