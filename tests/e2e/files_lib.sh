# Shared by the tests of how built programs treat their files: after
# tmux_lib.sh and harbour_lib.sh, a workspace with the sample system and its
# customer maintenance program CUSTMT built, and the sample's database files
# written by python3-dbf, the independent dBASE writer, with one customer
# as another dBASE program left it: a date of 1912, a blank credit limit, a
# city that no screen shows and a memo of 532 bytes in CR LF lines.
# Usage: build_custmt ZELMIR ZMDEFS SAMPLE; then write_files in $WORK/ws.
need_python_dbf

build_custmt() {
  cd "$WORK" || exit 1
  "$1" init ws --date 24/12/2026 >/dev/null || fail "init"
  (cd ws && "$2" "$3" data --install . >/dev/null) || fail "zmdefs"
  cd ws || exit 1
  [ -f runtime.ltC ] || { echo "no run-time library text installed: skipped"; exit 77; }
  python3 - <<'PY' || fail "request"
import json
r = json.load(open('data/SHOPMAIN.json'))
r.update(program_name='CUSTMT', program_prefix='cm', master_program=0, report_name='')
r['screens'] = r['screens'][:1]
json.dump(r, open('data/CUSTMT.json', 'w'), indent=2)
PY
  "$1" build data/CUSTMT.json --compile >build.txt 2>&1 || { cat build.txt; fail "build"; }
}

write_files() {
  rm -f ./*.DBF ./*.DBT ./*.NTX ./*.NEW
  /usr/bin/python3 - <<'PY' || fail "the database files"
import dbf, datetime
t = dbf.Table('CUST.DBF', 'CUSTNO N(6,0); CNAME C(30); CITY C(20); CREDIT N(9,2); CODE C(4); PHONE C(12); '
              'AREA C(3); SINCE D; ACTIVE L; NOTES M', dbf_type='db3')
t.open(dbf.READ_WRITE)
memo = '\r\n'.join('Line %02d of the notes on this customer, long enough to wrap' % i for i in range(9))[:532]
t.append((101, 'Smith', 'Leeds', None, 'AB', '555', 'NOR', datetime.date(1912, 12, 18), True, memo))
t.close()
for name, spec in (('ORDERS', 'ORDNO N(8,0); CUSTNO N(6,0); ODATE D; AMOUNT N(10,2)'),
                   ('ITEM', 'ORDNO N(8,0); LINENO N(3,0); ARTICLE C(20); QTY N(5,0)'),
                   ('AREA', 'AREA C(3); ANAME C(20)')):
    t = dbf.Table(name + '.DBF', spec, dbf_type='db3')
    t.open(dbf.READ_WRITE)
    if name == 'AREA':
        t.append(('NOR', 'North'))
    t.close()
PY
}

# Customer NUMBER found on the screen of CUSTMT.
find_customer() {
  $T send-keys -t "$SESSION" "$1" Enter
  await "Name    :" || fail "the customer's screen"
  sleep 0.5
}

# Return through the fields after the key (name, code, phone, area,
# since, active, credit, the two months) up to the memo.
through_fields() {
  for _ in 1 2 3 4 5 6 7 8; do $T send-keys -t "$SESSION" Enter; sleep 0.25; done
}

# Leaves the memo with Ctrl-W and saves the record (the answer's one
# letter ends its input); the program is back on the key.
save_record() {
  $T send-keys -t "$SESSION" C-w
  await "S to save, D to delete" || fail "the question"
  $T send-keys -t "$SESSION" "S"
  sleep 0.8
}

# Customer 101 found and shown with its name, Smith; WHAT says when.
smith_found() {
  find_customer 101
  capture | grep -q "Name    :  Smith" || fail "customer 101 $1"
}

# The program left with Esc on its key, and its session ended.
leave_from_key() {
  $T send-keys -t "$SESSION" Escape
  await "exit status 0" || fail "leaving: $1"
  $T kill-session -t "$SESSION"
}

# From a record's screen back to the key, then the program left with Esc.
leave_program() {
  $T send-keys -t "$SESSION" Escape
  await "Number 0 leaves the screen" || fail "back on the key: $1"
  $T send-keys -t "$SESSION" Escape
  await "exit status 0" || fail "leaving: $1"
}

# The customer's name typed over, the other fields passed through, saved.
new_name() {
  $T send-keys -t "$SESSION" "$1" Enter
  sleep 0.25
  for _ in 1 2 3 4 5 6 7; do $T send-keys -t "$SESSION" Enter; sleep 0.25; done
  save_record
}

# CUSTMT started in DIR (the workspace by default) and left on its key:
# the indexes built.
run_once() {
  start_session "${2:-$WORK/ws}" "$WORK/ws/CUSTMT"
  await "Number  :" || fail "$1"
  $T send-keys -t "$SESSION" Escape
  await "exit status 0" || fail "leaving: $1"
  $T kill-session -t "$SESSION"
}
