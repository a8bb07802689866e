/*
 * Translates the five kinds of system record to and from fixed-length keys in which the whole
 * record is the key. Byte 1 holds the kind letter, A to E, which groups the entries by kind in key
 * order. The encoders start from a zero-filled key and put each value at its position; the
 * decoders refuse a key of another kind before touching the record, and keep the key as read so
 * that exactly that entry can be deleted later. The partial-key builders share the same positions
 * and leave the rest zero, which makes them starting points for searches.
 */
#include "dictionary/system_records.h"

#include "dictionary/record_fields.h"

namespace zelmir::dictionary {
namespace {

// Record positions (from 1).
namespace pos {
constexpr int kHeaderDescription = 2;
// The record length takes two bytes, 38 and 39, so the next value starts at 40.
constexpr int kFileName = 2, kFileDescription = 12, kFileType = 37, kRecordLength = 38,
              kFileExtra = 40;
// The element count takes bytes 54 and 55. The width is held twice, at 49 and again at 56.
constexpr int kFieldName = 2, kFieldFile = 12, kFieldDescription = 22, kFieldType = 47,
              kWidth = 49, kDecimals = 50, kRightJustify = 51, kFill = 52, kArray = 53,
              kElements = 54, kDefinedWidth = 56, kValueClass = 57;
constexpr int kMemberFile = 2, kMemberField = 12;
// The duplicate flag at 73 splits the construction: the head fills 13 to 72, the tail 74 to 110,
// the end of the key.
constexpr int kIndexFile = 2, kIndexNumber = 12, kConstructionHead = 13, kIndexDup = 73,
              kConstructionTail = 74;
}  // namespace pos
// Together 97 characters, the longest construction an entry can hold.
constexpr int kHeadWidth = 60, kTailWidth = 37;
constexpr int kFileTypeWithExtra = 6;

// The zero fill matters: unused positions must have the same bytes each time, or a key encoded
// anew would not match the stored entry.
std::string blank(char kind) {
  std::string key(kSystemKeyLength, '\0');
  key[0] = kind;
  return key;
}

bool isKind(std::string_view key, char kind) { return !key.empty() && key[0] == kind; }

// Goes through getByte, which reads bytes missing from a short key as code 0, where indexing would
// run past the end.
char charAt(std::string_view key, int p) { return static_cast<char>(getByte(key, p)); }

}  // namespace

char valueClassOf(std::string_view type, int width, int decimals) {
  if (type == "DA") return '!';
  if (type != "NU") return '$';
  // Whole numbers up to width 4 end here. Width 5 without decimals, or width 4 with 2 decimals,
  // goes on to '!', and width 7 gives '#'.
  if (decimals == 0 && width < 5) return '%';
  return width < 7 ? '!' : '#';
}

std::string encode(const SystemHeader& r) {
  std::string key = blank('A');
  putText(key, pos::kHeaderDescription, kDescriptionWidth, r.description);
  return key;
}

std::string encode(const FileRecord& r) {
  std::string key = blank('B');
  putText(key, pos::kFileName, kFileNameWidth, r.name);
  putText(key, pos::kFileDescription, kDescriptionWidth, r.description);
  putByte(key, pos::kFileType, r.type);
  putWord(key, pos::kRecordLength, r.recordLength);
  // For other types the byte stays zero and r.extra is dropped; decode applies the same condition.
  if (r.type == kFileTypeWithExtra) key[pos::kFileExtra - 1] = r.extra;
  return key;
}

std::string encode(const FieldRecord& r) {
  std::string key = blank('C');
  putText(key, pos::kFieldName, kFieldNameWidth, r.name);
  putText(key, pos::kFieldFile, kFileNameWidth, r.file);
  putText(key, pos::kFieldDescription, kDescriptionWidth, r.description);
  putText(key, pos::kFieldType, 2, r.type);
  putByte(key, pos::kWidth, r.width);
  putByte(key, pos::kDecimals, r.decimals);
  key[pos::kRightJustify - 1] = r.rightJustify;
  key[pos::kFill - 1] = r.fill;
  key[pos::kArray - 1] = r.array;
  putWord(key, pos::kElements, r.elements);
  // The defined width and the value class are derived from the current width, type and decimals.
  // r.definedWidth and r.valueClass are ignored here; encodeAsRead is the way to keep them.
  putByte(key, pos::kDefinedWidth, r.width);
  key[pos::kValueClass - 1] = valueClassOf(r.type, r.width, r.decimals);
  return key;
}

std::string encodeAsRead(const FieldRecord& r) {
  // Encodes as usual, then overwrites just the two derived bytes with the record's own values.
  std::string key = encode(r);
  putByte(key, pos::kDefinedWidth, r.definedWidth);
  key[pos::kValueClass - 1] = r.valueClass;
  return key;
}

std::string encode(const MembershipRecord& r) { return membershipKey(r.file, r.field); }

std::string encode(const IndexRecord& r) {
  // Starting from the search key keeps file and number at the positions loadIndexes searches by.
  std::string key = indexKey(r.file, r.number);
  const std::string_view c = r.construction;
  putText(key, pos::kConstructionHead, kHeadWidth, c.substr(0, kHeadWidth));
  key[pos::kIndexDup - 1] = r.dupFlag;
  // substr throws when its start lies past the end, so a construction under 60 characters must not
  // get here. The tail then stays zero.
  if (c.size() > kHeadWidth)
    putText(key, pos::kConstructionTail, kTailWidth, c.substr(kHeadWidth, kTailWidth));
  return key;
}

bool decode(std::string_view key, SystemHeader& r) {
  if (!isKind(key, 'A')) return false;
  r.description = getText(key, pos::kHeaderDescription, kDescriptionWidth);
  // Copies the bytes, since key is only a view of text that the next operation may replace.
  r.key = key;
  return true;
}

bool decode(std::string_view key, FileRecord& r) {
  if (!isKind(key, 'B')) return false;
  r.name = getText(key, pos::kFileName, kFileNameWidth);
  r.description = getText(key, pos::kFileDescription, kDescriptionWidth);
  r.type = getByte(key, pos::kFileType);
  r.recordLength = getWord(key, pos::kRecordLength);
  r.extra = r.type == kFileTypeWithExtra ? charAt(key, pos::kFileExtra) : '\0';
  r.key = key;
  return true;
}

bool decode(std::string_view key, FieldRecord& r) {
  if (!isKind(key, 'C')) return false;
  r.name = getText(key, pos::kFieldName, kFieldNameWidth);
  r.file = getText(key, pos::kFieldFile, kFileNameWidth);
  r.description = getText(key, pos::kFieldDescription, kDescriptionWidth);
  r.type = getText(key, pos::kFieldType, 2);
  r.width = getByte(key, pos::kWidth);
  r.decimals = getByte(key, pos::kDecimals);
  r.rightJustify = charAt(key, pos::kRightJustify);
  r.fill = charAt(key, pos::kFill);
  r.array = charAt(key, pos::kArray);
  r.elements = getWord(key, pos::kElements);
  r.definedWidth = getByte(key, pos::kDefinedWidth);
  r.valueClass = charAt(key, pos::kValueClass);
  r.key = key;
  return true;
}

bool decode(std::string_view key, MembershipRecord& r) {
  if (!isKind(key, 'D')) return false;
  r.file = getText(key, pos::kMemberFile, kFileNameWidth);
  r.field = getText(key, pos::kMemberField, kFieldNameWidth);
  r.key = key;
  return true;
}

bool decode(std::string_view key, IndexRecord& r) {
  if (!isKind(key, 'E')) return false;
  r.file = getText(key, pos::kIndexFile, kFileNameWidth);
  r.number = getByte(key, pos::kIndexNumber);
  // The construction runs on past the flag; it ends at the first code 0.
  std::string head(kHeadWidth, '\0'), tail(kTailWidth, '\0');
  // Copied byte by byte at full width, so that the tail joins the head exactly at character 61.
  for (int i = 0; i < kHeadWidth; ++i) head[i] = charAt(key, pos::kConstructionHead + i);
  for (int i = 0; i < kTailWidth; ++i) tail[i] = charAt(key, pos::kConstructionTail + i);
  const std::string whole = head + tail;
  // With no code 0 in all 97 characters, find returns npos and substr keeps the whole text. A
  // construction of 60 characters ends at the first byte of the tail.
  r.construction = whole.substr(0, whole.find('\0'));
  r.dupFlag = charAt(key, pos::kIndexDup);
  r.key = key;
  return true;
}

std::string fileKey(std::string_view file) {
  std::string key = blank('B');
  putText(key, pos::kFileName, kFileNameWidth, file);
  return key;
}

// The field name comes before the file, so one field's definitions in different files lie side by
// side, in file name order.
std::string fieldKey(std::string_view field, std::string_view file) {
  std::string key = blank('C');
  putText(key, pos::kFieldName, kFieldNameWidth, field);
  putText(key, pos::kFieldFile, kFileNameWidth, file);
  return key;
}

// Here the file comes first, which keeps a file's memberships together. With an empty field the
// key sorts ahead of them all and starts the walk.
std::string membershipKey(std::string_view file, std::string_view field) {
  std::string key = blank('D');
  putText(key, pos::kMemberFile, kFileNameWidth, file);
  putText(key, pos::kMemberField, kFieldNameWidth, field);
  return key;
}

// The construction is left zero, so this key sorts at or before the stored entry of that file and
// number.
std::string indexKey(std::string_view file, int number) {
  std::string key = blank('E');
  putText(key, pos::kIndexFile, kFileNameWidth, file);
  putByte(key, pos::kIndexNumber, number);
  return key;
}

}  // namespace zelmir::dictionary
