/*
 * Runs the two dialogs that can interrupt a key read, and starts the shell for one of them. Both
 * save the screen and cursor, show a message block and read one key; pressing the same special key
 * again carries out the action, and other keys just close the dialog. The cursor state from
 * openDialog has to reach closeDialog for the prompt to look as before.
 */
#include "console/key_dialogs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/kbread.h"
#include "console/key_table.h"
#include "console/message_blocks.h"
#include "console/prt.h"
#include "console/screen_save.h"
#include "console/startup.h"
#include "console/zmcolor.h"

namespace zelmir::console {

namespace {

constexpr int kInterruptBlock = 10;
constexpr int kCommandBlock = 11;

struct CursorState {
  int row, col;
  CursorShape shape;
};

// Steps 1 and 2 of both dialogs: keep the cursor and the screen, then show
// the block's lines from row 2 on (the last `omit` lines left out).
CursorState openDialog(int block, size_t omit) {
  VideoBuffer& screen = theConsole().screen();
  // Taken before the calls below clear the screen and write on it.
  CursorState cursor{screen.cursorRow(), screen.cursorCol(), screen.cursorShape()};
  saveScreen(2);
  clearScreen();
  std::vector<std::string> lines = messageLines(block);
  // Adding omit to i, rather than taking it from the size, keeps the unsigned arithmetic from
  // wrapping when the block has fewer lines than omit. Five lines with omit 1 fill rows 2 to 5.
  for (size_t i = 0; i + omit < lines.size(); ++i) PRT(static_cast<int>(i) + 2, 1, lines[i]);
  return cursor;
}

void closeDialog(const CursorState& cursor) {
  restoreScreen(2);
  VideoBuffer& screen = theConsole().screen();
  screen.setCursor(cursor.row, cursor.col);
  screen.setCursorShape(cursor.shape);
}

// The answer to a dialog: any key, the special keys included.
Key readAnswer() {
  // Flushed after the text is shown, so that keys typed earlier do not answer the question.
  flushKeyboard();
  return KBREAD(0, 0, "", "");
}

}  // namespace

void interruptKeyDialog() {
  CursorState cursor = openDialog(kInterruptBlock, 0);
  Key answer = readAnswer();
  if (keyTable().matches(answer, kt::kInterrupt)) {
    // This path does not use the saved cursor: the program's screen comes back and the cursor goes
    // to row 24 before the program ends.
    restoreScreen(2);
    theConsole().screen().setCursor(24, 1);
    endProgram(0);  // closes every file and keyed file; no batch file
  }
  closeDialog(cursor);
}

void commandKeyDialog() {
  CursorState cursor = openDialog(kCommandBlock, 1);
  Key answer = readAnswer();
  if (keyTable().matches(answer, kt::kCommandProcessor)) {
    normalColours();
    clearScreen();
    // The number of lines serves as the line number of the last line, the one openDialog left out
    // with omit 1. It is shown on the cleared screen and passed on as the notice.
    const std::string returnLine =
        messageLine(kCommandBlock, static_cast<int>(messageLines(kCommandBlock).size()));
    PRT(1, 1, returnLine);
    VideoBuffer& screen = theConsole().screen();
    screen.setCursor(2, 1);
    screen.setCursorShape(CursorShape::Underline);
    runCommandProcessor(returnLine);
    screen.setCursorShape(CursorShape::Hidden);
  }
  closeDialog(cursor);
}

int runCommandProcessor(std::string_view notice) {
  const char* shell = std::getenv("SHELL");
  std::string program = (shell && *shell) ? shell : "/bin/sh";
  Console& console = theConsole();
  console.present();
  console.terminal().suspend(notice);
  pid_t pid = fork();
  if (pid == 0) {
    // execl returns only when it fails. _exit then ends the child without running the exit
    // handlers or flushing the stdio buffers it copied from the parent.
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = -1;
  if (pid > 0) {
    // A signal can break off the wait with EINTR. Without the retry the terminal would be taken
    // back while the shell is still using it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Reached after a failed fork too, since the terminal has been suspended by then.
  console.terminal().resume();
  console.present();
  if (pid < 0) return -1;
  // A shell ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void installKeyDialogs() {
  setInterruptKeyDialog(interruptKeyDialog);
  setCommandKeyDialog(commandKeyDialog);
}

}  // namespace zelmir::console
