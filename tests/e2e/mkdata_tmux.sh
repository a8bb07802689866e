#!/bin/sh
# MKDATA on a real terminal, started from the menu (tmux, 80 x 25): option
# I, the sample's system, the plan, M; while the first session waits at its
# question a second MKDATA (headless) choosing the same system is told it
# is in use and makes nothing; the first then makes the files and ESC ends
# in the menu.
# Skipped (77) only when tmux is absent.
set -u
ZELMIR=$1 MKDATA=$2 ZMDEFS=$3 SAMPLE=$4
SESSION=mkdata
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t "$SESSION" "$@"; }
WS="$WORK/ws"

"$ZELMIR" init "$WS" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
(cd "$WS" && "$ZMDEFS" "$SAMPLE" data --install . >/dev/null) || fail "zmdefs failed"
# The menu finds mkdata beside the launcher, or through ZMRUN.
start_session "$WS" "ZMRUN=$(dirname "$MKDATA") $ZELMIR"
await "I. Create Database Structure" || fail "the menu did not come up"
sleep 0.5
keys i
await "CREATE DATABASE STRUCTURE" || fail "option I did not start MKDATA"
await "Enter the system whose database files are to be made" || fail "no system prompt"
keys S H O P Enter
await "Make the files, or Quit (M/Q)" || fail "no question after the plan"
capture | grep -qF "CUST      new: to be written" || fail "the plan does not show CUST"

# A second session meanwhile: refused, nothing made.
printf '%s\n' '"SHOP" <Enter> <snap> <Esc>' > "$WS/second.keys"
(cd "$WS" && "$MKDATA" --keys second.keys --screen second.dump >/dev/null 2>&1)
grep -qF "System is in use by another program" "$WS/second.dump" || fail "the second session was not told: $(cat "$WS/second.dump")"
[ -e "$WS/CUST.DBF" ] && fail "the second session made CUST.DBF"

keys M Enter
await "The database files are made" || fail "the files were not made"
for f in AREA.DBF CUST.DBF CUST.DBT ITEM.DBF ORDERS.DBF; do
  [ -f "$WS/$f" ] || fail "no $f"
done
await "Enter the system whose database files are to be made" || fail "not back at the system"
keys Escape
await "I. Create Database Structure" || fail "ESC did not end in the menu"
keys x
await "exit status 0" || fail "x did not end the session"
[ -f "$WS/ZELMIR1.BAT" ] || fail "no ZELMIR1.BAT"
echo ok
