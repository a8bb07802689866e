#!/bin/sh
# Menu option H on a real terminal: the main menu starts BUILDR, which
# builds and compiles the sample's customer program (CUSTPRG), shows the
# progress line, offers the listing and then the program to run; the
# customer program runs on the terminal, a customer is entered and stands
# in CUST.DBF (read with python3-dbf), and when it ends BUILDR and then the
# main menu come back. Skipped (77) without tmux, a Harbour toolchain or
# python3-dbf.
# Usage: buildr_tmux.sh BINDIR SAMPLE
BIN=$1
SAMPLE=$2
SESSION=buildr
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
k() { $T send-keys -t "$SESSION" "$@"; }

cd "$WORK" || exit 1
"$BIN/zelmir" init ws --date 24/12/2026 >/dev/null || fail "init"
(cd ws && "$BIN/zmdefs" "$SAMPLE" data --install . >/dev/null) || fail "zmdefs"
cd ws || exit 1
[ -f runtime.ltC ] || { echo "no run-time library text installed: skipped"; exit 77; }
"$BIN/zelmir" mkdata SHOP >/dev/null || fail "mkdata"

start_session "$WORK/ws" "$BIN/zelmir"
await "H. Generate/Compile a Program" || fail "the main menu"
sleep 0.5
k h
await "GENERATE/COMPILE A PROGRAM" || fail "the menu did not start BUILDR"
k S H O P Enter
await "Enter the program's name" || fail "the program is not asked"
k C U S T P R G Enter
await "Listing on Printer or Screen or Return" || fail "the build did not end in the listing question"
capture | grep -q "CUSTPRG    built            CUSTPRG.PRG (.* lines), executable CUSTPRG *│" || fail "no progress line of the program built, naming its executable whole"
[ -x CUSTPRG ] || fail "no executable CUSTPRG"
k R Enter
await "Run CUSTPRG now (N/Y)" || fail "the program built is not offered to run"
k Y Enter
await "Number 0 leaves the screen" || fail "the customer program did not run"
k 4 7 1 1 Enter
await "New record in Customers" || fail "the new customer's fields were not opened"
k S m i t h Enter
# The rest of the fields as they stand, then the memo ends with Ctrl-W.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  capture | grep -q "S to save, D to delete" && break
  k Enter
  sleep 0.2
done
capture | grep -q "S to save, D to delete" || { k C-w; await "S to save, D to delete" || fail "no save question"; }
k S
await "Number 0 leaves the screen" || fail "not back at the number after saving"
k 0 Enter
await "Enter the program's name" || fail "BUILDR did not come back when the program ended"
k Escape
sleep 0.3
k Escape
await "H. Generate/Compile a Program" || fail "ESC twice did not lead to the main menu"
sleep 0.5
k x
await "exit status 0" || fail "the session did not end"
[ "$(cat ZELMIR1.BAT)" = "$(printf 'ZELMIR3\r')" ] || fail "no ZELMIR1.BAT"
/usr/bin/python3 - <<'PY' || fail "CUST.DBF does not hold the customer"
import dbf
t = dbf.Table('CUST.DBF'); t.open()
rows = [(int(r.custno), r.cname.strip()) for r in t]
t.close()
assert (4711, 'Smith') in rows, rows
PY
echo "buildr_tmux: ok"
