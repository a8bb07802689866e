/*
 * Answers three questions about the numbered statement sections from a constant table and plain
 * comparisons: what header text a section has, whether a program type uses it, and whether the
 * library texts go into section 1. Nothing here keeps state, so the results depend on the
 * arguments alone.
 */
#include "cforge/phases/section_table.h"

#include <array>
#include <string_view>

#include "cforge/line_writer.h"

namespace zelmir::cforge {

namespace {

struct SectionHeader {
  std::string_view procedure;  // empty: the section has no header
  std::string_view description;
};

// Section n is row n - 1, so the empty rows must stay to keep the later ones in place.
constexpr std::array<SectionHeader, kSections> kHeaders = {{
    {"bfo_stmt", "Statements before files opened"},       // 1
    {"afo_stmt", "Statements after files opened"},        // 2
    {"bfu_stmt", "Statements before files updated"},      // 3
    {"", ""},                                             // 4
    {"", ""},                                             // 5
    {"", ""},                                             // 6
    {"afu_stmt", "Statements after files"},               // 7
    {"", ""},                                             // 8
    {"", ""},                                             // 9
    {"", ""},                                             // 10
    {"", ""},                                             // 11: batch logic
    {"bfc_stmt", "Statements before files closed"},       // 12
    {"afc_stmt", "Statements after files closed"},        // 13
    {"rlp_stmt", "Statements before record is printed"},  // 14
    {"bms_stmt", "Statements before screens"},            // 15
    {"ams_stmt", "Statements after screens"},             // 16
    {"", ""},                                             // 17: user procedures
    {"br_stmt", "Statements before ranges"},              // 18
    {"ar_stmt", "Statements after ranges"},               // 19
}};

}  // namespace

std::string sectionHeader(int n) {
  // Guards the lookup below: section 0 would read row -1, and section 20 one row past the end.
  if (n < 1 || n > kSections) return "";
  const SectionHeader& h = kHeaders[n - 1];
  if (h.procedure.empty()) return "";
  std::string text = "PROCEDURE ";
  text += h.procedure;
  text += kCommentMark;
  text += h.description;
  return text;
}

bool sectionLookedAt(int n, int programType) {
  if (n == 15 || n == 16) return programType == 5;
  if (n == 18 || n == 19) return programType == 4;
  return n >= 1 && n <= kSections;
}

// A Clipper program with option "Y" that is not the master is the one case that gives false; an
// empty option gives true.
bool libraryMode(const GenerationRequest& request, bool clipper) {
  return !clipper || request.masterProgram == 1 || request.programOption != "Y";
}

}  // namespace zelmir::cforge
