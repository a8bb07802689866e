// The two dialogs every key read offers: the interrupt key (stop the program
// after pressing it a second time, without a batch file) and the
// command-processor key (press it again to run the command processor, then
// come back to the same prompt with the screen unchanged).
#pragma once

#include <string_view>

namespace zelmir::console {

// Plugs both dialogs into KBREAD.
void installKeyDialogs();

// The dialogs themselves, as KBREAD calls them.
void interruptKeyDialog();
void commandKeyDialog();

// Runs the command processor ($SHELL, else /bin/sh) with the terminal handed
// over to it, and takes the terminal back afterwards; notice is a line the
// terminal shows above the command processor's own output. Returns its exit
// status, or -1 when it could not be started.
int runCommandProcessor(std::string_view notice = {});

}  // namespace zelmir::console
