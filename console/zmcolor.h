// ZMCOLOR: the program's one colour state and the window scroll.
//
// The configured foreground F and background B (0..15) come from the
// configuration file; a saved pair F', B' starts equal to them. Every direct
// write to the screen uses the current attribute A, which the four colour
// operations set from these pairs. A program sets normal colours again after
// each use of reverse or bright.
#pragma once

#include <cstdint>

namespace zelmir::console {

struct ColourState {
  int fore = 7;        // F
  int back = 0;        // B
  int savedFore = 7;   // F'
  int savedBack = 0;   // B'
  uint8_t attr = 0x07; // A
};

// The program's colour state.
ColourState& colourState();
// The current attribute A.
uint8_t currentAttribute();

// Start of a program: F, B and the saved pair F', B' all from the
// configuration; the attribute becomes normal.
void initColours(int fore, int back);
// Changes F and B only (the saved pair stays); the attribute is not touched.
void setColours(int fore, int back);

// The attribute formulas, for the given pair.
// normal:  B*16 + F, with B-8 in place of B when B > 7
// reverse: F*16 + B, with F-8 in place of F when F > 7
// bright:  as normal, with F+8 as foreground when F < 8
uint8_t normalAttribute(int fore, int back);
uint8_t reverseAttribute(int fore, int back);
uint8_t brightAttribute(int fore, int back);

// Set A from F, B (normal, reverse, bright) or from F', B' (saved).
void normalColours();
void reverseColours();
void brightColours();
void savedColours();

// Scrolls the window (top, left)-(bottom, right) up (direction 1) or down
// (direction 0) by lines; 0 lines, or at least the window's height, clears
// it. New lines are blanks in attribute A. Parts of the window outside the
// screen are cut off; an empty window does nothing.
void scrollWindow(int top, int left, int bottom, int right, int lines, int direction);
// Clears the window (scrollWindow with 0 lines).
void clearWindow(int top, int left, int bottom, int right);
// Clears the whole screen in attribute A.
void clearScreen();

// Adapter type: 1 = colour, 0 = monochrome (a terminal without colours).
// Without a terminal the adapter counts as colour.
int adapterType();

}  // namespace zelmir::console
