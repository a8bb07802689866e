#!/bin/sh
# A save on a full disk: CUSTMT over files on a small tmpfs filled to the
# last byte. Amending a customer and adding one are both refused with "The
# disk is full: the record was not saved and is as it was", CUST.DBF and
# CUST.DBT keep every byte; once there is room the same save stands. The
# tmpfs needs root: elsewhere skipped (77), as without tmux, a Harbour
# toolchain or python3-dbf.
# Usage: full_disk_tmux.sh ZELMIR ZMDEFS SAMPLE
SESSION=fulldisk
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/harbour_lib.sh"
. "$(dirname "$0")/files_lib.sh"
[ "$(id -u)" = 0 ] || { echo "skipped: a small tmpfs needs root"; exit 77; }
DISK=$WORK/disk
mkdir "$DISK"
mount -t tmpfs -o size=2m tmpfs "$DISK" 2>/dev/null || { echo "skipped: no tmpfs could be mounted"; exit 77; }
# The disk is let go once the program on it has ended.
unmount() {
  cd / || return
  $T kill-server >/dev/null 2>&1
  for _ in 1 2 3 4 5 6 7 8 9 10; do umount "$DISK" 2>/dev/null && return; sleep 0.3; done
  echo "the tmpfs at $DISK could not be unmounted"
}
trap 'unmount; cleanup' EXIT
$T new-session -d -s keep -x 80 -y 25 "sleep 3600" || fail "tmux did not start"

build_custmt "$1" "$2" "$3"
cd "$DISK" || exit 1
write_files
run_once "the first run, which builds the indexes" "$DISK"
cp CUST.DBF "$WORK/before.DBF"
cp CUST.DBT "$WORK/before.DBT"
dd if=/dev/zero of=filler bs=4k 2>/dev/null
[ "$(df --output=avail . | tail -1)" -eq 0 ] || fail "the disk is not full"

start_session "$DISK" "$WORK/ws/CUSTMT"
await "Number  :" || fail "the run on the full disk"
find_customer 101
new_name "Smithers"
await "The disk is full: the record was not saved and is as it was" || fail "the amendment on a full disk"
! capture | grep -q "Record in use" || fail "a second message"
cmp -s "$WORK/before.DBF" CUST.DBF || fail "CUST.DBF changed on the full disk"
cmp -s "$WORK/before.DBT" CUST.DBT || fail "CUST.DBT changed on the full disk"
await "Number 0 leaves the screen" || fail "back on the key"
find_customer 102
new_name "Brown"
await "The disk is full: the record was not saved and is as it was" || fail "a new record on a full disk"
cmp -s "$WORK/before.DBF" CUST.DBF || fail "CUST.DBF changed by the new record on the full disk"

# Room again: the same amendment stands.
rm filler
await "Number 0 leaves the screen" || fail "back on the key after the new record"
find_customer 101
new_name "Smithers"
leave_from_key "once there is room"
/usr/bin/python3 - <<'PY' || fail "the save once there is room"
import dbf
t = dbf.Table('CUST.DBF')
t.open()
assert [r.cname.strip() for r in t] == ['Smithers'], [r.cname for r in t]
PY
echo "ok"
