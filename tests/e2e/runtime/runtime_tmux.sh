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
# Up on the last field goes back to the credit, whose help line comes
# again; Esc there leaves the screen and keeps the value as it was.
sleep 0.3
$T send-keys -t runtime Up
await "Credit up to 1000" || fail "Up did not go back to the credit"
$T send-keys -t runtime "9" Escape
# A full date goes on, as a full field does.
await "Ordered" || fail "the date field did not come up"
$T send-keys -t runtime "122426"
await "Invalid date 12/24/26: type it as DD/MM/YY" || fail "no message for a date that does not exist"
i=0
while capture | grep -q "Invalid date"; do
  i=$((i + 1)); [ $i -gt 100 ] && fail "the date message stayed for good"; sleep 0.1
done
$T send-keys -t runtime "241226"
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
await "Back from CUSTPRG" && await "C. Order entry" || fail "no menu after the program chosen"
$T send-keys -t runtime Enter
await "Back again from CUSTPRG" && await "C. Order entry" || fail "no menu after the program chosen again"
$T send-keys -t runtime c
await "Print the orders?" || fail "the menu did not end, or no question"
capture | grep -qF "No" || fail "the question does not offer its choices"
$T send-keys -t runtime Down Enter
await "done" || fail "the question did not end"
printf '[Filled    ] 500.00 N F2 pressed 1 left with Esc Y\nordered 20261224 24/12/26\nchosen 103 seek_stat 0\nkept 103 30.00\norder 101 amount 55.00\nnext CUSTPRG\nnext CUSTPRG\nnext ORDPRG\nasked 2 No\n' | diff -u - "$WORK/out.txt" || fail "what was entered"
# Run-time faults reach the error screen in plain words; a key ends the
# program with status 1 and the terminal as it was.
cat "$HERE/errors.prg" "$(dirname "$RUNTIME")/errorsys.ltC" > "$WORK/errors.prg"
(cd "$WORK" && "$HBMK2" errors.prg -q0 >errors.log 2>&1) || { cat "$WORK/errors.log"; fail "the error program did not build"; }
$T kill-session -t runtime 2>/dev/null
start_session "$WORK" "TERM=xterm ./errors missing"
await "A Run-Time Error Has Occurred" || fail "no error screen"
capture | grep -q "Database file NOSUCH.dbf not found" || fail "the error screen does not say which file is missing"
capture | grep -q "The error is in line 11 of MAIN" || fail "the error screen does not name the program's line"
$T send-keys -t runtime Space
await "Opening the orders" || fail "Space did not show the screen as it was"
$T send-keys -t runtime Space
await "A Run-Time Error Has Occurred" || fail "Space did not come back to the error screen"
$T send-keys -t runtime x
await "exit status 1" || fail "the program did not end with status 1"

$T kill-session -t runtime 2>/dev/null
start_session "$WORK" "TERM=xterm ./errors damaged"
await "A Run-Time Error Has Occurred" || fail "no error screen for a damaged file"
capture | grep -q "Database file BROKEN.dbf is damaged" || fail "the error screen does not say the file is damaged"
$T send-keys -t runtime x
await "exit status 1" || fail "the program did not end after a damaged file"

# A full disk: a small file system of its own, where one can be mounted
# (as root); elsewhere this case is passed over and says so.
mkdir "$WORK/small"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k zelmir-full "$WORK/small" 2>/dev/null; then
  trap 'umount -l "$WORK/small" 2>/dev/null; cleanup' EXIT
  $T kill-session -t runtime 2>/dev/null
  start_session "$WORK" "TERM=xterm ./errors full"
  await "A Run-Time Error Has Occurred" || fail "no error screen for a full disk"
  capture | grep -q "Disk full while writing small/BIG.dbf" || fail "the error screen does not say the disk is full"
  $T send-keys -t runtime x
  await "exit status 1" || fail "the program did not end after a full disk"
  $T kill-session -t runtime 2>/dev/null
  umount -l "$WORK/small"
else
  echo "the full disk case passed over: no small file system can be mounted here"
fi

# A file another program holds: the user may try again, and once it is
# free the program goes on.
$T kill-session -t runtime 2>/dev/null
start_session "$WORK" "TERM=xterm ./errors hold"
await "holding the orders" || fail "the holding program did not start"
$T new-window -d -t runtime -n second "cd '$WORK' && TERM=xterm ./errors inuse; echo \"exit status \$?\"; sleep 30"
i=0
until $T capture-pane -p -t runtime:second | grep -qF "in use by another user - R to retry"; do
  i=$((i + 1)); [ $i -gt 150 ] && { $T capture-pane -p -t runtime:second; fail "no retry question for a file in use"; }; sleep 0.1
done
$T send-keys -t runtime:0 x
await "exit status 0" || fail "the holding program did not end"
$T send-keys -t runtime:second r
i=0
until $T capture-pane -p -t runtime:second | grep -qF "the orders are open"; do
  i=$((i + 1)); [ $i -gt 150 ] && { $T capture-pane -p -t runtime:second; fail "retrying did not open the file"; }; sleep 0.1
done
echo ok
exit 0
