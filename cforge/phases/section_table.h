// The nineteen statement sections of a program: the header text each one's
// procedure starts with, which of them a program type looks at, and when
// section 1 takes in the standard library texts (library mode). Constant
// data and pure functions; the section phase (statement_sections.h) and its
// tests read them.
#pragma once

#include <string>

#include "cforge/generation_request.h"

namespace zelmir::cforge {

constexpr int kBatchLogicSection = 11;    // no header; numbered from 1500
constexpr int kUserProcedureSection = 17; // no header, no prefix; from 96000

// The header line of section n (1..19): "PROCEDURE " + name, the comment
// mark and the description. Empty for the sections whose header text is
// empty (4, 5, 6, 8, 9, 10: they are still framed by separator lines and
// closed by "RETURN"), for the two that are not framed at all (11, 17) and
// for n outside 1..19.
std::string sectionHeader(int n);

// False for sections 15 and 16 unless the program type is 5, and for 18 and
// 19 unless it is 4; true for every other section 1..19.
bool sectionLookedAt(int n, int programType);

// Whether section 1 takes in the library texts and the colour settings:
// FoxBASE, the master program, or a program option other than "Y".
bool libraryMode(const GenerationRequest& request, bool clipper);

}  // namespace zelmir::cforge
