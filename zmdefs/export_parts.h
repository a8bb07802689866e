// The pieces of the export, one per kind of definition file, and the small
// helpers they share. Internal to the export.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dictionary/keyed_file.h"
#include "dictionary/system_records.h"

namespace zelmir::tools::exporting {

using Json = nlohmann::ordered_json;

// A code page 437 text as UTF-8.
std::string utf8(const std::string& cp437);
// A one-byte value as a text: "" for code 0.
std::string character(char c);
// Names compared as file names are: without regard to case.
bool sameName(const std::string& a, const std::string& b);
// Every key of a keyed file in key order; false when there is no such file.
// A file that is there but does not open as a keyed file of key length 110
// (not an ORLA file, damaged, locked, another key length) and ORLA faults
// while reading are run-time errors naming the file ("PATH: cannot be read
// (...)", file() the path).
bool readAllKeys(const std::string& path, std::vector<std::string>& keys);
// The key as the record store compares it: filled to 110 with code 0.
std::string padded(std::string key);

// The system file's records, read once and shared by the pieces that
// fill in what a screen or report field takes from the system.
struct SystemRecords {
  dictionary::SystemHeader header;
  std::vector<dictionary::FileRecord> files;
  std::vector<dictionary::FieldRecord> fields;
  std::vector<dictionary::MembershipRecord> memberships;
  std::vector<dictionary::IndexRecord> indexes;
  const dictionary::FieldRecord* field(const std::string& file, const std::string& name) const;
};

using Notes = std::vector<std::string>;

// False when there is no such file or it holds no header ("A") record; a
// file that cannot be read is a run-time error (readAllKeys).
bool readSystemRecords(const std::string& path, SystemRecords& out, Notes& notes);
Json systemDescription(const std::string& name, const SystemRecords& system, Notes& notes);

// The screens and reports of the system, in name order.
Json screenDescriptions(const std::string& directory, const std::string& system,
                        const SystemRecords* records, Notes& notes);
// One screen (its .SD, .FD and .VP) as the export gives it; a layout that
// does not read whole is a run-time error naming it.
Json screenDescription(const std::string& directory, const std::string& stem, const std::string& system,
                       const SystemRecords* records, Notes& notes);
Json reportDescriptions(const std::string& directory, const std::string& system,
                        const SystemRecords* records, Notes& notes);

// The program definition file (name in the directory).
Json programDefinitionDescription(const std::string& directory, const std::string& file,
                                  Notes& notes);

// The same without the lists of `screens` (which a designer gives anew):
// the other lists and the report loops as they stand.
Json programDefinitionWithout(const std::string& directory, const std::string& file,
                              const std::vector<std::string>& screens, Notes& notes);

// The stems of the files of a directory with this extension (any case),
// sorted.
std::vector<std::string> stemsWithExtension(const std::string& directory, const std::string& extension);

}  // namespace zelmir::tools::exporting
