// Times a whole `cforge REQUEST.json` run on a large generated request (all
// 19 statement sections with 300 statements each, a menu of MENU entries for
// the master program, 20 declared files) against `cat` writing the same
// number of bytes, and times the line writer alone on the section
// statements (comment marks, brackets, prefixes included).
//
// The report says how many lines came from the section blocks: without the
// sections phase the whole run writes only what the finish procedure and
// its menu dispatcher produce.
//
// A second run times a program of 10 screens of 100 fields each, every
// field with get and say statements: the screen phase with its statement
// procedures.
//
// usage: cforge_bench [MENU_ENTRIES [RUNS]]   (default: 4000 5; the finish block holds
// 16000 lines, about 5300 menu entries, before its numbers run into the next block)
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cforge/line_writer.h"
#include "cforge/request_json.h"
#include "cforge/source_sink.h"
#include "dictionary/field_definition_file.h"
#include "dictionary/keyed_file.h"
#include "dictionary/screen_layout.h"
#include "dictionary/statement_keys.h"

namespace fs = std::filesystem;
using namespace zelmir::cforge;

namespace {

// Measures the external programs by forking, running them in a scratch directory and taking the
// wall time from before the fork until the child has been reaped. main builds the workspace and
// the request, keeps the shortest of several runs, sets it against cat copying the output of the
// last run, then times the line writer inside this process. After that the screen run does the
// same in a workspace of its own. The phases pass data through files named relative to the
// workspace, so the names in the request must match those the workspace helpers create. A child
// that fails ends the whole benchmark, so no figure is printed for a failed run.
double timed(const std::vector<std::string>& argv, const fs::path& dir, const std::string& out) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only the child changes directory, so relative names such as BENCH.json and cat.out resolve
    // in the workspace while the benchmark itself stays where it was started.
    if (chdir(dir.c_str()) != 0) _exit(126);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    // An empty name leaves standard output shared with the benchmark. Otherwise the file is
    // truncated, so repeated cat runs write the same number of bytes instead of growing it.
    if (!out.empty()) {
      const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 1);
    }
    // execv wants a null-terminated array of mutable pointers. They point into the strings of
    // argv, which stay alive in the child's copy of the memory until the exec replaces it.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // execv does not search PATH, so argv[0] has to be a path. It returns only on failure, and the
    // 127 below then reaches the parent as a failed status.
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A child killed by a signal has no exit status and is reported as -1. Both kinds of failure
  // stop the benchmark with status 1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "command failed: %s (status %d)\n", argv[0].c_str(),
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::exit(1);
  }
  return seconds;
}

// A statement of section n, line i: code, now and then a trailing comment
// and subscripts, of the lengths real sections have.
std::string statement(int n, int i) {
  // The subscript cycles through 1 to 7. For n = 2 and i = 3 it is 3 % 7 + 1 = 4, which gives "
  // x2[4] = y_3 + LEN(TRIM(cust_name))", and since 3 is divisible by 3 the comment mark and
  // "Running total of section 2" follow.
  std::string s = "  x" + std::to_string(n) + "[" + std::to_string(i % 7 + 1) + "] = y_" +
                  std::to_string(i) + " + LEN(TRIM(cust_name))";
  // With i running from 1 to 300, 100 statements of each section carry a comment.
  if (i % 3 == 0) s += std::string(1, kCommentMark) + "Running total of section " + std::to_string(n);
  return s;
}

// Deletes dir with all its contents before filling it, so it must be a directory that belongs to
// the benchmark alone. Passing false for sections leaves out the BENCH.P files, which the screen
// run uses to time screens without section statements.
void makeWorkspace(const fs::path& dir, int menuEntries, bool sections = true) {
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  fs::copy_file(fs::path(ZELMIR_INSTALL_DIR) / "TABLE.KYS", dir / "TABLE.KYS");
  std::ofstream(dir / "SCREEN.KYS", std::ios::binary) << "#\r\n~\r\n";
  // The first record, data/, names the directory created above, where the section, menu and keyed
  // files are put. The records are separated by CR LF, and the stream is a temporary, so the file
  // is closed at the end of the statement.
  std::ofstream(dir / "FD01", std::ios::binary)
      << "data/\r\n\r\n01/01/2026\r\n0\r\nBench\r\n\r\n0\r\n0\r\n66\r\n\"\",80\r\n\"\",132\r\n"
         "7\r\n1\r\nC\r\n";
  // The flag sits in the loop condition, so false skips the loop altogether. Otherwise 19 files of
  // 300 lines make 5700 statements.
  for (int n = 1; n <= 19 && sections; ++n) {
    std::ofstream p(dir / "data" / ("BENCH.P" + std::to_string(n)), std::ios::binary);
    for (int i = 1; i <= 300; ++i) p << statement(n, i) << "\r\n";
  }
  // benchRequest names these two files, so they have to exist, though empty, before the program
  // starts. Each is closed here so that this process does not hold it open during the run.
  for (const char* name : {"PROGDEF", "BENCH.ZM"}) {
    zelmir::dictionary::KeyedFile file(1);
    if (!file.create((dir / "data" / name).string())) std::exit(1);
    file.close();
  }
  // One line for the master program follows the generated entries, which is why the report prints
  // menuEntries + 1. With 0 entries the menu holds just that line.
  std::ofstream menu(dir / "data" / "BIGMENU.QXF", std::ios::binary);
  menu << "V2.0\r\n";
  for (int i = 0; i < menuEntries; ++i)
    menu << "PRG" << i << ",\"Program number " << i << "\",A," << i % 9 << ",x\r\n";
  menu << "BENCH,Master,A,1,x\r\n";
}

// The names here are tied to makeWorkspace: BENCH to the BENCH.P files, BIGMENU to the menu, and
// data/PROGDEF and data/BENCH.ZM to the keyed files. BENCH.SRC is the file the callers delete,
// count and copy, so a change in one place needs the other.
GenerationRequest benchRequest() {
  GenerationRequest r;
  r.systemName = "BENCH";
  r.programType = 1;
  r.programName = "BENCH";
  r.programOption = "N";
  r.masterProgram = 1;
  r.programPrefix = "bn";
  r.menuFileStem = "BIGMENU";
  r.fileProcedurePrefix = "f_";
  r.arrayOpenBracket = "[";
  r.arrayCloseBracket = "]";
  r.parametersKeyword = "PARAMETERS";
  r.conditionalFunctionName = "IIF";
  r.declarationKeywords = {"PUBLIC", "PRIVATE"};
  for (int i = 0; i < 20; ++i) {
    DeclaredFile f;
    f.name = "FILE" + std::to_string(i);
    f.description = "Bench file " + std::to_string(i);
    f.type = "U";
    f.keyOpen.fill("N");
    r.files.push_back(f);
  }
  r.nextProgram = "RETURN";
  r.declarationsCounter = 1000;
  r.sourceFile = "BENCH.SRC";
  r.programDefinitionFile = "data/PROGDEF";
  r.systemFile = "data/BENCH.ZM";
  return r;
}

// Lines numbered in the statement-section blocks (batch logic 1500..15999,
// sections 70000..79999, user procedures 96000..99999).
long sectionLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  long n = 0;
  while (std::getline(in, line)) {
    if (line.size() < 5) continue;
    // Cutting the line to five characters matters when the text after the number starts with a
    // digit, because strtol would read on into it. Text that is not a number yields 0 and falls
    // outside the ranges.
    const long number = std::strtol(line.substr(0, 5).c_str(), nullptr, 10);
    // A line starting 70012 counts and one starting 80002 does not. The last range needs no upper
    // bound, since five digits end at 99999.
    if ((number >= 1500 && number < 16000) || (number >= 70000 && number < 80000) ||
        number >= 96000)
      ++n;
  }
  return n;
}

long countLines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Counts line feeds, so LF and CR LF files give the same result and a last line without an end
  // is not counted. A file that cannot be opened gives 0.
  return std::count(std::istreambuf_iterator<char>(in), {}, '\n');
}

constexpr int kBenchScreens = 10;
constexpr int kBenchFields = 100;

// The screens' layout, field definition and processing files, and the
// request's screens and screen field table.
void makeScreens(const fs::path& dir, GenerationRequest& r) {
  static const char* const kTypes[] = {"AN", "NU", "DA", "LG"};
  for (int n = 1; n <= kBenchScreens; ++n) {
    const std::string name = "SCR" + std::to_string(n);
    // r.screens is indexed, not grown, so it must already have room for kBenchScreens entries.
    ProgramScreen& screen = r.screens[n - 1];
    screen.name = name;
    screen.flag = "N";
    // Positions in the shared field table count from 1 and each screen takes the next 100. Screen
    // 1 gets 1 to 100 and screen 2 gets {101, 200, 200}. This has to be taken before the loop
    // below appends the screen's own entries.
    const int first = static_cast<int>(r.screenFieldTable.size()) + 1;
    screen.fieldRange = {first, first + kBenchFields - 1, first + kBenchFields - 1};
    zelmir::dictionary::ScreenLayout layout;
    layout.description = "Bench screen " + std::to_string(n);
    std::vector<zelmir::dictionary::FieldDefinition> definitions;
    zelmir::dictionary::KeyedFile vp(3);
    if (!vp.create((dir / "data" / (name + ".VP")).string())) std::exit(1);
    for (int k = 1; k <= kBenchFields; ++k) {
      zelmir::dictionary::FieldDefinition d;
      d.name = "F" + std::to_string(k);
      d.description = "Bench field " + std::to_string(k);
      // The types rotate with k: field 1 is NU, 2 is DA, 3 is LG and 4 is AN, so each type gets 25
      // of the 100 fields.
      d.type = kTypes[k % 4];
      d.length = d.type == "LG" ? 1 : 10;
      d.decimals = d.type == "NU" ? 2 : 0;
      d.sequence = k;
      d.fieldNumber = k;
      definitions.push_back(d);
      zelmir::dictionary::LayoutField f;
      f.sequence = k;
      // Fields fill 23 rows, then move 16 columns to the right. Field 23 is at row 23, column 1,
      // field 24 at row 1, column 17, and field 100 at row 8, column 65. The widest field has 10
      // characters, so neighbours do not overlap.
      f.row = 1 + (k - 1) % 23;
      f.column = 1 + (k - 1) / 23 * 16;
      f.name = d.name;
      f.width = d.length;
      // The same k is the record here, the field number in the definition and the key of the
      // statements below; that is what ties the three files together.
      f.record = k;
      f.type = d.type;
      layout.fields.push_back(f);
      // Each field gets two statement sets under its number: set 0 with a before and an after
      // part, and set 1 with a single statement that carries a trailing comment.
      zelmir::dictionary::writeStatements(vp, k, 0,
                                          {"#BEFORE", "cnt_before = cnt_before + 1", "#AFTER",
                                           "IF exit_req", "  cnt_after = cnt_after + 1", "ENDIF"});
      zelmir::dictionary::writeStatements(vp, k, 1, {"cnt_say = cnt_say + 1 && shown"});
      ScreenFieldEntry entry;
      entry.fieldName = d.name;
      entry.screenName = name;
      entry.occurrence = k;
      r.screenFieldTable.push_back(entry);
    }
    vp.close();
    zelmir::dictionary::writeScreenLayout((dir / "data" / (name + ".SD")).string(), layout);
    zelmir::dictionary::writeFieldDefinitions((dir / "data" / (name + ".FD")).string(), definitions);
  }
}

void screensBench(int runs) {
  const fs::path dir = fs::temp_directory_path() / ("cforge_screens_bench_" + std::to_string(getpid()));
  // No section files and no menu entries, so the time is not mixed with the work the first run
  // measures.
  makeWorkspace(dir, 0, false);
  GenerationRequest r = benchRequest();
  r.programType = 4;
  r.masterProgram = 0;
  r.programOption = "Y";  // no library texts: the screens alone
  r.menuFileStem.clear();
  // Must come before the request is written out, because it also fills in the request's screens
  // and field table.
  makeScreens(dir, r);
  std::ofstream(dir / "BENCH.json") << requestToJson(r).dump(2);
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    // The program appends to a source file that is already there, so without this each run would
    // add to the lines of the one before. The file of the last run stays for the counts and for
    // cat.
    fs::remove(dir / "BENCH.SRC");
    best = std::min(best, timed({CFORGE_PATH, "BENCH.json"}, dir, ""));
  }
  const long lines = countLines(dir / "BENCH.SRC");
  const auto bytes = fs::file_size(dir / "BENCH.SRC");
  double catBest = 1e9;
  for (int i = 0; i < runs; ++i)
    catBest = std::min(catBest, timed({"/bin/cat", "BENCH.SRC"}, dir, "cat.out"));
  std::printf("cforge screens (%d screens x %d fields, each with get and say statements)\n", kBenchScreens,
              kBenchFields);
  std::printf("  %ld lines, %ju bytes in %.4f s: %.0f lines/s\n", lines, static_cast<uintmax_t>(bytes), best,
              lines / best);
  std::printf("  cat of the same bytes: %.4f s; cforge/cat = %.1f\n", catBest, best / catBest);
  // So many fields outgrow the screen-procedures block: the run says so.
  std::ifstream listing(dir / "data" / "BENCH.GEN");
  // If there is no listing file the stream fails at once and nothing is printed.
  for (std::string line; std::getline(listing, line);) std::printf("  listed: %s\n", line.c_str());
  fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  const int menuEntries = argc > 1 ? std::atoi(argv[1]) : 4000;
  // At least one run is forced, because the counts and cat below need the BENCH.SRC that a run
  // leaves behind.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const fs::path dir = fs::temp_directory_path() / ("cforge_bench_" + std::to_string(getpid()));
  makeWorkspace(dir, menuEntries);
  {
    std::ofstream(dir / "BENCH.json") << requestToJson(benchRequest()).dump(2);
  }

  // The whole program: best of `runs`, each on a fresh source file.
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    fs::remove(dir / "BENCH.SRC");
    best = std::min(best, timed({CFORGE_PATH, "BENCH.json"}, dir, ""));
  }
  const long lines = countLines(dir / "BENCH.SRC");
  const auto bytes = fs::file_size(dir / "BENCH.SRC");
  double catBest = 1e9;
  for (int i = 0; i < runs; ++i)
    catBest = std::min(catBest, timed({"/bin/cat", "BENCH.SRC"}, dir, "cat.out"));
  const long fromSections = sectionLines(dir / "BENCH.SRC");
  std::printf("cforge (19 sections x 300 statements: %ld section lines; finish procedure with a "
              "dispatcher of %d menu entries)\n",
              fromSections, menuEntries + 1);
  if (fromSections == 0) std::printf("  (no section lines: the sections phase is not in this build)\n");
  std::printf("  %ld lines, %ju bytes in %.4f s: %.0f lines/s\n", lines,
              static_cast<uintmax_t>(bytes), best, lines / best);
  std::printf("  cat of the same bytes: %.4f s; cforge/cat = %.1f\n", catBest, best / catBest);

  // The line writer alone on the 19 x 300 section statements, repeated.
  const int repeats = 100;
  WriterSettings settings;
  settings.programPrefix = "bn";
  NullGeneratorScreen screen;
  SourceFile out(LineEnd::kCrLf);
  const fs::path writerOut = dir / "WRITER.SRC";
  if (out.open(writerOut.string()) != 0) return 1;
  LineWriter writer(settings, out, screen);
  writer.setLineNumber(70000);
  writer.setIndentation(2);
  std::vector<std::string> texts;
  // The texts are built before the clock starts, so the cost of making the strings stays out of
  // the writer's time. With 100 repeats the 5700 texts make 570,000 writes.
  for (int n = 1; n <= 19; ++n)
    for (int i = 1; i <= 300; ++i) texts.push_back(statement(n, i));
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < repeats; ++k)
    for (const std::string& t : texts) writer.write(t);
  // Flushing inside the timed part charges the writer for text still in its buffer; closing the
  // file is left out.
  out.flush();
  const double writerSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out.close();
  const long writerLines = countLines(writerOut);
  double writerCat = 1e9;
  for (int i = 0; i < runs; ++i)
    writerCat = std::min(writerCat, timed({"/bin/cat", "WRITER.SRC"}, dir, "cat.out"));
  std::printf("line writer (19 sections x 300 statements, %d times)\n", repeats);
  std::printf("  %ld lines, %ju bytes in %.4f s: %.0f lines/s\n", writerLines,
              static_cast<uintmax_t>(fs::file_size(writerOut)), writerSeconds,
              writerLines / writerSeconds);
  std::printf("  cat of the same bytes: %.4f s; writer/cat = %.1f\n", writerCat,
              writerSeconds / writerCat);
  fs::remove_all(dir);
  screensBench(runs);
  return 0;
}
