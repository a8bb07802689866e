#!/bin/sh
# Changing a system with records on file: the sample's customer program
# built and its files made, customer 101 stored by python3-dbf; then a
# field EMAIL added to CUST and to the customer screen. `zelmir mkdata`
# names --migrate and leaves the file; a narrowing of CITY is refused
# with its list and nothing changes; `--migrate` carries the records; the
# rebuilt CUSTPRG, on a real terminal (tmux), finds customer 101 with every
# old value and stores the EMAIL typed, read back with python3-dbf.
# Skipped (77) when tmux, a Harbour toolchain (ZELMIR_HARBOUR naming a
# toolchain directory with bin/hbmk2, else hbmk2 on PATH) or python3-dbf
# is not there.
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
ZELMIR=$(absolute "$1") ZMDEFS=$(absolute "$2") SOURCE=$(cd "$3" && pwd)
SESSION=migrate
PY=/usr/bin/python3
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
. "$(dirname "$0")/tmux_lib.sh"
ws=$WORK/ws
k() { $T send-keys -t "$SESSION" "$@"; sleep 0.3; }
expect_row() {
  got=$(capture | sed -n "$1p" | sed 's/ *$//')
  [ "$got" = "$2" ] || fail "row $1: want '$2', got '$got'"
}
# The customer of number $1 as python3-dbf reads it, one field a line.
customer() {
  (cd "$ws" && $PY -c '
import dbf, sys
t = dbf.Table("CUST.DBF"); t.open()
for r in t:
    if r.custno == int(sys.argv[1]):
        for n in t.field_names: print(n.upper(), repr(r[n].strip() if isinstance(r[n], str) else r[n]))
print("records", len(t))
' "$1")
}
# The sample's description with CUST changed by a Python expression over
# the CUST fields list `f` and the screen CUSTSCR `s`.
description() {
  $PY - "$SOURCE/sample/shop.json" "$1" <<'PYEOF'
import json, sys
d = json.load(open(sys.argv[1]))
f = next(x for x in d["system"]["files"] if x["name"] == "CUST")["fields"]
s = next(x for x in d["screens"] if x["name"] == "CUSTSCR")
exec(sys.argv[2])
print(json.dumps(d, indent=1))
PYEOF
}

"$ZELMIR" init "$ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
(cd "$ws" && "$ZMDEFS" "$SOURCE/sample/shop.json" data --install . >/dev/null) || fail "zmdefs failed"
(cd "$ws" && "$ZELMIR" build data/CUSTPRG.json --compile >build.txt 2>&1) || fail "zelmir build: $(cat "$ws/build.txt")"
(cd "$ws" && "$ZELMIR" mkdata SHOP >/dev/null) || fail "zelmir mkdata failed"
(cd "$ws" && $PY -c '
import dbf, datetime
t = dbf.Table("AREA.DBF"); t.open(dbf.READ_WRITE); t.append({"area": "NTH", "aname": "North"}); t.close()
t = dbf.Table("CUST.DBF"); t.open(dbf.READ_WRITE)
t.append({"custno": 101, "cname": "Smith", "city": "Leeds", "credit": 2500.5, "code": "SMIT", "phone": "0123456",
          "area": "NTH", "since": datetime.date(2026, 3, 1), "active": True, "notes": "Pays late"})
t.append({"custno": 102, "cname": "Jones", "city": "York"})
t.close()
') || fail "python3-dbf could not add the customers"
customer 101 > "$WORK/before.txt"

# EMAIL added to CUST and shown on row 14 of the customer screen.
description 'f.append({"name": "EMAIL", "description": "Mail address", "type": "AN", "width": 30})
s["rows"].append("   Email   :")
s["fields"].append({"name": "EMAIL", "file": "CUST", "row": 14, "column": 15})' > "$WORK/email.json"
(cd "$ws" && "$ZMDEFS" "$WORK/email.json" data --install . >/dev/null) || fail "zmdefs of the new description failed"
cp "$ws/CUST.DBF" "$WORK/CUST.before"
(cd "$ws" && "$ZELMIR" mkdata SHOP >out.txt 2>err.txt) && fail "mkdata took another structure as up to date"
grep -q "CUST.DBF: holds 2 records in another structure (EMAIL added); left as it is (--migrate carries them into the new structure)" \
  "$ws/err.txt" || fail "mkdata does not name --migrate: $(cat "$ws/err.txt")"

# A narrowing that would cut the cities: refused with its list, nothing changed.
description 'f.append({"name": "EMAIL", "description": "Mail address", "type": "AN", "width": 30})
next(x for x in f if x["name"] == "CITY")["width"] = 3' > "$WORK/narrow.json"
(cd "$ws" && "$ZMDEFS" "$WORK/narrow.json" data --install . >/dev/null) || fail "zmdefs of the narrowing failed"
(cd "$ws" && "$ZELMIR" mkdata SHOP --migrate >out.txt 2>err.txt) && fail "a narrowing that loses names was migrated"
for line in "zelmir: CUST.DBF: migrating would lose 2 values; left as it is (--allow-loss migrates it all the same)" \
            "zelmir: CUST.DBF: record 1: CITY \"Leeds\" is longer than 3 characters" \
            "zelmir: CUST.DBF: record 2: CITY \"York\" is longer than 3 characters"; do
  grep -qxF "$line" "$ws/err.txt" || fail "the refusal lacks '$line': $(cat "$ws/err.txt")"
done
cmp -s "$ws/CUST.DBF" "$WORK/CUST.before" || fail "the refused migration changed CUST.DBF"
[ -e "$ws/CUST.DBF.OLD" ] && fail "the refused migration left CUST.DBF.OLD"

# The description with EMAIL again, and the migration.
(cd "$ws" && "$ZMDEFS" "$WORK/email.json" data --install . >/dev/null) || fail "zmdefs of the new description failed"
(cd "$ws" && "$ZELMIR" mkdata SHOP --migrate >out.txt 2>err.txt) || fail "the migration failed: $(cat "$ws/err.txt")"
grep -q "CUST.DBF: migrated, 2 records (EMAIL added); the old file is CUST.DBF.OLD" "$ws/out.txt" ||
  fail "the migration said: $(cat "$ws/out.txt")"
cmp -s "$ws/CUST.DBF.OLD" "$WORK/CUST.before" || fail "CUST.DBF.OLD is not the old file"
(cd "$ws" && "$ZELMIR" build data/CUSTPRG.json --compile >build.txt 2>&1) || fail "the rebuild: $(cat "$ws/build.txt")"

# The rebuilt program finds customer 101 and stores its mail address.
start_session "$ws" "./CUSTPRG"
await "Number 0 leaves the screen" || fail "the customer screen did not come up"
k 1 0 1 Enter
await "Smith" || fail "customer 101 was not found"
expect_row 5 "   Name    :  Smith"
expect_row 7 "   Phone   :  0123456"
expect_row 8 "   Area    :  NTH  North"
expect_row 11 "   Credit  :    2500.50"
expect_row 13 "   Notes   :  Pays late"
expect_row 14 "   Email   :"
# Return through the fields to the notes (name, code, phone, area, since,
# active, credit, month), Ctrl-W ends the memo; the address, then save.
for field in 1 2 3 4 5 6 7 8; do k Enter; done
k C-w
k s m i t h @ e x a m p l e . o r g
k Enter
await "S to save, D to delete" || fail "no save question"
expect_row 14 "   Email   :  smith@example.org"
k S
await "Number 0 leaves the screen" || fail "not back at the number after saving"
k 0 Enter
await "exit status 0" || fail "CUSTPRG did not end"

customer 101 > "$WORK/after.txt"
grep -qxF "EMAIL 'smith@example.org'" "$WORK/after.txt" || fail "EMAIL was not stored: $(cat "$WORK/after.txt")"
grep -v '^EMAIL ' "$WORK/after.txt" > "$WORK/after-old.txt"
diff "$WORK/before.txt" "$WORK/after-old.txt" > "$WORK/diff.txt" || fail "an old value changed: $(cat "$WORK/diff.txt")"
echo "ok"
