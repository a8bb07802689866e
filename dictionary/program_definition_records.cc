/*
 * Packs three kinds of definition into fixed-length keys and finds them again by the leading bytes
 * of those keys. Each reader encodes a sample record, keeps only the part that identifies the
 * group, and asks the file for a first key from there. What comes back is decoded and compared
 * with the request before it is used. The encoders and decoders must therefore agree on every
 * position, and the prefix lengths in the readers must follow any change of layout.
 */
#include "dictionary/program_definition_records.h"

#include "dictionary/record_fields.h"
#include "dictionary/statement_keys.h"

namespace zelmir::dictionary {

std::string encode(const ListDefinition& r) {
  std::string key(kKeyedRecordLength, '\0');
  key[0] = 'H';
  putText(key, 2, 10, r.screen);
  putText(key, 12, 10, r.listFile);
  putByte(key, 22, r.browse);
  putByte(key, 23, r.entriesPerPage);
  return key;
}

std::string encode(const ListStatement& r) {
  std::string key(kKeyedRecordLength, '\0');
  key[0] = 'H';
  key[1] = '1';
  putText(key, 3, 10, r.screen);
  putByte(key, 13, r.kind);
  // Plain indexing counts from 0, so index 13 is position 14, between the kind at 13 and the text
  // at 15.
  key[13] = r.sequence;
  putText(key, 15, kKeyedRecordLength - 14, r.text);
  return key;
}

std::string encode(const ReportLoopStatement& r) {
  std::string key(kKeyedRecordLength, '\0');
  key[0] = 'J';
  key[1] = '1';
  putByte(key, 3, r.loop);
  putByte(key, 4, r.moment);
  key[4] = r.sequence;
  putText(key, 6, kKeyedRecordLength - 5, r.text);
  return key;
}

// A list definition and a list statement share the "H": a statement has
// "1" next; screen names never start with a digit.
bool decode(std::string_view key, ListDefinition& r) {
  if (key.empty() || key[0] != 'H' || (key.size() > 1 && key[1] == '1')) return false;
  r.screen = getText(key, 2, 10);
  r.listFile = getText(key, 12, 10);
  r.browse = getByte(key, 22);
  r.entriesPerPage = getByte(key, 23);
  return true;
}

bool decode(std::string_view key, ListStatement& r) {
  // Two bytes are enough to pass: a bare "H1" decodes to an empty screen and text and kind 0,
  // since bytes past the end read as 0.
  if (key.size() < 2 || key[0] != 'H' || key[1] != '1') return false;
  r.screen = getText(key, 3, 10);
  r.kind = getByte(key, 13);
  r.sequence = static_cast<char>(getByte(key, 14));
  r.text = getText(key, 15, kKeyedRecordLength - 14);
  return true;
}

bool decode(std::string_view key, ReportLoopStatement& r) {
  if (key.size() < 2 || key[0] != 'J' || key[1] != '1') return false;
  r.loop = getByte(key, 3);
  r.moment = getByte(key, 4);
  r.sequence = static_cast<char>(getByte(key, 5));
  r.text = getText(key, 6, kKeyedRecordLength - 5);
  return true;
}

bool readListDefinition(KeyedFile& file, const std::string& screen, ListDefinition& out) {
  std::string key;
  // The prefix is "H" and the 10 name bytes, 11 in all, without list file or numbers. A screen
  // name longer than 10 characters is cut in the key and then fails the whole-name comparison
  // below, so the result is false.
  if (!file.first(encode(ListDefinition{screen, "", 0, 0}).substr(0, 11), key)) return false;
  ListDefinition found;
  if (!decode(key, found) || found.screen != screen) return false;
  out = found;
  return true;
}

std::vector<std::string> readListStatements(KeyedFile& file, const std::string& screen, int kind) {
  std::vector<std::string> lines;
  std::string key;
  // 13 bytes: "H1", the 10 name bytes and the kind. Leaving out the sequence character and the
  // text lets the search start ahead of all statements of the group.
  const std::string from = encode(ListStatement{screen, kind, '\0', ""}).substr(0, 13);
  bool found = file.first(from, key);
  while (found && lines.size() < static_cast<size_t>(kMaxStatementLines)) {
    ListStatement s;
    // The first key of another screen or kind ends the list, which relies on the keys of one group
    // lying next to each other.
    if (!decode(key, s) || s.screen != screen || s.kind != kind) break;
    lines.push_back(s.text);
    found = file.next(key);
  }
  return lines;
}

std::vector<std::string> readReportLoopStatements(KeyedFile& file, int loop, int moment) {
  std::vector<std::string> lines;
  std::string key;
  // Four bytes identify the group: loop 10, moment 2 gives "J", "1", 10, 2, with both numbers as
  // byte values.
  const std::string from = encode(ReportLoopStatement{loop, moment, '\0', ""}).substr(0, 4);
  bool found = file.first(from, key);
  while (found && lines.size() < static_cast<size_t>(kMaxStatementLines)) {
    ReportLoopStatement s;
    if (!decode(key, s) || s.loop != loop || s.moment != moment) break;
    lines.push_back(s.text);
    found = file.next(key);
  }
  return lines;
}

}  // namespace zelmir::dictionary
