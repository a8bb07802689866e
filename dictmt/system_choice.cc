// The start of DICTMT, the choice or creation of a system and the
// system-level actions: continue to file definition, amend the description,
// import, print, delete.
#include <cerrno>

#include "console/screen_keys.h"
#include "console/ask.h"
#include "console/configuration.h"
#include "console/file_names.h"
#include "console/file_ops.h"
#include "console/file_search.h"
#include "console/key_table.h"
#include "console/runtime_error.h"
#include "console/text_file.h"
#include "dictionary/definition_rules.h"
#include "dictionary/list_zm.h"
#include "dictmt/dictmt.h"
#include "dictmt/main_screen.h"
#include "dictmt/system_creation.h"
#include "orla/isam.h"
#include "orla/isam_group.h"
#include "orla/orla_file.h"

namespace zelmir::dictmt {

using namespace console;

namespace {

// Where a system's actions lead.
enum class Next { kChooseSystem, kRestart };

void readScreenKeys(Dictmt& d) {
  const ScreenKeys keys = console::readScreenKeys();
  d.commandSign = std::string(1, keys.commandSign);
  d.delimiter = std::string(1, keys.fieldDelimiter);
}

// The request and its answer both travel through fields of the shared ISAM layer, so they are all
// set before run and the result is read straight after it.
bool openReserved() {
  orla::IsamLayer& isam = orla::theIsam();
  isam.IsamOp = "OO";
  isam.IsamFile = "RESERVED";
  isam.IsamDup = "U";
  isam.IsamChannel = kReservedChannel;
  isam.IsamKey.clear();
  isam.IsamRecordIn = 0;
  isam.run();
  return isam.IsamResult == orla::kIsamDone;
}

std::string systemPath(const Dictmt& d) { return d.directory + d.systemName + ".ZM"; }

// The search takes its name as a variable it can write to, hence the local copy of the path.
bool systemExists(const Dictmt& d) {
  std::string name = systemPath(d);
  int found = 0;
  FindFirst(name, found);
  return found != 0;
}

void showSystemName(const std::string& name) {
  display(row::kSystemName, kValueCol, field::kName, 8, name);
}

// Deletes the system file and its library after confirmation. True when
// the deletion was confirmed (whether or not the file could be deleted).
bool deleteSystem(Dictmt& d, bool open) {
  const AskResult answer = ask("Please confirm System Deletion", "NNY", true, {}, kQuestionClock);
  if (answer.answer != 'Y') return false;
  // The system is closed only once the deletion is confirmed, so after a refusal the caller can go
  // on using it. open is false when the caller has closed it already.
  if (open) d.system.close();
  const int err = orla::removeOrlaFile(resolveFileName(systemPath(d)));
  if (err != 0) {
    message("SYSTEM NOT DELETED. ERROR " + std::to_string(errorNumberFromErrno(err)));
    // Still true: the system is closed by now, so the caller has to start again rather than return
    // to its actions.
    return true;
  }
  int ok = 0;
  FileDelete(d.directory + d.systemName + ".SLB", ok);
  d.systemName.clear();
  clearValue(row::kSystemName, kValueCol, field::kName, 8);
  return true;
}

// The description of the open system. False on ESC (the system is closed).
bool amendDescription(Dictmt& d) {
  FieldResult r = fieldInput(fieldAt(row::kSystemDescription, kValueCol, field::kText, 25,
                                     d.header.description));
  if (r.escape) {
    d.system.close();
    return false;
  }
  dictionary::SystemHeader now{r.text, ""};
  // The header and a new system's "TMPFLD" record are one change.
  orla::IsamAction action(kSystemChannel);
  d.system.writeHeader(&d.header, now);
  d.header = now;
  d.header.key = dictionary::encode(now);
  if (d.systemNew) {
    dictionary::FileRecord temp;
    temp.name = kTempFile;
    temp.description = "Temporary Fields";
    temp.type = dictionary::kDbaseFileType;
    temp.recordLength = 0;
    d.system.writeFile(nullptr, temp);
  }
  action.finish();
  return true;
}

// The open system, from reading its header to the way back.
Next systemActions(Dictmt& d) {
  // A second pass happens only for a new system: once its description is written, the header is
  // read back and the actions are offered.
  for (;;) {
    if (!d.system.readHeader(d.header)) {
      message("HEADER RECORD CORRUPT");
      d.system.close();
      // Without a readable header, deletion is the only action offered. The system is closed
      // first, hence the false.
      return deleteSystem(d, false) ? Next::kRestart : Next::kChooseSystem;
    }
    if (d.systemNew) {
      if (!amendDescription(d)) return Next::kChooseSystem;
      // Cleared before the next pass, which would otherwise ask for the description again.
      d.systemNew = false;
      continue;
    }
    display(row::kSystemDescription, kValueCol, field::kText, 25, d.header.description);
    // Import, print and a refused deletion ask the question again; the other answers leave the
    // function.
    for (bool again = true; again;) {
      again = false;
      const AskResult a = ask("Continue, Amend Description, Import, Print, Delete", "CCADPI",
                              true, {}, kQuestionClock);
      if (a.escape) {
        d.system.close();
        return Next::kChooseSystem;
      }
      switch (a.answer) {
        case 'C':
          defineFiles(d);
          return Next::kChooseSystem;
        case 'A':
          if (!amendDescription(d)) return Next::kChooseSystem;
          defineFiles(d);
          return Next::kChooseSystem;
        case 'I':
          importDefinitions(d);
          again = true;
          break;
        case 'P':
          printDefinitions(d, true);
          redrawMainScreen(d);
          again = true;
          break;
        case 'D':
          if (deleteSystem(d, true)) return Next::kRestart;
          again = true;
          break;
      }
    }
  }
}

// Steps 3 to 7 of the choice for the name in d.systemName.
Next useSystem(Dictmt& d) {
  if (const std::string why = dictionary::checkName(d.systemName, 8); !why.empty()) {
    message(why);
    return Next::kChooseSystem;
  }
  d.systemNew = false;
  if (!systemExists(d)) {
    noWaitMessage("System file not found");
    const AskResult a = ask("Proceed with creation", "YYN", true, {}, kQuestionClock);
    if (a.escape || a.answer != 'Y') return Next::kChooseSystem;
    // Held from before the new file can be seen; one that another program
    // made meanwhile is an existing system, held or not as that one is.
    const SystemCreation made = createSystem(d.directory, d.systemName, d.lock);
    if (made == SystemCreation::kFailed) {
      message("Unable to create the system file");
      return Next::kChooseSystem;
    }
    d.systemNew = made == SystemCreation::kCreated;
  }
  if (!d.lock.held() && !d.lock.take(resolveFileName(systemPath(d)))) {
    message("System is in use by another program");
    return Next::kChooseSystem;
  }
  if (!d.system.open(systemPath(d))) {
    message("Unable to open the system file");
    return Next::kChooseSystem;
  }
  return systemActions(d);
}

// Asks for system names until a system's actions lead back to the start.
void chooseSystem(Dictmt& d) {
  // A configured system name is tried once without asking; an empty one goes straight to the
  // field.
  bool given = !d.systemName.empty();
  for (;;) {
    if (!given) {
      FieldInput f = fieldAt(row::kSystemName, kValueCol, field::kName, 8, d.systemName,
                             "Enter at least 1 character up to a maximum of 8. A to Z and 0 to 9");
      f.pickListKey = true;
      const FieldResult r = fieldInput(f);
      if (r.escape) leave();
      // The name ends at the first blank: "ABC DEF" gives "ABC", and a text starting with a blank
      // gives an empty name, which opens the list.
      std::string name = r.text.substr(0, r.text.find(' '));
      if (r.pickList || name.empty()) {
        std::string picked;
        dictionary::LISTZM(4, 36, 23, 76, d.directory, "*.ZM", picked, kSystemChannel,
                           keyTable());
        if (picked.empty()) {
          // The name typed before the list stays in the field.
          d.systemName = name;
          showSystemName(name);
          continue;
        }
        name = picked;
        showSystemName(name);
      }
      d.systemName = name;
    }
    // From here on each further round asks for a name, even when the configured one was refused.
    given = false;
    const Next next = useSystem(d);
    // Released here for all the ways out of useSystem, before another name is asked for.
    d.lock.release();
    if (next == Next::kRestart) return;
  }
}

}  // namespace

void redrawMainScreen(const Dictmt& d) {
  drawMainScreen();
  showSystemName(d.systemName);
  display(row::kSystemDescription, kValueCol, field::kText, 25, d.header.description);
}

void runDictmt() {
  Dictmt d;
  readScreenKeys(d);
  const Configuration& config = configuration();
  d.directory = config.dataDirectory;
  d.defaultSystem = config.line2;
  d.clipper = config.clipper();
  if (!openReserved()) {
    timedMessage("Unable to open the reserved word file");
    leave();
  }
  for (;;) {
    drawMainScreen();
    // Each restart begins with the configured name again. If that system was just deleted,
    // useSystem finds no file and offers to create it.
    d.systemName = d.defaultSystem;
    showSystemName(d.systemName);
    chooseSystem(d);
  }
}

}  // namespace zelmir::dictmt
