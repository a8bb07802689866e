// The two screen-save slots of a program: whole screens (the 4000 bytes of
// characters and attributes, without the cursor) put aside and brought back,
// as the error screen and the interrupt-key dialogs do.
#pragma once

namespace zelmir::console {

// Copies the screen into slot 1 or 2. Returns false (and does nothing) for
// any other slot number.
bool saveScreen(int slot);
// Copies slot 1 or 2 back to the screen; a slot never saved holds a blank
// screen. Returns false (and does nothing) for any other slot number.
bool restoreScreen(int slot);

}  // namespace zelmir::console
