// SETUPA, menu option "A. System Configuration": FD01's lines as a form
// (data directory, default system, working date, installation title, page
// settings, printer set-up texts and widths, colours shown as they will
// look, dialect), each value checked as it is typed, saved whole beside
// FD01 and renamed over it, so that every program reads it at its next
// start. FD01 is held while the form is open: a second session is told.
#pragma once

namespace zelmir::setupa {

// The program's own work; returns to go to the main menu.
void runSetupa();

}  // namespace zelmir::setupa
