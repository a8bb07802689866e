#!/bin/sh
# Two STMTED sessions on one screen: the first runs on a real terminal
# (tmux) with a line typed into a field, unsaved; a second STMTED (headless)
# choosing the same screen is told it is in use and saves nothing; the
# first one's save then stands, and once it has left the screen the second
# one may open it.
# Skipped (77) only when tmux is absent.
set -u
ZELMIR=$1 STMTED=$2 ZMDEFS=$3 ORLA=$4 SAMPLE=$5
SESSION=two
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t two "$@"; }
WS="$WORK/ws"
second() {
  printf '%s\n' "$1" >"$WS/second.keys"
  (cd "$WS" && "$STMTED" --keys second.keys --screen second.dump >/dev/null 2>&1)
}

"$ZELMIR" init "$WS" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
"$ZMDEFS" "$SAMPLE" "$WS/data" >/dev/null || fail "zmdefs failed"
start_session "$WS" "$STMTED"
await "Enter the name of a previously defined screen" || fail "no screen name prompt"
keys C U S T S C R Enter
await "Proceed with this screen, yes, no or print" || fail "no proceed question"
keys Enter
await "FIELD NAME" || fail "no EDIT list"
keys Down Right
await "Field:  CNAME" || fail "no editor for CNAME"
keys Down Right
await "Enter your DBASE/ZELMIR DB statement" || fail "no statement prompt"
keys 'c = 30' Enter
sleep 0.3

# The second session, loaded while the first edits: refused, nothing saved.
second '"CUSTSCR" <Enter> <Enter> <snap> <Right> <Down> <Ins> <Right> "d = 40" <Enter> <Enter> <snap>'
grep -qF "Screen is in use by another program" "$WS/second.dump" || fail "the second session was not refused: $(cat "$WS/second.dump")"
"$ORLA" dump "$WS/data/CUSTSCR.VP" | grep -q 'd\\x20=\\x2040' && fail "the second session saved"

keys Enter
await "FIELD NAME" || fail "the first session did not save"
DUMP=$("$ORLA" dump "$WS/data/CUSTSCR.VP") || fail "no process file"
echo "$DUMP" | grep -q '^\\x02\\x00\\x00\\x02c\\x20=\\x2030 1$' || fail "the first session's line is not stored: $DUMP"

# Back at the selection, the first session holds the screen no more.
keys Escape
await "Enter the name of a previously defined screen" || fail "not back at the selection"
second '"CUSTSCR" <Enter> <Enter> <snap>'
grep -qF "Screen is in use by another program" "$WS/second.dump" && fail "still refused after the first left the screen"
grep -qF "FIELD NAME" "$WS/second.dump" || fail "the second session did not open the screen"
keys Escape
await "D. Screen Processing" || fail "no main menu"
keys x
await "exit status 0" || fail "the session did not end"
echo ok
exit 0
