// Turning what a Linux terminal sends into the DOS key form (one byte, or 0
// and a scan code). The ncurses backend feeds it; the rules are tables.
//
// Which combinations arrive depends on the terminal:
// - Letters, digits, Return (13), Tab (9), Esc (27), Backspace (8; terminals
//   that send 127 give 8 too) and Ctrl-A..Ctrl-Z (1..26) work everywhere:
//   the terminal runs in raw mode, so Ctrl-C, Ctrl-S, Ctrl-Q and Ctrl-Z reach
//   the program as keys. Ctrl-H is Backspace, Ctrl-I Tab and Ctrl-M Return,
//   as on the PC. Ctrl-J stays 10.
// - Arrows, Home, End, PgUp, PgDn, Ins, Del and F1..F12 come decoded by
//   ncurses from the terminal's terminfo entry; the keypad's 5 is 0/76.
// - Shift-, Ctrl- and Alt-F1..F12: xterm and terminals that copy it (VTE,
//   konsole, kitty, tmux with xterm-keys, the default) send "CSI 1;m P" or
//   "CSI n;m ~" with a modifier m. ncurses knows them as F13..F60 when the
//   terminfo entry lists them; otherwise the decoder reads the sequence
//   itself. The Linux console sends Shift-F1..F8 as F11..F18 and has no
//   Ctrl- or Alt-F keys; screen-type entries without F13.. rely on the
//   sequence reader. Shift-F11/F12, Ctrl-F11/F12 and Alt-F11/F12 are 0/135..
//   0/140.
// - Ctrl- and Alt-arrows, -Home, -End, -PgUp, -PgDn, -Ins, -Del arrive as the
//   modifier forms of xterm (terminfo names kUP5, kLFT3 ...) and map to the
//   PC's codes (Ctrl-Left 0/115, Alt-Up 0/152 ...). Shifted arrows are plain
//   arrows, as on the PC's grey keys.
// - Alt-letter: terminals send Esc followed at once by the letter ("meta
//   sends escape"); Esc followed within the Esc delay by a character is Alt.
//   Alt-A..Z give the letter's scan code (Alt-X 0/45), Alt-1..0 0/120..0/129,
//   Alt-- 0/130, Alt-= 0/131; Alt with another character gives the character.
//   A lone Esc is Esc once the delay is over: 20 ms by default, settable
//   from 0 to 1000 ms with the environment variable ZMESCDELAY. Terminals
//   that set the eighth bit for Meta instead are not decoded as Alt.
// - Typed Unicode becomes its CP437 byte (é 130, ½ 171, │ 179); characters
//   that CP437 lacks are dropped.
#pragma once

#include <optional>
#include <string_view>

#include "console/key.h"

namespace zelmir::console {

// The key for an ncurses key code (KEY_UP, KEY_F(13) ...); name is the
// code's keyname() and decides for the extended codes above KEY_MAX
// ("kUP5" ...). Nothing for codes without a DOS key (mouse, resize ...).
std::optional<Key> keyFromCurses(int code, std::string_view name);

// The key for a typed character: control characters as they are (127 as
// 8), others by their CP437 byte. Nothing when CP437 has no such character.
std::optional<Key> keyFromChar(char32_t ch);

// The key for the bytes after Esc of a CSI ("[...") or SS3 ("O.")
// sequence. Nothing for an unknown or unfinished sequence.
std::optional<Key> keyFromSequence(std::string_view afterEsc);

// The Alt form of a key: Alt-letter, Alt-digit, Alt-F1.., Alt-arrows ...;
// a key without one comes back unchanged.
Key altKey(Key key);

// The Esc delay in milliseconds from ZMESCDELAY (default 20, limited to
// 0..1000; a value that is not a number gives the default).
int escDelayMs();

}  // namespace zelmir::console
