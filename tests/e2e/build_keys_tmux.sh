#!/bin/sh
# The key searches of built programs in a real terminal, over the sample's
# files: a reference read of an empty key says nothing and shows blanks
# (before the first input and when the key is cleared); with search option
# Y an empty key is not searched and the screen goes back to it; a display
# program whose key is display-only on its screen goes through the file's
# records, and Esc leaves it. Skipped (77) without tmux, a Harbour toolchain
# or python3-dbf.
# Usage: build_keys_tmux.sh ZELMIR ZMDEFS SAMPLE
ZELMIR=$1
ZMDEFS=$2
SAMPLE=$3
SESSION=keys
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf

# Fails when TEXT shows up within about two seconds.
never() {
  i=0
  while [ $i -lt 20 ]; do
    ! capture | grep -qF -- "$1" || fail "$2"
    sleep 0.1
    i=$((i + 1))
  done
}

cd "$WORK" || exit 1
"$ZELMIR" init ws --date 24/12/2026 >/dev/null || fail "init"
(cd ws && "$ZMDEFS" "$SAMPLE" data --install . >/dev/null) || fail "zmdefs"
cd ws || exit 1
[ -f runtime.ltC ] || { echo "no run-time library text installed: skipped"; exit 77; }
# Maintenance of the customers (type 1, the default batch logic); the
# order list (type 2, its key display-only) with the public variable its
# list statements add to.
python3 - <<'PY' || fail "requests"
import json
r = json.load(open('data/SHOPMAIN.json'))
r.update(program_name='CUSTMT', program_prefix='cm', master_program=0, report_name='', search_option='N')
r['screens'] = r['screens'][:1]
json.dump(r, open('data/CUSTMT.json', 'w'), indent=2)
r = json.load(open('data/ORDPRG.json'))
r.update(program_name='ENTRYY', program_prefix='ey', search_option='Y')
json.dump(r, open('data/ENTRYY.json', 'w'), indent=2)
PY
"$ZMDEFS" "$(dirname "$0")/testdata/ordview.json" data >/dev/null || fail "zmdefs of ORDVIEW"
for program in CUSTMT ENTRYY ORDVIEW; do
  "$ZELMIR" build data/$program.json --compile >build.txt 2>&1 || { cat build.txt; fail "build of $program"; }
done
"$ZELMIR" mkdata SHOP >/dev/null || fail "mkdata"
/usr/bin/python3 - <<'PY' || fail "records"
import dbf
for name, rows in (('CUST', [{'custno': 7, 'cname': 'Smith', 'area': 'NOR'}]), ('AREA', [{'area': 'NOR', 'aname': 'North'}])):
    t = dbf.Table(name + '.DBF')
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    t.close()
PY

# A new customer: the blank area's reference read says nothing, and the
# name can be typed at once (a message's stay would drop it).
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the screen text"
$T send-keys -t "$SESSION" "43" Enter
never "Reference record not found" "a message for an empty area"
$T send-keys -t "$SESSION" "Jones" Enter
await "Name    :  Jones" || fail "the name typed after the key"
$T send-keys -t "$SESSION" Escape
sleep 0.5
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "leaving the first run"
$T kill-session -t "$SESSION"

# A customer whose area is cleared: the area name goes, with no message.
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the second run"
$T send-keys -t "$SESSION" "7" Enter
await "NOR  North" || fail "the customer's area"
for i in 1 2 3; do $T send-keys -t "$SESSION" Enter; sleep 0.3; done
$T send-keys -t "$SESSION" C-y Enter
never "Reference record not found" "a message for a cleared area"
capture | grep -q "North" && fail "the area name stays when the area is cleared"
$T kill-session -t "$SESSION"

# The sample's order entry (type 3, search option Y): the screen shown
# before the first input has an empty customer, whose reference read says
# nothing; Return on an empty order number is not searched (no message)
# and goes back to it, where Esc ends the program.
start_session "$WORK/ws" "./ENTRYY"
await "Customer:" || fail "the order entry"
never "Reference record not found" "a message for the empty customer"
$T send-keys -t "$SESSION" Enter
never "No record found in Orders" "a search of an empty order number"
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "Esc on the order number after an empty one"
$T kill-session -t "$SESSION"

# The order list on an empty file: one message, then the end.
start_session "$WORK/ws" "./ORDVIEW"
await "No record found in Orders" || fail "the message of an empty file"
await "exit status 0" || fail "the end after an empty file"
$T kill-session -t "$SESSION"

# The order list over three orders, in the order of its key (customer and
# date): each record with its customer's orders; Esc leaves.
/usr/bin/python3 - <<'PY' || fail "orders"
import datetime, dbf
t = dbf.Table('ORDERS.DBF')
t.open(dbf.READ_WRITE)
for no, cust, day in ((100, 7, 1), (101, 9, 2), (102, 7, 3)):
    t.append({'ordno': no, 'custno': cust, 'odate': datetime.date(2026, 5, day), 'amount': no / 4})
t.close()
PY
rm -f ORDERS*.NTX
start_session "$WORK/ws" "./ORDVIEW"
await "Customer:       7" || fail "the first record"
await "102" || fail "the list of the first customer's orders"
capture | grep -q "   101 " && fail "another customer's order in the list"
$T send-keys -t "$SESSION" Escape
await "the next record" || fail "the list left"
$T send-keys -t "$SESSION" Enter
sleep 0.5
$T send-keys -t "$SESSION" Escape
await "the next record" || fail "the second record"
$T send-keys -t "$SESSION" Enter
await "Customer:       9" || fail "the third record"
$T send-keys -t "$SESSION" Escape
await "the next record" || fail "the last list left"
$T send-keys -t "$SESSION" Escape
await "exit status 0" || fail "Esc leaves the order list"
echo "ok"
