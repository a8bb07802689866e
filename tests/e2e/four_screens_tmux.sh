#!/bin/sh
# A maintenance program (type 1) over a file of 100 fields split on four
# screens, built and run in a real terminal (tmux, 80 x 25): after the key,
# PgDn goes on to the next screen and PgUp back, a screen's last field goes
# on to the next screen, the last field of the last screen asks the
# record's question; a value typed on screen 2 and one in the last field of
# screen 4 stand in the record (read with python3-dbf). F10 asks the
# question from a field of screen 3 when the record is found again.
# Skipped (77) without tmux, a Harbour toolchain or python3-dbf.
# Usage: four_screens_tmux.sh ZELMIR ZMDEFS
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
ZELMIR=$(absolute "$1") ZMDEFS=$(absolute "$2")
SESSION=wide
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
. "$(dirname "$0")/tmux_lib.sh"
k() { $T send-keys -t "$SESSION" "$@"; sleep 0.2; }

"$ZELMIR" init "$WORK/ws" --date 24/12/2026 >/dev/null || fail "zelmir init"
cd "$WORK/ws" || exit 1
# The description: the file WIDE (a key and 99 fields of 6 characters) and
# four screens of 25 fields each, two to a row, "SCREEN n" on top.
/usr/bin/python3 - <<'PY' || fail "the description"
import json
fields = [{"name": "KEYNO", "description": "Record number", "type": "NU", "width": 4}]
fields += [{"name": "F%02d" % i, "description": "Field %d" % i, "type": "AN", "width": 6} for i in range(1, 100)]
names = [f["name"] for f in fields]
screens = []
for n in range(4):
    mine = names[n * 25:(n + 1) * 25]
    rows = ["", "   SCREEN %d" % (n + 1), ""]
    for r in range(13):  # in reading order: the last field stands alone on the last row
        left = mine[2 * r] if 2 * r < len(mine) else None
        right = mine[2 * r + 1] if 2 * r + 1 < len(mine) else None
        row = "   " + (left.ljust(6) + ":  [" + left.ljust(4) + "]" if left else "").ljust(30)
        if right:
            row += right.ljust(6) + ":  [" + right.ljust(4) + "]"
        rows.append(row.rstrip())
    screens.append({"name": "WIDE%d" % (n + 1), "description": "Wide records %d" % (n + 1), "file": "WIDE",
                    "layout": rows, "statements": []})
description = {
    "system": {"name": "WIDE", "description": "A file of 100 fields",
               "files": [{"name": "WIDE", "description": "Wide records", "fields": fields,
                          "indexes": [{"number": 1, "construction": "STR(~KEYNO~,4)", "duplicates": "U"}]}]},
    "screens": screens,
    "programs": [{"name": "WIDEPRG", "type": 1, "prefix": "wd",
                  "screens": [{"name": s["name"]} for s in screens],
                  "files": [{"name": "WIDE", "type": "U"}]}]}
json.dump(description, open("wide.json", "w"), indent=1)
PY
"$ZMDEFS" wide.json data --install . >/dev/null || fail "zmdefs"
"$ZELMIR" build data/WIDEPRG.json --compile >build.txt 2>&1 || fail "the build: $(cat build.txt)"
"$ZELMIR" mkdata WIDE >/dev/null || fail "mkdata"

start_session "$WORK/ws" "./WIDEPRG"
await "SCREEN 1" || fail "the first screen"
k 1 Enter
await "New record in Wide records" || fail "a new key did not open a new record"
capture | grep -q "F10 save  PgDn PgUp screens" || fail "row 24 does not name the keys"
k PageDown
await "SCREEN 2" || fail "PgDn did not go on to screen 2"
k T W O Enter
k PageDown
await "SCREEN 3" || fail "PgDn did not go on to screen 3"
k PageUp
await "SCREEN 2" || fail "PgUp did not go back to screen 2"
capture | grep -qF "F25   :  TWO" || fail "screen 2 does not show what was typed on it"
k PageDown
await "SCREEN 3" || fail "PgDn did not go on to screen 3 again"
# Through the 25 fields of screen 3: its last field goes on to screen 4.
i=0
while [ $i -lt 25 ]; do k Enter; i=$((i + 1)); done
await "SCREEN 4" || fail "the last field of screen 3 did not go on to screen 4"
i=0
while [ $i -lt 24 ]; do k Enter; i=$((i + 1)); done
k L A S T Enter
await "S to save, D to delete" || fail "the last field of the last screen did not ask the question"
k S
await "Saved" || fail "no Saved message"
await "SCREEN 1" || fail "not back at the key"
/usr/bin/python3 - <<'PY' || fail "WIDE.DBF after the first record"
import dbf
t = dbf.Table("WIDE.DBF"); t.open()
rows = [(r.keyno, r.f25.strip(), r.f50.strip(), r.f99.strip()) for r in t]
assert rows == [(1, "TWO", "", "LAST")], rows
PY
# Found again: F10 from a field of screen 3 asks the question at once.
k 1 Enter
await "Amending Wide records" || fail "the record was not found again"
k PageDown
await "SCREEN 2" || fail "PgDn on the found record"
capture | grep -qF "F25   :  TWO" || fail "the found record's screen 2"
k PageDown
await "SCREEN 3" || fail "PgDn to screen 3 of the found record"
k T H R E E
k F10
await "S to save, D to delete" || fail "F10 did not ask the question"
k S
await "Saved" || fail "no Saved message for the amendment"
k Escape
await "exit status 0" || fail "Esc on the key did not end the program"
/usr/bin/python3 - <<'PY' || fail "WIDE.DBF after the amendment"
import dbf
t = dbf.Table("WIDE.DBF"); t.open()
rows = [(r.keyno, r.f25.strip(), r.f50.strip(), r.f99.strip()) for r in t]
assert rows == [(1, "TWO", "THREE", "LAST")], rows
PY
echo ok
