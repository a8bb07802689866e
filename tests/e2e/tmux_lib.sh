# Shared by the tmux tests: a private tmux server, a session of 80 x 25
# named $SESSION, and helpers to read its screen. Source it after setting
# SESSION; it exits 77 (skipped) when tmux is absent.
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
T="tmux -L zelmir-$SESSION-$$ -f /dev/null"
WORK=$(mktemp -d)
cleanup() { $T kill-server >/dev/null 2>&1; rm -rf "$WORK"; }
trap cleanup EXIT

capture() { $T capture-pane -p -t "$SESSION" "$@"; }
fail() { echo "FAIL: $*"; echo "--- screen ---"; capture; exit 1; }
# Waits up to 15 s for a text on the screen.
await() {
  i=0
  while [ $i -lt 150 ]; do
    capture | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}
# Starts COMMAND in the session, in directory DIR; afterwards the pane shows
# "exit status N".
# A server whose last session was just killed may still be going away: a
# new session that meets it is refused ("server exited unexpectedly"), so
# the start is tried again.
start_session() {
  tries=0
  until $T new-session -d -s "$SESSION" -x 80 -y 25 -c "$1" \
    "LANG=C.UTF-8 ZMESCDELAY=25 $2; echo \"exit status \$?\"; sleep 30" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || fail "tmux did not start"
    sleep 0.2
  done
  $T set-option -t "$SESSION" -g status off >/dev/null
}
