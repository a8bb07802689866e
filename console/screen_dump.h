// The text form of a screen in a headless run's dump file, written so that
// tests can assert on what the user would have seen:
//
//   --- snap N ---          (--- wait N --- for a screen taken as a wait begins)
//   25 lines of 80 characters, UTF-8 (code 0 shows as a blank)
//   cursor R,C SHAPE time HH:MM:SS [wait S]
//   25 lines of 80 map characters, one per cell:
//     .  plain video
//     R  reverse video: the background colour is lighter than the foreground
//        colour (colour number of attribute bits 4-6 above that of bits 0-2)
//     B  bright video: the foreground intensity bit (bit 3) is set
//     X  both reverse and bright
//
// N counts every screen of the dump, snaps and waits together, from 1; SHAPE
// is hidden, underline or block.
#pragma once

#include <cstdint>
#include <string>

#include "console/video_buffer.h"

namespace zelmir::console {

// The map character of one attribute byte.
char attributeClass(uint8_t attr);

// "HH:MM:SS" of a number of seconds since midnight (taken modulo a day).
std::string clockText(int64_t seconds);

// One screen of the dump, ending with a newline. waitSeconds < 0 means a
// snap; otherwise a wait of that many seconds.
std::string formatScreenDump(const VideoBuffer& screen, int number, int64_t clockSeconds,
                             int64_t waitSeconds = -1);

}  // namespace zelmir::console
