#!/bin/sh
# get_fld and zmbrowse on a real terminal (tmux, 80 x 25): typing into the
# fields, a help line before an input, a refused value with its message
# staying until the field is got again, then paging the posted orders and
# choosing one. Skipped (77) without tmux or a Harbour toolchain.
set -u
RUNTIME=$1
HERE=$(dirname "$0")
. "$HERE/harbour_lib.sh"
SESSION=runtime
. "$HERE/../tmux_lib.sh"

build_with_runtime "$HERE/screen.prg" "$WORK/screen" || fail "the test program did not build"
start_session "$WORK" "TERM=xterm ./screen out.txt"
await "Name" || fail "the screen did not come up"
$T send-keys -t runtime F2
await "Filled" || fail "F2 did not run its procedure"
$T send-keys -t runtime Enter
await "Credit up to 1000" || fail "no help line before the credit input"
$T send-keys -t runtime "2000" Enter
await "Credit too high" || fail "no message for a refused credit"
capture | sed -n '2,4p;25p' > "$WORK/refused"
printf 'Name      Filled\nCredit    2000.00\nActive\n Credit too high\n' | diff -u - "$WORK/refused" || fail "the screen with the message"
sleep 2
capture | grep -q "Credit too high" || fail "the message did not stay"
i=0
while capture | grep -q "Credit too high"; do
  i=$((i + 1)); [ $i -gt 100 ] && fail "the message stayed for good"; sleep 0.1
done
await "Credit up to 1000" || fail "the credit was not got again"
$T send-keys -t runtime "500" Enter
$T send-keys -t runtime "Y"
await "Orders of customer 1" || fail "the list did not come up"
capture | sed -n 7,8p > "$WORK/page1"
printf '   \342\226\272      101    10.00\n          102    20.00\n' | diff -u - "$WORK/page1" || fail "first page"
$T send-keys -t runtime PgDn
await "103" || fail "PgDn did not page"
capture | grep -q "101" && fail "the second page still shows order 101"
capture | grep -q "201" && fail "an order of another customer is listed"
$T send-keys -t runtime Enter
await "Amounts of customer 1" || fail "Return did not choose"
$T send-keys -t runtime Enter
await " 101    10.00" && sleep 0.3
$T send-keys -t runtime "55" Enter
await "   55.00" || fail "the entry was not got"
$T send-keys -t runtime Escape
await "C. Order entry" || fail "Return did not choose, or no menu"
capture | grep -qF "B. Customers" || fail "the menu does not show its entries"
$T send-keys -t runtime Down Enter
await "done" || fail "the menu did not end"
printf '[Filled    ] 500.00 Y F2 pressed 1\nchosen 103 seek_stat 0\norder 101 amount 55.00\nnext CUSTPRG\n' | diff -u - "$WORK/out.txt" || fail "what was entered"
# A missing database file reaches the error screen in plain words; a key
# ends the program with status 1 and the terminal as it was.
cat "$HERE/errors.prg" "$(dirname "$RUNTIME")/errorsys.ltC" > "$WORK/errors.prg"
(cd "$WORK" && "$HBMK2" errors.prg -q0 >errors.log 2>&1) || { cat "$WORK/errors.log"; fail "the error program did not build"; }
$T kill-session -t runtime
start_session "$WORK" "TERM=xterm ./errors"
await "A Run-Time Error Has Occurred" || fail "no error screen"
capture | grep -q "Database file NOSUCH.dbf not found" || fail "the error screen does not say which file is missing"
$T send-keys -t runtime Space
await "Opening the orders" || fail "Space did not show the screen as it was"
$T send-keys -t runtime Space
await "A Run-Time Error Has Occurred" || fail "Space did not come back to the error screen"
$T send-keys -t runtime x
await "exit status 1" || fail "the program did not end with status 1"
echo ok
exit 0
