// linesort INPUT OUTPUT: puts the lines of INPUT in order by their first five
// characters and writes them to OUTPUT without those characters.
//
// Exit status: 0 done; 1 when the input or the output cannot be opened (no
// message, as callers expect), when the input is refused (fewer than two
// arguments, a line shorter than five characters: one line on stderr), or
// when writing or closing the output fails (one line on stderr).
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "linesort/input_text.h"
#include "linesort/line_order.h"
#include "linesort/sorted_writer.h"

using namespace zelmir::linesort;

int main(int argc, char** argv) {
  // LINESORT stands alone: its help is its own two lines.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf("usage:\n  linesort INPUT OUTPUT      puts numbered lines in order and writes them without their numbers\n"
                "  linesort --help, -h        prints this list\n");
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "linesort: usage: linesort INPUT OUTPUT\n");
    return 1;
  }
  const std::string input = argv[1];
  const std::string output = argv[2];
  try {
    InputText text;
    switch (text.open(input)) {
      case ReadStatus::kOk: break;
      case ReadStatus::kCannotOpen: return 1;
      case ReadStatus::kReadError:
        std::fprintf(stderr, "linesort: %s: read error\n", input.c_str());
        return 1;
    }
    LineStarts order;
    size_t badLine = 0;
    if (!orderLines(text.data(), text.size(), order, &badLine, EntryLayout::kAuto,
                    [&text] { text.setAside(); })) {
      std::fprintf(stderr, "linesort: %s: line %zu has fewer than 5 characters\n", input.c_str(),
                   badLine);
      return 1;
    }
    switch (writeSorted(text.data(), text.size(), order, output, sameFile(input, output))) {
      case WriteStatus::kOk: return 0;
      case WriteStatus::kCannotCreate: return 1;
      case WriteStatus::kWriteError:
        std::fprintf(stderr, "linesort: %s: write error, output incomplete\n", output.c_str());
        return 1;
      case WriteStatus::kOutOfMemory: break;
    }
    std::fprintf(stderr, "linesort: out of memory\n");
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "linesort: out of memory\n");
    return 1;
  }
  return 1;
}
