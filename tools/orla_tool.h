// The orla tool's commands, apart from main() so that tests run them on
// streams:
//   orla dump FILE   the file's header line "keylength=N dup=U" and one line
//                    per entry in key order: the key, a blank, the record
//                    number;
//   orla load FILE   creates FILE from a dump read from input (an existing
//                    FILE is refused; a failed load leaves no file);
//   orla run         executes one request per input line through the
//                    service, prepared as ORLA3 prepares it, and prints one
//                    line per request.
// Keys are written in an escape form: bytes 0x21..0x7E other than backslash
// as themselves, every other byte as \xHH; trailing code-0 bytes dropped,
// and an empty key written \x00.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zelmir::orla::tool {

// The escape form of key, trailing code 0 dropped ("\x00" when nothing is left).
std::string escapeKey(std::string_view key);
// The bytes of an escaped key. False on a byte outside 0x21..0x7E or a
// backslash not followed by x and two hex digits; key is then unchanged.
bool unescapeKey(std::string_view text, std::string& key);

// Each returns the exit status: 0 done, 1 failure (one line on err), 2 usage.
int dump(const std::string& file, std::ostream& out, std::ostream& err);
int load(const std::string& file, std::istream& in, std::ostream& err);
int run(std::istream& in, std::ostream& out);
int main(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
         std::ostream& err);

}  // namespace zelmir::orla::tool
