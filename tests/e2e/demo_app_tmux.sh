#!/bin/sh
# The sample application on a real terminal, as the README's "Run the
# sample application" tells a clerk's work: every program of the sample's
# menu built with `zelmir build --compile`, its database files made with
# `zelmir mkdata`, and the master program run by tmux at 80 x 25. A
# customer is entered over the record's two screens (F1's help, a number
# too long refused, the area's name read as it is typed) and stands in
# CUST.DBF (read with python3-dbf); customer maintenance finds it, shown
# whole at once, and amends it (F10 asks the question); order entry makes
# an order with two lines from nothing (new records offered, F3 picks the
# customer) and shows the order found with its customer's name; the order
# list shows a customer's orders two a page (PgDn, Home, End); the order
# report prints its columns under their titles and its totals with their
# labels, to the printer file ZMPRINTER names and to REPORT.TXT, which it
# names; the sales areas program adds an area; a program killed in the
# middle of an entry leaves the database files readable.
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
for program in SHOPMAIN CUSTPRG ORDPRG ORDLIST ORDRPT SALEAREA; do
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

# The master program: a new customer typed into every field, with the help
# and the refusals of the fields on the way.
start_session "$ws" "ZMPRINTER=$ws/PRINT.TXT ./SHOPMAIN"
await "Number 0 leaves the screen" || fail "the customer screen did not come up"
compare_layout CUSTSCR 2 13
expect_row 4 "   Number  :  0"
expect_row 24 "Number 0 leaves the screen | Key of Customers: F1 help  F3 list  Esc ends"
k 4 7 1 1 Enter
await "New record in Customers" || fail "a new number did not open a new record"
await "  /  /" || fail "the new customer's fields were not shown"
k F1
await "Customer name: up to 30 characters" || fail "F1 did not show the field's help"
k Space
k S m i t h Enter
# A code field takes letters and digits (in capitals, its picture).
k a b c 1
k 0 1 2 3 4 5 Enter
k N T H Enter
# The reference read of the area fills the area name, a display-only field.
await "North" || fail "the reference read did not fill the area name"
expect_row 8 "   Area    :  NTH  North"
k 2 4 1 2 2 0 2 6
k Y
# A number too long for the credit is refused, not run into the next field.
k 1 2 3 4 5 6 7 8 9 0 1 Enter
await "Too many significant digits: 12345678901; input should be (-)999999.99" ||
  fail "a number too long was not refused"
expect_row 12 "   Months  :       0.00         0.00"
sleep 4.5
k 2 5 0 0 Enter
k 1 5 Enter
expect_row 12 "   Months  :      15.00        15.00"
k "Pays late"
k C-w
# Past the notes: the record's second screen, the customer's orders; Esc
# ends the list and the question follows.
await "Amount" || fail "the record's second screen did not come up"
compare_layout ORDSCR 2 6
expect_row 4 "   Customer:    4711"
expect_row 7 "   ►     101 20/11/2026    250.00"
k Escape
await "S to save, D to delete" || fail "no save question"
k S
await "Saved" || fail "no Saved message"
expect_row 4 "   Number  :  0"
# Number 0 leaves: the files are closed and the menu is offered.
k 0 Enter
await "B. Customer maintenance" || fail "the master did not offer its menu"
expect_row 9 "                          ╔═════════════════════════╗"
expect_row 10 "                          ║ A. Main menu            ║"
expect_row 11 "                          ║ B. Customer maintenance ║"
expect_row 12 "                          ║ C. Order entry          ║"
expect_row 13 "                          ║ D. Order list           ║"
expect_row 14 "                          ║ E. Order report         ║"
expect_row 15 "                          ║ F. Sales areas          ║"
expect_row 16 "                          ╚═════════════════════════╝"
# The record stands in CUST.DBF with those values.
customer 4711 > "$WORK/first.txt"
for line in "CUSTNO 4711" "CNAME 'Smith'" "CODE 'ABC1'" "PHONE '012345'" "AREA 'NTH'" "ACTIVE True" \
            "CREDIT 2500.0" "NOTES 'Pays late'" "records 1"; do
  grep -qxF "$line" "$WORK/first.txt" || fail "CUST.DBF lacks $line: $(cat "$WORK/first.txt")"
done
# A second customer, from outside, for the pick list of order entry.
(cd "$ws" && $PY -c '
import dbf
t = dbf.Table("CUST.DBF"); t.open(dbf.READ_WRITE); t.append({"custno": 4712, "cname": "Brown"}); t.close()
') && rm -f "$ws"/CUST*.NTX || fail "python3-dbf could not add a customer"

# B from the menu starts customer maintenance (CUSTPRG): the customer found
# by its number and shown whole at once, the phone amended, nothing else
# changed; then back to the master's menu. (The menu takes its keys once
# it is drawn whole.)
sleep 1
k Down
k Enter
await "Number 0 leaves the screen" || fail "customer maintenance did not start from the menu"
expect_row 4 "   Number  :  0"
k 4 7 1 1 Enter
await "Amending Customers" || fail "the key search did not find customer 4711"
expect_row 5 "   Name    :  Smith"
expect_row 8 "   Area    :  NTH  North"
expect_row 11 "   Credit  :    2500.00"
k Enter
k Enter
k 0 9 8 7 6 5 4 3 2 1 F10
await "S to save, D to delete" || fail "F10 did not ask the question"
expect_row 7 "   Phone   :  0987654321"
k S
await "Saved" || fail "no Saved message for the amendment"
k 0 Enter
await "B. Customer maintenance" || fail "customer maintenance did not come back to the menu"
customer 4711 > "$WORK/second.txt"
grep -qxF "PHONE '0987654321'" "$WORK/second.txt" || fail "the phone was not amended: $(cat "$WORK/second.txt")"
diff "$WORK/first.txt" "$WORK/second.txt" | grep '^[<>]' | grep -v "PHONE\|records" && fail "more than the phone changed"

# C: order entry (ORDPRG). A new order with two lines from nothing: the
# order number and the line number not on file are offered as new records,
# F3 picks the customer. The same order number again shows the order whole
# at once, its customer's name included, and takes its second line.
sleep 1
k c
await "ORDER ENTRY" || fail "order entry did not start from the menu"
compare_layout ORDENT 2 10
await_cursor 4 15 || fail "the order number is not asked"
k 9 9 Enter
await "No record found in Orders: a new record? (Y/N)" || fail "no offer of a new order"
k Y
k 3 0 1 1 2 0 2 6
k F3
await "Brown" || fail "F3 did not list the customers"
k 4 7 1 2
k Enter
await "Customer:    4712  Brown" || fail "the customer picked was not taken"
k 1 Enter
await "No record found in Order items: a new record? (Y/N)" || fail "no offer of a new line"
k Y
k B o l t s Enter
k 5 0 Enter
await "S to save, any other key to leave the entry" || fail "no question for the entry"
k S
await "Saved" || fail "no Saved message for the entry"
await_cursor 4 15 || fail "the next order number is not asked"
k 9 9 Enter
await "Customer:    4712  Brown" || fail "the order found does not show its customer at once"
expect_row 5 "   Date    :  30/11/2026"
k Enter
# A customer not on file: the message, and no name of the customer before
# beside the wrong number.
k 9 9 9 9 Enter
await "Reference record not found" || fail "no message for a customer not on file"
expect_row 6 "   Customer:    9999"
sleep 4.5
k 4 7 1 2 Enter
await "Customer:    4712  Brown" || fail "the customer typed again"
k 2 Enter
await "No record found in Order items" || fail "no offer of the second line"
k Y
k N u t s Enter
k 7 5 F10
await "S to save, any other key to leave the entry" || fail "F10 did not ask the question"
k S
await "Saved" || fail "no Saved message for the second line"
await_cursor 4 15 || fail "the order number is not asked again"
k Escape
await "D. Order list" || fail "order entry did not come back to the menu"
(cd "$ws" && $PY -c '
import dbf
o = dbf.Table("ORDERS.DBF"); o.open()
print(sorted((r.ordno, r.custno, str(r.odate)) for r in o if r.ordno == 99))
i = dbf.Table("ITEM.DBF"); i.open()
print(sorted((r.ordno, r.lineno, r.article.strip(), r.qty) for r in i))
') > "$WORK/entry.txt"
printf '%s\n' "[(99, 4712, '2026-11-30')]" "[(99, 1, 'Bolts', 50), (99, 2, 'Nuts', 75)]" |
  diff - "$WORK/entry.txt" || fail "the order and its lines in ORDERS.DBF and ITEM.DBF"

# D: the order list (ORDLIST): the customer's number is its key; its name
# and at once its orders, in date order, two a page; PgDn shows the third,
# Home and End go to the first and the last; Esc ends the list and the
# next customer is asked.
sleep 1
k d
await "ORDER LIST" || fail "the order list did not start from the menu"
compare_layout ORDKEY 2 4
await_cursor 4 15 || fail "the order list does not ask for the customer"
k 4 7 1 1 Enter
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
k Home
await "101" || fail "Home did not go to the first order"
k End
await "   ►     104 09/12/2026     40.00" || fail "End did not go to the last order"
k Escape
await_cursor 4 15 || fail "the order list does not ask for the next customer"
expect_row 4 "   Customer:  4711    Smith"
k Escape
await "E. Order report" || fail "the order list did not come back to the menu"

# E: the order report (ORDREP in ORDRPT) to the printer, the file ZMPRINTER
# names: the heading (description and page, column titles, a rule), a line
# an order (number, amount) in the order of customer and date, each column
# as wide as its title, then the totals the report field statements add
# up, with their labels: all orders, and the month of the last order
# printed (November: 250.00 + 75.25 + 0).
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
  "Order number Order amount" "-------------------------" "         101       250.00" "         102      1250.50" \
  "         104        40.00" "         103        75.25" "          99         0.00" \
  "Report totals: 1615.75  Totals by month: 325.25" > "$WORK/print.want"
diff "$WORK/print.want" "$WORK/print.txt" > "$WORK/print.diff" ||
  fail "the printer file differs: $(cat "$WORK/print.diff")"
# To a file: the report says where it went.
sleep 1
k e
await "Output to Printer, Screen or File (P/S/F) ?" || fail "the report did not ask again"
k F
await "Report written to REPORT.TXT" || fail "the report did not name its file"
k Enter
await "E. Order report" || fail "the report to a file did not come back to the menu"
grep -q "Report totals: 1615.75" "$ws/REPORT.TXT" || fail "REPORT.TXT lacks the totals"

# F: the sales areas (SALEAREA): a new area, then a customer's area reads it.
sleep 1
k f
await "SALES AREAS" || fail "the sales areas did not start from the menu"
k S T H
await "New record in Sales areas" || fail "a new area was not offered"
k S o u t h Enter
await "S to save, D to delete" || fail "no question for the area"
k S
await "Saved" || fail "the area was not saved"
k Escape
await "F. Sales areas" || fail "the sales areas did not come back to the menu"
(cd "$ws" && $PY -c '
import dbf
t = dbf.Table("AREA.DBF"); t.open()
print(sorted((r.area.strip(), r.aname.strip()) for r in t))
') > "$WORK/areas.txt"
echo "[('NTH', 'North'), ('STH', 'South')]" | diff - "$WORK/areas.txt" || fail "AREA.DBF"
sleep 1
k Escape
await "exit status 0" || fail "Esc on the menu did not end the master"
$T kill-session -t "$SESSION" >/dev/null 2>&1

# Killed in the middle of an entry: the files still read, the entry is not
# there and the saved customer is as it was.
start_session "$ws" "ZMPRINTER=$ws/PRINT.TXT ./SHOPMAIN"
await "Number 0 leaves the screen" || fail "the customer screen did not come up again"
k 4 7 1 2 Enter
await "Amending Customers" || fail "the second customer was not opened"
k J o n e s Enter
pid=$(program_pid)
[ -n "$pid" ] || fail "no program in the pane"
kill -9 "$pid"
await "exit status 137" || fail "the program did not end"
dbf_readable "a kill -9 in the middle of an entry"
customer 4711 > "$WORK/third.txt"
cmp -s "$WORK/second.txt" "$WORK/third.txt" || fail "the kill changed CUST.DBF: $(cat "$WORK/third.txt")"
echo "ok"
