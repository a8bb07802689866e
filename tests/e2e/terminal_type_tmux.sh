#!/bin/sh
# A terminal that cannot address the cursor, or a terminal type unknown
# here, is refused with one line instead of a blank screen. Skipped (77)
# only when tmux is absent.
set -u
BIN=$1
SESSION=termtype
. "$(dirname "$0")/tmux_lib.sh"

"$BIN" init "$WORK/ws" --date 24/12/2026 >/dev/null || fail "zelmir init failed"
for term in dumb no-such-terminal; do
  start_session "$WORK/ws" "LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")" && pwd)/ncurses_leak.supp TERM=$term $BIN"
  await "exit status 2" || fail "TERM=$term: zelmir did not end with status 2"
  case $term in
    dumb) text='zelmir: terminal type "dumb" cannot move the cursor; set TERM' ;;
    *) text='zelmir: cannot use terminal type "no-such-terminal": it is unknown here' ;;
  esac
  capture | grep -qF -- "$text" || fail "TERM=$term: no '$text'"
  $T kill-session -t "$SESSION"
done
[ -e "$WORK/ws/ZELMIR1.BAT" ] && fail "a refused start left ZELMIR1.BAT"
echo "ok"
