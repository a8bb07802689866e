/*
 * Converts texts and numbers to and from the bytes of a record. Reads of numbers pass through the
 * bounds check in byteAt, while the put functions index the record directly and need it to be long
 * enough beforehand.
 */
#include "dictionary/record_fields.h"

#include <algorithm>
#include <cstdint>

namespace zelmir::dictionary {
namespace {

char byteAt(std::string_view record, int pos) {
  return pos >= 1 && static_cast<size_t>(pos) <= record.size() ? record[pos - 1] : '\0';
}

}  // namespace

void putText(std::string& record, int pos, int width, std::string_view text) {
  const size_t n = std::min(text.size(), static_cast<size_t>(width));
  // Clearing the full width first keeps the tail of a longer earlier text from showing behind a
  // shorter one.
  std::fill_n(record.begin() + (pos - 1), width, '\0');
  std::copy_n(text.begin(), n, record.begin() + (pos - 1));
}

std::string getText(std::string_view record, int pos, int width) {
  if (pos < 1 || static_cast<size_t>(pos) > record.size()) return "";
  std::string_view field = record.substr(pos - 1, width);
  return std::string(field.substr(0, field.find('\0')));
}

void putByte(std::string& record, int pos, int value) {
  record[pos - 1] = static_cast<char>(value & 0xff);
}

int getByte(std::string_view record, int pos) {
  // Without the unsigned step, byte 240 would come out as -16 where char is signed.
  return static_cast<unsigned char>(byteAt(record, pos));
}

void putWord(std::string& record, int pos, int value) {
  putByte(record, pos, value);
  putByte(record, pos + 1, value >> 8);
}

int getWord(std::string_view record, int pos) {
  const unsigned v = static_cast<unsigned>(getByte(record, pos)) |
                     static_cast<unsigned>(getByte(record, pos + 1)) << 8;
  // The narrowing restores the sign: bytes 254, 255 combine to 65534 and become -2.
  return static_cast<int16_t>(v);
}

}  // namespace zelmir::dictionary
