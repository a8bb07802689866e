// A mapped input that another process shortens while LINESORT reads it
// leaves pages past its new end without data: touching them raises SIGBUS.
// The guard turns that into one line on stderr and status 1, after removing
// a replacement output still being written beside the input.
#pragma once

#include <string>

namespace zelmir::linesort {

// Installs the guard (once; later calls do nothing).
void guardMappedInput();

// The replacement output being written (removed if the input fails under
// it); an empty path: none.
void setPendingOutput(const std::string& path);

}  // namespace zelmir::linesort
