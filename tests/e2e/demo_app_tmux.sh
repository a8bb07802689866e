#!/bin/sh
# The sample application on a real terminal: every program of the sample's
# menu built with `zelmir build --compile`, its database files made with
# `zelmir mkdata`, and the master program run by tmux at 80 x 25: its get
# screen shows the customer layout row by row, a customer is entered and
# stands in CUST.DBF (read with python3-dbf); the menu starts customer
# maintenance, which finds it by its number and amends it, and order entry,
# whose key search that fails gives its message, each coming back to the
# menu; the order list shows a customer's orders (made with python3-dbf)
# two a page and pages with PgDn; the order report prints to the printer
# file ZMPRINTER names, with its field statements' totals; a program
# killed in the middle of an entry leaves the database files readable.
# Skipped (77) when tmux is absent or no Harbour toolchain is found
# (ZELMIR_HARBOUR naming a toolchain directory with bin/hbmk2, else hbmk2 on
# PATH).
set -u
absolute() { (cd "$(dirname "$1")" && printf '%s/%s' "$(pwd)" "$(basename "$1")"); }
ZELMIR=$(absolute "$1") ZMDEFS=$(absolute "$2") SOURCE=$(cd "$3" && pwd)
SESSION=app
PY=/usr/bin/python3
. "$(dirname "$0")/harbour_lib.sh"
need_python_dbf
"$ZELMIR" --usage 2>&1 | grep -q "zelmir build" || { echo "this zelmir has no 'zelmir build': skipped"; exit 77; }
. "$(dirname "$0")/tmux_lib.sh"
keys() { $T send-keys -t "$SESSION" "$@"; }
ws=$WORK/ws

# Rows FIRST to LAST of the screen, columns 1 to 12 (the labels), against
# the rows of screen SCREEN in the sample's description.
compare_layout() {
  capture > "$WORK/screen.txt"
  $PY - "$SOURCE/sample/shop.json" "$1" "$2" "$3" "$WORK/screen.txt" <<'PYEOF' || fail "the $1 layout differs"
import json, sys
description, name, first, last, shot = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
screen_ = next(s for s in json.load(open(description))["screens"] if s["name"] == name)
rows = screen_.get("rows") or screen_["layout"]
screen = open(shot, encoding="utf-8").read().split("\n")
bad = 0
for r in range(first, last + 1):
    want = (rows[r - 1] if r - 1 < len(rows) else "")[:12].ljust(12)
    got = (screen[r - 1] if r - 1 < len(screen) else "")[:12].ljust(12)
    if want != got:
        print("row %d: want %r, got %r" % (r, want, got))
        bad = 1
sys.exit(bad)
PYEOF
}
# The pid of the program running in the pane (the pane's shell runs it).
program_pid() { pgrep -P "$($T display -p -t "$SESSION" '#{pane_pid}')" | head -n 1; }
# Every database file reads whole with python3-dbf.
dbf_readable() {
  (cd "$ws" && $PY -c '
import dbf, sys
for name in ("CUST", "ORDERS", "ITEM", "AREA"):
    t = dbf.Table(name + ".DBF"); t.open(); [r for r in t]; t.close()
') || fail "a database file does not read after $1"
}

"$ZELMIR" init "$ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
(cd "$ws" && "$ZMDEFS" "$SOURCE/sample/shop.json" data --install . >/dev/null) || fail "zmdefs failed"
for program in SHOPMAIN CUSTPRG ORDPRG ORDLIST ORDRPT; do
  (cd "$ws" && "$ZELMIR" build "data/$program.json" --compile >"build-$program.txt" 2>&1) ||
    fail "zelmir build $program: $(cat "$ws/build-$program.txt")"
done
[ -x "$ws/SHOPMAIN" ] || fail "the build left no program SHOPMAIN"
(cd "$ws" && "$ZELMIR" mkdata SHOP >/dev/null) || fail "zelmir mkdata failed"
# An area for the reference read of the customer's area.
(cd "$ws" && $PY -c '
import dbf
t = dbf.Table("AREA.DBF"); t.open(dbf.READ_WRITE); t.append({"area": "NTH", "aname": "North"}); t.close()
') || fail "python3-dbf could not add an area"
# Orders, before any program has built the index files: three of customer
# 4711 (more than the list's page of two), one of 4712; two in November,
# two in December.
(cd "$ws" && $PY -c '
import dbf, datetime
t = dbf.Table("ORDERS.DBF"); t.open(dbf.READ_WRITE)
for number, customer, date, amount in ((101, 4711, (2026, 11, 20), 250.0), (102, 4711, (2026, 12, 1), 1250.5),
                                       (103, 4712, (2026, 11, 25), 75.25), (104, 4711, (2026, 12, 9), 40.0)):
    t.append({"ordno": number, "custno": customer, "odate": datetime.date(*date), "amount": amount})
t.close()
') || fail "python3-dbf could not add the orders"

# Row R of the screen must read TEXT exactly (trailing blanks aside).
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
k() { keys "$@"; sleep 0.3; }
# Waits up to 30 s for the cursor at row $1, column $2 (both from 1): the
# program waits in that field.
await_cursor() {
  i=0
  while [ $i -lt 300 ]; do
    [ "$($T display -p -t "$SESSION" '#{cursor_y} #{cursor_x}')" = "$(($1 - 1)) $(($2 - 1))" ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# The master program: a new customer typed into every field.
start_session "$ws" "ZMPRINTER=$ws/PRINT.TXT ./SHOPMAIN"
await "Number 0 leaves the screen" || fail "the customer screen did not come up"
compare_layout CUSTSCR 2 13
expect_row 4 "   Number  :       0"
k 4 7 1 1 Enter
await "  /  /" || fail "the new customer's fields were not shown"
k S m i t h Enter
k A B C D
k 0 1 2 3 4 5 Enter
k N T H Enter
# The reference read of the area fills the area name, a display-only field.
await "North" || fail "the reference read did not fill the area name"
expect_row 8 "   Area    :  NTH  North"
k 1 2 2 4 2 6
k Y
k 2 5 0 0 Enter
k 1 5 Enter
expect_row 12 "   Months  :      15.00        15.00"
k "Pays late"
k C-w
await "S to save, D to delete" || fail "no save question"
compare_layout CUSTSCR 2 13
expect_row 4 "   Number  :    4711"
expect_row 5 "   Name    :  Smith"
expect_row 11 "   Credit  :    2500.00"
expect_row 13 "   Notes   :  Pays late"
k S
await "Number 0 leaves the screen" || fail "not back at the number after saving"
expect_row 4 "   Number  :       0"
# Number 0 leaves: the files are closed and the menu is offered.
k 0 Enter
await "B. Customer maintenance" || fail "the master did not offer its menu"
expect_row 9 "                          ╔═════════════════════════╗"
expect_row 10 "                          ║ A. Main menu            ║"
expect_row 11 "                          ║ B. Customer maintenance ║"
expect_row 12 "                          ║ C. Order entry          ║"
expect_row 13 "                          ║ D. Order list           ║"
expect_row 14 "                          ║ E. Order report         ║"
expect_row 15 "                          ╚═════════════════════════╝"
# The record stands in CUST.DBF with those values.
customer 4711 > "$WORK/first.txt"
for line in "CUSTNO 4711" "CNAME 'Smith'" "CODE 'ABCD'" "PHONE '012345'" "AREA 'NTH'" "ACTIVE True" \
            "CREDIT 2500.0" "NOTES 'Pays late'" "records 1"; do
  grep -qxF "$line" "$WORK/first.txt" || fail "CUST.DBF lacks $line: $(cat "$WORK/first.txt")"
done

# B from the menu starts customer maintenance (CUSTPRG): the customer found
# by its number, the phone amended, nothing else changed; then back to the
# master's menu. (The menu takes its keys once it is drawn whole.)
sleep 1
k Down
k Enter
await "Number 0 leaves the screen" || fail "customer maintenance did not start from the menu"
expect_row 4 "   Number  :       0"
k 4 7 1 1 Enter
await "Smith" || fail "the key search did not find customer 4711"
expect_row 8 "   Area    :  NTH  North"
k Enter
k Enter
k 0 9 8 7 6 5 4 3 2 1 Enter
k Enter
k Enter
k Enter
k Enter
k Enter
k C-w
await "S to save, D to delete" || fail "no save question for the amendment"
expect_row 7 "   Phone   :  0987654321"
k S
await "Number 0 leaves the screen" || fail "not back at the number after the amendment"
k 0 Enter
await "B. Customer maintenance" || fail "customer maintenance did not come back to the menu"
customer 4711 > "$WORK/second.txt"
grep -qxF "PHONE '0987654321'" "$WORK/second.txt" || fail "the phone was not amended: $(cat "$WORK/second.txt")"
diff "$WORK/first.txt" "$WORK/second.txt" | grep '^[<>]' | grep -v PHONE && fail "more than the phone changed"

# C: order entry (ORDPRG); a key search that fails gives its message; Esc
# goes back to the menu and Esc there ends the master. The menu starts on
# the entry of the program just run; an entry's letter starts it at once.
sleep 1
k c
await "ORDER ENTRY" || fail "order entry did not start from the menu"
compare_layout ORDENT 2 10
# The screen's display of the customer name first looks up customer 0 and
# says that it is not there: the order number is asked after that message.
await_cursor 4 15 || fail "the order number is not asked"
k 9 9 Enter
await "No record found in Orders" || fail "no message for an order number not on file"
expect_row 4 "   Order   :        99"
expect_row 25 " No record found in Orders"
await_cursor 4 15 || fail "the order number is not asked again"
k Escape
await "D. Order list" || fail "order entry did not come back to the menu"

# D: the order list (ORDLIST): the customer's number is its key; its
# orders, in date order, two a page; PgDn shows the third.
sleep 1
k d
await "ORDER LIST" || fail "the order list did not start from the menu"
compare_layout ORDKEY 2 4
await_cursor 4 15 || fail "the order list does not ask for the customer"
k 4 7 1 1 Enter
await "Smith" || fail "the order list did not find customer 4711"
expect_row 4 "   Customer:    4711  Smith"
await "Press any key to continue" || fail "the customer was not shown before the list"
k Enter
await "Amount" || fail "the list screen did not come up"
compare_layout ORDSCR 2 6
expect_row 4 "   Customer:    4711"
expect_row 7 "   ►     101 20/11/2026    250.00"
expect_row 8 ""
expect_row 9 "         102 01/12/2026   1250.50"
expect_row 10 ""
k NPage
await "104" || fail "PgDn did not show the next page of the list"
expect_row 7 "   ►     104 09/12/2026     40.00"
expect_row 9 ""
capture | grep -q " 103 " && fail "the list shows an order of another customer"
k Escape
await "Press any key to continue" || fail "Esc did not end the list"
k Enter
await_cursor 4 15 || fail "the order list does not ask for the next customer"
k Escape
await "E. Order report" || fail "the order list did not come back to the menu"

# E: the order report (ORDREP in ORDRPT) to the printer, the file ZMPRINTER
# names: the heading (description and page, column titles, a rule), a line an order (number, amount) in the order of customer and
# date, then the totals the report field statements add up: all orders,
# and the month of the last order printed (November: 250.00 + 75.25).
sleep 1
k e
await "Output to Printer, Screen or File (P/S/F) ?" || fail "the report did not ask where it goes"
k P
await "E. Order report" || fail "the report did not come back to the menu"
[ -f "$ws/PRINT.TXT" ] || fail "the report wrote no printer file: $(ls "$ws")"
# (The file holds the lines with the printer's line ends and a form feed
# at the end of the page.)
{ tr -d '\r\f' < "$ws/PRINT.TXT"; echo; } | sed 's/ *$//' | sed '/^$/d' > "$WORK/print.txt"
printf '%s\n' "Orders by customer                                                   Page      1" \
  "Order nu Order amou" "-------------------" "     101     250.00" "     102    1250.50" "     104      40.00" "     103      75.25" \
  "     1615.75       325.25" > "$WORK/print.want"
diff "$WORK/print.want" "$WORK/print.txt" > "$WORK/print.diff" ||
  fail "the printer file differs: $(cat "$WORK/print.diff")"
sleep 1
k Escape
await "exit status 0" || fail "Esc on the menu did not end the master"
$T kill-session -t "$SESSION" >/dev/null 2>&1

# Killed in the middle of an entry: the files still read, the entry is not
# there and the saved customer is as it was.
start_session "$ws" "ZMPRINTER=$ws/PRINT.TXT ./SHOPMAIN"
await "Number 0 leaves the screen" || fail "the customer screen did not come up again"
k 4 7 1 2 Enter
await "  /  /" || fail "the second customer's fields were not shown"
k J o n e s Enter
pid=$(program_pid)
[ -n "$pid" ] || fail "no program in the pane"
kill -9 "$pid"
await "exit status 137" || fail "the program did not end"
dbf_readable "a kill -9 in the middle of an entry"
customer 4711 > "$WORK/third.txt"
cmp -s "$WORK/second.txt" "$WORK/third.txt" || fail "the kill changed CUST.DBF: $(cat "$WORK/third.txt")"
echo "ok"
