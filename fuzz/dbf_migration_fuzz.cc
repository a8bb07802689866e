// A .DBF from anywhere through the migration planner: any bytes are planned
// or refused with a reason, never read past their end; a planned file is a
// whole database of the new fields, and planning it again into the same
// fields carries every record unchanged and loses nothing.
#include <cstdlib>

#include "builder/database_migration.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelmir;
  using dictionary::DbfField;
  // Fields of every letter, named as a dBASE file of the sample might name
  // them, so that the inputs' own fields meet them.
  static const std::vector<DbfField> fields = {{"CUSTNO", 'N', 6, 0}, {"CNAME", 'C', 12, 0}, {"CREDIT", 'N', 9, 2},
                                               {"SINCE", 'D', 8, 0},  {"ACTIVE", 'L', 1, 0},  {"NOTES", 'M', 10, 0},
                                               {"A", 'C', 3, 0}};
  const std::string old(fuzz::bytes(data, size));
  builder::MigrationPlan plan;
  if (!builder::planMigration(old, fields, {2026, 12, 24}, plan).empty()) return 0;
  const size_t header = 32 + 32 * fields.size() + 1, length = 1 + 6 + 12 + 9 + 8 + 1 + 10 + 3;
  if (plan.bytes.size() != header + length * static_cast<size_t>(plan.records) + 1) std::abort();
  builder::MigrationPlan again;
  if (!builder::planMigration(plan.bytes, fields, {2026, 12, 24}, again).empty()) std::abort();
  if (!again.losses.empty() || !again.changes.empty() || again.bytes != plan.bytes) std::abort();
  return 0;
}
