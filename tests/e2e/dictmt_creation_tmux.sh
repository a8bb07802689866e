#!/bin/sh
# Two DICTMTs creating one system: the first (on a real terminal, tmux)
# waits at "Proceed with creation" for NEWSYS while a second one (headless)
# creates NEWSYS and defines a file in it. Answering Y then never empties
# NEWSYS: while the second one still holds it the first is told it is in
# use; once the second has left, the first opens NEWSYS as it stands.
# Skipped (77) only when tmux is absent.
set -u
ZELMIR=$1 DICTMT=$2 RESERVED=$3 ORLA=$4
SESSION=cr
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t cr "$@"; }
WS="$WORK/ws"

"$ZELMIR" init "$WS" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
[ -f "$WS/RESERVED" ] || cp "$RESERVED" "$WS/RESERVED"
start_session "$WS" "$DICTMT"
await "maximum of 8" || fail "no system name prompt"
keys N E W S Y S Enter
await "Proceed with creation" || fail "no creation question"

# The second DICTMT, on a second terminal: creates NEWSYS with CUST and
# stays at the field name prompt, holding NEWSYS.
$T new-session -d -s cr2 -x 80 -y 25 -c "$WS" "LANG=C.UTF-8 $DICTMT; sleep 30" || fail "no second session"
await2() {
  i=0
  while [ $i -lt 150 ]; do
    $T capture-pane -p -t cr2 | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  echo "FAIL: second session: $1"; $T capture-pane -p -t cr2; exit 1
}
keys2() { $T send-keys -t cr2 "$@"; }
await2 "maximum of 8"
keys2 N E W S Y S Enter
await2 "Proceed with creation"
keys2 Enter
sleep 0.3
keys2 F i r s t Enter
await2 "Continue, Amend Description"
keys2 Enter
await2 "maximum of 6"
keys2 C U S T Enter
await2 "File not previously defined"
keys2 C u s t o m e r s Enter
await2 "Proceed to create new file"
keys2 Enter
await2 "'Return' for the first field"

keys Enter
await "System is in use by another program" || fail "the first DICTMT was not told NEWSYS is in use"
DUMP=$("$ORLA" dump "$WS/data/NEWSYS.ZM") || fail "NEWSYS cannot be read"
echo "$DUMP" | grep -q '^BCUST' || fail "NEWSYS lost its file: $DUMP"
echo "$DUMP" | grep -q '^AFirst' || fail "NEWSYS lost its header: $DUMP"

# The second one leaves; the first now opens NEWSYS as it stands.
keys2 Escape
sleep 0.3
keys2 Escape
sleep 0.3
keys2 Escape
await2 "D. Screen Processing"
await "maximum of 8" || fail "the first DICTMT is not back at the system name"
keys Enter
await "Continue, Amend Description" || fail "the first DICTMT did not open NEWSYS"
capture | grep -qF "First" || fail "the description of NEWSYS is not shown"
DUMP=$("$ORLA" dump "$WS/data/NEWSYS.ZM") || fail "NEWSYS cannot be read"
echo "$DUMP" | grep -q '^BCUST' || fail "NEWSYS lost its file: $DUMP"
ls "$WS/data" | grep -q '\.new$' && fail "a file was left beside: $(ls "$WS/data")"
echo ok
exit 0
