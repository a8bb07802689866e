#!/bin/sh
# Two users of the sample's built programs at once, each on a terminal of
# its own (two tmux sessions of one server), the files read afterwards by
# an independent dBASE reader:
# - a customer found by one user is held: the other is told "Record in use
#   by another user", retries once the first has saved, and sees and keeps
#   the first one's change (no lost update);
# - both enter the same new customer number and save at the same moment:
#   one is stored, the other refused with "Record already exists in
#   Customers" and kept on the record;
# - the order list's in-place edit of an order number to one on file is
#   refused; a deleted order is not listed;
# - D asks "Please confirm Record Deletion"; N keeps the customer; a
#   customer with orders is kept with a message naming the orders; a
#   deleted customer is not found again;
# - the file words: #RECNO(, #ISDELETED(, #LOCK ON( / #LOCK OFF( (the
#   record held, then let go, as the other user sees) and #NO UPDATE(
#   (nothing written, and said).
# Skipped (77) without tmux, a Harbour toolchain or python3-dbf.
# Usage: records_tmux.sh ZELMIR ZMDEFS SAMPLE
ZELMIR=$1
ZMDEFS=$2
SAMPLE=$3
SESSION=records
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
. "$(dirname "$0")/two_users_lib.sh"
need_python_dbf
# A failure shows every user's screen.
fail() {
  echo "FAIL: $*"
  for u in A B L F; do user_screen "$u" >/dev/null 2>&1 && { echo "--- screen of $u ---"; user_screen "$u"; }; done
  exit 1
}

cd "$WORK" || exit 1
make_two_user_workspace "$ZELMIR" "$ZMDEFS" "$SAMPLE" || fail "the workspace"
cd ws || exit 1

# A program of statements over the customers: the file words.
python3 - <<'PY' || fail "request of the file words"
import json
r = json.load(open('data/CUSTPRG.json'))
r.update(program_name='FWORDS', program_prefix='fw', program_type=6)
json.dump(r, open('data/FWORDS.json', 'w'), indent=2)
open('data/FWORDS.P11', 'wb').write(b'\r\n'.join([
    b'M->CUSTNO = 2', b'#LOCK ON(CUST)', b"DO f_CUST_s WITH 1, 'RG'",
    b"@ 20, 0 SAY 'Record ' + LTRIM(STR(#RECNO(CUST))) + IIF(#ISDELETED(CUST), ' deleted', ' live')",
    b"@ 21, 0 SAY 'Held - a key'", b'INKEY(0)',
    b'#LOCK OFF(CUST)', b"DO f_CUST_s WITH 1, 'RG'", b"@ 21, 0 SAY 'Let go - a key'", b'INKEY(0)',
    b'#NO UPDATE(CUST)', b"M->CNAME = 'Changed'", b'#REPLACE(CUST)',
    b"@ 21, 0 SAY 'Status ' + LTRIM(STR(seek_stat)) + ' - a key'", b'INKEY(0)']) + b'\r\n')
PY
"$ZELMIR" build data/FWORDS.json --compile >build.txt 2>&1 || { cat build.txt; fail "build of the file words"; }
# The order list of the master program, on its own: its in-place edit.
python3 - <<'PY' || fail "request of the order list"
import json
r = json.load(open('data/SHOPMAIN.json'))
r.update(program_type=6, master_program=0, report_name='')
json.dump(r, open('data/LISTED.json', 'w'), indent=2)
open('data/SHOPMAIN.P11', 'wb').write(b'DO shscr_2\r\nDO shlist_2\r\n')
PY
"$ZELMIR" build data/LISTED.json -o LISTED.PRG --compile >build.txt 2>&1 || { cat build.txt; fail "build of the list"; }

# --- A customer held while it is edited: no lost update.
start_user A ./CUSTPRG
start_user B ./CUSTPRG
await_user A "Number  :" && await_user B "Number  :" || fail "the programs did not start"
keys A 1 Enter
await_user A "First" || fail "A did not find customer 1"
keys B 1 Enter
await_user B "Record in use by another user" || fail "B was not told the record is in use"
user_screen B | grep -q "First" && fail "B was shown the held record"
amend A "Alpha" ""
save A
keys B R
await_user B "Alpha" || fail "B's retry did not read A's save"
amend B "" "999"
save B
customer 1 | grep -qx "1 'Alpha' '999' live" || fail "a lost update: $(customer 1)"

# --- The same new customer number saved by both at the same moment.
for u in A B; do keys "$u" 7 Enter; done
await_user A "Name    :" && await_user B "Name    :" || fail "the new customer"
sleep 0.5
for u in A B; do type_new "$u" "By$u"; done
await_user A "S to save" && await_user B "S to save" || fail "no question for the new customer"
$T send-keys -t A S \; send-keys -t B S
await_either() {
  i=0
  while [ $i -lt 150 ]; do
    user_screen A | grep -qF "$1" && return 0
    user_screen B | grep -qF "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
await_either "Record already exists in Customers" || fail "neither user was refused"
refused=""
for u in A B; do user_screen "$u" | grep -q "Record already exists in Customers" && refused="$refused$u"; done
[ ${#refused} -eq 1 ] || fail "not exactly one user refused: '$refused'"
[ "$(customers_of 7 | wc -l)" -eq 1 ] || fail "customer 7 stored more than once: $(customers_of 7)"
customers_of 7 | grep -q "By$refused" && fail "the refused user's customer was stored"
await_user "$refused" "S to save, D to delete" || fail "the refused user did not stay on the record"
user_screen "$refused" | grep -q "By$refused" || fail "the refused record's values are gone"
await_gone "$refused" "Record already exists" || fail "the refusal stayed on the screen"
keys "$refused" x
await_user "$refused" "Number 0 leaves" || fail "the refused user could not leave the record"

# --- D: asked first; N keeps, a customer with orders is kept, Y deletes.
keys A 2 Enter
await_user A "Second" || fail "customer 2"
to_question A
keys A D
await_user A "Please confirm Record Deletion (Y/N) :" || fail "D did not ask"
keys A N
await_user A "Number 0 leaves" || fail "N did not leave the record"
customer 2 | grep -q " live$" || fail "N deleted the customer"
keys A 2 Enter
await_user A "Second" || fail "customer 2 again"
to_question A
keys A D
await_user A "Please confirm Record Deletion" || fail "D did not ask the second time"
keys A Y
await_user A "Not deleted: records of Orders (ORDERS) refer to it" || fail "no message naming the orders"
customer 2 | grep -q " live$" || fail "a customer with orders was deleted"
sleep 4
keys A 1 Enter
await_user A "Alpha" || fail "customer 1 for deleting"
to_question A
keys A D
await_user A "Please confirm Record Deletion" || fail "D did not ask for customer 1"
keys A Y
await_user A "Number 0 leaves" || fail "not back at the number after deleting"
customer 1 | grep -q " deleted$" || fail "customer 1 not deleted: $(customer 1)"
keys B 1 Enter
sleep 1
await_user B "Name    :" || fail "B's search for the deleted customer"
user_screen B | grep -q "Alpha" && fail "the deleted customer was found"
keys B Escape
stop_user A
stop_user B

# --- The order list: a deleted order left out; an order number changed
# in place to one on file is refused and kept in the input.
start_user L ./LISTED
await_user L "Amount" || fail "the list did not start"
await_user L " 101 " || fail "the list does not show order 101"
user_screen L | grep -q " 103 " && fail "the deleted order 103 is listed"
keys L Enter
sleep 0.5
keys L 104 Enter
keys L Enter
keys L Enter
await_user L "Record already exists in Orders" || fail "the in-place key edit was not refused"
[ "$(orders_numbered 104)" -eq 1 ] || fail "order 104 stored twice"
[ "$(orders_numbered 101)" -eq 1 ] || fail "order 101 is gone"
keys L Escape
stop_user L

# --- The file words, with another user beside.
start_user F ./FWORDS
await_user F "Held - a key" || fail "the file words' program: $(user_screen F)"
user_screen F | grep -q "Record 2 live" || fail "#RECNO( or #ISDELETED( gave: $(user_screen F | sed -n 21p)"
start_user B ./CUSTPRG
await_user B "Number  :" || fail "B did not start again"
keys B 2 Enter
await_user B "Record in use by another user" || fail "#LOCK ON( did not hold the record"
keys F Enter
await_user F "Let go - a key" || fail "the file words' program after the key"
keys B R
await_user B "Second" || fail "#LOCK OFF( did not let the record go"
keys F Enter
await_user F "No update of Customers: nothing written" || fail "#NO UPDATE( did not say so"
await_user F "Status 6 - a key" || fail "#NO UPDATE( status: $(user_screen F)"
customer 2 | grep -q "'Second'" || fail "#NO UPDATE( wrote: $(customer 2)"
keys F Enter
await_user F "exit status 0" || fail "the file words' program did not end cleanly"
stop_user B
stop_user F

# --- An order held in order entry: the other user, told so, leaves it and
# is back at the number with nothing more to read ("No record found" was
# said of a record that is there).
"$ZELMIR" build data/ORDPRG.json --compile >build.txt 2>&1 || { cat build.txt; fail "build of order entry"; }
start_user A ./ORDPRG
start_user B ./ORDPRG
await_user A "ORDER ENTRY" && await_user B "ORDER ENTRY" || fail "order entry did not start"
sleep 0.5
keys A 1 0 1 Enter
await_user A "Second" || fail "A did not find order 101: $(user_screen A)"
keys B 1 0 1 Enter
await_user B "Record in use by another user" || fail "B was not told order 101 is in use: $(user_screen B)"
keys B Escape
await_gone B "Record in use by another user" || fail "B's leave did not end the question"
i=0
while [ $i -lt 30 ]; do
  user_screen B | grep -q "No record found" && fail "B, who left a held order, was told it is not on file"
  sleep 0.1
  i=$((i + 1))
done
stop_user A
stop_user B
echo "ok"
