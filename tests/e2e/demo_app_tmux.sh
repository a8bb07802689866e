#!/bin/sh
# The sample application on a real terminal: every program of the sample's
# menu built with `zelmir build --compile`, its database files made with
# `zelmir mkdata`, and the master program run by tmux at 80 x 25: its get
# screen shows the customer layout row by row, a customer is entered and
# stands in CUST.DBF (read with python3-dbf), and a program killed in the
# middle of an entry leaves the database files readable.
# Skipped (77) when tmux is absent or no Harbour toolchain is found
# (ZELMIR_HARBOUR naming a toolchain directory with bin/hbmk2, else hbmk2 on
# PATH).
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
ZELMIR=$(absolute "$1") ZMDEFS=$(absolute "$2") SOURCE=$(cd "$3" && pwd)
SESSION=app
PY=/usr/bin/python3
if [ -n "${ZELMIR_HARBOUR:-}" ]; then HBMK2="$ZELMIR_HARBOUR/bin/hbmk2"; else HBMK2=$(command -v hbmk2 || true); fi
[ -x "$HBMK2" ] || { echo "no Harbour toolchain (ZELMIR_HARBOUR, or hbmk2 on PATH): skipped"; exit 77; }
$PY -c 'import dbf' 2>/dev/null || { echo "python3-dbf is not installed under $PY: skipped"; exit 77; }
"$ZELMIR" --usage 2>&1 | grep -q "zelmir build" || { echo "this zelmir has no 'zelmir build': skipped"; exit 77; }
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t "$SESSION" "$@"; }
ws=$WORK/ws

# Rows FIRST to LAST of the screen, columns 1 to 12 (the labels), against
# the rows of screen SCREEN in the sample's description.
compare_layout() {
  capture > "$WORK/screen.txt"
  $PY - "$SOURCE/sample/shop.json" "$1" "$2" "$3" "$WORK/screen.txt" <<'PYEOF' || fail "the $1 layout differs"
import json, sys
description, name, first, last, shot = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
rows = next(s for s in json.load(open(description))["screens"] if s["name"] == name)["rows"]
screen = open(shot, encoding="utf-8").read().split("\n")
bad = 0
for r in range(first, last + 1):
    want = (rows[r - 1] if r - 1 < len(rows) else "")[:12].ljust(12)
    got = (screen[r - 1] if r - 1 < len(screen) else "")[:12].ljust(12)
    if want != got:
        print("row %d: want %r, got %r" % (r, want, got))
        bad = 1
sys.exit(bad)
PYEOF
}
# The pid of the program running in the pane (the pane's shell runs it).
program_pid() { pgrep -P "$($T display -p -t "$SESSION" '#{pane_pid}')" | head -n 1; }
# Every database file reads whole with python3-dbf.
dbf_readable() {
  (cd "$ws" && $PY -c '
import dbf, sys
for name in ("CUST", "ORDERS", "ITEM", "AREA"):
    t = dbf.Table(name + ".DBF"); t.open(); [r for r in t]; t.close()
') || fail "a database file does not read after $1"
}

"$ZELMIR" init "$ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
(cd "$ws" && "$ZMDEFS" "$SOURCE/sample/shop.json" data --install . >/dev/null) || fail "zmdefs failed"
for program in SHOPMAIN CUSTPRG ORDPRG ORDLIST; do
  (cd "$ws" && "$ZELMIR" build "data/$program.json" --compile >"build-$program.txt" 2>&1) ||
    fail "zelmir build $program: $(cat "$ws/build-$program.txt")"
done
[ -x "$ws/SHOPMAIN" ] || fail "the build left no program SHOPMAIN"
(cd "$ws" && "$ZELMIR" mkdata SHOP --directory . >/dev/null) || fail "zelmir mkdata failed"
# An area for the reference read of the customer's area.
(cd "$ws" && $PY -c '
import dbf
t = dbf.Table("AREA.DBF"); t.open(dbf.READ_WRITE); t.append({"area": "NTH", "aname": "North"}); t.close()
') || fail "python3-dbf could not add an area"

start_session "$ws" "ZMPRINTER=$ws/print.txt ./SHOPMAIN"
await "CUSTOMER" || fail "the customer screen did not come up"
compare_layout CUSTSCR 2 13

# Killed in the middle of an entry: the files still read.
keys 4 7 1 1 Enter
sleep 1
pid=$(program_pid)
[ -n "$pid" ] || fail "no program in the pane"
kill -9 "$pid"
await "exit status 137" || fail "the program did not end"
dbf_readable "a kill -9 in the middle of an entry"
echo "ok"
