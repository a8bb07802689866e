#!/bin/sh
# STMTED on a real terminal: tmux runs it at 80 x 25 in a workspace holding
# the sample system, one statement is typed into a field of a screen and
# saved, and the process file is checked with the orla tool.
# Skipped (77) only when tmux is absent.
set -u
ZELMIR=$1 STMTED=$2 ZMDEFS=$3 ORLA=$4 SAMPLE=$5
SESSION=st
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t st "$@"; }

"$ZELMIR" init "$WORK/ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
"$ZMDEFS" "$SAMPLE" "$WORK/ws/data" >/dev/null || fail "zmdefs failed"
start_session "$WORK/ws" "$STMTED"
await "Enter the name of a previously defined screen" || fail "no screen name prompt"
keys C U S T S C R Enter
await "Proceed with this screen, yes, no or print" || fail "no proceed question"
keys Enter
await "FIELD NAME" || fail "no EDIT list"
keys Down Right
await "Field:  CNAME" || fail "no editor for CNAME"
capture | grep -qF "#BEFORE" || fail "no marker line"
keys Down Right
await "Enter your DBASE/ZELMIR DB statement" || fail "no statement prompt"
keys 'IF EMPTY(~CNAME~)' Enter
sleep 0.3
keys Right
await "Enter your DBASE/ZELMIR DB statement" || fail "no prompt for the second line"
keys 'x = ~NOPE~' Enter
await "Field NOPE not defined in the System" || fail "no check message"
keys Escape
await "ESC to quit   INSert a line" || fail "the message did not make way for the help"
keys Enter
await "FIELD NAME" || fail "not back at the list"
keys Escape
await "Enter the name of a previously defined screen" || fail "not back at the selection"
keys Escape
await "D. Screen Processing" || fail "no main menu"
keys x
await "exit status 0" || fail "the session did not end"

DUMP=$("$ORLA" dump "$WORK/ws/data/CUSTSCR.VP") || fail "no process file"
echo "$DUMP" | grep -q '^\\x02\\x00\\x00\\x01#BEFORE 1$' || fail "no marker key: $DUMP"
echo "$DUMP" | grep -q '^\\x02\\x00\\x00\\x02IF\\x20EMPTY(~CNAME~) 1$' || fail "no statement key: $DUMP"
echo "$DUMP" | grep -q '^\\x02\\x00\\x00\\x03x\\x20=\\x20~NOPE~ 1$' || fail "no typed line key: $DUMP"
echo ok
exit 0
