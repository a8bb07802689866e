#!/bin/sh
# The README's walk-through, command by command: from an empty workspace to
# a running program. Every command run here must stand, as it is, in the
# README; the description file is taken from the README itself; DICTMT and
# STMTED get the keys the README describes (walkthrough/*.keys). The
# description is changed and written again, keeping the statement. The
# program is then built, its database file made, and it is run in a real
# terminal (tmux, 80 x 25): a book entered stands in BOOK.DBF, its title in
# capitals as the STMTED statement makes it; run again, the book is found
# by its number, amended and deleted, BOOK.DBF read after each step.
# Skipped (77) without tmux, and, once the definitions are checked, without
# a Harbour toolchain or python3-dbf.
# Usage: walkthrough_tmux.sh BIN_DIR README KEYS_DIR
set -u
BIN=$1 README=$2 KEYS=$3
SESSION=walk
. "$(dirname "$0")/tmux_lib.sh"
PATH=$BIN:$PATH
export PATH

# Runs a command of the README (the line must stand there as it is).
step() {
  grep -qxF -- "$*" "$README" || fail "the README's walk-through has no line: $*"
  eval "$*" || fail "failed: $*"
}

cd "$WORK" || exit 1
step "zelmir init library"
step "cd library"
# Step 2: DICTMT.
grep -qxF "dictmt" "$README" || fail "the README does not start dictmt"
dictmt --keys "$KEYS/dictmt.keys" --screen dictmt.dump >/dev/null 2>&1 || fail "dictmt: status $?"
orla dump data/LIB.ZM | grep -q '^EBOOK.*~BOOKNO~' || fail "LIB has no index key on BOOKNO"
for f in BOOKNO TITLE AUTHOR; do
  orla dump data/LIB.ZM | grep -q "^DBOOK.*$f" || fail "BOOK lacks $f"
done
# Step 3: the screen and the program, described (the README's JSON block
# that follows the line naming library.json).
awk '/Save this as `library.json`:$/{want=1; next} want && /^```json/{on=1; next} on && /^```/{exit} on' \
  "$README" >library.json
[ -s library.json ] || fail "no library.json in the README"
step "zmdefs library.json data"
[ -f data/BOOKSCR.SD ] && [ -f data/BOOKS.json ] || fail "zmdefs wrote no screen or request"
# Step 4: STMTED.
grep -qxF "stmted" "$README" || fail "the README does not start stmted"
stmted --keys "$KEYS/stmted.keys" --screen stmted.dump >/dev/null 2>&1 || fail "stmted: status $?"
orla dump data/BOOKSCR.VP | grep -qF 'UPPER(~TITLE~)' || fail "the statement was not stored"
# The description changed afterwards and written again: the statement stays.
grep -qF '"   BOOKS OF THE LIBRARY",' "$README" || fail "the README does not change the heading"
sed -i 's/"   BOOKS",/"   BOOKS OF THE LIBRARY",/' library.json
grep -qxF "zmdefs library.json data" "$README" || fail "the README does not run zmdefs again"
zmdefs library.json data >/dev/null 2>note.txt || fail "zmdefs again: $(cat note.txt)"
grep -qF "zmdefs: note: data/BOOKSCR.VP: statements kept: TITLE EDIT" note.txt || fail "no note of the kept statement: $(cat note.txt)"
grep -qF "BOOKS OF THE LIBRARY" data/BOOKSCR.SD || fail "the changed heading was not written"
orla dump data/BOOKSCR.VP | grep -qF 'UPPER(~TITLE~)' || fail "the statement was lost when the description was written again"
# Step 5: the program and its database file.
step "zelmir build data/BOOKS.json"
grep -q 'M->TITLE = UPPER(M->TITLE)' BOOKS.PRG || fail "the statement is not in the program"
step "zelmir mkdata LIB"
[ -f BOOK.DBF ] || fail "mkdata wrote no BOOK.DBF"
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
step "zelmir build data/BOOKS.json --compile"
[ -x BOOKS ] || fail "no executable"
# Step 6: the program.
grep -qxF "./BOOKS" "$README" || fail "the README does not start ./BOOKS"
# The books as python3-dbf reads them: (number, title, author) of each
# record not deleted.
books() {
  /usr/bin/python3 - <<'PY'
import dbf
t = dbf.Table('BOOK.DBF')
t.open()
print(sorted((r.bookno, r.title.strip(), r.author.strip()) for r in t if not dbf.is_deleted(r)))
PY
}
start_session "$WORK/library" "./BOOKS"
await "Number :" || fail "the screen"
$T send-keys -t "$SESSION" "17" Enter
await "New record in Books" || fail "a new number did not open a new book"
$T send-keys -t "$SESSION" "The Hobbit" Enter
sleep 0.5
$T send-keys -t "$SESSION" "Tolkien" Enter
await "S to save" || fail "no save question"
capture | grep -qF "Title  :  THE HOBBIT" || fail "the AFTER statement did not act"
$T send-keys -t "$SESSION" "S"
await "Saved" || fail "no Saved message"
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "the program did not end"
[ "$(books)" = "[(17, 'THE HOBBIT', 'Tolkien')]" ] || fail "BOOK.DBF after the store: $(books)"
$T kill-session -t "$SESSION"

# Found again, amended.
start_session "$WORK/library" "./BOOKS"
await "Number :" || fail "the screen the second time"
$T send-keys -t "$SESSION" "17" Enter
await "Amending Books" || fail "the book was not found again"
capture | grep -qF "Author :  Tolkien" || fail "the book found is not shown whole"
$T send-keys -t "$SESSION" Enter
sleep 0.3
$T send-keys -t "$SESSION" "J. R. R. Tolkien" Enter
await "S to save" || fail "no save question for the amendment"
$T send-keys -t "$SESSION" "S"
await "Saved" || fail "no Saved message for the amendment"
[ "$(books)" = "[(17, 'THE HOBBIT', 'J. R. R. Tolkien')]" ] || fail "BOOK.DBF after the amendment: $(books)"

# Deleted: F10 asks the question from the title.
$T send-keys -t "$SESSION" "17" Enter
await "Amending Books" || fail "the book was not found for deleting"
$T send-keys -t "$SESSION" F10
await "S to save" || fail "F10 did not ask the question"
$T send-keys -t "$SESSION" "D"
await "Please confirm Record Deletion (Y/N) :" || fail "D did not ask"
$T send-keys -t "$SESSION" "Y"
await "Deleted" || fail "no Deleted message"
[ "$(books)" = "[]" ] || fail "BOOK.DBF after the delete: $(books)"
$T send-keys -t "$SESSION" "17" Enter
await "New record in Books" || fail "the deleted book is still found"
$T send-keys -t "$SESSION" Escape
sleep 0.3
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "the program did not end"
echo ok
exit 0
