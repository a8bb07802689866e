#!/bin/sh
# One built program in a real terminal, left with Esc: started in DIR in a
# private tmux server, it is sent Esc whenever its screen has stood still
# for a moment, until it ends (at most 12 keys); a report's question of
# where it goes is answered S, the screen, so that the report runs. It
# must end with status 0 and never show an error screen. Every screen a
# key was sent to is printed under "--- screen, then KEY ---". Used by the
# program type matrix of build_test, several at once. Exits 0 when the
# program ended so, 1 with the screen when not, 77 (skipped) without tmux.
# Usage: esc_run_tmux.sh DIR PROGRAM
DIR=$1
PROGRAM=$2
SESSION=esc-$(basename "$PROGRAM")
. "$(dirname "$0")/tmux_lib.sh"

error_screen() {
  capture | grep -qE "Run-Time Error|^Error [A-Z]+/|Variable does not exist|Bound error"
}

start_session "$DIR" "./$PROGRAM"
sent=0
looks=0
last=""
while :; do
  sleep 0.3
  looks=$((looks + 1))
  [ $looks -lt 150 ] || fail "$PROGRAM keeps changing its screen"
  screen=$(capture)
  error_screen && fail "$PROGRAM shows an error screen"
  case $screen in
    *"exit status "*) break ;;
  esac
  # A screen that stands still waits for a key.
  if [ "$screen" = "$last" ]; then
    [ $sent -lt 12 ] || fail "$PROGRAM does not end after $sent keys"
    key=Escape
    case $screen in
      *"(P/S/F)"*) key=S ;;
    esac
    echo "--- screen, then $key ---"
    echo "$screen"
    $T send-keys -t "$SESSION" $key
    sent=$((sent + 1))
    last=""
  else
    last=$screen
  fi
done
capture | grep -q "exit status 0" || fail "$PROGRAM ends with another status"
echo "ok: $PROGRAM ended after $sent keys"
