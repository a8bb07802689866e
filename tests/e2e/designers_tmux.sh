#!/bin/sh
# The walk-through done inside the suite, on a real terminal (tmux, 80 x 25):
# DICTMT makes LIB (the walk-through's keys), then from the main menu option
# C draws BOOKSCR on the canvas and option G defines BOOKS. While the
# designer holds the screen a STMTED on it is refused. `zmdefs --export` of
# the result equals the export of the README's description of that screen
# and program (written by zmdefs beside the same system). Option H then
# builds and compiles the program and runs it: a book is stored through it
# and read back with python3-dbf.
# Skipped (77) without tmux, and, once the definitions are checked, without
# a Harbour toolchain or python3-dbf.
# Usage: designers_tmux.sh BIN_DIR README KEYS_DIR
set -u
BIN=$1 README=$2 KEYS=$3
SESSION=designers
. "$(dirname "$0")/tmux_lib.sh"
PATH=$BIN:$PATH
export PATH
keys() { $T send-keys -t "$SESSION" "$@"; }
# Types text, a key at a time, as a user does.
typed() { keys -l "$1"; }

cd "$WORK" || exit 1
for ws in library reference; do
  zelmir init "$ws" --date 24/12/2026 >/dev/null || fail "zelmir init $ws"
  (cd "$ws" && dictmt --keys "$KEYS/dictmt.keys" --screen dictmt.dump >/dev/null 2>&1) || fail "dictmt in $ws"
done

start_session "$WORK/library" "zelmir"
await "C. Screen Definition" || fail "no main menu"
keys c
await "Enter the name of a screen, new or defined" || fail "the designer did not start"
typed BOOKSCR; keys Enter
await "Enter the screen's description" || fail "no description"
typed Books; keys Enter
typed LIB; keys Enter
typed BOOK; keys Enter
await "F3 field F4 block" || fail "no canvas"
# Row 2, column 4: the title; rows 4 to 6 the labels and fields.
keys Down Right Right Right; typed BOOKS; keys Enter Enter
place() {  # label, the field's place in the pick list (AUTHOR, BOOKNO, TITLE)
  keys Right Right Right; typed "$1"; keys Right Right F3
  await "Use ESC to abandon selection" || fail "no field pick list for $1"
  n=0
  while [ $n -lt "$2" ]; do keys Down; n=$((n + 1)); done
  keys Enter
  await "Entered or shown only" || fail "no question for $1"
  keys E Enter
  await "Is this a row of a list" || fail "no list question for $1"
  keys N Enter
  sleep 0.3
}
place "Number :" 1; keys Enter
place "Title  :" 2; keys Enter
place "Author :" 0
capture | grep -qxF "   Title  :  [TITLE                       ]" || fail "the title is not drawn as the README draws it"
keys Up
await "Field TITLE of BOOK, AN 30, Title, entered" || fail "row 25 does not name the field under the cursor"
keys F10
await "Screen BOOKSCR saved" || fail "not saved"

# The designer holds the screen: STMTED is refused.
printf '%s\n' '"BOOKSCR" <Enter> <Enter> <snap> <Esc>' >library/stmted.keys
(cd library && stmted --keys stmted.keys --screen stmted.dump >/dev/null 2>&1)
grep -qF "Screen is in use by another program" library/stmted.dump || fail "STMTED was not refused: $(cat library/stmted.dump)"
# And zmdefs writes nothing over it.
printf '%s\n' '{"screens": [{"name": "BOOKSCR", "description": "Other", "layout": ["  x"]}]}' >other.json
(cd library && zmdefs ../other.json data >/dev/null 2>zmdefs.err) && fail "zmdefs wrote over the held screen"
grep -qF "is in use by another program" library/zmdefs.err || fail "zmdefs did not say why: $(cat library/zmdefs.err)"

keys Escape
await "Enter the name of a screen, new or defined" || fail "not back at the choice"
keys Escape
await "G. Program Definition" || fail "no main menu after the designer"
keys g
await "Enter the name of a program, new or defined" || fail "the program definition did not start"
typed BOOKS; keys Enter
await "1 Maintain 2 Display" || fail "row 24 does not say what the types mean"
keys 1 Enter; typed bk; keys Enter
n=0
while [ $n -lt 6 ]; do keys Enter; n=$((n + 1)); sleep 0.1; done
await "A screen of the program" || fail "not at the screens"
typed BOOKSCR; keys Enter Enter Enter Enter
await "A database file the program declares" || fail "not at the files"
typed BOOK; keys Enter Enter Enter Enter Enter Enter
await "S save, E edit, L lists, P sections, R report loops, Q quit" || fail "no closing question"
keys S Enter
await "Program BOOKS saved" || fail "the program was not saved"
await "Enter the name of a program, new or defined" || fail "not back at the program's name"
# Opened again it is held: a second session is refused.
typed BOOKS; keys Enter
await "1 Maintain 2 Display" || fail "BOOKS did not open again"
printf '%s\n' '"BOOKS" <Enter> <snap> <Esc>' >library/moddes.keys
(cd library && moddes --keys moddes.keys --screen moddes.dump >/dev/null 2>&1)
grep -qF "Program is in use by another program" library/moddes.dump || fail "a second MODDES was not refused"
keys Escape
await "Leave the program without saving" || fail "no question on leaving"
keys Y Enter
await "Enter the name of a program, new or defined" || fail "not back at the program's name"
keys Escape
await "G. Program Definition" || fail "no main menu after the program definition"

# The export equals the export of the README's description.
awk '/Save this as `library.json`:$/{want=1; next} want && /^```json/{on=1; next} on && /^```/{exit} on' \
  "$README" >reference/library.json
(cd reference && zmdefs library.json data >/dev/null) || fail "zmdefs of the README's description"
(cd library && zmdefs --export data LIB) >drawn.json || fail "export of the drawn screen"
(cd reference && zmdefs --export data LIB) >described.json || fail "export of the description"
cmp -s drawn.json described.json || fail "the exports differ: $(diff drawn.json described.json)"

# Option H builds and compiles it and runs it: a book stored.
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
(cd library && zelmir mkdata LIB >/dev/null) || fail "mkdata"
keys h
await "GENERATE/COMPILE A PROGRAM" || fail "the menu did not start BUILDR"
typed LIB; keys Enter
await "Enter the program's name" || fail "the program is not asked"
typed BOOKS; keys Enter
await "Listing on Printer or Screen or Return" || fail "the build did not end in the listing question"
[ -x library/BOOKS ] || fail "no executable BOOKS"
keys R Enter
await "Run BOOKS now (N/Y)" || fail "the program built is not offered to run"
keys Y Enter
await "Number :" || fail "the program's screen"
keys 1 7 Enter
sleep 0.5
typed "The Hobbit"; keys Enter
sleep 0.5
typed Tolkien; keys Enter
await "S to save" || fail "no save question"
keys S
sleep 0.5
keys Escape
await "Enter the program's name" || fail "BUILDR did not come back when the program ended"
keys Escape
sleep 0.3
keys Escape
await "H. Generate/Compile a Program" || fail "ESC twice did not lead to the main menu"
sleep 0.5
keys x
await "exit status 0" || fail "the session did not end"
cd library || exit 1
/usr/bin/python3 - <<'PY' || fail "BOOK.DBF"
import dbf
t = dbf.Table('BOOK.DBF')
t.open()
rows = [(r.bookno, r.title.strip(), r.author.strip()) for r in t]
assert rows == [(17, 'The Hobbit', 'Tolkien')], rows
PY
echo ok
exit 0
