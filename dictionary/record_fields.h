// The byte forms every dictionary record uses, in one place: texts in
// fixed-width fields filled with code 0 and read back up to the first code
// 0, one-byte numbers (the character with that code) and 16-bit signed
// numbers stored low byte first. Positions count from 1, as in the record
// layouts. Readers never look outside the bytes they are given: a byte past
// the end reads as code 0.
#pragma once

#include <string>
#include <string_view>

namespace zelmir::dictionary {

// Writes text at pos, cut or filled with code 0 to width. REQUIRES: the
// record holds pos + width - 1 bytes.
void putText(std::string& record, int pos, int width, std::string_view text);
// The field at pos of width, up to (not including) its first code 0.
std::string getText(std::string_view record, int pos, int width);

// One byte: the low 8 bits of value.
void putByte(std::string& record, int pos, int value);
// 0..255.
int getByte(std::string_view record, int pos);

// Two bytes, low byte first, of the 16-bit value.
void putWord(std::string& record, int pos, int value);
// -32768..32767.
int getWord(std::string_view record, int pos);

}  // namespace zelmir::dictionary
