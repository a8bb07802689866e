#!/bin/sh
# A built program changes no byte the user did not change. CUSTMT on a
# customer file written by python3-dbf: the customer passed through field
# by field (the memo left with Ctrl-W) and saved leaves CUST.DBF and
# CUST.DBT byte for byte as they were: the date of 1912, the blank credit
# limit, the city no screen shows, the memo of 532 bytes in CR LF lines.
# Amended in one field (text, number, date, logical, one at a time), only
# that field's bytes and the header's date of the last update change. A
# memo typed into (its first letter overwritten) is stored without soft
# returns in its own line ends, CR LF or LF; a new customer keeps its
# untyped numbers blank, takes a date of 1899 typed with its four-digit
# year, and the file ends as dBASE ends it (record count, end-of-file
# mark). Skipped (77) without tmux, a Harbour toolchain or python3-dbf.
# Usage: bytes_tmux.sh ZELMIR ZMDEFS SAMPLE
SESSION=bytes
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
. "$(dirname "$0")/files_lib.sh"

build_custmt "$1" "$2" "$3"
grep -q "SET CENTURY ON" CUSTMT.PRG || fail "the sample's dates have room for four-digit years"
grep -q "^dates: DD/MM/YYYY$" build.txt || fail "the build says how the dates show"
write_files
cp CUST.DBF before.DBF
cp CUST.DBT before.DBT

# Passed through: nothing changes.
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the screen text"
find_customer 101
capture | grep -q "Since   :  18/12/1912" || fail "the date of 1912 shown with its year"
through_fields
save_record
leave_from_key "the first run"
cmp before.DBF CUST.DBF || fail "CUST.DBF changed although nothing was typed"
cmp before.DBT CUST.DBT || fail "CUST.DBT changed although the memo was left as it was"

# Amended in one field, one type at a time, each from the file as
# python3-dbf wrote it: that field's bytes and the header's date of the
# last update change, nothing else. Cases: field | its place among the
# fields after the key | what is typed | the bytes it is stored as.
while IFS='|' read -r field place typed stored; do
  [ -n "$field" ] || continue
  cp before.DBF CUST.DBF
  cp before.DBT CUST.DBT
  start_session "$WORK/ws" "./CUSTMT"
  await "Number  :" || fail "$field: the run"
  find_customer 101
  n=1
  while [ $n -le 8 ]; do
    [ $n -eq "$place" ] && $T send-keys -t "$SESSION" "$typed"
    $T send-keys -t "$SESSION" Enter
    sleep 0.25
    n=$((n + 1))
  done
  save_record
  leave_from_key "$field"
  cmp before.DBT CUST.DBT || fail "$field: CUST.DBT changed although the memo was left as it was"
  /usr/bin/python3 - "$field" "$stored" <<'PY' || fail "$field: amended alone"
import dbf, datetime, sys
field, stored = sys.argv[1], sys.argv[2].encode()
old, new = open('before.DBF', 'rb').read(), open('CUST.DBF', 'rb').read()
assert len(old) == len(new), (len(old), len(new))
header = old[8] | old[9] << 8
# The field's place in the record: after the deletion mark and the
# fields before it, as the header describes them.
at, i = 1, 32
while old[i] != 0x0D:
    name, width = old[i:i + 11].split(b'\0')[0].decode(), old[i + 16]
    if name == field:
        place = range(header + at, header + at + width)
        break
    at, i = at + width, i + 32
changed = [i for i in range(len(old)) if old[i] != new[i]]
assert all(i in (1, 2, 3) or i in place for i in changed), changed
assert new[place.start:place.stop] == stored, new[place.start:place.stop]
datetime.date(1900 + new[1], new[2], new[3])  # the last update: a date dBASE can read
t = dbf.Table('CUST.DBF')
t.open()
r = t[0]
if field != 'SINCE':
    assert r.since == datetime.date(1912, 12, 18), r.since
if field != 'CREDIT':
    assert r.credit is None, r.credit
assert r.city.strip() == 'Leeds', r.city
assert len(r.notes) == 532 and '\r\n' in r.notes, len(r.notes)
PY
done <<'CASES'
CNAME|1|Smithers|Smithers                      
CREDIT|7|250|   250.00
SINCE|5|02031913|19130302
SINCE|5|020313|20130302
ACTIVE|6|N|F
CASES
cp before.DBF CUST.DBF
cp before.DBT CUST.DBT

# Memos typed into (one in CR LF lines, one in LF lines as some programs
# write them), and a new customer.
/usr/bin/python3 -c "import dbf; t = dbf.Table('CUST.DBF'); t.open(dbf.READ_WRITE); t.append({'custno': 103, 'cname': 'Gray', 'notes': 'First line\nSecond line'}); t.close()" ||
  fail "customer 103"
start_session "$WORK/ws" "./CUSTMT"
await "Number  :" || fail "the third run"
for customer in 101 103; do
  find_customer $customer
  through_fields
  $T send-keys -t "$SESSION" Home "Z"
  sleep 0.3
  save_record
done
find_customer 102
$T send-keys -t "$SESSION" "Brown" Enter
sleep 0.25
for _ in 1 2 3; do $T send-keys -t "$SESSION" Enter; sleep 0.25; done
$T send-keys -t "$SESSION" "01011899"
sleep 0.25
$T send-keys -t "$SESSION" Enter
sleep 0.25
for _ in 1 2 3; do $T send-keys -t "$SESSION" Enter; sleep 0.25; done
save_record
leave_from_key "the third run"
/usr/bin/python3 - <<'PY' || fail "the typed memo and the new customer"
import dbf, datetime
t = dbf.Table('CUST.DBF')
t.open()
old = [r for r in t if r.custno == 101][0]
assert '\x8d' not in old.notes and '\r\n' in old.notes and '\n' not in old.notes.replace('\r\n', ''), repr(old.notes[:80])
first = '\r\n'.join('Line %02d of the notes on this customer, long enough to wrap' % i for i in range(9))[:532]
assert old.notes == 'Z' + first[1:], repr(old.notes[:80])
lf = [r for r in t if r.custno == 103][0]
assert lf.notes == 'Zirst line\nSecond line', repr(lf.notes)
new = [r for r in t if r.custno == 102][0]
assert new.cname.strip() == 'Brown', new.cname
assert new.since == datetime.date(1899, 1, 1), new.since
assert new.credit is None, new.credit
t.close()
data = open('CUST.DBF', 'rb').read()
header, length = data[8] | data[9] << 8, data[10] | data[11] << 8
count = int.from_bytes(data[4:8], 'little')
assert count == 3, count
assert len(data) == header + count * length + 1 and data[-1] == 0x1A, (len(data), data[-1])
PY
echo "ok"
