#!/bin/sh
# Two users amending and appending the same customers, round after round,
# on two terminals (tmux) of one built program (CUSTPRG): each round both
# find customer 1 at the same moment (one holds it, the other is told it
# is in use, retries after the first has saved and changes another field),
# then both enter the same new customer number and save at the same moment.
# Counts the lost updates (a field of the first save gone after the
# second) and the duplicate keys (a number stored twice) and prints the
# figure; fails unless both are 0. ROUNDS rounds (default 3).
# Skipped (77) without tmux, a Harbour toolchain or python3-dbf.
# Usage: two_users_soak.sh ZELMIR ZMDEFS SAMPLE
ZELMIR=$1
ZMDEFS=$2
SAMPLE=$3
ROUNDS=${ROUNDS:-3}
SESSION=soak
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
start_user A ./CUSTPRG
start_user B ./CUSTPRG
await_user A "Number 0 leaves" && await_user B "Number 0 leaves" || fail "the programs did not start"
lost=0
duplicates=0
refusals=0
round=1
while [ $round -le "$ROUNDS" ]; do
  # Both find customer 1 at once: one holds it.
  $T send-keys -t A 1 \; send-keys -t B 1
  $T send-keys -t A Enter \; send-keys -t B Enter
  # One of them is told the record is in use (the other then holds it).
  i=0
  holder=""
  while [ $i -lt 150 ] && [ ${#holder} -ne 1 ]; do
    sleep 0.1
    i=$((i + 1))
    holder=""
    for u in A B; do user_screen "$u" | grep -q "Record in use by another user" || holder="$holder$u"; done
  done
  [ ${#holder} -eq 1 ] || fail "round $round: not exactly one user holds customer 1: '$holder'"
  phone=$([ $round -eq 1 ] && echo 111 || echo "9$((round - 1))")
  await_user "$holder" "Phone   :  $phone" || fail "round $round: the held record is not shown"
  waiter=$([ "$holder" = A ] && echo B || echo A)
  amend "$holder" "Name$round" ""
  save "$holder"
  keys "$waiter" R
  await_user "$waiter" "Name$round" || fail "round $round: the retry"
  amend "$waiter" "" "9$round"
  save "$waiter"
  customer 1 | grep -qx "1 'Name$round' '9$round' live" || lost=$((lost + 1))

  # Both store the same new number at once: one is refused.
  number=$((1000 + round))
  $T send-keys -t A "$number" \; send-keys -t B "$number"
  $T send-keys -t A Enter \; send-keys -t B Enter
  await_user A "Name    :" && await_user B "Name    :" || fail "round $round: the new number"
  sleep 0.5
  for u in A B; do type_new "$u" "New$u$round"; done
  await_user A "S to save" && await_user B "S to save" || fail "round $round: no question"
  $T send-keys -t A S \; send-keys -t B S
  # Until one is refused, or both are back at the number.
  i=0
  while [ $i -lt 150 ]; do
    sleep 0.1
    i=$((i + 1))
    user_screen A | grep -q "Record already exists" && break
    user_screen B | grep -q "Record already exists" && break
    user_screen A | grep -q "Number  :       0" && user_screen B | grep -q "Number  :       0" && break
  done
  for u in A B; do
    if user_screen "$u" | grep -q "Record already exists in Customers"; then
      refusals=$((refusals + 1))
      await_gone "$u" "Record already exists" || fail "round $round: the refusal stays"
      keys "$u" x
    fi
  done
  await_user A "Number 0 leaves" && await_user B "Number 0 leaves" || fail "round $round: not back at the number"
  [ "$(customers_of "$number" | wc -l)" -eq 1 ] || duplicates=$((duplicates + 1))
  round=$((round + 1))
done
echo "$ROUNDS rounds: $lost lost updates, $duplicates duplicate keys ($refusals saves refused as on file)"
[ $lost -eq 0 ] && [ $duplicates -eq 0 ] || fail "records lost or duplicated"
echo "ok"
