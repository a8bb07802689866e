#!/bin/sh
# The launcher on a real terminal: tmux runs `zelmir` at 80 x 25 in a fresh
# workspace; the menu shows its box glyphs, the bar moves with Down, and "x"
# ends the session with ZELMIR1.BAT. Skipped (77) only when tmux is absent.
set -u
BIN=$1
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed: skipped"; exit 77; }
SOCKET=zelmir-menu-$$
T="tmux -L $SOCKET -f /dev/null"
WORK=$(mktemp -d)
cleanup() { $T kill-server >/dev/null 2>&1; rm -rf "$WORK"; }
trap cleanup EXIT

capture() { $T capture-pane -p -t menu "$@"; }
fail() { echo "FAIL: $*"; echo "--- screen ---"; capture; exit 1; }
await() {
  i=0
  while [ $i -lt 100 ]; do
    capture | grep -qF -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

"$BIN" init "$WORK/ws" >/dev/null || fail "zelmir init failed"
$T new-session -d -s menu -x 80 -y 25 -c "$WORK/ws" \
  "LANG=C.UTF-8 ZMESCDELAY=25 $BIN; echo \"exit status \$?\"; sleep 30" || fail "tmux did not start"
$T set-option -t menu -g status off >/dev/null
await "ZELMIR·DB [CLIPPER]" || fail "the menu did not come up"
for glyph in '╔══' '══╦══' '══╩══' '╚══' '║ A. System Configuration' '║ X. End Session'; do
  capture | grep -qF -- "$glyph" || fail "no '$glyph' on the screen"
done

# The bar: reverse video (white background on the default blue) on entry A,
# then on entry B after Down.
bar_on() { capture -e | grep -F -- "$1" | grep -q '\[47m'; }
bar_on 'A. System Configuration' || fail "no bar on entry A"
$T send-keys -t menu Down
i=0
until bar_on 'B. System-Database-Field Def.'; do
  i=$((i + 1)); [ $i -gt 50 ] && fail "the bar did not move to entry B"; sleep 0.1
done

$T send-keys -t menu x
await "exit status 0" || fail "x did not end the session"
[ "$(cat "$WORK/ws/ZELMIR1.BAT")" = "$(printf 'ZELMIR3\r')" ] || fail "no ZELMIR1.BAT with ZELMIR3"
echo ok
exit 0
