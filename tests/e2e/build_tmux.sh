#!/bin/sh
# A built program in a real terminal: `zelmir build --compile` of a
# maintenance program (type 1, the default batch logic) over the sample's
# customer file; a new customer is entered and saved, found again by its
# number in a second run, and the record stands in CUST.DBF (read by an
# independent dBASE reader; its memo file CUST.DBT is found by the program
# under the name the suite gives it). A program of the user's own batch
# logic then shows the customer screen's fields with #DISPLAY( and blanks
# them with #BLANKALL(. Skipped (77) without tmux, a Harbour
# toolchain or python3-dbf.
# Usage: build_tmux.sh ZELMIR ZMDEFS SAMPLE
ZELMIR=$1
ZMDEFS=$2
SAMPLE=$3
SESSION=build
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf

cd "$WORK" || exit 1
"$ZELMIR" init ws --date 24/12/2026 >/dev/null || fail "init"
# In the workspace, as a user runs it: the request names its files from there.
(cd ws && "$ZMDEFS" "$SAMPLE" data --install . >/dev/null) || fail "zmdefs"
cd ws || exit 1
[ -f runtime.ltC ] || { echo "no run-time library text installed: skipped"; exit 77; }
python3 - <<'PY' || fail "request"
import json
r = json.load(open('data/SHOPMAIN.json'))
r.update(program_name='CUSTMT', program_prefix='cm', master_program=0, report_name='')
r['screens'] = r['screens'][:1]
json.dump(r, open('data/CUSTMT.json', 'w'), indent=2)
PY
"$ZELMIR" build data/CUSTMT.json --compile >build.txt 2>&1 || { cat build.txt; fail "build"; }
/usr/bin/python3 - <<'PY' || fail "database files"
import dbf
specs = {
    'CUST': 'CUSTNO N(6,0); CNAME C(30); CITY C(20); CREDIT N(9,2); CODE C(4); PHONE C(12); '
            'AREA C(3); SINCE D; ACTIVE L; NOTES M',
    'ORDERS': 'ORDNO N(8,0); CUSTNO N(6,0); ODATE D; AMOUNT N(10,2)',
    'ITEM': 'ORDNO N(8,0); LINENO N(3,0); ARTICLE C(20); QTY N(5,0)',
    'AREA': 'AREA C(3); ANAME C(20)',
}
for name, spec in specs.items():
    t = dbf.Table(name + '.DBF', spec, dbf_type='db3')
    t.open(dbf.READ_WRITE)
    if name == 'AREA':
        t.append(('NOR', 'North'))
    t.close()
PY
# python3-dbf names the memo file CUST.DBT, as the suite does; the built
# program finds it under that name.
[ -f CUST.DBT ] || fail "python3-dbf wrote no CUST.DBT"
[ ! -e CUST.dbt ] || fail "a memo file in lower case"

start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the screen text"
$T send-keys -t "$SESSION" "43" Enter
await "Name    :" || fail "the key"
sleep 0.5  # the key searched, the record shown
for k in "Jones" "CD" "777" "NOR"; do
  $T send-keys -t "$SESSION" "$k" Enter
  sleep 0.3
done
await "North" || fail "the reference read of the area"
for i in 1 2 3 4; do $T send-keys -t "$SESSION" Enter; sleep 0.3; done
$T send-keys -t "$SESSION" C-w
await "S to save, D to delete" || fail "the question"
$T send-keys -t "$SESSION" "S" Enter
sleep 0.5
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "leaving with Esc on the key"
$T kill-session -t "$SESSION"

start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the second run"
$T send-keys -t "$SESSION" "43" Enter
await "Jones" || fail "the key search finds the record"
capture | grep -q "NOR  North" || fail "the record's area"
$T kill-session -t "$SESSION"

# The screen commands: the fields shown, then blanked.
python3 - <<'PY' || fail "request of the screen commands"
import json
r = json.load(open('data/CUSTMT.json'))
r.update(program_name='CUSTSH', program_prefix='cs', program_type=6)
json.dump(r, open('data/CUSTSH.json', 'w'), indent=2)
open('data/CUSTSH.P11', 'wb').write(b'\r\n'.join([
    b'DO csscr_1', b"M->CNAME = 'Visible name'", b"M->PHONE = '555 0123'", b'#DISPLAY(CUSTSCR)',
    b"@ 22, 0 SAY 'Shown - a key'", b'INKEY(0)', b'#BLANKALL(CUSTSCR)', b"@ 22, 0 SAY 'Blanked - a key'",
    b'INKEY(0)']) + b'\r\n')
PY
"$ZELMIR" build data/CUSTSH.json --compile >build.txt 2>&1 || { cat build.txt; fail "build of the screen commands"; }
start_session "$WORK/ws" "./CUSTSH"
await "Shown - a key" || fail "the screen commands' program"
capture | grep -q "Name    :  Visible name" || fail "#DISPLAY( shows the name"
capture | grep -q "555 0123" || fail "#DISPLAY( shows the phone"
$T send-keys -t "$SESSION" Enter
await "Blanked - a key" || fail "#BLANKALL( returns"
! capture | grep -q "Visible name" || fail "#BLANKALL( blanks the name"
! capture | grep -q "555 0123" || fail "#BLANKALL( blanks the phone"
capture | grep -q "Number  :" || fail "#BLANKALL( leaves the screen's text"
$T send-keys -t "$SESSION" Enter
await "exit status 0" || fail "the end of the screen commands' program"
$T kill-session -t "$SESSION"

/usr/bin/python3 - <<'PY' || fail "the record in CUST.DBF"
import dbf
t = dbf.Table('CUST.DBF')
t.open()
rows = [(r.custno, r.cname.strip(), r.code.strip(), r.phone.strip(), r.area) for r in t]
assert rows == [(43, 'Jones', 'CD', '777', 'NOR')], rows
PY
for index in CUST1.NTX CUST2.NTX AREA1.NTX; do
  [ -f "$index" ] || fail "the missing index $index is built"
done
echo "ok"
