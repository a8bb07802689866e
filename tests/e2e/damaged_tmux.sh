#!/bin/sh
# Damaged and foreign files under a built program: a table of cases, each
# made from the files python3-dbf wrote, CUSTMT started on them, and what
# the user must see. A file the program cannot use whole ends it after one
# message with status 0 and nothing written to it; an index that does not
# fit its file is built again with a message, after which the customer on
# file is found by its number. A file another program holds exclusively
# is asked about (R to retry) until the other lets it go, and so is an
# index to build again (found not to fit, or on the batch logic's
# request) while another user works in the file. Skipped (77)
# without tmux, a Harbour toolchain or python3-dbf.
# Usage: damaged_tmux.sh ZELMIR ZMDEFS SAMPLE
SESSION=damaged
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
. "$(dirname "$0")/files_lib.sh"
# A session that lasts the whole test keeps the private server up between
# the program's sessions.
$T new-session -d -s keep -x 80 -y 25 "sleep 3600" || fail "tmux did not start"

build_custmt "$1" "$2" "$3"

# A first run builds the indexes the cases damage.
indexed_files() {
  write_files
  run_once "the first run"
  [ -f CUST1.NTX ] && [ -f CUST2.NTX ] || fail "the indexes of the first run"
}

# The file's name and a python3-dbf structure, with customer 101.
other_structure() {
  rm -f CUST.DBF CUST.DBT CUST?.NTX
  /usr/bin/python3 - "$1" <<'PY' || fail "the other structure"
import dbf, sys
t = dbf.Table('CUST.DBF', sys.argv[1], dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append({'custno': 101})
t.close()
PY
}

# Cuts CUST.DBF after N records, its header left as it is.
cut_records() {
  /usr/bin/python3 -c "import sys; d = open('CUST.DBF', 'rb').read(); h = d[8] | d[9] << 8; n = d[10] | d[11] << 8; open('CUST.DBF', 'wb').write(d[:h + $1 * n])"
}

# Sets the record count of CUST.DBF's header to N, the records left.
count_records() {
  /usr/bin/python3 -c "d = bytearray(open('CUST.DBF', 'rb').read()); d[4:8] = ($1).to_bytes(4, 'little'); open('CUST.DBF', 'wb').write(d)"
}

# Cases: name | how the files are damaged | the message | what follows
# ("end": the program ends with status 1 and CUST.DBF unchanged; "find":
# customer 101 is found).
while IFS='|' read -r name damage message after; do
  [ -n "$name" ] || continue
  indexed_files
  eval "$damage"
  cp CUST.DBF damaged.DBF
  start_session "$WORK/ws" "./CUSTMT"
  await "$message" || fail "$name: the message \"$message\""
  case $after in
    end)
      # The message stands its four seconds; a loaded machine may take long.
      await "exit status 1" || await "exit status 1" || fail "$name: a clean end, with status 1"
      cmp -s damaged.DBF CUST.DBF || fail "$name: CUST.DBF was written"
      ! capture | grep -q "Run-Time Error" || fail "$name: the error screen"
      ;;
    find)
      # Each index that does not fit has its message (both, when the file
      # has grown): the screen comes after them.
      await "Number  :" || await "Number  :" || fail "$name: the screen after the rebuild"
      smith_found "$name: through the index built again"
      leave_program "$name"
      ;;
  esac
  $T kill-session -t "$SESSION"
  rm -f CUST?.NTX.NEW
done <<'CASES'
cut after 30 of 50 records|/usr/bin/python3 -c "import dbf; t=dbf.Table('CUST.DBF'); t.open(dbf.READ_WRITE); [t.append({'custno': 200 + i}) for i in range(49)]; t.close()"; cut_records 30|CUST.DBF is damaged: its header counts 50 records, the file holds 30|end
a header not written after an append|/usr/bin/python3 -c "import dbf; t=dbf.Table('CUST.DBF'); t.open(dbf.READ_WRITE); [t.append({'custno': 200 + i}) for i in range(3)]; t.close()"; count_records 1|CUST.DBF is damaged: its header counts 1 record, the file holds 4|end
memo file missing|rm CUST.DBT|CUST.DBT, the memo file of CUST.DBF, is missing|end
a field of the dictionary missing|other_structure 'CUSTNO N(6,0); CNAME C(30); CITY C(20); CREDIT N(9,2); CODE C(4); AREA C(3); SINCE D; ACTIVE L; NOTES M'|CUST.DBF has no field PHONE:|end
a field of another width|other_structure 'CUSTNO N(6,0); CNAME C(20); CITY C(20); CREDIT N(9,2); CODE C(4); PHONE C(12); AREA C(3); SINCE D; ACTIVE L; NOTES M'|CUST.DBF holds CNAME as C(20), not C(30):|end
an index of another file over CUST1.NTX|cp AREA1.NTX CUST1.NTX|CUST1.NTX does not fit CUST.DBF (it has another key)|find
an index cut to 1,024 bytes|truncate -s 1024 CUST1.NTX|CUST1.NTX does not fit CUST.DBF (it is damaged)|find
an index out of step with its file|/usr/bin/python3 -c "import dbf; t=dbf.Table('CUST.DBF'); t.open(dbf.READ_WRITE); t.append({'custno': 300}); t.close()"|CUST1.NTX does not fit CUST.DBF (it is out of step with the file)|find
CASES

# Held exclusively by another program: asked about until it lets go.
indexed_files
cat >hold.prg <<'PRG'
#include "set.ch"
PROCEDURE Main
  Set(_SET_FILECASE, "UPPER")
  USE CUST.DBF EXCLUSIVE
  ? 'holding'
  INKEY(0)
RETURN
PRG
"$HBMK2" hold.prg -q0 >/dev/null 2>&1 || fail "the holding program"
$T new-session -d -s holder -x 80 -y 25 -c "$WORK/ws" "./hold; sleep 30"
i=0
until $T capture-pane -p -t holder | grep -q holding; do sleep 0.1; i=$((i + 1)); [ $i -lt 100 ] || fail "the holder"; done
start_session "$WORK/ws" "./CUSTMT"
await "CUST.DBF is in use by another program - R to retry" || fail "the question while another program holds the file"
$T send-keys -t "$SESSION" "R"
sleep 1
capture | grep -qF "CUST.DBF is in use by another program - R to retry" || fail "asked again while it is held"
! capture | grep -qF "Number  :" || fail "opened while another program held it"
holder=$($T list-panes -t holder -F '#{pane_pid}')
$T send-keys -t holder Enter
i=0
while pgrep -P "$holder" hold >/dev/null; do sleep 0.1; i=$((i + 1)); [ $i -lt 100 ] || fail "the holder's end"; done
$T send-keys -t "$SESSION" "R"
await "Number  :" || fail "opened once the other program let go"
smith_found "after the retry"
leave_program "after the retry"
$T kill-session -t "$SESSION"

# An index to build again while another user works in the file: the
# build waits (R to retry) until the other has left; the other keeps the
# index it opened.
indexed_files
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the first user"
cp AREA1.NTX CUST1.NTX.x && mv CUST1.NTX.x CUST1.NTX
first=$SESSION
SESSION=second
start_session "$WORK/ws" "./CUSTMT"
await "CUST1.NTX is built once no other program uses CUST.DBF - R to retry" ||
  fail "the second user's build waits for the first"
SESSION=$first
smith_found "of the first user while the second waits"
leave_program "the first user"
SESSION=second
$T send-keys -t "$SESSION" "R"
await "Number  :" || fail "the second user's build once the first has left"
smith_found "through the index the second user built again"
leave_program "the second user"
$T kill-session -t "$SESSION"
SESSION=$first
$T kill-session -t "$SESSION"

# An index built again on request (the batch logic's DO f_CUST_b) while
# another user works in the file: the build waits; left with Esc, nothing
# is built (seek_stat 4) and the index stays as it was; alone, it is built.
python3 - <<'PY' || fail "the request of the rebuild program"
import json
r = json.load(open('data/CUSTMT.json'))
r.update(program_name='CUSTBD', program_prefix='cb', program_type=6)
json.dump(r, open('data/CUSTBD.json', 'w'), indent=2)
open('data/CUSTBD.P11', 'wb').write(b'\r\n'.join([
    b'DO f_CUST_b WITH 2', b"@ 22, 0 SAY 'Built: ' + STR(seek_stat, 1) + ' - a key'", b'INKEY(0)']) + b'\r\n')
PY
"$1" build data/CUSTBD.json --compile >build.txt 2>&1 || { cat build.txt; fail "build of the rebuild program"; }
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the user in the file"
cp CUST2.NTX before.NTX
SESSION=second
start_session "$WORK/ws" "./CUSTBD"
await "CUST2.NTX is built once no other program uses CUST.DBF - R to retry" || fail "the rebuild waits for the other user"
$T send-keys -t "$SESSION" Escape
await "Built: 4 - a key" || fail "the rebuild left"
cmp -s before.NTX CUST2.NTX || fail "CUST2.NTX changed although the rebuild was left"
$T send-keys -t "$SESSION" Enter
await "exit status 0" || fail "the end of the rebuild program"
$T kill-session -t "$SESSION"
SESSION=$first
leave_from_key "the user in the file"
SESSION=second
start_session "$WORK/ws" "./CUSTBD"
await "Built: 0 - a key" || fail "the rebuild alone"
echo "ok"
