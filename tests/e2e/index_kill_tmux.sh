#!/bin/sh
# Kills during an index build: CUSTMT started on a customer file of
# 400,000 records without its indexes builds them as it opens the file,
# and is killed with SIGKILL at a random moment of the build. The next
# start must find no damaged index: no "does not fit" message, no error
# screen, and customer 101 is found by its number. ZELMIR_KILL_ROUNDS sets
# the number of kills (5 by default); the figures go to standard output.
# Skipped (77) without tmux, a Harbour toolchain or python3-dbf.
# Usage: index_kill_tmux.sh ZELMIR ZMDEFS SAMPLE
SESSION=killidx
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
. "$(dirname "$0")/files_lib.sh"
# A session that lasts the whole test keeps the private server up between
# the program's sessions.
$T new-session -d -s keep -x 80 -y 25 "sleep 3600" || fail "tmux did not start"

ROUNDS=${ZELMIR_KILL_ROUNDS:-5}
build_custmt "$1" "$2" "$3"
write_files
# 400,000 customers: the first record again under other numbers.
/usr/bin/python3 - <<'PY' || fail "the large file"
d = open('CUST.DBF', 'rb').read()
header, length = d[8] | d[9] << 8, d[10] | d[11] << 8
first = d[header:header + length]
records = [first] + [first[:1] + b'%6d' % (1000 + i) + first[7:] for i in range(399999)]
count = len(records).to_bytes(4, 'little')
open('CUST.DBF', 'wb').write(d[:4] + count + d[8:header] + b''.join(records) + b'\x1a')
PY

# The program's own process: the child of the pane's shell.
program_pid() {
  pgrep -P "$($T list-panes -t "$SESSION" -F '#{pane_pid}')" CUSTMT
}

# Waits for the screen of the key, failing on a damaged index's message.
await_sound_start() {
  i=0
  while [ $i -lt 600 ]; do
    screen=$(capture)
    case $screen in
      *"does not fit"*|*"Run-Time Error"*|*"damaged"*) fail "round $1: a damaged index at the next start" ;;
      *"Number  :"*) return 0 ;;
    esac
    sleep 0.1
    i=$((i + 1))
  done
  fail "round $1: the next start"
}

during=0

round=1
while [ $round -le "$ROUNDS" ]; do
  rm -f CUST?.NTX CUST?.NTX.NEW
  start_session "$WORK/ws" "./CUSTMT"
  # Until a build has begun (on a loaded machine the builds may be over
  # before it is seen: the kill then falls after them).
  i=0
  until ls CUST?.NTX.NEW >/dev/null 2>&1 || [ -f CUST2.NTX ]; do
    sleep 0.01
    i=$((i + 1))
    [ $i -lt 1500 ] || fail "round $round: no index build"
  done
  # A random moment of the two builds (a tenth of a second or so together).
  sleep "0.$(awk -v s="$round" 'BEGIN { srand(s); printf "%03d", int(rand() * 60) }')"
  pid=$(program_pid)
  [ -n "$pid" ] || fail "round $round: the program's process"
  ls CUST?.NTX.NEW >/dev/null 2>&1 && during=$((during + 1))
  kill -9 "$pid"
  await "exit status 137" || fail "round $round: the kill"
  $T kill-session -t "$SESSION"
  start_session "$WORK/ws" "./CUSTMT"
  await_sound_start "$round"
  smith_found "round $round: after the kill"
  # Left as a user leaves it, so that the next round has the file to itself.
  leave_program "round $round"
  $T kill-session -t "$SESSION"
  round=$((round + 1))
done
[ $during -gt 0 ] || fail "no kill fell during an index build"
echo "kills: $ROUNDS, during an index build: $during, damaged indexes after the next start: 0"
echo "ok"
