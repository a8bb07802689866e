// Faults of the definition files that a generation lists and goes on from:
// a keyed file of another layout, and control bytes in the texts that reach
// the source (statements, element names, descriptions, layout lines). A
// control byte is never written into the source: the line that holds it is
// left out (a statement) or the byte is dropped (a name or a description),
// and the listing names the place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cforge/generation_context.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/screen_layout.h"

namespace zelmir::cforge {

// "PROCESSING FILE data/CUST.VP HAS KEY LENGTH 80, NOT 110 - NOT READ".
std::string wrongKeyLengthMessage(std::string_view what, const std::string& path, int keyLength);

// True when the statement is clean; else lists "CONTROL CHARACTER (CODE 26
// AT CHARACTER 7) IN <place> - LINE LEFT OUT" and answers false.
bool cleanStatement(GenerationContext& context, std::string_view text, const std::string& place);

// The lines of `lines` that are clean, each fault listed with its place
// ("<place> LINE n").
std::vector<std::string> cleanStatements(GenerationContext& context, std::vector<std::string> lines,
                                         const std::string& place);

// Drops the control bytes of text, listing "CONTROL CHARACTER (...) IN
// <place> - LEFT OUT" when there were any.
void cleanText(GenerationContext& context, std::string& text, const std::string& place);

// The layout's description and row lines, and the element names and
// descriptions of the field definitions, cleaned; `screen` names the place.
void cleanLayout(GenerationContext& context, const std::string& screen, dictionary::ScreenLayout& layout);
void cleanFieldDefinitions(GenerationContext& context, const std::string& screen,
                           std::vector<dictionary::FieldDefinition>& definitions);

// The request's file descriptions and screen field elements, cleaned.
void cleanRequest(GenerationContext& context);

}  // namespace zelmir::cforge
