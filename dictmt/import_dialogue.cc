// The import screen of the system-level prompt: the kind of import, the
// directory, the import system, the file or database to import and the file
// it becomes, each asked in turn (ESC steps back), then the copying.
#include <filesystem>

#include "console/ask.h"
#include "console/console.h"
#include "console/drawbox.h"
#include "console/file_names.h"
#include "console/key_table.h"
#include "console/list_db.h"
#include "console/messages.h"
#include "console/prt.h"
#include "console/zmcolor.h"
#include "dictionary/definition_rules.h"
#include "dictionary/dbf_structure.h"
#include "dictionary/list_ff.h"
#include "dictionary/list_zm.h"
#include "dictmt/dictmt.h"
#include "dictmt/import_records.h"

namespace zelmir::dictmt {

using namespace console;
using dictionary::FileRecord;
using dictionary::SystemFile;

namespace {

// The import system has its own channel, so the current system can stay open beside it while
// records are copied.
constexpr int kImportChannel = 3;
constexpr int kLabelCol = 17, kInputCol = 37;
constexpr int kPathLength = 255;  // the directory scrolls in its 20 columns

namespace irow {
constexpr int kKind = 8, kDirectory = 9, kSystem = 10, kSystemDescription = 11, kFile = 12,
              kFileDescription = 13, kTarget = 14, kTargetDescription = 15, kProgress = 16;
}

// The order must match the rows in irow: drawing starts at row 8 and moves down one row per label,
// so the nine labels fill rows 8 to 16.
constexpr const char* kLabels[] = {
    "System,File,Dbase:", "Directory Path   :", "System Name      :", "Description      :",
    "Import File      :", "Description      :", "Copy To File     :", "Description      :",
    "                 :"};

void drawImportScreen() {
  clearWindow(3, 1, 3, 80);
  brightColours();
  writeCentred(3, "IMPORT SYSTEM/FILE");
  normalColours();
  clearWindow(7, 1, 25, 80);
  DRAWBOX(4, 15, 7, 64);
  DRAWBOX(7, 15, 17, 64);
  int r = irow::kKind;
  for (const char* label : kLabels) PRT(r++, kLabelCol, label);
}

std::string firstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// A message of the import on the two message rows, broken between words:
// never cut in the middle of a word at the screen edge. What does not fit
// on two rows ends with "..." after its last whole word.
void wrappedMessage(const std::string& text) {
  constexpr size_t kWidth = 80;
  const auto breakAt = [](const std::string& t, size_t width) {
    if (t.size() <= width) return t.size();
    const size_t blank = t.rfind(' ', width);
    return blank == std::string::npos || blank == 0 ? width : blank;
  };
  if (text.size() <= kWidth) return message(text);
  const size_t first = breakAt(text, kWidth);
  std::string rest = text.substr(first);
  while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  if (rest.size() > kWidth) {
    const size_t cut = breakAt(rest, kWidth - 4);
    rest = rest.substr(0, cut) + " ...";
  }
  showMessages(text.substr(0, first), rest);
}

// A database name is cut to the six characters of a file name: the index
// files add the key number to it and keep to the eight characters of a
// DOS file name.
constexpr size_t kFileNameLength = 6;

// A name as the upper-case name field takes it: a database picked from a
// directory may be spelt in lower case, and its name becomes a file name
// of the system.
std::string asTypedName(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// A directory as typed: the input is in capitals, so each part of the path
// is looked up without regard to case, and it ends with a separator.
std::string importDirectory(const std::string& typed, const std::string& development) {
  // The input is blank-filled, so trailing blanks go first. For example, "/DATA/OLD" becomes
  // "/DATA/OLD/"; if that is no directory, the walk starts at "/", looks up "/DATA", then looks up
  // "OLD" below whatever that gave, perhaps ending as "/data/old/".
  std::string dir = typed;
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  // The development directory is returned in its own spelling, since the capitals of the input
  // might not exist on a disk that tells case apart.
  if (sameNameIgnoringCase(dir, development)) return development;
  // An empty path stays empty, so names appended to it are relative to the working directory. The
  // test also has to precede the look at the last character.
  if (dir.empty()) return dir;
  if (dir.back() != '/') dir += '/';
  namespace fs = std::filesystem;
  std::error_code ec;
  // A path that exists exactly as typed wins over the search without regard to case. Passing the
  // error code keeps a failed check from throwing.
  if (fs::is_directory(dir, ec)) return dir;
  std::string resolved = dir.front() == '/' ? "/" : "";
  size_t start = dir.front() == '/' ? 1 : 0;
  while (start < dir.size()) {
    // The path ends with a separator by now, so a slash is found for each part and the step past
    // it cannot run beyond the end.
    const size_t end = dir.find('/', start);
    const std::string part = dir.substr(start, end - start);
    start = end + 1;
    // Doubled or leading slashes give empty parts, which add nothing to the path.
    if (part.empty()) continue;
    resolved = resolveFileName(resolved + part) + "/";
  }
  return resolved;
}

// The answers of the dialogue, kept from step to step so that going back offers the earlier reply
// as the starting text. It also tracks whether an import system is open and has to be closed.
struct Import {
  explicit Import(Dictmt& dictmt) : d(dictmt), directory(dictmt.directory) {}
  Dictmt& d;
  char kind = 0;
  std::string directory;
  std::string systemName;
  std::string systemDescription;
  SystemFile other{kImportChannel};
  bool current = false;  // the import system is the current one (channel 1)
  // Set once askSystem has accepted a system. It stays false for a database import, where close()
  // then has nothing to do.
  bool open = false;
  std::string name;  // import file or database
  std::string description;
  dictionary::DbfStructure dbf;
  std::string target;
  std::string targetDescription;

  // Reading goes through here, so the steps need not care whether the import system is the current
  // one or a second one on its own channel.
  SystemFile& source() { return current ? d.system : other; }

  // Closes the import system unless it is the current one.
  void close() {
    // The current system belongs to the caller and must still be open when the dialogue ends, so
    // just the flag is reset for it.
    if (open && !current) other.close();
    open = false;
  }

  FieldResult input(int r, int type, int width, const std::string& start, const std::string& prompt,
                    bool pickList = false, int maxLength = 0) {
    FieldInput f = fieldAt(r, kInputCol, type, width, start, prompt);
    f.pickListKey = pickList;
    f.maxLength = maxLength;
    return fieldInput(f);
  }
};

// Each step function returns the step to run next, forward after a good reply or backward after
// ESC. kDone and kLeave have no function and end the loop.
enum Step { kKind, kDirectory, kSystem, kFile, kTarget, kProceed, kDone, kLeave };

Step askKind(Import& im) {
  for (;;) {
    const FieldResult r =
        im.input(irow::kKind, field::kName, 1, im.kind ? std::string(1, im.kind) : "",
                 "Import: enter S for a system, F for a file, D for a database structure");
    if (r.escape) return kLeave;
    if (r.text != "S" && r.text != "F" && r.text != "D") {
      message("Reply must be S, F or D");
      continue;
    }
    im.kind = r.text[0];
    return kDirectory;
  }
}

Step askDirectory(Import& im) {
  const FieldResult r = im.input(irow::kDirectory, field::kCode, 20, im.directory,
                                 std::string("Enter development directory path for import ") +
                                     (im.kind == 'D' ? "database" : "system"),
                                 false, kPathLength);
  if (r.escape) return kKind;
  // The resolved path replaces the typed one, on the screen too, because the later steps put file
  // names directly behind it.
  im.directory = importDirectory(r.text, im.d.directory);
  display(irow::kDirectory, kInputCol, field::kCode, 20, im.directory);
  if (im.kind != 'D') return kSystem;
  // A database import has no system, so a name and description left from an earlier round are
  // removed and the system step is skipped.
  im.systemName.clear();
  clearValue(irow::kSystem, kInputCol, field::kName, 8);
  clearValue(irow::kSystemDescription, kInputCol, field::kText, 25);
  return kFile;
}

Step askSystem(Import& im) {
  for (;;) {
    const FieldResult r = im.input(irow::kSystem, field::kName, 8, im.systemName,
                                   "Enter import system name", true);
    if (r.escape) return kDirectory;
    std::string name = firstWord(r.text);
    if (r.pickList || name.empty()) {
      std::string picked;
      dictionary::LISTZM(9, 36, 23, 76, im.directory, "*.ZM", picked, kImportChannel, keyTable());
      if (picked.empty()) {
        display(irow::kSystem, kInputCol, field::kName, 8, name);
        continue;
      }
      name = picked;
      display(irow::kSystem, kInputCol, field::kName, 8, name);
    }
    im.systemName = name;
    // Directory and name are compared together, as a system of the same name in another directory
    // is a different one.
    im.current = sameNameIgnoringCase(im.directory + name, im.d.directory + im.d.systemName);
    // A whole system cannot be copied onto itself, but a single file may come from the current
    // system and be stored under another name.
    if (im.kind == 'S' && im.current) {
      message("System cannot be the same as the one currently in use");
      continue;
    }
    const std::string path = im.directory + name + ".ZM";
    if (!fileExists(path)) {
      message("System not found");
      continue;
    }
    // The current system is already open and is used through source(), so it is not opened a
    // second time.
    if (!im.current && !im.other.open(path)) {
      message("Unable to open import system");
      continue;
    }
    im.open = true;
    dictionary::SystemHeader header;
    // A system whose header cannot be read is still accepted, with a blank description.
    im.systemDescription = im.source().readHeader(header) ? header.description : "";
    display(irow::kSystemDescription, kInputCol, field::kText, 25, im.systemDescription);
    // A whole system needs no choice of file or target and goes straight to the confirmation.
    return im.kind == 'S' ? kProceed : kFile;
  }
}

Step askFile(Import& im) {
  const bool database = im.kind == 'D';
  for (;;) {
    const FieldResult r =
        im.input(irow::kFile, field::kName, 8, im.name,
                 std::string("Enter import ") + (database ? "database name" : "file name"), true);
    if (r.escape) {
      im.close();
      return database ? kDirectory : kSystem;
    }
    std::string name = firstWord(r.text);
    if (r.pickList || name.empty()) {
      std::string picked;
      if (database)
        LISTDB(11, 36, 23, 49, im.directory, "*.DBF", picked, keyTable());
      else
        dictionary::LISTFF(11, 36, 23, 74, picked, im.current ? kSystemChannel : kImportChannel,
                           keyTable());
      if (picked.empty()) {
        display(irow::kFile, kInputCol, field::kName, 8, name);
        continue;
      }
      name = database ? asTypedName(picked) : picked;
      display(irow::kFile, kInputCol, field::kName, 8, name);
    }
    im.name = name;
    if (database) {
      const std::string path = resolveFileName(im.directory + name + ".DBF");
      const dictionary::DbfStatus status = dictionary::readDbfStructure(path, im.dbf);
      if (status != dictionary::DbfStatus::kOk) {
        message(dictionary::dbfStatusMessage(status));
        continue;
      }
      if (dictionary::dbfFamily(im.dbf.version) == dictionary::DbfFamily::kUnknown) {
        message("Database of " + dictionary::dbfVersionName(im.dbf.version) + ": no dBASE or FoxPro table known here");
        continue;
      }
      im.description.clear();
    } else {
      FileRecord file;
      if (!im.source().readFile(name, file)) {
        message("File not defined in import system");
        continue;
      }
      im.description = file.description;
    }
    display(irow::kFileDescription, kInputCol, field::kText, 25, im.description);
    im.target = im.name.substr(0, kFileNameLength);
    if (im.name.size() > kFileNameLength)
      wrappedMessage("A file name has at most 6 characters (its index files add the key number): " + im.name +
                     " is proposed as " + im.target);
    im.targetDescription = im.description;
    return kTarget;
  }
}

Step askTarget(Import& im) {
  for (;;) {
    const FieldResult r = im.input(irow::kTarget, field::kName, 6, im.target,
                                   "Enter new file name to import to", true);
    if (r.escape) return kFile;
    std::string name = firstWord(r.text);
    if (r.pickList) {
      std::string picked;
      dictionary::LISTFF(13, 36, 23, 74, picked, kSystemChannel, keyTable());
      if (picked.empty()) {
        display(irow::kTarget, kInputCol, field::kName, 6, name);
        continue;
      }
      name = picked;
      display(irow::kTarget, kInputCol, field::kName, 6, name);
    }
    if (name.empty()) continue;
    if (const std::string why = dictionary::checkName(name, 6); !why.empty()) {
      message(why);
      continue;
    }
    FileRecord existing;
    const bool exists = im.d.system.readFile(name, existing);
    if (exists && name != kTempFile) {
      message("File already exists on current system");
      continue;
    }
    im.target = name;
    if (name == kTempFile) {
      im.targetDescription = exists ? existing.description : "";
      display(irow::kTargetDescription, kInputCol, field::kText, 25, im.targetDescription);
      return kProceed;
    }
    const FieldResult desc = im.input(irow::kTargetDescription, field::kText, 25,
                                      im.targetDescription, "Enter description for new file");
    if (desc.escape) continue;
    im.targetDescription = desc.text;
    return kProceed;
  }
}

Step proceed(Import& im) {
  const AskResult a = ask("Proceed to import", "YYN", true, {}, kQuestionClock);
  if (a.escape || a.answer != 'Y') {
    im.close();
    return kKind;
  }
  ImportDisplay show;
  show.field = [](const std::string& name) {
    display(irow::kProgress, kInputCol, field::kName, 10, name);
  };
  show.target = [](const FileRecord& f) {
    display(irow::kTarget, kInputCol, field::kName, 6, f.name);
    display(irow::kTargetDescription, kInputCol, field::kText, 25, f.description);
  };
  show.skipped = wrappedMessage;
  show.reserved = reservedWord;
  show.warned = wrappedMessage;
  if (im.kind == 'S')
    importSystem(im.source(), im.d.system, show);
  else if (im.kind == 'F')
    importFile(im.source(), im.d.system, im.name, im.target, im.targetDescription, show);
  else
    importDatabase(im.dbf, im.d.system, im.target, im.targetDescription, show);
  im.close();
  return kDone;
}

}  // namespace

void importDefinitions(Dictmt& d) {
  // The screen is saved before anything is drawn, so the caller finds its own display again
  // whether the import ran or was left.
  const ScreenImage saved = theConsole().screen().save();
  drawImportScreen();
  Import im(d);
  Step step = kKind;
  // The loop ends after a finished import or on ESC at the first question. By then an import
  // system has been closed, either by proceed or by ESC in askFile.
  while (step != kDone && step != kLeave) {
    switch (step) {
      case kKind: step = askKind(im); break;
      case kDirectory: step = askDirectory(im); break;
      case kSystem: step = askSystem(im); break;
      case kFile: step = askFile(im); break;
      case kTarget: step = askTarget(im); break;
      case kProceed: step = proceed(im); break;
      default: break;
    }
  }
  // A message still young (a field left out) stays its four seconds.
  awaitMessageLines();
  theConsole().screen().restore(saved);
}

}  // namespace zelmir::dictmt
